#pragma once
// Binds a tree view to a contents tree (WKnigaID): the view shows its model
// with its selection (several nodes at once), takes its requests (expand,
// collapse, scroll, focus, pause painting), reports its own collapses back,
// draws each node in its kind's colour, bold by level except positions, with
// the image of the owner's list; Enter opens the selected node unless the
// owner's key handler took the key. The binding
// belongs to the view.

#include "contents/TreeViewPort.h"

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <functional>

#include <vector>

class QTreeView;
class WKnigaID;

class WKnigaIDView : public QObject, public kniga::TreeViewPort {
    Q_OBJECT
public:
    // images: the owner's image list by index (may be empty).
    WKnigaIDView(QTreeView& view, WKnigaID& kniga, std::vector<QIcon> images);
    ~WKnigaIDView() override;

    void Expand(const QModelIndex& index) override;
    void Collapse(const QModelIndex& index) override;
    void CollapseAll() override;
    void ScrollTo(const QModelIndex& index) override;
    bool SetFocus() override;
    void SetUpdatesEnabled(bool on) override;
    void Unbound() override;

    // The owner's keys first: true when it used the key (the event ends there).
    std::function<bool(int key)> KeyDown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeView& m_view;
    WKnigaID* m_kniga;
    std::vector<QIcon> m_images;
    bool m_collapsing = false; // a collapse the tree asked for: it has dropped the children itself
};
