/*
 * Shows a classifier table as a tree that reads one level at a time. Attach has to come before
 * LoadTop, which builds the top nodes through makeNode; after that the tree's own signals drive
 * the filling, expanding a node to load its children and collapsing it to drop them. Both searches
 * turn their input into an id and hand it to SelectByID, which opens the branch by expanding nodes
 * and so relies on the same signals.
 */
#include "references/ui/WOKPD2.h"

#include "platform/ui/Feedback.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QTreeWidget>

#include <functional>

namespace {

enum Role { kVid = Qt::UserRole, kId, kDed };

// Gives a placeholder the id "0", so GetID returns a non-empty value for it too.
const QByteArray kPlaceholder = "0";

// Blocks the tree's updates for the scope.
class Frozen {
public:
    // The earlier state is kept so that scopes can nest: CollapseAll inside SelectByID puts back
    // "off", and the tree stays frozen until the outer scope ends.
    explicit Frozen(QTreeWidget* tree) : m_tree(tree), m_was(tree->updatesEnabled()) { tree->setUpdatesEnabled(false); }
    ~Frozen() { m_tree->setUpdatesEnabled(m_was); }

private:
    QTreeWidget* m_tree;
    bool m_was;
};

} // namespace

WOKPD2::WOKPD2(const TCommonDLL& dll) : m_classifier(dll) {}

WOKPD2::~WOKPD2()
{
    // Close clears the attached tree through a plain pointer, so the tree has to outlive this
    // object.
    Close();
}

bool WOKPD2::Open(const QString& folder, QString& path)
{
    return Okpd2Classifier::Exists(folder, path);
}

void WOKPD2::Attach(QTreeWidget* tree, const QString& folder)
{
    m_tree = tree;
    m_folder = folder;
    connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { expanded(node); });
    connect(tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) { collapsed(node); });
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), tree);
    // Enter acts only while the tree itself has the focus, not for other widgets of the window.
    enter->setContext(Qt::WidgetShortcut);
    connect(enter, &QShortcut::activated, this, [this] {
        if (QTreeWidgetItem* node = m_tree->currentItem())
            node->setExpanded(true);
    });
}

QTreeWidgetItem* WOKPD2::makeNode(const QByteArray& id)
{
    auto* node = new QTreeWidgetItem;
    const Okpd2Classifier::Entry e = m_classifier.Record(id);
    node->setText(0, m_classifier.Text(id));
    node->setData(0, kVid, e.vid);
    node->setData(0, kId, id);
    node->setData(0, kDed, e.ded);
    // The placeholder gives an unread node its expand mark; without a child the user could not
    // open it.
    if (m_classifier.HasChildren(id)) {
        auto* placeholder = new QTreeWidgetItem(node);
        for (Role r : {kVid, kId, kDed})
            placeholder->setData(0, r, kPlaceholder);
    }
    return node;
}

bool WOKPD2::LoadTop()
{
    ui::BusyCursor busy;
    QString path;
    if (!m_tree || !Open(m_folder, path))
        return false;
    // Cleared before the table is opened, so a failed open leaves an empty tree, not stale nodes.
    m_tree->clear();
    if (!m_classifier.Open(path, 1))
        return false;
    const QList<QByteArray> top = m_classifier.TopIds();
    Frozen frozen(m_tree);
    QList<QTreeWidgetItem*> nodes;
    for (const QByteArray& id : top)
        nodes << makeNode(id);
    m_tree->addTopLevelItems(nodes);
    return true;
}

bool WOKPD2::HasChildren(const QByteArray& id)
{
    return m_classifier.HasChildren(id);
}

void WOKPD2::dropChildren(QTreeWidgetItem* node)
{
    // takeChildren passes ownership to the caller, so the items have to be deleted here.
    qDeleteAll(node->takeChildren());
}

void WOKPD2::LoadChildren(QTreeWidgetItem* node)
{
    // Removes the placeholder or the earlier children first; otherwise a second load would list
    // them twice.
    dropChildren(node);
    QList<QTreeWidgetItem*> children;
    for (const QByteArray& id : m_classifier.ChildIds(GetID(node)))
        children << makeNode(id);
    node->addChildren(children);
}

void WOKPD2::expanded(QTreeWidgetItem* node)
{
    // Expand and collapse signals raised while children are being replaced are ignored, so a load
    // cannot start another one.
    if (m_filling)
        return;
    ui::BusyCursor busy;
    m_filling = true;
    LoadChildren(node);
    m_filling = false;
    m_tree->setCurrentItem(node);
}

