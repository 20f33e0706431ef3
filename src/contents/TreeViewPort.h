#pragma once
// What a contents tree asks of the view it is bound to: show or hide the
// children of a node, close everything, bring a node into sight, take the
// input focus, and stop painting while a long operation changes the tree.
// The widget form lives in contents/ui; HeadlessTreeView stands in without one
// (tests, work that needs no display).

#include <QModelIndex>

namespace kniga {

class TreeViewPort {
public:
    virtual ~TreeViewPort() = default;
    // The view shows the node's children (they are loaded already).
    virtual void Expand(const QModelIndex& index) = 0;
    // The view hides them; it does not report this collapse back.
    virtual void Collapse(const QModelIndex& index) = 0;
    virtual void CollapseAll() = 0;
    virtual void ScrollTo(const QModelIndex& index) = 0;
    // False when the view cannot take the focus.
    virtual bool SetFocus() = 0;
    virtual void SetUpdatesEnabled(bool on) = 0;
    // The tree lets go of the view (Close, or its end): forget it.
    virtual void Unbound() {}
};

class HeadlessTreeView final : public TreeViewPort {
public:
    void Expand(const QModelIndex&) override {}
    void Collapse(const QModelIndex&) override {}
    void CollapseAll() override {}
    void ScrollTo(const QModelIndex&) override {}
    bool SetFocus() override
    {
        ++FocusCount;
        return true;
    }
    void SetUpdatesEnabled(bool on) override { UpdatesEnabled = on; }

    int FocusCount = 0;
    bool UpdatesEnabled = true;
};

} // namespace kniga
