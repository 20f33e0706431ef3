#pragma once
// WKniga: book variant 1. The collections of ZEN\n_knig.dbf of a base in the
// built-in categories their codes fall in, and under each collection its
// tables from ZEN\n_tabl.dbf, read when the collection is expanded and
// dropped when it is collapsed. Qt Core only: the tree is a model
// (Model()) with the book's selection (SelectionModel()); a tree view is bound
// to both by the window layer (contents/ui/WKnigaView.h), which also turns the
// level styles into fonts and colours and forwards the view's collapses.
//
// 1. Fill rebuilds everything: categories, collections (one node for each,
//    its name read over its rows), a placeholder under each collection that
//    may show tables, empty categories removed (the slot goes with its node).
// 2. Expansion reads a collection's tables (fetchMore, or Expand); a failed
//    read leaves the node as it was. Collapsing drops them again, so the tree
//    holds tables only of expanded collections. ZEN\n_tabl.dbf stays open
//    from the first expansion until CloseTables(), Init or Fill, so that its
//    tags are built once, not at every expansion.
// 3. "Selected" is the current index of SelectionModel(). Expanding,
//    collapsing and selecting are asked of the bound view through the
//    signals; without a view they change only the model and the selection.
// 4. Records: kind 4 category, 3 collection, 2 table, 0 placeholder; codes,
//    TIP, SBOR and TABL are "0" in categories and placeholders.

#include "contents/LazyTree.h"
#include "contents/WKnigaIDCodes.h"
#include "core/WDbfFile.h"

#include <QItemSelectionModel>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class TCommonDLL;
namespace dbf {
class Table;
}

class WKniga : public QObject {
    Q_OBJECT
public:
    enum Kind : quint8 { Placeholder = 0, Table = 2, Sbornik = 3, GroupSbornik = 4 };

    struct MyRec {
        quint8 Kind = Placeholder;
        QString Kod;
        QByteArray TIP;
        QByteArray SBOR; // padded to 3
        QByteArray TABL; // padded to 3
    };
    using Tree = kniga::LazyTree<MyRec>;
    using Node = Tree::Node;

    // The look of one tree level (0 categories, 1 collections, 2 tables).
    struct LevelStyle {
        bool Bold = true;
        int Image = 0;
        quint32 Color = 0; // 0x00BBGGRR
    };
    // What the window makes of a level style for a role (font, foreground).
    using StyleRoleFn = std::function<QVariant(const LevelStyle& style, int role)>;
    // The level's image index, for views with an image list.
    static constexpr int ImageRole = Qt::UserRole + 1;

    struct Options {
        bool ResursOnly = false;      // collections of labour, materials, machines only
        bool ExpandGroups = false;    // categories expanded after filling
        bool ShowTables = false;      // collections can be expanded to their tables
        bool MaterialButtons = false; // material collections get the button at once too
    };

    // A code range of a category.
    using DiapasonVec = WKnigaIDCodes::KodDiapason;
    struct CategorySlot {
        QString Name;
        Node* TreeNode = nullptr;
        std::vector<DiapasonVec> Diapasons;
    };
    static constexpr int kGroupSlots = 20;

    explicit WKniga(QObject* parent = nullptr);
    ~WKniga() override;

    QString Description = QStringLiteral("Класс для работы с книгой");

    QAbstractItemModel* Model() { return &m_tree; }
    QItemSelectionModel* SelectionModel() { return &m_selection; }

    // Binds the book to a base: the support library for the codes, the base
    // type code, the base folder (stored form) and the options.
    bool Init(const TCommonDLL& dll, const QString& baseType, const QString& baseFolder, const Options& options);
    void SetLevelStyle(int level, bool bold, quint32 color, int image);
    const LevelStyle& GetLevelStyle(int level) const { return m_levels[size_t(level)]; }
    void SetStyleRoles(StyleRoleFn fn) { m_styleRoles = std::move(fn); }

    // Rebuilds the tree; false when ZEN\n_knig.dbf cannot be opened (the box
    // has said so), the categories then stay without collections.
    bool Fill();
    // Lets go of ZEN\n_tabl.dbf (before it is packed or replaced, and when
    // the book is no longer shown).
    void CloseTables();

