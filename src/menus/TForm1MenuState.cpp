/*
 * Decides how menu items look at the moment a menu opens, in three steps: Collect reads the form,
 * the tables and the contents tree into one MenuConditions record, a MenuRules function turns that
 * record into an ordered list of entries, and Apply replays the list on the window. The rule
 * functions touch neither form nor window, so they can be called with a hand-filled record.
 * MenuStateBuilder gathers the entries and remembers visibility, which lets a later rule depend on
 * what an earlier one showed. PopupMenu2Popup also rewrites NodeChars in KnigaState, keeping it in
 * step with the sub-items it returns.
 */
#include "menus/TForm1MenuState.h"

#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CalcState.h"
#include "ground/ChecksState.h"
#include "ground/CopyPasteState.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "menus/ProtocolToolWindowPort.h"
#include "menus/ViewerWindows.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1ResursPredstavitel.h"

#include <QFileInfo>

namespace {

// Records what the rules make of each item, in order, and what they have
// shown or hidden so far.
class MenuStateBuilder {
public:
    void enable(const QString& name, bool on) { m_out.items.push_back({name, on, {}, {}, {}}); }
    void show(const QString& name, bool on)
    {
        m_out.items.push_back({name, {}, on, {}, {}});
        m_shown[name] = on;
    }
    void showEnable(const QString& name, bool visible, bool enabled)
    {
        m_out.items.push_back({name, enabled, visible, {}, {}});
        m_shown[name] = visible;
    }
    void caption(const QString& name, const QString& text) { m_out.items.push_back({name, {}, {}, text, {}}); }
    void hint(const QString& name, const QString& text) { m_out.items.push_back({name, {}, {}, {}, text}); }
    void enableAll(const QStringList& names, bool on)
    {
        for (const QString& n : names)
            enable(n, on);
    }
    void showAll(const QStringList& names, bool on)
    {
        for (const QString& n : names)
            show(n, on);
    }
    // Whether the rules of this opening left the item shown (unknown: as the form has it).
    bool shown(const QString& name, bool otherwise) const { return m_shown.value(name, otherwise); }
    MenuStates& out() { return m_out; }

private:
    MenuStates m_out;
    // Latest visibility by item name. Both show and showEnable must write it, since PopupMenu2
    // reads it back through shown() to decide on captions.
    QHash<QString, bool> m_shown;
};

const QString kNeedsTekRayon =
    QStringLiteral("Нужен район с текущими ценами: выберите его командой \"Выбрать район...\"");

bool baseKindG(const MenuConditions& c)
{
    return WNormBaseInfo::IsGesn(c.baseKind);
}
bool baseKindGM4(const MenuConditions& c)
{
    return WNormBaseInfo::IsGesn(c.baseKind) || WNormBaseInfo::IsMtsn(c.baseKind) || WNormBaseInfo::IsBase4(c.baseKind);
}
// The collection letter in small letters.
QChar lowerLetter(const MenuConditions& c)
{
    return c.collectionLetter.isEmpty() ? QChar() : c.collectionLetter.at(0).toLower();
}
bool collectionGroupE(const MenuConditions& c)
{
    return WResurs::IsKodGroupE(c.collectionLetter.left(1).toLower());
}
bool isNode(const MenuConditions& c, char kind)
{
    return c.node == kind;
}
bool nodeIn(const MenuConditions& c, const char* kinds)
{
    return c.node != 0 && QByteArrayView(kinds).contains(c.node);
}

const QString kViewer1 = QStringLiteral("\"Просмотр нормативной базы №1\"");
const QString kViewer2 = QStringLiteral("\"Просмотр нормативной базы №2\"");

} // namespace

namespace {

// The last value the entries give one field of an item.
template <typename T>
std::optional<T> lastOf(const std::vector<MenuItemState>& items, const QString& name,
                        std::optional<T> MenuItemState::*field)
{
    // Entries that leave the field unset are passed over and do not reset the result. With enabled
    // true, then a caption-only entry, then enabled false, the answer for enabled is false; with
    // no entry at all it stays empty, meaning the rules said nothing about it.
    std::optional<T> v;
    for (const MenuItemState& s : items)
        if (s.name == name && s.*field)
            v = s.*field;
    return v;
}

} // namespace

