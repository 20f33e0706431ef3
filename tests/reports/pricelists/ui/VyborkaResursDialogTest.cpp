// "Выборка ресурсов" through the modal runner: the defaults of an empty
// settings file, the range a current position leaves, the compact and full
// layouts, the refusals of "Выборка", the category mask through the check
// list, and the section written against golden/vyborka_resurs.ini.

#include "reports/pricelists/ui/TVyborkaResursDialog1.h"

#include "positions/ui/TCheckListBoxDialog1.h"
#include "support/TestUiWidgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using testing_support::u8;

namespace {

// The chooser's answer and its record of folders are declared before the dialog, whose constructor
// receives a callback that uses them. The scripted widgets also come first, so they are in place
// while the dialog is built.
struct Selection {
    testing_support::TempDir dir;
    testing_support::ScopedScriptedWidgets ui;
    QString ini = dir.file("kalmora.ini");
    QList<QString> chooserFolders;
    std::vector<stSborniki> chooserAnswer;
    // An empty chooserAnswer plays a cancel: the callback returns false and leaves the list it was
    // given untouched. The folder is recorded in either case.
    TVyborkaResursDialog1 dialog{nullptr, [this](QWidget*, const QString& folder, std::vector<stSborniki>& chosen) {
                                     chooserFolders << folder;
                                     if (chooserAnswer.empty())
                                         return false;
                                     chosen = chooserAnswer;
                                     return true;
                                 }};

    // The defaults describe the widest case: a position with a full code, the full layout and
    // deviation allowed. Tests pass only what they need to narrow. The file is written first
    // because the dialog loads its state from it.
    explicit Selection(const QByteArray& settings = {}, const char* kod = "Е01-01-001-01", bool full = true,
                       bool deviation = true)
    {
        EXPECT_TRUE(testing_support::writeFile(ini, settings));
        dialog.SetParams(ini, u8(kod), QStringLiteral("/base"), full, deviation);
        dialog.FormActivate();
    }
    void ok() { dialog.OkButton1->click(); }
};

} // namespace

TEST(VyborkaResursDialog, AnEmptySettingsFileGivesTheDefaults)
{
    Selection s;
    EXPECT_TRUE(s.dialog.TekSbornikRadioButton1->isChecked());
    EXPECT_TRUE(s.dialog.AllResursRadioButton1->isChecked());
    EXPECT_FALSE(s.dialog.CheckC1CheckBox1->isChecked());
    EXPECT_TRUE(s.dialog.NotOutputHCheckBox1->isChecked());
    EXPECT_FALSE(s.dialog.UseUdelVesCheckBox1->isChecked() || s.dialog.OtklonCenaCheckBox1->isChecked());
    EXPECT_TRUE(s.dialog.UdelVesEdit1->text().isEmpty() && s.dialog.OtklonCenaEdit1->text().isEmpty());
    EXPECT_FALSE(s.dialog.UdelVesEdit1->isEnabled()) << "the value only with its box";
    EXPECT_FALSE(s.dialog.NoPrintCxxx_9xxxCheckBox1->isChecked());
    // One digit for each of the ten categories in the check list, all zero when the file has no
    // mask.
    EXPECT_EQ(s.dialog.sCategoryMask, QStringLiteral("0000000000"));
    EXPECT_FALSE(s.dialog.SelectSbornikButton1->isEnabled());
    EXPECT_EQ(s.dialog.windowTitle(), u8("Выборка ресурсов"));
    EXPECT_EQ(s.dialog.OkButton1->text(), u8("Выборка"));
}

TEST(VyborkaResursDialog, AMaterialLeavesAllCollectionsAndCategories)
{
    // The code С101-0001 decides here, not the file: the current collection and the chosen ones
    // are disabled, and all collections become checked although a range is stored.
    Selection s("[VyborkaResurs]\r\nVidDiapason=0\r\n", "С101-0001");
    EXPECT_TRUE(s.dialog.AllSbornikiRadioButton1->isChecked());
    EXPECT_FALSE(s.dialog.TekSbornikRadioButton1->isEnabled());
    EXPECT_FALSE(s.dialog.SelectSbornikiRadioButton1->isEnabled());
    EXPECT_TRUE(s.dialog.SelectCategoryRadioButton1->isEnabled());
    EXPECT_TRUE(s.dialog.AllSbornikiRadioButton1->isEnabled());
}

