// The state of the main window's menus when they open: every rule of the
// five handlers as a table of cases over one record of conditions, and the
// record read from the window on the demo base.

#include "ground/KnigaState.h"
#include "ground/PositionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "navigation/NavigationFixture.h"

#include "menus/TForm1MenuState.h"
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testing_support;

namespace {

// Names the handler that a case in the table is meant for; run() turns the value into a call of
// the matching MenuRules function, so one loop can test all five.
enum class Menu { Edit, Check, Action, Popup1, Popup2 };

// The item names handed to the action rules, which set a common state over the list and then
// single items apart. The rules also give states to items outside the list: PrintSbornik1 is not
// here, yet the cases below expect a state for it.
const QStringList kActionItems = {"ModifOglavItem1",    "InputTransportCalcItem1",     "InputNNPoryadokItem1",
                                  "SortNormaNameItem1", "SortNodeByCodeItem1",         "InputZTForZ1000_0001Item1",
                                  "ImportItem1",        "ExportToKLMxmlItem1",         "N48",
                                  "FileSootResItem1",   "ExportToUniversalFormatItem1"};
// With no rows or no open table the listed items are expected to be disabled; otherwise the
// resource code and the letter of the position decide item by item.
const QStringList kPopup1Items = {"AddResurs2",
                                  "AddResursFromKniga1",
                                  "DeleteResurs2",
                                  "ChangeResursItem1",
                                  "GotoInSootSbornikItem1",
                                  "SortResursSettings1",
                                  "N91",
                                  "MakeResursProchieItem1",
                                  "ProchieResursItem1"};
// Used twice: as the argument of the rules in run(), and as the list that the window tests give to
// PopupMenu2Popup and walk afterwards.
const QStringList kPopup2Items = {"CopyNorma2",     "PasteNorma2",  "DeleteResursFromNB1",   "N28",
                                  "SelectAllItem1", "RefreshItem1", "GotoKnigaVariantItem1", "AddPosInOglavlItem1",
                                  "StatisticItem1"};

// The edit and check rules need the conditions alone. The other three also take the names of the
// menu's items, because they set states for a whole list.
MenuStates run(Menu menu, const MenuConditions& c)
{
    switch (menu) {
    case Menu::Edit:
        return MenuRules::Edit1(c);
    case Menu::Check:
        return MenuRules::Check1(c);
    case Menu::Action:
        return MenuRules::Action1(c, kActionItems);
    case Menu::Popup1:
        return MenuRules::PopupMenu1(c, kPopup1Items);
    case Menu::Popup2:
        return MenuRules::PopupMenu2(c, kPopup2Items);
    }
    // Each enumerator returns inside the switch, so this line serves just a value outside the
    // enumeration and gives an empty set of states.
    return {};
}

// A base G open on a building collection in variant 1, one row selected.
MenuConditions base()
{
    // Fields not set below keep their defaults. The cases count on that: with base() untouched
    // there is no copy buffer, no tree and no second variant.
    MenuConditions c;
    // With this off both popup menus go dead, and in the norm list menu even a filled copy buffer
    // does not bring PasteNorma2 back.
    c.tableOpen = true;
    // What matters to the cases is zero or not. At zero CopyNorma1 and CopyNorma2 go off, but
    // PasteNorma2 stays on when something was copied, so that an empty collection can be filled.
    c.rows = 10;
    // The kind opens or shuts whole groups of items: NewResurs1 is on for G, M and 4 and off for
    // 1, while SortNodeByCodeItem1 in variant 2 is on for G and off for M.
    c.baseKind = "G";
    // The letter of the open collection, kept apart from that of the position. It decides
    // InputZTForZ1000_0001Item1: in G both "Е" and "*" turn it on, "С" turns it off.
    c.collectionLetter = "Е";
    // Goes into the captions of the jump items and is also tested by its first letter: with the
    // protocol window visible, С101-0001 allows the price replacement and this rate does not.
    c.positionKod = "Е01-01-001-01";
    // Read by the resource grid menu. Together with ncs either "У" or "у" brings up
    // ProchieResursItem1; ncs without that letter leaves it hidden.
    c.positionLetter = "Е";
    return c;
}

// Variant 2 with both variants shown and a node of the kind selected.
std::function<void(MenuConditions&)> tree(char node)
{
    // The node is captured by value, so the returned function can stand in the table by itself or
    // be called first inside another lambda. Changes to the fields it sets must come after that
    // call, or it would overwrite them.
    return [node](MenuConditions& c) {
        // Variant 2 alone is not enough for some items: with no tree loaded
        // CheckCenaResursForMPSItem1 is off, and with treeLoaded also set it is on.
        c.variant2 = true;
        c.treeLoaded = true;
        // A case for a single variant has to undo this afterwards. With a 'T' node CopyNorma1 is
        // off while both variants are shown, and on once twoVariants is set back to false.
        c.twoVariants = true;
        // The letter of the selected node steers most of the contents menu: 'N' allows CopyNorma2
        // and forbids CutOglavlItem1, and 'T' does the reverse.
        c.node = node;
    };
}

// One rule under test: start from base(), apply set, run the handler of menu and compare the state
// of one item. The three expectations do not treat a missing value alike, so see the notes on them
// before adding a row.
struct Case {
    // Printed through SCOPED_TRACE when a row fails, and the quickest way to find the row, since
    // all of them share one test.
    const char* what;
    Menu menu;
    // Changes a fresh copy of base(), so it names just what differs from a G base in variant 1 and
    // cannot affect the next row.
    std::function<void(MenuConditions&)> set;
    const char* item;
    // Compared in every row. An empty value is itself an expectation: the rules must give this
    // item no enabled state. ViewStringGridProtocol1 in M is such a case, where the item stays as
    // it was.
    std::optional<bool> enabled;
    // Unlike enabled, an empty value here means that visibility is not looked at. A row that
    // leaves it out says nothing about whether the item is shown.
    std::optional<bool> visible = {};
    // Null skips the check. Otherwise the whole caption must match, including the code put into
    // it: the representative "С101-0001  " must appear without its trailing blanks.
    const char* caption = nullptr;
};

// For rows about the starting state itself: base() goes to the handler unchanged.
const auto none = [](MenuConditions&) {};

// Rows come in pairs or small groups that differ in one condition, so a failure points at that
// condition. Some flags work in opposite ways: baseRegion turns
// AddTekRayonsForSingleBaseRayonItem1 off and CalcTekIndexItem1 on. Others count only together:
// for a material, MakeResursProchieItem1 needs ncs, the letter у and a suitable code, so С101-0001
// enables it, while С101-0000 and Х01-0101 leave it shown but disabled. A new rule needs a row for
// each side of its condition.
const Case kCases[] = {
    // "&Правка"
    {"delete needs the resource grid's focus", Menu::Edit, none, "DeleteResurs1", false},
    {"delete with the focus", Menu::Edit, [](MenuConditions& c) { c.resursGridFocus = true; }, "DeleteResurs1", true},
    {"new norm in G", Menu::Edit, none, "NewResurs1", true},
    {"new norm in M", Menu::Edit, [](MenuConditions& c) { c.baseKind = "M"; }, "NewResurs1", true},
    {"new norm in 4", Menu::Edit, [](MenuConditions& c) { c.baseKind = "4"; }, "NewResurs1", true},
    {"no new norm in 1", Menu::Edit, [](MenuConditions& c) { c.baseKind = "1"; }, "NewResurs1", false},
    {"paste without a copy", Menu::Edit, none, "PasteNorma1", false},
    {"paste after a copy", Menu::Edit, [](MenuConditions& c) { c.copyBuffer = true; }, "PasteNorma1", true},
    {"copy with rows", Menu::Edit, none, "CopyNorma1", true},
    {"copy on an empty list", Menu::Edit, [](MenuConditions& c) { c.rows = 0; }, "CopyNorma1", false},
    {"copy of a norm node", Menu::Edit, tree('N'), "CopyNorma1", true},
    {"no copy of a table node", Menu::Edit, tree('T'), "CopyNorma1", false},
    {"copy in variant 2 with one variant shown", Menu::Edit,
     [](MenuConditions& c) { tree('T')(c), c.twoVariants = false; }, "CopyNorma1", true},
    {"quantity in a current-price region", Menu::Edit, none, "AddTekRayonsForSingleBaseRayonItem1", true},
    {"no quantity in a base-price region", Menu::Edit, [](MenuConditions& c) { c.baseRegion = true; },
     "AddTekRayonsForSingleBaseRayonItem1", false},

    // "Пр&оверка"
    {"machinists in G for group E", Menu::Check, none, "InputZTForZ1000_0001Item1", true},
    {"machinists: group E takes *", Menu::Check, [](MenuConditions& c) { c.collectionLetter = "*"; },
     "InputZTForZ1000_0001Item1", true},
    {"no machinists for materials", Menu::Check, [](MenuConditions& c) { c.collectionLetter = "С"; },
     "InputZTForZ1000_0001Item1", false},
    {"no machinists in M", Menu::Check, [](MenuConditions& c) { c.baseKind = "M"; }, "InputZTForZ1000_0001Item1",
     false},
    {"grid protocol empty in G", Menu::Check, none, "ViewStringGridProtocol1", false},
    {"grid protocol with findings", Menu::Check, [](MenuConditions& c) { c.gridProtocol = true; },
     "ViewStringGridProtocol1", true},
    {"grid protocol untouched in M", Menu::Check, [](MenuConditions& c) { c.baseKind = "M"; },
     "ViewStringGridProtocol1", std::nullopt},
    {"prices in variant 1", Menu::Check, none, "CheckCenaResursForMPSItem1", true},
    {"prices in variant 2 without a tree", Menu::Check, [](MenuConditions& c) { c.variant2 = true; },
     "CheckCenaResursForMPSItem1", false},
    {"prices in variant 2 with a tree", Menu::Check, tree('T'), "CheckCenaResursForMPSItem1", true},

    // "&Действия" and "Выпуск"
    {"variant 1 enables every action", Menu::Action, none, "ImportItem1", true},
    {"variant 1: no transport", Menu::Action, none, "InputTransportCalcItem1", false},
    {"variant 1: no ordinal numbers", Menu::Action, none, "InputNNPoryadokItem1", false},
    {"variant 1: transport for materials with KTR", Menu::Action,
     [](MenuConditions& c) { c.collectionLetter = "С", c.transportField = true; }, "InputTransportCalcItem1", true},
    {"variant 1: no transport without KTR", Menu::Action, [](MenuConditions& c) { c.collectionLetter = "С"; },
     "InputTransportCalcItem1", false},
    {"variant 1: no name sort", Menu::Action, none, "SortNormaNameItem1", false},
    {"contents modification in G", Menu::Action, none, "ModifOglavItem1", true},
    {"no contents modification in M", Menu::Action, [](MenuConditions& c) { c.baseKind = "M"; }, "ModifOglavItem1",
     false},
    {"collections issue for С", Menu::Action, [](MenuConditions& c) { c.collectionLetter = "С", c.baseKind = "1"; },
     "PrintSbornik1", true},
    {"collections issue for Х", Menu::Action, [](MenuConditions& c) { c.collectionLetter = "Х", c.baseKind = "1"; },
     "PrintSbornik1", true},
    {"collections issue for group E in G", Menu::Action, none, "PrintSbornik1", true},
    {"no collections issue for group E in 1", Menu::Action, [](MenuConditions& c) { c.baseKind = "1"; },
     "PrintSbornik1", false},
    {"no collections issue for labour", Menu::Action, [](MenuConditions& c) { c.collectionLetter = "З"; },
     "PrintSbornik1", false},
    {"resource selection in 4", Menu::Action, [](MenuConditions& c) { c.baseKind = "4"; }, "VyborkaResursNewItem1",
     true},
    {"no resource selection in 1", Menu::Action, [](MenuConditions& c) { c.baseKind = "1"; },
     "DopVyborkaResursNewItem1", false},
    {"export disabled", Menu::Action, none, "ExportToKLMxmlItem1", false},
    {"exports to formats in variant 1", Menu::Action, none, "ExportToUniversalFormatItem1", true},
    {"unit coefficients hidden in G", Menu::Action, none, "MakeKPrivCenaForEdIzmItem1", std::nullopt, false},
    {"unit coefficients shown in M", Menu::Action, [](MenuConditions& c) { c.baseKind = "M"; },
     "MakeKPrivCenaForEdIzmItem1", std::nullopt, true},
    {"variant 2 disables every action", Menu::Action, tree('T'), "ModifOglavItem1", false},
    {"variant 2: issue for a table", Menu::Action, tree('T'), "PrintSbornikForOglavl1", true},
    {"variant 2: no issue for a norm", Menu::Action, tree('N'), "PrintSbornik1", false},
    {"variant 2: no issue for a category", Menu::Action, tree('U'), "PrintSbornikForOglavl1", false},
    {"variant 2: transport for a norm with KTR", Menu::Action,
     [](MenuConditions& c) { tree('N')(c), c.transportField = true; }, "InputTransportCalcItem1", true},
    {"variant 2: no transport without KTR", Menu::Action, tree('N'), "InputTransportCalcItem1", false},
    {"variant 2: transport under materials", Menu::Action,
     [](MenuConditions& c) { tree('G')(c), c.transportField = true, c.nodeUnderMaterials = true; },
     "InputTransportCalcItem1", true},
    {"variant 2: no transport elsewhere", Menu::Action,
     [](MenuConditions& c) { tree('G')(c), c.transportField = true; }, "InputTransportCalcItem1", false},
    {"variant 2: ordinal numbers off a norm", Menu::Action, tree('R'), "InputNNPoryadokItem1", true},
    {"variant 2: no ordinal numbers on a norm", Menu::Action, tree('N'), "InputNNPoryadokItem1", false},
    {"variant 2: name sort", Menu::Action, tree('R'), "SortNormaNameItem1", true},
    {"variant 2: code sort in G", Menu::Action, tree('R'), "SortNodeByCodeItem1", true},
    {"variant 2: no code sort in M", Menu::Action, [](MenuConditions& c) { tree('R')(c), c.baseKind = "M"; },
     "SortNodeByCodeItem1", false},
    {"correspondence in G", Menu::Action, tree('R'), "FileSootResItem1", true},
    {"its separator in G", Menu::Action, none, "N48", true},
    {"no correspondence in M", Menu::Action, [](MenuConditions& c) { c.baseKind = "M"; }, "FileSootResItem1", false},
    {"no status to clear", Menu::Action, none, "ClearStatusIem1", false},
    {"a status to clear", Menu::Action, [](MenuConditions& c) { c.positionStatus = true; }, "ClearStatusIem1", true},
    {"no list of unmatched resources to view", Menu::Action, none, "ReadProtokolResursFromOthersNBItem1", false},
    {"the list and its ini file there", Menu::Action, [](MenuConditions& c) { c.sootProtocolFiles = true; },
     "ReadProtokolResursFromOthersNBItem1", true},
    {"import in variant 2 too", Menu::Action, tree('R'), "ImportItem1", true},
    {"indices without a base region", Menu::Action, none, "CalcTekIndexItem1", false},
    {"indices with a base region", Menu::Action, [](MenuConditions& c) { c.baseRegion = true; }, "CalcTekIndexItem1",
     true},
    {"hidden indices stay as they are", Menu::Action,
     [](MenuConditions& c) { c.baseRegion = true, c.calcTekIndexVisible = false; }, "CalcTekIndexItem1", std::nullopt},
    {"handmade prices follow the region", Menu::Action, none, "CalcCenaHandleItem1", false},
    {"handmade prices in a current-price region", Menu::Action, [](MenuConditions& c) { c.baseRegion = true; },
     "CalcCenaHandleItem1", true},
    {"РТМ with a base region", Menu::Action, [](MenuConditions& c) { c.baseRegion = true; }, "PTMItem1", true},
    {"open collections for group E in G", Menu::Action, none, "OpenNormaInSbornikItem1", true},
    {"no open collections in M", Menu::Action, [](MenuConditions& c) { c.baseKind = "M"; }, "CloseNormaInSbornikItem1",
     false},
    {"у in an NCS base without a base region", Menu::Action,
     [](MenuConditions& c) { c.collectionLetter = "у", c.ncs = true; }, "OpenNormaInSbornikItem1", false},
    {"у in an NCS base with a base region", Menu::Action,
     [](MenuConditions& c) { c.collectionLetter = "у", c.ncs = true, c.baseRegion = true; }, "CloseNormaInSbornikItem1",
     true},
    {"у outside NCS", Menu::Action, [](MenuConditions& c) { c.collectionLetter = "у"; }, "OpenNormaInSbornikItem1",
     true},

    // The resource grid menu
    {"no rows: all disabled", Menu::Popup1, [](MenuConditions& c) { c.rows = 0; }, "AddResurs2", false},
    {"no table: all disabled", Menu::Popup1, [](MenuConditions& c) { c.tableOpen = false; }, "SortResursSettings1",
     false},
    {"rows: settings enabled", Menu::Popup1, none, "SortResursSettings1", true},
    {"add shown", Menu::Popup1, none, "AddResurs2", true, true},
    {"empty code: delete shown, disabled", Menu::Popup1, none, "DeleteResurs2", false, true},
    {"empty code: edit disabled", Menu::Popup1, none, "ChangeResursItem1", false, true},
    {"code: delete enabled", Menu::Popup1, [](MenuConditions& c) { c.resursKod = "С101-0001"; }, "DeleteResurs2", true,
     true},
    {"empty code: no jump", Menu::Popup1, none, "GotoInSootSbornikItem1", false},
    {"code: jump", Menu::Popup1, [](MenuConditions& c) { c.resursKod = "С101-0001"; }, "GotoInSootSbornikItem1", true},
    {"other resources hidden", Menu::Popup1, none, "ProchieResursItem1", false, false},
    {"other resources hidden outside у", Menu::Popup1, [](MenuConditions& c) { c.ncs = true; }, "N91", false, false},
    {"NCS у: other resources", Menu::Popup1, [](MenuConditions& c) { c.ncs = true, c.positionLetter = "У"; },
     "ProchieResursItem1", true, true},
    {"NCS у: separator shown", Menu::Popup1, [](MenuConditions& c) { c.ncs = true, c.positionLetter = "у"; }, "N91",
     false, true},
    {"NCS у: a material made other", Menu::Popup1,
     [](MenuConditions& c) { c.ncs = true, c.positionLetter = "у", c.resursKod = "С101-0001"; },
     "MakeResursProchieItem1", true, true},
    {"NCS у: not a material group", Menu::Popup1,
     [](MenuConditions& c) { c.ncs = true, c.positionLetter = "у", c.resursKod = "С101-0000"; },
     "MakeResursProchieItem1", false, true},
    {"NCS у: not a machine", Menu::Popup1,
     [](MenuConditions& c) { c.ncs = true, c.positionLetter = "у", c.resursKod = "Х01-0101"; },
     "MakeResursProchieItem1", false, true},

    // The norm list and contents menu
    {"no table: all disabled", Menu::Popup2, [](MenuConditions& c) { c.tableOpen = false; }, "RefreshItem1", false},
    {"no table: even paste", Menu::Popup2, [](MenuConditions& c) { c.tableOpen = false, c.copyBuffer = true; },
     "PasteNorma2", false},
    {"empty collection: all disabled", Menu::Popup2, [](MenuConditions& c) { c.rows = 0; }, "CopyNorma2", false},
    {"empty collection: paste after a copy", Menu::Popup2, [](MenuConditions& c) { c.rows = 0, c.copyBuffer = true; },
     "PasteNorma2", true},
    {"empty collection: no paste without one", Menu::Popup2, [](MenuConditions& c) { c.rows = 0; }, "PasteNorma2",
     false},
    {"rows: refresh", Menu::Popup2, none, "RefreshItem1", true},
    {"rows: select all shown", Menu::Popup2, none, "SelectAllItem1", true, true},
    {"one variant: no book jump", Menu::Popup2, none, "GotoKnigaVariantItem1", true, false},
    {"one variant: contents items hidden", Menu::Popup2, none, "AddPosInOglavlItem1", true, false},
    {"variant 1: book jump with the code", Menu::Popup2, [](MenuConditions& c) { c.twoVariants = true; },
     "GotoKnigaVariantItem1", true, true, "Перейти на позицию Е01-01-001-01 в книгу (вариант 2)"},
    {"variant 1: its separator", Menu::Popup2, [](MenuConditions& c) { c.twoVariants = true; }, "N33", std::nullopt,
     true},
    {"no representative: hidden", Menu::Popup2, [](MenuConditions& c) { c.twoVariants = true; },
     "GotoResursPredstavitelItem1", std::nullopt, false},
    {"a representative: named", Menu::Popup2,
     [](MenuConditions& c) { c.twoVariants = true, c.predstavitel = "С101-0001  "; }, "GotoResursPredstavitelItem1",
     std::nullopt, true, "Перейти на ресурс-представитель С101-0001"},
    {"variant 2 norm: back to variant 1", Menu::Popup2, tree('N'), "GotoKnigaVariantItem1", true, true,
     "Перейти на позицию Е01-01-001-01 в книгу (вариант 1)"},
    {"variant 2 norm: copy", Menu::Popup2, tree('N'), "CopyNorma2", true},
    {"variant 2 other: no copy", Menu::Popup2, tree('T'), "CopyNorma2", false},
    {"variant 2 norm: no cut", Menu::Popup2, tree('N'), "CutOglavlItem1", false},
    {"variant 2 other: cut", Menu::Popup2, tree('T'), "CutOglavlItem1", true, true},
    {"variant 2 table: no book jump", Menu::Popup2, tree('T'), "GotoKnigaVariantItem1", true, false},
    {"variant 2: select all hidden", Menu::Popup2, tree('T'), "SelectAllItem1", true, false},
    {"variant 2: close all shown", Menu::Popup2, tree('T'), "CloseAllNodesItem1", std::nullopt, true},
    {"delete a section", Menu::Popup2, tree('R'), "DeletePosInOglavlItem1", true, true},
    {"no delete of a table", Menu::Popup2, tree('T'), "DeletePosInOglavlItem1", false, true},
    {"no delete of a collection", Menu::Popup2, tree('S'), "DeletePosInOglavlItem1", false, true},
    {"add under a collection", Menu::Popup2, tree('S'), "AddPosInOglavlItem1", true, true},
    {"add under an ordinary category", Menu::Popup2,
     [](MenuConditions& c) { tree('U')(c), c.nodeOrdinaryCategory = true; }, "AddPosInOglavlItem1", true, true},
    {"no add under the unbound category", Menu::Popup2, tree('U'), "AddPosInOglavlItem1", false, true},
    {"no add under a table", Menu::Popup2, tree('T'), "AddPosInOglavlItem1", false, true},
    {"no add under a norm", Menu::Popup2, tree('N'), "AddPosInOglavlItem1", false, true},
    {"add under a part", Menu::Popup2, tree('P'), "AddPosInOglavlItem1", true, true},
    {"paste needs cut nodes", Menu::Popup2, tree('R'), "PasteOglavlItem1", false, true},
    {"paste under a section", Menu::Popup2, [](MenuConditions& c) { tree('R')(c), c.contentsClipboard = true; },
     "PasteOglavlItem1", true},
    {"no paste into a table", Menu::Popup2, [](MenuConditions& c) { tree('T')(c), c.contentsClipboard = true; },
     "PasteOglavlItem1", false},
    {"table editing for a table", Menu::Popup2, tree('T'), "EditTableItem1", std::nullopt, true},
    {"no table editing for a section", Menu::Popup2, tree('R'), "EditTableItem1", std::nullopt, false},
    {"parameters of a branch", Menu::Popup2, tree('V'), "OglavlParametersItem1", true, true},
    {"no parameters of a category", Menu::Popup2, tree('U'), "ViewPosInOglavlItem1", false},
    {"numbers of a branch shown", Menu::Popup2, tree('B'), "RefreshPoryadokItem1", std::nullopt, true},
    {"no numbers for a norm", Menu::Popup2, tree('N'), "RefreshPoryadokItem1", std::nullopt, false},
    {"statistics off a norm", Menu::Popup2, tree('D'), "StatisticItem1", true, true},
    {"no statistics of a norm", Menu::Popup2, tree('N'), "StatisticItem1", false},
    {"price replacement hidden without the protocol window", Menu::Popup2, none, "ReplaceCenaAndAddingInFileSootItem1",
     false, false},
    {"price replacement for a material", Menu::Popup2,
     [](MenuConditions& c) { c.protocolWindowVisible = true, c.positionKod = "С101-0001"; },
     "ReplaceCenaAndAddingInFileSootItem1", true, true},
    {"no price replacement for a rate", Menu::Popup2, [](MenuConditions& c) { c.protocolWindowVisible = true; },
     "ReplaceCenaAndAddingInFileSootItem1", false, true},
    {"viewer items hidden", Menu::Popup2, none, "GotoPositionInWindowNBViewItem1", false, false,
     "Перейти на позицию Е01-01-001-01 в окне \"Просмотр нормативной базы №1\""},
    {"viewer open", Menu::Popup2, [](MenuConditions& c) { c.viewer2Visible = true, c.viewer2Open = true; },
     "GotoPositionInWindowNBViewItem2", true, true,
     "Перейти на позицию Е01-01-001-01 в окне \"Просмотр нормативной базы №2\""},
    {"viewer on a table node", Menu::Popup2,
     [](MenuConditions& c) { tree('T')(c), c.viewer1Visible = true, c.viewer1Open = true; },
     "GotoPositionInWindowNBViewItem1", false, true,
     "Перейти на текущую позицию в окне \"Просмотр нормативной базы №1\""},
    {"name search in viewer 1", Menu::Popup2, [](MenuConditions& c) { c.viewer1Visible = true, c.viewer1Open = true; },
     "FindSootNameInWindowNBViewItem1", true, true},
    {"KSR binding off in variant 1", Menu::Popup2, [](MenuConditions& c) { c.positionKod = "С101-0001"; },
     "PrivResursPoKodKSRItem1", false},
    {"KSR binding of a material node in G", Menu::Popup2,
     [](MenuConditions& c) { tree('N')(c), c.positionKod = "С101-0001"; }, "PrivResursPoKodKSRItem1", true},
    {"KSR binding of a п node in G", Menu::Popup2, [](MenuConditions& c) { tree('N')(c), c.positionKod = "п1-1"; },
     "PrivResursPoKodKSRItem1", true},
    {"no KSR binding of a rate", Menu::Popup2, tree('N'), "PrivResursPoKodKSRItem1", false},
    {"no KSR binding in M", Menu::Popup2,
     [](MenuConditions& c) { tree('N')(c), c.positionKod = "Х01-0101", c.baseKind = "M"; }, "PrivResursPoKodKSRItem1",
     false},
};

} // namespace