std::optional<bool> MenuStates::Enabled(const QString& name) const
{
    return lastOf(items, name, &MenuItemState::enabled);
}

std::optional<bool> MenuStates::Visible(const QString& name) const
{
    return lastOf(items, name, &MenuItemState::visible);
}

std::optional<QString> MenuStates::Caption(const QString& name) const
{
    return lastOf(items, name, &MenuItemState::caption);
}

std::optional<QString> MenuStates::Hint(const QString& name) const
{
    return lastOf(items, name, &MenuItemState::hint);
}

const std::vector<std::pair<QString, char>>& MenuRules::AddPosKinds()
{
    // The order counts: PopupMenu2Popup copies the letters into NodeChars in this sequence, so
    // entry 0 is 'P' and entry 10 is 'T' both here and there. The list is built on the first call
    // and kept, so the returned reference stays valid between calls.
    static const std::vector<std::pair<QString, char>> kinds = {
        {QStringLiteral("Часть"), 'P'},
        {QStringLiteral("Книга"), 'K'},
        {QStringLiteral("Отдел"), 'O'},
        {QStringLiteral("Раздел"), 'R'},
        {QStringLiteral("Подраздел"), 'Z'},
        {QStringLiteral("Группа"), 'G'},
        {QStringLiteral("Подгруппа"), 'D'},
        {QStringLiteral("Том"), 'V'},
        {QStringLiteral("Группа сборников"), 'B'},
        {QStringLiteral("Сборник"), 'S'},
        {QStringLiteral("Таблица"), 'T'},
    };
    return kinds;
}

MenuStates MenuRules::Edit1(const MenuConditions& c)
{
    MenuStateBuilder b;
    b.enable(QStringLiteral("DeleteResurs1"), c.resursGridFocus);
    b.enable(QStringLiteral("NewResurs1"), baseKindGM4(c));
    b.enable(QStringLiteral("PasteNorma1"), c.copyBuffer);
    // Variant 1 needs a row in the list. Variant 2 needs a selected 'N' node if both variants are
    // on display; otherwise copying is allowed without looking at rows or node.
    b.enable(QStringLiteral("CopyNorma1"), !c.variant2 ? c.rows >= 1 : (c.twoVariants ? isNode(c, 'N') : true));
    b.enable(QStringLiteral("AddTekRayonsForSingleBaseRayonItem1"), !c.baseRegion);
    return b.out();
}

MenuStates MenuRules::Check1(const MenuConditions& c)
{
    MenuStateBuilder b;
    b.enable(QStringLiteral("InputZTForZ1000_0001Item1"), baseKindG(c) && collectionGroupE(c));
    // For other base kinds no entry is made at all, so the item keeps the state it had instead of
    // being disabled.
    if (baseKindG(c))
        b.enable(QStringLiteral("ViewStringGridProtocol1"), c.gridProtocol);
    b.enable(QStringLiteral("CheckCenaResursForMPSItem1"), !c.variant2 || c.treeLoaded);
    return b.out();
}

