// "Выбор НБ" in its two-base mode on demo base G beside a second generated
// base: the reference band enabled by "Использовать", "Принять" only with
// both pairs chosen, the open base refused as source (its own region) and as
// reference, a remembered folder that holds no base refused, the choice kept
// per base folder across a new dialog, and the window's base and region the
// same after "Принять", "Назад" and "Отменить".

#include "../SootPairFixture.h"

#include "correspondence/SootBases.h"
#include "correspondence/ui/SootBasesChooser.h"
#include "correspondence/ui/TSelectRuvudoduvDialog1.h"

#include "platform/ui/DialogRunner.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace correspondence_test;

namespace {

class SelectRuvudoduv : public SootPairFixture {
protected:
    void SetUp() override
    {
        SootPairFixture::SetUp();
        generate('G', true, QStringLiteral("NB\\OTHER_G"), QStringLiteral("Вторая база"));
        install = part<MainWindowState>().Install;
        current = part<RegionState>().CurRayon;
    }
    void unchanged()
    {
        EXPECT_EQ(part<MainWindowState>().Install.PathNB, install.PathNB);
        EXPECT_EQ(part<MainWindowState>().Install.NameNB, install.NameNB);
        EXPECT_EQ(part<RegionState>().CurRayon.RAYON, current.RAYON);
    }
    // Runs the two-base chooser of the open base with the steps.
    bool choose(const std::function<void(TSelectRuvudoduvDialog1&, ui::ScriptedMessages&)>& steps, SootBases& chosen)
    {
        ScopedScriptedWidgets widgets;
        widgets.dialogs.expect("TSelectRuvudoduvDialog1", [&](QDialog& d) {
            EXPECT_TRUE(showActive(d));
            steps(static_cast<TSelectRuvudoduvDialog1&>(d), widgets.messages);
            return d.result();
        });
        const bool ok = ChooseSootBases(*form, dialogs, dialogs, nullptr, chosen);
        EXPECT_EQ(widgets.dialogs.pending(), 0);
        EXPECT_EQ(widgets.messages.pending(), 0);
        return ok;
    }
    // RAYON of a row of the other base's regions.
    QString otherRayon(int row)
    {
        WDbfFile::TablePtr t;
        EXPECT_TRUE(WDbfFile().Open(t, root + QStringLiteral("/NB/OTHER_G/rayon.dbf"), 0));
        t->First();
        t->MoveBy(row);
        const QString r = t->FieldByName("RAYON").AsText().trimmed();
        WDbfFile().Close(t);
        return r;
    }
    MainWindowState::stInstall install;
    RegionState::sRayon current;
};

TEST_F(SelectRuvudoduv, BothBasesAreChosenRefusedWhereTheyAreTheOpenBaseAndRememberedPerBaseFolder)
{
    SootBases chosen;
    const bool ok = choose(
        [&](TSelectRuvudoduvDialog1& d, ui::ScriptedMessages& boxes) {
            EXPECT_TRUE(d.ReferenceGroup->isVisible());
            EXPECT_FALSE(d.OkButton1->isEnabled()) << "nothing chosen on a first run";
            EXPECT_EQ(d.PanelName1->text(), QStringLiteral(" "));
            EXPECT_TRUE(d.UseNBRuvudoduvCheckBox1->isChecked()) << "used unless the settings say not";
            clickOn(d.UseNBRuvudoduvCheckBox1, QPoint(8, d.UseNBRuvudoduvCheckBox1->height() / 2));
            EXPECT_FALSE(d.Button2->isEnabled());
            clickOn(d.UseNBRuvudoduvCheckBox1, QPoint(8, d.UseNBRuvudoduvCheckBox1->height() / 2));
            EXPECT_TRUE(d.Button2->isEnabled());

            // The source: the open base in its own region, refused.
            chooseBase(QStringLiteral("DEMO_G\\"));
            chooseRayon(0);
            clickOn(d.Button1);
            unchanged();
            EXPECT_FALSE(d.OkButton1->isEnabled()) << "no reference yet";
            chooseBase(QStringLiteral("OTHER_G\\"));
            chooseRayon(1);
            clickOn(d.Button2);
            unchanged();
            EXPECT_TRUE(d.OkButton1->isEnabled());
            boxes.expect(QStringLiteral("Внимание! Текушая и исходная НБ совпадают!"));
            clickOn(d.OkButton1);
            EXPECT_TRUE(d.isVisible());

            // The source the other base; the reference the open base in another region, refused.
            chooseBase(QStringLiteral("OTHER_G\\"));
            chooseRayon(0);
            clickOn(d.Button1);
            chooseBase(QStringLiteral("DEMO_G\\"));
            chooseRayon(1);
            clickOn(d.Button2);
            boxes.expect(QStringLiteral("Внимание! Текушая НБ и НБ Ruvudoduv совпадают!"));
            clickOn(d.OkButton1);
            EXPECT_TRUE(d.isVisible());

            // "Назад" in the region chooser, then the other base in region 2.
            dialogs.rayonAnswers.append(ScriptedDialogs::ChooserAnswer{0, {}});
            chooseBase(QStringLiteral("OTHER_G\\"));
            chooseBase(QStringLiteral("OTHER_G\\"));
            chooseRayon(2);
            clickOn(d.Button2);
            unchanged();
            EXPECT_EQ(d.PanelPath2->text(), u' ' + root + QStringLiteral("/NB/OTHER_G/"))
                << d.PanelPath2->text().toStdString();
            clickOn(d.OkButton1);
        },
        chosen);
    ASSERT_TRUE(ok);
    unchanged();
    EXPECT_EQ(chosen.source.rayon.RAYON, otherRayon(0));
    EXPECT_EQ(chosen.reference.rayon.RAYON, otherRayon(2));

    // A new dialog on the same base folder starts from the choice.
    const SootBases kept = SootBases::Read(part<MainWindowState>().Base.BaseFolder().str());
    EXPECT_EQ(kept.source.base.PathNB, chosen.source.base.PathNB);
    EXPECT_EQ(kept.source.base.NameNB, QStringLiteral("Вторая база"));
    EXPECT_EQ(kept.reference.rayon.RAYON, otherRayon(2));
    EXPECT_EQ(kept.reference.rayon.Naim, chosen.reference.rayon.Naim);
    EXPECT_TRUE(kept.useReference);
    SootBases again;
    EXPECT_FALSE(choose(
        [&](TSelectRuvudoduvDialog1& d, ui::ScriptedMessages& boxes) {
            EXPECT_EQ(d.PanelName1->text(), QStringLiteral(" Вторая база"));
            EXPECT_TRUE(d.OkButton1->isEnabled());
            clickOn(d.CancelButton1);
        },
        again));
    unchanged();
    EXPECT_EQ(SootBases::Read(part<MainWindowState>().Base.BaseFolder().str()).source.rayon.RAYON, otherRayon(0))
        << "a cancel writes nothing";
}

TEST_F(SelectRuvudoduv, ARememberedFolderThatHoldsNoBaseIsShownAndRefused)
{
    QDir().mkpath(root + QStringLiteral("/NB/EMPTY"));
    SootBases b;
    b.source.base = install;
    b.source.base.PathNB = QStringLiteral("K:\\NB\\EMPTY\\");
    b.source.rayon.RAYON = QStringLiteral("01");
    b.reference = b.source;
    b.reference.base.PathNB = QStringLiteral("K:\\NB\\OTHER_G\\");
    b.Write(part<MainWindowState>().Base.BaseFolder().str());
    SootBases chosen;
    EXPECT_FALSE(choose(
        [&](TSelectRuvudoduvDialog1& d, ui::ScriptedMessages& boxes) {
            // The folders on this machine, not the stored paths of another.
            EXPECT_EQ(d.PanelPath1->text(), u' ' + root + QStringLiteral("/NB/EMPTY/")) << "offered, not used unseen";
            EXPECT_EQ(d.PanelPath2->text(), u' ' + root + QStringLiteral("/NB/OTHER_G/"));
            EXPECT_EQ(d.PanelPath0->text(), u' ' + part<MainWindowState>().Base.BaseFolder().withSlash());
            boxes.expect(QStringLiteral("Путь K:\\NB\\EMPTY\\ не найден!"));
            clickOn(d.OkButton1);
            EXPECT_TRUE(d.isVisible());
            pressKey(Qt::Key_Escape);
        },
        chosen));
    unchanged();
}

} // namespace