TEST(MenuRules, EveryRuleGivesItsState)
{
    for (const Case& k : kCases) {
        // Built anew for each row, because set changes it in place and leftovers would leak into
        // the rows after it.
        MenuConditions c = base();
        k.set(c);
        const MenuStates s = run(k.menu, c);
        const QString item = QString::fromLatin1(k.item);
        SCOPED_TRACE(k.what);
        // Runs with no guard, unlike the two checks below, so a row with nullopt fails if the
        // rules do set an enabled state.
        EXPECT_EQ(s.Enabled(item), k.enabled);
        if (k.visible) {
            EXPECT_EQ(s.Visible(item), k.visible);
        }
        if (k.caption) {
            // Captions hold Cyrillic text and are decoded as UTF-8; the item names above are plain
            // Latin.
            EXPECT_EQ(s.Caption(item), QString::fromUtf8(k.caption));
        }
    }
}

TEST(MenuRules, TheIndicesSayWhyTheyAreOffInABasePriceRegion)
{
    // baseRegion keeps its default here, and that is the condition under which the item is off and
    // has to explain itself.
    MenuConditions c = base();
    const MenuStates off = run(Menu::Action, c);
    ASSERT_EQ(off.Enabled(QStringLiteral("CalcTekIndexItem1")), false);
    const std::optional<QString> why = off.Hint(QStringLiteral("CalcTekIndexItem1"));
    // The hint is optional and is dereferenced next, so the test has to stop here when there is
    // none.
    ASSERT_TRUE(why);
    // Looks for the key phrase and not the full sentence, so the rest of the hint may be reworded.
    EXPECT_TRUE(why->contains(QStringLiteral("район с текущими ценами"))) << why->toStdString();

    // On in a current-price region: no hint is left from before.
    c.baseRegion = true;
    // run() returns a new set of states, so off stays as it was and the two results can be judged
    // apart.
    const MenuStates on = run(Menu::Action, c);
    ASSERT_EQ(on.Enabled(QStringLiteral("CalcTekIndexItem1")), true);
    // The expected value is a present but empty text, not an absent one. An absent hint would not
    // be equal to QString() and would tell nothing about clearing the old text.
    EXPECT_EQ(on.Hint(QStringLiteral("CalcTekIndexItem1")), QString());
}

