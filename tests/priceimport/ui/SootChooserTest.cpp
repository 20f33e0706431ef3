// The correspondence chooser as a person uses it: the tables of a base's
// list with the descriptions of their two bases, the swap of the bases for
// this choice, "Принять", Enter and "Отменить".

#include "priceimport/ui/TSelectSootEtalFileDialog1.h"

#include "platform/base/NativePath.h"
#include "platform/ui/DialogRunner.h"
#include "schema/Schema.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"
#include "tools/TableWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace testing_support;

namespace {

// Runs the correspondence chooser in its choosing role over a small list of two tables. SetUp
// writes that list together with an ini file giving the base version 3, and the version decides
// which way round a table is read. choose opens the dialog modally, lets the given steps act on it
// and collects the result, the path and the reverse flag. A last test leaves the dialog unshown
// and checks what it lists when the folder has no list file.
class SootChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        basegen::TableWriter t(dir.file(QStringLiteral("sootlist.dbf")),
                               schema::table(schema::TableId::SootList).fields);
        // The columns follow the field names used below: file, then description and versions of
        // the first base, then those of the second. Version 3 falls within "3-4" on the second
        // side of gesn.dbf, but equals "3" on the first side of old.dbf, so the two rows need
        // opposite directions.
        const char* rows[][5] = {{"gesn.dbf", "ГЭСН 2001", "1-2", "ГЭСН 2022", "3-4"},
                                 {"old.dbf", "Старая", "3", "Новая", "5"}};
        for (const auto& r : rows) {
            t.append();
            for (int i = 0; i < 5; ++i)
                t.setText(QByteArrayView(std::array{"FILE", "NAIM", "VERSION", "NAIM2", "VERSION2"}[size_t(i)]),
                          QString::fromUtf8(r[i]));
            t.post();
        }
        QFile ini(dir.file(QStringLiteral("nb.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The number is compared with the version texts of the rows, so changing it changes the
        // reverse flags expected in the cases.
        ini.write("[Version]\r\nNumber=3\r\n");
    }

    // Runs the chooser with the steps; its result, path and reverse flag.
    struct Result {
        int result;
        QString path;
        bool reverse;
    };
    // The steps must close the dialog themselves, since its own result is what comes back.
    Result choose(const std::function<void(TSelectSootEtalFileDialog1&)>& steps)
    {
        ScopedScriptedWidgets ui;
        ui.dialogs.expect("TSelectSootEtalFileDialog1", [&](QDialog& d) {
            EXPECT_TRUE(showActive(d));
            steps(static_cast<TSelectSootEtalFileDialog1&>(d));
            return d.result();
        });
        TSelectSootEtalFileDialog1 dialog;
        dialog.SetParams(true, dir.path(), dir.file(QStringLiteral("sootlist.dbf")),
                         dir.file(QStringLiteral("nb.ini")));
        // The list is read before the modal run, so the steps already find the rows there.
        EXPECT_TRUE(dialog.ReadFileList());
        Result r;
        r.result = ui::execDialog(dialog);
        // The path is returned and the flag is filled through the argument, also after a cancel.
        r.path = dialog.GetFileSoot(r.reverse);
        // Matches the true given first to SetParams; it must survive the run whether or not a
        // table was chosen.
        EXPECT_TRUE(dialog.GetAddFileSoot());
        EXPECT_EQ(ui.dialogs.pending(), 0);
        return r;
    }
    QString table(const char* name) const
    {
        // Builds the expected path through NativePath, so it has the same form as the one the
        // chooser returns.
        return NativePath::fromNative(dir.path()).file(QString::fromLatin1(name)).str();
    }

    TempDir dir;
};

TEST_F(SootChooser, TheChosenTableComesWithItsReverseFlagAndTheSwapTurnsIt)
{
    const struct {
        const char* what;
        std::function<void(TSelectSootEtalFileDialog1&)> steps;
        int result;
        QString path;
        bool reverse;
    } cases[] = {
        {"the first table, the base of version 3 holding its new codes",
         [](TSelectSootEtalFileDialog1& d) {
             EXPECT_EQ(d.ListBox1->count(), 2);
             // Unreversed, the first memo shows the first base and the second edit the versions of
             // the second: version 3 lies in "3-4".
             EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("ГЭСН 2001"));
             EXPECT_EQ(d.VersionNBEdit2->text(), QStringLiteral("3-4"));
             clickOn(d.OkButton1);
         },
         QDialog::Accepted, table("gesn.dbf"), false},
        {"the second table read reversed: the open base is its old one",
         [](TSelectSootEtalFileDialog1& d) {
             clickOn(d.ListBox1, d.ListBox1->visualItemRect(d.ListBox1->item(1)).center());
             // Selecting the row swaps the sides by itself: the newer base comes first, and the
             // side with version 3 takes the second place, as in the first case.
             EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("Новая"));
             EXPECT_EQ(d.Memo2->toPlainText(), QStringLiteral("Старая"));
             EXPECT_EQ(d.VersionNBEdit2->text(), QStringLiteral("3"));
             // Enter pressed in the list must accept the dialog just as the button does.
             pressKey(Qt::Key_Return);
         },
         QDialog::Accepted, table("old.dbf"), true},
        {"swapped, then swapped back, then swapped",
         [](TSelectSootEtalFileDialog1& d) {
             // A swap turns the current direction around. Three swaps from false give true, and
             // the memo is checked after the first two to show that each one really took effect.
             clickOn(d.ChangeNBButton1);
             EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("ГЭСН 2022"));
             clickOn(d.ChangeNBButton1);
             EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("ГЭСН 2001"));
             clickOn(d.ChangeNBButton1);
             clickOn(d.OkButton1);
         },
         QDialog::Accepted, table("gesn.dbf"), true},
        {"Отменить chooses nothing",
         [](TSelectSootEtalFileDialog1& d) {
             // The swap before the cancel makes the case stricter: the flag must come back false
             // and not keep the turned value.
             clickOn(d.ChangeNBButton1);
             clickOn(d.CancelButton1);
         },
         QDialog::Rejected, QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = choose(c.steps);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.path, c.path);
        EXPECT_EQ(r.reverse, c.reverse);
    }
}

TEST_F(SootChooser, AFolderWithoutAListOffersItsBaseFileOrNothing)
{
    // SetUp wrote a list, so it is removed to get a folder with neither a list nor a base table.
    QFile::remove(dir.file(QStringLiteral("sootlist.dbf")));
    TSelectSootEtalFileDialog1 dialog;
    dialog.SetParams(false, dir.path(), dir.file(QStringLiteral("sootlist.dbf")), dir.file(QStringLiteral("nb.ini")));
    EXPECT_FALSE(dialog.ReadFileList());
    basegen::createEmptyTable(dir.file(QStringLiteral("sootetal.dbf")),
                              schema::table(schema::TableId::SootEtal).fields);
    // The same dialog is asked again without new parameters, so ReadFileList has to look at the
    // folder anew on each call.
    ASSERT_TRUE(dialog.ReadFileList());
    ASSERT_EQ(dialog.ListBox1->count(), 1);
    EXPECT_EQ(dialog.ListBox1->item(0)->text(), QStringLiteral("sootetal.dbf"));
    // With no list row behind it, the table is offered by name alone and has no description to
    // show.
    EXPECT_TRUE(dialog.Memo1->toPlainText().isEmpty());
}

} // namespace
