// The extended resource book window's work on demo base G with a planted
// book: its settings survive a restart, the searches stand on the nearest
// row and keep the order, the go-to row, the in-place edits (each all or
// nothing).

#include "references/ExtendedBookResursModel.h"

#include "core/DeclaredTable.h"
#include "core/TCommonDLL.h"
#include "domain/ResursKodParser.h"
#include "domain/TExtendedBookBinding.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "references/PlantedBook.h"
#include "support/FailEachWrite.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace testing_support;

namespace {

// Each test builds its windows on the same form, folder and settings file, so whatever a second
// window knows of the first has passed through the ini file or the book on disk.
class ExtendedBookWindow : public PlantedBookFixture {
protected:
    std::unique_ptr<ExtendedBookResursModel> window()
    {
        auto w = std::make_unique<ExtendedBookResursModel>(*form);
        w->SetBaseParams(folder(), state().Install.TipNB, ini);
        return w;
    }
};

// The two orders disagree on purpose: by norm the first row is Е01-01-001-01 with С101-0103-0000,
// by resource it is Е01-01-001-02 with С101-0101-0000. A test can thus tell from the current row
// which order is in force.
const QList<std::pair<const char*, const char*>> kRows = {
    {"Е01-01-001-01", "С101-0103-0000"}, {"Е01-01-001-02", "С101-0101-0000"}, {"Е01-01-001-03", "С101-0102-0000"}};

} // namespace

TEST_F(ExtendedBookWindow, ABaseWithoutRowsOrWithoutTheBookOpensNothing)
{
    // Checked before anything is planted: plant({}) makes a book with no rows, and after it the
    // answer changes from Missing to Empty.
    EXPECT_EQ(window()->Open(), ExtendedBookResursModel::Opened::Missing);
    plant({});
    EXPECT_EQ(window()->Open(), ExtendedBookResursModel::Opened::Empty);
}

