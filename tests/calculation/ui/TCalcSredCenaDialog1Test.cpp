/*
 * Checks a dialog that chooses between the open norm base and an external one, together with a
 * region, by clicking its real widgets. The choosers it opens are scripted: each answer writes its
 * choice into the window's shared MainWindowState and RegionState, and the dialog has to take the
 * choice from there and put the window's own values back. OK stores the choice in an ini file,
 * which the next dialog starts from, and GetParams returns it to the caller. Answers and expected
 * messages must be queued before the click that uses them, since the click runs the whole
 * exchange.
 */
#include "calculation/ui/TCalcSredCenaDialog1.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "support/ScriptedDialogs.h"
#include "support/TestUiWidgets.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using testing_support::ScriptedDialogs;

class SredCenaDialog : public ::testing::Test {
protected:
    SredCenaDialog() : owned(MakeTForm1(dir.file(QStringLiteral("bin")))), form(*owned)
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        ini = dir.file(QStringLiteral("kalmora.ini"));
        // These values are repeated as literals in expectWindowAsBefore(), so change both
        // together. The offered region 01 differs from the current region 51, which lets a test
        // tell them apart.
        state.Install.PathNB = "K:\\NB\\OPEN\\";
        regions.CurRayon.RAYON = "51";
        regions.CurRayon.Row = 2;
        rayonBase.RAYON = "01";
        rayonBase.Naim = "Базовый";
    }

    void open()
    {
        // A second call replaces the dialog with a new object but keeps the ini file, so whatever
        // the new dialog remembers must come from that file.
        dialog = std::make_unique<TCalcSredCenaDialog1>(form, dialogs, dialogs);
        dialog->SetParams(ini, rayonBase, "Заголовок", "\"Текущий\"", "используя текущую НБ",
                          "и район с базисными ценами: \"Базовый\"?");
        // SetParams has to come first, because it hands over the ini path and the region that the
        // activated dialog shows.
        dialog->FormActivate();
        dialog->show();
    }
    // Clicks near the left edge, where the indicator is. Check boxes and radio buttons react only
    // on their indicator and label, so the centre of a wide one could miss.
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, 4)); }
    void expectWindowAsBefore()
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        EXPECT_EQ(state.Install.PathNB, "K:\\NB\\OPEN\\");
        EXPECT_EQ(regions.CurRayon.RAYON, "51");
        EXPECT_EQ(regions.CurRayon.Row, 2);
    }
    QString stored(const char* key)
    {
        QString v;
        WIniFile().ReadString(ini, "CalcSredCena", key, v);
        return v;
    }
    void chooseExternal(const QString& folder, const QString& name, const QString& rayon, const QString& naim)
    {
        // The strings are captured by value because the answer runs later, inside the click.
        // Returning 1 means a base was chosen; a later test returns -1 for Cancel.
        dialogs.normBaseAnswers.append([this, folder, name] {
            MainWindowState& state = PartOf<MainWindowState>(form);
            state.Install.PathNB = folder;
            state.Install.NameNB = name;
            return 1;
        });
        dialogs.rayonAnswers.append(ScriptedDialogs::ChooserAnswer{1, [this, rayon, naim] {
                                                                       RegionState& regions = PartOf<RegionState>(form);
                                                                       regions.CurRayon.RAYON = rayon;
                                                                       regions.CurRayon.Naim = naim;
                                                                   }});
        // One click runs both choosers, first the base and then the region, so both answers must
        // already be queued.
        click(dialog->ExternalNBButton1);
    }

    // The order of the members matters. `owned` is built from a path in `dir` and `form` refers to
    // `owned`, so they are declared in that order; `dialog` comes last and is destroyed first,
    // while the form and the scripted choosers it was given still exist.
    testing_support::TempDir dir;
    testing_support::ScopedScriptedWidgets widgets;
    ScriptedDialogs dialogs;
    TForm1Ptr owned;
    TForm1& form;
    QString ini;
    RegionState::sRayon rayonBase;
    std::unique_ptr<TCalcSredCenaDialog1> dialog;
};

TEST_F(SredCenaDialog, WithNothingStoredTheCurrentBaseIsOffered)
{
    open();
    // No ini file exists yet, so these are the defaults. The region button works with the current
    // base only, the external button with the external one only.
    EXPECT_TRUE(dialog->TekNBRadioButton1->isChecked());
    EXPECT_TRUE(dialog->UseIndexForOglavlCheckBox1->isChecked());
    EXPECT_TRUE(dialog->SelectRayonButton1->isEnabled());
    EXPECT_FALSE(dialog->ExternalNBButton1->isEnabled());
    EXPECT_EQ(dialog->Label3->text(), "используя текущую НБ");
    EXPECT_EQ(dialog->Label4->text(), "и район с базисными ценами: \"Базовый\"?");
}

TEST_F(SredCenaDialog, AnExternalBaseNotChosenIsRefusedAndNothingIsWritten)
{
    open();
    click(dialog->ExternalNBRadioButton1);
    EXPECT_FALSE(dialog->SelectRayonButton1->isEnabled());
    EXPECT_TRUE(dialog->ExternalNBButton1->isEnabled());
    // Queued before OK, because the box is shown and answered within the click.
    widgets.messages.expect("Не выбрана внешняя НБ!");
    click(dialog->OkButton1);
    EXPECT_EQ(widgets.messages.shown().size(), 1);
    EXPECT_EQ(widgets.messages.shown()[0].caption, dialog->windowTitle());
    EXPECT_EQ(dialog->result(), 0);
    // The refusal comes before any writing: not even an empty ini file appears.
    EXPECT_FALSE(QFile::exists(ini));
}

