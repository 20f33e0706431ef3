// The dialogs of the contents commands: the book filter's controls enabled
// by the mode and each group and its values read back trimmed; the find's
// scope list, continuing disabled by an edit, its results; the modification
// options with the first only for sub-type "0"; the sort's choice, its
// settings written when it goes, accepted or not.

#include "contents/TransportServices.h"
#include "contents/ui/TFilterSettingsDialog1.h"
#include "contents/ui/TFindInOglavlenieDialog1.h"
#include "contents/ui/TModifOglavDialog1.h"
#include "contents/ui/TfSortNodeByCode.h"
#include "core/WIniFile.h"
#include "support/TestUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(FilterSettingsDialog, ControlsFollowTheModeAndTheirGroupValuesComeBackTrimmed)
{
    TFilterSettingsDialog1 d;
    // The groups are filled while the mode itself is off, to show that the settings are kept but
    // cannot be edited.
    KnigaFilterSettings s;
    s.ClassGruzaEnabled = true;
    s.ClassGruza2 = true;
    s.KTR = QStringLiteral("К-1");
    // 0 stands for the "no" button here; the end of the test reads 1 back for the "yes" button.
    s.MaskaMassaBrutto = 0;
    s.Version = QStringLiteral("2");
    d.SetParams(QStringLiteral("C:\\NB\\"), QStringLiteral("G"), false, s);
    EXPECT_TRUE(d.SetFilterCheckBox1->isEnabled());
    // Two of these boxes belong to a group that is switched on, yet they are disabled: the mode
    // outranks the group.
    for (QWidget* w :
         {static_cast<QWidget*>(d.ClassGruzaFilterCheckBox1), static_cast<QWidget*>(d.ClassGruza2CheckBox1),
          static_cast<QWidget*>(d.KTRNumberEdit1), static_cast<QWidget*>(d.NoMassaBruttoRadioButton1)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d.ClassGruza2CheckBox1->isChecked()) << "checked states are never changed";
    EXPECT_TRUE(d.NoMassaBruttoRadioButton1->isChecked());

    d.SetFilterCheckBox1->setChecked(true);
    EXPECT_TRUE(d.ClassGruzaFilterCheckBox1->isEnabled());
    EXPECT_TRUE(d.ClassGruza2CheckBox1->isEnabled()) << "its group is on";
    EXPECT_TRUE(d.TransportCalcFilterCheckBox1->isEnabled());
    EXPECT_FALSE(d.KTRNumberEdit1->isEnabled()) << "its group is off";
    d.TransportCalcFilterCheckBox1->setChecked(true);
    EXPECT_TRUE(d.KTRNumberEdit1->isEnabled());
    // This button needs three things at once: the mode, its group and a service to ask. The first
    // two hold here, the third is supplied below.
    EXPECT_FALSE(d.NumberTransportCalcButton1->isEnabled()) << "no book of transport calculations installed";
    // The book picks a number with the typed one preselected; a cancelled pick keeps the typed one.
    struct Picker : TransportServices {
        QString preselected;
        bool applies = true;
        bool PickTransportCalc(QString& number) override
        {
            preselected = number;
            if (applies)
                number = QStringLiteral("12");
            return applies;
        }
    } picker;
    d.SetTransportServices(&picker);
    EXPECT_TRUE(d.NumberTransportCalcButton1->isEnabled());
    // The leading blank must be gone before the picker sees the number.
    d.KTRNumberEdit1->setText(QStringLiteral(" 7"));
    d.NumberTransportCalcButton1->click();
    EXPECT_EQ(picker.preselected, QStringLiteral("7"));
    EXPECT_EQ(d.KTRNumberEdit1->text(), QStringLiteral("12"));
    picker.applies = false;
    // The refused pick leaves the picker's argument as it was, and the edit must keep 5 and not
    // fall back to the earlier 12.
    d.KTRNumberEdit1->setText(QStringLiteral("5"));
    d.NumberTransportCalcButton1->click();
    EXPECT_EQ(d.KTRNumberEdit1->text(), QStringLiteral("5"));
    d.TransportCalcFilterCheckBox1->setChecked(false);
    EXPECT_FALSE(d.NumberTransportCalcButton1->isEnabled()) << "its group is off";
    d.TransportCalcFilterCheckBox1->setChecked(true);

    d.KTRNumberEdit1->setText(QStringLiteral("  К-7 "));
    d.VersionEdit1->setText(QStringLiteral("123456"));
    d.YesMassaBruttoRadioButton1->setChecked(true);
    // Starts as false, so that true can come only from the dialog.
    bool mode = false;
    KnigaFilterSettings out;
    d.GetParams(mode, out);
    EXPECT_TRUE(mode);
    EXPECT_TRUE(out.ClassGruzaEnabled && out.ClassGruza2 && !out.ClassGruza1);
    EXPECT_TRUE(out.TransportCalcEnabled);
    EXPECT_EQ(out.KTR, QStringLiteral("К-7"));
    EXPECT_EQ(out.Version, QStringLiteral("1234")) << "four characters at most";
    EXPECT_EQ(out.MaskaMassaBrutto, 1);
}

TEST(FindInOglavlenieDialog, ScopeByLetterEditsDisableContinuingAndTheResults)
{
    const struct {
        char vid;
        int index;
    } scopes[] = {{' ', 0}, {'S', 1}, {'T', 2}, {'B', 11}, {'X', 0}};
    // A fresh dialog for each letter, so no scope carries over from the one before. The unknown
    // letter X falls back to entry 0, the same as a blank.
    for (const auto& c : scopes) {
        TFindInOglavlenieDialog1 d;
        d.SetFindParams(QStringLiteral("текст"), c.vid, true);
        EXPECT_EQ(d.ComboBox1->count(), 12);
        EXPECT_EQ(d.ComboBox1->currentIndex(), c.index) << c.vid;
        EXPECT_TRUE(d.ContinueButton1->isEnabled());
    }

    TFindInOglavlenieDialog1 d;
    d.SetFindParams(QStringLiteral("текст"), 'T', true);
    QTest::keyClicks(d.Edit1, QStringLiteral("x"));
    EXPECT_FALSE(d.ContinueButton1->isEnabled()) << "a changed text starts a new search";
    // Setting the parameters again enables continuing, so the next check sees the effect of the
    // scope alone.
    d.SetFindParams(QStringLiteral("текст"), 'T', true);
    d.ComboBox1->setCurrentIndex(3);
    EXPECT_FALSE(d.ContinueButton1->isEnabled()) << "so does a changed scope";
    QString text;
    char vid = 0;
    d.GetFindParams(text, vid);
    EXPECT_EQ(vid, 'P');
    EXPECT_EQ(text, QStringLiteral("текст"));

    // The changed scope has disabled the button, and a click on a disabled button does nothing, so
    // the parameters are set again first. Each click then replaces the result: 6 for continuing, 1
    // for OK, 2 for cancel.
    d.SetFindParams(QString(), ' ', true);
    d.ContinueButton1->click();
    EXPECT_EQ(d.Result(), 6);
    d.OkButton1->click();
    EXPECT_EQ(d.Result(), 1);
    d.CancelButton1->click();
    EXPECT_EQ(d.Result(), 2);
}

TEST(ModifOglavDialog, TheFirstOptionOnlyForSubTypeZero)
{
    ModifOglavSettings s;
    // Asked for with both sub-types, so with "1" it is the dialog that has to clear the box, and
    // not only grey it.
    s.ReplaceContents = true;
    for (const char* subType : {"0", "1"}) {
        TModifOglavDialog1 d;
        d.SetParams(s, QString::fromLatin1(subType));
        // Called by hand, since the dialog is never shown here.
        d.FormActivate();
        const bool zero = QByteArray(subType) == "0";
        EXPECT_EQ(d.ReplaceContentsFlgCheckBox1->isEnabled(), zero) << subType;
        EXPECT_EQ(d.ReplaceContentsFlgCheckBox1->isChecked(), zero) << subType;
        EXPECT_TRUE(d.GetParams().CreateSrcNorm && d.GetParams().CreateAltNorm);
    }
}

TEST(SortNodeByCodeForm, SettingsReadWhenMadeAndWrittenWhenItGoesAcceptedOrNot)
{
    testing_support::TempDir dir;
    const QString ini = dir.file("kalmora.ini");
    {
        TfSortNodeByCode d(nullptr, ini);
        EXPECT_TRUE(d.rbtSelNodes->isChecked());
        EXPECT_FALSE(d.chbxAllChildren->isChecked());
        // Moves the choice away from the default, so there would be something to write if a file
        // were there.
        d.rbtAllNodes->setChecked(true);
    }
    EXPECT_FALSE(QFile::exists(ini)) << "no settings file: nothing written";

    testing_support::writeFile(ini, "[SortNodeByCode]\r\nrbtAllNodes=0\r\nrbtSelNodes=1\r\nchbxAllChildren=1\r\n");
    {
        TfSortNodeByCode d(nullptr, ini);
        EXPECT_TRUE(d.rbtSelNodes->isChecked());
        EXPECT_TRUE(d.chbxAllChildren->isChecked());
        EXPECT_TRUE(d.chbxAllChildren->isEnabled());
        // Choosing all nodes makes the question of children pointless, so its box is disabled
        // though it was read as checked.
        d.rbtAllNodes->setChecked(true);
        EXPECT_FALSE(d.chbxAllChildren->isEnabled()) << "only with the selected nodes";
        // Cancelled on purpose: the choice made just before has to reach the file all the same.
        d.bbCancel->click();
    }
    // Both start with the opposite of what is expected, so a read that finds nothing fails the
    // test.
    bool all = false, sel = true;
    WIniFile().ReadBool(ini, QStringLiteral("SortNodeByCode"), QStringLiteral("rbtAllNodes"), all);
    WIniFile().ReadBool(ini, QStringLiteral("SortNodeByCode"), QStringLiteral("rbtSelNodes"), sel);
    EXPECT_TRUE(all);
    EXPECT_FALSE(sel);
}

} // namespace
