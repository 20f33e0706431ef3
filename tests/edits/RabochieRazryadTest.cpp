// The workers' labour of the enlarged norms of demo base G brought to one
// grade: the merge of open labour lines, what it never touches, records left
// empty, the history, the cancel between norms, a code not in the base, and
// each write of one norm's merge failed in turn.

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1ResursParty.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "domain/KeyParts.h"
#include "edits/EditingDialogPort.h"
#include "edits/EditingFixture.h"
#include "edits/TForm1RabochieRazryad.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "support/FailEachWrite.h"
#include "support/NoticeRecorder.h"

using namespace testing_support;

namespace {

// The grade the labour lines are merged into. No test puts it in a part beforehand, so wherever it
// is found the command added it.
const QString kGrade = QStringLiteral("З1-0040");

// Stands in for the dialog that asks for the grade and answers with a fixed text. The other two
// dialogs of the port are declined.
class GradeDialog : public EditingDialogPort {
public:
    bool runDopParametersDialog(DopParameters&) override { return false; }
    bool runInputBox(const QString&, const QString&, QString&) override { return false; }
    // A null answer plays the cancelled dialog. The code is handed over untrimmed, as a user might
    // type it.
    bool runRabochieToEdRazryadDialog(const QString& iniFile, QString& kod) override
    {
        asked = iniFile;
        kod = answer;
        return !answer.isNull();
    }
    // The blanks around the code are intended: the command has to remove them before it looks the
    // code up.
    QString answer = QStringLiteral("  ") + kGrade + QStringLiteral(" ");
    QString asked;
};

// One history record of a norm: status, old and new resource code parts and consumptions.
struct History {
    // A removed line fills just the old side and an added line just the new one; the other side
    // stays empty.
    QString status, oldKey, rashOld, newKey, rashNew;
    bool operator==(const History&) const = default;
};

// Fixture for the command that merges labour lines. setPart() gives a norm known lines, the
// command walks the enlarged norms, and partOf(), recordsOf() and historyOf() read back the lines,
// the records holding them and the trail left behind. Unlike the fixture for other resources it
// shows no grid, as the command works on the tables.
class RabochieRazryadTest : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        make('G');
        const int sbornik = collectionOfKind('u');
        ASSERT_GE(sbornik, 0);
        openCollection(sbornik);
        // Collects all enlarged norms of the plan, as the command goes through the whole base and
        // not through one position.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'u' && p.role == basegen::Role::Norm)
                enlarged.push_back(p.key);
        ASSERT_GE(enlarged.size(), 4u);
        world->keep(std::make_unique<NoticeRecorder>(part<MainWindowState>().Base, captions));
    }

    QByteArray keyOf(const QString& code) const
    {
        ClGetKod::Parts p;
        EXPECT_TRUE(ClGetKod(*part<MainWindowState>().CommonDll, QStringLiteral("G")).SplitKod(code, 'G', false, p));
        // Ten bytes: one of tip, then three each of sbor, tabl and poz. normKey() cuts them apart
        // again at the same places.
        return p.tip + p.sbor + p.tabl + p.poz;
    }
    static PositionKey normKey(const QByteArray& norm)
    {
        return {norm.left(1), norm.mid(1, 3), norm.mid(4, 3), norm.mid(7, 3)};
    }

    // The norm's resource part made of these lines (code, consumption), in order.
    void setPart(const QByteArray& norm, const std::vector<std::pair<QString, QString>>& lines)
    {
        MainWindowState& state = part<MainWindowState>();
        // Puts O_POZ_Table on the norm, whose row WriteResursParty needs below.
        goToPosition(norm);
        dbf::Table& parts = *state.R_POZ_C_Table;
        TForm1ResursWriter writer(*form, view);
        // The range confines the deletion below to this norm. The loop needs no Next, since each
        // Delete brings up the following record.
        writer.SetRangeResursParty(normKey(norm));
        for (parts.First(); !parts.Eof();)
            parts.Delete();
        for (const auto& [code, rash] : lines) {
            const QByteArray k = keyOf(code);
            TForm1ResursWriter::NewResurs r;
            r.key = normKey(k);
            r.rash = rash;
            QByteArray id;
            writer.WriteResursParty(*state.O_POZ_Table, r, id);
        }
    }
    // The resources of a norm in reading order: display code and consumption.
    QStringList partOf(const QByteArray& norm)
    {
        // Fills the shared ResursRows2, which the loop below reads; a later call for another norm
        // replaces it.
        TForm1ResursParty(*form).ReadResursParty(normKey(norm), false, false, false);
        QStringList list;
        for (const PositionRecords::RV& rv : part<PositionState>().ResursRows2)
            list << rv.Kod.trimmed() + u'=' + rv.RashodText;
        return list;
    }
    // Counts records, not lines: one record has room for six lines. The range set on the shared
    // table is what limits the count to the norm.
    int recordsOf(const QByteArray& norm)
    {
        TForm1ResursWriter(*form, view).SetRangeResursParty(normKey(norm));
        return int(part<MainWindowState>().R_POZ_C_Table->RecordCount());
    }
    // The norm's history records after the first `from` of them.
    std::vector<History> historyOf(const QByteArray& norm, int from = 0)
    {
        MainWindowState& state = part<MainWindowState>();
        // Opens the history file separately, so that the tables the command works with keep their
        // position and range.
        WDbfFile::TablePtr t;
        EXPECT_TRUE(OpenBase::OpenFile(t, state.Base.File(schema::TableId::RZamena).str(), {}));
        std::vector<History> list;
        const TCommonDLL& dll = *state.CommonDll;
        // Consumptions are stored packed; they are unpacked to a width of 12 and stripped of the
        // padding, so that they compare with plain text such as "10.5".
        auto unpack = [&](const char* f) {
            return QString::fromLatin1(dll.Upacks_r(t->FieldByName(f).AsString(), 12).trimmed());
        };
        // Read without an index, so the entries come in record order, which the merge test relies
        // on when it checks removals before the addition.
        for (t->First(); !t->Eof(); t->Next()) {
            const QByteArray key = t->FieldByName("TIP").AsString() + KeyPart3(t->FieldByName("SBOR").AsString()) +
                                   KeyPart3(t->FieldByName("TABL").AsString()) +
                                   KeyPart3(t->FieldByName("POZ").AsString());
            // The norm's key has three bytes in each part after the first, so the stored parts go
            // through KeyPart3 before they are compared with it.
            if (key != norm)
                continue;
            auto code = [&](const char* tip, const char* sbor, const char* tabl, const char* poz) {
                return CodePage::fromOem(t->FieldByName(tip).AsString() + KeyPart3(t->FieldByName(sbor).AsString()) +
                                         KeyPart3(t->FieldByName(tabl).AsString()) +
                                         KeyPart3(t->FieldByName(poz).AsString()));
            };
            list.push_back({CodePage::fromOem(t->FieldByName("STATUS").AsString()),
                            code("TIP_R_OLD", "SBOR_R_OLD", "TABL_R_OLD", "POZ_R_OLD"), unpack("RASH_OLD"),
                            code("TIP_R_NEW", "SBOR_R_NEW", "TABL_R_NEW", "POZ_R_NEW"), unpack("RASH_NEW")});
        }
        WDbfFile().Close(t);
        // The start is limited to the size of the list: of five records, from 3 gives the last two
        // and from 9 gives none, instead of running past the end.
        return {list.begin() + std::min<size_t>(size_t(from), list.size()), list.end()};
    }
    // The key of a code as text, in the form in which historyOf() returns its code columns.
    QString codeKey(const QString& code) const { return CodePage::fromOem(keyOf(code)); }

    // The base rows of the enlarged norms in record order, as the command walks them.
    std::vector<QByteArray> walkOrder()
    {
        MainWindowState& state = part<MainWindowState>();
        WDbfFile::TablePtr t;
        EXPECT_TRUE(OpenBase::OpenFile(t, state.Base.File(schema::TableId::OPoz).str(), {}));
        std::vector<QByteArray> order;
        // Reads without an index and keeps just the first row of each enlarged norm, told by the
        // row letter and the tip. The order matters: the cancel test counts norms by it.
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("ROST").AsString() == state.RowLetterFirst &&
                t->FieldByName("TIP").AsString() == CodePage::toOem(QStringLiteral("У")))
                order.push_back(t->FieldByName("TIP").AsString() + KeyPart3(t->FieldByName("SBOR").AsString()) +
                                KeyPart3(t->FieldByName("TABL").AsString()) +
                                KeyPart3(t->FieldByName("POZ").AsString()));
        WDbfFile().Close(t);
        return order;
    }

    FileBytes files() const { return dbfFilesUnder(part<MainWindowState>().Base.BaseFolder().str()); }
    TForm1RabochieRazryad command() { return TForm1RabochieRazryad(*form, view); }

    std::vector<QByteArray> enlarged;
    QStringList captions;
    GradeDialog dialog;
};

