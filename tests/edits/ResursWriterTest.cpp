// The writers of single resources on small resource-part tables of the
// declared layouts: the bytes of a reused slot and of a new record, one or six
// slots a record, four-byte slots of type "4", consumption texts, rewrites by
// grid row and by code, the open/closed switch, the history record of an
// addition and the equipment rows of type "M".

#include "basefiles/TForm1ResursParty.h"
#include "edits/TForm1ResursOKP.h"
#include "edits/TForm1ResursWriter.h"
#include "openbase/WZamenaResurs.h"
#include "support/TablesFixture.h"

#include "core/DeclaredTable.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"

using namespace testing_support;

namespace {

// Content of a free code slot. Bases of type "4" use its first four bytes, since their slots are
// that narrow.
const QByteArray kEmpty10("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20", 10);

// Returns the field at its full declared width. Without the padding a value that comes back
// shorter would make the slot offsets used with mid() point past its end.
QByteArray bytes(dbf::Table& t, const char* field)
{
    const dbf::Field& f = t.FieldByName(field);
    return f.AsString().leftJustified(f.Size(), ' ');
}

// Sets up one norm, a list standing on it and an empty history. The resource-part table is left
// closed until a test calls makeParts, which the last test relies on.
class ResursWriter : public TablesFixture {
protected:
    struct Slot {
        QByteArray code; // empty: a free slot
        QByteArray rash;
    };

    void SetUp() override
    {
        TablesFixture::SetUp();
        // Has to come before makeNorms, which writes the parts of this key into the list of norms.
        norm = key("Е01-01-001-01");
        makeNorms();
        makeHistory();
    }

    // Call it before makeParts, because the fields of the table and the width of a code slot are
    // taken from the kind at that moment.
    void setKind(const QString& kind) { part<MainWindowState>().Install.TipNB = kind; }

    // The resource part of `norm` in the declared layout of the base kind
    // (six slots a record) or, with rash1, one slot a record (RASH_1).
    // Identifiers 11 12, 11 13, ... by slot; free slots hold the empty patterns.
    void makeParts(const QList<QList<Slot>>& records, bool rash1 = false)
    {
        MainWindowState& state = part<MainWindowState>();
        const QString kind = state.Install.TipNB;
        const int n = rash1 ? 1 : 6, w = kind == u"4" ? 4 : 10;
        QList<schema::Field> fields = schema::table(schema::TableId::RPozC).fieldsFor(kind, true);
        // The one-slot layout is derived from the six-slot one: RASH_6 becomes RASH_1 with 6
        // bytes, KOD shrinks to one code and ID_RES to one identifier of 2 bytes.
        if (rash1)
            for (schema::Field& f : fields) {
                if (f.name == "RASH_6") {
                    f.name = "RASH_1";
                    f.width = 6;
                } else if (f.name == "KOD") {
                    f.width = w;
                } else if (f.name == "ID_RES") {
                    f.width = 2;
                }
            }
        QList<core_test::Row> rows;
        // Runs on across the records and skips free slots. A first record with five filled slots
        // takes 11 12 to 11 16, and the next filled slot, in the second record, gets 11 17.
        int id = 0x12;
        for (const QList<Slot>& record : records) {
            core_test::Row row{
                {"TIP", norm.left(1)}, {"SBOR", norm.mid(1, 3)}, {"TABL", norm.mid(4, 3)}, {"POZ", norm.mid(7, 3)}};
            for (qsizetype s = 0; s < n; ++s) {
                // A record listed with fewer slots than the layout has is filled up with free
                // ones, so a single resource in a six-slot record leaves five places for
                // additions.
                const Slot slot = s < record.size() ? record[s] : Slot{};
                row["KOD"] += slot.code.isEmpty() ? kEmpty10.left(w) : slot.code.left(w).leftJustified(w, ' ');
                row["RASH" + QByteArray(rash1 ? "_1" : "_6")] +=
                    slot.code.isEmpty() ? QByteArray(6, '\x11') : pack(slot.rash, 6);
                row["ID_RES"] += slot.code.isEmpty() ? QByteArray(2, '\x11') : QByteArray(1, '\x11') + char(id++);
            }
            rows.append(row);
        }
        // The counter gives each table a directory of its own, so a test can build the table again
        // while the previous file may still be open.
        const QString path = dir.file(QStringLiteral("ZEN/%1/r_poz_c.dbf").arg(++m_tables));
        QDir().mkpath(QFileInfo(path).path());
        core_test::makeTableOfFields(path, fields, rows);
        // The index over the four key fields is what lets the resource part be narrowed to one
        // norm.
        adopt(state.R_POZ_C_Table, path, "TSTP_IND", "TIP+SBOR+TABL+POZ");
    }

