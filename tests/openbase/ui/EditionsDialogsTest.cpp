// The editions dialog, the base statistics, the column settings of the rates
// grid, the common part of names and the backup limits, driven through the
// modal runner and the message-box service.

#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "openbase/NBStatistics.h"
#include "openbase/TForm1Editions.h"
#include "openbase/ui/TCommonPartyNameDialog1.h"
#include "openbase/ui/TNBBackupDialog1.h"
#include "openbase/ui/TNBInformationDialog1.h"
#include "openbase/ui/TRaszenkiSettingsDialog1.h"
#include "openbase/ui/TRedaktInfoDialog1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "support/TestUiWidgets.h"
#include "tools/BaseGenerator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// Gives each test a temporary program folder, with the library copied in and base templates
// generated, plus an empty base folder. Members are destroyed in reverse order, so the library
// object goes before the temporary folder its file was copied to. TearDown runs before either of
// them.
class EditionsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        installSchemaTagProvider();
        // The library has to be in bin/DLL and the program folder set before BindMainWindow is
        // called; the assertion after it stops a test that got no library.
        QDir().mkpath(dir.file("bin/DLL"));
        QFile::copy(QStringLiteral(KALMORA_COMMON_DLL), dir.file("bin/DLL/common.so"));
        TCommonDLL::SetProgramDir(dir.file("bin"));
        dll = TCommonDLL::BindMainWindow();
        ASSERT_NE(dll, nullptr);
        basegen::writeTemplates(dir.file("bin"));
        // The base folder starts out empty, so a test that needs VerRed.dbf either lets the dialog
        // make it or creates it first.
        QDir().mkpath(dir.file("base"));
    }
    // The program folder is static state of TCommonDLL. Without the reset the next test in the
    // process would inherit this test's temporary path.
    void TearDown() override { TCommonDLL::SetProgramDir(QString()); }
    // The dialogs are handed the base folder with its closing slash.
    QString base() const { return dir.file("base") + u'/'; }

    TempDir dir;
    ScopedScriptedWidgets ui;
    std::unique_ptr<TCommonDLL> dll;
};

TEST_F(EditionsDialog, AddNoteDeleteAndChoose)
{
    // The letter is passed as its OEM byte, the same form in which the ROST field of the positions
    // is written in the counting test below.
    TRedaktInfoDialog1 d(dll.get(), CodePage::toOem(u"А"));
    // The empty second argument selects no edition, and false leaves editing on; the read-only
    // test passes a packed edition and true instead.
    d.SetData(base(), {}, false, {});
    EXPECT_TRUE(QFile::exists(dir.file("base/VerRed.dbf"))) << "made from the template";
    EXPECT_EQ(d.DBGrid1->rowCount(), 0);
    EXPECT_FALSE(d.DeleteButton1->isEnabled());
    EXPECT_FALSE(d.Memo1->isEnabled());

    // The dialog is modal and runs inside AddButton1Click, so its answer has to be queued before
    // the click. Of the three answers "3" and "1" make rows and the empty one makes none, which
    // leaves two rows.
    for (const char* number : {"3", "1", ""}) {
        ui.dialogs.expect("QInputDialog", [number](QDialog& dialog) {
            auto& input = static_cast<QInputDialog&>(dialog);
            EXPECT_EQ(input.windowTitle(), "Ввод номера версии");
            EXPECT_EQ(input.labelText(), "Введите номер версии:");
            input.setTextValue(QString::fromLatin1(number));
            return int(QDialog::Accepted);
        });
        d.AddButton1Click();
    }
    ASSERT_EQ(d.DBGrid1->rowCount(), 2) << "an empty answer adds nothing";
    // "3" was entered first, yet row 0 shows "1": the grid follows the index and not the order of
    // entry.
    EXPECT_EQ(d.DBGrid1->item(0, 0)->text(), "1") << "in the order of the index";
    EXPECT_EQ(d.DBGrid1->item(0, 1)->text(), QDate::currentDate().toString("dd-MM-yyyy"));
    EXPECT_TRUE(d.DeleteButton1->isEnabled());

    // Row 1 is edition 3. Setting the text from code raises no key event, so the handler that
    // carries the note into the grid is called by hand. The line break is dropped without a blank
    // in its place: "Выпуск\n2" becomes "Выпуск2".
    d.DBGrid1->selectRow(1);
    d.Memo1->setPlainText("Выпуск\n2");
    d.Memo1KeyUp();
    EXPECT_EQ(d.DBGrid1->item(1, 2)->text(), "Выпуск2") << "the note is one line";

    // Answering No must leave both rows. Only the second round, answered with Yes, deletes row 0,
    // which is edition 1, so edition 3 is what remains.
    ui.messages.expect("Удалить запись?", ui::MsgResult::No);
    d.DeleteButton1Click();
    EXPECT_EQ(d.DBGrid1->rowCount(), 2);
    d.DBGrid1->selectRow(0);
    ui.messages.expect("Удалить запись?", ui::MsgResult::Yes);
    d.DeleteButton1Click();
    ASSERT_EQ(d.DBGrid1->rowCount(), 1);
    EXPECT_EQ(d.DBGrid1->item(0, 0)->text(), "3");

    d.OkButton1Click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // The dialog returns the edition packed to two characters, as the RED field stores it, and not
    // the "3" shown in the grid.
    EXPECT_EQ(d.GetRed(), TForm1Editions::PackFieldText(*dll, "3", 2));
}

