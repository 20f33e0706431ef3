/*
 * Offers three exclusive import modes as radio buttons and reports the checked one by its
 * position, which the caller reads after the dialog was accepted.
 */
#include "adjustments/ui/TImprtDialog.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TImprtDialog::TImprtDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TImprtDialog"));
    setWindowTitle(QStringLiteral("Режимы импорта"));
    auto* group = new QGroupBox(this);
    auto* items = new QVBoxLayout(group);
    // The order here is the meaning of GetMode(): checking the second caption, "Заменить
    // &существующие", sets Items[1], and the loop there returns 1. Moving a caption changes the
    // mode it stands for.
    const char16_t* const captions[] = {u"&Добавить несуществующие", u"Заменить &существующие", u"Заменить &все"};
    for (int i = 0; i < 3; ++i) {
        Items[i] = new QRadioButton(QString::fromUtf16(captions[i]), group);
        items->addWidget(Items[i]);
    }
    // One button is checked from the start, so accepting at once gives mode 0, which replaces
    // nothing.
    Items[0]->setChecked(true);
    ui::Choice(this, {Items[0], Items[1], Items[2]});
    BitBtn1 = new QPushButton(QStringLiteral("Принять"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Отменить"), this);
    BitBtn1->setDefault(true);
    QHBoxLayout* buttons = ui::RightAlignedRow({BitBtn1, BitBtn2});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

char TImprtDialog::GetMode() const
{
    for (char i = 0; i < 3; ++i)
        if (Items[int(i)]->isChecked())
            return i;
    return 0;
}
