// The book tabs over the demo base G: the contents tree bound at opening,
// variant 2 filled on its first showing, the place of variant 1 kept over a
// visit to variant 2 and used once, the tree cleared when the base closes.

#include "mainwindow/position/DemoBaseFixture.h"

#include "core/WIniFile.h"
#include "mainwindow/kniga/KnigaNodeColors.h"
#include "mainwindow/kniga/TForm1KnigaTabs.h"
#include "mainwindow/kniga/TreeViewPort.h"
#include "mainwindow/kniga/WKnigaID.h"
#include "mainwindow/openbase/TForm1CloseBase.h"
#include "platform/dbf/Table.h"

using namespace testing_support;

// Binds the book tree to a headless view owned by the fixture and joins the tab commands to the
// opening and closing of the base, so the tests drive the tabs without a real tree widget.
class KnigaTabs : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        form->BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        form->Hooks.BaseOpened.push_back([this] { tabs().KnigaIDOnBaseOpened(); });
        // Goes to the front of the list, ahead of the closing hooks already registered, while the
        // opening hook is appended behind the earlier ones.
        form->Hooks.BaseClosing.insert(form->Hooks.BaseClosing.begin(), [this] { tabs().ClearKnigaID(); });
    }
    void TearDown() override
    {
        // The binding gave out a pointer to this fixture's tree, which is destroyed before the
        // members of the base class. Dropping KnigaID first keeps it from outliving that tree.
        form->KnigaID.reset();
        DemoBaseFixture::TearDown();
    }
    // A new object is built on each call, so anything that must last between two tab commands has
    // to live in the form or the view.
    TForm1KnigaTabs tabs() { return TForm1KnigaTabs(*form, view); }

    kniga::HeadlessTreeView tree;
};

TEST_F(KnigaTabs, TheOpeningBindsTheTreeAndVariantTwoFillsItOnItsFirstShowing)
{
    open('G');
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(*form);
    ASSERT_NE(kniga, nullptr);
    // Opening only binds the tree; the rows appear with the first showing of the tab below.
    EXPECT_EQ(kniga->Model()->rowCount(), 0);

    tabs().KnigaIDTabSheet1Show();
    EXPECT_GT(kniga->Model()->rowCount(), 0);
    ASSERT_NE(kniga->Selected(), nullptr);
    EXPECT_EQ(kniga->Selected()->Row, 0);
    EXPECT_TRUE(view.text("PanelForName1").startsWith(QStringLiteral("Оглавление: ")));
    EXPECT_EQ(form->RaszenkiListKey, kniga->GetSelectedID());

    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    // The same pointer is read after closing: the tree is emptied, not destroyed.
    EXPECT_EQ(kniga->Model()->rowCount(), 0);
    EXPECT_TRUE(form->RaszenkiListKey.isEmpty());
}

TEST_F(KnigaTabs, VariantOneComesBackToTheSameCollectionFilterAndRowOnce)
{
    // Collection 1 and the last row are both away from the defaults, so a return to the first
    // collection or row would fail the checks.
    open('G', 1);
    dbf::Table& t = *form->O_POZ_Table;
    t.Last();
    const quint32 row = t.RecNo();
    const QByteArray tip = form->CurSbornik.TIP, sbor = form->CurSbornik.SBOR;

    tabs().KnigaIDTabSheet1Show();
    ASSERT_TRUE(form->SavedView.Saved);
    // The row and the name are changed on purpose, so the later checks pass only if both are
    // really restored.
    t.First();
    form->CurSbornik.Naim = QStringLiteral("другой");

    tabs().KnigaTabSheet1Show();
    EXPECT_FALSE(form->SavedView.Saved);
    EXPECT_EQ(form->CurSbornik.TIP, tip);
    EXPECT_EQ(form->CurSbornik.SBOR, sbor);
    EXPECT_NE(form->CurSbornik.Naim, QStringLiteral("другой"));
    EXPECT_EQ(t.RecNo(), row);

    // Shown again without a visit to variant 2: nothing is restored a second time.
    t.First();
    // If the saved place were used twice, the table would jump back to the last row instead of
    // staying on this one.
    const quint32 first = t.RecNo();
    tabs().KnigaTabSheet1Show();
    EXPECT_EQ(t.RecNo(), first);
}

namespace {

class NoColourChosen : public KnigaDialogPort {
public:
    bool runOglavlColorTable(KnigaNodeColors&) override
    {
        ++runs;
        return false;
    }
    int runs = 0;
};

} // namespace

TEST_F(KnigaTabs, TheBoundTreeTakesTheStoredColoursAndTheCommandRepaintsEvenOnCancel)
{
    const QString section = QStringLiteral("SelectTable");
    // Written before the base is opened, because the tree takes its colours when it is bound. Kind
    // T gets the stored 5, while kind S, which has no entry written here, reads 32768.
    WIniFile().WriteInteger(form->IniFileName, section, QStringLiteral("TABLE_Color"), 5);
    WIniFile().WriteBool(form->IniFileName, section, QStringLiteral("bFontBold"), false);
    open('G');
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(*form);
    ASSERT_NE(kniga, nullptr);
    EXPECT_EQ(kniga->GetKindColor('T'), 5u);
    EXPECT_EQ(kniga->GetKindColor('S'), 32768u);
    EXPECT_FALSE(kniga->GetLevelStyle(2).Bold);

    NoColourChosen dialogs;
    // Opening may already have refreshed the view, so the count is compared with this value and
    // not with zero. It must grow although the dialog returns false, and the colour stays 5.
    const int repaints = view.refreshed;
    tabs().NodesColorItem1Click(dialogs);
    EXPECT_EQ(dialogs.runs, 1);
    EXPECT_GT(view.refreshed, repaints);
    EXPECT_EQ(kniga->GetKindColor('T'), 5u);
}
