/*
 * Gives callers one object for the contents tree: nearly every method is an inline call that
 * passes its arguments unchanged to one of the four parts and returns that part's answer. The
 * class keeps no state besides the parts and a reference into one of them, so loaded nodes, open
 * tables and the selection live in the parts and are shared by whatever is called here. Code and
 * name helpers work straight after construction; the tree and what is built on it need Init first.
 * Many calls are static and work only on the tables or texts handed to them.
 */
#pragma once
// WKnigaID: the contents tree of a base (book variant 2) by the identifiers
// of ZEN\n_tabl.dbf, under the one name the rest of the program uses. It
// forwards to its parts, each of which owns one concern:
//
// - WKnigaIDCodes: categories, node kinds, printable codes, code ranges, the
//   kinds of collections, names over rows. All an unbound WKnigaID (made for
//   a moment by a command) is used for; construction opens nothing.
// - WKnigaIDTree: the loaded nodes, their loading and drawing, bound by Init
//   to a view port.
// - WKnigaIDSelection: the selected node and the multi-selection.
// - WKnigaIDNavigation: the walks of the DED links, going to a node by
//   identifier, name or code, the selected branches.
//
// The parts are declared in this order and each uses only those above it
// (the tree tells the selection, as its SelectionKeeper, before nodes go).

#include "contents/WKnigaIDCodes.h"
#include "contents/WKnigaIDNavigation.h"
#include "contents/WKnigaIDSelection.h"
#include "contents/WKnigaIDTree.h"
#include "domain/PositionKey.h"

class WKnigaID {
    // Members are constructed in declaration order, whatever the order of the initializer list.
    // The tree takes the codes, the selection takes the tree, and the navigation takes both of the
    // latter, so moving one of these lines up would hand a part that is not yet built to another
    // part's constructor.
    WKnigaIDCodes m_codes;
    WKnigaIDTree m_tree;
    WKnigaIDSelection m_selection;
    WKnigaIDNavigation m_navigation;

public:
    using Category = WKnigaIDCodes::Category;
    using KodBound = WKnigaIDCodes::KodBound;
    using KodDiapason = WKnigaIDCodes::KodDiapason;
    using KodForm = WKnigaIDCodes::KodForm;
    using SbornikKind = WKnigaIDCodes::SbornikKind;
    // The aliases and constants come before the methods because the declarations below use them:
    // this one sizes the array returned by Categories(), and kKindColors sizes the argument of
    // SetKindColors. Each takes its value from the owning part, so a change there carries through
    // without an edit here.
    static constexpr int kCategoryCount = WKnigaIDCodes::kCategoryCount;
    static constexpr int kNeVOglavlenii = WKnigaIDCodes::kNeVOglavlenii;

    using MyRec = WKnigaIDTree::MyRec;
    using Tree = WKnigaIDTree::Tree;
    using Node = WKnigaIDTree::Node;
    using stChild = WKnigaIDTree::stChild;
    using Options = WKnigaIDTree::Options;
    using PosFilter = WKnigaIDTree::PosFilter;
    using PositionFacts = WKnigaIDTree::PositionFacts;
    using PositionServices = WKnigaIDTree::PositionServices;
    using LevelStyle = WKnigaIDTree::LevelStyle;
    using NodeStyle = WKnigaIDTree::NodeStyle;
    using StyleRoleFn = WKnigaIDTree::StyleRoleFn;
    using CategorySlot = WKnigaIDTree::CategorySlot;
    // These roles are meant for data() calls on Model(). They repeat the tree's own values, so a
    // view or delegate can ask for them without including the tree's class by name.
    static constexpr int ImageRole = WKnigaIDTree::ImageRole;
    static constexpr int KindColorRole = WKnigaIDTree::KindColorRole;
    static constexpr int BoldRole = WKnigaIDTree::BoldRole;
    static constexpr int kKindColors = WKnigaIDTree::kKindColors;
    static constexpr int kLevels = WKnigaIDTree::kLevels;
    static constexpr int kCategorySlots = WKnigaIDTree::kCategorySlots;

    using RV = WKnigaIDSelection::RV;

    using stDedPoryadok = WKnigaIDNavigation::stDedPoryadok;
    using stOV = WKnigaIDNavigation::stOV;
    using stOglavl = WKnigaIDNavigation::stOglavl;

