// The commands on a demo base of kind G: the determinant and the additional
// parameters of the current collection, check 5.2 of the source and
// alternative codes with its protocol.

#include "edits/EditingFixture.h"

#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/TForm1Attributes.h"
#include "edits/TForm1SaveNormativ.h"
#include "edits/TForm1SourceKod.h"

#include "core/ContinuedName.h"
#include "core/WResurs.h"
#include "support/ScriptedProtocols.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/TypedNumberCases.h"

#include <map>
#include <optional>
#include <set>

using namespace testing_support;

namespace {

class ScriptedEditingDialogs : public EditingDialogPort {
public:
    bool runDopParametersDialog(DopParameters& values) override
    {
        shown.push_back(values);
        if (echo)
            return true;
        if (!dop)
            return false;
        values = *dop;
        return true;
    }
    bool runInputBox(const QString& caption, const QString& prompt, QString& value) override
    {
        captions << caption + u'|' + prompt + u'|' + value;
        if (answers.isEmpty() || answers.front().isNull()) {
            if (!answers.isEmpty())
                answers.pop_front();
            return false;
        }
        value = answers.takeFirst();
        return true;
    }
    std::optional<DopParameters> dop;
    bool echo = false; // OK with the values as shown
    std::vector<DopParameters> shown;
    QStringList answers; // a null text cancels
    QStringList captions;
};

class EditingCommands : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        MainWindowState& state = part<MainWindowState>();
        make('G');
        // The collection with the most continuation rows.
        std::map<QByteArray, int> rows;
        {
            auto t = openAt(root + QStringLiteral("/NB/DEMO_G/ZEN/o_poz.dbf"), QString());
            for (t->First(); !t->Eof(); t->Next())
                rows[t->FieldByName("TIP").AsString() + KeyPart3(t->FieldByName("SBOR").AsString())] +=
                    t->FieldByName("ROST").Bytes() == growth::Letter(0) ? 1 : 1000;
        }
        int best = 0, most = 0;
        for (int i = 0; i < plan.collections.size(); ++i) {
            const int n = rows[plan.collections[i].tip + KeyPart3(plan.collections[i].sbor)];
            if (n > most) {
                most = n;
                best = i;
            }
        }
        openCollection(best);
        // The positions list: the first rows of the collection.
        dbf::Table& list = *state.O_POZ_Table;
        list.SetIndexName(QStringLiteral("TSTPR_IND"));
        const QByteArray t = plan.collections[best].tip, s = plan.collections[best].sbor;
        list.SetRange({t, s}, {t, s});
        list.SetFilter("(ROST = '" + state.RowLetterFirst + "')");
        list.SetFiltered(true);
        list.First();
        path = state.Base.File(schema::TableId::OPoz).str();
        tip = state.O_POZ_Table->FieldByName("TIP").AsString();
        sbor = state.O_POZ_Table->FieldByName("SBOR").AsString();
    }

    // Every row of ZEN\o_poz.dbf: the collection's rows and the others.
    template <typename F> void eachRow(F f)
    {
        auto t = openAt(path, QString());
        for (t->First(); !t->Eof(); t->Next())
            f(*t, t->FieldByName("TIP").AsString() == tip && t->FieldByName("SBOR").AsString() == sbor);
    }

    TForm1Attributes attributes() { return TForm1Attributes(*form, view); }

    QString path;
    QByteArray tip, sbor;
    ScriptedEditingDialogs dialogs;
};

} // namespace

TEST_F(EditingCommands, TheDeterminantIsCheckedAgainstTheDictionaryAndSetOnTheCollection)
{
    std::map<quint32, QByteArray> before;
    eachRow([&](dbf::Table& t, bool) { before[t.RecNo()] = t.FieldByName("OPR").AsString(); });
    dialogs.answers = {QStringLiteral("5"), QStringLiteral("4")};
    ui.messages.expect(QStringLiteral("Выход за границы определителей (0-4)"));
    attributes().InputOpredItem1Click(dialogs);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(dialogs.captions.value(0), QStringLiteral("Внесение определителя|Определитель:|1"));
    EXPECT_EQ(dialogs.captions.size(), 2);
    int mine = 0;
    eachRow([&](dbf::Table& t, bool inCollection) {
        if (inCollection) {
            ++mine;
            EXPECT_EQ(t.FieldByName("OPR").AsString(), QByteArray(1, char(129 + 4))) << t.RecNo();
        } else {
            EXPECT_EQ(t.FieldByName("OPR").AsString(), before[t.RecNo()]) << t.RecNo();
        }
    });
    EXPECT_GT(mine, 1);
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);
}

