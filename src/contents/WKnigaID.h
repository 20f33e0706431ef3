#pragma once
// WKnigaID: the contents tree of a base (book variant 2) by the identifiers
// of ZEN\n_tabl.dbf. Unbound (constructed only) it knows the built-in
// categories of the contents, the printable codes of nodes and collections
// for the base kind, code bounds split into packed key parts and the
// comparable keys of code ranges, names read over their rows and the kinds of
// collections; commands make short-lived instances, and construction opens
// nothing. Bound (Init) it holds the loaded tree, see WKnigaIDTree below.
//
// Key parts (TIP, SBOR, TABL, POZ) are stored bytes: TIP in code page 866,
// the rest packed (docs/FORMATS.md). A part read from a table may have lost
// its trailing blanks; every operation here pads where it matters.

#include "contents/LazyTree.h"
#include "contents/TreeViewPort.h"
#include "core/WDbfFile.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class TCommonDLL;
namespace dbf {
class Table;
}

class WKnigaID {
public:
    // One built-in category of the contents: caption, letter (code page
    // 1251; empty for the last) and key (the letter in 866 and three 0x11,
    // or four 0x11 for the last).
    struct Category {
        QString Name;
        QString Letter;
        QByteArray Key;
    };
    static constexpr int kCategoryCount = 19;
    // In the order of the root nodes; the last is "Позиции не попавшие в оглавление".
    static const std::array<Category, kCategoryCount>& Categories();

    // The key parts of a printable code bound, packed as the tables store them.
    struct KodBound {
        QByteArray TIP;
        QByteArray SBOR;
        QByteArray TABL;
    };

    // A code range as written ("Е0"…"Е50") with each bound's parts and its
    // comparable key (TIP part + SBOR part + the table letter of the TABL part).
    struct KodDiapason {
        QString From;
        QString To;
        KodBound FromParts;
        KodBound ToParts;
        QByteArray FromKey;
        QByteArray ToKey;

        // Both bounds inclusive; keys compare as unsigned bytes, a proper
        // prefix being the smaller.
        bool Contains(const QByteArray& key) const { return key >= FromKey && key <= ToKey; }
        // From strictly above and to strictly below other's.
        bool StrictlyInside(const KodDiapason& other) const
        {
            return FromKey > other.FromKey && ToKey < other.ToKey;
        }
    };

    // The printable code of a contents node (Node), or of a table of book
    // variant 1 (Table: a blank TIP is not refused).
    enum class KodForm { Node, Table };

    // baseType: the base type code; its first character is the base kind.
    WKnigaID(const TCommonDLL& dll, const QString& baseType);
    ~WKnigaID();
    WKnigaID(const WKnigaID&) = delete;
    WKnigaID& operator=(const WKnigaID&) = delete;

    QString Description = QStringLiteral("Класс для работы с книгой");