MenuStates MenuRules::Action1(const MenuConditions& c, const QStringList& actionItems)
{
    MenuStateBuilder b;
    // The blanket enabling comes first because the entries after it narrow it. Of the three items
    // switched off here, InputNNPoryadokItem1 stays off in variant 1, while the other two get
    // their final value in the else branch further down.
    if (!c.variant2) {
        b.enableAll(actionItems, true);
        b.enable(QStringLiteral("InputTransportCalcItem1"), false);
        b.enable(QStringLiteral("InputResursPredstavitelltem1"), false);
        b.enable(QStringLiteral("InputNNPoryadokItem1"), false);
    }
    b.enable(QStringLiteral("ModifOglavItem1"), baseKindG(c));
    const QChar l = c.collectionLetter.isEmpty() ? QChar() : c.collectionLetter.at(0);
    b.enable(QStringLiteral("PrintSbornik1"), l == u'С' || l == u'Х' || (baseKindGM4(c) && collectionGroupE(c)));
    for (const char* item : {"VyborkaResursItem1", "VyborkaResursNewItem1", "DopVyborkaResursNewItem1"})
        b.enable(QString::fromLatin1(item), baseKindGM4(c));
    b.enable(QStringLiteral("ExportToKLMxmlItem1"), false);
    b.show(QStringLiteral("MakeKPrivCenaForEdIzmItem1"), WNormBaseInfo::IsMtsn(c.baseKind));
    if (c.variant2) {
        // Variant 2 starts again from everything off, which overrides the entries made above for
        // names in actionItems: ModifOglavItem1, enabled for a baseKindG base, ends disabled if
        // the caller lists it. The block therefore has to stay after them, and the items it allows
        // have to be named after this blanket line.
        b.enableAll(actionItems, false);
        const bool ordinary = !isNode(c, 'N') && !isNode(c, 'U');
        b.enable(QStringLiteral("PrintSbornik1"), ordinary);
        b.enable(QStringLiteral("PrintSbornikForOglavl1"), ordinary);
        for (const char* item : {"InputTransportCalcItem1", "InputResursPredstavitelltem1"})
            b.enable(QString::fromLatin1(item), c.transportField && (isNode(c, 'N') || c.nodeUnderMaterials));
        b.enable(QStringLiteral("InputNNPoryadokItem1"), !isNode(c, 'N'));
        b.enable(QStringLiteral("SortNormaNameItem1"), true);
        b.enable(QStringLiteral("SortNodeByCodeItem1"), baseKindG(c));
    } else {
        for (const char* item : {"InputTransportCalcItem1", "InputResursPredstavitelltem1"})
            b.enable(QString::fromLatin1(item), lowerLetter(c) == u'с' && c.transportField);
        b.enable(QStringLiteral("SortNormaNameItem1"), false);
        b.enable(QStringLiteral("SortNodeByCodeItem1"), false);
    }
    b.enable(QStringLiteral("FileSootResItem1"), baseKindG(c));
    // "7.1 Очистить статус у текущей позиции..."
    b.enable(QStringLiteral("ClearStatusIem1"), c.positionStatus);
    // "3.2 Просмотр протокола..." while the last list and its ini file are there.
    b.enable(QStringLiteral("ReadProtokolResursFromOthersNBItem1"), c.sootProtocolFiles);
    b.enable(QStringLiteral("N48"), baseKindG(c));
    b.enableAll({QStringLiteral("ImportItem1"), QStringLiteral("PrintUkrupnenkaItem1"),
                 QStringLiteral("PrintIndexsesItem1"), QStringLiteral("AutoSelectCommonPartyNameItem1"),
                 QStringLiteral("CalcCena1ForResursPredstavitelItem1"),
                 QStringLiteral("CalcCena2ForResursPredstavitelItem1")},
                true);
    // Indices compare a current-price region with its base-price region.
    b.hint(QStringLiteral("CalcTekIndexItem1"), c.baseRegion ? QString() : kNeedsTekRayon);
    // Three outcomes: no base region disables the item; a base region with the item on show
    // enables it; a base region with the item hidden adds nothing here, so it keeps what the
    // blanket entries above gave it, or its state on the window if it was not among them.
    if (!c.baseRegion)
        b.enable(QStringLiteral("CalcTekIndexItem1"), false);
    else if (c.calcTekIndexVisible)
        b.enable(QStringLiteral("CalcTekIndexItem1"), true);
    b.enableAll({QStringLiteral("CalcCenaHandleItem1"), QStringLiteral("VypuskTekCenaResItem1"),
                 QStringLiteral("ImportCenaFormatKLM1"), QStringLiteral("SaveTekCenaItem1"),
                 QStringLiteral("PTMItem1")},
                c.baseRegion);
    // Letter 'у' is refused only when the base region is missing and ncs is set at the same time;
    // otherwise it is treated like the other letters.
    const bool sbornik = baseKindG(c) && collectionGroupE(c) && !(lowerLetter(c) == u'у' && !c.baseRegion && c.ncs);
    b.enable(QStringLiteral("OpenNormaInSbornikItem1"), sbornik);
    b.enable(QStringLiteral("CloseNormaInSbornikItem1"), sbornik);
    return b.out();
}