TEST_F(ExtendedBookWindow, TheSettingsSurviveARestart)
{
    plant(kRows);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The settings file is 1251.
    f.write(CodePage::toAnsi(
        u"[ExtendedBookResursDialog]\r\nSortIndex=1\r\nFindKodNorma=Е01-01\r\nFindKodRes=С101-0102\r\n"));
    // QFile buffers its writes, so the file has to be closed before the window reads the settings
    // from it.
    f.close();
    {
        auto w = window();
        ASSERT_EQ(w->Open(), ExtendedBookResursModel::Opened::Yes);
        EXPECT_TRUE(w->SortByResurs());
        EXPECT_EQ(w->Table()->IndexName(), QStringLiteral("RES_IND"));
        EXPECT_EQ(w->FindKodNorma, QStringLiteral("Е01-01"));
        EXPECT_EQ(w->FindKodRes, QStringLiteral("С101-0102"));
        EXPECT_EQ(w->ResursCode(), QStringLiteral("С101-0101-0000")) << "the first row in resource order, no search";
        // Both new values differ from the planted ones (SortIndex 1 becomes 0, 0102 becomes 0103),
        // so finding them in the file below proves that the window wrote them back.
        w->SetSort(false);
        w->FindKodRes = QStringLiteral("С101-0103");
        w->Close();
    }
    QFile back(ini);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    const QString text = CodePage::fromAnsi(back.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("SortIndex=0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("FindKodRes=С101-0103"))) << text.toStdString();
    auto again = window();
    ASSERT_EQ(again->Open(), ExtendedBookResursModel::Opened::Yes);
    EXPECT_FALSE(again->SortByResurs());
    EXPECT_EQ(again->FindKodRes, QStringLiteral("С101-0103"));
    // SortIndex=0 stands for the norm order, TSTPRS_IND, and 1 for the resource order, RES_IND, as
    // the first window showed.
    EXPECT_EQ(again->Table()->IndexName(), QStringLiteral("TSTPRS_IND"));
}

TEST_F(ExtendedBookWindow, SearchesStandOnTheNearestRowAndKeepTheOrder)
{
    plant(kRows);
    auto w = window();
    ASSERT_EQ(w->Open(), ExtendedBookResursModel::Opened::Yes);
    EXPECT_EQ(w->NormCode(), QStringLiteral("Е01-01-001-01"));
    // byResurs says which of the two codes is searched for, and norm is the norm code of the row
    // the search must end on.
    const struct {
        const char* typed;
        bool byResurs;
        const char* norm;
    } cases[] = {
        {"С101-0102-0000", true, "Е01-01-001-03"}, {"C101-0102-0000", true, "Е01-01-001-03"}, // a Latin C
        {"с101-0101", true, "Е01-01-001-02"}, // the first letter made capital, the nearest row
        {"Е01-01-001-02", false, "Е01-01-001-02"}, {"е01-01-001-03", false, "Е01-01-001-03"},
    };
    // The cases share one window, so each search starts on the row the last one left. A search by
    // resource must still leave TSTPRS_IND in force. For example "с101-0101" has no last group and
    // stands on С101-0101-0000, the row of Е01-01-001-02.
    for (const auto& c : cases) {
        w->FindKod(QString::fromUtf8(c.typed), c.byResurs);
        EXPECT_EQ(w->NormCode(), QString::fromUtf8(c.norm)) << c.typed;
        EXPECT_EQ(w->Table()->IndexName(), QStringLiteral("TSTPRS_IND")) << c.typed;
    }
    const QString before = w->NormCode();
    w->FindKod(QStringLiteral("   "), true);
    EXPECT_EQ(w->NormCode(), before) << "an empty text moves nothing";
}

TEST_F(ExtendedBookWindow, TheGoToRowAndTheEditsInPlace)
{
    plant(kRows);
    const PositionKey norm = parsed("Е01-01-001-03"), res = parsed("С101-0102-0000");
    auto w = window();
    // The target is set before Open, which moves to it. Е01-01-001-03 is the last row in norm
    // order, so standing there cannot be mistaken for the ordinary start on the first row.
    w->SetGotoResurs(norm, res, "\x58\x11");
    ASSERT_EQ(w->Open(), ExtendedBookResursModel::Opened::Yes);
    EXPECT_EQ(w->NormCode(), QStringLiteral("Е01-01-001-03"));

    // Outer blanks are trimmed and the line break is taken out with no blank in its place, so the
    // stored name reads "Новоеимя", one word.
    ASSERT_TRUE(w->SetName(QStringLiteral("  Новое\r\nимя ")));
    ASSERT_TRUE(w->SetSrcRes(QStringLiteral(" 101.0102 ")));
    ASSERT_TRUE(w->SetAltRes(QStringLiteral("ФССЦ 101.0102")));
    ASSERT_TRUE(w->SetKei("\x57\x11"));
    w->Close();

    WDbfFile::TablePtr book;
    ASSERT_TRUE(TExtendedBookBinding::OpenResursTable(book, folder(), 0));
    book->SetIndexName(QStringLiteral("TSTPID_IND"));
    // The key is the norm's four parts, the resource's four and the two id bytes given to
    // SetGotoResurs. Finding the row under it shows that the edits changed the right row and left
    // its key alone.
    ASSERT_TRUE(
        book->FindKey({norm.tip, norm.sbor, norm.tabl, norm.poz, res.tip, res.sbor, res.tabl, res.poz, "\x58\x11"}));
    EXPECT_EQ(TExtendedBookBinding::GetNaim(*book), QStringLiteral("Новоеимя"));
    EXPECT_EQ(book->FieldByName("SRC_RES").AsString(), QByteArray("101.0102"));
    EXPECT_EQ(book->FieldByName("ALT_RES").AsString(), CodePage::toOem(u"ФССЦ 101.0102"));
    EXPECT_EQ(book->FieldByName("KEI").AsString(), QByteArray("\x57\x11"));
    // Still three rows: the edits changed the row in place and appended none.
    EXPECT_EQ(book->RecordCount(), 3);
}

TEST_F(ExtendedBookWindow, ANameEditedIsTakenBackByOneUndo)
{
    plant(kRows);
    CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    const QString path = folder() + QStringLiteral("resursy.dbf");
    const QByteArray before = readFile(path);
    {
        auto w = window();
        ASSERT_EQ(w->Open(), ExtendedBookResursModel::Opened::Yes);
        ASSERT_TRUE(w->SetName(QStringLiteral("Другое имя")));
        w->Close();
    }
    // Without this check the comparison after the undo would also pass for an edit that had
    // written nothing.
    ASSERT_NE(readFile(path), before);
    ui.messages.onUnexpected = [](const QString&) {};
    undo.UndoItem1Click();
    EXPECT_EQ(readFile(path), before);
    // The journal is stopped first, and only then are the logs held by the undo state dropped.
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

// The packing the searches rely on: blanks pack to 0x11, unpacking gives the
// text back, and packed codes sort as their digit texts.
TEST_F(ExtendedBookWindow, PackedCodesSortAsTheirDigitTexts)
{
    const TCommonDLL& dll = *state().CommonDll;
    EXPECT_EQ(dll.Upacks_u("      "), QByteArray("\x11\x11\x11"));
    // The samples mix digits, blanks and a point, with blanks on either side, since unpacking has
    // to give back the exact width and not a trimmed text.
    const char* texts[] = {"      ", "   001", "   010", "  0099", "  1.05", " 10.5 ", "000000", "123456", "999999"};
    for (const char* t : texts) {
        const QByteArray packed = dll.Upacks_u(t);
        EXPECT_EQ(packed.size(), 3) << t;
        EXPECT_EQ(dll.Upacks_r(packed, 6), QByteArray(t)) << t;
    }
    // Digit texts of one width in their order pack in the same order (unsigned bytes).
    const char* ordered[] = {"000000", "000001", "000010", "000100", "099999", "100000", "999999"};
    for (size_t i = 1; i < std::size(ordered); ++i) {
        const QByteArray a = dll.Upacks_u(ordered[i - 1]), b = dll.Upacks_u(ordered[i]);
        // Two characters go into one byte: "099999" packs to 5E EE EE and "100000" to 65 55 55.
        // memcmp compares unsigned bytes; a signed comparison would put bytes from 0x80 up, such
        // as EE, below 65.
        EXPECT_LT(std::memcmp(a.constData(), b.constData(), 3), 0) << ordered[i];
    }
}

// Each in-place edit is all or nothing: every write failed in turn leaves the
// book's file as it was.
TEST_F(ExtendedBookWindow, AnEditFailedAtAnyWriteLeavesTheBookAsItWas)
{
    plant(kRows);
    const QString path = folder() + QStringLiteral("resursy.dbf");
    struct Case {
        const char* name;
        std::function<bool(ExtendedBookResursModel&)> edit;
    };
    const QList<Case> cases = {
        {"name", [](ExtendedBookResursModel& m) { return m.SetName(QStringLiteral("Другое имя")); }},
        {"source code", [](ExtendedBookResursModel& m) { return m.SetSrcRes(QStringLiteral("101.0999")); }},
        {"other code", [](ExtendedBookResursModel& m) { return m.SetAltRes(QStringLiteral("ФССЦ 101.0999")); }},
        {"unit", [](ExtendedBookResursModel& m) { return m.SetKei("\x59\x11"); }},
    };
    ui.messages.onUnexpected = [](const QString&) {}; // the failure box of each failed run
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ExtendedBookResursModel> w;
        // A window still open is closed before its successor opens the same book. Each new window
        // stands on the first row again, so every run edits the same record.
        auto reopen = [&] {
            if (w)
                w->Close();
            w = window();
            ASSERT_EQ(w->Open(), ExtendedBookResursModel::Opened::Yes);
        };
        reopen();
        // The callables are the files to compare, the edit under test and the step after a failed
        // run. Here that step is a new window, so no run goes on with the state a failed edit left
        // in memory.
        failEachWrite([&] { return FileBytes{{path, readFile(path)}}; }, [&] { return c.edit(*w); }, reopen);
        w->Close();
    }
}
