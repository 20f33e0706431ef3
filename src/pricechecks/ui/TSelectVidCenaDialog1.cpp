#include "pricechecks/ui/TSelectVidCenaDialog1.h"

#include "core/ui/NumberBox.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSelectVidCenaDialog1::TSelectVidCenaDialog1(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Проверка соответствия цен ресурсов"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* group = new QGroupBox(QStringLiteral("Проверка соответствия"), this);
    auto* kinds = new QVBoxLayout(group);
    C1_RadioButton1 = new QRadioButton(QStringLiteral("Сметных цен"), group);
    C1_RadioButton1->setObjectName(QStringLiteral("C1_RadioButton1"));
    C2_RadioButton1 = new QRadioButton(QStringLiteral("Отпускных цен"), group);
    ui::Choice(this, {C1_RadioButton1, C2_RadioButton1});
    C2_RadioButton1->setObjectName(QStringLiteral("C2_RadioButton1"));
    kinds->addWidget(C1_RadioButton1);
    kinds->addWidget(C2_RadioButton1);
    layout->addWidget(group);
    auto percentRow = [&](QCheckBox*& box, QLineEdit*& edit, const char* boxName, const char* editName,
                          const QString& caption) {
        auto* row = new QHBoxLayout;
        box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(boxName));
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setAccessibleName(QString(caption).remove(u':'));
        edit->setMaximumWidth(80);
        numberbox::Declare(edit, TypedNumber{edit->accessibleName()});
        row->addWidget(box);
        row->addWidget(edit);
        layout->addLayout(row);
        connect(box, &QCheckBox::clicked, this, &TSelectVidCenaDialog1::UpdateControls);
    };
    percentRow(ProcentVerticalCheckBox1, ProcentVerticalEdit1, "ProcentVerticalCheckBox1", "ProcentVerticalEdit1",
               QStringLiteral("Процент расхождения цен у соседних ресурсов:"));
    percentRow(ProcentGorizontCheckBox1, ProcentGorizontEdit1, "ProcentGorizontCheckBox1", "ProcentGorizontEdit1",
               QStringLiteral("Процент расхождения цен ресурсов у соседних районов:"));
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    OkButton1->setDefault(true);
    layout->addLayout(ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1}));
    connect(OkButton1, &QPushButton::clicked, this, &TSelectVidCenaDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelectVidCenaDialog1::SetParams(int vidCena, bool vertical, const QString& verticalText, bool gorizont,
                                      const QString& gorizontText)
{
    (vidCena == 1 ? C1_RadioButton1 : C2_RadioButton1)->setChecked(true);
    ProcentVerticalCheckBox1->setChecked(vertical);
    ProcentVerticalEdit1->setText(verticalText);
    ProcentGorizontCheckBox1->setChecked(gorizont);
    ProcentGorizontEdit1->setText(gorizontText);
    UpdateControls();
}

void TSelectVidCenaDialog1::GetParams(int& vidCena, bool& vertical, QString& verticalText, bool& gorizont,
                                      QString& gorizontText) const
{
    vidCena = C1_RadioButton1->isChecked() ? 1 : 2;
    vertical = ProcentVerticalCheckBox1->isChecked();
    verticalText = ProcentVerticalEdit1->text().trimmed();
    gorizont = ProcentGorizontCheckBox1->isChecked();
    gorizontText = ProcentGorizontEdit1->text().trimmed();
}

void TSelectVidCenaDialog1::OkButton1Click()
{
    if (numberbox::AllStored(this, windowTitle()))
        accept();
}

void TSelectVidCenaDialog1::UpdateControls()
{
    ProcentVerticalEdit1->setEnabled(ProcentVerticalCheckBox1->isChecked());
    ProcentGorizontEdit1->setEnabled(ProcentGorizontCheckBox1->isChecked());
}

void TSelectVidCenaDialog1::showEvent(QShowEvent* event)
{
    UpdateControls();
    QDialog::showEvent(event);
}