    void makeNorms()
    {
        MainWindowState& state = part<MainWindowState>();
        const QString path = makeTable("o_poz.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3"}, {keyFields(norm)});
        adopt(state.O_POZ_Table, path, "", "");
        // The writers take the norm from the current record of this list, so the list must stand
        // on it before they are called.
        state.O_POZ_Table->First();
    }

    // Replaces the history with an empty one. A test that counts history records can call it again
    // to start from zero.
    void makeHistory()
    {
        const QString path = dir.file(QStringLiteral("ZEN/%1/r_zamena.dbf").arg(++m_tables));
        QDir().mkpath(QFileInfo(path).path());
        core_test::makeDeclaredTable(path, schema::TableId::RZamena, {});
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().OpenEx(
            t, path, 0, true,
            {{"TSTP_IND", "TIP+SBOR+TABL+POZ", ""}, {"TSTPIP_IND", "TIP+SBOR+TABL+POZ+ID+PORYADOK", ""}}, "TSTP_IND"));
        part<MainWindowState>().ZamenaTable.Adopt(std::move(t));
    }

    // The records of the norm, in order.
    QList<dbf::Bookmark> records()
    {
        QList<dbf::Bookmark> marks;
        dbf::Table& t = *part<MainWindowState>().R_POZ_C_Table;
        // Narrows the shared table to the norm, so the bookmarks collected below belong to its
        // resource part.
        TForm1ResursParty(*form).SetRangeResursParty({norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)});
        for (t.First(); !t.Eof(); t.Next())
            marks << t.GetBookmark();
        return marks;
    }
    // Returns the shared table itself, moved to record i. A reference kept from an earlier call
    // moves along with it, so finish reading one record before asking for another.
    dbf::Table& record(int i)
    {
        dbf::Table& t = *part<MainWindowState>().R_POZ_C_Table;
        t.GotoBookmark(records().at(i));
        return t;
    }

    QByteArray add(const QString& code, const QString& rash, const QByteArray& kei = "  ",
                   const QString& kpriv = QStringLiteral("1.0"))
    {
        return addKey(key(code), rash, kei, kpriv);
    }
    // Takes the key as raw bytes, which type "4" needs since its codes are built by hand. The
    // identifier returned stays empty if the writer writes nothing.
    QByteArray addKey(const QByteArray& k, const QString& rash, const QByteArray& kei = "  ",
                      const QString& kpriv = QStringLiteral("1.0"))
    {
        TForm1ResursWriter::NewResurs r;
        r.key = {k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)};
        r.rash = rash;
        r.kei = kei;
        r.kpriv = kpriv;
        QByteArray id;
        writer().WriteResursParty(*part<MainWindowState>().O_POZ_Table, r, id);
        return id;
    }

    // The resource grid of the norm as the card shows it.
    void readGrid()
    {
        PositionState& position = part<PositionState>();
        TForm1ResursParty(*form).ReadResursParty({norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)}, false,
                                                 false, false);
        // Reading fills ResursRows2, while the writers that work by grid row look in ResursRows. A
        // test must call this before it passes a row number.
        position.ResursRows = position.ResursRows2;
    }

    TForm1ResursWriter writer() { return TForm1ResursWriter(*form, view); }
    // Packing puts two characters into a byte, so a field of 5 bytes takes a text of up to 10
    // characters.
    QByteArray packed(const QString& text, int width) const
    {
        return PackFieldText(*part<MainWindowState>().CommonDll, text, 2 * width);
    }

    QByteArray norm;
};