TEST_F(EditionsDialog, WithoutAnOrderFieldNeitherColumnNorTabAndReadOnlyHidesEditing)
{
    const QString path = dir.file("base/VerRed.dbf");
    // The table is created by hand before the dialog sees the folder, with three fields and none
    // for an order. The two rows found later show that the dialog uses a table already there.
    dbf::createTable(path, {{"RED", 'C', 2, 0}, {"DATE", 'C', 8, 0}, {"PRIM", 'C', 60, 0}});
    {
        // The inner scope ends the table object before the dialog works on the same file.
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (const char* n : {"1", "2"}) {
            t.Append();
            t.FieldByName("RED").SetAsString(TForm1Editions::PackFieldText(*dll, n, 2));
            // The date is stored as year, month, day in eight characters and shown the other way
            // round: 20240105 appears as 05-01-2024.
            t.FieldByName("DATE").SetAsString("20240105");
            t.Post();
        }
    }
    TRedaktInfoDialog1 d(dll.get(), CodePage::toOem(u"А"));
    // The edition to select is passed in packed form, equal to the stored RED value. "2" is the
    // second record, hence row 1.
    d.SetData(base(), TForm1Editions::PackFieldText(*dll, "2", 2), true, {});
    // The lack of an order field hides column 3 and the second tab, while the read-only flag
    // accounts for the hidden edit panel and the locked memo.
    EXPECT_TRUE(d.DBGrid1->isColumnHidden(3));
    EXPECT_FALSE(d.PageControl1->isTabVisible(1));
    EXPECT_TRUE(d.EditPanel1->isHidden());
    EXPECT_TRUE(d.Memo1->isReadOnly());
    EXPECT_EQ(d.DBGrid1->currentRow(), 1) << "the given edition is selected";
    EXPECT_EQ(d.DBGrid1->item(1, 1)->text(), "05-01-2024");
}

TEST_F(EditionsDialog, CountsTheNormsOfAnEdition)
{
    QDir().mkpath(dir.file("base/ZEN"));
    // The positions lie in the ZEN subfolder of the base. TIP is never filled, so the count
    // depends on ROST and RED.
    dbf::createTable(dir.file("base/ZEN/o_poz.dbf"), {{"TIP", 'C', 1, 0}, {"ROST", 'C', 1, 0}, {"RED", 'C', 2, 0}});
    {
        dbf::Table t;
        t.SetTableName(dir.file("base/ZEN/o_poz.dbf"));
        t.Open();
        // All three positions use edition 4, but their letters are А, Б, А. The dialog is opened
        // for А, so the expected count is 2, not 3.
        for (const char16_t* rost : {u"А", u"Б", u"А"}) {
            t.Append();
            t.FieldByName("ROST").SetAsString(CodePage::toOem(QString::fromUtf16(rost)));
            t.FieldByName("RED").SetAsString(TForm1Editions::PackFieldText(*dll, "4", 2));
            t.Post();
        }
    }
    TRedaktInfoDialog1 d(dll.get(), CodePage::toOem(u"А"));
    // No VerRed.dbf exists here, so the list starts empty and edition 4 has to be added before
    // there is one to count for.
    d.SetData(base(), {}, false, {});
    ui.dialogs.expect("QInputDialog", [](QDialog& dialog) {
        static_cast<QInputDialog&>(dialog).setTextValue("4");
        return int(QDialog::Accepted);
    });
    d.AddButton1Click();
    ui.messages.expect("Количество нормативов, в которых используется версия 4: 2");
    d.InfoButton1Click();
}

