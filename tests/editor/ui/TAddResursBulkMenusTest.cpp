// The dialogs and popups of the editor's commands over a whole price file on
// the demo base G: the parameter dialog's captions, refusal and kept scope,
// the region chooser, the popups' captions and states, and a percentage
// command run from its popup that closes the editor to open it again.

#include "editor/ui/TAddResursBulkMenus.h"

#include "calculation/InstallCalculation.h"
#include "support/NoCalculationDialogs.h"

#include "editor/ui/TAddResursDialog1.h"
#include "editor/ui/TInputProcentNRSPDialog1.h"
#include "editor/ui/TSelectRayonsDialog1.h"
#include "platform/ui/DialogRunner.h"
#include "regions/model/RayonFields.h"
#include "regions/model/TForm1Rayon.h"
#include "support/DemoBaseFixture.h"
#include "support/EditorPortsOf.h"
#include "support/ScriptedProtocols.h"

#include "core/WIniFile.h"
#include "edits/NormaPricing.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

using testing_support::DemoBaseFixture;
using testing_support::u8;

// Routes the program's dialogs to a scripted runner for as long as the object lives. The runner is
// a member, so it already exists when the constructor body hands out its address. The destructor
// body withdraws that address before the member is destroyed, so no pointer to a dead runner stays
// installed.
class ScopedDialogs {
public:
    ScopedDialogs() { ui::installDialogs(&runner); }
    ~ScopedDialogs() { ui::installDialogs(nullptr); }
    ui::ScriptedDialogs runner;
};

// Tests refer to regions by their index in the list read at set-up, and the choosers and tabs are
// expected to show the same order.
class BulkMenusTest : public DemoBaseFixture {
protected:
    testing_support::RecordingProtocols protocols;
    EditorPorts editorPorts() { return testing_support::EditorPortsOf(*form, protocols); }

    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        // Read after the base is open, because the list comes from the form's current base.
        regions = TForm1Rayon(*form).GetRayonList();
    }

    // Gives the code of the first planned position with this price kind, or an empty string when
    // the plan has none.
    QString codeOfKind(char kind) const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == kind)
                return p.code;
        return {};
    }

    std::vector<RegionState::sRayon> regions;
};