MenuStates MenuRules::PopupMenu1(const MenuConditions& c, const QStringList& items)
{
    MenuStateBuilder b;
    // With no current row nothing in the menu has a target, so everything is disabled and the
    // rules below may assume a row. Visibility is left as the previous opening set it.
    if (!c.tableOpen || c.rows == 0) {
        b.enableAll(items, false);
        return b.out();
    }
    b.enableAll(items, true);
    for (const char* item :
         {"AddResurs2", "AddResursFromKniga1", "AddOKPFromKniga1", "GotoExtendedBookItem1", "N5", "N29", "N18"})
        b.showEnable(QString::fromLatin1(item), true, true);
    const bool resurs = !c.resursKod.isEmpty();
    for (const char* item :
         {"DeleteResurs2", "ChangeResursItem1", "ReplaceResursFromKnigaItem1", "MakeResursOtkrZakr1"})
        b.showEnable(QString::fromLatin1(item), true, resurs);
    b.enable(QStringLiteral("GotoInSootSbornikItem1"), resurs);
    // These three are hidden and disabled first, so that a state shown for one position does not
    // linger for the next. They come back when ncs is set and the position letter is 'у', capital
    // or small, and MakeResursProchieItem1 then also needs a material code that is not a group.
    const QStringList prochie = {QStringLiteral("MakeResursProchieItem1"), QStringLiteral("ProchieResursItem1"),
                                 QStringLiteral("N91")};
    for (const QString& item : prochie)
        b.showEnable(item, false, false);
    if (c.ncs && c.positionLetter.left(1).toLower() == u"у") {
        b.showAll(prochie, true);
        b.enable(QStringLiteral("ProchieResursItem1"), true);
        b.enable(QStringLiteral("MakeResursProchieItem1"),
                 WResurs::IsMaterial(c.resursKod) && !WResurs::IsMaterialGroup(c.resursKod));
    }
    return b.out();
}

