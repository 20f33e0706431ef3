#pragma once
// Binds a tree view to a book of variant 1: the view shows the book's model
// with the book's selection, draws each level in its style (bold or not, its
// colour unless selected), reports its expansions and collapses to the book
// and carries out the book's own requests; Enter expands the selected node.
// The binding belongs to the view.

#include <QObject>
#include <QPointer>

class QTreeView;
class WKniga;

class WKnigaView : public QObject {
    Q_OBJECT
public:
    WKnigaView(QTreeView& view, WKniga& kniga);
    ~WKnigaView() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeView& m_view;
    QPointer<WKniga> m_kniga;
    bool m_collapsing = false; // a collapse the book asked for: it has already dropped the tables
};

// Makes the binding (owned by the view).
void BindKnigaTree(QTreeView& view, WKniga& kniga);