// The closing boxes: one after a full run, the other after a cancel.
const QString kDone = QStringLiteral("Выполнение команды закончено.");
const QString kStopped = QStringLiteral("Выполнение команды прервано.");

// Three norms for three outcomes: a has lines to merge beside lines that must stay, b has nothing
// to merge, and c loses a whole record. The sum goes to one new line, and the history gets each
// removal and the addition.
TEST_F(RabochieRazryadTest, OpenWorkersLabourIsMergedIntoTheChosenGrade)
{
    MainWindowState& state = part<MainWindowState>();
    const QByteArray a = enlarged[0], b = enlarged[1], c = enlarged[2];
    // Two lines are merged: 10.5 + 4.25 = 14.75. The line of З1000 and the one with the lower-case
    // letter are left as they are.
    setPart(a, {{u8("З1-0010"), "10.5"}, {u8("З1000-0001"), "2"}, {u8("з1-0020"), "3"}, {u8("З1-0015"), "4.25"}});
    // Both lines belong to the kind left alone, so the norm must get neither a new line nor a
    // history record.
    setPart(b, {{u8("З1000-0001"), "1.5"}, {u8("з1000-0001"), "0.5"}});
    // Six labour lines fill the first record: it goes, the record after it is still examined.
    setPart(c, {{u8("З1-0010"), "1"},
                {u8("З1-0015"), "1"},
                {u8("З1-0020"), "1"},
                {u8("З1-0025"), "1"},
                {u8("З1-0030"), "1"},
                {u8("З1-0035"), "1"},
                {u8("З1000-0001"), "2"},
                {u8("З1-0045"), "0.5"}});
    // Eight lines at six to a record make two records: six in the first, and the machinists' line
    // with the last grade in the second.
    ASSERT_EQ(GetRashCount(*state.R_POZ_C_Table), 6) << "six slots a record";
    ASSERT_EQ(recordsOf(c), 2);
    // The demo base may hold history already, so the sizes are kept and only later entries are
    // compared.
    const size_t historyA = historyOf(a).size(), historyB = historyOf(b).size();
    const QStringList partB = partOf(b);
    captions.clear();
    const int changes = state.ChangeCount;

    ui.messages.expect(kDone);
    command().RabochieToEdRazryadItem1Click(dialog);

    EXPECT_EQ(dialog.asked, state.GetIniFileName());
    // The grade takes the first slot the merge freed.
    EXPECT_EQ(partOf(a), (QStringList{kGrade + u8("=14.75"), u8("З1000-0001=2"), u8("з1-0020=3")}));
    // The removals come first, in the order of the lines, and then the addition with the sum.
    const std::vector<History> expected = {{u8("У"), codeKey(u8("З1-0010")), "10.5", {}, {}},
                                           {u8("У"), codeKey(u8("З1-0015")), "4.25", {}, {}},
                                           {u8("Д"), {}, {}, codeKey(kGrade), "14.75"}};
    const std::vector<History> history = historyOf(a, int(historyA));
    ASSERT_EQ(history.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(history[i].status, expected[i].status) << i;
        // The codes are trimmed because the side that does not apply may come back as blanks.
        EXPECT_EQ(history[i].oldKey.trimmed(), expected[i].oldKey.trimmed()) << i;
        EXPECT_EQ(history[i].rashOld, expected[i].rashOld) << i;
        EXPECT_EQ(history[i].newKey.trimmed(), expected[i].newKey.trimmed()) << i;
        EXPECT_EQ(history[i].rashNew, expected[i].rashNew) << i;
    }
    EXPECT_EQ(partOf(b), partB) << "machinists' labour only";
    EXPECT_EQ(historyOf(b).size(), historyB);
    // The sum is 6 * 1 + 0.5 = 6.5. The first record is emptied and goes; in the second the
    // machinists' line keeps the first slot and the grade takes the slot of З1-0045.
    EXPECT_EQ(partOf(c), (QStringList{u8("З1000-0001=2"), kGrade + u8("=6.5")}));
    EXPECT_EQ(recordsOf(c), 1) << "the emptied record deleted";
    EXPECT_EQ(captions, QStringList{TForm1RabochieRazryad::kCaption}) << "one step, one notice";
    // Two norms were changed, yet the whole run counts as one change.
    EXPECT_EQ(state.ChangeCount, changes + 1);
}