void WOKPD2::collapsed(QTreeWidgetItem* node)
{
    if (m_filling)
        return;
    dropChildren(node);
    if (m_classifier.HasChildren(GetID(node))) {
        auto* placeholder = new QTreeWidgetItem(node);
        for (Role r : {kVid, kId, kDed})
            placeholder->setData(0, r, kPlaceholder);
    }
}

bool WOKPD2::SelectByID(const QByteArray& id)
{
    // The chain runs from the entry up to its top. With three ids, chain[2] is looked for among
    // the top nodes, then chain[1] and chain[0] each among the children of the node before.
    const QList<QByteArray> chain = m_classifier.Chain(id);
    if (chain.isEmpty() || !m_tree)
        return false;
    QTreeWidgetItem* at = nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount() && !at; ++i)
        if (GetID(m_tree->topLevelItem(i)) == chain.back())
            at = m_tree->topLevelItem(i);
    if (!at)
        return false; // a branch without its top: the tree stays as it was
    Frozen frozen(m_tree);
    // An expanded node sends no signal when expanded again, so everything is closed first. Each
    // setExpanded(true) below then runs expanded() at once, and the children are there when the
    // loop looks through them.
    CollapseAll();
    at->setExpanded(true);
    m_tree->setCurrentItem(at);
    for (qsizetype k = chain.size() - 2; k >= 0; --k) {
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < at->childCount() && !next; ++i)
            if (GetID(at->child(i)) == chain[k])
                next = at->child(i);
        if (!next)
            return false;
        at = next;
        at->setExpanded(true);
        m_tree->setCurrentItem(at);
    }
    m_tree->scrollToItem(at);
    return true;
}

bool WOKPD2::FindByKod(const QString& code)
{
    const QByteArray id = m_classifier.FindByKod(code);
    return !id.isEmpty() && SelectByID(id);
}

bool WOKPD2::FindByName(const QString& text, quint32& recNo)
{
    // Searches with a copy, so a miss leaves the caller's recNo alone.
    quint32 at = recNo;
    const QByteArray id = m_classifier.FindByName(text, at);
    if (id.isEmpty())
        return false;
    recNo = at;
    return SelectByID(id);
}

QString WOKPD2::GetKod(QTreeWidgetItem* node)
{
    if (!node && m_tree)
        node = m_tree->currentItem();
    return node ? m_classifier.Kod(GetID(node)) : QString();
}

QString WOKPD2::GetName(QTreeWidgetItem* node)
{
    return node ? m_classifier.Name(GetID(node)) : QString();
}

QByteArray WOKPD2::GetID(QTreeWidgetItem* node)
{
    return node ? node->data(0, kId).toByteArray() : QByteArray();
}

void WOKPD2::ExpandAll()
{
    if (!m_tree)
        return;
    Frozen frozen(m_tree);
    std::function<void(QTreeWidgetItem*)> open = [&](QTreeWidgetItem* node) {
        // Without children the node is a leaf, since an unread node holds at least its
        // placeholder.
        if (node->childCount() == 0)
            return;
        // Loads the real children before the loop below counts them, so the recursion goes down
        // the whole table.
        node->setExpanded(true);
        for (int i = 0; i < node->childCount(); ++i)
            open(node->child(i));
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        open(m_tree->topLevelItem(i));
}

void WOKPD2::CollapseAll()
{
    if (!m_tree)
        return;
    Frozen frozen(m_tree);
    // Closing a top node deletes its whole subtree, so deeper nodes need no visit.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* node = m_tree->topLevelItem(i); node->isExpanded())
            node->setExpanded(false);
}

bool WOKPD2::SaveToFile(const QString& path) const
{
    QList<std::pair<int, QString>> lines;
    // A parent is added before its children, top nodes at depth 0, so the lines follow the order
    // on screen.
    std::function<void(QTreeWidgetItem*, int)> add = [&](QTreeWidgetItem* node, int depth) {
        lines.append({depth, node->text(0)});
        for (int i = 0; i < node->childCount(); ++i)
            add(node->child(i), depth + 1);
    };
    if (m_tree)
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            add(m_tree->topLevelItem(i), 0);
    return WriteOkpd2Tree(path, lines);
}

void WOKPD2::Close()
{
    // The nodes go before the table closes, as their ids are looked up in it.
    if (m_tree)
        m_tree->clear();
    m_classifier.Close();
}
