/*
 * Joins a QTreeView to a WKniga by signals: expansions and collapses in the view are passed to the
 * book, and the book's requests are carried out on the view. m_collapsing is raised around the
 * requested collapses only, so these are not reported back, whereas a requested expansion still
 * reaches OnExpanded. The book may go first: m_kniga then turns null and the view's handlers do
 * nothing.
 */
#include "contents/ui/WKnigaView.h"

#include "contents/WKniga.h"
#include "platform/ui/ColorRef.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>

WKnigaView::WKnigaView(QTreeView& view, WKniga& kniga) : QObject(&view), m_view(view), m_kniga(&kniga)
{
    view.setModel(kniga.Model());
    // Must follow setModel, which replaces the view's selection model with a new one.
    view.setSelectionModel(kniga.SelectionModel());
    view.setHeaderHidden(true);
    view.setUniformRowHeights(true);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionMode(QAbstractItemView::SingleSelection);

    QPointer<QTreeView> shown(&view);
    // The function holds a guarded pointer instead of this, and falls back to a default font once
    // the view is gone. A role other than FontRole is answered with the colour.
    kniga.SetStyleRoles([shown](const WKniga::LevelStyle& style, int role) -> QVariant {
        if (role == Qt::FontRole) {
            QFont font = shown ? shown->font() : QFont();
            font.setBold(style.Bold);
            return font;
        }
        return ui::fromColorRef(style.Color);
    });

    connect(&view, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (m_kniga)
            m_kniga->OnExpanded(index);
    });
    connect(&view, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (m_kniga && !m_collapsing)
            m_kniga->OnCollapsed(index);
    });
    connect(&kniga, &WKniga::ExpandRequested, this, [this](const QModelIndex& index) { m_view.expand(index); });
    connect(&kniga, &WKniga::CollapseRequested, this, [this](const QModelIndex& index) {
        m_collapsing = true;
        m_view.collapse(index);
        m_collapsing = false;
    });
    connect(&kniga, &WKniga::CollapseAllRequested, this, [this] {
        m_collapsing = true;
        m_view.collapseAll();
        m_collapsing = false;
    });
    view.installEventFilter(this);
}

WKnigaView::~WKnigaView()
{
    // A book that outlives the view must not keep the style function made for it.
    if (m_kniga)
        m_kniga->SetStyleRoles({});
}

bool WKnigaView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_view && event->type() == QEvent::KeyPress && m_kniga) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_kniga->Expand(m_kniga->Selected());
    }
    return QObject::eventFilter(watched, event);
}

void BindKnigaTree(QTreeView& view, WKniga& kniga)
{
    // The constructor makes the view the QObject parent, which deletes the binding, so the pointer
    // need not be kept.
    new WKnigaView(view, kniga);
}