    // The code of the selected node and its parts and caption; empty code,
    // outputs untouched, when nothing is selected.
    QString GetSelected(QByteArray& tip, QByteArray& sbor, QByteArray& tabl, QString& caption) const;
    bool IsSelectedGroupSbornik() const { return selectedKind() == GroupSbornik; }
    bool IsSelectedSbornik() const { return selectedKind() == Sbornik; }
    bool IsSelectedTable() const { return selectedKind() == Table; }
    bool IsSbornikNode(const QModelIndex& node) const;
    // The caption of the nearest category from the selected node up.
    QString GetGroupSbornikName() const;
    // The selected caption before / after its first ":", trimmed.
    QString GetSelectedKod() const;
    QString GetSelectedNaim() const;
    void SetSelectedText(const QString& text);
    bool GetNodeData(const QModelIndex& node, MyRec& rec) const;
    QModelIndex Selected() const;

    // Expands a node (its tables read when it is a collection that has not
    // read them), not recursively.
    void Expand(const QModelIndex& node);
    void FullCollapse();
    // Every expanded collection collapsed (its tables dropped).
    void CollapseSborniki();
    // The parent of the selected node collapsed and expanded again.
    void RefreshParentNode();

    bool SelectChildByKod(const QString& code);
    // Refills the tree and selects the node that best matches.
    bool FindSbornikByKod(const QString& code);
    bool SelectChildByKodPrefix(const QModelIndex& node, const QString& code);
    // The table or collection that best matches a typed code.
    void GotoKod(const QString& text);
    bool SelectSbornikByKodPrefix(const QString& code);

    // ---- the categories ----
    void InitCategories();
    int GroupCount() const { return m_groupCount; }
    const CategorySlot& Group(int slot) const { return m_groups[size_t(slot)]; }
    WKnigaIDCodes::KodBound ParseDiapasonBound(const QString& text) const;
    static QByteArray GetTablLetter(QByteArrayView tabl) { return WKnigaIDCodes::GetKodLetter(tabl); }
    // The slot of the category a collection falls in (parts as stored,
    // SBOR and TABL padded to 3); the last slot when no range takes it.
    int FindGroupSbornikSlot(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const;
    QModelIndex FindGroupSbornikNode(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const;

    // ---- codes and names ----
    QString MakeSbornikKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const;
    QString MakeTableKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const;
    // The name of a table over its rows; the table on TSTR_IND (either form).
    static QString GetTableNaim(dbf::Table& table, const QByteArray& tip, const QByteArray& sbor,
                                const QByteArray& tabl);
    static int CommonPrefixLength(const QString& a, const QString& b)
    {
        return WKnigaIDCodes::CommonPrefixLength(a, b);
    }

    // ---- the handlers of the bound view ----
    void OnExpanded(const QModelIndex& node);
    void OnCollapsed(const QModelIndex& node);

signals:
    // Asks the bound view to show a node's children / hide them / collapse everything.
    void ExpandRequested(const QModelIndex& node);
    void CollapseRequested(const QModelIndex& node);
    void CollapseAllRequested();

private:
    int selectedKind() const;
    Node* selectedNode() const;
    void select(Node* node);
    // Reads the tables of a collection (for fetchMore).
    void fetchTables(Node& node);
    // Drops what expansion read (a collection's tables; under a category,
    // those of its collections); the view is asked to collapse the collections.
    void dropTables(Node& node);
    Tree::Item placeholderItem() const;
    QVariant roleData(const Node& node, int role) const;

    Tree m_tree;
    QItemSelectionModel m_selection;
    std::array<LevelStyle, 3> m_levels;
    StyleRoleFn m_styleRoles;
    const TCommonDLL* m_dll = nullptr;
    std::optional<WKnigaIDCodes> m_codes;
    QString m_baseType;
    QString m_baseFolder; // stored form
    // ZEN\n_tabl.dbf since the first expansion: the range scan and the name reads.
    WDbfFile::TablePtr m_contents;
    WDbfFile::TablePtr m_contentNames;
    Options m_options;
    std::array<CategorySlot, kGroupSlots> m_groups;
    int m_groupCount = 0;
};