TEST_F(EditingCommands, ACancelledOrEmptyDeterminantChangesNothing)
{
    const QByteArray before = bytesOf(path);
    for (QString answer : {QString(), QStringLiteral("")}) {
        dialogs.answers = {answer};
        attributes().InputOpredItem1Click(dialogs);
    }
    EXPECT_TRUE(bytesOf(path) == before);
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 0);
}

TEST_F(EditingCommands, ADeterminantThatIsNoWholeNumberIsRefused)
{
    MainWindowState& state = part<MainWindowState>();
    const QByteArray before = bytesOf(path);
    for (const char16_t* typed : {u"abc", u"2,5", u"1e1", u"-1", u"3 0"}) {
        SCOPED_TRACE(QString::fromUtf16(typed).toStdString());
        dialogs.answers = {QString::fromUtf16(typed)};
        ui.messages.expect(QStringLiteral("Определитель"));
        attributes().InputOpredItem1Click(dialogs);
        EXPECT_TRUE(ui.messages.shown().last().text.contains(QString::fromUtf16(typed)));
    }
    EXPECT_TRUE(bytesOf(path) == before);
    EXPECT_EQ(state.ChangeCount, 0);
    dialogs.answers = {QStringLiteral("  3,0 ")};
    attributes().InputOpredItem1Click(dialogs);
    state.O_POZ_Table->First();
    EXPECT_EQ(state.O_POZ_Table->FieldByName("OPR").AsString(), QByteArray(1, char(129 + 3)));
}

TEST_F(EditingCommands, TheTypedOrderNumberIsCheckedBeforeAnythingIsWritten)
{
    MainWindowState& state = part<MainWindowState>();
    // The order number of the current position: whole, six digits, empty for none.
    const TypedNumberOutcomes number = {nullptr,  nullptr, nullptr, nullptr, nullptr,
                                        "999999", nullptr, "7",     nullptr, nullptr};
    for (int c = 0; c < TypedNumberCaseCount; ++c) {
        const QString typed = typedNumber(TypedNumberCase(c));
        SCOPED_TRACE(typed.toStdString());
        const char* outcome = number[size_t(c)];
        state.O_POZ_Table->First();
        TForm1KodNormativa(*form).GetNomerPP(*state.O_POZ_Table, &dialogs.dop.emplace().Number);
        if (dialogs.dop->Number == typed)
            continue; // unchanged: nothing to check
        dialogs.dop->Number = typed;
        const QByteArray before = bytesOf(path);
        const int changes = state.ChangeCount;
        if (!outcome)
            ui.messages.expect(QStringLiteral("№ п/п"));
        attributes().EditDopParameters(dialogs);
        if (!outcome) {
            EXPECT_TRUE(bytesOf(path) == before) << "nothing written";
            EXPECT_EQ(state.ChangeCount, changes);
            continue;
        }
        EXPECT_EQ(stored(*state.O_POZ_Table, "NP0"),
                  state.CommonDll->Upacks_u(QByteArray(outcome).rightJustified(6, ' ')));
    }
}

