// Price-conversion coefficients of a base of kind "M": the table of unit
// pairs, the stored text, the recomputation of every slot on the demo base M
// (r_poz_c.dbf byte for byte, each write failed in turn, undone), and the
// field added once to an older base.

#include "ground/TForm1.h"
#include "regions/TForm1KPriv.h"

#include "core/DeclaredTable.h"
#include "core/WEdIzm.h"
#include "platform/dbf/TagScope.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include "platform/dbf/ChangeJournal.h"

using namespace testing_support;

namespace {

// Each row gives the unit a slot counts in, the unit the price is per, the net mass in kilograms
// and the factor. Plain pairs are constants, so т to кг stays 1000 with a mass of 0. Pairs from
// mass to a measure divide by the mass: кг to 100 м2 at 12.5 gives 1/12.5 = 0.08, т to м at 4
// gives 1000/4 = 250. There a zero mass gives 1, while м3 to т multiplies, so a zero mass gives 0.
TEST(KPrivCoefficient, EveryPairOfTheTableAndTheMassFormulas)
{
    const struct {
        const char16_t* n;
        const char16_t* r;
        // The mass belongs to the whole price unit, not to one metre or piece: 12.5 goes with "100
        // м2" as it stands.
        long double m;
        long double expected;
    } cases[] = {
        {u"кг", u"т", 5, 0.001L},     {u"кг", u"100 м2", 12.5L, 0.08L},
        {u"кг", u"100 м2", 0, 1},     {u"т", u"м", 4, 250},
        {u"т", u"м2", 8, 125},        {u"т", u"м3", 2000, 0.5L},
        {u"т", u"м3", 0, 1},          {u"кг", u"л", 0.8L, 1.25L},
        {u"т", u"100 шт.", 50, 20},   {u"т", u"кг", 3, 1000},
        {u"г", u"т", 1, 0.000001L},   {u"г", u"кг", 1, 0.001L},
        {u"м", u"10 м", 1, 0.1L},     {u"м", u"км", 1, 0.001L},
        {u"м2", u"100 м2", 1, 0.01L}, {u"10 м2", u"м2", 1, 10},
        {u"100 м2", u"м2", 1, 100},   {u"1000 м2", u"100 м2", 1, 10},
        {u"м3", u"т", 2400, 2.4L},    {u"м3", u"т", 0, 0},
        {u"1000 м3", u"м3", 1, 1000}, {u"дм2", u"м2", 1, 0.01L},
        {u"шт.", u"компл.", 1, 1},    {u"шт.", u"1000 шт.", 1, 0.001L},
        {u"100 шт.", u"шт.", 1, 100}, {u"пара", u"шт.", 1, 2},
        {u"т", u"кг ", 1, 1},                                 // names are compared exactly
        {u"кг", u"кг", 7, 1},                                 // no pair
        {u"м", u"м2", 7, 1},          {u"т", u"кг", 0, 1000}, // a constant needs no mass
        {u"т", u"т", 7, 1},           {u"", u"т", 7, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.n).toStdString() + " / " + QString::fromUtf16(c.r).toStdString());
        // The smallest factor in the table is 0.000001, so a tolerance of 1e-12 still tells it
        // from zero and from its neighbours.
        EXPECT_NEAR(double(TForm1KPriv::Coefficient(QString::fromUtf16(c.n), QString::fromUtf16(c.r), c.m)),
                    double(c.expected), 1e-12);
    }
}

