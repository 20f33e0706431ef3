// The parameter dialog of report forms: binding by the names of the controls,
// the dependency rules of its pages, typed numbers, the font editor, the
// buttons and the save and load dialogs, run through the scripted runner.

#include "reportengine/ui/TPrmOutFrm.h"

#include "support/TestUi.h"
#include "support/TestUiWidgets.h"
#include "support/Unprivileged.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using testing_support::u8;

namespace {

// For ASCII names and numbers only; Cyrillic texts go through u8, since Latin-1 would garble them.
QString L(const char* latin)
{
    return QString::fromLatin1(latin);
}

// A form's set with a part of the keys: a bold norm, the top margins, the
// page, one dependency pair, two widths of A4 portrait and one of A4
// landscape, one font; no column visibility.
CtFrmParameters PartialSet()
{
    CtFrmParameters set;
    CtFrmParams& p = set.Params();
    p.Set("NormaBold", CtFrmParam("NormaBold", true));
    p.Set("MarginTopWidthPT", CtFrmParam("MarginTopWidthPT", "1.5"));
    // Registered although the set is portrait, so that a control hidden by orientation can be told
    // from one hidden for lack of a key.
    p.Set("MarginTopWidthLS", CtFrmParam("MarginTopWidthLS", "2"));
    p.Set("PageSize", CtFrmParam("PageSize", 0));
    p.Set("OrientPortrait", CtFrmParam("OrientPortrait", true));
    p.Set("OrientLandScape", CtFrmParam("OrientLandScape", false));
    // The first key is off and the second on, so the dependent box has to come up disabled and
    // still checked.
    p.Set("ShowResources", CtFrmParam("ShowResources", false));
    p.Set("HideNeuchtRes", CtFrmParam("HideNeuchtRes", true));
    // Name is added before code on purpose: the table has to show them by key, not in the order
    // they were added.
    set.Widths().Set("ColNameA4PT", CtFrmParamRow_Width("ColNameA4PT", u8("Наименование"), 5.5L));
    set.Widths().Set("ColCodeA4PT", CtFrmParamRow_Width("ColCodeA4PT", u8("Шифр"), 2.5L));
    set.Widths().Set("ColNameA4LS", CtFrmParamRow_Width("ColNameA4LS", u8("Наименование"), 7.0L));
    set.FontSizes().Set("FontRazdel",
                        CtFrmParamFont_Size("FontRazdel", u8("Раздел"), FontCut(true, false, false, 10), 1));
    // The section becomes the heading [TestForm] in the saved files.
    set.SetSection("TestForm");
    return set;
}

// count() also covers tabs hidden through setTabVisible, so the expected lists match only when
// unused tabs are really removed from the widget.
QStringList TabTexts(QTabWidget* tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

} // namespace

// Controls are bound by name: the part after the underscore is the parameter key. A control whose
// key is in the set gets tag 1 and stays; one without a key keeps tag 0 and is hidden, and a tab
// left with nothing to show goes away.
TEST(TPrmOutFrm, APartialSetShowsOnlyItsControls)
{
    testing_support::ScopedScriptedWidgets ui;
    CtFrmParameters live = PartialSet(), defaults = PartialSet();
    TPrmOutFrm dialog;
    dialog.SetParams(live, defaults);
    dialog.SetTitle(u8("Проверочная форма"));
    dialog.FormActivate();
    // The second activation must change nothing. Binding twice would show up below as doubled
    // table rows or lost tabs.
    dialog.FormActivate();
    EXPECT_EQ(dialog.windowTitle(), u8("Параметры формы \"Проверочная форма\""));

    auto* bold = dialog.control<QCheckBox>(L("CheckBox_NormaBold"));
    ASSERT_TRUE(bold);
    // The dialog is never shown here, so isVisible would be false for every control; isHidden
    // reads the control's own flag instead.
    EXPECT_FALSE(bold->isHidden());
    EXPECT_TRUE(bold->isChecked());
    EXPECT_EQ(bold->property("tag").toInt(), 1);
    auto* center = dialog.control<QCheckBox>(L("CheckBox_RazdelCenter"));
    EXPECT_TRUE(center->isHidden());
    EXPECT_EQ(center->property("tag").toInt(), 0);
    EXPECT_EQ(dialog.control<QLineEdit>(L("Edit_MarginTopWidthPT"))->text(), L("1.5"));
    EXPECT_FALSE(dialog.control(L("Edit_MarginTopWidthPT"))->isHidden());
    EXPECT_TRUE(dialog.control(L("Edit_MarginTopWidthLS"))->isHidden()) << "portrait shows the PT margins";
    // Hidden for another reason than the landscape margin above: this key is not in the set at
    // all.
    EXPECT_TRUE(dialog.control(L("Edit_MarginBottomWidthPT"))->isHidden());
    EXPECT_TRUE(dialog.control<QRadioButton>(L("RadioButton_OrientPortrait"))->isChecked());
    // The orientation stands on two tabs. The RadioButton2 twins follow the same parameter as the
    // first pair.
    EXPECT_TRUE(dialog.control<QRadioButton>(L("RadioButton2_OrientPortrait"))->isChecked());
    EXPECT_FALSE(dialog.control<QRadioButton>(L("RadioButton2_OrientLandScape"))->isChecked());
    // Bound through its rule: ShowResources off disables HideNeuchtRes.
    EXPECT_FALSE(dialog.control(L("CheckBox_HideNeuchtRes"))->isEnabled());
    // Disabling does not clear the mark, so the stored value survives while its parent option is
    // off.
    EXPECT_TRUE(dialog.control<QCheckBox>(L("CheckBox_HideNeuchtRes"))->isChecked());

    EXPECT_EQ(TabTexts(dialog.PageControl_Params), (QStringList{u8("Лист"), u8("Вид"), u8("Столбцы"), u8("Строки")}));
    EXPECT_EQ(TabTexts(dialog.findChild<QTabWidget*>(L("PageControl2"))), (QStringList{u8("Общие"), u8("Шрифты")}));
    // No visibility and no merge key: only "Ширина", kept by its copies.
    EXPECT_EQ(TabTexts(dialog.findChild<QTabWidget*>(L("PageControl4"))), (QStringList{u8("Ширина")}));
    EXPECT_EQ(TabTexts(dialog.findChild<QTabWidget*>(L("PageControl5"))), (QStringList{u8("Ресурсы")}));
    EXPECT_TRUE(dialog.control(L("CheckListBox_ColsShowA4PT"))->property("tag").toInt() == 0);

    // Widths of the list's format in key order, rows numbered from 1.
    auto* a4pt = dialog.control<QTableWidget>(L("ValueListEditor_ColsShowA4PT"));
    // ColCodeA4PT sorts before ColNameA4PT, so the code is in row 0 although it was added second.
    ASSERT_EQ(a4pt->rowCount(), 2);
    EXPECT_EQ(a4pt->item(0, 0)->text(), u8("Шифр"));
    EXPECT_EQ(a4pt->item(0, 1)->text(), L("2.5"));
    EXPECT_EQ(a4pt->item(1, 0)->text(), u8("Наименование"));
    EXPECT_EQ(a4pt->item(1, 1)->text(), L("5.5"));
    EXPECT_EQ(a4pt->horizontalHeaderItem(1)->text(), u8("Ширина (см)"));
    EXPECT_FALSE(a4pt->isHidden());
    EXPECT_TRUE(dialog.control(L("ValueListEditor_ColsShowA4LS"))->isHidden());
    // The landscape list is filled although it is hidden, so switching the orientation only has to
    // show it.
    EXPECT_EQ(dialog.control<QTableWidget>(L("ValueListEditor_ColsShowA4LS"))->rowCount(), 1);
    EXPECT_EQ(dialog.control<QTableWidget>(L("ValueListEditor_ColsShowA3PT"))->rowCount(), 0);
    auto* fonts = dialog.control<QTableWidget>(L("ValueListEditor_FontSize"));
    ASSERT_EQ(fonts->rowCount(), 1);
    EXPECT_EQ(fonts->item(0, 0)->text(), u8("Раздел"));
    // A missing bold leaves 13 blanks, and so does the style after it; a missing Upper at the end
    // leaves none. Bold alone therefore gives "10, Bold" and one run of blanks.
    EXPECT_EQ(fonts->item(0, 1)->text(), L("10, Bold") + QString(13, QLatin1Char(' ')));
    EXPECT_TRUE(dialog.BitBtn_SaveAll->isHidden());
    EXPECT_FALSE(dialog.BitBtn_LoadAll->isEnabled());
}

TEST(TPrmOutFrm, AFormWithoutFontsLosesTheFontGroup)
{
    testing_support::ScopedScriptedWidgets ui;
    CtFrmParameters live = PartialSet();
    // Cleared before the defaults are copied, so neither set has a font.
    live.FontSizes().Clear();
    CtFrmParameters defaults = live;
    TPrmOutFrm dialog;
    dialog.SetParams(live, defaults);
    dialog.FormActivate();
    // The parent is the group around the table. It has to go as a whole, and the fonts tab with
    // it.
    EXPECT_TRUE(dialog.control(L("ValueListEditor_FontSize"))->parentWidget()->isHidden());
    EXPECT_EQ(dialog.control(L("ValueListEditor_FontSize"))->property("tag").toInt(), 0);
    EXPECT_EQ(TabTexts(dialog.findChild<QTabWidget*>(L("PageControl2"))), (QStringList{u8("Общие")}));
}

namespace {

// Every key of the dialog registered off (texts "0", index 0), the column
// lists of A4 portrait only.
CtFrmParameters FullSet()
{
    // The probe is only searched for its controls, so a control added to the dialog enters the set
    // without a change here.
    TPrmOutFrm probe;
    CtFrmParameters set;
    for (QWidget* w : probe.findChildren<QWidget*>()) {
        const Str::CStr key = ControlParamKey(w->objectName(), w->property("tag").toInt());
        // An empty key marks a widget that holds no parameter, such as a label or a panel.
        if (key.isEmpty())
            continue;
        // The value has to suit the control: buttons get a boolean, edits and combo boxes a 0.
        // Twins give the same key twice, which sets the same value again.
        if (qobject_cast<QAbstractButton*>(w))
            set.Params().Set(key, CtFrmParam(key, false));
        else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            set.Params().Set(key, CtFrmParam(key, 0));
    }
    // The loop has switched every button off, so one orientation has to be chosen for the dialog
    // to start from a definite page.
    set.Params().Get("OrientPortrait").SetBool(true);
    set.Shows().Set("ColCodeA4PT", CtFrmParamRow_Show("ColCodeA4PT", u8("Шифр"), true));
    set.Shows().Set("ColNameA4PT", CtFrmParamRow_Show("ColNameA4PT", u8("Наименование"), true));
    set.Widths().Set("ColNameA4PT", CtFrmParamRow_Width("ColNameA4PT", u8("Наименование"), 5.5L));
    set.SetSection("TestForm");
    return set;
}

// One user action. Setting a button or a combo box to the value it already has sends no change
// signal, so such an act triggers no rule.
struct Act {
    const char* name;
    int value; // checked (buttons) or index (combo boxes)
};
// The state of one control after the acts. When key is given, checked has to be 0 or 1: with -1
// the stored value would be compared with false.
struct Want {
    const char* name;
    int enabled;               // 1, 0, or -1: not looked at
    int checked;               // 1, 0, or -1
    int hidden;                // 1, 0, or -1
    const char* key = nullptr; // the parameter that must hold `checked`
};

void act(TPrmOutFrm& dialog, const Act& a)
{
    QWidget* w = dialog.control(QString::fromLatin1(a.name));
    // ASSERT leaves only this helper. An unknown name is reported as a failure, but the test goes
    // on with the next act.
    ASSERT_TRUE(w) << a.name;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setChecked(a.value != 0);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentIndex(a.value);
}

} // namespace

TEST(TPrmOutFrm, DependencyRules)
{
    // The acts run in order, and the wants are looked at once, after the last act.
    struct Rule {
        const char* what;
        std::vector<Act> acts;
        std::vector<Want> wants;
    };
    // Everything starts off except portrait, so many rules first switch something on to make the
    // tested step a real change. In "section ending off" the total-only box is ticked and cleared
    // while the ending stays off, and has to remain disabled. In "no column numbers" the choice
    // ShowOnPagesNum is made first; clearing ShowColsNums has to move it to ShowOnPagesHeader. The
    // merge rules use different formats, and one checks that a change for A3LS leaves the A4PT
    // edit disabled.
    const Rule rules[] = {
        {"current date",
         {{"RadioButton_DateDefine", 1}, {"RadioButton_DateCurrent", 1}},
         {{"ComboBox_DateDefineMonth", 0, -1, -1}, {"ComboBox_DateDefineYear", 0, -1, -1}, {"LabelYear", 0, -1, -1}}},
        {"defined date",
         {{"RadioButton_DateDefine", 1}},
         {{"ComboBox_DateDefineMonth", 1, -1, -1},
          {"ComboBox_DateDefineYear", 1, -1, -1},
          {"LabelYear", 1, -1, -1},
          {"RadioButton_DateCurrent", -1, 0, -1, "DateCurrent"},
          {"RadioButton_DateDefine", -1, 1, -1, "DateDefine"}}},
        {"grid hidden",
         {{"RadioButton_TablSetkaShowPart", 1}, {"RadioButton_TablSetkaHide", 1}},
         {{"CheckBox_TablSetkaShowPartVert", 0, -1, -1}, {"CheckBox_TablSetkaShowPartHoriz", 0, -1, -1}}},
        {"grid whole",
         {{"RadioButton_TablSetkaShowPart", 1}, {"RadioButton_TablSetkaShowAll", 1}},
         {{"CheckBox_TablSetkaShowPartVert", 0, -1, -1},
          {"RadioButton_TablSetkaShowPart", -1, 0, -1, "TablSetkaShowPart"},
          {"RadioButton_TablSetkaShowAll", -1, 1, -1, "TablSetkaShowAll"}}},
        {"grid in part",
         {{"RadioButton_TablSetkaShowPart", 1}},
         {{"CheckBox_TablSetkaShowPartVert", 1, -1, -1}, {"CheckBox_TablSetkaShowPartHoriz", 1, -1, -1}}},
        {"zero norms hidden",
         {{"CheckBox_HideNormaIfZero", 1}},
         {{"CheckBox_HideNormaIfZeroSaveNums", 1, -1, -1}, {"CheckBox_HideNormaIfZero", -1, 1, -1, "HideNormaIfZero"}}},
        {"zero norms shown", {{"CheckBox_HideNormaIfZero", 0}}, {{"CheckBox_HideNormaIfZeroSaveNums", 0, -1, -1}}},
        {"corrections", {{"CheckBox_ShowPopravsToNorma", 1}}, {{"CheckBox_UseCNotation", 1, -1, -1}}},
        {"no corrections", {{"CheckBox_ShowPopravsToNorma", 0}}, {{"CheckBox_UseCNotation", 0, -1, -1}}},
        {"excluded resources",
         {{"CheckBox_ShowExcludedResourcesToNorma", 1}},
         {{"CheckBox2_UseCNotation", 1, -1, -1}, {"CheckBox_ExcludedResourcesSplitByLine", 1, -1, -1}}},
        {"no excluded resources",
         {{"CheckBox_ShowExcludedResourcesToNorma", 0}},
         {{"CheckBox2_UseCNotation", 0, -1, -1}, {"CheckBox_ExcludedResourcesSplitByLine", 0, -1, -1}}},
        {"C1 twins",
         {{"CheckBox2_UseCNotation", 1}},
         {{"CheckBox_UseCNotation", -1, 1, -1, "UseCNotation"}, {"CheckBox2_UseCNotation", -1, 1, -1}}},
        {"resources",
         {{"CheckBox_ShowResources", 1}},
         {{"CheckBox_HideNeuchtRes", 1, -1, -1},
          {"CheckBox_HideResourceIfZero", 1, -1, -1},
          {"CheckBox_HideResourceIfPriceZeroBas", 1, -1, -1},
          {"CheckBox_HideResourceIfPriceZeroCur", 1, -1, -1},
          {"CheckBox_HideZTIfZero", 1, -1, -1},
          {"CheckBox_HideZPMAndMechForRes", 1, -1, -1},
          {"CheckBox_ShowExcludedResourcesToNorma", 1, -1, -1}}},
        {"no resources",
         {{"CheckBox_ShowResources", 0}},
         {{"CheckBox_HideNeuchtRes", 0, -1, -1}, {"CheckBox_HideZPMAndMechForRes", 0, -1, -1}}},
        {"section ending off, whatever the values",
         {{"CheckBox_ShowRazdelKonzLS", 0},
          {"CheckBox_ShowRazdelKonzItogoOnlyLS", 1},
          {"CheckBox_ShowRazdelKonzItogoOnlyLS", 0}},
         {{"CheckBox_ShowRazdelKonzItogoOnlyLS", 0, -1, -1},
          {"CheckBox_ShowPrcInfoRazdelKonzLS", 0, -1, -1},
          {"CheckBox_ShowPrcInfoNRSPRazdelKonzLS", 0, -1, -1},
          {"CheckBox_ShowPrcInfoSmetaKonzLS", 1, -1, -1}}},
        {"section ending on",
         {{"CheckBox_ShowRazdelKonzLS", 1}},
         {{"CheckBox_ShowRazdelKonzItogoOnlyLS", 1, -1, -1},
          {"CheckBox_ShowPrcInfoRazdelKonzLS", 1, -1, -1},
          {"CheckBox_ShowPrcInfoNRSPRazdelKonzLS", 1, -1, -1}}},
        {"section ending with the total only",
         {{"CheckBox_ShowRazdelKonzPPSingle", 1}, {"CheckBox_ShowRazdelKonzItogoOnlyPPSingle", 1}},
         {{"CheckBox_ShowPrcInfoRazdelKonzPPSingle", 0, -1, -1},
          {"CheckBox_ShowPrcInfoNRSPRazdelKonzPPSingle", 0, -1, -1}}},
        {"total only, then the ending on",
         {{"CheckBox_ShowRazdelKonzItogoOnlyPP", 1}, {"CheckBox_ShowRazdelKonzPP", 1}},
         {{"CheckBox_ShowRazdelKonzItogoOnlyPP", 1, -1, -1}, {"CheckBox_ShowPrcInfoRazdelKonzPP", 0, -1, -1}}},
        {"column numbers",
         {{"CheckBox_ShowColsNums", 1}},
         {{"RadioButton_ShowOnPagesHeaderNum", 1, -1, -1}, {"RadioButton_ShowOnPagesNum", 1, -1, -1}}},
        {"no column numbers",
         {{"CheckBox_ShowColsNums", 1}, {"RadioButton_ShowOnPagesNum", 1}, {"CheckBox_ShowColsNums", 0}},
         {{"RadioButton_ShowOnPagesHeader", -1, 1, -1, "ShowOnPagesHeader"},
          {"RadioButton_ShowOnPagesHeaderNum", 0, 0, -1, "ShowOnPagesHeaderNum"},
          {"RadioButton_ShowOnPagesNum", 0, 0, -1, "ShowOnPagesNum"},
          {"CheckBox_ShowColsNums", -1, 0, -1, "ShowColsNums"}}},
        {"common part not apart",
         {{"CheckBox_ObshChastBold", 1}, {"CheckBox_SbrnShowObshChast", 1}},
         {{"CheckBox_ObshChastBold", -1, 0, -1, "ObshChastBold"},
          {"CheckBox_SbrnShowObshChast", -1, 1, -1, "SbrnShowObshChast"}}},
        {"unit of measure",
         {{"RadioButton_Add1WithSpace", 1}, {"RadioButton_NotChangedIzmeritel", 1}},
         {{"RadioButton_Add1WithSpace", -1, 0, -1, "Add1WithSpace"},
          {"RadioButton_Delete1WithSpace", -1, 0, -1, "Delete1WithSpace"},
          {"RadioButton_NotChangedIzmeritel", -1, 1, -1, "NotChangedIzmeritel"}}},
        {"merge with the name off",
         {{"CheckBox_MergeWithNaimEIA4PT", 1}, {"CheckBox_MergeWithNaimA4PT", 0}},
         {{"CheckBox_MergeWithNaimShifrA4PT", 0, -1, -1},
          {"CheckBox_MergeWithNaimEIA4PT", 0, -1, -1},
          {"RadioButton_MergeWithNaimEIBreakLFA4PT", 0, -1, -1},
          {"RadioButton_MergeWithNaimEIBreakStrA4PT", 0, -1, -1},
          {"Edit_MergeWithNaimEIBreakStringA4PT", 0, -1, -1},
          {"CheckBox_MergeWithExecutorA4PT", 1, -1, -1}}},
        {"merge with the name and the unit, broken by a string",
         {{"RadioButton_MergeWithNaimEIBreakStrA3LS", 1},
          {"CheckBox_MergeWithNaimEIA3LS", 1},
          {"CheckBox_MergeWithNaimA3LS", 1}},
         {{"CheckBox_MergeWithNaimShifrA3LS", 1, -1, -1},
          {"RadioButton_MergeWithNaimEIBreakLFA3LS", 1, -1, -1},
          {"Edit_MergeWithNaimEIBreakStringA3LS", 1, -1, -1},
          {"RadioButton_MergeWithNaimEIBreakStrA3LS", -1, 1, -1, "MergeWithNaimEIBreakStrA3LS"},
          {"Edit_MergeWithNaimEIBreakStringA4PT", 0, -1, -1}}},
        {"merge broken by a line end",
         {{"CheckBox_MergeWithNaimA4LS", 1},
          {"CheckBox_MergeWithNaimEIA4LS", 1},
          {"RadioButton_MergeWithNaimEIBreakStrA4LS", 1},
          {"RadioButton_MergeWithNaimEIBreakLFA4LS", 1}},
         {{"Edit_MergeWithNaimEIBreakStringA4LS", 0, -1, -1},
          {"RadioButton_MergeWithNaimEIBreakStrA4LS", 1, 0, -1, "MergeWithNaimEIBreakStrA4LS"},
          {"RadioButton_MergeWithNaimEIBreakLFA4LS", 1, 1, -1, "MergeWithNaimEIBreakLFA4LS"}}},
        {"merge unit off",
         {{"CheckBox_MergeWithNaimA3PT", 1}, {"CheckBox_MergeWithNaimEIA3PT", 1}, {"CheckBox_MergeWithNaimEIA3PT", 0}},
         {{"RadioButton_MergeWithNaimEIBreakLFA3PT", 0, -1, -1},
          {"Edit_MergeWithNaimEIBreakStringA3PT", 0, -1, -1},
          {"CheckBox_MergeWithNaimEIA3PT", 1, 0, -1, "MergeWithNaimEIA3PT"}}},
        {"A3 chosen on the columns tab",
         {{"ComboBox2_PageSize", 1}},
         {{"ValueListEditor_ColsShowA3PT", -1, -1, 0},
          {"CheckListBox_ColsShowA3PT", -1, -1, 0},
          {"Panel_ColsMergeA3PT", -1, -1, 0},
          {"ValueListEditor_ColsShowA4PT", -1, -1, 1},
          {"Panel_ColsMergeA4PT", -1, -1, 1},
          {"Panel_ColsMergeA3LS", -1, -1, 1}}},
        {"landscape chosen on the columns tab",
         {{"RadioButton2_OrientLandScape", 1}},
         {{"RadioButton_OrientLandScape", -1, 1, -1, "OrientLandScape"},
          {"RadioButton_OrientPortrait", -1, 0, -1, "OrientPortrait"},
          {"Edit_MarginTopWidthLS", -1, -1, 0},
          {"Edit_MarginFooteryWidthLS", -1, -1, 0},
          {"Edit_MarginTopWidthPT", -1, -1, 1},
          {"ValueListEditor_ColsShowA4LS", -1, -1, 0},
          {"CheckListBox_ColsShowA4LS", -1, -1, 0},
          {"ValueListEditor_ColsShowA4PT", -1, -1, 1}}},
    };
    testing_support::ScopedScriptedWidgets ui;
    for (const Rule& rule : rules) {
        // All rules share the same EXPECT lines, so a failure could not be placed without the
        // rule's name.
        SCOPED_TRACE(rule.what);
        // New sets and a new dialog for each rule, because the controls write into live at once
        // and one rule would otherwise colour the next.
        CtFrmParameters live = FullSet(), defaults = FullSet();
        TPrmOutFrm dialog;
        dialog.SetParams(live, defaults);
        dialog.FormActivate();
        for (const Act& a : rule.acts)
            act(dialog, a);
        for (const Want& w : rule.wants) {
            QWidget* c = dialog.control(QString::fromLatin1(w.name));
            ASSERT_TRUE(c) << w.name;
            if (w.enabled >= 0) {
                EXPECT_EQ(c->isEnabled(), w.enabled == 1) << w.name << " enabled";
            }
            if (w.checked >= 0) {
                // The cast is not tested for null, so checked may be asked of buttons only.
                EXPECT_EQ(qobject_cast<QAbstractButton*>(c)->isChecked(), w.checked == 1) << w.name << " checked";
            }
            if (w.hidden >= 0) {
                // Reads the control's own flag, so a control on a tab that is not in front still
                // counts as shown.
                EXPECT_EQ(c->isHidden(), w.hidden == 1) << w.name << " hidden";
            }
            if (w.key) {
                // Read without pressing OK: a change reaches the live set as soon as the control
                // reports it.
                EXPECT_EQ(live.Params().Get(w.key).AsBool(), w.checked == 1) << w.key << " stored";
            }
        }
    }
    // The page size twins and their parameter.
    CtFrmParameters live = FullSet(), defaults = FullSet();
    // Want can only look at buttons, so the current index of the combo boxes is checked on its own
    // here.
    TPrmOutFrm dialog;
    dialog.SetParams(live, defaults);
    dialog.FormActivate();
    // Changed on the columns tab; the box on the sheet tab and the single PageSize parameter both
    // have to follow.
    dialog.control<QComboBox>(L("ComboBox2_PageSize"))->setCurrentIndex(1);
    EXPECT_EQ(dialog.control<QComboBox>(L("ComboBox_PageSize"))->currentIndex(), 1);
    EXPECT_EQ(live.Params().Get("PageSize").AsInt(), 1);
}

TEST(TPrmOutFrm, NoPriceColumnsUnchecksTheFirstColumnWithoutStoringIt)
{
    testing_support::ScopedScriptedWidgets ui;
    CtFrmParameters live = FullSet(), defaults = FullSet();
    TPrmOutFrm dialog;
    dialog.SetParams(live, defaults);
    dialog.FormActivate();
    auto* a4pt = dialog.control<QListWidget>(L("CheckListBox_ColsShowA4PT"));
    // FullSet gives visibility keys to A4 portrait only, so the other three lists are empty.
    ASSERT_EQ(a4pt->count(), 2);
    EXPECT_EQ(a4pt->item(0)->text(), u8("Шифр"));
    EXPECT_EQ(dialog.control<QListWidget>(L("CheckListBox_ColsShowA3LS"))->count(), 0);
    dialog.control<QCheckBox>(L("CheckBox_NoShowPricesCols"))->setChecked(true);
    // The option clears the mark of the first column and leaves the second, since only the first
    // is affected.
    EXPECT_EQ(a4pt->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(a4pt->item(1)->checkState(), Qt::Checked);
    // The empty lists are disabled too, so the rule does not depend on the page format in view.
    for (const char* f : {"A4PT", "A4LS", "A3PT", "A3LS"})
        EXPECT_FALSE(dialog.control(L("CheckListBox_ColsShow") + L(f))->isEnabled()) << f;
    // The mark is cleared for display only. If it were stored, there would be nothing to restore
    // when the option is switched off again.
    EXPECT_TRUE(live.Shows().Get("ColCodeA4PT").IsShown()) << "the first column's parameter is not changed";
    EXPECT_TRUE(live.Params().Get("NoShowPricesCols").AsBool());
    dialog.control<QCheckBox>(L("CheckBox_NoShowPricesCols"))->setChecked(false);
    EXPECT_EQ(a4pt->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(a4pt->isEnabled());
    // A click on an item stores that item.
    a4pt->item(1)->setCheckState(Qt::Unchecked);
    // The counterpart of the check above: a mark changed on the item itself does reach the
    // parameter.
    EXPECT_FALSE(live.Shows().Get("ColNameA4PT").IsShown());
}

TEST(TPrmOutFrm, TypedNumbersAreCheckedAsFormulas)
{
    testing_support::ScopedScriptedWidgets ui;
    CtFrmParameters live = PartialSet(), defaults = PartialSet();
    TPrmOutFrm dialog;
    dialog.SetParams(live, defaults);
    dialog.SetTitle(u8("Проверочная форма"));
    dialog.FormActivate();
    auto* top = dialog.control<QLineEdit>(L("Edit_MarginTopWidthPT"));
    top->clear();
    // Typed key by key, because the filter acts on key presses. The six keys leave five
    // characters: the comma turns into a point and the x is dropped.
    QTest::keyClicks(top, L("2*0,5x"));
    EXPECT_EQ(top->text(), L("2*0.5")) << "\",\" types \".\", a letter is refused";
    EXPECT_EQ(live.Params().Get("MarginTopWidthPT").AsText(), L("1.5")) << "nothing stored before the check";
    // The formula is worked out and replaced by its result: 2*0.5 gives 1, in the edit and in the
    // set.
    EXPECT_TRUE(dialog.EditDoneNumericValue(top));
    EXPECT_EQ(live.Params().Get("MarginTopWidthPT").AsText(), L("1"));
    EXPECT_EQ(top->text(), L("1"));

    // setText goes round the key filter, so the edit can hold texts that the check has to refuse.
    top->setText(L("2*"));
    // The expected message has to be queued before the call that raises it, since the scripted
    // runner answers it on the spot.
    ui.messages.expect(u8("Неоконченное выражение!"));
    EXPECT_FALSE(dialog.EditDoneNumericValue(top));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, u8("Параметры формы \"Проверочная форма\""));
    EXPECT_TRUE(ui.messages.shown()[0].taskModal);
    // The cursor is put where the expression breaks off, after the two characters of "2*".
    EXPECT_EQ(top->cursorPosition(), 2);
    EXPECT_EQ(live.Params().Get("MarginTopWidthPT").AsText(), L("1")) << "a refused number is not stored";
    top->setText(L("1+a"));
    ui.messages.expect(u8("Некорректный символ 'a'!"));
    EXPECT_FALSE(dialog.EditDoneNumericValue(top));
    // The offending character is selected, so the next key press replaces it.
    EXPECT_EQ(top->selectedText(), L("a"));
    top->clear();
    // An empty edit is not an error: it counts as 0 and raises no message.
    EXPECT_TRUE(dialog.EditDoneNumericValue(top));
    EXPECT_EQ(top->text(), L("0"));
    EXPECT_EQ(live.Params().Get("MarginTopWidthPT").AsText(), L("0"));

    // An emptied width cell stores 0; the other row keeps its own width.
    auto* widths = dialog.control<QTableWidget>(L("ValueListEditor_ColsShowA4PT"));
    // Setting the item's text reports a change just as typing does, so the cell is checked and
    // stored without a separate call.
    widths->item(1, 1)->setText(QString());
    EXPECT_EQ(widths->item(1, 1)->text(), L("0"));
    EXPECT_DOUBLE_EQ(double(live.Widths().Get("ColNameA4PT").GetWidth()), 0.0);
    EXPECT_DOUBLE_EQ(double(live.Widths().Get("ColCodeA4PT").GetWidth()), 2.5);
    // Width cells take formulas as well: 3/4 becomes 0.75.
    widths->item(0, 1)->setText(L("3/4"));
    EXPECT_EQ(widths->item(0, 1)->text(), L("0.75"));
    EXPECT_DOUBLE_EQ(double(live.Widths().Get("ColCodeA4PT").GetWidth()), 0.75);
    ui.messages.expect(u8("Неоконченное выражение!"));
    widths->item(0, 1)->setText(L("3/"));
    // The refused "3/" leaves the last good width in place.
    EXPECT_DOUBLE_EQ(double(live.Widths().Get("ColCodeA4PT").GetWidth()), 0.75);
}

TEST(TPrmOutFrm, TheFontEditorSetsOneFont)
{
    testing_support::ScopedScriptedWidgets ui;
    CtFrmParameters live = PartialSet(), defaults = PartialSet();
    TPrmOutFrm dialog;
    dialog.SetParams(live, defaults);
    dialog.FormActivate();
    // The script is queued by class name and runs when EditFontRow opens the dialog; its return
    // value is the dialog's answer.
    ui.dialogs.expect(L("TFrmFont"), [](QDialog& d) {
        auto& f = static_cast<TFrmFont&>(d);
        EXPECT_EQ(f.LE_Size->text(), L("10"));
        EXPECT_TRUE(f.CB_Bold->isChecked());
        f.LE_Size->clear();
        // Of the four keys only 1 and 4 get through, so the comma is dropped here and not turned
        // into a point as in the margin edits.
        QTest::keyClicks(f.LE_Size, L("1,4."));
        EXPECT_EQ(f.LE_Size->text(), L("14")) << "the size takes digits only";
        // The limit holds while typing: the 5 would make 145, so it is refused and 14 stays.
        QTest::keyClicks(f.LE_Size, L("5"));
        EXPECT_EQ(f.LE_Size->text(), L("14")) << "145 is above 31";
        f.CB_Bold->setChecked(false);
        f.CB_Upper->setChecked(true);
        return int(QDialog::Accepted);
    });
    // Rows are numbered from 1 here, while the table items below count from 0.
    dialog.EditFontRow(1);
    const FontCut font = live.FontSizes().Get("FontRazdel").GetFont();
    EXPECT_EQ(font, FontCut(false, false, true, 14));
    const QString blanks(13, QLatin1Char(' '));
    auto* fonts = dialog.control<QTableWidget>(L("ValueListEditor_FontSize"));
    // Bold and the style after it are both off, hence two runs of 13 blanks before Upper.
    EXPECT_EQ(fonts->item(0, 1)->text(), L("14") + blanks + blanks + L(", Upper"));

    // Bold is ticked and the dialog rejected, so any write made before the answer is known would
    // show in the checks below.
    ui.dialogs.expect(L("TFrmFont"), [](QDialog& d) {
        static_cast<TFrmFont&>(d).CB_Bold->setChecked(true);
        return int(QDialog::Rejected);
    });
    dialog.EditFontRow(1);
    EXPECT_EQ(live.FontSizes().Get("FontRazdel").GetFont(), FontCut(false, false, true, 14));
    EXPECT_EQ(fonts->item(0, 1)->text(), L("14") + blanks + blanks + L(", Upper"));
    // Nothing left in the queue means that both calls really opened the editor.
    EXPECT_EQ(ui.dialogs.pending(), 0);
}

TEST(TPrmOutFrm, IssueKeepsTheDefaultsAndTheFactoryButtonRestoresThem)
{
    testing_support::ScopedScriptedWidgets ui;
    testing_support::TempDir dir;
    const QString ini = dir.file(L("kalmora.ini"));
    // The file has to exist beforehand, because issuing does not create one. Its own section also
    // shows what happens to content that is already there.
    ASSERT_TRUE(testing_support::writeFile(ini, "[Main]\r\nBase=G\r\n"));
    CtFrmParameters live = PartialSet(), defaults = PartialSet();
    TPrmOutFrm dialog;
    dialog.SetParams(live, defaults);
    dialog.SetFiles(ini, ini);
    dialog.FormActivate();
    dialog.control<QCheckBox>(L("CheckBox_NormaBold"))->setChecked(false);
    dialog.control<QRadioButton>(L("RadioButton_OrientLandScape"))->setChecked(true);
    auto* widths = dialog.control<QTableWidget>(L("ValueListEditor_ColsShowA4PT"));
    // The decimal comma is accepted in a width cell as it is in the edits.
    widths->item(1, 1)->setText(L("4,25"));
    // Without this box OK only accepts; with it the current values are written to the file as
    // well.
    dialog.CheckBox_Default->setChecked(true);
    dialog.BitBtn_Ok->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // golden/issued_defaults.ini is written by hand: the texts in byte order
    // of their keys, then the widths ("%f") and the packed font (0x80 | 10).
    EXPECT_EQ(testing_support::readFile(ini),
              testing_support::readFile(testing_support::sourceDir() +
                                        L("/tests/reportengine/ui/golden/issued_defaults.ini")));

    // The factory values come from the defaults set given to SetParams, not from the file that OK
    // has just written.
    dialog.BitBtn_SetDefault->click();
    EXPECT_TRUE(live.Params().Get("NormaBold").AsBool());
    EXPECT_TRUE(live.Params().Get("OrientPortrait").AsBool());
    EXPECT_DOUBLE_EQ(double(live.Widths().Get("ColNameA4PT").GetWidth()), 5.5);
    // The controls are refreshed together with the set, including the orientation twin on the
    // other tab.
    EXPECT_TRUE(dialog.control<QCheckBox>(L("CheckBox_NormaBold"))->isChecked());
    EXPECT_TRUE(dialog.control<QRadioButton>(L("RadioButton2_OrientPortrait"))->isChecked());
    EXPECT_EQ(widths->item(1, 1)->text(), L("5.5"));
    // Restoring must not bring up controls without a key. isVisibleTo tells whether the control
    // would show if the dialog did.
    EXPECT_FALSE(dialog.control(L("CheckBox_RazdelCenter"))->isVisibleTo(&dialog));
}

TEST(TPrmOutFrm, IssueWithoutTheFileSavesNothingAndAFailedSaveKeepsTheDialog)
{
    // File permissions do not stop root, so the read-only file below proves something only for an
    // ordinary user. When the helper answers true, nothing more is done here.
    if (testing_support::ranAsUnprivilegedUser())
        return;
    testing_support::ScopedScriptedWidgets ui;
    testing_support::TempDir dir;
    CtFrmParameters live = PartialSet(), defaults = PartialSet();
    {
        const QString missing = dir.file(L("none.ini"));
        TPrmOutFrm dialog;
        dialog.SetParams(live, defaults);
        dialog.SetFiles(missing, missing);
        dialog.FormActivate();
        dialog.CheckBox_Default->setChecked(true);
        dialog.BitBtn_Ok->click();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        // A missing file is no error: the dialog is accepted without a message and no file
        // appears.
        EXPECT_FALSE(QFile::exists(missing));
    }
    const QString locked = dir.file(L("locked.ini"));
    ASSERT_TRUE(testing_support::writeFile(locked, "[Main]\r\nBase=G\r\n"));
    // Readable but not writable, so the save can only fail at the moment of writing.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    TPrmOutFrm dialog;
    dialog.SetParams(live, defaults);
    dialog.SetFiles(locked, locked);
    dialog.FormActivate();
    dialog.CheckBox_Default->setChecked(true);
    // Sets a known result first, so the check below fails if OK accepts in spite of the failed
    // save.
    dialog.setResult(QDialog::Rejected);
    ui.messages.expect(u8("Ошибка параметра выпуска формы!\nПожалуйста, обратитесь к разработчикам."));
    dialog.BitBtn_Ok->click();
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, u8("Выпуск формы"));
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected)) << "the dialog stays open";
    // The failed save must leave the old content whole, neither emptied nor half written.
    EXPECT_EQ(testing_support::readFile(locked), QByteArray("[Main]\r\nBase=G\r\n"));
}