TEST(VyborkaResursDialog, CompactAndFullLayouts)
{
    // One stored section serves three dialogs, so the differences below come only from the two
    // flags.
    const QByteArray stored = "[VyborkaResurs]\r\nUseOtklonCena=1\r\nOtklonCena=5\r\nUseUdelVes=1\r\nUdelVes=3\r\n";
    Selection compact(stored, "Е01-01-001-01", false, false);
    // isHidden() is used because the dialog is not shown by this test: isVisible() would be false
    // for every child, whereas isHidden() is true only for those hidden on purpose.
    EXPECT_TRUE(compact.dialog.UseUdelVesCheckBox1->isHidden());
    EXPECT_TRUE(compact.dialog.OtklonCenaEdit1->isHidden());
    EXPECT_FALSE(compact.dialog.OtklonCenaCheckBox1->isEnabled());
    EXPECT_FALSE(compact.dialog.OtklonCenaCheckBox1->isChecked()) << "whatever the file holds";
    // Accepting the compact layout has a lasting effect: the deviation box was forced off, so the
    // stored UseOtklonCena=1 is replaced by an unchecked state.
    compact.ok();
    EXPECT_EQ(compact.dialog.result(), QDialog::Accepted);
    VyborkaResursSettings written;
    written.Read(compact.ini, QStringLiteral("0000000000"));
    EXPECT_FALSE(written.UseOtklonCena) << "its unchecked state written back";

    Selection full(stored, "Е01-01-001-01", true, true);
    EXPECT_FALSE(full.dialog.UseUdelVesCheckBox1->isHidden());
    EXPECT_TRUE(full.dialog.OtklonCenaCheckBox1->isChecked());
    EXPECT_TRUE(full.dialog.OtklonCenaEdit1->isEnabled());
    EXPECT_EQ(full.dialog.OtklonCenaEdit1->text(), QStringLiteral("5"));

    // Differs from the dialog above only in the last flag, which shows that the missing deviation,
    // not the layout, turns the box off.
    Selection oneRegion(stored, "Е01-01-001-01", true, false);
    EXPECT_FALSE(oneRegion.dialog.OtklonCenaCheckBox1->isEnabled()) << "deviation wants two regions";
    EXPECT_FALSE(oneRegion.dialog.OtklonCenaCheckBox1->isChecked());
}