TEST_F(SredCenaDialog, AChosenExternalBaseIsStoredAndOfferedNextTime)
{
    open();
    click(dialog->ExternalNBRadioButton1);
    chooseExternal("K:\\NB\\EXT\\", "Внешняя база", "07", "Седьмой");
    // The scripted choosers have just set the window to the external path and region 07, so this
    // passes only if the dialog restored both.
    expectWindowAsBefore();
    EXPECT_EQ(dialog->Label3->text(), "используя внешнюю НБ: \"Внешняя база\"");
    EXPECT_EQ(dialog->Label4->text(), "и район с базисными ценами: \"Седьмой\"?");
    click(dialog->OkButton1);
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    const TCalcSredCena::Answer a = dialog->GetParams();
    EXPECT_TRUE(a.UseExternalNB);
    EXPECT_EQ(a.Install.PathNB, "K:\\NB\\EXT\\");
    EXPECT_EQ(a.Rayon.RAYON, "07");

    // Next time: the same base offered; the base chooser, then Back in the
    // region chooser and Cancel in the base chooser change nothing.
    open();
    EXPECT_TRUE(dialog->ExternalNBRadioButton1->isChecked());
    EXPECT_EQ(dialog->Label3->text(), "используя внешнюю НБ: \"Внешняя база\"");
    // The base chooser answers 1 with another path, the region chooser answers 0 for Back, and the
    // base chooser, shown again, answers -1 for Cancel. The path written in the first step must be
    // dropped from the window and from the dialog.
    dialogs.normBaseAnswers.append([this] {
        MainWindowState& state = PartOf<MainWindowState>(form);
        state.Install.PathNB = "K:\\NB\\OTHER\\";
        return 1;
    });
    dialogs.rayonAnswers.append(ScriptedDialogs::ChooserAnswer{0, {}});
    dialogs.normBaseAnswers.append([] { return -1; });
    click(dialog->ExternalNBButton1);
    expectWindowAsBefore();
    EXPECT_EQ(dialog->Label3->text(), "используя внешнюю НБ: \"Внешняя база\"");
    EXPECT_EQ(dialog->Label4->text(), "и район с базисными ценами: \"Седьмой\"?");
    // The list grows over the whole test: the first two entries come from chooseExternal(), the
    // last three from the second click.
    EXPECT_EQ(dialogs.choosers, QStringList({"TSelectNormBase1", "TSelectRayonDialog1", "TSelectNormBase1",
                                             "TSelectRayonDialog1", "TSelectNormBase1"}));
}

TEST_F(SredCenaDialog, AcceptingTheCurrentBaseAnswersItsRegionAndKeepsTheExternalOne)
{
    open();
    click(dialog->ExternalNBRadioButton1);
    chooseExternal("K:\\NB\\EXT\\", "Внешняя", "07", "Седьмой");
    click(dialog->TekNBRadioButton1);
    EXPECT_EQ(dialog->Label3->text(), "используя текущую НБ");
    // Only a region answer is queued, since with the current base the region button opens no base
    // chooser. The spaces around the name check that the label shows it trimmed.
    dialogs.rayonAnswers.append(ScriptedDialogs::ChooserAnswer{1, [this] {
                                                                   RegionState& regions = PartOf<RegionState>(form);
                                                                   regions.CurRayon.RAYON = "02";
                                                                   regions.CurRayon.Naim = " Второй ";
                                                               }});
    click(dialog->SelectRayonButton1);
    expectWindowAsBefore();
    EXPECT_EQ(dialog->Label4->text(), "и район с базисными ценами: \"Второй\"?");
    // The box starts checked, so one click clears it and "0" is expected in the file.
    click(dialog->UseIndexForOglavlCheckBox1);
    click(dialog->OkButton1);
    const TCalcSredCena::Answer a = dialog->GetParams();
    EXPECT_FALSE(a.UseExternalNB);
    EXPECT_FALSE(a.UseIndexForOglavl);
    EXPECT_EQ(a.Rayon.RAYON, "02");
    // The answer carries region 02 of the current base, while the file keeps region 07 and the
    // path of the external base, although that base is not in use.
    EXPECT_EQ(stored("Rayon2_Rayon"), "07");
    EXPECT_EQ(stored("Install2_PathForBase"), "K:\\NB\\EXT\\");
    EXPECT_EQ(stored("UseExternalNB"), "0");
    EXPECT_EQ(stored("UseIndexForOglavl"), "0");
}

TEST_F(SredCenaDialog, ABaseNameStoredInTheOemCodePageIsShownConverted)
{
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written as raw bytes, so that the name really lies in the file in the OEM code page. No path
    // is given: the flag and the name are enough for the label.
    f.write("[CalcSredCena]\r\nUseExternalNB=1\r\nInstall2_BaseName=" + CodePage::toOem(u"Сметная база") + "\r\n");
    f.close();
    open();
    EXPECT_EQ(dialog->Label3->text(), "используя внешнюю НБ: \"Сметная база\"");
}

} // namespace