// The text has at most six decimals and keeps at least one while there is room, so 1000 becomes
// "1000.0". Decimals are given up before the width of ten is passed: 12345.678912 keeps four, and
// 123456789.5 would need eleven characters, so it is rounded to "123456790". Only a whole part
// longer than ten digits yields no text.
TEST(KPrivCoefficient, TheStoredTextFitsTenCharacters)
{
    const struct {
        long double k;
        const char* text; // nullptr: does not fit
    } cases[] = {
        {1, "1.0"},
        {0.001L, "0.001"},
        {1000, "1000.0"},
        {0.1L, "0.1"},
        {0.08L, "0.08"},
        {2.4L, "2.4"},
        {1 / 3.0L, "0.333333"},
        {0.0000004L, "0.0"},
        {12345.678912L, "12345.6789"}, // decimals dropped to fit
        {123456789.5L, "123456790"},
        {9999999999.0L, "9999999999"},
        {12345678901.0L, nullptr}, // a whole part of 11 digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.k));
        const std::optional<QString> text = TForm1KPriv::KPrivText(c.k);
        if (c.text) {
            // A fatal check, because the next line dereferences the optional.
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, QString::fromLatin1(c.text));
        } else {
            EXPECT_FALSE(text.has_value()) << text.value_or(QString()).toStdString();
        }
    }
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Ten bytes, the width of one slot in KOD. The leading space is what marks the slot as free; the
// last test of this file looks at that byte alone.
const QByteArray kEmptySlot("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20", 10);