TEST_F(BulkMenusTest, TheParameterDialogFollowsKindFlagAndCode)
{
    MainWindowState& state = part<MainWindowState>();
    struct Case {
        int kind;
        bool exclude;
        const char* kod;
        const char* caption;
        const char* label;
        const char* all;
        bool procentShown;
    };
    // Kind 6 speaks of НР, 7 of СП and 8 of both from labour. The noun comes from the first letter
    // of the code, in either case: "т1-1-1" still gives the transport wording. A code starting
    // with С has no noun here, so the expected texts of that row end in a space.
    const Case cases[] = {
        {6, false, "Х91-0101", "Внесение процента НР для машин", "Процент НР:", "Внести процент НР для всех машин (Х)",
         true},
        {6, true, "т1-1-1", "Исключение НР для перевозок", "", "Исключить НР для всех перевозок (Т)", false},
        {7, false, "У1-01-001", "Внесение процента СП для укрупненных нормативов",
         "Процент СП:", "Внести процент СП для всех укрупненных нормативов (У)", true},
        {7, true, "С101-0001", "Исключение СП для ", "", "Исключить СП для всех ", false},
        {8, false, "У1-01-001", "Расчет НР и СП от трудозатрат укрупненных нормативов",
         "Заработная плата за один час, руб:", "Внести НР и СП для всех укрупненных нормативов (У)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TInputProcentNRSPDialog1 d;
        d.SetParams(state.GetIniFileName(), state.Base.BaseFolder().str(), c.kind, u8("12.5"), u8(c.kod), c.exclude);
        EXPECT_EQ(d.windowTitle(), u8(c.caption));
        EXPECT_EQ(d.ProcentLabel1->text(), u8(c.label));
        EXPECT_EQ(d.AllMashineRadioButton1->text(), u8(c.all));
        // Asks isHidden and not isVisible, because the dialog is never shown and a child of an
        // unshown window is not visible whatever its own state. Excluding needs no value, so the
        // field is hidden in those rows, yet its text is still filled.
        EXPECT_EQ(!d.ProcentEdit1->isHidden(), c.procentShown);
        EXPECT_EQ(!d.ProcentEdit2->isHidden(), c.kind == 8);
        EXPECT_EQ(d.ProcentEdit1->text(), u8("12.5"));
    }
}

TEST_F(BulkMenusTest, TheParameterDialogRefusesAnEmptyContextAndKeepsTheScope)
{
    MainWindowState& state = part<MainWindowState>();
    TInputProcentNRSPDialog1 d;
    d.SetParams(state.GetIniFileName(), state.Base.BaseFolder().str(), 6, QString(), u8("Х91-0101"), false);
    // Called directly, as nothing shows the dialog here. With no scope kept yet, it falls back to
    // all positions.
    d.FormShow();
    EXPECT_TRUE(d.AllMashineRadioButton1->isChecked());
    // Sent as key presses so that the field's own input handling runs: the typed comma must arrive
    // as a point. The value passed in was empty, so the typed text is the whole content.
    QTest::keyClicks(d.ProcentEdit1, u8("7,25"));
    EXPECT_EQ(d.ProcentEdit1->text(), u8("7.25"));
    d.ContextKodMashineRadioButton1->setChecked(true);
    // Registered before the click, since the message comes up while the click is being handled.
    ui.messages.expect(u8("Не задан контекст кода!"));
    d.OkButton1->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.ContextKodEdit1->setText(u8(" 0101 "));
    d.OkButton1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    int scope = -1;
    QString p1, context, p2;
    d.GetParams(scope, p1, context, p2);
    // Scope 1 stands for the context choice, and the context " 0101 " comes back without its outer
    // spaces.
    EXPECT_EQ(scope, 1);
    EXPECT_EQ(p1, u8("7.25"));
    EXPECT_EQ(context, u8("0101"));

    // The next showing restores the scope and the context; the labour command
    // offers all positions only, with the values of nb.ini.
    TInputProcentNRSPDialog1 again;
    // The scope was accepted under kind 6 and is read back under kind 7, so the two kinds share
    // what is kept.
    again.SetParams(state.GetIniFileName(), state.Base.BaseFolder().str(), 7, QString(), u8("Х91-0101"), false);
    again.FormShow();
    EXPECT_TRUE(again.ContextKodMashineRadioButton1->isChecked());
    EXPECT_EQ(again.ContextKodEdit1->text().trimmed(), u8("0101"));
    const QString nbIni = state.Base.BaseFolder().file(u"nb.ini").str();
    // Must be written before the labour dialog gets its parameters. That dialog is passed an empty
    // value, so the 250 it shows can only come from the file.
    WIniFile().WriteString(nbIni, u8("Calculation"), u8("BUR_ZP_Hour"), u8("250"));
    TInputProcentNRSPDialog1 labour;
    labour.SetParams(state.GetIniFileName(), state.Base.BaseFolder().str(), 8, QString(), u8("У1-01-001"), false);
    labour.FormShow();
    // The kept scope is still the context one at this point, and kind 8 overrides it.
    EXPECT_TRUE(labour.AllMashineRadioButton1->isChecked());
    EXPECT_FALSE(labour.ContextKodEdit1->isEnabled());
    EXPECT_EQ(labour.ProcentEdit1->text(), u8("250"));
}

TEST_F(BulkMenusTest, TheRegionChooserTakesTheTickedRegionsInListOrder)
{
    ASSERT_GE(regions.size(), 3u);
    ScopedDialogs dialogs;
    TSelectRayonsDialog1 d;
    d.SetParams(part<MainWindowState>().Install.PathNB, false, regions[2].RAYON, true);
    ASSERT_EQ(d.Listed().size(), regions.size());
    EXPECT_EQ(d.CheckListBox1->item(2)->checkState(), Qt::Checked);
    // Nothing ticked is refused; then the first is ticked too.
    dialogs.runner.expect(u8("TSelectRayonsDialog1"), [&](QDialog&) {
        // The script stands in for the user while Execute waits, and the value it returns is the
        // dialog's outcome. Region 2 is ticked before region 0 on purpose: the result must still
        // be 0, then 2, which shows that list order counts and not the order of ticking.
        d.CheckListBox1->item(2)->setCheckState(Qt::Unchecked);
        ui.messages.expect(u8("Не выбраны районы!"));
        d.OkButton1->click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.CheckListBox1->item(2)->setCheckState(Qt::Checked);
        d.CheckListBox1->item(0)->setCheckState(Qt::Checked);
        d.OkButton1->click();
        return d.result();
    });
    ASSERT_TRUE(d.Execute());
    ASSERT_EQ(d.Chosen().size(), 2u);
    EXPECT_EQ(d.Chosen()[0].RAYON, regions[0].RAYON);
    EXPECT_EQ(d.Chosen()[1].RAYON, regions[2].RAYON);

    // Cancel chooses nothing, even after an earlier choice.
    dialogs.runner.expect(u8("TSelectRayonsDialog1"), [](QDialog&) { return int(QDialog::Rejected); });
    // The earlier choice of two regions must not survive, or a caller reading Chosen after a
    // cancel would work on stale regions.
    EXPECT_FALSE(d.Execute());
    EXPECT_TRUE(d.Chosen().empty());
}

TEST_F(BulkMenusTest, ASingleListedRegionIsTakenWithoutShowing)
{
    MainWindowState& state = part<MainWindowState>();
    ScopedDialogs dialogs; // no dialog expected
    TSelectRayonsDialog1 d;
    // Only current-price regions: the demo base pairs them with base regions.
    d.SetParams(state.Install.PathNB, true, QString(), true);
    const size_t current = d.Listed().size();
    // Shows that current-price regions exist before the cut, so that their absence at the end is
    // due to the deleted rows.
    ASSERT_GT(current, 1u);
    // A base with one region: rayon.dbf cut to its first row.
    const QString rayon = prices::RayonFilePath(state.Install.PathNB);
    {
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, rayon, 0));
        t->First();
        // Steps past the first row, which is the one to stay. The loop below has no Next of its
        // own and relies on Delete to bring the following record under the cursor.
        t->Next();
        while (!t->Eof())
            t->Delete();
        // The table is closed before SetParams reads the file again.
        WDbfFile().Close(t);
    }
    d.SetParams(state.Install.PathNB, false, QString(), true);
    ASSERT_EQ(d.Listed().size(), 1u);
    EXPECT_TRUE(d.Execute());
    EXPECT_EQ(d.Chosen().size(), 1u);
    // The choice was made without asking: the runner has recorded no dialog.
    EXPECT_EQ(dialogs.runner.shown().size(), 0);
    // Only current-price regions, and none left.
    d.SetParams(state.Install.PathNB, true, QString(), true);
    ui.messages.expect(u8("В нормативной базе нет районов с текущими ценами!"));
    // The one row left is not a current-price region, so the filtered list is empty and the
    // command is refused with a message.
    EXPECT_FALSE(d.Execute());
}