TEST_F(EditionsDialog, TheInformationDialogShowsCountsSizeAndVersion)
{
    QFile ini(dir.file("base/nb.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The section has a name and a date but no Number key, which is the case the version panel is
    // checked for.
    ini.write("[Version]\r\nName=Demo\r\nDate=01.02.2024\r\n");
    // Closing flushes the text to disk; the size read below for the blob would otherwise not be
    // reliable.
    ini.close();
    QDir().mkpath(dir.file("base/ZEN/deep"));
    QFile big(dir.file("base/ZEN/deep/blob.bin"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // The ini holds 39 bytes, so the blob gets 3145728 - 39 = 3145689 and the two files together
    // make exactly 3 MiB. The blob lies two folders down, so a count that did not descend would
    // show far less.
    big.write(QByteArray(3 * 1024 * 1024 - int(QFileInfo(dir.file("base/nb.ini")).size()), 'x'));
    big.close();
    TNBInformationDialog1 d;
    d.SetPathNB(base());
    EXPECT_EQ(d.NBSizePanel1->text(), " 3.0 Мбайт");
    EXPECT_EQ(d.VersionPanel1->text(), " ") << "no Number: an empty version";
    EXPECT_EQ(d.NameNBMemo1->toPlainText(), "Demo");

    // The groups are sums over letter slots: slots 0 and 8 give 10 + 5 = 15, slots 9 and 11 give 3
    // + 20 = 23. The rest is taken from the total: 40 - 15 - 23 = 2.
    NBStatistics s;
    s.ByLetter[0] = 10;
    s.ByLetter[8] = 5;
    s.ByLetter[11] = 20;
    s.ByLetter[9] = 3;
    s.Total = 40;
    d.ShowStatistics(s);
    EXPECT_EQ(d.VsegoPanel1->text(), "40 ");
    EXPECT_EQ(d.ED_Panel1->text(), "15 ");
    EXPECT_EQ(d.Res_Panel1->text(), "23 ");
    EXPECT_EQ(d.OthersPanel1->text(), "2 ");
    EXPECT_EQ(d.LetterPanels[11]->objectName(), "C_Panel1");
    EXPECT_EQ(d.LetterPanels[11]->text(), "20 ");
}

TEST(RaszenkiSettings, OddStartPageOpensGeneralAndOnlyAcceptCopiesMarks)
{
    ScopedScriptedWidgets ui;
    TRaszenkiSettingsDialog1::Columns columns;
    // Each page gets one shown and one hidden column, so the second item's check mark tells
    // whether SelectAll reached that page.
    for (int p = 0; p < TRaszenkiSettingsDialog1::kPages; ++p)
        columns[size_t(p)] = {{true, QStringLiteral("Код %1").arg(p), 64, p}, {false, "Имя", 100, -1}};
    TRaszenkiSettingsDialog1 d;
    // Start page 7 falls back to page 0 on activation, while 4, passed to the second dialog below,
    // is kept.
    d.SetColumns(7, columns);
    d.FormActivate();
    EXPECT_EQ(d.PageControl1->currentIndex(), 0);
    EXPECT_EQ(d.CheckLists[0]->item(1)->checkState(), Qt::Unchecked);
    // SelectAll works on the current page, so the page is switched first. Page 2 serves as the
    // control that stays unmarked.
    d.PageControl1->setCurrentIndex(3);
    d.SelectAll(true);
    EXPECT_EQ(d.CheckLists[3]->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(d.CheckLists[2]->item(1)->checkState(), Qt::Unchecked) << "the active page only";
    // Check marks live in the lists until OkButton1Click copies them into the columns that
    // GetColumns returns.
    EXPECT_FALSE(d.GetColumns()[3][1].Show) << "nothing copied before Принять";
    d.OkButton1Click();
    EXPECT_TRUE(d.GetColumns()[3][1].Show);
    EXPECT_FALSE(d.GetColumns()[2][1].Show);

    TRaszenkiSettingsDialog1 e;
    e.SetColumns(4, columns);
    e.FormActivate();
    EXPECT_EQ(e.PageControl1->currentIndex(), 4);
}

TEST(CommonPartyName, TheCountSetsTheCommonPartAndTheNameEnds)
{
    ScopedScriptedWidgets ui;
    std::vector<CommonPartyName::stNorma> positions(3);
    const char16_t* names[] = {u"Устройство бетонной подготовки", u"Устройство щебеночного основания",
                               u"Устройство песчаного основания"};
    for (int i = 0; i < 3; ++i) {
        positions[size_t(i)].Kod = QStringLiteral("Е01-0%1").arg(i);
        positions[size_t(i)].Naim = QString::fromUtf16(names[i]);
    }
    // Just the first word is common to all three names. "основания" ends two of them but does not
    // count, since the common part runs from the start.
    const QStringList words = CommonPartyName::FindCommonWords(positions, 1, 32000);
    ASSERT_EQ(words, QStringList{"Устройство"});
    TCommonPartyNameDialog1 d;
    d.SetParams(positions, words, {});
    d.FormActivate();
    // The counter can go no higher than the number of common words found, here one.
    EXPECT_EQ(d.UpDown1->maximum(), 1);
    EXPECT_EQ(d.Memo1->toPlainText(), "Устройство");
    EXPECT_EQ(d.StringGrid1->item(1, 2)->text(), "щебеночного основания");
    // Lowering the count to 0 gives the common word back to the names, so the third row shows its
    // full name again.
    d.UpDown1->setValue(0);
    EXPECT_TRUE(d.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(d.StringGrid1->item(2, 2)->text(), QString::fromUtf16(names[2]));
    d.OkButton1Click();
    std::vector<CommonPartyName::stNorma> out;
    // The preset "x" makes the check meaningful: GetResult has to overwrite the string with the
    // empty common part.
    QString common = "x";
    d.GetResult(out, common);
    EXPECT_TRUE(common.isEmpty());
    EXPECT_EQ(out[0].NameEnd, QString::fromUtf16(names[0]));
    EXPECT_FALSE(d.DictonarySpeedButton1->isEnabled()) << "no dictionary to show";

    // With the dictionary: the button shows it on the common part shown.
    TCommonPartyNameDialog1 withDictionary;
    QStringList asked;
    // The callback is what enables the button; the dialog above has none and its button stays
    // disabled. It is set before activation and receives the common part currently shown.
    withDictionary.ShowDictonary = [&asked](const QString& text) { asked << text; };
    withDictionary.SetParams(positions, words, {});
    withDictionary.FormActivate();
    ASSERT_TRUE(withDictionary.DictonarySpeedButton1->isEnabled());
    withDictionary.DictonarySpeedButton1->click();
    EXPECT_EQ(asked, QStringList{"Устройство"});
}

TEST(CommonPartyName, WordsAreJoinedWithOneBlank)
{
    EXPECT_EQ(CommonPartyName::JoinWords({"а", "б"}), "а б");
    EXPECT_EQ(CommonPartyName::JoinWords({}), "");
    CommonPartyName::stNorma p;
    // Words are split at tabs and runs of blanks alike. The second argument of GetNameEnd is the
    // number, from 1, of the first word kept: 2 gives "два три", and 4 is past the third word and
    // gives nothing.
    p.Naim = "  один\tдва  три ";
    EXPECT_EQ(CommonPartyName::GetNameEnd(p, 2), "два три");
    EXPECT_EQ(CommonPartyName::GetNameEnd(p, 4), "");
    EXPECT_TRUE(CommonPartyName::FindCommonWords({p}, 1, 0).isEmpty());
}

TEST(NBBackupDialog, TheLimitRunsToThirtyThousandAndOffKeepsValues)
{
    ScopedScriptedWidgets ui;
    TNBBackupDialog1 d;
    // The range has to be widened before the value is set: a Qt spin box left at its default
    // maximum of 99 would clamp 30000.
    d.SetParams({false, "/copies", 30000});
    EXPECT_EQ(d.MaxCopyNBUpDown1->value(), 30000);
    EXPECT_EQ(d.MaxCopyNBUpDown1->minimum(), 1);
    // With the mode off the labels are greyed, yet accepting still reads the path and the limit,
    // so switching the mode on again finds them unchanged.
    EXPECT_FALSE(d.PathLabel1->isEnabled());
    EXPECT_FALSE(d.MaxCopyNBLabel1->isEnabled());
    d.OkButton1Click();
    EXPECT_EQ(d.GetParams().Path, "/copies") << "stored with the mode off too";
    EXPECT_EQ(d.GetParams().MaxCopyNB, 30000);
}

} // namespace