TEST_F(RabochieRazryadTest, ACodeNotInTheBaseOrACancelledDialogChangesNothing)
{
    const FileBytes before = files();
    // The three ways to end early: a well-formed code that the base lacks, a text that is no code
    // at all, and a cancelled dialog, for which no box may appear.
    const struct {
        QString answer;
        const char* box;
    } cases[] = {{u8("З1-9999"), "Код З1-9999 не найден в НБ!"},
                 {u8("нет кода"), "Код нет кода не найден в НБ!"},
                 {QString(), nullptr}};
    for (const auto& c : cases) {
        dialog.answer = c.answer;
        if (c.box)
            ui.messages.expect(u8(c.box));
        command().RabochieToEdRazryadItem1Click(dialog);
        EXPECT_EQ(files(), before) << c.answer.toStdString();
    }
    EXPECT_TRUE(captions.isEmpty());
}

// A cancel takes effect between norms: those finished stay merged, and none may be left half done.
TEST_F(RabochieRazryadTest, ACancelKeepsTheNormsDoneAndLeavesTheRest)
{
    MainWindowState& state = part<MainWindowState>();
    // The cancel is given as a number of steps, so the test has to know in which order the command
    // meets the norms.
    const std::vector<QByteArray> order = walkOrder();
    ASSERT_GE(order.size(), 4u);
    // Every norm gets the same two lines, worth 1 + 2 = 3 after the merge, so its content alone
    // shows whether it was reached.
    for (const QByteArray& norm : order)
        setPart(norm, {{u8("З1-0010"), "1"}, {u8("З1-0015"), "2"}});
    const int changes = state.ChangeCount;
    captions.clear();
    // With four norms the stop is 2: numbers 0 and 1 are merged, 2 and 3 keep both lines.
    const qint64 stop = qint64(order.size() / 2);
    ui.progress.cancelNextAt(stop);
    ui.messages.expect(kStopped);
    command().RabochieToEdRazryadItem1Click(dialog);
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(partOf(order[i]),
                  qint64(i) < stop ? QStringList{kGrade + u8("=3")} : (QStringList{u8("З1-0010=1"), u8("З1-0015=2")}))
            << i;
    // The cancelled run changed norms, so it still gives its one notice and one step of the change
    // counter.
    EXPECT_EQ(captions, QStringList{TForm1RabochieRazryad::kCaption});
    EXPECT_EQ(state.ChangeCount, changes + 1);
}