TEST(TPrmOutFrm, ThePortRunsTheDialogAndCancelKeepsTheChanges)
{
    testing_support::ScopedScriptedWidgets ui;
    CtFrmParameters live = PartialSet(), defaults = PartialSet();
    // Makes the live set differ from the defaults, so that the factory button has something to
    // change.
    live.Params().Get("NormaBold").SetBool(false);
    TPrmOutFrmEditor editor;
    ui.dialogs.expect(L("TPrmOutFrm"), [](QDialog& d) {
        auto& dialog = static_cast<TPrmOutFrm&>(d);
        dialog.FormActivate();
        EXPECT_EQ(dialog.windowTitle(), u8("Параметры формы \"Форма\""));
        EXPECT_FALSE(dialog.control<QCheckBox>(L("CheckBox_NormaBold"))->isChecked());
        // The button writes into the live set at once, and Cancel does not take that back; it only
        // makes EditParams answer false.
        dialog.BitBtn_SetDefault->click();
        dialog.BitBtn_Cancel->click();
        // Hands on the result that the clicked button has set, so the test follows the real
        // buttons and not a fixed answer.
        return dialog.result();
    });
    EXPECT_FALSE(editor.EditParams(live, defaults, QString(), QString(), u8("Форма")));
    EXPECT_TRUE(live.Params().Get("NormaBold").AsBool()) << "the live set keeps the factory values";

    ui.dialogs.expect(L("TPrmOutFrm"), [](QDialog& d) {
        auto& dialog = static_cast<TPrmOutFrm&>(d);
        dialog.FormActivate();
        // Starts from the true that the first run left behind, so the false checked at the end
        // comes from this run.
        dialog.control<QCheckBox>(L("CheckBox_NormaBold"))->setChecked(false);
        dialog.BitBtn_Ok->click();
        return dialog.result();
    });
    EXPECT_TRUE(editor.EditParams(live, defaults, QString(), QString(), u8("Форма")));
    EXPECT_FALSE(live.Params().Get("NormaBold").AsBool());
}