// Opens demo base M with undo switched on. Tests put materials in place with material(), rewrite
// the resource part with replaceParts() and then call runCommand(). That order matters: material()
// also settles which unit each price is per, and the command reads this when it recomputes a slot.
class KPrivBase : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('M');
        form->UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {*navigator});
        // The path is kept apart from the table because replaceParts() closes the table and the
        // file is then compared and rewritten by name.
        parts = form->R_POZ_C_Table->FilePath();
    }
    void TearDown() override
    {
        // The journal and the undo logs are released while the form still exists; the base
        // fixture's own TearDown has to come last.
        dbf::stopChangeLog();
        form->UndoState.Logs.clear();
        form->UndoState.WalkLog.reset();
        DemoBaseFixture::TearDown();
    }

    // The code of a unit name, added to the units table when missing.
    QByteArray unit(const QString& name)
    {
        dbf::Table& t = *form->ED_IZM_Table;
        const QByteArray known = WEdIzm::GetEdIzmKod(&t, name);
        // "!" is the lookup's answer for a name it does not find; anything else is a code already
        // in the table and is returned without adding a record.
        if (known != "!")
            return known;
        QSet<QByteArray> taken;
        for (t.First(); !t.Eof(); t.Next())
            taken.insert(t.FieldByName("KEI").AsString());
        QByteArray code("\x7a\x20", 2);
        // Only the second byte counts up, from a space, until the code is free: with 7A 20 taken
        // the next candidate is 7A 21. The set was read before Append, so the new record is not
        // compared with itself.
        while (taken.contains(code))
            ++code[1];
        t.Append();
        t.FieldByName("KEI").SetAsString(code);
        t.FieldByName("ED_IZ").SetAsText(name);
        // Not every units table has this second name field, so it is looked up with FindField and
        // filled only when present, in the Ansi codec.
        if (dbf::Field* w = t.FindField("ED_IZ_W"))
            w->SetAsText(name, dbf::TextCodec::Ansi);
        t.Post();
        return code;
    }

    // A material of the plan priced per `unitName` with the net mass text.
    QByteArray material(int nth, const QString& unitName, const QString& masN)
    {
        int seen = 0;
        QByteArray key;
        // The counter advances only on positions of price kind 'c', because && stops before seen++
        // on the others. So nth is a zero-based number among the materials, and distinct numbers
        // give distinct keys.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c' && seen++ == nth)
                key = p.key;
        EXPECT_FALSE(key.isEmpty());
        dbf::Table& o = *form->O_POZ_Table2;
        {
            TagScope tag(o, QStringLiteral("TSTPR_IND"));
            // The ten-byte key splits as 1 + 3 + 3 + 3 into TIP, SBOR, TABL and POZ. This index
            // takes a fifth part, the row letter, to land on the first row of the position, which
            // is where the price unit is kept.
            EXPECT_TRUE(o.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3), form->RowLetterFirst}));
            o.Edit();
            o.FieldByName("KEI").SetAsString(unit(unitName));
            o.Post();
        }
        dbf::Table& c = *form->PriceTables[0]; // z_poz_c
        TagScope tag(c, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(c.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}));
        c.Edit();
        // The mass goes in as text, so a test can store an empty mass or "1e-8" just as a base
        // could hold it.
        c.FieldByName("MAS_N").SetAsText(masN);
        c.Post();
        return key;
    }

    // One of the resource places of a record. An empty code, unit or text is written as the filler
    // of a free place, so {{}, {}, {}} is a slot with nothing in it.
    struct Slot {
        QByteArray code; // empty: a free slot
        QString unit;
        QString kpriv; // stored text
    };
    // The resource part replaced by records of slots (kpriv of each slot as
    // given), written to path.
    void writeParts(const QString& path, const QList<QList<Slot>>& records)
    {
        QList<core_test::Row> rows;
        // All records get the key of the plan's first position; the tests tell them apart by their
        // order and slots.
        const QByteArray norm = plan.positions.front().key;
        for (const QList<Slot>& record : records) {
            core_test::Row row{
                {"TIP", norm.left(1)}, {"SBOR", norm.mid(1, 3)}, {"TABL", norm.mid(4, 3)}, {"POZ", norm.mid(7, 3)}};
            // Slots lie side by side inside each field, so every field must grow by its own fixed
            // width per slot: KOD 10 bytes, RASH_6 6, ID_RES 2, R_KEI 2, R_KPRIV 5. A slot adding
            // fewer bytes to one field would shift all later slots of that field.
            for (const Slot& s : record) {
                row["KOD"] += s.code.isEmpty() ? kEmptySlot : s.code;
                row["RASH_6"] += QByteArray(6, '\x11');
                row["ID_RES"] += QByteArray(2, '\x11');
                row["R_KEI"] += s.unit.isEmpty() ? QByteArray("\x11\x11") : unit(s.unit);
                // The text is padded to ten characters before packing, which puts two characters
                // in a byte and so gives the five bytes of a slot. An empty text becomes ten
                // packed spaces.
                row["R_KPRIV"] += form->CommonDll->Upacks_u(s.kpriv.leftJustified(10, u' ').toLatin1());
            }
            rows.append(row);
        }
        QFile::remove(path);
        core_test::makeDeclaredTable(path, schema::TableId::RPozC, rows, true, QStringLiteral("M"));
    }
    void replaceParts(const QList<QList<Slot>>& records)
    {
        // The table is closed first, since writeParts() removes and recreates the file under it,
        // and is then opened again on its index for the command.
        form->R_POZ_C_Table.Close();
        writeParts(parts, records);
        OpenBase::Options o;
        o.index = QStringLiteral("TSTP_IND");
        ASSERT_NE(form->R_POZ_C_Table.Open(o), nullptr);
    }

    // Yes to the question; the closing box holds `closing` when given.
    bool runCommand(const QString& closing = QString())
    {
        ui.messages.expect(QStringLiteral("Внести коэффициенты приведения"), ui::MsgResult::Yes);
        // Without a closing text the last box is left unscripted; the caller then has to allow
        // unexpected messages.
        if (!closing.isEmpty())
            ui.messages.expect(closing);
        return TForm1KPriv(*form).MakeKPrivCenaForEdIzmItem1Click();
    }

    TForm1UndoSnapshots* undo = nullptr;
    QString parts;
};