MenuStates MenuRules::PopupMenu2(const MenuConditions& c, const QStringList& items)
{
    MenuStateBuilder b;
    const QString paste = QStringLiteral("PasteNorma2");
    if (!c.tableOpen) {
        b.enableAll(items, false);
        return b.out();
    }
    // An empty variant 1 list can still receive a pasted norm, so paste alone follows the copy
    // buffer. Variant 2 goes on with zero rows, since its rules work from the tree node.
    if (!c.variant2 && c.rows == 0) {
        b.enableAll(items, false);
        b.enable(paste, c.copyBuffer);
        return b.out();
    }

    const QString gotoKniga = QStringLiteral("GotoKnigaVariantItem1");
    const QString gotoPredst = QStringLiteral("GotoResursPredstavitelItem1");
    b.enableAll(items, true);
    b.enable(paste, c.copyBuffer);
    b.enable(QStringLiteral("SelectAllItem1"), c.rows > 0);
    // Hiding these on each opening gives the twoVariants block a known start: it shows what fits
    // and need not undo the previous opening. Enabling is independent of this, so an item from the
    // caller's list that is shown later without its own enable entry is already enabled.
    for (const char* item :
         {"GotoKnigaVariantItem1", "GotoResursPredstavitelItem1", "PrivOtherItem1", "CancelPrivItem1",
          "DeletePosInOglavlItem1", "AddPosInOglavlItem1", "CloseAllNodesItem1", "CutOglavlItem1", "PasteOglavlItem1",
          "OglavlParametersItem1", "ViewPosInOglavlItem1", "RefreshPoryadokItem1", "StatisticItem1",
          "FindInOglavlenieItem1", "EditTableItem1", "N33", "N34", "N37", "N38"})
        b.show(QString::fromLatin1(item), false);
    b.show(QStringLiteral("SelectAllItem1"), true);
    b.show(QStringLiteral("N28"), true);
    b.enable(QStringLiteral("CopyNorma2"), true);
    b.enable(QStringLiteral("DeleteResursFromNB1"), true);

    if (c.twoVariants) {
        if (c.variant2) {
            // Setting addPosKinds is also the signal for PopupMenu2Popup to refill NodeChars; in
            // the other cases it stays empty and the earlier letters remain.
            b.out().addPosKinds = AddPosKinds();
            b.showAll({QStringLiteral("CloseAllNodesItem1"), QStringLiteral("N34")}, true);
            b.showAll({QStringLiteral("SelectAllItem1"), QStringLiteral("N28")}, false);
            b.enable(QStringLiteral("CopyNorma2"), false);
            b.showAll({QStringLiteral("CutOglavlItem1"), QStringLiteral("PasteOglavlItem1"), QStringLiteral("N38"),
                       QStringLiteral("OglavlParametersItem1"), QStringLiteral("ViewPosInOglavlItem1"),
                       QStringLiteral("RefreshPoryadokItem1"), QStringLiteral("StatisticItem1"),
                       QStringLiteral("FindInOglavlenieItem1")},
                      true);
            if (isNode(c, 'N')) {
                b.showAll({gotoKniga, gotoPredst, QStringLiteral("PrivOtherItem1"), QStringLiteral("CancelPrivItem1"),
                           QStringLiteral("N37")},
                          true);
                b.enable(QStringLiteral("CopyNorma2"), true);
                b.enable(QStringLiteral("DeleteResursFromNB1"), true);
                b.enable(QStringLiteral("CutOglavlItem1"), false);
            } else {
                b.enable(QStringLiteral("CutOglavlItem1"), true);
            }
            // The set is the kinds of AddPosKinds without 'S' and 'T', so those two, like 'N', 'U'
            // and no selection, show the item greyed.
            b.showEnable(QStringLiteral("DeletePosInOglavlItem1"), true, nodeIn(c, "PKORZGDVB"));
            // Adding is open by default, also with no node selected. A 'U' node allows it only as
            // an ordinary category, and 'T' and 'N' nodes refuse it.
            bool add = true;
            if (isNode(c, 'U'))
                add = c.nodeOrdinaryCategory;
            else if (isNode(c, 'T') || isNode(c, 'N'))
                add = false;
            b.showEnable(QStringLiteral("AddPosInOglavlItem1"), true, add);
            b.enable(QStringLiteral("PasteOglavlItem1"), !isNode(c, 'T') && c.contentsClipboard);
            b.show(QStringLiteral("EditTableItem1"), isNode(c, 'T'));
            const bool branch = nodeIn(c, "ORPZGTKDSVB");
            b.enable(QStringLiteral("OglavlParametersItem1"), branch);
            b.enable(QStringLiteral("ViewPosInOglavlItem1"), branch);
            b.show(QStringLiteral("RefreshPoryadokItem1"), branch);
            b.enable(QStringLiteral("StatisticItem1"), !isNode(c, 'N'));
        } else {
            b.showAll({gotoKniga, gotoPredst}, true);
        }
        // Reads back what the branches above decided: the item is on show in variant 1, and in
        // variant 2 just for an 'N' node. The caption names the opposite variant, so from variant
        // 2 it offers the move to variant 1.
        if (b.shown(gotoKniga, false)) {
            b.show(QStringLiteral("N33"), true);
            b.caption(gotoKniga, QStringLiteral("Перейти на позицию ") + c.positionKod +
                                     (c.variant2 ? QStringLiteral(" в книгу (вариант 1)")
                                                 : QStringLiteral(" в книгу (вариант 2)")));
        }
        if (b.shown(gotoPredst, false)) {
            const QString code = c.predstavitel.trimmed();
            if (!code.isEmpty()) {
                b.show(QStringLiteral("N33"), true);
                b.caption(gotoPredst, QStringLiteral("Перейти на ресурс-представитель ") + code);
            } else {
                b.show(gotoPredst, false);
            }
        }
    }

    const bool position = !c.variant2 || isNode(c, 'N');
    const QString soot = QStringLiteral("ReplaceCenaAndAddingInFileSootItem1");
    // Shown greyed first; the entry after it enables the item when the position's code passes one
    // of the three WResurs tests. The tool window's visibility affects only showing, so the item
    // may be enabled while hidden.
    b.showEnable(soot, c.protocolWindowVisible, false);
    if (position &&
        (WResurs::IsTrud(c.positionKod) || WResurs::IsMaterial(c.positionKod) || WResurs::IsMashina(c.positionKod)))
        b.enable(soot, true);

    const QString item1 = QStringLiteral("GotoPositionInWindowNBViewItem1");
    const QString item2 = QStringLiteral("GotoPositionInWindowNBViewItem2");
    const QString find1 = QStringLiteral("FindSootNameInWindowNBViewItem1");
    const QString current = QStringLiteral("Перейти на текущую позицию в окне ");
    // General captions for the case without a position; they also replace a code left from the
    // previous opening. When there is a position, the later entries overwrite them.
    b.caption(item1, current + kViewer1);
    b.caption(item2, current + kViewer2);
    const QString ksr = QStringLiteral("PrivResursPoKodKSRItem1");
    if (position) {
        b.showEnable(item1, c.viewer1Visible, c.viewer1Open);
        b.showEnable(item2, c.viewer2Visible, c.viewer2Open);
        const QString at = QStringLiteral("Перейти на позицию ") + c.positionKod + QStringLiteral(" в окне ");
        b.caption(item1, at + kViewer1);
        b.caption(item2, at + kViewer2);
        b.showEnable(find1, c.viewer1Visible, c.viewer1Open);
        b.enable(ksr, c.variant2 && baseKindG(c) &&
                          (WResurs::IsMaterial(c.positionKod) || WResurs::IsKodP(c.positionKod) ||
                           WResurs::IsMashina(c.positionKod)));
    } else {
        b.showEnable(item1, c.viewer1Visible, false);
        b.showEnable(item2, c.viewer2Visible, false);
        b.showEnable(find1, c.viewer1Visible, false);
        b.enable(ksr, false);
    }
    return b.out();
}