TEST(VyborkaResursDialog, TheRefusalsOfTheSelection)
{
    {
        // An out-of-range number falls to the chosen collections. Nothing has been chosen yet, so
        // the first OK must be refused.
        Selection s("[VyborkaResurs]\r\nVidDiapason=5\r\n");
        EXPECT_TRUE(s.dialog.SelectSbornikiRadioButton1->isChecked()) << "a stored 5 selects the chosen ones";
        EXPECT_TRUE(s.dialog.SelectSbornikButton1->isEnabled());
        s.ui.messages.expect(u8("Не выбраны сборники!"));
        s.ok();
        EXPECT_NE(s.dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(testing_support::readFile(s.ini).contains("VidDiapason=2")) << "nothing written";
        // With an answer in place the chooser succeeds and its single collection is kept by the
        // dialog, so the same OK now passes. The chooser is opened on the base folder given to
        // SetParams.
        s.chooserAnswer = {{"E", "   1", ""}};
        s.dialog.SelectSbornikButton1->click();
        EXPECT_EQ(s.chooserFolders, QList<QString>({QStringLiteral("/base")}));
        ASSERT_EQ(s.dialog.GetSborniki().size(), 1u);
        s.ok();
        EXPECT_EQ(s.dialog.result(), QDialog::Accepted);
    }
    // "2,5" shows that a decimal comma is a number. " 2.5 " passes too, dot and blanks included,
    // because the message of that row is about the other field. "два" is quoted back as not a
    // number, and an empty text has a message of its own.
    const struct {
        const char* udel;
        const char* otklon;
        bool accepted;
        const char* message;
    } cases[] = {
        {"2,5", "10", true, ""},
        {" 2.5 ", "", false, "Не задано значение поля Отклонение ценовых показателей"},
        {"два", "10", false, "Значение \"два\" поля Удельный вес ресурса не является числом"},
        {"", "1", false, "Не задано значение поля Удельный вес ресурса"},
    };
    for (const auto& c : cases) {
        // A new dialog and file for each row, so no value or refusal carries over to the next.
        Selection s;
        // Both boxes are ticked because a value is required only with its box: the golden file
        // test below is accepted with the deviation box off and its edit empty.
        s.dialog.UseUdelVesCheckBox1->setChecked(true);
        s.dialog.UdelVesEdit1->setText(u8(c.udel));
        s.dialog.OtklonCenaCheckBox1->setChecked(true);
        s.dialog.OtklonCenaEdit1->setText(u8(c.otklon));
        // Only refused rows announce a message; the accepted row must finish without one.
        if (!c.accepted)
            s.ui.messages.expect(u8(c.message));
        s.ok();
        EXPECT_EQ(s.dialog.result() == QDialog::Accepted, c.accepted) << c.udel << " / " << c.otklon;
    }
}

TEST(VyborkaResursDialog, TheCategoryMaskRoundTrip)
{
    // Kind 3 is the range by categories, which enables the button that opens the check list.
    Selection s("[VyborkaResurs]\r\naCheckedSbornikEdNorma=1010000000\r\nVidDiapason=3\r\n");
    EXPECT_TRUE(s.dialog.SelectCategoryButton1->isEnabled());
    QList<bool> shown;
    // The handler runs inside the click below, while the check list is open, and its return value
    // becomes the dialog's result. The states are copied out before the first row is changed, so
    // they show what the stored mask produced.
    s.ui.dialogs.expect("TCheckListBoxDialog1", [&](QDialog& d) {
        auto& list = static_cast<TCheckListBoxDialog1&>(d);
        EXPECT_EQ(d.windowTitle(), u8("Выбор сборников единичных расценок"));
        EXPECT_EQ(list.CheckListBox1->count(), 10);
        EXPECT_EQ(list.CheckListBox1->item(9)->text(), u8("Перевозка грузов"));
        for (int i = 0; i < list.CheckListBox1->count(); ++i)
            shown << list.Checked(i);
        list.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
        return int(QDialog::Accepted);
    });
    s.dialog.SelectCategoryButton1->click();
    // Digit i of the mask is row i of the list: 1010000000 ticks rows 0 and 2. Clearing row 0 then
    // gives 0010000000.
    EXPECT_EQ(shown, QList<bool>({true, false, true, false, false, false, false, false, false, false}));
    EXPECT_EQ(s.dialog.sCategoryMask, QStringLiteral("0010000000"));
    // Row 5 is ticked but the list is cancelled, so the mask must not become 0010010000.
    s.ui.dialogs.expect("TCheckListBoxDialog1", [](QDialog& d) {
        static_cast<TCheckListBoxDialog1&>(d).CheckListBox1->item(5)->setCheckState(Qt::Checked);
        return int(QDialog::Rejected);
    });
    s.dialog.SelectCategoryButton1->click();
    EXPECT_EQ(s.dialog.sCategoryMask, QStringLiteral("0010000000")) << "a cancel keeps the mask";
    // The edited mask reaches the file only through OK of the main dialog.
    s.ok();
    VyborkaResursSettings written;
    written.Read(s.ini, QStringLiteral("0000000000"));
    EXPECT_EQ(written.CheckedSbornikEdNorma, QStringLiteral("0010000000"));
}

TEST(VyborkaResursDialog, TheSectionWrittenEqualsTheGoldenFile)
{
    Selection s("; the section written over an empty one, other sections kept\r\n[Other]\r\nx=1\r\n");
    // The mask is set directly, bypassing the check list; the round trip above covers that path.
    s.dialog.sCategoryMask = QStringLiteral("1010000000");
    s.dialog.SelectCategoryRadioButton1->setChecked(true);
    s.dialog.OtkrResursRadioButton1->setChecked(true);
    s.dialog.CheckC1CheckBox1->setChecked(true);
    // On by default, so it is cleared to make the stored value differ from an untouched dialog.
    s.dialog.NotOutputHCheckBox1->setChecked(false);
    s.dialog.UseUdelVesCheckBox1->setChecked(true);
    // Blanks and a decimal comma are entered on purpose: the golden file fixes the form in which
    // the value is stored.
    s.dialog.UdelVesEdit1->setText(QStringLiteral("  2,5 "));
    s.dialog.NoPrintCxxx_9xxxCheckBox1->setChecked(true);
    s.ok();
    ASSERT_EQ(s.dialog.result(), QDialog::Accepted);
    // A byte comparison, so the foreign section and the leading comment have to match as well.
    EXPECT_EQ(testing_support::readFile(s.ini),
              testing_support::readFile(
                  QStringLiteral(KALMORA_SOURCE_DIR "/tests/reports/pricelists/golden/vyborka_resurs.ini")));
}