// Every slot starts with a factor that none of the results equals, so a slot the command skipped
// would show. The expected file comes from the same writer with only the factor texts changed,
// which makes the byte comparison also prove that codes, units, consumption and header stay
// untouched.
TEST_F(KPrivBase, TheCommandRecomputesEverySlotAndIsOneUndoStep)
{
    const QByteArray perTonne = material(0, QStringLiteral("т"), QStringLiteral("5"));
    const QByteArray per100m2 = material(1, QStringLiteral("100 м2"), QStringLiteral("12.5"));
    const QByteArray dense = material(2, QStringLiteral("т"), QStringLiteral("2400"));
    const QByteArray massless = material(3, QStringLiteral("100 м2"), QStringLiteral(""));
    // Shares the first seven bytes with a real material but has a POZ that is not in the price
    // table, so the price lookup fails and the factor must be 1.
    const QByteArray absent = perTonne.left(7) + "\x7f\x7f\x7f";
    const QString seven = QStringLiteral("7.0");
    QList<QList<Slot>> records = {
        {{perTonne, QStringLiteral("кг"), seven},
         {per100m2, QStringLiteral("кг"), seven},
         {dense, QStringLiteral("м3"), seven},
         {massless, QStringLiteral("кг"), seven},
         {perTonne, QStringLiteral("т"), seven},   // its own unit
         {perTonne, QStringLiteral("кг"), seven}}, // the same resource again
        {{absent, QStringLiteral("кг"), seven},
         {per100m2, QStringLiteral("м"), seven},
         {{}, {}, seven},
         {{}, {}, seven},
         {{}, {}, {}},
         {{}, {}, {}}},
    };
    replaceParts(records);
    // Traced: кг per т is 0.001; кг per 100 м2 is 1/12.5 = 0.08; м3 per т is 2400/1000 = 2.4. A
    // missing mass, the same unit on both sides, an absent price and the unrelated pair м and 100
    // м2 all give 1.0. Free slots end up blank, even those that held 7.0.
    const QStringList expected[] = {{"0.001", "0.08", "2.4", "1.0", "1.0", "0.001"}, {"1.0", "1.0", "", "", "", ""}};
    for (int r = 0; r < 2; ++r)
        for (int s = 0; s < 6; ++s)
            records[r][s].kpriv = expected[r][s];
    const QString want = root + QStringLiteral("/expected_r_poz_c.dbf");
    writeParts(want, records);
    // Read after replaceParts(), so the undo at the end is measured against the 7.0 texts and not
    // against the generated base.
    const QByteArray before = bytesOf(parts);
    const int changes = form->ChangeCount;

    ASSERT_TRUE(runCommand(QStringLiteral("Процедура внесения коэффициентов приведения закончена.")));
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(bytesOf(parts), bytesOf(want)) << "r_poz_c.dbf byte for byte";
    // The reader of the resource part reads the texts back.
    dbf::Table& t = *form->R_POZ_C_Table;
    t.First();
    EXPECT_EQ(QString::fromLatin1(form->CommonDll->Upacks_r(t.FieldByName("R_KPRIV").AsString().left(5), 10)).trimmed(),
              QStringLiteral("0.001"));
    EXPECT_EQ(form->ChangeCount, changes + 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + TForm1KPriv::kCaption);

    // Once more: nothing changes, nothing is posted.
    const QByteArray after = bytesOf(parts);
    // The command still succeeds and shows its closing box, but the change counter must stand
    // still: a slot that already holds the right text is not a change.
    ASSERT_TRUE(runCommand(QStringLiteral("закончена")));
    EXPECT_EQ(bytesOf(parts), after);
    EXPECT_EQ(form->ChangeCount, changes + 1);

    undo->UndoItem1Click();
    EXPECT_EQ(bytesOf(parts), before) << "undo brings every byte back";
}

TEST_F(KPrivBase, NoLeavesEverythingAndATooLargeFactorLeavesItsSlot)
{
    // The mass is chosen so that т per м3 gives 1000 / 1e-8 = 1e11, whose twelve digits exceed the
    // ten available.
    const QByteArray light = material(0, QStringLiteral("м3"), QStringLiteral("1e-8"));
    replaceParts(
        {{{light, QStringLiteral("т"), QStringLiteral("0.5")}, {light, QStringLiteral("м3"), QStringLiteral("0.5")}}});
    const QByteArray before = bytesOf(parts);
    ui.messages.expect(QStringLiteral("Внести коэффициенты"), ui::MsgResult::No);
    EXPECT_FALSE(TForm1KPriv(*form).MakeKPrivCenaForEdIzmItem1Click());
    EXPECT_EQ(bytesOf(parts), before);

    // Used in т, priced per м3 with a mass of 1e-8: 1e11 does not fit; the other slot is written.
    ASSERT_TRUE(runCommand(QStringLiteral("оставлено без изменения: 1.")));
    dbf::Table& t = *form->R_POZ_C_Table;
    t.First();
    const QByteArray stored = t.FieldByName("R_KPRIV").AsString();
    // Compared in packed form, so the slot is shown to keep its very bytes. The second slot of the
    // same record is still updated, which means one misfit does not hold back the record.
    EXPECT_EQ(stored.left(5), form->CommonDll->Upacks_u("0.5       ")) << "the slot as it was";
    EXPECT_EQ(QString::fromLatin1(form->CommonDll->Upacks_r(stored.mid(5, 5), 10)).trimmed(), QStringLiteral("1.0"));
}

