#pragma once
// WKnigaIDTree: the loaded nodes of the contents tree (book variant 2) and
// their loading from the base, bound to a view port.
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
// 4. The view is asked to expand, collapse and pause painting through the
//    TreeViewPort given to Init; without one (unbound) every operation
//    answers empty. Whoever keeps a selection in the tree is told before the
//    nodes it may hold go (SelectionKeeper).
// 5. Walks of DED links stop at an identifier already passed, so a cycle
//    in the table never loops.
//
// Codes and names come from WKnigaIDCodes; the base type given to Init is
// set there.

#include "contents/LazyTree.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaIDCodes.h"
#include "core/WDbfFile.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class WKnigaIDTree {
public:
    // The record of a node.
    struct MyRec {
        char Vid = ' ';  // 'U' category, a VID letter, 'N' position, ' ' placeholder or blank VID
        QString Kod;     // printable code (tables, collections, positions)
        QByteArray TIP;  // as stored (866)
        QByteArray SBOR; // padded to 3
        QByteArray TABL; // padded to 3
        QByteArray POZ;  // padded to 3 (positions)
        QByteArray ID;   // category key for categories; empty for positions and placeholders
        QString Naim;    // full name (positions: with the common part)
        int Image = -1;  // image index; -1 the view's default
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

    struct Options {
        bool ResursOnly = false;             // o1: stored only
        bool ExpandExtraTop = false;         // o2: Fill opens the top nodes that are not named categories
        bool SborPlaceholders = true;        // o3: stored only
        bool ResursSborPlaceholders = false; // o4: stored only
        bool ShowPositions = true;           // o5: positions under nodes
        bool ShowZakrNorma = false;          // o6: closed-rate image
        bool RemoveEmptyCategories = true;   // o7
        bool ShowNeVOglavlenii = false;      // o8: the category of unbound positions
        bool ShowResursPredstavitel = false; // o9: representative image
        bool KodRemontSbornik = false;       // o10: passed to the position code builder
        bool KodPerevozki2022 = false;       // o11: same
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
        QString Class;     // CLASS of the material part
        QString Ktr;       // KTR
        QString Mass;      // MAS_B, else MAS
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
        std::vector<WKnigaIDCodes::KodDiapason> Diapasons;
    };
    static constexpr int kCategorySlots = 25;

    // Whoever keeps a selection in the tree: told before nodes it may hold go.
    class SelectionKeeper {
    public:
        virtual ~SelectionKeeper() = default;
        // The children of node are about to be dropped for a placeholder.
        virtual void ChildrenDropping(Node& node) = 0;
        // Clear is about to remove every node.
        virtual void Clearing() = 0;
    };

    explicit WKnigaIDTree(WKnigaIDCodes& codes);
    ~WKnigaIDTree();
    WKnigaIDTree(const WKnigaIDTree&) = delete;
    WKnigaIDTree& operator=(const WKnigaIDTree&) = delete;

    const WKnigaIDCodes& Codes() const { return m_codes; }
    void SetSelectionKeeper(SelectionKeeper* keeper) { m_keeper = keeper; }

    bool Init(kniga::TreeViewPort* view, const QString& baseType, const QString& baseFolder, const Options& options);
    bool IsActive() const { return m_view != nullptr; }
    kniga::TreeViewPort* View() const { return m_view; }
    // The folder of the bound base, in its stored form.
    const QString& BaseFolder() const { return m_baseFolder; }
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
    const Tree& TreeModel() const { return m_tree; }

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
    // Opens the node and all below it with the view paused (positions only
    // when `positions` and the option say so); false when the contents table
    // cannot be opened.
    bool ExpandBranch(Node& node, bool positions);
    // Opens a node one level (reads it when needed) and has the view show it.
    void Expand(Node& node);
    // Closes a node: its children dropped for one placeholder.
    void Collapse(Node& node);
    // Closes and opens a node again (not a position): its children read anew.
    void RefreshNode(Node* node);
    void RefreshNodeByID(const QByteArray& id);
    void FullCollapse();
    void CollapseCollections();
    // Gives a node without children one placeholder.
    void AddPlaceholder(Node* node);
    void AddPlaceholderNeVOglavlenii();
    bool HasCategoryRows(const QByteArray& key);

    // ---- node data ----
    Node* NodeOf(const QModelIndex& index) const { return m_tree.NodeOf(index); }
    // The code of a node; its key and caption into key and caption (left as
    // they are without a node).
    QString GetNodeData(const Node* node, PositionKey& key, QString& caption) const;
    char GetNodeVid(const Node* node) const { return node ? node->Rec.Vid : ' '; }
    QByteArray GetNodeTip(const Node* node) const { return node ? node->Rec.TIP : QByteArray(); }
    QByteArray GetNodeSbor(const Node* node) const { return node ? node->Rec.SBOR : QByteArray(); }
    QByteArray GetNodeTabl(const Node* node) const { return node ? node->Rec.TABL : QByteArray(); }
    QByteArray GetNodePoz(const Node* node) const { return node ? node->Rec.POZ : QByteArray(); }
    QByteArray GetNodeID(const Node* node) const { return node ? node->Rec.ID : QByteArray(); }
    QString GetNodeKod(const Node* node) const { return node ? node->Rec.Kod.trimmed() : QString(); }
    QString GetNodeNaim(const Node* node) const { return node ? node->Rec.Naim : QString(); }
    // The first loaded node in tree order that pred accepts.
    Node* FindLoaded(const std::function<bool(const Node&)>& pred) const;
    // The pre-order index of a loaded node, placeholders counted; -1 for none.
    int AbsoluteIndex(const Node* node) const;

    // ---- reading the contents table for the walks ----
    // The held contents table on IDR_IND, opened at first use; null when it cannot be opened.
    dbf::Table* HeldContentNames();
    // The identifier of the table node of a key; empty for none.
    QByteArray FindTableID(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl);
    // The pre-order walk of the fully opened tree: loaded nodes as loaded,
    // unread ones as opening them would list them, without their positions
    // unless `withPositions` (then each node's positions follow its node
    // children, as opening it lists them). fn(rec, index, parent ID) true
    // stops, and then the answer is true. Requires the held contents table
    // (HeldContentNames). A table error is thrown (dbf::DbfError).
    bool WalkFullTree(const std::function<bool(const MyRec& rec, int index, const QByteArray& parent)>& fn,
                      bool withPositions = false);

private:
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
    template <class Fn> void bulk(bool positions, Fn&& fn)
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
    void dropChildren(Node& node);
    QVariant roleData(const Node& node, int role) const;

    WKnigaIDCodes& m_codes;
    SelectionKeeper* m_keeper = nullptr;
    kniga::TreeViewPort* m_view = nullptr;
    QString m_baseFolder; // stored form
    Options m_options;
    PosFilter m_filter;
    PositionServices m_services;
    std::array<LevelStyle, kLevels> m_levels;
    std::array<quint32, kKindColors> m_kindColors;
    StyleRoleFn m_styleRoles;
    Tree m_tree;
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
