/*
 * Edits a stResursOrder value: the switches map to check boxes and the four group places to the
 * order of lines in a list. The calls must run SetParams, FormActivate, the modal run, then
 * GetParams, because SetParams stores the places but only FormActivate turns them into lines.
 * m_order keeps the value as given and is not changed by the editing; GetParams builds its result
 * from a copy of it.
 */
#include "positions/ui/TSortResursDialog1.h"

#include "ground/PositionRecords.h"
#include "platform/ui/ButtonRow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These captions are also keys: FormActivate writes them as list lines and GetParams recognises
// the groups by comparing the text. Both sides must go on using the same constants.
const QString kTrud = QStringLiteral("Затраты труда");
const QString kMaterials = QStringLiteral("Материалы");
const QString kMashine = QStringLiteral("Машины и механизмы");
const QString kOKP = QStringLiteral("Коды ОКП");

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TSortResursDialog1::TSortResursDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SortResursDialog1"));
    setWindowTitle(QStringLiteral("Настройка ресурсной части"));

    SortEnabledCheckBox1 = checkBox(this, "SortEnabledCheckBox1", QStringLiteral("Включить режим сортировки"));
    GroupBox1 = new QGroupBox(QStringLiteral("Показывать в ресурсной части расценки:"), this);
    ZatratyTrudaCheckBox1 = checkBox(GroupBox1, "ZatratyTrudaCheckBox1", kTrud);
    MaterialsCheckBox1 = checkBox(GroupBox1, "MaterialsCheckBox1", kMaterials);
    MashineCheckBox1 = checkBox(GroupBox1, "MashineCheckBox1", kMashine);
    NachislCheckBox1 = checkBox(GroupBox1, "NachislCheckBox1", QStringLiteral("Начисления"));
    OKPCheckBox1 = checkBox(GroupBox1, "OKPCheckBox1", kOKP);
    auto* kinds = new QVBoxLayout(GroupBox1);
    for (QCheckBox* b : {ZatratyTrudaCheckBox1, MaterialsCheckBox1, MashineCheckBox1, NachislCheckBox1, OKPCheckBox1})
        kinds->addWidget(b);

    GroupBox2 = new QGroupBox(QStringLiteral("Порядок показа ресурсов в расценке"), this);
    ListBox1 = new QListWidget(GroupBox2);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    UpDown1 = new QWidget(GroupBox2);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setToolTip(QStringLiteral("Изменить порядковый номер"));
    UpButton1 = new QToolButton(UpDown1);
    UpButton1->setArrowType(Qt::UpArrow);
    DownButton1 = new QToolButton(UpDown1);
    DownButton1->setArrowType(Qt::DownArrow);
    auto* arrows = new QVBoxLayout(UpDown1);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->addWidget(UpButton1);
    arrows->addWidget(DownButton1);
    arrows->addStretch();
    auto* order = new QHBoxLayout(GroupBox2);
    order->addWidget(ListBox1, 1);
    order->addWidget(UpDown1);

    ShowFirstNeuchtenResursCheckBox1 =
        checkBox(this, "ShowFirstNeuchtenResursCheckBox1", QStringLiteral("Показывать сначала неучтенные ресурсы"));
    IconCheckBox1 = checkBox(this, "IconCheckBox1", QStringLiteral("Отображать иконки"));
    SmallFontCheckBox1 = checkBox(this, "SmallFontCheckBox1", QStringLiteral("Мелкий шрифт"));

    ui::MakeAcceptCancelHelp(this, OkButton1, CancelButton1, HelpButton1);
    auto* buttons = ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SortEnabledCheckBox1);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2, 1);
    layout->addWidget(ShowFirstNeuchtenResursCheckBox1);
    layout->addWidget(IconCheckBox1);
    layout->addWidget(SmallFontCheckBox1);
    layout->addLayout(buttons);
    resize(366, 515);

    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton1, &QPushButton::clicked, this, [this] { HelpButton1Click(); });
    // clicked is sent for user actions, not for setChecked, so SetParams does not trigger this
    // handler; FormActivate calls it to bring the enabled state in line.
    connect(SortEnabledCheckBox1, &QCheckBox::clicked, this, [this] { SortEnabledCheckBox1Click(); });
    connect(UpButton1, &QToolButton::clicked, this, [this] { UpDown1ChangingEx(true); });
    connect(DownButton1, &QToolButton::clicked, this, [this] { UpDown1ChangingEx(false); });
}