TEST_F(EditingCommands, BulkParametersReachEveryRowOfTheCollectionThroughTheBoxesOfItsLetter)
{
    MainWindowState& state = part<MainWindowState>();
    // The fixture's collection, then one of rates, whose KOD_OKP holds work-kind codes.
    int rates = -1;
    for (int i = 0; i < plan.collections.size() && rates < 0; ++i)
        if (plan.collections[i].tip == CodePage::toOem(u"Е"))
            rates = i;
    ASSERT_GE(rates, 0);
    const QList<QPair<QByteArray, QByteArray>> collections = {
        {tip, sbor}, {plan.collections[rates].tip, plan.collections[rates].sbor}};
    int run = 0;
    for (const auto& [t0, s0] : collections) {
        tip = t0;
        sbor = s0;
        dbf::Table& list = *state.O_POZ_Table;
        list.SetRange({tip, sbor}, {tip, sbor});
        list.First();
        const QString letter = CodePage::fromOem(tip);
        SCOPED_TRACE(letter.toStdString());
        const TForm1Attributes::DopBoxes b = TForm1Attributes::DopControls(letter, 1);
        QList<const char*> keptFields = {"NP0", "NP1", "PR_M", "KPRIV"};
        if (!b.KOD_OKP)
            keptFields << "KOD_OKP";
        if (!b.C4)
            keptFields << "X40_C4"
                       << "X40_TR4"
                       << "NR_SP";
        std::map<quint32, QList<QByteArray>> kept;
        eachRow([&](dbf::Table& t, bool) {
            for (const char* f : keptFields)
                kept[t.RecNo()].append(t.FieldByName(f).AsString());
        });
        EditingDialogPort::DopParameters v;
        v.Mode = 1;
        v.PR_M = QStringLiteral("5");
        v.KOD_OKP = QStringLiteral("123");
        v.KPRIV = QStringLiteral("2");
        v.U_OKPD2 = QStringLiteral(" 01.1 ");
        v.C4 = true;
        v.NR_SP = true;
        dialogs.dop = v;
        attributes().InputDopParamForSbornikItem1Click(dialogs);
        ASSERT_EQ(dialogs.shown.size(), size_t(++run));
        EXPECT_EQ(dialogs.shown.back().Mode, 1);
        EXPECT_TRUE(dialogs.shown.back().KOD_OKP.isEmpty());
        int continuation = 0;
        eachRow([&](dbf::Table& t, bool inCollection) {
            SCOPED_TRACE(t.RecNo());
            QList<QByteArray> now;
            for (const char* f : keptFields)
                now.append(t.FieldByName(f).AsString());
            EXPECT_EQ(now, kept[t.RecNo()]) << "byte for byte";
            if (!inCollection)
                return;
            continuation += t.FieldByName("ROST").Bytes() != part<MainWindowState>().RowLetterFirst;
            EXPECT_EQ(stored(t, "U_OKPD2"), packedField("01.1", 6));
            if (b.KOD_OKP) {
                EXPECT_EQ(stored(t, "KOD_OKP"), packedField(letter == u"Х" ? "123" : "12300000000000", 7));
            }
            if (b.C4) {
                EXPECT_EQ(t.FieldByName("X40_C4").AsString(), "1");
                EXPECT_EQ(t.FieldByName("X40_TR4").AsString(), "0");
                EXPECT_EQ(t.FieldByName("NR_SP").AsString(), "1");
            }
        });
        EXPECT_TRUE(run > 1 || continuation > 0) << "the fixture's collection has continuation rows";
        EXPECT_EQ(state.ChangeCount, run);
    }
}

TEST_F(EditingCommands, OkWithoutAChangeLeavesThePositionAsItWasForEveryLetter)
{
    MainWindowState& state = part<MainWindowState>();
    state.O_POZ_Table->CancelRange();
    state.O_POZ_Table->SetFiltered(false);
    std::set<QByteArray> letters;
    const QByteArray before = bytesOf(path);
    dialogs.echo = true;
    for (state.O_POZ_Table->First(); !state.O_POZ_Table->Eof(); state.O_POZ_Table->Next()) {
        const QByteArray letter = state.O_POZ_Table->FieldByName("TIP").AsString();
        if (!letters.insert(letter).second)
            continue;
        SCOPED_TRACE(CodePage::fromOem(letter).toStdString());
        attributes().EditDopParameters(dialogs);
        EXPECT_TRUE(bytesOf(path) == before);
    }
    EXPECT_GE(letters.size(), 5u);
    EXPECT_EQ(dialogs.shown.size(), letters.size());
    EXPECT_EQ(state.ChangeCount, 0);
}

TEST_F(EditingCommands, ACancelledBulkRunKeepsThePositionsDone)
{
    EditingDialogPort::DopParameters v;
    v.U_OKPD2 = QStringLiteral("77");
    dialogs.dop = v;
    ui.progress.cancelNextAt(2);
    ui.messages.onUnexpected = [](const QString&) {};
    attributes().InputDopParamForSbornikItem1Click(dialogs);
    std::set<QByteArray> done;
    int other = 0;
    eachRow([&](dbf::Table& t, bool inCollection) {
        if (inCollection && t.FieldByName("ROST").Bytes() == part<MainWindowState>().RowLetterFirst) {
            if (stored(t, "U_OKPD2") == packedField("77", 6))
                done.insert(t.FieldByName("POZ").AsString() + t.FieldByName("TABL").AsString());
            else
                ++other;
        }
    });
    EXPECT_EQ(done.size(), 2u);
    EXPECT_GT(other, 0);
}