MenuConditions TForm1MenuState::Collect(bool withPredstavitel) const
{
    TForm1& f = m_form;
    KnigaState& contents = PartOf<KnigaState>(f);
    MainWindowState& state = PartOf<MainWindowState>(f);
    MenuConditions c;
    c.variant2 = m_view.activePage(QStringLiteral("KnigaPageControl1")) != 0;
    dbf::Table* positions = state.O_POZ_Table.get();
    c.tableOpen = positions && positions->Active();
    c.copyBuffer = !PartOf<CopyPasteState>(f).CopyNormaBuffer.Kod.isEmpty();
    PositionKey key;
    // A database error while reading becomes zero rows, so the rules treat the list as empty and
    // the menu still opens. The key is read only with at least one row, since otherwise there is
    // no current record to take it from.
    try {
        if (c.tableOpen) {
            c.rows = positions->RecordCount();
            if (c.rows > 0) {
                key.tip = positions->FieldByName("TIP").AsString();
                key.sbor = KeyPart3(positions->FieldByName("SBOR").AsString());
                key.tabl = KeyPart3(positions->FieldByName("TABL").AsString());
                key.poz = KeyPart3(positions->FieldByName("POZ").AsString());
                c.positionLetter = CodePage::fromOem(KeyBytes(key.tip, 0, 1));
                c.positionStatus = !positions->FieldByName("STATUS").AsString().trimmed().isEmpty();
            }
        }
    } catch (const dbf::DbfError&) {
        c.rows = 0;
    }
    if (!c.variant2 && !key.tip.isEmpty())
        c.positionKod = TForm1KodNormativa(f).MakeKodNormativa(key).trimmed();

    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
    c.treeLoaded = kniga != nullptr;
    if (kniga && kniga->Selected()) {
        const WKnigaID::Node* node = kniga->Selected();
        c.node = kniga->GetNodeVid(node);
        if (c.node == ' ')
            c.node = 0;
        c.nodeOrdinaryCategory = c.node == 'U' && kniga->IsCategoryNode(node);
        const QByteArray materials = CodePage::toOem(u"С") + QByteArray(3, '\x11');
        c.nodeUnderMaterials = kniga->GetTopID(kniga->GetNodeID(node)) == materials;
        // In variant 2 the code comes from the tree selection, so positionKod follows the node and
        // not the row of the positions table.
        if (c.variant2) {
            QString caption;
            c.positionKod = kniga->GetSelected(key, caption).trimmed();
        }
    } else if (c.variant2) {
        // With no node selected, the key may still hold the positions table's row. Clearing tip
        // makes the lookup at the end of this method skip instead of answering for that row.
        key.tip.clear();
    }
    // treeLoaded has to be known by now: both variants count as on display only if the menu option
    // is checked, the tab sheet is shown and a tree exists.
    c.twoVariants = m_view.isChecked(QStringLiteral("ShowVariantKnigaItem1")) &&
                    m_view.isShown(QStringLiteral("KnigaIDTabSheet1")) && c.treeLoaded;
    c.baseKind = state.Install.TipNB;
    c.collectionLetter = CodePage::fromOem(KeyBytes(PartOf<SbornikState>(f).CurSbornik.TIP, 0, 1));
    c.baseRegion = !PartOf<RegionState>(f).CurRayon.RAYON_BASE.trimmed().isEmpty();
    c.ncs = PartOf<CalcState>(f).CalcParams.NCS;
    if (dbf::Table* materials = state.PriceTables[0].get(); materials && materials->Active())
        c.transportField = materials->FindField("KTR") != nullptr;
    c.gridProtocol = !PartOf<ChecksState>(f).FindLists[1].Items.empty();
    c.resursKod = m_view.currentRowText(QStringLiteral("StringGridResurs1"), 0).trimmed();
    c.resursGridFocus = m_view.hasFocus(QStringLiteral("StringGridResurs1"));
    c.calcTekIndexVisible = m_view.isShown(QStringLiteral("CalcTekIndexItem1"));
    // The callback may be unset, so it is tested before being called; unset counts as an empty
    // clipboard.
    c.contentsClipboard = contents.OglavlClipboardFull && contents.OglavlClipboardFull();
    // Both files must exist. With no base folder the flag stays false and no path is formed.
    if (!state.Base.BaseFolder().str().isEmpty())
        c.sootProtocolFiles = QFileInfo::exists(state.Base.BaseFile(u"protocol_soot_res.dbf").str()) &&
                              QFileInfo::exists(state.Base.BaseFile(u"protocol_soot_res.ini").str());
    // The menu state sits below every window: a window not installed counts as
    // not shown.
    if (const ProtocolToolWindowPort* protocol = PartOf<PortTable>(f).Find<ProtocolToolWindowPort>())
        c.protocolWindowVisible = protocol->IsProtocolWindowVisible();
    if (const ViewerWindows* viewers = PartOf<PortTable>(f).Find<ViewerWindows>()) {
        c.viewer1Visible = viewers->IsVisible(1);
        c.viewer1Open = viewers->IsNBOpen(1);
        c.viewer2Visible = viewers->IsVisible(2);
        c.viewer2Open = viewers->IsNBOpen(2);
    }
    // Has to follow the steps above, since it uses the key and node they settle. In variant 2 the
    // lookup is made just for an 'N' node.
    if (withPredstavitel && !key.tip.trimmed().isEmpty() && (!c.variant2 || c.node == 'N'))
        c.predstavitel = TForm1ResursPredstavitel(f).GetKodPredstavitel(key);
    return c;
}

