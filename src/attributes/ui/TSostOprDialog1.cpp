/*
 * Edits a string of letters in which the position is the component and the byte is its chosen
 * value. Showing the dialog fills the list from m_sostav, the selected row decides which values
 * the combo box offers, and a choice there writes one byte of m_letters and rebuilds the list.
 * SetFolder and SetLetters must therefore come before the show. m_given keeps the starting letters
 * for a cancelled run.
 */
#include "attributes/ui/TSostOprDialog1.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kComponents = 9;

} // namespace

TSostOprDialog1* SostOprDialog1 = nullptr;

// The owner, as Qt parent, deletes the dialog; SostOprDialog1 merely points to it.
QWidget* CreateSostOprDialog1(QWidget* owner)
{
    SostOprDialog1 = new TSostOprDialog1(owner);
    return SostOprDialog1;
}

TSostOprDialog1::TSostOprDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SostOprDialog1"));
    setWindowTitle(QStringLiteral("Составляющие определителя"));

    ListBox1 = new QListWidget;
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Составляющие определителя"));
    auto* group = new QGroupBox(QStringLiteral("Изменить составляющую"));
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("Изменить составляющую"));
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(ComboBox1);

    OkButton1 = new QPushButton(QStringLiteral("Принять"));
    OkButton1->setObjectName(QStringLiteral("OkButton1"));
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"));
    CancelButton1->setObjectName(QStringLiteral("CancelButton1"));
    HelpButton1 = new QPushButton(QStringLiteral("Справка"));
    HelpButton1->setObjectName(QStringLiteral("HelpButton1"));
    HelpButton1->setAutoDefault(false);
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ComboBox1, &QComboBox::activated, this, &TSostOprDialog1::ComboBox1Change);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    buttons->addWidget(HelpButton1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(ListBox1, 1);
    column->addWidget(group);
    column->addLayout(buttons);
}

void TSostOprDialog1::SetLetters(const QByteArray& letters)
{
    m_given = letters;
    m_letters = letters;
}

void TSostOprDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TSostOprDialog1::FormActivate()
{
    FillList();
    ListBox1->setCurrentRow(0);
    ListBox1->setFocus();
    // Fills the combo box whether or not setCurrentRow reported a change.
    ListBox1Click();
}

void TSostOprDialog1::FillList()
{
    // Without this, clearing and refilling could call ListBox1Click in the middle of the rebuild.
    const QSignalBlocker quiet(ListBox1);
    ListBox1->clear();
    m_sostav.Load(m_folder);
    // Short input is padded with spaces, two letters gaining seven, so that each row has a byte to
    // read and write.
    if (m_letters.size() < kComponents)
        m_letters.append(QByteArray(kComponents - m_letters.size(), ' '));
    for (int i = 0; i < kComponents; ++i) {
        QString name;
        m_sostav.FindName(QString::number(i), m_letters.mid(i, 1), name);
        // A name is added even if it is empty, which keeps row i equal to component i.
        ListBox1->addItem(name);
    }
}

void TSostOprDialog1::ListBox1Click()
{
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    const int row = ListBox1->currentRow();
    if (row < 0)
        return;
    m_sostav.GetRanges(QString::number(row));
    // With no matching letter the first value is merely shown; m_letters changes only in
    // ComboBox1Change.
    int chosen = 0;
    int i = 0;
    for (const WSostavOpr::ListRangeOpr1& value : m_sostav.Ranges()) {
        ComboBox1->addItem(value.NAIM);
        if (!value.O_I.isEmpty() && value.O_I.at(0) == m_letters.at(row))
            chosen = i;
        ++i;
    }
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? chosen : -1);
}

void TSostOprDialog1::ComboBox1Change(int index)
{
    const int row = ListBox1->currentRow();
    if (row < 0 || index < 0)
        return;
    m_sostav.GetRanges(QString::number(row));
    if (index >= int(m_sostav.Ranges().size()))
        return;
    // Copied before FillList loads m_sostav anew. An empty code is stored as a space.
    const QByteArray letter = m_sostav.Ranges()[size_t(index)].O_I;
    m_letters[row] = letter.isEmpty() ? ' ' : letter.at(0);
    FillList();
    // The rebuild lost the selection; restoring it also refreshes the combo box.
    ListBox1->setCurrentRow(row);
    ListBox1->setFocus();
}

void TSostOprDialog1::done(int result)
{
    m_sostav.Clear();
    // Any result but Accepted brings the starting letters back for GetLetters.
    if (result != QDialog::Accepted)
        m_letters = m_given;
    QDialog::done(result);
}
