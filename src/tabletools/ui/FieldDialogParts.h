#pragma once
// The parts the field dialogs (fill, compare, copy) are built of: the file
// chooser, the file and button rows and the popup of a tick list.

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace tabletools_ui {

using FileChooser = std::function<QString(QWidget* owner, const QString& folder)>;

// The open dialog of existing .dbf files.
inline QString ChooseDbf(QWidget* parent, const QString& folder)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Открыть"), folder, QStringLiteral("(*.dbf) (*.dbf)"));
}

// The file chosen from the open base's folder; empty without a chooser or a choice.
inline QString AskFile(const FileChooser& choose, QWidget* parent, TForm1& form)
{
    return choose ? choose(parent, PartOf<MainWindowState>(form).Base.BaseFolder().str()) : QString();
}

// The file button and its panel, the panel taking the room.
inline QHBoxLayout* FileRow(QPushButton* button, QLabel* panel)
{
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addWidget(panel, 1);
    return row;
}

// The action, help and close buttons, right-aligned in this order.
inline QHBoxLayout* ActionRow(QPushButton* action, QPushButton* help, QPushButton* close)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(action);
    row->addWidget(help);
    row->addWidget(close);
    return row;
}

// The popup of a tick list, "Выделить все" and "Снять выделенное" calling
// tickAll with true and false.
inline QMenu* TickPopup(QListWidget* list, QAction*& all, QAction*& none, const std::function<void(bool)>& tickAll)
{
    auto* menu = new QMenu(list->window());
    all = menu->addAction(QStringLiteral("Выделить все"));
    none = menu->addAction(QStringLiteral("Снять выделенное"));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QWidget::customContextMenuRequested, menu,
                     [list, menu](const QPoint& at) { menu->popup(list->viewport()->mapToGlobal(at)); });
    QObject::connect(all, &QAction::triggered, menu, [tickAll] { tickAll(true); });
    QObject::connect(none, &QAction::triggered, menu, [tickAll] { tickAll(false); });
    return menu;
}

} // namespace tabletools_ui