void TForm1MenuState::Apply(const MenuStates& states)
{
    // The entries are replayed in order, so an item can pass through several states before its
    // last one. For an 'N' node with both variants on display, CutOglavlItem1 is hidden, shown and
    // then disabled, ending visible and greyed; reordering the entries would change that.
    for (const MenuItemState& s : states.items) {
        if (s.caption)
            m_view.setText(s.name, *s.caption);
        if (s.visible)
            m_view.setVisible(s.name, *s.visible);
        if (s.enabled)
            m_view.setEnabled(s.name, *s.enabled);
        if (s.hint)
            m_view.setHint(s.name, *s.hint);
    }
}

void TForm1MenuState::Edit1Click()
{
    Apply(MenuRules::Edit1(Collect()));
}

void TForm1MenuState::Check1Click()
{
    Apply(MenuRules::Check1(Collect()));
}

void TForm1MenuState::Action1Click(const QStringList& actionItems)
{
    Apply(MenuRules::Action1(Collect(), actionItems));
}

void TForm1MenuState::PopupMenu1Popup(const QStringList& items)
{
    Apply(MenuRules::PopupMenu1(Collect(), items));
}

MenuStates TForm1MenuState::PopupMenu2Popup(const QStringList& items)
{
    KnigaState& kniga = PartOf<KnigaState>(m_form);
    MenuStates states = MenuRules::PopupMenu2(Collect(true), items);
    // NodeChars must match the sub-items position by position, so it is cleared and refilled from
    // the same list the window gets back. When addPosKinds is unset, the letters of the last
    // rebuild stay.
    if (states.addPosKinds) {
        kniga.NodeChars.clear();
        for (const auto& kind : *states.addPosKinds)
            kniga.NodeChars.push_back(kind.second);
    }
    Apply(states);
    return states;
}