// Calls the merge for a single norm instead of the menu command, so that a failed write concerns
// this norm alone. After each failure the files must equal the snapshot.
TEST_F(RabochieRazryadTest, EachFailedWriteLeavesTheNormAsItWas)
{
    const QByteArray a = enlarged[0];
    setPart(a, {{u8("З1-0010"), "10.5"}, {u8("З1000-0001"), "2"}, {u8("З1-0015"), "4.25"}});
    ui.messages.onUnexpected = [](const QString&) {}; // the one box of each failure
    testing_support::failEachWrite([this] { return files(); },
                                   [&] {
                                       MainWindowState& state = part<MainWindowState>();
                                       // Each attempt starts from freshly opened tables, with
                                       // nothing left in memory from the failed one.
                                       state.Base.ReopenBaseTables(state.Base.CloseBaseTables());
                                       WDbfFile::TablePtr t;
                                       OpenBase::Options o;
                                       o.index = QStringLiteral("TSTPR_IND");
                                       if (!OpenBase::OpenFile(t, state.Base.File(schema::TableId::OPoz).str(), o))
                                           return false;
                                       // Both ends of the range are the same, row letter included,
                                       // which leaves just the first row of this norm for the
                                       // command to walk.
                                       t->SetRange(
                                           {a.left(1), a.mid(1, 3), a.mid(4, 3), a.mid(7, 3), state.RowLetterFirst},
                                           {a.left(1), a.mid(1, 3), a.mid(4, 3), a.mid(7, 3), state.RowLetterFirst});
                                       const int before = state.ChangeCount;
                                       ui::SilentFeedback progress;
                                       const int result = command().RabochieToEdRazryad(*t, kGrade, progress);
                                       WDbfFile().Close(t);
                                       // Checked in each attempt: the counter may move only when
                                       // the merge reports success, or a rolled back norm would
                                       // count as changed.
                                       EXPECT_EQ(state.ChangeCount, before + (result == 1 ? 1 : 0));
                                       return result == 1;
                                   });
    // The sum is still 10.5 + 4.25 = 14.75 after all the attempts, so no failed one left part of
    // its merge behind to be added again.
    EXPECT_EQ(partOf(a), (QStringList{kGrade + u8("=14.75"), u8("З1000-0001=2")}));
}

} // namespace
