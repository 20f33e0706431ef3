// "Параметры удаления норматива" through the modal runner: "Принять" only
// with a version (not blanks) and one of the two ticked, on every change;
// the versions given back as typed; "..." gives the box the versions ticked
// in the editions chooser, cut to four characters, and its cancel keeps
// the box.

#include "copypaste/ui/TVidNormaDialog1.h"

#include "contents/ui/TSelectVersionDialog1.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using testing_support::TempDir;

namespace {

class VidNormaDialogTest : public testing::Test {
protected:
    VidNormaDialogTest() : owned(MakeTForm1(dir.file("bin"))), form(*owned)
    {
        TCommonDLL::SetProgramDir(program.path);
        PartOf<MainWindowState>(form).CommonDll = std::make_unique<TCommonDLL>();
    }
    ~VidNormaDialogTest() override
    {
        EXPECT_EQ(ui.dialogs.pending(), 0);
        TCommonDLL::SetProgramDir(QString());
    }
    static TForm1DeletePositions::VersionParams params(const QString& versions, bool rates, bool resources)
    {
        TForm1DeletePositions::VersionParams p;
        p.Versions = versions;
        p.DeleteEdRaszenka = rates;
        p.DeleteResurs = resources;
        p.BaseFolder = QStringLiteral("/no/such/base");
        return p;
    }
    // The chooser lists the editions 0001, 0002 and 0003 (codes five long);
    // `tick` ticks some of them and `result` closes it.
    void chooser(std::vector<int> tick, int result)
    {
        ui.dialogs.expect(QStringLiteral("SelectVersionDialog1"), [tick, result](QDialog& dialog) {
            auto& d = static_cast<TSelectVersionDialog1&>(dialog);
            d.SetEntries({{QStringLiteral("00011"), QStringLiteral("0001 первая")},
                          {QStringLiteral("00022"), QStringLiteral("0002 вторая")},
                          {QStringLiteral("00033"), QStringLiteral("0003 третья")}});
            for (int i : tick)
                d.CheckListBox1->item(i)->setCheckState(Qt::Checked);
            return result;
        });
    }
    TempDir dir;
    testing_support::TestProgramFolder program{dir.file("bin"), false};
    TForm1Ptr owned;
    TForm1& form;
    testing_support::ScopedScriptedWidgets ui;
};

} // namespace

TEST_F(VidNormaDialogTest, AcceptNeedsAVersionAndOneOfTheTwoTicked)
{
    struct Case {
        const char* versions;
        bool rates, resources, enabled;
    } const cases[] = {
        {"", true, true, false},     {"   ", true, true, false},  {"0001", false, false, false},
        {"0001", true, false, true}, {"0001", false, true, true}, {" 0001 0002 ", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.versions);
        TVidNormaDialog1 d(form);
        d.SetVidNormaParams(params(QString::fromUtf8(c.versions), c.rates, c.resources));
        EXPECT_EQ(d.OkButton1->isEnabled(), c.enabled);
        // The same state reached by typing and clicking from an empty dialog.
        TVidNormaDialog1 typed(form);
        typed.SetVidNormaParams(params(QString(), true, true));
        EXPECT_FALSE(typed.OkButton1->isEnabled());
        typed.VersionEdit1->setText(QString::fromUtf8(c.versions));
        if (!c.rates)
            typed.DeleteEdRaszenkaCheckBox1->click();
        if (!c.resources)
            typed.DeleteResursCheckBox1->click();
        EXPECT_EQ(typed.OkButton1->isEnabled(), c.enabled);
        // The versions come back as typed, not trimmed.
        EXPECT_EQ(typed.GetVidNormaParams().Versions, QString::fromUtf8(c.versions));
        EXPECT_EQ(typed.GetVidNormaParams().DeleteEdRaszenka, c.rates);
        EXPECT_EQ(typed.GetVidNormaParams().DeleteResurs, c.resources);
        EXPECT_EQ(typed.GetVidNormaParams().BaseFolder, QStringLiteral("/no/such/base"));
    }
}

TEST_F(VidNormaDialogTest, TheChooserGivesTheTickedVersionsAndItsCancelKeepsTheBox)
{
    TVidNormaDialog1 d(form);
    d.SetVidNormaParams(params(QStringLiteral("0009"), true, false));
    chooser({0, 2}, QDialog::Rejected);
    d.ListButton1Click();
    EXPECT_EQ(d.VersionEdit1->text(), QStringLiteral("0009"));

    chooser({2, 0}, QDialog::Accepted);
    d.ListButton1Click();
    EXPECT_EQ(d.VersionEdit1->text(), QStringLiteral("0001 0003")) << "list order, four characters, the box replaced";
    EXPECT_TRUE(d.OkButton1->isEnabled());

    chooser({}, QDialog::Accepted);
    d.ListButton1Click();
    EXPECT_EQ(d.VersionEdit1->text(), QString());
    EXPECT_FALSE(d.OkButton1->isEnabled());
}