TEST_F(ResursWriter, TheFirstFreeSlotIsReusedWithCodeConsumptionAndANewIdentifier)
{
    const QByteArray a = key("С101-0001"), b = key("С101-0002");
    // Slot 1 of the first record is free, and so are the slots of the second.
    makeParts({{{a, "1"}, {}, {b, "2"}, {a, "3"}, {a, "4"}, {a, "5"}}, {{}, {b, "6"}}});
    const QByteArray id = add(QStringLiteral("Х91-0001"), QStringLiteral("2.5"));

    EXPECT_EQ(id, QByteArray("\x11\x18")) << "above the largest identifier of the norm (11 17)";
    ASSERT_EQ(records().size(), 2);
    dbf::Table& t = record(0);
    // Slot 1 starts at byte 10 of the codes, byte 6 of the consumptions and byte 2 of the
    // identifiers; the three fields have to stay in step for a slot to describe one resource.
    EXPECT_EQ(bytes(t, "KOD").mid(10, 10), key("Х91-0001"));
    EXPECT_EQ(bytes(t, "KOD").left(10), a) << "the other slots stay";
    EXPECT_EQ(bytes(t, "RASH_6").mid(6, 6), pack("2.5", 6));
    EXPECT_EQ(bytes(t, "ID_RES").mid(2, 2), id);
    EXPECT_EQ(bytes(record(1), "KOD").left(10), kEmpty10) << "a later free slot stays free";
}

TEST_F(ResursWriter, ANormWithoutAFreeSlotGetsANewRecordWithTheEmptyPatterns)
{
    const QByteArray a = key("С101-0001");
    makeParts({{{a, "1"}, {a, "2"}, {a, "3"}, {a, "4"}, {a, "5"}, {a, "6"}}});
    const QByteArray id = add(QStringLiteral("С101-0002"), QStringLiteral("7"));

    ASSERT_EQ(records().size(), 2);
    dbf::Table& t = record(1);
    EXPECT_EQ(bytes(t, "TIP") + bytes(t, "SBOR") + bytes(t, "TABL") + bytes(t, "POZ"), norm);
    EXPECT_EQ(bytes(t, "KOD"), key("С101-0002") + kEmpty10.repeated(5));
    EXPECT_EQ(bytes(t, "RASH_6"), pack("7", 6) + QByteArray(30, '\x11'));
    // The six filled slots hold 11 12 to 11 17, and the numbering continues across records
    // although the new one starts empty.
    EXPECT_EQ(id, QByteArray("\x11\x18"));
    EXPECT_EQ(bytes(t, "ID_RES"), id + QByteArray(10, '\x11'));
}

TEST_F(ResursWriter, OneSlotARecordTakesARecordEachResource)
{
    const QByteArray a = key("С101-0001");
    // The single record starts with identifier 11 12, so the two additions get 11 13 and 11 14,
    // each in a record of its own.
    makeParts({{{a, "1"}}}, true);
    add(QStringLiteral("С101-0002"), QStringLiteral("2"));
    add(QStringLiteral("С101-0003"), QStringLiteral("3"));
    ASSERT_EQ(records().size(), 3);
    EXPECT_EQ(bytes(record(1), "KOD"), key("С101-0002"));
    EXPECT_EQ(bytes(record(2), "RASH_1"), pack("3", 6));
    EXPECT_EQ(bytes(record(2), "ID_RES"), QByteArray("\x11\x14")) << "the identifier of a new record, cut to I";
}

TEST_F(ResursWriter, SlotsOfFourBytesInABaseOfType4)
{
    PositionState& position = part<PositionState>();
    setKind(QStringLiteral("4"));
    const QByteArray a("\xa0\x56\x61\x11", 4), b("\xa0\x56\x62\x11", 4);
    makeParts({{{a, "1"}}});
    // The key is padded to ten bytes because addKey cuts it 1, 3, 3 and 3; the slot takes the
    // first four of them.
    addKey(b + "      ", QStringLiteral("2"));
    dbf::Table& t = record(0);
    EXPECT_EQ(bytes(t, "KOD").size(), 24);
    EXPECT_EQ(bytes(t, "KOD").mid(4, 4), b);
    EXPECT_EQ(bytes(t, "KOD").mid(8, 4), QByteArray("\x20\x11\x11\x11"));
    readGrid();
    // The record has six slots, but the four free ones give no grid rows.
    ASSERT_EQ(position.ResursRows.size(), 2u);
    EXPECT_EQ(position.ResursRows[1].TABL, QByteArray()) << "a four-byte slot has no table";
}

