/*
 * Keeps a check list of fixed places in step with a settings file or with ticks given by the
 * caller. FormActivate builds the list from kFiles through AddFileItem, first in the constructor
 * and again at each showing, and done saves the ticks when the dialog is accepted. A caller sets
 * the file name or the ticks before showing the dialog, because the rebuild at showing discards
 * what the list held.
 */
#include "positions/ui/TCheckCenaDialog1.h"

#include "core/WIniFile.h"
#include "platform/ui/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The row number is the place used in the arrays of SetChecked and GetChecked, so reordering rows
// would move the callers' ticks to other files. The second text is both the settings key and the
// file name without extension: row 0 shows as "Материалы. Файл: Z_POZ_C.dbf".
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

const QString kSection = QStringLiteral("CheckTable");

} // namespace

TCheckCenaDialog1::TCheckCenaDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CheckCenaDialog1"));
    setWindowTitle(QStringLiteral("Выбор файлов"));
    auto* group = ui::named(new QGroupBox(QStringLiteral("Выберите файлы "), this), "GroupBox1");
    CheckListBox1 = ui::named(new QListWidget(group), "CheckListBox1");
    CheckListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = ui::named(new QMenu(this), "PopupMenu1");
    SelectAllItem1 = PopupMenu1->addAction(QStringLiteral("Выделить все"));
    SelectAllItem1->setObjectName(QStringLiteral("SelectAllItem1"));
    UnselectItem1 = PopupMenu1->addAction(QStringLiteral("Снять выделенное"));
    UnselectItem1->setObjectName(QStringLiteral("UnselectItem1"));
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(CheckListBox1);

    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить"), this), "CancelButton1");
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять"), this), "OkButton1");
    OkButton1->setDefault(true);
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton1");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {CancelButton1, OkButton1, HelpButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    resize(420, 320);

    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton1, &QPushButton::clicked, this, &TCheckCenaDialog1::HelpButton1Click);
    connect(SelectAllItem1, &QAction::triggered, this, &TCheckCenaDialog1::SelectAllItem1Click);
    connect(UnselectItem1, &QAction::triggered, this, &TCheckCenaDialog1::UnselectItem1Click);
    // The position arrives in viewport coordinates, so it is mapped from the viewport and not from
    // the list widget.
    connect(CheckListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(CheckListBox1->viewport()->mapToGlobal(at)); });
    // Creates the items at once, since SetChecked and GetChecked need all of them to exist, even
    // before the first showing.
    FormActivate();
}

void TCheckCenaDialog1::FormActivate()
{
    CheckListBox1->clear();
    for (int place = 0; place < kPlaces; ++place)
        AddFileItem(QString::fromUtf16(kFiles[place][0]), QString::fromUtf16(kFiles[place][1]), place);
}

void TCheckCenaDialog1::AddFileItem(const QString& label, const QString& key, int place)
{
    auto* item = new QListWidgetItem(label + u' ' + key + QStringLiteral(".dbf"), CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    bool checked = m_given[size_t(place)];
    if (!m_iniFile.isEmpty()) {
        // With a settings file the ticks from SetChecked have no say: a place starts unticked
        // before ReadBool is asked for its key.
        checked = false;
        WIniFile().ReadBool(m_iniFile, kSection, key, checked);
    }
    // The item's constructor has already appended it to the list; item(place) is the same item
    // because the list was cleared and places are added in order from 0.
    CheckListBox1->item(place)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TCheckCenaDialog1::SetAll(bool checked)
{
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TCheckCenaDialog1::SetChecked(const std::array<bool, kPlaces>& checked)
{
    // Remembered as well as shown, because the rebuild in showEvent takes its ticks from m_given
    // when there is no settings file.
    m_given = checked;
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

// accept() and reject() both end in done, so saving here works wherever accept() is called from.
// Unticked places are written as false too, which replaces an earlier tick.
void TCheckCenaDialog1::done(int result)
{
    if (result == QDialog::Accepted && !m_iniFile.isEmpty()) {
        const std::array<bool, kPlaces> checked = GetChecked();
        for (int place = 0; place < kPlaces; ++place)
            WIniFile().WriteBool(m_iniFile, kSection, QString::fromUtf16(kFiles[place][1]), checked[size_t(place)]);
    }
    QDialog::done(result);
}

void TCheckCenaDialog1::showEvent(QShowEvent* event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TCheckCenaDialog1::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        HelpButton1Click();
        return;
    }
    QDialog::keyReleaseEvent(event);
}