    // baseType: the base type code; its first character is the base kind.
    WKnigaID(const TCommonDLL& dll, const QString& baseType);
    // Calls Close() in the destructor body, when all four parts still exist, so the selection can
    // still be told about nodes that go. The members are destroyed after that in reverse order,
    // navigation first and codes last. An object that was never given to Init takes the same path,
    // so Close() has to work on an unbound tree too.
    ~WKnigaID();
    // Copying is ruled out because the parts are built from their siblings in the same object. A
    // member-by-member copy could leave the new parts tied to the source's tree, and Description
    // would be bound to the source's text and dangle once the source is gone.
    WKnigaID(const WKnigaID&) = delete;
    WKnigaID& operator=(const WKnigaID&) = delete;

    // An alias of the navigation's text, not a second string: writing here changes it there. It is
    // bound by this initializer, as the constructor does not mention it, and must stay below
    // m_navigation so that the part exists by then. Being a reference, it lets the text be changed
    // even through a const WKnigaID.
    QString& Description = m_navigation.Description;

    // ---- codes, categories and names (unbound) ----
    static const std::array<Category, kCategoryCount>& Categories() { return WKnigaIDCodes::Categories(); }
    // The default of form is set here and always passed on explicitly, so a default changed in
    // WKnigaIDCodes does not reach callers of this class. The same holds for trimRight below:
    // MakeSbornikKod(tip, sbor, tabl) is MakeSbornikKod(tip, sbor, tabl, true).
    QString MakeNodeKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                        KodForm form = KodForm::Node) const
    {
        return m_codes.MakeNodeKod(tip, sbor, tabl, form);
    }
    QString MakeSbornikKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                           bool trimRight = true) const
    {
        return m_codes.MakeSbornikKod(tip, sbor, tabl, trimRight);
    }
    KodBound ParseKodBound(const QString& text) const { return m_codes.ParseKodBound(text); }
    KodDiapason MakeDiapason(const QString& from, const QString& to) const { return m_codes.MakeDiapason(from, to); }
    static QByteArray MakeRangeKey(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl)
    {
        return WKnigaIDCodes::MakeRangeKey(tip, sbor, tabl);
    }
    static QByteArray GetKodLetter(QByteArrayView tabl) { return WKnigaIDCodes::GetKodLetter(tabl); }
    static int CommonPrefixLength(const QString& a, const QString& b)
    {
        return WKnigaIDCodes::CommonPrefixLength(a, b);
    }
    // The caller supplies the table, so this needs neither an object nor Init, and does not touch
    // the tables the tree may hold open.
    static QString GetNaimByID(dbf::Table& table, const QByteArray& id)
    {
        return WKnigaIDCodes::GetNaimByID(table, id);
    }
    // Both tables have the same type, so swapping them still compiles: positions come first, names
    // second.
    static QString GetPositionNaim(dbf::Table& positions, dbf::Table& names, const PositionKey& key)
    {
        return WKnigaIDCodes::GetPositionNaim(positions, names, key);
    }
    static QString GetFullNaimByID(dbf::Table& contents, const QByteArray& id)
    {
        return WKnigaIDCodes::GetFullNaimByID(contents, id);
    }
    // Returns a reference into the codes part, not a copy; keep a copy if the text must outlive
    // this object.
    const QString& BaseType() const { return m_codes.BaseType(); }
    char Kind() const { return m_codes.Kind(); }

    // Turns a category's row number into the key form. IsNodeCategory and
    // IsSelectedInCategory(row) take the row itself, while HasCategoryRows takes a key, so a
    // caller that has only a row goes through here for the latter.
    static QByteArray GetCategoryKey(int row) { return WKnigaIDCodes::GetCategoryKey(row); }
    static QByteArray GetKeyNeVOglavlenii() { return WKnigaIDCodes::GetKeyNeVOglavlenii(); }
    static bool IsCategoryKey(const QByteArray& text) { return WKnigaIDCodes::IsCategoryKey(text); }

    // The general test, with the kind as a parameter; the named ones below each ask about one
    // fixed kind. In those, t, s and b are tip, sbor and tabl in that order. All three are byte
    // arrays, so the compiler does not notice a wrong order.
    bool IsSbornikKind(SbornikKind kind, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const
    {
        return m_codes.IsSbornikKind(kind, tip, sbor, tabl);
    }
    bool IsSbornikStroitel(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return m_codes.IsSbornikStroitel(t, s, b);
    }
    bool IsSbornikRemontnoStroitel(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return m_codes.IsSbornikRemontnoStroitel(t, s, b);
    }
    bool IsSbornikMontag(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return m_codes.IsSbornikMontag(t, s, b);
    }
    bool IsSbornikRemontOborudovanie(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return m_codes.IsSbornikRemontOborudovanie(t, s, b);
    }
    bool IsSbornikPuskoNaladka(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return m_codes.IsSbornikPuskoNaladka(t, s, b);
    }
    bool IsSbornikRestavracia(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return m_codes.IsSbornikRestavracia(t, s, b);
    }
    bool IsSbornikTechObslRemont(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return m_codes.IsSbornikTechObslRemont(t, s, b);
    }
    bool IsSbornikUkrupnenka(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return m_codes.IsSbornikUkrupnenka(t, s, b);
    }
    bool IsSbornikTechExplZdanij(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return m_codes.IsSbornikTechExplZdanij(t, s, b);
    }
    bool IsSbornikPerevozkaGruzov(const QByteArray& t, const QByteArray& s, const QByteArray& b) const
    {
        return m_codes.IsSbornikPerevozkaGruzov(t, s, b);
    }
    // The code comes as bytes but the bounds as text, the same kind of text pair that MakeDiapason
    // takes.
    bool IsKodInDiapason(const QByteArray& code, const QString& from, const QString& to) const
    {
        return m_codes.IsKodInDiapason(code, from, to);
    }

    // Kind predicates on a kind text.
    static bool IsVid(QStringView vid, char letter) { return WKnigaIDCodes::IsVid(vid, letter); }
    // These work on a kind text alone. For the kind of the selected node use the IsSelected tests
    // further down, which read the selection instead.
    static bool IsVidNorma(QStringView v) { return WKnigaIDCodes::IsVidNorma(v); }
    static bool IsVidTable(QStringView v) { return WKnigaIDCodes::IsVidTable(v); }
    static bool IsVidSbornik(QStringView v) { return WKnigaIDCodes::IsVidSbornik(v); }
    static bool IsVidGroupSbornik(QStringView v) { return WKnigaIDCodes::IsVidGroupSbornik(v); }
    static bool IsVidKniga(QStringView v) { return WKnigaIDCodes::IsVidKniga(v); }
    static bool IsVidOtdel(QStringView v) { return WKnigaIDCodes::IsVidOtdel(v); }
    static bool IsVidRazdel(QStringView v) { return WKnigaIDCodes::IsVidRazdel(v); }
    static bool IsVidParty(QStringView v) { return WKnigaIDCodes::IsVidParty(v); }
    static bool IsVidPodrazdel(QStringView v) { return WKnigaIDCodes::IsVidPodrazdel(v); }
    static bool IsVidGroup(QStringView v) { return WKnigaIDCodes::IsVidGroup(v); }
    static bool IsVidPodgroup(QStringView v) { return WKnigaIDCodes::IsVidPodgroup(v); }
    static bool IsVidVolume(QStringView v) { return WKnigaIDCodes::IsVidVolume(v); }
    static bool IsVidActualGS(QStringView v) { return WKnigaIDCodes::IsVidActualGS(v); }
    // This test and the two after it have no IsSelected counterpart of their own in this class;
    // IsSelectedVid, which takes any kind letter, is the way to ask that of the selected node.
    static bool IsVidX(QStringView v) { return WKnigaIDCodes::IsVidX(v); }
    static bool IsVidAt(QStringView v) { return WKnigaIDCodes::IsVidAt(v); }
    static bool IsVidSharp(QStringView v) { return WKnigaIDCodes::IsVidSharp(v); }

    // ---- the tree (bound) ----
    bool Init(kniga::TreeViewPort* view, const QString& baseType, const QString& baseFolder, const Options& options)
    {
        // The base type given here goes to the tree, while the one given to the constructor went
        // to the codes; this call does not compare them. The result is the tree's, so check it
        // before using the bound methods.
        return m_tree.Init(view, baseType, baseFolder, options);
    }
    bool IsActive() const { return m_tree.IsActive(); }
    // Taken by value and moved on, so the caller can hand over a temporary or keep its own copy.
    void SetPositionServices(PositionServices services) { m_tree.SetPositionServices(std::move(services)); }
    void SetLevelStyle(int level, bool bold, quint32 color, int image)
    {
        m_tree.SetLevelStyle(level, bold, color, image);
    }
    // A reference passed through from the tree; copy the style if it has to be kept unchanged
    // across later style calls.
    const LevelStyle& GetLevelStyle(int level) const { return m_tree.GetLevelStyle(level); }
    void SetKindColors(const std::array<quint32, kKindColors>& colors) { m_tree.SetKindColors(colors); }
    quint32 GetKindColor(char kind) const { return m_tree.GetKindColor(kind); }
    void SetPosFilter(const PosFilter& filter) { m_tree.SetPosFilter(filter); }
    void SetShowZakrNorma(bool on) { m_tree.SetShowZakrNorma(on); }
    void SetStyleRoles(StyleRoleFn fn) { m_tree.SetStyleRoles(std::move(fn)); }
    const Options& GetOptions() const { return m_tree.GetOptions(); }

    QAbstractItemModel* Model() { return m_tree.Model(); }
    // The same tree as Model(), but with its concrete type, for callers that work with nodes
    // rather than through the Qt model interface.
    Tree& TreeModel() { return m_tree.TreeModel(); }
    QItemSelectionModel* SelectionModel() { return m_selection.SelectionModel(); }

    bool Fill() { return m_tree.Fill(); }
    void Clear() { m_tree.Clear(); }
    void Close() { m_tree.Close(); }
    void ReleaseTables() { m_tree.ReleaseTables(); }
    // A count asked of the tree at run time, not to be mixed up with the constants kCategoryCount
    // and kCategorySlots, which come from the codes and the tree and are fixed at compile time.
    int CategoryCount() const { return m_tree.CategoryCount(); }
    const CategorySlot& CategoryRecord(int i) const { return m_tree.CategoryRecord(i); }

    // ---- opening and closing nodes ----
    void OnExpanding(Node& node) { m_tree.OnExpanding(node); }
    // Takes a model index, whereas OnExpanding takes the node itself; a handler that has only an
    // index gets the node from NodeOf.
    void OnCollapsed(const QModelIndex& index) { m_tree.OnCollapsed(index); }
    bool ExpandNode(const QByteArray& id, Node& node) { return m_tree.ExpandNode(id, node); }
    // Not const, unlike the GetNode getters below, so it cannot be called through a const
    // WKnigaID.
    bool GetNodePositions(const QByteArray& id, std::vector<stChild>& list, bool withNames)
    {
        return m_tree.GetNodePositions(id, list, withNames);
    }
    void ExpandUnboundPositions(Node& node) { m_tree.ExpandUnboundPositions(node); }
    void ExpandAll() { m_tree.ExpandAll(); }
    // The node is taken by reference, so there must be one: test a pointer such as the result of
    // Selected() before dereferencing it for this call or Collapse.
    void Expand(Node& node) { m_tree.Expand(node); }
    void Collapse(Node& node) { m_tree.Collapse(node); }
    void RefreshNode(Node* node) { m_tree.RefreshNode(node); }
    void RefreshNodeByID(const QByteArray& id) { m_tree.RefreshNodeByID(id); }
    void FullCollapse() { m_tree.FullCollapse(); }
    void CollapseCollections() { m_tree.CollapseCollections(); }
    bool HasCategoryRows(const QByteArray& key) { return m_tree.HasCategoryRows(key); }
    void AddPlaceholderNeVOglavlenii() { m_tree.AddPlaceholderNeVOglavlenii(); }
    int AbsoluteIndex(const Node* node) const { return m_tree.AbsoluteIndex(node); }

    // ---- node data ----
    Node* NodeOf(const QModelIndex& index) const { return m_tree.NodeOf(index); }
    QString GetNodeData(const Node* node, PositionKey& key, QString& caption) const
    {
        return m_tree.GetNodeData(node, key, caption);
    }
    // This getter and those below pass the pointer on untested; what a null node gives is decided
    // in the tree.
    char GetNodeVid(const Node* node) const { return m_tree.GetNodeVid(node); }
    QByteArray GetNodeTip(const Node* node) const { return m_tree.GetNodeTip(node); }
    QByteArray GetNodeSbor(const Node* node) const { return m_tree.GetNodeSbor(node); }
    QByteArray GetNodeTabl(const Node* node) const { return m_tree.GetNodeTabl(node); }
    QByteArray GetNodePoz(const Node* node) const { return m_tree.GetNodePoz(node); }
    QByteArray GetNodeID(const Node* node) const { return m_tree.GetNodeID(node); }
    QString GetNodeKod(const Node* node) const { return m_tree.GetNodeKod(node); }
    QString GetNodeNaim(const Node* node) const { return m_tree.GetNodeNaim(node); }

    // ---- the selection ----
    Node* Selected() const { return m_selection.Selected(); }
    QModelIndex SelectedIndex() const { return m_selection.SelectedIndex(); }
    void Select(Node* node) { m_selection.Select(node); }
    QString GetSelected(PositionKey& key, QString& caption) const { return m_selection.GetSelected(key, caption); }
    QByteArray GetSelectedID() const { return m_selection.GetSelectedID(); }
    QByteArray GetSelectedParentID() const { return m_selection.GetSelectedParentID(); }
    Node* GetSelectedParent() const { return m_selection.GetSelectedParent(); }
    QString GetSelectedText() const { return m_selection.GetSelectedText(); }
    QString GetSelectedCaptionHead() const { return m_selection.GetSelectedCaptionHead(); }
    // Not const, unlike the other getters around it, so code holding a const WKnigaID cannot ask
    // for this name.
    QString GetSelectedNaim() { return m_selection.GetSelectedNaim(); }
    QString GetSelectedCategoryName() const { return m_selection.GetSelectedCategoryName(); }
    void SetSelectedText(const QString& caption) { m_selection.SetSelectedText(caption); }
    int GetSelectionIDs(std::vector<RV>& list) const { return m_selection.GetSelectionIDs(list); }
    std::vector<const Node*> SelectedNodes() const { return m_selection.SelectedNodes(); }
    // Returns records by value, where SelectedNodes returns pointers to the nodes. Use the records
    // when the tree may be reloaded before the list is finished with.
    std::vector<MyRec> GetSelectionRecs() const { return m_selection.GetSelectionRecs(); }
    bool IsSelectedVid(char letter) const { return m_selection.IsSelectedVid(letter); }
    bool IsSelectedNorma() const { return m_selection.IsSelectedNorma(); }
    bool IsSelectedTable() const { return m_selection.IsSelectedTable(); }
    bool IsSelectedSbornik() const { return m_selection.IsSelectedSbornik(); }
    bool IsSelectedGroupSbornik() const { return m_selection.IsSelectedGroupSbornik(); }
    bool IsSelectedKniga() const { return m_selection.IsSelectedKniga(); }
    bool IsSelectedOtdel() const { return m_selection.IsSelectedOtdel(); }
    bool IsSelectedRazdel() const { return m_selection.IsSelectedRazdel(); }
    bool IsSelectedParty() const { return m_selection.IsSelectedParty(); }
    bool IsSelectedPodrazdel() const { return m_selection.IsSelectedPodrazdel(); }
    bool IsSelectedGroup() const { return m_selection.IsSelectedGroup(); }
    bool IsSelectedPodgroup() const { return m_selection.IsSelectedPodgroup(); }
    bool IsSelectedVolume() const { return m_selection.IsSelectedVolume(); }
    bool IsSelectedActualGS() const { return m_selection.IsSelectedActualGS(); }

    void RefreshSelected() { m_selection.RefreshSelected(); }
    void RefreshParentNode() { m_selection.RefreshParentNode(); }
    bool SelectChildOfSelectedByID(const QByteArray& id) { return m_selection.SelectChildOfSelectedByID(id); }
    void ExpandSelected(bool recursive) { m_selection.ExpandSelected(recursive); }

    // ---- selection by code ----
    bool SelectByKodPrefix(const QString& code) { return m_navigation.SelectByKodPrefix(code); }
    bool SelectChildByKodPrefix(Node* node, const QString& code)
    {
        return m_navigation.SelectChildByKodPrefix(node, code);
    }
    // Returns nothing, unlike the other selection calls here; to learn what was selected, read the
    // selection afterwards.
    void SelectTableByKod(const QString& code) { m_navigation.SelectTableByKod(code); }
    bool SelectSbornikByKodPrefix(const QString& code) { return m_navigation.SelectSbornikByKodPrefix(code); }

    // ---- categories ----
    bool IsCategoryNodeNamed(const Node* node, const QString& name) const
    {
        return m_selection.IsCategoryNodeNamed(node, name);
    }
    // The default null is passed on as it is, here and in the two node tests below; its meaning is
    // set by the selection part, not here.
    bool IsNodeCategory(int row, const Node* node = nullptr) const { return m_selection.IsNodeCategory(row, node); }
    bool IsSelectedInCategory(int row) const { return m_selection.IsSelectedInCategory(row); }
    bool IsNodeNeVOglavlenii(const Node* node = nullptr) const { return m_selection.IsNodeNeVOglavlenii(node); }
    bool IsCategoryNode(const Node* node = nullptr) const { return m_selection.IsCategoryNode(node); }
    bool IsSelectedInCategory() const { return m_selection.IsSelectedInCategory(); }

    // ---- navigation and ancestors ----
    static bool IsKnigaIDBase(const QString& baseFolder) { return WKnigaIDNavigation::IsKnigaIDBase(baseFolder); }
    // Static, like GetChildIDs, and works on the table it is given. Mind the argument order: the
    // table comes first here, but third in GetChildIDs.
    static std::vector<QByteArray> GetParentChain(dbf::Table& contents, const QByteArray& id)
    {
        return WKnigaIDNavigation::GetParentChain(contents, id);
    }
    bool GotoNodeID(const QByteArray& id) { return m_navigation.GotoNodeID(id); }
    QByteArray GetTopID(const QByteArray& id) { return m_navigation.GetTopID(id); }
    static void GetChildIDs(const QByteArray& parent, std::vector<QByteArray>& list, dbf::Table& contents,
                            bool recursive)
    {
        WKnigaIDNavigation::GetChildIDs(parent, list, contents, recursive);
    }
    // Returns a new list and leaves the caller's as it was, so the result has to be assigned.
    static std::vector<stDedPoryadok> SortByPoryadok(const std::vector<stDedPoryadok>& list)
    {
        return WKnigaIDNavigation::SortByPoryadok(list);
    }
    // The folder is an argument and is not filled in from the one given to Init, so the caller has
    // to name the base it means.
    QByteArray GetSubtreeFilter(const QString& baseFolder, const QByteArray& id)
    {
        return m_navigation.GetSubtreeFilter(baseFolder, id);
    }
    bool GetParentsOV(dbf::Table& contents, const QByteArray& id, std::vector<stOV>& list) const
    {
        return m_navigation.GetParentsOV(contents, id, list);
    }
    std::vector<stOglavl> GetOglavlPath() const { return m_navigation.GetOglavlPath(); }
    // start goes by reference down to the navigation, so it must be a variable and may come back
    // changed.
    bool FindNodeByName(const QString& text, char kind, int& start, bool withPositions = false)
    {
        return m_navigation.FindNodeByName(text, kind, start, withPositions);
    }

    // ---- selected nodes ----
    int GetSelectedNodes(std::vector<RV>& list) { return m_navigation.GetSelectedNodes(list); }
    // Callable only on an object, but it forwards to a static function of the selection part and
    // so does not depend on what is selected, only on the node given.
    int AppendDescendants(std::vector<RV>& list, const Node& node) const
    {
        return WKnigaIDSelection::AppendDescendants(list, node);
    }
    int GetSelectedPath(std::vector<RV>& list) const { return m_selection.GetSelectedPath(list); }
    int GetSelectedChildCount() const { return m_selection.GetSelectedChildCount(); }
    void AddPlaceholderToSelected() { m_selection.AddPlaceholderToSelected(); }
    bool GetSelectedRec(MyRec& rec) const { return m_selection.GetSelectedRec(rec); }
    // A second name for SelectChildOfSelectedByID: both end in the same call, so the child is
    // looked for under the selected node, not in the whole tree.
    bool SelectChildByID(const QByteArray& id) { return m_selection.SelectChildOfSelectedByID(id); }
    bool SelectChildByKod(const QString& code) { return m_selection.SelectChildByKod(code); }
    bool SelectChildByKodNoCase(const QString& code) { return m_selection.SelectChildByKodNoCase(code); }
    bool SelectLastNodeChildByKod(const QString& code) { return m_selection.SelectLastNodeChildByKod(code); }
    // kind is a reference handed on to the selection, so pass a variable and expect it to be
    // written to.
    QByteArray GetNeighbourID(const QByteArray& id, char& kind) const { return m_selection.GetNeighbourID(id, kind); }
    QString GetNeighbourKod(const QString& code, char& kind) const { return m_selection.GetNeighbourKod(code, kind); }
    void RefreshSelectedBranch() { m_selection.RefreshSelectedBranch(); }
    void GetSborOfSelected(QByteArray& tip, QByteArray& sbor, QByteArray& tabl) const
    {
        m_selection.GetSborOfSelected(tip, sbor, tabl);
    }
};