TEST_F(BulkMenusTest, PopupsFollowTheCodeAndTheFuelCodeBoxes)
{
    TAddResursDialog1 editor(*form, view, editorPorts(), {});
    auto* label = new QLabel(u8("Бензин:"), &editor);
    label->setObjectName(u8("BenzinLabel1"));
    auto* kod = new QLineEdit(&editor);
    kod->setObjectName(u8("BenzinKodEdit1"));
    auto* nrLabel = new QLabel(u8("НР:"), &editor);
    nrLabel->setObjectName(u8("NR_Label1"));
    auto* menus = editor.findChild<TAddResursBulkMenus*>();
    ASSERT_NE(menus, nullptr);
    // Runs after the labels exist, and the checks below show that it has given them a custom
    // context menu.
    menus->Attach();
    EXPECT_EQ(label->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(nrLabel->contextMenuPolicy(), Qt::CustomContextMenu);

    // A code of blanks counts as empty: there is nothing to spread over the machines, but clearing
    // stays possible.
    for (const char* text : {"", "   "}) {
        kod->setText(u8(text));
        // The popup number counts from 1 while the item arrays count from 0, so popup 1 goes with
        // item 0.
        menus->FuelPopupMenuPopup(1);
        EXPECT_FALSE(menus->AddKodItem[0]->isEnabled());
        EXPECT_TRUE(menus->ClearKodItem[0]->isEnabled());
    }
    kod->setText(u8("с101-0001"));
    menus->FuelPopupMenuPopup(1);
    EXPECT_TRUE(menus->AddKodItem[0]->isEnabled());
    EXPECT_EQ(menus->AddKodItem[0]->text(), u8("Внести текущий код бензина по всем машинам"));

    struct Case {
        const char* kod;
        const char* set;
        const char* exclude;
    };
    // Here a С code shares the transport wording with Т, unlike in the parameter dialog, where it
    // gets no noun.
    for (const Case& c :
         {Case{"х91-0101", "Внести процент НР по машинам", "Исключить НР по машинам"},
          Case{"Т1-1-1", "Внести процент НР по транспорту", "Исключить НР по транспорту"},
          Case{"С1-1", "Внести процент НР по транспорту", "Исключить НР по транспорту"},
          Case{"у1-01-001", "Внести процент НР по укрупненным нормативам", "Исключить НР по укрупненным нормативам"}}) {
        editor.Kod_Edit1->setText(u8(c.kod));
        menus->NR_PopupMenu1Popup();
        EXPECT_EQ(menus->InputProcentNRItem1->text(), u8(c.set)) << c.kod;
        EXPECT_EQ(menus->DeleteProcentNRItem1->text(), u8(c.exclude)) << c.kod;
        // This editor was built with empty aids, so the labour item stays off even for the
        // "у1-01-001" code.
        EXPECT_FALSE(menus->CalcNRSP_For_Trud1->isEnabled()) << "no labour of a norm without the calculation";
    }
    // With the calculation's labour of a norm: on for an enlarged norm only.
    testing_support::NoCalculationDialogs calculation;
    InstallCalculation(*world, calculation);
    PositionEditorAids aids;
    // The pricing port is what this editor's aids have and the first one's lack.
    aids.pricing = &PartOf<PortTable>(*form).Get<NormaPricing>();
    TAddResursDialog1 priced(*form, view, editorPorts(), aids);
    auto* pricedMenus = priced.findChild<TAddResursBulkMenus*>();
    ASSERT_NE(pricedMenus, nullptr);
    pricedMenus->Attach();
    for (const auto& [kod, enabled] : {std::pair{"у1-01-001", true}, {"х91-0101", false}, {"Т1-1-1", false}}) {
        priced.Kod_Edit1->setText(u8(kod));
        pricedMenus->NR_PopupMenu1Popup();
        EXPECT_EQ(pricedMenus->CalcNRSP_For_Trud1->isEnabled(), enabled) << kod;
    }
}

// Follows one command from end to end: the popup item asks for the percentage, then for the
// regions, writes the price table, reports, and closes the editor with the data needed to open it
// at the same region.
TEST_F(BulkMenusTest, APercentageSetFromThePopupClosesTheEditorToOpenItAgain)
{
    MainWindowState& state = part<MainWindowState>();
    ASSERT_GE(regions.size(), 2u);
    TAddResursDialog1 editor(*form, view, editorPorts(), {});
    editor.FormActivate();
    auto* nrPrc = new QLineEdit(u8("4,5"), &editor);
    // The command finds this field by its object name. Its "4,5" must reach the parameter dialog
    // as "4.5".
    nrPrc->setObjectName(u8("NR_PRC_Edit1"));
    const QString machine = codeOfKind('x');
    editor.Kod_Edit1->setText(machine);
    {
        // Keeps the tab change from setting off the editor's own handlers. The inner block ends
        // the silence before the command runs.
        const QSignalBlocker quiet(editor.RayonTabControl1);
        editor.RayonTabControl1->setCurrentIndex(1);
    }
    auto* menus = editor.findChild<TAddResursBulkMenus*>();

    ScopedDialogs dialogs;
    dialogs.runner.expect(u8("TInputProcentNRSPDialog1"), [](QDialog& d) {
        auto& p = static_cast<TInputProcentNRSPDialog1&>(d);
        EXPECT_EQ(p.ProcentEdit1->text(), u8("4.5"));
        p.AllMashineRadioButton1->setChecked(true);
        p.OkButton1->click();
        return p.result();
    });
    dialogs.runner.expect(u8("TSelectRayonsDialog1"), [this](QDialog& d) {
        auto& s = static_cast<TSelectRayonsDialog1&>(d);
        // Ticks region 1 alone and clears the rest, whatever the chooser had ticked beforehand.
        for (int i = 0; i < s.CheckListBox1->count(); ++i)
            s.CheckListBox1->item(i)->setCheckState(i == 1 ? Qt::Checked : Qt::Unchecked);
        s.OkButton1->click();
        return s.result();
    });
    ui.messages.expect(u8("Выполнение команды закончено."));
    // Runs the whole command before returning, so both scripts and the closing message must be in
    // place by now.
    menus->InputProcentNRItem1->trigger();
    EXPECT_EQ(editor.NavigateResult, 2);
    EXPECT_EQ(editor.RayonIndex, 1);
    EXPECT_EQ(editor.GetRayon().RAYON, regions[1].RAYON);
    // The editor closes without being accepted. The reopening is signalled by NavigateResult, not
    // by the dialog's result.
    EXPECT_EQ(editor.result(), QDialog::Rejected);

    WDbfFile::TablePtr t;
    ASSERT_TRUE(WDbfFile().Open(t, state.Base.File(schema::TableId::ZPozX).str(), 0));
    // Each region has its own column, so the name is built for region 1, the one ticked above.
    const QByteArray name = prices::RegionFieldName(regions[1], "NR_PRC_X");
    for (t->First(); !t->Eof(); t->Next()) {
        const dbf::Field& f = t->FieldByName(QLatin1String(name));
        // Stored values are packed. The text is padded with spaces to the full field width before
        // unpacking, and the length passed is twice the field size. Every row must read 4.5, as
        // the scope was all machines.
        EXPECT_EQ(state.CommonDll->Upacks_r(f.AsString().leftJustified(f.Size(), ' '), 2 * f.Size()).trimmed(), "4.5");
    }
}

} // namespace

// Nothing here calls Attach or adds labels: building the editor must be enough to wire its own
// five fuel labels.
TEST_F(BulkMenusTest, TheMachinePageFuelLabelsCarryTheirPopups)
{
    TAddResursDialog1 editor(*form, view, editorPorts(), {});
    for (const char* name :
         {"BenzinLabel1", "DizToplivoLabel1", "ElEnergLabel1", "SgatVozduhLabel1", "GidravlGidkostLabel1"}) {
        auto* label = editor.findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->contextMenuPolicy(), Qt::CustomContextMenu) << name;
    }
}
