/*
 * Small helpers for choosers that show a tree with a list of its top nodes beside it. The list
 * holds only captions: FillGroupList copies them from the tree, and GroupNode goes back from the
 * current caption to a node. The width helpers carry the panel's size between the settings and the
 * splitter, and the key helpers serve an event filter on the code box.
 */
#include "collections/ui/SbornikChooserParts.h"

#include "contents/WLatToRus.h"
#include "core/WIniFile.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

namespace sbornik_chooser {
namespace {

const QString kSection = QStringLiteral("SelectTable");
const QString kWidthKey = QStringLiteral("GroupSborWidth");

} // namespace

QWidget* MakeGroupPanel(QWidget* parent, QListWidget*& list)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("GroupSborPanel1"));
    auto* heading = new QLabel(QStringLiteral("Содержание"), panel);
    heading->setObjectName(QStringLiteral("Panel5"));
    heading->setAlignment(Qt::AlignCenter);
    list = new QListWidget(panel);
    list->setObjectName(QStringLiteral("ListBox1"));
    list->setAccessibleName(QStringLiteral("Содержание"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(list, 1);
    return panel;
}

void FillGroupList(QListWidget& list, const QAbstractItemModel& tree)
{
    list.setUpdatesEnabled(false);
    list.clear();
    for (int r = 0; r < tree.rowCount(); ++r)
        list.addItem(tree.index(r, 0).data().toString());
    if (list.count() > 0)
        list.setCurrentRow(0);
    list.setUpdatesEnabled(true);
}

// The link back to the tree is the caption text, not the row number, so of two top nodes with the
// same caption the first is returned.
QModelIndex GroupNode(const QListWidget& list, const QAbstractItemModel& tree)
{
    const QListWidgetItem* item = list.currentItem();
    if (!item)
        return {};
    for (int r = 0; r < tree.rowCount(); ++r) {
        const QModelIndex node = tree.index(r, 0);
        if (node.data().toString() == item->text())
            return node;
    }
    return {};
}

int ReadGroupWidth(const QString& iniFile)
{
    // The default is put in before the read, so it is what comes back when the read leaves the
    // variable alone.
    int width = 271;
    WIniFile().ReadInteger(iniFile, kSection, kWidthKey, width);
    return width;
}

void ApplyGroupWidth(QWidget& panel, int width)
{
    panel.resize(width, panel.height());
    if (auto* split = qobject_cast<QSplitter*>(panel.parentWidget())) {
        // Leaves the other side at least 200 pixels even if the splitter is still narrow: with
        // width 271 and a splitter of 100, total is 471 and the sizes are 271 and 200.
        const int total = qMax(split->width(), width + 200);
        split->setSizes({width, total - width});
    }
}

void WriteGroupWidth(const QString& iniFile, const QWidget& panel)
{
    WIniFile().WriteInteger(iniFile, kSection, kWidthKey, panel.width());
}

bool TypeCyrillic(QLineEdit& box, const QKeyEvent& key)
{
    if (key.text().size() != 1 || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar typed = key.text().at(0);
    const QChar wanted = WLatToRus::ToRus(typed.toUpper());
    // False means that nothing was inserted and the key is still to be handled by the caller.
    if (wanted == typed)
        return false;
    box.insert(QString(wanted));
    return true;
}

const QKeyEvent* KeyPressIn(const QObject* box, const QObject* watched, const QEvent* event)
{
    return watched == box && event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(event) : nullptr;
}

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace sbornik_chooser
