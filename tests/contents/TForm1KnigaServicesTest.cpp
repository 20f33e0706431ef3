// A code to the clipboard, and packing the positions table of an open base.
#include "contents/TForm1KnigaServices.h"
#include "core/WMessage.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "support/BaseFixture.h"

#include <QFile>

namespace {

// The hook collects each text sent to the clipboard, so the list shows both what was copied and
// how often.
TEST(CopyTextToClipboard, TheTextAndALineFeedTheKindLetterDroppedWhenAsked)
{
    QStringList clipboard;
    WMessage::SetWindowHooks({{}, [&clipboard](const QString& text) {
                                  clipboard << text;
                                  return true;
                              }});
    // Stripping drops the first letter whatever it is. The dash goes as well only for х in either
    // case with two digits before it: х12-345 gives 12345, while х1-2345, х123-45 and з12-345 keep
    // theirs. A lone х leaves an empty text, and the line feed is still copied.
    const struct {
        const char16_t* text;
        bool strip;
        const char16_t* copied;
    } cases[] = {
        {u"х12-345", true, u"12345\n"},    {u"Х12-345", true, u"12345\n"},
        {u"х1-2345", true, u"1-2345\n"},   {u"х123-45", true, u"123-45\n"},
        {u"х12", true, u"12\n"},           {u"с101-0001", true, u"101-0001\n"},
        {u"з12-345", true, u"12-345\n"},   {u"Е1-2-3", false, u"Е1-2-3\n"},
        {u"х12-345", false, u"х12-345\n"}, {u"х", true, u"\n"},
    };
    for (const auto& c : cases) {
        clipboard.clear();
        TForm1KnigaServices::CopyTextToClipboard(QString::fromUtf16(c.text), c.strip);
        EXPECT_EQ(clipboard, QStringList{QString::fromUtf16(c.copied)}) << QString::fromUtf16(c.text).toStdString();
    }
    clipboard.clear();
    // Unlike the lone х above, a text that is empty from the start does not reach the hook, not
    // even as a line feed.
    TForm1KnigaServices::CopyTextToClipboard(QString(), true);
    EXPECT_TRUE(clipboard.isEmpty()) << "an empty text copies nothing";
    // The hook refers to the local clipboard list, so it has to be taken off before the list goes
    // out of scope.
    WMessage::SetWindowHooks({});
}

// Works on a generated base opened through the wizard, so packing meets the cursors the main
// window state holds for an open base.
class PackPositions : public testing_support::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        MainWindowState& state = part<MainWindowState>();
        generate('G');
        openThroughWizard(QStringLiteral("DEMO_G\\"));
        ASSERT_TRUE(baseOpen());
        // The path and the cursor exist only once the base is open, so both lines stay below the
        // assertion.
        path = state.Base.File(schema::TableId::OPoz).str();
        // Selects the tag that expectCursorsOpen() looks for after packing.
        state.O_POZ_Table->SetIndexName("NPTSTP_IND");
    }

    TForm1KnigaServices services() { return TForm1KnigaServices(*form, view, *controls); }

    // Both cursors open again on the tags they had.
    void expectCursorsOpen()
    {
        MainWindowState& state = part<MainWindowState>();
        // A failed ASSERT leaves only this helper, not the test that called it; here it keeps the
        // lines below from using a null cursor.
        ASSERT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active());
        ASSERT_TRUE(state.O_POZ_Table2 && state.O_POZ_Table2->Active());
        EXPECT_EQ(state.O_POZ_Table->IndexName(), "NPTSTP_IND");
        EXPECT_EQ(state.O_POZ_Table2->IndexName(), "TSTPR_IND");
        EXPECT_TRUE(state.O_POZ_Table2->ControlsDisabled());
    }

    QString path;
};

TEST_F(PackPositions, DeletedRowsGoAndBothCursorsOpenAgain)
{
    MainWindowState& state = part<MainWindowState>();
    // The header of the file also counts rows that are merely marked as deleted, so this number
    // falls only when the table is really packed.
    const quint32 before = dbf::readHeader(path).recordCount;
    dbf::Table& t = *state.O_POZ_Table;
    t.First();
    // There is no Next between the deletes: each is expected to leave the cursor on another live
    // row, and the checks below count on three different rows being gone.
    for (int i = 0; i < 3; ++i)
        t.Delete();
    EXPECT_TRUE(services().PackPositionsTable());
    EXPECT_EQ(dbf::readHeader(path).recordCount, before - 3);
    EXPECT_TRUE(dbf::checkTableFile(path).isEmpty());
    expectCursorsOpen();
    EXPECT_EQ(state.O_POZ_Table->RecordCount(), qint64(before - 3));
}

TEST_F(PackPositions, AFailedPackLeavesTheFileAsItWasAndTheCursorsOpen)
{
    MainWindowState& state = part<MainWindowState>();
    state.O_POZ_Table->First();
    state.O_POZ_Table->Delete();
    // Read after the delete, so a failed pack has to leave the deletion mark in place along with
    // everything else.
    const QByteArray before = testing_support::readFile(path);
    for (auto fault : {dbf::FaultyFileSystem::Fault::Error, dbf::FaultyFileSystem::Fault::DiskFull}) {
        // Declared outside the inner block so that it can still be asked whether it fired once the
        // scope has ended and the file is read without the fault.
        dbf::FaultyFileSystem fs;
        {
            dbf::ScopedFileSystem scope(&fs);
            fs.arm(fault, 1);
            EXPECT_FALSE(services().PackPositionsTable());
        }
        // Shows that the pack failed because of the planted fault and not for some other reason
        // before it.
        EXPECT_TRUE(fs.fired());
        EXPECT_EQ(testing_support::readFile(path), before);
        ASSERT_TRUE(state.O_POZ_Table && state.O_POZ_Table->Active());
        ASSERT_TRUE(state.O_POZ_Table2 && state.O_POZ_Table2->Active());
    }
}

} // namespace
