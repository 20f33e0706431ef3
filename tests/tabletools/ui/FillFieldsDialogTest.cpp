// "Заполнение полей" on demo base G: the controls follow the file and the
// ticks (the popup ticks and unticks all), the code page is read from its
// settings key at every activation and written at every click, and
// "Заполнить" fills the ticked field after the question.

#include "core/WIniFile.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "tabletools/ui/TFillFieldsDialog1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

using testing_support::u8;

// A small table and a settings file are planted in a temporary folder, and the dialog works on
// those while the demo base supplies the window and the starting folder. Tests click the controls,
// then read the table or the settings key directly. The name of the settings file must be given
// before FormActivate(), which reads the code page from it.
class FillFieldsDialog : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        path = files.file(QStringLiteral("planted.dbf"));
        dbf::createTable(path, {{QStringLiteral("NAME"), 'C', 5}, {QStringLiteral("CODE"), 'C', 3}});
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        t.Append();
        t.FieldByName("NAME").SetAsString("abc");
        t.Post();
        t.Close();
        // Only the name is set: the file does not exist yet, so a first activation finds no key.
        ini = files.file(QStringLiteral("kalmora.ini"));
    }
    // Reads the key straight from the file, so it shows what a click has stored. A missing key
    // fails the check and is not taken for DOS.
    bool dosKey()
    {
        bool dos = true;
        EXPECT_TRUE(
            WIniFile().ReadBool(ini, QStringLiteral("FillFieldsDialog1"), QStringLiteral("DosRadioButton1"), dos));
        return dos;
    }
    testing_support::TempDir files;
    QString path;
    QString ini;
};

} // namespace

TEST_F(FillFieldsDialog, TheControlsFollowTheFileAndTheTicks)
{
    TFillFieldsDialog1 d(*form);
    d.SetIniFileName(ini);
    d.FormActivate();
    EXPECT_EQ(d.windowTitle(), u8("Заполнение полей"));
    EXPECT_FALSE(d.ComboBox1->isEnabled());
    EXPECT_FALSE(d.CheckListBox1->isEnabled());
    EXPECT_FALSE(d.OkButton1->isEnabled());
    EXPECT_TRUE(d.DosRadioButton1->isChecked()) << "DOS without the key";
    EXPECT_EQ(d.ComboBox1->itemText(0), u8("Треугольники"));
    // The list of figures is filled, but none is chosen beforehand.
    EXPECT_EQ(d.ComboBox1->currentText(), QString());

    // Takes the place of the file selection window and checks that it would open in the base's
    // folder.
    d.ChooseFile = [&](QWidget*, const QString& folder) {
        EXPECT_EQ(folder, part<MainWindowState>().Base.BaseFolder().str());
        return path;
    };
    d.SelectFileButton1->click();
    EXPECT_EQ(d.FileNamePanel1->text(), u8(" ") + path);
    EXPECT_EQ(d.CheckListBox1->count(), 2);
    EXPECT_TRUE(d.CheckListBox1->isEnabled());
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "no field ticked";
    d.SelectAllItem1->trigger();
    EXPECT_EQ(d.Ticked(), (QStringList{"NAME", "CODE"}));
    EXPECT_TRUE(d.OkButton1->isEnabled());
    d.UnSelectItem1->trigger();
    EXPECT_FALSE(d.OkButton1->isEnabled());
    // A tick set on a single item must enable the button just as the popup does.
    d.CheckListBox1->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(d.OkButton1->isEnabled());

    d.ComboBox1->setCurrentIndex(0);
    // Only CODE is ticked, so it is the only field named in the question. The closing message is
    // queued second because it comes after the filling.
    ui.messages.expect(u8("Заполнить значением \"Треугольники\" поля (CODE)"), ui::MsgResult::Yes);
    ui.messages.expect(u8("Заполнение полей закончено."));
    d.OkButton1->click();
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    t.First();
    // The field is 3 characters wide and was blank, and the filling covers its whole width. NAME
    // was not ticked and keeps its text.
    EXPECT_EQ(t.FieldByName("CODE").AsString(), QByteArray(3, '\x11'));
    EXPECT_EQ(t.FieldByName("NAME").AsString(), "abc");
    t.Close();
}

TEST_F(FillFieldsDialog, AMemoFieldIsListedGreyedAndNeverTicked)
{
    dbf::Header h;
    h.version = 0x83;
    h.recordCount = 1;
    h.fields = {{QStringLiteral("NAME"), 'C', 5}, {QStringLiteral("MEMO"), 'M', 10}};
    const QString memo = files.file(QStringLiteral("m.dbf"));
    // One record is written by hand: a mark byte, 5 bytes of NAME and 10 of MEMO make 16, and the
    // end byte makes 17. No memo file is put beside the table, and its fields must still be
    // listed.
    ASSERT_TRUE(testing_support::writeFile(memo, dbf::buildHeader(h) + QByteArray(" ab   0000000042\x1a", 17)));
    TFillFieldsDialog1 d(*form);
    d.SetIniFileName(ini);
    d.FormActivate();
    d.ChooseFile = [&](QWidget*, const QString&) { return memo; };
    d.SelectFileButton1->click();
    ASSERT_EQ(d.CheckListBox1->count(), 2);
    QListWidgetItem* item = d.CheckListBox1->item(1);
    EXPECT_EQ(item->text(), u8("MEMO"));
    EXPECT_FALSE(item->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(item->foreground().color(), d.CheckListBox1->palette().color(QPalette::Disabled, QPalette::Text));
    // Qt draws a check box only where this role holds a value, so an invalid one means there is no
    // box at all.
    EXPECT_FALSE(item->data(Qt::CheckStateRole).isValid()) << "no box";
    EXPECT_EQ(item->toolTip(), u8("Поле типа Memo: только для чтения"));
    // Ticking everything must pass over the memo field.
    d.SelectAllItem1->trigger();
    EXPECT_EQ(d.Ticked(), (QStringList{"NAME"}));
}

TEST_F(FillFieldsDialog, TheCodePageIsWrittenAtEachClickAndReadAtEachActivation)
{
    TFillFieldsDialog1 d(*form);
    d.SetIniFileName(ini);
    d.FormActivate();
    d.SetFile(path);
    d.WindowsRadioButton1->click();
    EXPECT_FALSE(dosKey());
    d.DosRadioButton1->click();
    EXPECT_TRUE(dosKey());
    // Leaves Windows as the stored choice, which differs from the default, so the second dialog
    // can have it only from the file.
    d.WindowsRadioButton1->click();

    TFillFieldsDialog1 again(*form);
    again.SetIniFileName(ini);
    again.FormActivate();
    EXPECT_TRUE(again.WindowsRadioButton1->isChecked());
    // The key is changed while the dialog is open, without a click in it; the next activation has
    // to pick that up.
    WIniFile().WriteBool(ini, QStringLiteral("FillFieldsDialog1"), QStringLiteral("DosRadioButton1"), true);
    again.FormActivate();
    EXPECT_TRUE(again.DosRadioButton1->isChecked()) << "read at every activation";
}