// The first lambda gives the state that must survive a failed write, the second does one attempt
// and tells whether it succeeded. Two records need a new factor, so a failure on the second has to
// take back the first; the free slot in the third is already blank.
TEST_F(KPrivBase, EveryFailedWriteLeavesTheResourcePartAsItWas)
{
    const QByteArray perTonne = material(0, QStringLiteral("т"), QStringLiteral("5"));
    replaceParts({{{perTonne, QStringLiteral("кг"), QStringLiteral("7.0")}},
                  {{perTonne, QStringLiteral("т"), QStringLiteral("7.0")}},
                  {{}, {}, {}}});
    // How many error boxes appear depends on which write fails, so they are accepted without being
    // scripted.
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWrite(
        [this] {
            return FileBytes{{parts, bytesOf(parts)}};
        },
        [&] {
            // Each attempt starts from a freshly opened base, so nothing held in memory by a
            // failed attempt reaches the next one.
            if (!reopenOn(perTonne))
                return false;
            return runCommand();
        });
}

// Opens nothing in SetUp, because the base has to be generated and inspected on disk before the
// program first opens it.
class KPrivOlderBase : public DemoBaseFixture {};

TEST_F(KPrivOlderBase, OpeningAddsTheFieldOnceWithOneInEveryUsedSlot)
{
    const QString base = generate('M', false);
    const QString path = base + QStringLiteral("/ZEN/r_poz_c.dbf");
    {
        // The local table goes out of scope before the wizard opens the base, so the file is not
        // held open while the field is being added.
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        ASSERT_EQ(t.FindField("R_KPRIV"), nullptr);
    }
    openThroughWizard(QStringLiteral("DEMO_M\\"));
    ASSERT_TRUE(baseOpen());
    dbf::Table& t = *form->R_POZ_C_Table;
    ASSERT_NE(t.FindField("R_KPRIV"), nullptr);
    // Six slots of five packed bytes each.
    EXPECT_EQ(t.FieldByName("R_KPRIV").Size(), 30);
    // Drops any range left on the table, so that the loop sees every record of the file.
    t.CancelRange();
    int used = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        // Padded to the full field width, so that the byte at 10 * s exists for the last slot even
        // if the value comes back shorter.
        const QByteArray kod = t.FieldByName("KOD").AsString().leftJustified(60, ' ');
        const QByteArray kpriv = t.FieldByName("R_KPRIV").AsString().leftJustified(30, ' ');
        for (int s = 0; s < 6; ++s) {
            const QString text = QString::fromLatin1(form->CommonDll->Upacks_r(kpriv.mid(5 * s, 5), 10)).trimmed();
            if (kod.at(10 * s) == ' ') {
                EXPECT_EQ(text, QString());
            } else {
                EXPECT_EQ(text, QStringLiteral("1.0"));
                ++used;
            }
        }
    }
    // Without one used slot the loop would have checked blanks only.
    EXPECT_GT(used, 0);

    // The second opening changes nothing.
    const QByteArray once = bytesOf(path);
    openThroughWizard(QStringLiteral("DEMO_M\\"));
    ASSERT_TRUE(baseOpen());
    EXPECT_EQ(bytesOf(path), once);
}

} // namespace
