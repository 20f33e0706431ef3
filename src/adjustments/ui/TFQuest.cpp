/*
 * Asks for the code of a pasted adjustment and, while the place group is visible, for its place
 * before or after the current row. One dialog object can be shown several times: HideTypePaste()
 * changes it for the later questions, and done() then refuses any ending but acceptance.
 */
#include "adjustments/ui/TFQuest.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/MessageService.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFQuest::TFQuest(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFQuest"));
    setWindowTitle(QStringLiteral("Вставка"));
    auto* label = new QLabel(QStringLiteral("&Введите код поправки"), this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    LEdit = new QLineEdit(this);
    label->setBuddy(LEdit);
    RGTypePaste = new QGroupBox(this);
    After = new QRadioButton(QStringLiteral("П&осле текущей записи"), RGTypePaste);
    Before = new QRadioButton(QStringLiteral("П&еред текущей записью"), RGTypePaste);
    ui::Choice(this, {After, Before});
    After->setChecked(true);
    auto* places = new QHBoxLayout(RGTypePaste);
    places->addWidget(After);
    places->addWidget(Before);
    BitBtn1 = new QPushButton(QStringLiteral("Да"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Отмена"), this);
    BitBtn1->setDefault(true);
    QHBoxLayout* buttons = ui::RightAlignedRow({BitBtn1, BitBtn2});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(LEdit);
    layout->addWidget(RGTypePaste);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(LEdit, &QLineEdit::returnPressed, BitBtn1, &QPushButton::click);
}

void TFQuest::HideTypePaste()
{
    // The dialog may be closed between two questions, when isVisible() would be false for the
    // group; isVisibleTo() asks whether it would show along with the dialog. A repeated call finds
    // it hidden and does not resize again.
    if (RGTypePaste->isVisibleTo(this)) {
        RGTypePaste->hide();
        adjustSize();
    }
    m_canCancel = false;
}

int TFQuest::GetTypePaste() const
{
    return Before->isChecked() ? 1 : 0;
}

void TFQuest::done(int result)
{
    // Buttons, Escape and the title bar's close all end here, so this one test covers them.
    // Returning without the base call leaves the dialog open.
    if (!m_canCancel && result != QDialog::Accepted) {
        ui::messageBox(QStringLiteral("Операция вставки  не завершена!"), QStringLiteral("Вставка"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return;
    }
    QDialog::done(result);
}

void TFQuest::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Set at each showing, since a reused dialog would otherwise keep the focus where the last
    // answer left it.
    LEdit->setFocus();
}