void TSortResursDialog1::SetParams(const PositionRecords::stResursOrder& order, const QString& baseType)
{
    // The whole value is kept, since GetParams starts from it and FormActivate reads the places
    // from it.
    m_order = order;
    m_baseType = baseType;
    SortEnabledCheckBox1->setChecked(order.Enabled);
    ZatratyTrudaCheckBox1->setChecked(order.ShowZatratyTruda);
    MaterialsCheckBox1->setChecked(order.ShowMaterials);
    MashineCheckBox1->setChecked(order.ShowMashine);
    NachislCheckBox1->setChecked(order.bShowNachisl);
    OKPCheckBox1->setChecked(order.ShowOKP);
    ShowFirstNeuchtenResursCheckBox1->setChecked(order.ShowFirstNeuchtenResurs);
    IconCheckBox1->setChecked(order.ShowIcon);
    SmallFontCheckBox1->setChecked(order.SmallFont);
}

PositionRecords::stResursOrder TSortResursDialog1::GetParams() const
{
    // Starting from the copy carries through whatever the controls do not overwrite, including the
    // place of a group that has no line.
    PositionRecords::stResursOrder v = m_order;
    v.Enabled = SortEnabledCheckBox1->isChecked();
    v.ShowZatratyTruda = ZatratyTrudaCheckBox1->isChecked();
    v.ShowMaterials = MaterialsCheckBox1->isChecked();
    v.ShowMashine = MashineCheckBox1->isChecked();
    v.bShowNachisl = NachislCheckBox1->isChecked();
    v.ShowOKP = OKPCheckBox1->isChecked();
    v.ShowFirstNeuchtenResurs = ShowFirstNeuchtenResursCheckBox1->isChecked();
    v.ShowIcon = IconCheckBox1->isChecked();
    v.SmallFont = SmallFontCheckBox1->isChecked();
    // The line index becomes the place. With "Материалы" on the first line and "Затраты труда" on
    // the second, PosMaterials is 0 and PosZatratyTruda is 1. If FormActivate has not run, the
    // list is empty and the four places stay as given.
    for (int i = 0; i < ListBox1->count(); ++i) {
        const QString line = ListBox1->item(i)->text();
        if (line == kTrud)
            v.PosZatratyTruda = i;
        else if (line == kMaterials)
            v.PosMaterials = i;
        else if (line == kMashine)
            v.PosMashine = i;
        else if (line == kOKP)
            v.PosOKP = i;
    }
    return v;
}

void TSortResursDialog1::FormActivate()
{
    ListBox1->clear();
    // Places 2, 0, 1 and 3 for labour, materials, machines and product codes give the lines
    // materials, machines, labour, product codes. Two groups sharing place 0 are both listed, and
    // GetParams then returns them as 0 and 1. A place outside 0 to 3 gives no line.
    for (int place = 0; place <= 3; ++place) {
        if (m_order.PosZatratyTruda == place)
            ListBox1->addItem(kTrud);
        if (m_order.PosMaterials == place)
            ListBox1->addItem(kMaterials);
        if (m_order.PosMashine == place)
            ListBox1->addItem(kMashine);
        if (m_order.PosOKP == place)
            ListBox1->addItem(kOKP);
    }
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    SortEnabledCheckBox1Click();
}

void TSortResursDialog1::SortEnabledCheckBox1Click()
{
    // The icon and small font boxes are left out and stay usable with sorting off. Disabled boxes
    // keep their checks, and GetParams still reads them. The children of the group boxes are
    // disabled by name as well, so enabling the group box alone would not bring them back.
    const bool on = SortEnabledCheckBox1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, ZatratyTrudaCheckBox1, MaterialsCheckBox1,
                                                      MashineCheckBox1, NachislCheckBox1, OKPCheckBox1, GroupBox2,
                                                      ListBox1, UpDown1, ShowFirstNeuchtenResursCheckBox1})
        w->setEnabled(on);
}

void TSortResursDialog1::UpDown1ChangingEx(bool up)
{
    const int from = ListBox1->currentRow();
    const int to = from + (up ? -1 : 1);
    // With no current line from is -1 and nothing moves. With four lines, moving the last one down
    // gives to = 4, which is past the end.
    if (from < 0 || to < 0 || to >= ListBox1->count())
        return;
    QListWidgetItem* item = ListBox1->takeItem(from);
    ListBox1->insertItem(to, item);
    // The selection follows the moved line, so repeated clicks on an arrow carry the same group
    // further.
    ListBox1->setCurrentRow(to);
    ListBox1->setFocus();
}

void TSortResursDialog1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        HelpButton1Click();
        return;
    }
    QDialog::keyPressEvent(event); // Esc rejects
}