TEST_F(ResursWriter, ConsumptionTextsInTheSliceAndInTheHistory)
{
    MainWindowState& state = part<MainWindowState>();
    // An empty input is stored as a zero, while the letter П is stored as three dashes and turned
    // back into П when the history is read.
    const struct {
        const char* typed;
        const char* stored;
        const char* history; // as the history reads it back
    } cases[] = {{"", "0.0", "0.0"}, {"П", "---", "П"}, {"1.25", "1.25", "1.25"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Both tables are built anew for each case; otherwise the record count below would grow
        // and the addition would land in another slot.
        makeHistory();
        makeParts({{{key("С101-0001"), "1"}}});
        add(QStringLiteral("С101-0002"), QString::fromUtf8(c.typed));
        EXPECT_EQ(bytes(record(0), "RASH_6").mid(6, 6), pack(c.stored, 6));
        dbf::Table& h = *state.ZamenaTable;
        ASSERT_EQ(h.RecordCount(), 1);
        h.First();
        EXPECT_EQ(h.FieldByName("STATUS").AsString(), CodePage::toOem(QStringLiteral("Д")));
        EXPECT_EQ(bytes(h, "RASH_NEW"), pack(c.stored, 6));
        EXPECT_EQ(bytes(h, "TIP_R_NEW") + bytes(h, "SBOR_R_NEW") + bytes(h, "TABL_R_NEW") + bytes(h, "POZ_R_NEW"),
                  key("С101-0002"));
        // An addition replaces nothing, so the old resource of the history record stays blank.
        EXPECT_EQ(bytes(h, "TIP_R_OLD").trimmed(), QByteArray());
        EXPECT_EQ(bytes(h, "ID"), "0001");
        EXPECT_EQ(bytes(h, "PORYADOK"), "0001");
        WZamenaResurs::End end;
        ASSERT_TRUE(WZamenaResurs(state.Base, state.CommonDll.get())
                        .GetLastResurs({norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)}, "0001", end));
        EXPECT_EQ(end.rash, QString::fromUtf8(c.history));
    }
}

TEST_F(ResursWriter, ALongConsumptionIsStoredAsItFitsAndReadBackWhole)
{
    PositionState& position = part<PositionState>();
    makeParts({{{key("С101-0001"), "1"}}});
    add(QStringLiteral("С101-0002"), QStringLiteral("123456789.123"));
    // Six packed bytes hold twelve characters. The typed text has thirteen, so its last digit is
    // dropped and 123456789.12 remains.
    EXPECT_EQ(bytes(record(0), "RASH_6").mid(6, 6), pack("123456789.12", 6));
    readGrid();
    ASSERT_EQ(position.ResursRows.size(), 2u);
    EXPECT_EQ(position.ResursRows[1].RashodText, QStringLiteral("123456789.12"));
    // Rashod has more precision than the literal, so it is narrowed to double before the two are
    // compared.
    EXPECT_EQ(double(position.ResursRows[1].Rashod), 123456789.12);
}

TEST_F(ResursWriter, UnitAndCoefficientOfTypeM)
{
    setKind(QStringLiteral("M"));
    const QByteArray a = key("С101-0001");
    // Slot 5 is the one free place: the first addition takes it and the second has to open a new
    // record.
    makeParts({{{a, "1"}, {a, "2"}, {a, "3"}, {a, "4"}, {a, "5"}, {}}});
    add(QStringLiteral("С101-0002"), QStringLiteral("2"), "\x15\x16", QStringLiteral("0.5"));
    // In slot 5 the two-byte unit starts at byte 10 and the five-byte coefficient at byte 25.
    EXPECT_EQ(bytes(record(0), "R_KEI").mid(10, 2), QByteArray("\x15\x16"));
    EXPECT_EQ(bytes(record(0), "R_KPRIV").mid(25, 5), packed(QStringLiteral("0.5"), 5));
    // Now full: a new record, the other slots with the empty unit and coefficient.
    add(QStringLiteral("С101-0003"), QStringLiteral("3"), "\x17");
    dbf::Table& t = record(1);
    EXPECT_EQ(bytes(t, "R_KEI"), QByteArray("\x17 ") + QByteArray(10, '\x11')) << "a short unit code is padded";
    EXPECT_EQ(bytes(t, "R_KPRIV"), packed(QStringLiteral("1.0"), 5) + packed(QStringLiteral("     "), 5).repeated(5));
}