TEST(MenuRules, TheContentsKindsAreRebuiltInTheirOrder)
{
    MenuConditions c = base();
    // Called directly on c: it puts a collection node of variant 2 into the conditions without a
    // table row.
    tree('S')(c);
    const MenuStates s = MenuRules::PopupMenu2(c, kPopup2Items);
    // The list is optional: present for this node in variant 2, absent for base(), which the last
    // check of this test relies on.
    ASSERT_TRUE(s.addPosKinds);
    QString letters;
    QStringList captions;
    // Each entry pairs the caption the user sees with the letter of the node kind. They are
    // gathered separately so that the order of the letters can be compared in one string.
    for (const auto& [caption, kind] : *s.addPosKinds) {
        letters += QLatin1Char(kind);
        captions << caption;
    }
    // Eleven kinds in a fixed order. NodeChars of KnigaState must hold the same letters in the
    // same order, so a change here has to be made in the window test below as well.
    EXPECT_EQ(letters, "PKORZGDVBST");
    EXPECT_EQ(captions.first(), "Часть");
    EXPECT_EQ(captions.last(), "Таблица");

    // Variant 1 rebuilds nothing.
    EXPECT_FALSE(MenuRules::PopupMenu2(base(), kPopup2Items).addPosKinds);
}

// Here the conditions are not written by hand: Collect() reads them from the form and the view,
// and PopupMenu2Popup() puts the resulting states on the view, where the tests look at them.
class MenuState : public NavigationFixture {
protected:
    // Makes a new object on each call, so whatever must last from one menu opening to the next has
    // to live in the form or the view.
    TForm1MenuState menus() { return TForm1MenuState(*form, view); }
};

