/*
 * Asks which of several technical parts to open. The caller fills ListBox1 directly, calls
 * FormActivate, runs the dialog modally and, if it was accepted, reads the current row as an index
 * into its own data. Row order must therefore match the caller's.
 */
#include "calculation/ui/TTechTSelectDialog1.h"

#include "platform/ui/ButtonRow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TTechTSelectDialog1::TTechTSelectDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TechTSelectDialog1"));
    setWindowTitle(QStringLiteral("Выбор технической части"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Технические части"));
    // The focused list receives the keys first, so Enter is caught through a filter.
    ListBox1->installEventFilter(this);
    OkButton1 = new QPushButton(QStringLiteral("Просмотр"), this);
    OkButton1->setEnabled(false);
    OkButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1}, 1));
    // The window cannot be resized; the list's minimum size below determines how large it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ListBox1->setMinimumSize(400, 200);
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

// Call after filling the list: an empty one leaves the current row at -1.
void TTechTSelectDialog1::FormActivate()
{
    ListBox1->setFocus();
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    OkButton1->setEnabled(ListBox1->count() > 0);
}

// Accepts without consulting OkButton1, so the caller still checks that the row is not negative.
bool TTechTSelectDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1 && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTechTSelectDialog1::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        reject();
    else
        QDialog::keyReleaseEvent(event);
}
