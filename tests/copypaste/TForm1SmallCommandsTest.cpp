// The small main-window commands on a generated demo base: the product code
// of the selected positions or the current one, the refusals, the
// mandatory-attributes mark kept over a restart.

#include "copypaste/TForm1SmallCommands.h"

#include "SnapshotRecordingFixture.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1Editions.h"

using namespace testing_support;

namespace {

// The helpers share the cursor of O_POZ_Table. codeAt leaves it on the row it read, so a test that
// relies on the current row has to go to its bookmark again before the command.
class TForm1SmallCommandsTest : public SnapshotRecordingFixture {
protected:
    QString codeAt(quint32 recno)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        dbf::Table& t = *state.O_POZ_Table;
        t.GotoBookmark(dbf::Bookmark{recno});
        // The field holds the code packed, so it is unpacked to digits before it is compared.
        return TForm1Editions::UnpackFieldText(*state.CommonDll, t.FieldByName("KOD_OKP").AsString());
    }
    // Answers the input box in place of the user. The callback stores the text offered before it
    // overwrites it with the typed one, and ok = false stands for Cancel. The result is what the
    // command itself returns.
    bool run(const QString& typed, bool ok = true)
    {
        return TForm1SmallCommands(*form, view)
            .KodOKPItem1Click([&](const QString& caption, const QString& prompt, QString& value) {
                EXPECT_EQ(caption, QStringLiteral("Ввод кода ОКП"));
                EXPECT_EQ(prompt, QStringLiteral("Введите код ОКП:"));
                proposed = value;
                value = typed;
                return ok;
            });
    }
    QString proposed;
};

} // namespace

TEST_F(TForm1SmallCommandsTest, TheProductCodeGoesToEverySelectedPositionUnderOneSnapshot)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const std::vector<quint32> rows = baseRows(6);
    ASSERT_EQ(rows.size(), 6u);
    // Two digits go into one byte of the field. A field of 3 bytes would give a width of 6, and
    // "123" would be expected back as "123000".
    const int width = 2 * state.O_POZ_Table->FieldByName("KOD_OKP").Size();
    // Five of the six rows are selected, which leaves the last one as the witness that the command
    // keeps to the selection.
    state.SelectedRecNos.assign(rows.begin(), rows.begin() + 5);
    const int count = state.ChangeCount;
    ASSERT_TRUE(run(QStringLiteral("123")));
    EXPECT_EQ(snapshots, QStringList{QStringLiteral("Ввод кода ОКП")});
    // Five positions are written, yet the change counter goes up by one, as the command counts as
    // one change.
    EXPECT_EQ(state.ChangeCount, count + 1);
    const QString padded = QStringLiteral("123").leftJustified(width, u'0');
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(codeAt(rows[size_t(i)]), padded) << "selected " << i;
    EXPECT_NE(codeAt(rows[5]), padded) << "not selected";

    // Only the current row.
    state.SelectedRecNos.clear();
    state.O_POZ_Table->GotoBookmark(dbf::Bookmark{rows[5]});
    ASSERT_TRUE(run(QStringLiteral("45")));
    EXPECT_EQ(codeAt(rows[5]), QStringLiteral("45").leftJustified(width, u'0'));
    // codeAt was called in between, so the current row is set again before the command that has to
    // propose its code.
    state.O_POZ_Table->GotoBookmark(dbf::Bookmark{rows[5]});
    ASSERT_TRUE(run(QStringLiteral("7")));
    EXPECT_EQ(proposed, QStringLiteral("45").leftJustified(width, u'0')) << "the box proposes the present code";
}

TEST_F(TForm1SmallCommandsTest, CancelAndBadCodesChangeNothing)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    const std::vector<quint32> rows = baseRows(1);
    ASSERT_FALSE(rows.empty());
    const QString before = codeAt(rows[0]);
    const int count = state.ChangeCount;
    // The first case is a good code that is cancelled, so no box is due. The others are confirmed
    // with a letter, a hyphen or a blank among the digits, and each brings up the refusal.
    const struct {
        const char* typed;
        bool ok;
        bool box;
    } cases[] = {
        {"123", false, false},
        {"12a3", true, true},
        {"12-3", true, true},
        {"1 2", true, true},
    };
    for (const auto& c : cases) {
        if (c.box)
            ui.messages.expect(QStringLiteral("только цифры"));
        // The selection is left alone here, so the command works on the current row, which has to
        // be set for each case.
        state.O_POZ_Table->GotoBookmark(dbf::Bookmark{rows[0]});
        EXPECT_FALSE(run(QString::fromLatin1(c.typed), c.ok)) << c.typed;
        EXPECT_EQ(codeAt(rows[0]), before) << c.typed;
    }
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(snapshots.isEmpty());
    EXPECT_EQ(state.ChangeCount, count);
}

TEST_F(TForm1SmallCommandsTest, TheMandatoryAttributesModeSurvivesARestart)
{
    // The menu item turns itself over before its command runs.
    view.checked["ObyazatelAttributModeItem1"] = true;
    TForm1SmallCommands(*form, view).ObyazatelAttributModeItem1Click();
    EXPECT_TRUE(view.checked.value("ObyazatelAttributModeItem1")) << "left as the menu put it";
    // A new view holds no mark, so a mark found in it after the read can come only from what the
    // click stored.
    RecordingView restarted;
    TForm1SmallCommands(*form, restarted).ReadObyazatelAttributMode();
    EXPECT_TRUE(restarted.checked.value("ObyazatelAttributModeItem1"));
    view.checked["ObyazatelAttributModeItem1"] = false;
    TForm1SmallCommands(*form, view).ObyazatelAttributModeItem1Click();
    // The second view still carries the mark from the first read. The read therefore has to take a
    // mark off as well as put one on.
    TForm1SmallCommands(*form, restarted).ReadObyazatelAttributMode();
    EXPECT_FALSE(restarted.checked.value("ObyazatelAttributModeItem1"));
}
