// The version chooser: its entries listed with their checks, the checks the
// user changes read back as the joined codes; the book filter's "..." of the
// edition through the modal runner over a small VerRed.dbf.

#include "contents/ui/TSelectVersionDialog1.h"
#include "contents/ui/TFilterSettingsDialog1.h"
#include "platform/ui/DialogRunner.h"
#include "support/TablesFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

TEST(SelectVersionDialog, TheChecksOfTheListAreTheChosenVersions)
{
    TSelectVersionDialog1 d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Выбор версий"));
    // An entry is the version code, the caption shown and the initial check. The third code is
    // padded to four characters to show how padding is treated when the codes are read back.
    d.SetEntries({{"0001", "0001  01-01-2023  Первая", false},
                  {"0003", "0003  05-03-2025  Третья", true},
                  {"12  ", "12    02-02-2024", true}});
    ASSERT_EQ(d.CheckListBox1->count(), 3);
    EXPECT_EQ(d.CheckListBox1->item(0)->text(), QStringLiteral("0001  01-01-2023  Первая"));
    EXPECT_EQ(d.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(d.CheckListBox1->item(1)->checkState(), Qt::Checked);
    // Codes are joined by one space in list order and lose their padding: "0003" and "12  " give
    // "0003 12".
    EXPECT_EQ(d.GetCheckedVersions(), QStringLiteral("0003 12"));

    // Swapping the first two checks shows that the result comes from the list's present state, not
    // from the flags passed to SetEntries.
    d.CheckListBox1->item(0)->setCheckState(Qt::Checked);
    d.CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(d.GetCheckedVersions(), QStringLiteral("0001 12"));
    d.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
    d.CheckListBox1->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(d.GetCheckedVersions(), QString()) << "none checked";

    d.SetEntries({});
    EXPECT_EQ(d.CheckListBox1->count(), 0) << "a new list replaces the old";
}

} // namespace

namespace {

// Gives each test a small VerRed.dbf in the fixture's folder and a scripted runner for the chooser
// that the filter dialog opens.
class FilterVersionButton : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        ui::installDialogs(&scripted);
        path = dir.file("VerRed.dbf");
        // RED is two bytes wide because a four-digit edition number is stored packed; the chooser
        // has to unpack it before it can show it.
        dbf::createTable(path, {{"RED", 'C', 2, 0}, {"DATE", 'C', 8, 0}, {"PRIM", 'C', 40, 0}});
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        // Written in descending order on purpose: the chooser must list 0011, 0012, 0120, so plain
        // file order would fail the test.
        for (const char* red : {"0120", "0012", "0011"}) {
            t.Append();
            t.FieldByName("RED").SetAsString(pack(red, 2));
            t.FieldByName("DATE").SetAsString("20250101");
            t.Post();
        }
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the runner goes first, then the base fixture.
        ui::installDialogs(nullptr);
        TablesFixture::TearDown();
    }
    // Reads the whole file, header included, so that a changed header counts as a write just as a
    // changed row does.
    QByteArray bytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // One flag per list row, in row order, so a whole state can be compared at once, as in {false,
    // true, false}.
    static std::vector<bool> checks(const TSelectVersionDialog1& d)
    {
        std::vector<bool> out;
        for (int i = 0; i < d.CheckListBox1->count(); ++i)
            out.push_back(d.CheckListBox1->item(i)->checkState() == Qt::Checked);
        return out;
    }

    ui::ScriptedDialogs scripted;
    QString path;
};

TEST_F(FilterVersionButton, TheCheckedEditionsReplaceTheTextAndTheTableIsOnlyRead)
{
    // Taken before the filter dialog exists, so all that it and the chooser do to the table falls
    // between the two snapshots.
    const QByteArray before = bytes();
    TFilterSettingsDialog1 d;
    KnigaFilterSettings s;
    s.VersionEnabled = true;
    s.Version = QStringLiteral("0012");
    d.SetParams(dir.path(), QStringLiteral("G"), true, s);
    EXPECT_FALSE(d.SelectVersionButton1->isEnabled()) << "no support library to unpack the numbers";
    // Only a plain pointer is handed over; the main window state keeps the library and must
    // outlive the dialog's use of it.
    d.SetCommonDll(part<MainWindowState>().CommonDll.get());
    EXPECT_TRUE(d.SelectVersionButton1->isEnabled());
    // The button needs both conditions, the library and the ticked group; taking one away is
    // enough to disable it.
    d.VersionCheckBox1->setChecked(false);
    EXPECT_FALSE(d.SelectVersionButton1->isEnabled()) << "its group is off";
    d.VersionCheckBox1->setChecked(true);

    QString joined;
    // Capturing by reference is fine here, as the handler runs inside the click below, while
    // `joined` and `d` still exist.
    scripted.expect("TSelectVersionDialog1", [&](QDialog& dialog) {
        auto& chooser = static_cast<TSelectVersionDialog1&>(dialog);
        EXPECT_EQ(checks(chooser), (std::vector<bool>{false, true, false}))
            << "0011, 0012, 0120 in number order, the edit's edition checked";
        chooser.CheckListBox1->item(0)->setCheckState(Qt::Checked);
        // Activation is sent by hand. If the chooser filled its list again on it, the tick just
        // set on 0011 would fall back to {false, true, false}.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&chooser, &activate);
        EXPECT_EQ(checks(chooser), (std::vector<bool>{true, true, false})) << "a second activation keeps the ticks";
        // Read here because the chooser belongs to the click and cannot be asked once that has
        // returned.
        joined = chooser.GetCheckedVersions();
        return int(QDialog::Accepted);
    });
    d.SelectVersionButton1->click();
    EXPECT_EQ(scripted.pending(), 0);
    EXPECT_EQ(joined, QStringLiteral("0011 0012"));
    // Two editions were ticked and joined as "0011 0012", but only the first four characters stay
    // in the edit.
    EXPECT_EQ(d.VersionEdit1->text(), QStringLiteral("0011")) << "the edit holds one edition of four characters";

    scripted.expect("TSelectVersionDialog1", [&](QDialog& dialog) {
        auto& chooser = static_cast<TSelectVersionDialog1&>(dialog);
        // The next opening starts from the edit's text, so 0012, cut off above, is no longer
        // ticked.
        EXPECT_EQ(checks(chooser), (std::vector<bool>{true, false, false}));
        chooser.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
        chooser.CheckListBox1->item(2)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    });
    d.SelectVersionButton1->click();
    EXPECT_EQ(d.VersionEdit1->text(), QStringLiteral("0120"));

    scripted.expect("TSelectVersionDialog1", [&](QDialog& dialog) {
        // With 0120 already ticked, this adds 0011 ahead of it; had the choice been taken, the
        // edit would read "0011".
        static_cast<TSelectVersionDialog1&>(dialog).CheckListBox1->item(0)->setCheckState(Qt::Checked);
        return int(QDialog::Rejected);
    });
    d.SelectVersionButton1->click();
    EXPECT_EQ(d.VersionEdit1->text(), QStringLiteral("0120")) << "a cancel leaves the edit";

    bool mode = false;
    KnigaFilterSettings out;
    d.GetParams(mode, out);
    EXPECT_EQ(out.Version, QStringLiteral("0120"));
    EXPECT_EQ(bytes(), before) << "VerRed.dbf is only read";
}

} // namespace