TEST_F(ResursWriter, TheLineEditorsUnitAndCoefficientGoToTheEditedRowsSlotOnly)
{
    MainWindowState& state = part<MainWindowState>();
    PositionState& position = part<PositionState>();
    setKind(QStringLiteral("M"));
    const QString units = dir.file(QStringLiteral("ZEN/ei2.dbf"));
    core_test::makeDeclaredTable(
        units, schema::TableId::Ei2,
        {{{"KEI", "\x11\x15"}, {"ED_IZ", CodePage::toOem(u"кг")}, {"ED_IZ_W", CodePage::toAnsi(u"кг")}},
         {{"KEI", "\x11\x16"}, {"ED_IZ", CodePage::toOem(u"т")}, {"ED_IZ_W", CodePage::toAnsi(u"т")}}});
    WDbfFile::TablePtr u;
    // The second index goes over the ANSI name, the form in which the line editor's unit text can
    // be matched to its code.
    ASSERT_TRUE(
        WDbfFile().OpenEx(u, units, 0, true, {{"KEI_IND", "KEI", ""}, {"ED_IZ_IND", "ED_IZ_W", ""}}, "KEI_IND"));
    state.ED_IZM_Table.Adopt(std::move(u));
    // The same resource in slots 0 and 2.
    const QByteArray a = key("С101-0001"), b = key("С101-0002");
    makeParts({{{a, "1"}, {b, "2"}, {a, "3"}}});
    readGrid();
    // No free slot lies between the resources, so grid rows 0 to 2 match slots 0 to 2.
    ASSERT_EQ(position.ResursRows.size(), 3u);
    const QByteArray keiBefore = bytes(record(0), "R_KEI"), kprivBefore = bytes(record(0), "R_KPRIV");

    // Row 2 is the second С101-0001. Its unit occupies bytes 4 and 5 and its coefficient bytes 10
    // to 14; comparing the whole fields shows that slot 0, with the same code, is left alone.
    writer().WriteEdIzmToResursParty(2, QStringLiteral("кг"));
    writer().WriteKPrivToResursParty(2, QStringLiteral("123.456789"));
    dbf::Table& t = record(0);
    EXPECT_EQ(bytes(t, "R_KEI"), QByteArray(keiBefore).replace(4, 2, "\x11\x15"));
    EXPECT_EQ(bytes(t, "R_KPRIV"), QByteArray(kprivBefore).replace(10, 5, packed(QStringLiteral("123.456789"), 5)))
        << "ten characters packed into the five of the slot";
    EXPECT_EQ(QString::fromLatin1(state.CommonDll->Upacks_r(bytes(t, "R_KPRIV").mid(10, 5), 10)).trimmed(),
              QStringLiteral("123.456789"));

    // A unit the table lacks is refused before anything is written.
    const QByteArray keiAfter = bytes(t, "R_KEI");
    EXPECT_THROW(writer().WriteEdIzmToResursParty(0, QStringLiteral("пуд")), EBaseLocExcept);
    EXPECT_EQ(bytes(record(0), "R_KEI"), keiAfter);
    // A row whose resource no longer matches its slot writes nothing.
    position.ResursRows[1].POZ = a.mid(7, 3);
    writer().WriteEdIzmToResursParty(1, QStringLiteral("т"));
    EXPECT_EQ(bytes(record(0), "R_KEI"), keiAfter);
}

