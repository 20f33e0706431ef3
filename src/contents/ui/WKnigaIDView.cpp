/*
 * Connects a QTreeView and a WKnigaID in both directions: the tree's requests arrive through the
 * port methods and become calls on the view, while the view's expansions, collapses and key
 * presses go to the tree. m_collapsing separates the two paths, so a collapse ordered by the tree
 * is not reported back to it. A non-null m_kniga marks a live binding; Unbound or the destructor
 * empties it, whichever comes first.
 */
#include "contents/ui/WKnigaIDView.h"

#include "contents/WKnigaID.h"
#include "platform/ui/ColorRef.h"

#include <QFont>
#include <QKeyEvent>
#include <QTreeView>

#include <utility>

WKnigaIDView::WKnigaIDView(QTreeView& view, WKnigaID& kniga, std::vector<QIcon> images)
    : QObject(&view), m_view(view), m_kniga(&kniga), m_images(std::move(images))
{
    view.setModel(kniga.Model());
    // setModel gives the view a selection model of its own, so the tree's has to be set after it.
    view.setSelectionModel(kniga.SelectionModel());
    view.setHeaderHidden(true);
    view.setUniformRowHeights(true);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);

    QPointer<QTreeView> shown(&view);
    // The function captures this for m_images, so it must be taken off the tree before this object
    // goes; Unbound and the destructor both do so.
    kniga.SetStyleRoles([shown, this](const WKnigaID::NodeStyle& style, int role) -> QVariant {
        if (role == Qt::FontRole) {
            QFont font = shown ? shown->font() : QFont();
            font.setBold(style.Bold);
            return font;
        }
        if (role == Qt::ForegroundRole) // 0x00BBGGRR; a selected row keeps the highlight colours
            return ui::fromColorRef(style.Color);
        // An index outside the list gives no icon: with 3 images, 2 is drawn, while 3 and -1 fall
        // through to the empty value.
        if (role == Qt::DecorationRole && style.Image >= 0 && size_t(style.Image) < m_images.size())
            return m_images[size_t(style.Image)];
        return {};
    });

    connect(&view, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (WKnigaID::Node* node = m_kniga ? m_kniga->NodeOf(index) : nullptr)
            node->Expanded = true;
    });
    connect(&view, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (!m_collapsing && m_kniga)
            m_kniga->OnCollapsed(index);
    });
    view.installEventFilter(this);
}

WKnigaIDView::~WKnigaIDView()
{
    // m_kniga is emptied before Close, so an Unbound call made during it returns at once and
    // leaves m_view alone; the view is this object's parent and may already be partly destroyed.
    if (WKnigaID* kniga = std::exchange(m_kniga, nullptr)) {
        kniga->SetStyleRoles({});
        kniga->Close();
    }
}

void WKnigaIDView::Unbound()
{
    if (!m_kniga)
        return;
    m_kniga->SetStyleRoles({});
    m_kniga = nullptr;
    m_view.setModel(nullptr);
}

void WKnigaIDView::Expand(const QModelIndex& index)
{
    m_view.expand(index);
}

void WKnigaIDView::Collapse(const QModelIndex& index)
{
    m_collapsing = true;
    m_view.collapse(index);
    m_collapsing = false;
}

void WKnigaIDView::CollapseAll()
{
    m_collapsing = true;
    m_view.collapseAll();
    m_collapsing = false;
}

void WKnigaIDView::ScrollTo(const QModelIndex& index)
{
    m_view.scrollTo(index);
}

bool WKnigaIDView::SetFocus()
{
    if (!m_view.isVisible())
        return false;
    m_view.setFocus();
    return true;
}

void WKnigaIDView::SetUpdatesEnabled(bool on)
{
    m_view.setUpdatesEnabled(on);
}

bool WKnigaIDView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_view && event->type() == QEvent::KeyPress && m_kniga) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (KeyDown && KeyDown(key))
            return true;
        // The key press still goes on to the view after the node is opened.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            if (WKnigaID::Node* node = m_kniga->Selected())
                m_kniga->Expand(*node);
    }
    return QObject::eventFilter(watched, event);
}
