#include "edits/ui/TDopParametersDialog1.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TDopParametersDialog1::TDopParametersDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("DopParametersDialog1"));
    setWindowTitle(QStringLiteral("Дополнительные параметры расценки"));
    auto edit = [this](const char* name) { return ui::named(new QLineEdit(this), name); };
    NumberPosEdit1 = edit("NumberPosEdit1");
    ExtentionPosEdit1 = edit("ExtentionPosEdit1");
    ExtentionPosEdit1->setMaxLength(1);
    ProcentMaterialsEdit1 = edit("ProcentMaterialsEdit1");
    KodOKPEdit1 = edit("KodOKPEdit1");
    KodOKPEdit1->setMaxLength(EditingDialogPort::kKodOkpLength);
    KPrivEdit1 = edit("KPrivEdit1");
    KodOKPD2Edit1 = edit("KodOKPD2Edit1");
    UchetX40InC4CheckBox1 =
        ui::named(new QCheckBox(QStringLiteral("Учитывать перевозки раздела 40 в зарплате машинистов (С4)"), this),
                  "UchetX40InC4CheckBox1");
    UchetX40InTR4CheckBox1 = ui::named(
        new QCheckBox(QStringLiteral("Учитывать перевозки раздела 40 в затратах труда машинистов (ТР4)"), this),
        "UchetX40InTR4CheckBox1");
    UchetNR_SPCheckBox1 =
        ui::named(new QCheckBox(QStringLiteral("НР и СП учтены в стоимости расценки"), this), "UchetNR_SPCheckBox1");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("№ п/п:"), NumberPosEdit1);
    form->addRow(QStringLiteral("Расширение № п/п:"), ExtentionPosEdit1);
    form->addRow(QStringLiteral("Процент вспомогательных материалов:"), ProcentMaterialsEdit1);
    form->addRow(QStringLiteral("Код ОКП:"), KodOKPEdit1);
    form->addRow(QStringLiteral("Коэффициент приведения:"), KPrivEdit1);
    form->addRow(QStringLiteral("Код ОКПД2:"), KodOKPD2Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QCheckBox* box : {UchetX40InC4CheckBox1, UchetX40InTR4CheckBox1, UchetNR_SPCheckBox1})
        layout->addWidget(box);
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1));
}

void TDopParametersDialog1::SetParams(const EditingDialogPort::DopParameters& values)
{
    m_values = values;
    const bool one = values.Mode == 0;
    NumberPosEdit1->setEnabled(one);
    ExtentionPosEdit1->setEnabled(one);
    NumberPosEdit1->setText(values.Number);
    ExtentionPosEdit1->setText(values.Extension);
    ProcentMaterialsEdit1->setText(values.PR_M);
    KodOKPEdit1->setText(values.KOD_OKP);
    KPrivEdit1->setText(values.KPRIV);
    KodOKPD2Edit1->setText(values.U_OKPD2);
    UchetX40InC4CheckBox1->setChecked(values.C4);
    UchetX40InTR4CheckBox1->setChecked(values.TR4);
    UchetNR_SPCheckBox1->setChecked(values.NR_SP);
}

EditingDialogPort::DopParameters TDopParametersDialog1::GetParams() const
{
    EditingDialogPort::DopParameters v = m_values;
    v.Number = NumberPosEdit1->text();
    v.Extension = ExtentionPosEdit1->text();
    v.PR_M = ProcentMaterialsEdit1->text();
    v.KOD_OKP = KodOKPEdit1->text();
    v.KPRIV = KPrivEdit1->text();
    v.U_OKPD2 = KodOKPD2Edit1->text();
    v.C4 = UchetX40InC4CheckBox1->isChecked();
    v.TR4 = UchetX40InTR4CheckBox1->isChecked();
    v.NR_SP = UchetNR_SPCheckBox1->isChecked();
    return v;
}