    // Empty for a blank TIP (Node form) and when the support library cannot
    // print the key; trailing "-" removed.
    QString MakeNodeKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                        KodForm form = KodForm::Node) const;
    // The code of a collection: kind "M" "Е3.12", kind "4" "Е5-Р" (the part
    // letter of TABL), the others "Е100". trimRight false keeps what the
    // joining left at the end (book variant 1).
    QString MakeSbornikKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                           bool trimRight = true) const;
    // "У99.9999" (kind "M"), "Е550" (kind "G"), "Е5-Р" (the others: TABL is
    // the letter after the first "-").
    KodBound ParseKodBound(const QString& text) const;
    // Both bounds split and normalised.
    KodDiapason MakeDiapason(const QString& from, const QString& to) const;

    // The comparable key of a collection or table: TIP, SBOR padded to 3 and
    // the table letter of TABL padded to 3.
    static QByteArray MakeRangeKey(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl);
    // The first byte of TABL when TABL, read as 1251 text, lies between "А"
    // and "Я" or "а" and "я" (whole texts compared, so "Я" only alone);
    // else empty.
    static QByteArray GetKodLetter(QByteArrayView tabl);
    // How many leading characters the texts share.
    static int CommonPrefixLength(const QString& a, const QString& b);

    // The name of a node over its rows; the table on IDR_IND (ID+ROST).
    // Empty without a main row.
    static QString GetNaimByID(dbf::Table& table, const QByteArray& id);
    // The display name of a position: the common part from the names table
    // (n_poz.dbf on KNR_IND) under the position's KOD_NAIM, a blank and its
    // own name; the own name alone when KOD_NAIM is FE FE FE. positions on
    // TSTPR_IND (TIP+SBOR+TABL+POZ+ROST). Empty without a main row.
    static QString GetPositionNaim(dbf::Table& positions, dbf::Table& names, const PositionKey& key);

    const QString& BaseType() const { return m_baseType; }
    // The first character of the base type code; 0 for none.
    char Kind() const;

    // ---- the tree (bound) ----
    //
    // 1. Nodes are kniga::LazyTree nodes with a MyRec each. A placeholder (kind
    //    blank, every text empty) is a real child standing for children not
    //    read yet; the model hides it (a node whose only child it is shows an
    //    expand button and fetches on expansion).
    // 2. Fill puts the categories at the top, each with a placeholder. Opening
    //    a node (fetchMore, or the operations below) reads its child rows of
    //    ZEN\n_tabl.dbf in PORYADOK order and, with positions shown, the
    //    positions bound to it; collapsing drops them for one placeholder.
    //    Nothing below the categories is read before a node opens.
    // 3. ZEN\n_tabl.dbf is held (two handles: DEDPR_IND for the children,
    //    IDR_IND for names) from its first use until Clear or Close, and
    //    refreshed before each opening so rows other handles wrote show;
    //    ZEN\o_poz.dbf and n_poz.dbf are held the same way.
    // 4. "Selected" is the current index of SelectionModel(); the
    //    multi-selection is kept in the order the user made it. The view is
    //    asked to expand, collapse and focus through the TreeViewPort given to
    //    Init; without one (unbound) every tree operation answers empty.
    // 5. Walks of DED links stop at an identifier already passed, so a cycle
    //    in the table never loops.

    // The record of a node.
    struct MyRec {
        char Vid = ' ';     // 'U' category, a VID letter, 'N' position, ' ' placeholder or blank VID
        QString Kod;        // printable code (tables, collections, positions)
        QByteArray TIP;     // as stored (866)
        QByteArray SBOR;    // padded to 3
        QByteArray TABL;    // padded to 3
        QByteArray POZ;     // padded to 3 (positions)
        QByteArray ID;      // category key for categories; empty for positions and placeholders
        QString Naim;       // full name (positions: with the common part)
        int Image = -1;     // image index; -1 the view's default
    };
    using Tree = kniga::LazyTree<MyRec>;
    using Node = Tree::Node;

    // One child read for a node: the texts of a node to add.
    struct stChild {
        QByteArray TIP, SBOR, TABL, POZ;
        QString Kod;
        char Vid = ' ';
        QByteArray ID;
        QString Caption;
        QString Naim;
    };
    // One entry of a list of selected nodes.
    struct RV {
        quint8 Flag = 1;
        QByteArray ID;
        QByteArray ParentID;
        int Level = 0;
    };
    struct stDedPoryadok {
        QByteArray ID;
        QByteArray PORYADOK;
    };
    // One ancestor record.
    struct stOV {
        QString Kod;
        QString SrcKod;
        QString TablKod;
        QString TablPref;
        QString Naim;
        QByteArray ID;
        QByteArray DED;
        char Vid = ' ';
    };
    // One line of the path of the selected node.
    struct stOglavl {
        QString Caption;
        char Vid = ' ';
    };

    struct Options {
        bool ResursOnly = false;          // o1: stored only
        bool ExpandExtraTop = false;      // o2: Fill opens the top nodes that are not named categories
        bool SborPlaceholders = true;     // o3: stored only
        bool ResursSborPlaceholders = false; // o4: stored only
        bool ShowPositions = true;        // o5: positions under nodes
        bool ShowZakrNorma = false;       // o6: closed-rate image
        bool RemoveEmptyCategories = true; // o7
        bool ShowNeVOglavlenii = false;   // o8: the category of unbound positions
        bool ShowResursPredstavitel = false; // o9: representative image
        bool KodRemontSbornik = false;    // o10: passed to the position code builder
        bool KodPerevozki2022 = false;    // o11: same
    };

    // The position filter of the listing.
    struct PosFilter {
        bool ClassOn = false;
        bool ClassI = false, ClassII = false, ClassIII = false, ClassIV = false, ClassEmpty = false;
        bool TransportOn = false;
        QString TransportKod;
        bool MassOn = false;
        int MassMode = 1; // 1 "Есть масса брутто", else "Нет массы брутто"
        bool RedOn = false;
        std::vector<QByteArray> Red; // editions as stored; a position passes with any
        bool PredstavitelOn = false;
        QByteArray PredstavitelKod; // REP_KOD_TR as stored
        bool Any() const { return ClassOn || TransportOn || MassOn || RedOn || PredstavitelOn; }
    };

    // What a position is for the filter and the images, read by the owner
    // (the current-position reader); a value not found reads as -1.
    struct PositionFacts {
        QString Class;    // CLASS of the material part
        QString Ktr;      // KTR
        QString Mass;     // MAS_B, else MAS
        double Price = -1; // C5_R of the current region
        double Tn5 = -1;   // TN5_R
    };
    // The services of the position layer the owner supplies (the window wires
    // them; unset ones answer empty / false, and codes are made by ClGetKod).
    struct PositionServices {
        std::function<QString(const PositionKey& key, const QString& baseType, bool repair, bool base2022)>
            MakeKodNormativaNB;
        std::function<std::optional<PositionFacts>(const PositionKey& key)> ReadNormativ;
        std::function<bool(const PositionKey& key)> IsResursPredstavitel;
        std::function<bool(const PositionKey& key)> HasUpperCaseResurs;
    };

    // The look of one tree level.
    struct LevelStyle {
        bool Bold = true;
        int Image = 0;
        quint32 Color = 0; // 0x00BBGGRR
    };
    // What a node is drawn with: bold, colour (0x00BBGGRR), image (-1 default).
    struct NodeStyle {
        bool Bold = false;
        quint32 Color = 0;
        int Image = -1;
    };
    // What the window makes of a node's style for a role (font, foreground, decoration).
    using StyleRoleFn = std::function<QVariant(const NodeStyle& style, int role)>;
    static constexpr int ImageRole = Qt::UserRole + 1;
    static constexpr int KindColorRole = Qt::UserRole + 2;
    static constexpr int BoldRole = Qt::UserRole + 3;

    // Kinds with colours, in the order of SetKindColors.
    static constexpr int kKindColors = 15; // U S K T P O R Z G D X V B N other
    static constexpr int kLevels = 32;

    struct CategorySlot {
        QString Name;
        Node* TreeNode = nullptr;
        std::vector<KodDiapason> Diapasons;
    };
    static constexpr int kCategorySlots = 25;

    bool Init(kniga::TreeViewPort* view, const QString& baseType, const QString& baseFolder, const Options& options);
    bool IsActive() const { return m_view != nullptr; }
    void SetPositionServices(PositionServices services) { m_services = std::move(services); }
    void SetLevelStyle(int level, bool bold, quint32 color, int image);
    const LevelStyle& GetLevelStyle(int level) const { return m_levels[size_t(level)]; }
    void SetKindColors(const std::array<quint32, kKindColors>& colors) { m_kindColors = colors; }
    quint32 GetKindColor(char kind) const;
    void SetPosFilter(const PosFilter& filter) { m_filter = filter; }
    void SetShowZakrNorma(bool on) { m_options.ShowZakrNorma = on; }
    void SetStyleRoles(StyleRoleFn fn) { m_styleRoles = std::move(fn); }
    const Options& GetOptions() const { return m_options; }

    QAbstractItemModel* Model() { return &m_tree; }
    Tree& TreeModel() { return m_tree; }
    QItemSelectionModel* SelectionModel() { return &m_selection; }

    // Builds the top of the tree; false only when ZEN\n_knig.dbf cannot be opened.
    bool Fill();
    // Removes every node and lets go of the held tables; nothing when unbound.
    void Clear();
    // Clear, and unbinds.
    void Close();
    // Lets go of the held tables (a pack needs the files free); the nodes stay
    // and the tables are opened again when next read.
    void ReleaseTables() { releaseTables(); }
    int CategoryCount() const { return m_categoryCount; }
    const CategorySlot& CategoryRecord(int i) const { return m_categories[size_t(i)]; }

    // ---- opening and closing nodes ----
    // The view's expansion of a node (fetchMore): its children read.
    void OnExpanding(Node& node);
    // The view's collapse: the children dropped for a placeholder.
    void OnCollapsed(const QModelIndex& index);
    // Reads and adds the children of a node; true when they were added.
    bool ExpandNode(const QByteArray& id, Node& node);
    // Appends the positions bound to a node; false when a table cannot be read.
    bool GetNodePositions(const QByteArray& id, std::vector<stChild>& list, bool withNames);
    void ExpandUnboundPositions(Node& node);
    // Opens every node of the tree (positions as the option says).
    void ExpandAll();

    // ---- node data and selection ----
    Node* Selected() const;
    QModelIndex SelectedIndex() const { return m_selection.currentIndex(); }
    Node* NodeOf(const QModelIndex& index) const { return m_tree.NodeOf(index); }
    // The code of the node; its key and caption into key and caption
    // (left as they are without a node).
    QString GetSelected(PositionKey& key, QString& caption) const;
    QString GetNodeData(const Node* node, PositionKey& key, QString& caption) const;
    char GetNodeVid(const Node* node) const { return node ? node->Rec.Vid : ' '; }
    QByteArray GetNodeTip(const Node* node) const { return node ? node->Rec.TIP : QByteArray(); }
    QByteArray GetNodeSbor(const Node* node) const { return node ? node->Rec.SBOR : QByteArray(); }
    QByteArray GetNodeTabl(const Node* node) const { return node ? node->Rec.TABL : QByteArray(); }
    QByteArray GetNodePoz(const Node* node) const { return node ? node->Rec.POZ : QByteArray(); }
    QByteArray GetNodeID(const Node* node) const { return node ? node->Rec.ID : QByteArray(); }
    QString GetNodeKod(const Node* node) const { return node ? node->Rec.Kod.trimmed() : QString(); }
    QString GetNodeNaim(const Node* node) const { return node ? node->Rec.Naim : QString(); }
    QByteArray GetSelectedID() const { return GetNodeID(Selected()); }
    QByteArray GetSelectedParentID() const { return GetNodeID(GetSelectedParent()); }
    Node* GetSelectedParent() const;
    QString GetSelectedText() const;
    QString GetSelectedCaptionHead() const;
    QString GetSelectedNaim();
    QString GetSelectedCategoryName() const;
    void SetSelectedText(const QString& caption);
    // Selected nodes in selection order; negated when a category is among them.
    int GetSelectionIDs(std::vector<RV>& list) const;
    // Selected nodes in selection order.
    std::vector<const Node*> SelectedNodes() const;
    // The records of the multi-selection in the order it was made.
    std::vector<MyRec> GetSelectionRecs() const;

    // Kind predicates on a kind text and on the selected node.
    static bool IsVid(QStringView vid, char letter) { return !vid.isEmpty() && vid.front() == QLatin1Char(letter); }
    static bool IsVidNorma(QStringView v) { return IsVid(v, 'N'); }
    static bool IsVidTable(QStringView v) { return IsVid(v, 'T'); }
    static bool IsVidSbornik(QStringView v) { return IsVid(v, 'S'); }
    static bool IsVidGroupSbornik(QStringView v) { return IsVid(v, 'U'); }
    static bool IsVidKniga(QStringView v) { return IsVid(v, 'K'); }
    static bool IsVidOtdel(QStringView v) { return IsVid(v, 'O'); }
    static bool IsVidRazdel(QStringView v) { return IsVid(v, 'R'); }
    static bool IsVidParty(QStringView v) { return IsVid(v, 'P'); }
    static bool IsVidPodrazdel(QStringView v) { return IsVid(v, 'Z'); }
    static bool IsVidGroup(QStringView v) { return IsVid(v, 'G'); }
    static bool IsVidPodgroup(QStringView v) { return IsVid(v, 'D'); }
    static bool IsVidVolume(QStringView v) { return IsVid(v, 'V'); }
    static bool IsVidActualGS(QStringView v) { return IsVid(v, 'B'); }
    static bool IsVidX(QStringView v) { return IsVid(v, 'X'); }
    static bool IsVidAt(QStringView v) { return IsVid(v, '@'); }
    static bool IsVidSharp(QStringView v) { return IsVid(v, '#'); }
    bool IsSelectedVid(char letter) const;
    bool IsSelectedNorma() const { return IsSelectedVid('N'); }
    bool IsSelectedTable() const { return IsSelectedVid('T'); }
    bool IsSelectedSbornik() const { return IsSelectedVid('S'); }
    bool IsSelectedGroupSbornik() const { return IsSelectedVid('U'); }
    bool IsSelectedKniga() const { return IsSelectedVid('K'); }
    bool IsSelectedOtdel() const { return IsSelectedVid('O'); }
    bool IsSelectedRazdel() const { return IsSelectedVid('R'); }
    bool IsSelectedParty() const { return IsSelectedVid('P'); }
    bool IsSelectedPodrazdel() const { return IsSelectedVid('Z'); }
    bool IsSelectedGroup() const { return IsSelectedVid('G'); }
    bool IsSelectedPodgroup() const { return IsSelectedVid('D'); }
    bool IsSelectedVolume() const { return IsSelectedVid('V'); }
    bool IsSelectedActualGS() const { return IsSelectedVid('B'); }

    void RefreshNode(Node* node);
    void RefreshSelected() { RefreshNode(Selected()); }
    void RefreshParentNode();
    void RefreshNodeByID(const QByteArray& id);
    bool SelectChildOfSelectedByID(const QByteArray& id);
    void ExpandSelected(bool recursive);
    void FullCollapse();
    void CollapseCollections();

    // ---- selection by code ----
    bool SelectByKodPrefix(const QString& code);
    bool SelectChildByKodPrefix(Node* node, const QString& code);
    void SelectTableByKod(const QString& code);
    bool SelectSbornikByKodPrefix(const QString& code);

    // ---- categories and collection kinds ----
    // Row i of Categories() as a root node (the selected node for null).
    bool IsCategoryNodeNamed(const Node* node, const QString& name) const;
    bool IsNodeCategory(int row, const Node* node = nullptr) const;
    bool IsSelectedInCategory(int row) const;
    static QByteArray GetCategoryKey(int row) { return Categories()[size_t(row)].Key; }
    static constexpr int kNeVOglavlenii = kCategoryCount - 1;
    bool IsNodeNeVOglavlenii(const Node* node = nullptr) const { return IsNodeCategory(kNeVOglavlenii, node); }
    static QByteArray GetKeyNeVOglavlenii() { return GetCategoryKey(kNeVOglavlenii); }
    // Over the 18 named categories.
    bool IsCategoryNode(const Node* node = nullptr) const;
    static bool IsCategoryKey(const QByteArray& text);
    bool IsSelectedInCategory() const;
    bool HasCategoryRows(const QByteArray& key);
    void AddPlaceholderNeVOglavlenii();

    // The kinds of collections (TIP, SBOR, TABL as stored).
    enum class SbornikKind {
        Stroitel, RemontnoStroitel, Montag, RemontOborudovanie, PuskoNaladka, Restavracia, TechObslRemont,
        Ukrupnenka, TechExplZdanij, PerevozkaGruzov
    };
    bool IsSbornikKind(SbornikKind kind, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const;
    bool IsSbornikStroitel(const QByteArray& t, const QByteArray& s, const QByteArray& b) const { return IsSbornikKind(SbornikKind::Stroitel, t, s, b); }
    bool IsSbornikRemontnoStroitel(const QByteArray& t, const QByteArray& s, const QByteArray& b) const { return IsSbornikKind(SbornikKind::RemontnoStroitel, t, s, b); }
    bool IsSbornikMontag(const QByteArray& t, const QByteArray& s, const QByteArray& b) const { return IsSbornikKind(SbornikKind::Montag, t, s, b); }
    bool IsSbornikRemontOborudovanie(const QByteArray& t, const QByteArray& s, const QByteArray& b) const { return IsSbornikKind(SbornikKind::RemontOborudovanie, t, s, b); }
    bool IsSbornikPuskoNaladka(const QByteArray& t, const QByteArray& s, const QByteArray& b) const { return IsSbornikKind(SbornikKind::PuskoNaladka, t, s, b); }
    bool IsSbornikRestavracia(const QByteArray& t, const QByteArray& s, const QByteArray& b) const { return IsSbornikKind(SbornikKind::Restavracia, t, s, b); }
    bool IsSbornikTechObslRemont(const QByteArray& t, const QByteArray& s, const QByteArray& b) const { return IsSbornikKind(SbornikKind::TechObslRemont, t, s, b); }
    bool IsSbornikUkrupnenka(const QByteArray& t, const QByteArray& s, const QByteArray& b) const { return IsSbornikKind(SbornikKind::Ukrupnenka, t, s, b); }
    bool IsSbornikTechExplZdanij(const QByteArray& t, const QByteArray& s, const QByteArray& b) const { return IsSbornikKind(SbornikKind::TechExplZdanij, t, s, b); }
    bool IsSbornikPerevozkaGruzov(const QByteArray& t, const QByteArray& s, const QByteArray& b) const { return IsSbornikKind(SbornikKind::PerevozkaGruzov, t, s, b); }
    // The code TIP + SBOR + table letter within the bounds (both inclusive).
    bool IsKodInDiapason(const QByteArray& code, const QString& from, const QString& to) const;

    // ---- navigation and ancestors ----
    static bool IsKnigaIDBase(const QString& baseFolder);
    // The identifiers from the top of the chain down to id; empty without ID, DED, PORYADOK.
    static std::vector<QByteArray> GetParentChain(dbf::Table& contents, const QByteArray& id);
    bool GotoNodeID(const QByteArray& id);
    QByteArray GetTopID(const QByteArray& id);
    // Children in PORYADOK order (with their descendants when recursive).
    static void GetChildIDs(const QByteArray& parent, std::vector<QByteArray>& list, dbf::Table& contents,
                            bool recursive);
    static std::vector<stDedPoryadok> SortByPoryadok(const std::vector<stDedPoryadok>& list);
    // The filter over ZEN\o_poz.dbf of the positions bound to the node and its descendants.
    QByteArray GetSubtreeFilter(const QString& baseFolder, const QByteArray& id);
    bool GetParentsOV(dbf::Table& contents, const QByteArray& id, std::vector<stOV>& list) const;
    static QString GetFullNaimByID(dbf::Table& contents, const QByteArray& id);
    std::vector<stOglavl> GetOglavlPath() const;
    // The next node (absolute index not below start) whose name holds text;
    // start gets its index in the fully opened tree. Only the path to it opens.
    bool FindNodeByName(const QString& text, char kind, int& start);
    // The pre-order index of a loaded node, placeholders counted; -1 for none.
    int AbsoluteIndex(const Node* node) const;

    // ---- selected nodes ----
    int GetSelectedNodes(std::vector<RV>& list);
    int AppendDescendants(std::vector<RV>& list, const Node& node) const;
    int GetSelectedPath(std::vector<RV>& list) const;
    int GetSelectedChildCount() const;
    void AddPlaceholderToSelected();
    bool GetSelectedRec(MyRec& rec) const;
    bool SelectChildByID(const QByteArray& id);
    bool SelectChildByKod(const QString& code);
    // The first child of the selected node whose trimmed code is `code`, letter case aside.
    bool SelectChildByKodNoCase(const QString& code);
    bool SelectLastNodeChildByKod(const QString& code);
    QByteArray GetNeighbourID(const QByteArray& id, char& kind) const;
    QString GetNeighbourKod(const QString& code, char& kind) const;
    void RefreshSelectedBranch();
    void GetSborOfSelected(QByteArray& tip, QByteArray& sbor, QByteArray& tabl) const;

    // Selects a node (the view is asked to show it); null clears the selection.
    void Select(Node* node);
    // Opens a node one level (reads it when needed) and has the view show it.
    void Expand(Node& node);
    // Closes a node: its children dropped for one placeholder.
    void Collapse(Node& node);

private:
    struct HeldTables;
    QByteArray trimmedId(QByteArrayView raw) const;
    // The held tables, opened at first use; false when one cannot be opened.
    bool holdContents();
    bool holdPositions(bool& hasDed);
    void releaseTables();
    Tree::Item placeholderItem() const { return {MyRec(), QString()}; }
    void addChildren(Node& node, const std::vector<stChild>& entries, bool placeholders);
    int positionImage(const stChild& entry) const;
    bool passesFilter(const PositionKey& key, const QByteArray& red);
    QString positionKod(const PositionKey& key) const;
    // Opens the node and all below it (positions as the option says); identifiers
    // on the path are not opened again below themselves.
    void expandRecursive(Node& node, std::vector<QByteArray>& path);
    // Runs fn with the bulk flag set and the positions switched off.
    template <class Fn>
    void bulk(bool positions, Fn&& fn)
    {
        const bool wasBulk = m_bulk;
        const bool showed = m_options.ShowPositions;
        m_bulk = true;
        m_options.ShowPositions = positions && showed;
        if (m_view)
            m_view->SetUpdatesEnabled(false);
        fn();
        if (m_view)
            m_view->SetUpdatesEnabled(true);
        m_options.ShowPositions = showed;
        m_bulk = wasBulk;
    }
    void resetCategories();
    // The identifier of the table node of a key; empty for none.
    QByteArray findTableID(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl);
    void dropChildren(Node& node);
    Node* findLoaded(const std::function<bool(const Node&)>& pred) const;
    // Selects the first child of the selected node that `pred` accepts.
    bool selectChildOfSelected(const std::function<bool(const Node&)>& pred);
    QVariant roleData(const Node& node, int role) const;
    void trackSelection(const QItemSelection& selected, const QItemSelection& deselected);
    std::vector<Node*> selectedInOrder();
    // The pre-order walk of the fully opened tree (no positions); fn(node rec, index) true stops.
    bool walkFullTree(const std::function<bool(const MyRec& rec, int index)>& fn);

    const TCommonDLL& m_dll;
    QString m_baseType;

    kniga::TreeViewPort* m_view = nullptr;
    QString m_baseFolder; // stored form
    Options m_options;
    PosFilter m_filter;
    PositionServices m_services;
    std::array<LevelStyle, kLevels> m_levels;
    std::array<quint32, kKindColors> m_kindColors;
    StyleRoleFn m_styleRoles;
    Tree m_tree;
    QItemSelectionModel m_selection;
    std::vector<QPersistentModelIndex> m_selectionOrder;
    std::array<CategorySlot, kCategorySlots> m_categories;
    int m_categoryCount = 0;
    bool m_bulk = false;
    // ZEN\n_tabl.dbf on DEDPR_IND and on IDR_IND; ZEN\o_poz.dbf on
    // TSTPR_IND and on DEDR_IND, n_poz.dbf on KNR_IND.
    WDbfFile::TablePtr m_contents;
    WDbfFile::TablePtr m_contentNames;
    WDbfFile::TablePtr m_positions;
    WDbfFile::TablePtr m_positionScan;
    WDbfFile::TablePtr m_positionNames;
};
