#include "positions/ui/TCheckCenaDialog1.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char16_t* const kFiles[TCheckCenaDialog1::kPlaces][2] = {
    {u"Материалы. Файл:", u"Z_POZ_C"},
    {u"Единичные расценки. Файл:", u"Z_POZ_E"},
    {u"Сборный железобетон. Файл:", u"Z_POZ_G"},
    {u"Трудозатраты. Файл:", u"Z_POZ_L"},
    {u"Материалы. Файл:", u"Z_POZ_M"},
    {u"Коды ОКП. Файл:", u"Z_POZ_O"},
    {u"Прейскуранты. Файл:", u"Z_POZ_P"},
    {u"Машины и механизмы. Файл:", u"Z_POZ_X"},
    {u"Сборники на монтаж оборудования. Файл:", u"Z_POZ_Z"},
    {u"Перевозка грузов. Файл:", u"Z_POZ_T"},
    {u"Укрупненные расценки. Файл:", u"Z_POZ_U"},
};

} // namespace

TCheckCenaDialog1::TCheckCenaDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CheckCenaDialog1"));
    setWindowTitle(QStringLiteral("Выбор файлов цен"));
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    for (const auto& file : kFiles) {
        auto* item = new QListWidgetItem(
            QString::fromUtf16(file[0]) + u' ' + QString::fromUtf16(file[1]) + QStringLiteral(".dbf"), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    OkButton1->setObjectName(QStringLiteral("OkButton1"));
    OkButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    CancelButton1->setObjectName(QStringLiteral("CancelButton1"));
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckListBox1, 1);
    layout->addLayout(buttons);
    resize(420, 320);
}

void TCheckCenaDialog1::SetChecked(const std::array<bool, kPlaces>& checked)
{
    for (int i = 0; i < kPlaces; ++i)
        CheckListBox1->item(i)->setCheckState(checked[size_t(i)] ? Qt::Checked : Qt::Unchecked);
}

std::array<bool, TCheckCenaDialog1::kPlaces> TCheckCenaDialog1::GetChecked() const
{
    std::array<bool, kPlaces> checked{};
    for (int i = 0; i < kPlaces; ++i)
        checked[size_t(i)] = CheckListBox1->item(i)->checkState() == Qt::Checked;
    return checked;
}