TEST_F(EditingCommands, AnOrdinalNumberOfOnlyADashIsNone)
{
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table2;
    t.First();
    t.Edit();
    t.FieldByName("NP0").SetAsString(packedField("-", 3));
    t.FieldByName("NP1").SetAsString(CodePage::toOem(u"А"));
    t.Post();
    EXPECT_EQ(TForm1KodNormativa(*form).GetNomerPP(t), QStringLiteral("-А"));
    t.Edit();
    t.FieldByName("NP1").SetAsString("");
    t.Post();
    EXPECT_EQ(TForm1KodNormativa(*form).GetNomerPP(t), QString());
}

TEST_F(EditingCommands, CheckOfSourceCodesWritesItsProtocol)
{
    MainWindowState& state = part<MainWindowState>();
    // Every row right first, so that the run below names only what is
    // spoiled then.
    const QString protocol = state.ProgramFolder + QStringLiteral("Kalmora/protocol.txt");
    ui::SilentFeedback silent;
    TForm1SourceKod(*form, false).CheckSourceKod(protocol, silent);
    QFile::remove(protocol);

    // Spoil both codes of every row of the first position with continuation
    // rows, and the alternative code of the first row of the position after it.
    std::map<QByteArray, int> rowsOf;
    auto keyOf = [](dbf::Table& t) {
        return t.FieldByName("TIP").AsString() + '|' + t.FieldByName("SBOR").AsString() + '|' +
               t.FieldByName("TABL").AsString() + '|' + t.FieldByName("POZ").AsString();
    };
    eachRow([&](dbf::Table& t, bool) { ++rowsOf[keyOf(t)]; });
    QByteArray spoiled, next;
    {
        auto t = openAt(path, QStringLiteral("TSTPR_IND"));
        for (t->First(); !t->Eof(); t->Next()) {
            const QByteArray key = keyOf(*t);
            if (spoiled.isEmpty() && rowsOf[key] > 1)
                spoiled = key;
            else if (!spoiled.isEmpty() && key != spoiled) {
                next = key;
                break;
            }
        }
        ASSERT_FALSE(next.isEmpty());
        int n = 0;
        for (t->First(); !t->Eof(); t->Next()) {
            const QByteArray key = keyOf(*t);
            if (key != spoiled && key != next)
                continue;
            t->Edit();
            if (key == spoiled)
                t->FieldByName("SRC_NORM").SetAsString("X");
            t->FieldByName("ALT_NORM").SetAsString("Y");
            t->Post();
            ++n;
        }
        ASSERT_GE(n, 3);
    }

    RecordingProtocols protocols;
    const auto viewed = [&protocols] { return protocols.shown.value(0); };
    const auto shown = [&protocols] { return protocols.checks; };
    ui.messages.expect(QStringLiteral("Проверить и изменить исходные"), ui::MsgResult::Yes);
    const int before = state.ChangeCount;
    TForm1SourceKod(*form, false).CheckSourceKodItem1Click(protocols);
    EXPECT_EQ(viewed(), protocol);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(state.ChangeCount, before + 1);
    QFile f(protocol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = CodePage::fromAnsi(f.readAll());
    QFile golden(sourceDir() + QStringLiteral("/tests/edits/data/check_source_kod_G.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(text, QString::fromUtf8(golden.readAll()));
    eachRow([&](dbf::Table& t, bool) {
        EXPECT_NE(t.FieldByName("SRC_NORM").AsString(), "X") << "continuation rows too";
        EXPECT_NE(t.FieldByName("ALT_NORM").AsString(), "Y");
    });

    // Nothing left to change: a check without findings.
    ui.messages.expect(QStringLiteral("Проверить и изменить исходные"), ui::MsgResult::Yes);
    protocols.shown.clear();
    TForm1SourceKod(*form, false).CheckSourceKodItem1Click(protocols);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(viewed().isEmpty());
    // Anything but Yes ends the command.
    ui.messages.expect(QStringLiteral("Проверить и изменить исходные"), ui::MsgResult::No);
    TForm1SourceKod(*form, false).CheckSourceKodItem1Click(protocols);
    EXPECT_EQ(shown(), 1);
}

TEST_F(EditingCommands, ACancelledCheckKeepsTheRowsDone)
{
    // Every SRC_NORM spoiled; the run cancelled at a quarter.
    {
        auto t = openAt(path, QString());
        for (t->First(); !t->Eof(); t->Next()) {
            t->Edit();
            t->FieldByName("SRC_NORM").SetAsString("X");
            t->Post();
        }
    }
    auto t = openAt(path, QString());
    const qint64 count = t->RecordCount();
    t.reset();
    ui.messages.expect(QStringLiteral("Проверить"), ui::MsgResult::Yes);
    ui.progress.cancelNextAt(count / 4);
    RecordingProtocols protocols;
    TForm1SourceKod(*form, false).CheckSourceKodItem1Click(protocols);
    EXPECT_FALSE(protocols.shown.isEmpty()) << "the protocol so far is shown";
    int fixed = 0, left = 0;
    eachRow([&](dbf::Table& r, bool) { (r.FieldByName("SRC_NORM").AsString() == "X" ? left : fixed) += 1; });
    EXPECT_GT(fixed, 0);
    EXPECT_GT(left, 0);
    EXPECT_LE(fixed, count / 4 + 1);
}

TEST_F(EditingCommands, TheMandatoryModeMakesMissingCodesAtTheSave)
{
    MainWindowState& state = part<MainWindowState>();
    dbf::Table& list = *state.O_POZ_Table;
    list.First();
    const QByteArray k[] = {list.FieldByName("TIP").AsString(), KeyPart3(list.FieldByName("SBOR").AsString()),
                            KeyPart3(list.FieldByName("TABL").AsString()),
                            KeyPart3(list.FieldByName("POZ").AsString())};
    const QString code = TForm1KodNormativa(*form).MakeKodNormativa({k[0], k[1], k[2], k[3]});
    ASSERT_FALSE(code.isEmpty());
    TForm1SourceKod codes(*form, true);
    const QString src = codes.MakeSourceKod(code, state.Install.TipNB, false).trimmed();
    ASSERT_FALSE(src.isEmpty());
    const QString prefix = codes.MakeAlterKod(code, 4500, state.Install.TipNB);
    ASSERT_FALSE(prefix.isEmpty());

    const struct {
        bool mode;
        const char16_t* src;
        const char16_t* alt;
        QString wantSrc, wantAlt;
    } cases[] = {
        {true, u"", u"", src, prefix + u' ' + src},
        {true, u"S", u"", QStringLiteral("S"), prefix + QStringLiteral(" S")},
        {true, u"", u"A", src, QStringLiteral("A")},
        {false, u"", u"", QString(), QString()},
    };
    for (const auto& c : cases) {
        TForm1SaveNormativ::Attributes a;
        a.red = QStringLiteral("4500");
        a.srcNorm = QString::fromUtf16(c.src);
        a.altNorm = QString::fromUtf16(c.alt);
        bool renumbered = false;
        ASSERT_TRUE(TForm1SaveNormativ(*form, c.mode)
                        .SaveNormativ(*state.O_POZ_Table2, {k[0], k[1], k[2], k[3]}, renumbered, false, a));
        dbf::Table& t = *state.O_POZ_Table2;
        EXPECT_EQ(t.FieldByName("SRC_NORM").AsText(), c.wantSrc) << c.mode;
        EXPECT_EQ(t.FieldByName("ALT_NORM").AsText(), c.wantAlt) << c.mode;
    }
}

TEST_F(EditingCommands, ACodeThatCannotBeSplitKeepsItsCodesAndIsNamed)
{
    MainWindowState& state = part<MainWindowState>();
    {
        auto t = openAt(path, QString());
        t->Append();
        t->FieldByName("TIP").SetAsString("Q");
        t->FieldByName("SBOR").SetAsString(kSbor);
        t->FieldByName("TABL").SetAsString(kTabl);
        t->FieldByName("POZ").SetAsString(kSbor);
        t->FieldByName("ROST").SetAsString(state.RowLetterFirst);
        t->FieldByName("SRC_NORM").SetAsString("keep");
        t->FieldByName("ALT_NORM").SetAsString("keep too");
        t->Post();
    }
    const QString protocol = state.ProgramFolder + QStringLiteral("Kalmora/protocol.txt");
    ui::SilentFeedback silent;
    TForm1SourceKod(*form, false).CheckSourceKod(protocol, silent);
    QFile f(protocol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(CodePage::fromAnsi(f.readAll()).contains(QStringLiteral("код не разбирается")));
    int found = 0;
    eachRow([&](dbf::Table& t, bool) {
        if (t.FieldByName("TIP").AsString() == "Q") {
            ++found;
            EXPECT_EQ(t.FieldByName("SRC_NORM").AsString(), "keep");
            EXPECT_EQ(t.FieldByName("ALT_NORM").AsString(), "keep too");
        }
    });
    EXPECT_EQ(found, 1);
}
