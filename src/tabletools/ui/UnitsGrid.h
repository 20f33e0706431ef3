#pragma once
// The grid of unit names and its name editor that both units editors show.

#include "platform/ui/MessageService.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace unitsgrid {

// The one-column grid "НАЗВАНИЕ", read only, a row selected at a time or more;
// its events go to owner.
inline QTableWidget* Make(QWidget* owner, QAbstractItemView::SelectionMode selection)
{
    auto* grid = new QTableWidget(0, 1, owner);
    grid->setObjectName(QStringLiteral("DBGrid"));
    grid->setAccessibleName(QStringLiteral("Единицы измерения"));
    grid->setHorizontalHeaderLabels({QStringLiteral("НАЗВАНИЕ")});
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(selection);
    grid->installEventFilter(owner);
    return grid;
}

// The editor laid over the current cell, hidden until a name is edited; a
// child of the dialog, so that a screen reader finds it.
inline QLineEdit* MakeNameEditor(QWidget* owner)
{
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QStringLiteral("EditNam"));
    edit->setAccessibleName(QStringLiteral("Название"));
    edit->setFrame(false);
    edit->hide();
    edit->installEventFilter(owner);
    return edit;
}

// What both units editors are made of: the grid, the name editor over it and
// the two status panels; Esc closes through closeEvent, where the questions are.
class UnitsDialog : public QDialog {
public:
    using QDialog::QDialog;

    int CurrentRow() const { return DBGrid->currentRow(); }

    QTableWidget* DBGrid = nullptr;
    QLineEdit* EditNam = nullptr;
    QLabel* StatusPanel0 = nullptr;
    QLabel* StatusPanel1 = nullptr;

protected:
    void reject() override { close(); }

    // A key of the dialog and of its children.
    void AddShortcut(const QKeySequence& keys, const std::function<void()>& run)
    {
        auto* a = new QAction(this);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, run);
        addAction(a);
    }

    // The status panels as the last row of layout, the name nameStretch times
    // as wide as the count; then the dialog's first size.
    void AddStatusRow(QVBoxLayout* layout, int nameStretch)
    {
        auto* status = new QHBoxLayout;
        status->addWidget(StatusPanel0, nameStretch);
        status->addWidget(StatusPanel1, 1);
        layout->addLayout(status);
        resize(420, 480);
    }

    // Closes table, saving when save says so or, after changes, when the
    // question is answered Yes; false when the dialog is to stay (Cancel, a
    // failure that guarded reported, a table that refused to close).
    template <class Table, class Guard>
    static bool CloseTable(Table& table, Guard&& guarded, bool save, const QString& question, const QString& caption,
                           ui::MsgIcon icon, int defaultButton)
    {
        if (table.Modified()) {
            const ui::MsgResult answer =
                ui::messageBox(question, caption, ui::MsgButtons::YesNoCancel, icon, defaultButton, true);
            if (answer != ui::MsgResult::Yes && answer != ui::MsgResult::No)
                return false;
            save = answer == ui::MsgResult::Yes;
        }
        bool closed = false;
        return guarded([&] { closed = table.Close(save); }) && closed;
    }
};

} // namespace unitsgrid