TEST(TPrmOutFrm, TheSaveAndLoadDialogs)
{
    testing_support::ScopedScriptedWidgets ui;
    testing_support::TempDir dir;
    const QString current = dir.file(L("current.ini")), global = dir.file(L("global.ini"));
    // Both files start empty, so their contents show which of the two a save has written to.
    ASSERT_TRUE(testing_support::writeFile(current, ""));
    ASSERT_TRUE(testing_support::writeFile(global, ""));
    CtFrmParameters live = PartialSet(), defaults = PartialSet();
    TPrmOutFrm dialog;
    dialog.SetParams(live, defaults);
    // The global file comes first and the current estimate's second; swapped, the checks after the
    // save would fail.
    dialog.SetFiles(global, current);
    dialog.FormActivate();
    dialog.control<QCheckBox>(L("CheckBox_NormaBold"))->setChecked(false);

    ui.dialogs.expect(L("TPrmOutFrmSave"), [](QDialog& d) {
        auto& save = static_cast<TPrmOutFrmSave&>(d);
        EXPECT_EQ(save.windowTitle(), u8("Сохранить параметры"));
        EXPECT_FALSE(save.RB_Sheet->isEnabled());
        EXPECT_FALSE(save.RB_AllForms->isEnabled());
        EXPECT_TRUE(save.RB_All->isChecked());
        EXPECT_TRUE(save.CB_CurrentEstimate->isChecked());
        // Moves the save from the current estimate to the file for new ones, so only global may
        // receive anything.
        save.CB_CurrentEstimate->setChecked(false);
        save.CB_DefaultForNew->setChecked(true);
        return int(QDialog::Accepted);
    });
    // Called directly, so the test does not depend on whether the button is shown or enabled.
    dialog.BitBtn_SaveAllClick();
    EXPECT_EQ(testing_support::readFile(current), QByteArray());
    // HideNeuchtRes sorts first among the keys and so stands right under the section heading;
    // booleans are written as 1 and 0.
    EXPECT_TRUE(testing_support::readFile(global).contains("[TestForm]\r\nHideNeuchtRes=1\r\n"));
    EXPECT_TRUE(testing_support::readFile(global).contains("\r\nNormaBold=0\r\n"));

    ui.dialogs.expect(L("TPrmOutFrmLoad"), [](QDialog& d) {
        auto& load = static_cast<TPrmOutFrmLoad&>(d);
        EXPECT_EQ(load.windowTitle(), u8("Загрузить параметры"));
        EXPECT_FALSE(load.RB_Source[0]->isEnabled());
        EXPECT_FALSE(load.RB_Source[1]->isEnabled());
        // The buttons are indexed by the LoadSource values, and undoing the changes is the choice
        // made beforehand.
        EXPECT_TRUE(load.RB_Source[int(LoadSource::UndoChanges)]->isChecked());
        return int(QDialog::Accepted);
    });
    dialog.BitBtn_LoadAllClick();
    // The undo goes back to the value the dialog was opened with, although the changed one has
    // been saved in between.
    EXPECT_TRUE(live.Params().Get("NormaBold").AsBool()) << "the changes are undone";
    EXPECT_TRUE(dialog.control<QCheckBox>(L("CheckBox_NormaBold"))->isChecked());

    // The undo has put NormaBold back to true, so the false below can only come from the
    // NormaBold=0 saved in the global file.
    ui.dialogs.expect(L("TPrmOutFrmLoad"), [](QDialog& d) {
        static_cast<TPrmOutFrmLoad&>(d).RB_Source[int(LoadSource::ForNewEstimates)]->setChecked(true);
        return int(QDialog::Accepted);
    });
    dialog.BitBtn_LoadAllClick();
    EXPECT_FALSE(live.Params().Get("NormaBold").AsBool()) << "loaded from the file for new estimates";
    EXPECT_FALSE(dialog.control<QCheckBox>(L("CheckBox_NormaBold"))->isChecked());
}
