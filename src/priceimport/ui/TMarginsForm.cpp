/*
 * Edits the cell range of one sheet on a private copy, m_range, and hands it back to the caller
 * once the dialog is accepted. Execute loads the controls with their signals blocked, runs the
 * enabling and row rules by hand and then shows the dialog. From there each change of a control
 * goes through a handler that pulls the last bound up to the first and ends in updateOk.
 * OKButtonClick is the one place where the controls are read back into m_range.
 */
#include "priceimport/ui/TMarginsForm.h"

#include "platform/ui/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TMarginsForm::TMarginsForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TMarginsForm"));
    setWindowTitle(QStringLiteral("Диапазон обрабатываемых ячеек"));
    MarginsCheckBox = new QCheckBox(QStringLiteral("Задавать вручную"), this);
    FirstColComboBox = new QComboBox(this);
    LastColComboBox = new QComboBox(this);
    FirstRowSpinEdit = new QSpinBox(this);
    LastRowSpinEdit = new QSpinBox(this);
    // With "-" at index 0 the letters take 1 to 26, so a box's index is the column number itself:
    // "C" is 3. setControls and OKButtonClick rely on this and convert nothing.
    QStringList columns{QStringLiteral("-")};
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        columns.append(QString(QChar(c)));
    for (QComboBox* box : {FirstColComboBox, LastColComboBox})
        box->addItems(columns);
    // Row 0 has to be allowed, as it stands for "no row"; updateOk keeps the button off while a
    // manual range has it.
    for (QSpinBox* spin : {FirstRowSpinEdit, LastRowSpinEdit})
        spin->setRange(0, 65535);
    FirstColComboBox->setAccessibleName(QStringLiteral("Первый столбец"));
    LastColComboBox->setAccessibleName(QStringLiteral("Последний столбец"));
    FirstRowSpinEdit->setAccessibleName(QStringLiteral("Первая строка"));
    LastRowSpinEdit->setAccessibleName(QStringLiteral("Последняя строка"));
    OKButton = new QPushButton(QStringLiteral("Принять"), this);
    CancelButton = new QPushButton(QStringLiteral("Отменить"), this);
    OKButton->setDefault(true);

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(MarginsCheckBox, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("с"), group), 1, 0);
    grid->addWidget(FirstColComboBox, 1, 1);
    grid->addWidget(FirstRowSpinEdit, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("по"), group), 2, 0);
    grid->addWidget(LastColComboBox, 2, 1);
    grid->addWidget(LastRowSpinEdit, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(MarginsCheckBox, FirstColComboBox);
    setTabOrder(FirstColComboBox, FirstRowSpinEdit);
    setTabOrder(FirstRowSpinEdit, LastColComboBox);
    setTabOrder(LastColComboBox, LastRowSpinEdit);
    setTabOrder(LastRowSpinEdit, OKButton);
    setTabOrder(OKButton, CancelButton);

    connect(MarginsCheckBox, &QCheckBox::toggled, this, [this] { MarginsCheckBoxClick(); });
    for (QComboBox* box : {FirstColComboBox, LastColComboBox})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { FirstColComboBoxChange(); });
    for (QSpinBox* spin : {FirstRowSpinEdit, LastRowSpinEdit})
        connect(spin, &QSpinBox::valueChanged, this, [this] { FirstRowSpinEditChange(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

int TMarginsForm::Execute(CsWorkSheet& range)
{
    m_range = range;
    {
        // the controls take the stored values as they are; the rules run once below
        const QSignalBlocker b1(MarginsCheckBox), b2(FirstColComboBox), b3(LastColComboBox), b4(FirstRowSpinEdit),
            b5(LastRowSpinEdit);
        setControls(range);
    }
    // The signals were blocked while loading, so the enabled state, the minimum of the last row
    // and the OK button are brought up to date here. The column rule is not run: an inverted pair
    // of stored columns is shown as it is until a column box changes.
    MarginsCheckBoxClick();
    FirstRowSpinEditChange();
    const int result = ui::execDialog(*this);
    if (result == QDialog::Accepted)
        range = m_range;
    return result;
}

// A bound outside what its control can hold is skipped, and that control keeps the value it had.
void TMarginsForm::setControls(const CsWorkSheet& range)
{
    MarginsCheckBox->setChecked(!range.AutoRange);
    if (range.FirstCol >= 0 && range.FirstCol < FirstColComboBox->count())
        FirstColComboBox->setCurrentIndex(range.FirstCol);
    if (range.LastCol >= 0 && range.LastCol < LastColComboBox->count())
        LastColComboBox->setCurrentIndex(range.LastCol);
    if (range.FirstRow >= 0 && range.FirstRow <= FirstRowSpinEdit->maximum())
        FirstRowSpinEdit->setValue(range.FirstRow);
    if (range.LastRow >= 0 && range.LastRow <= LastRowSpinEdit->maximum())
        LastRowSpinEdit->setValue(range.LastRow);
}

void TMarginsForm::MarginsCheckBoxClick()
{
    const bool manual = MarginsCheckBox->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{FirstColComboBox, LastColComboBox, FirstRowSpinEdit, LastRowSpinEdit})
        w->setEnabled(manual);
    updateOk();
}

// Serves both column boxes. With first "D" (4) and last "B" (2) the last box is set to 4; choosing
// a last column before the first therefore jumps back to the first. The nested call this causes
// finds equal indexes and stops.
void TMarginsForm::FirstColComboBoxChange()
{
    if (LastColComboBox->currentIndex() < FirstColComboBox->currentIndex())
        LastColComboBox->setCurrentIndex(FirstColComboBox->currentIndex());
    updateOk();
}

void TMarginsForm::FirstRowSpinEditChange()
{
    if (LastRowSpinEdit->value() < FirstRowSpinEdit->value())
        LastRowSpinEdit->setValue(FirstRowSpinEdit->value());
    // The minimum moves with the first row, so with first row 10 the last row's arrows stop at 10;
    // lowering the first row to 3 opens the range down to 3 again.
    LastRowSpinEdit->setMinimum(FirstRowSpinEdit->value());
    updateOk();
}

void TMarginsForm::updateOk()
{
    OKButton->setEnabled(!MarginsCheckBox->isChecked() ||
                         (FirstColComboBox->currentIndex() > 0 && LastColComboBox->currentIndex() > 0 &&
                          FirstRowSpinEdit->value() > 0 && LastRowSpinEdit->value() > 0));
}

void TMarginsForm::OKButtonClick()
{
    if (MarginsCheckBox->isChecked()) {
        m_range.FirstCol = FirstColComboBox->currentIndex();
        m_range.LastCol = LastColComboBox->currentIndex();
        m_range.FirstRow = FirstRowSpinEdit->value();
        m_range.LastRow = LastRowSpinEdit->value();
        // First column 5 with last column 3 gives AutoRange true, even though the bounds
        // themselves are stored.
        m_range.AutoRange = !(m_range.LastCol >= m_range.FirstCol && m_range.LastRow >= m_range.FirstRow);
    } else {
        // The four bounds in m_range stay as Execute copied them, so a manual range given earlier
        // is still there when the box is ticked again.
        m_range.AutoRange = true;
    }
    accept();
}