TEST_F(MenuState, WithNoBaseTheNormListMenuIsDisabled)
{
    // No base is opened before this, so the call has to cope with a window that has no table and
    // end in the same state as the "no table" rows above.
    menus().PopupMenu2Popup(kPopup2Items);
    // The fallback is true, so an item the handler did not touch fails the check just like one it
    // enabled.
    for (const QString& item : kPopup2Items)
        EXPECT_FALSE(view.enabled.value(item, true)) << item.toStdString();
}

TEST_F(MenuState, TheConditionsComeFromTheOpenBase)
{
    openOfKind('e');
    // A copy of the conditions at this moment; it does not follow later changes in the window.
    MenuConditions c = menus().Collect();
    EXPECT_TRUE(c.tableOpen);
    EXPECT_GT(c.rows, 0);
    EXPECT_FALSE(c.variant2);
    EXPECT_EQ(c.baseKind, "G");
    // Compared with the state of the window and not with a fixed code, since the current position
    // depends on the generated base.
    EXPECT_EQ(c.positionKod, part<PositionState>().Normativ.Kod);
    // TIP is kept as OEM bytes, so its first byte is decoded before it is compared with the
    // Unicode letter.
    EXPECT_EQ(c.collectionLetter, CodePage::fromOem(part<SbornikState>().CurSbornik.TIP.left(1)));
    // The tree is already loaded and both variants are shown while variant2 is still false: these
    // are three separate conditions, and the rules combine them differently.
    EXPECT_TRUE(c.treeLoaded);
    EXPECT_TRUE(c.twoVariants);
    EXPECT_FALSE(c.copyBuffer) << "filled by the copy commands when they come";

    // In variant 2 the selected node decides; the code is the node's.
    showVariant2();
    // Has to be collected again after the switch, since the earlier record still describes variant
    // 1.
    c = menus().Collect();
    EXPECT_TRUE(c.variant2);
    // Stops the test here if no node is selected, because the node checks that follow would then
    // mean nothing.
    ASSERT_NE(kniga()->Selected(), nullptr);
    EXPECT_EQ(c.node, 'U');
    // Matters for the last check: among the rules a 'U' node takes new nodes with this flag and
    // refuses them without it.
    EXPECT_TRUE(c.nodeOrdinaryCategory);

    // Opening the contents menu twice rebuilds the kinds, never appends.
    menus().PopupMenu2Popup(kPopup2Items);
    // This is the second opening in a row, and its returned states are the ones examined. One
    // opening could not tell rebuilding from appending.
    const MenuStates s = menus().PopupMenu2Popup(kPopup2Items);
    ASSERT_TRUE(s.addPosKinds);
    // Exactly the eleven letters must be there; had the second opening appended its kinds, there
    // would be twenty-two.
    EXPECT_EQ(part<KnigaState>().NodeChars, (std::vector<char>{'P', 'K', 'O', 'R', 'Z', 'G', 'D', 'V', 'B', 'S', 'T'}));
    // Ties the parts together: the selected 'U' node gives nodeOrdinaryCategory, the rule turns
    // that into an enabled item, and the handler passes it on to the view.
    EXPECT_TRUE(view.enabled.value("AddPosInOglavlItem1")) << "an ordinary category takes new nodes";
}