TEST_F(ResursWriter, RewritingByGridRowOrByCode)
{
    const QByteArray a = key("С101-0001"), b = key("С101-0002");
    // Slot 2 is free and is not counted, so running number 2 is the resource in slot 3, whose
    // consumption starts at byte 18.
    makeParts({{{a, "1"}, {b, "2"}, {}, {a, "---"}}});
    readGrid();
    const PositionKey partsA = {a.left(1), a.mid(1, 3), a.mid(4, 3), a.mid(7, 3)};
    auto rewrite = [&](const QString& rash, bool byRow, int row, const PositionKey& code) {
        return writer().WriteRashResursa({norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)}, code, rash,
                                         byRow, row);
    };
    // By row: only the third resource (running number 2), though A is there twice.
    EXPECT_EQ(rewrite(QStringLiteral("П"), true, 2, partsA), "---");
    EXPECT_EQ(bytes(record(0), "RASH_6").mid(18, 6), pack("---", 6));
    EXPECT_EQ(bytes(record(0), "RASH_6").left(6), pack("1", 6));
    // By code: both slots of A; the previous consumption of the last one.
    EXPECT_EQ(rewrite(QStringLiteral("9"), false, 0, partsA), "---");
    EXPECT_EQ(bytes(record(0), "RASH_6").left(6), pack("9", 6));
    EXPECT_EQ(bytes(record(0), "RASH_6").mid(18, 6), pack("9", 6));
    EXPECT_EQ(bytes(record(0), "RASH_6").mid(6, 6), pack("2", 6));
    // A code the norm lacks, or a closed table: nothing.
    const QByteArray c = key("С101-0003");
    const QByteArray before = bytes(record(0), "RASH_6");
    EXPECT_EQ(rewrite(QStringLiteral("5"), false, 0, PositionKey{c.left(1), c.mid(1, 3), c.mid(4, 3), c.mid(7, 3)}),
              "");
    EXPECT_EQ(bytes(record(0), "RASH_6"), before);
    // No norm is passed here: it comes from the record the norm list stands on, and the row gives
    // the resource. The 9 returned was written by the rewrite by code above.
    EXPECT_EQ(writer().WriteRashToResursParty(0, QStringLiteral("4")), "9") << "the current norm of the list";
    EXPECT_TRUE(part<MainWindowState>().ZamenaTable->IsEmpty()) << "a rewrite records no history";
}

TEST_F(ResursWriter, TheSwitchTogglesTheCaseOfTheLetterOnly)
{
    const QByteArray a = key("С101-0001"), b = key("Х91-0001");
    makeParts({{{a, "1"}, {}, {b, "2"}, {a, "3"}}});
    readGrid();
    const QByteArray kod = bytes(record(0), "KOD");
    // The letter is a byte of the OEM code page, so its case is changed in Unicode and the result
    // converted back.
    const QByteArray lower = CodePage::toOem(CodePage::fromOem(a.left(1)).toLower());
    writer().MakeResursOtkrZakr(2); // the second "С101-0001"
    QByteArray once = kod;
    // Slot 1 is free, which makes grid row 2 the resource in slot 3; its letter is byte 30 of the
    // codes. Every other byte has to stay as it was.
    once[30] = lower[0];
    EXPECT_EQ(bytes(record(0), "KOD"), once);
    EXPECT_EQ(part<PositionState>().ResursRows2[2].TIP, lower) << "the grid shown again";
    // Takes the new rows over into the grid, so the second switch starts from the lower-case
    // letter and restores the field byte for byte.
    readGrid();
    writer().MakeResursOtkrZakr(2);
    EXPECT_EQ(bytes(record(0), "KOD"), kod);
    // The grid has three rows, so row 7 is ignored rather than read past the end.
    writer().MakeResursOtkrZakr(7); // no such row
    EXPECT_EQ(bytes(record(0), "KOD"), kod);
}

TEST_F(ResursWriter, AClosedTableWritesNothing)
{
    MainWindowState& state = part<MainWindowState>();
    // A preset value shows that the identifier is left untouched when nothing is written. The
    // resource parts were not built here, while the norm list and the history are open.
    QByteArray id = "x";
    TForm1ResursWriter::NewResurs r;
    writer().WriteResursParty(*state.O_POZ_Table, r, id);
    EXPECT_EQ(id, "x");
    EXPECT_EQ(writer().WriteRashToResursParty(0, QStringLiteral("1")), "");
    EXPECT_TRUE(state.ZamenaTable->IsEmpty());
}

} // namespace
