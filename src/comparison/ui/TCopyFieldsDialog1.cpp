/*
 * Drives a dialog that copies the value of one field into other fields of a chosen DBF table.
 * Control runs from the top down: a file fills the source list, a source rebuilds the target list,
 * and a ticked target enables the copy. Only the table's path is kept between steps; the source
 * and the targets are read back from the widgets, and the field names are read anew from the file
 * whenever a list is filled or a copy is asked for. Handlers that change many ticks block the
 * list's signals and then call UpdateControls once themselves.
 */
#include "comparison/ui/TCopyFieldsDialog1.h"

#include "comparison/CopyFields.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

// The widths come in the same order as the names, and OkButton1Click relies on that to look one up
// by the other's index. They are handed out even when the read fails, so the result has to be
// checked before they are used.
bool fieldsOf(const QString& path, QStringList& names, QList<int>* widths = nullptr)
{
    QList<int> sizes;
    const bool read = TableFields(path, names, sizes);
    if (widths)
        *widths = sizes;
    return read;
}

} // namespace

TCopyFieldsDialog1::TCopyFieldsDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("CopyFieldsDialog1"));
    setWindowTitle(TForm1CopyFields::kCaption);
    resize(387, 433);
    Label1 = new QLabel(QStringLiteral("Откуда копируем:"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMaxVisibleItems(12);
    ComboBox1->setAccessibleName(Label1->text());
    Label1->setBuddy(ComboBox1);
    Label2 = new QLabel(QStringLiteral("Куда копируем:"), this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setAccessibleName(Label2->text());
    CheckListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    Label2->setBuddy(CheckListBox1);
    SelectFileButton1 = new QPushButton(QStringLiteral("Файл >>"), this);
    FileNamePanel1 = new QLabel(this);
    FileNamePanel1->setFrameShape(QFrame::Panel);
    FileNamePanel1->setFrameShadow(QFrame::Sunken);
    OkButton1 = new QPushButton(QStringLiteral("Копировать"), this);
    OkButton1->setDefault(true);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    PopupMenu1 = new QMenu(this);
    SelectAllItem1 = PopupMenu1->addAction(QStringLiteral("Выделить все"));
    UnSelectItem1 = PopupMenu1->addAction(QStringLiteral("Снять выделенное"));
    CheckIndentFieldsItem1 = PopupMenu1->addAction(QStringLiteral("Отметить поля идентичные"));

    auto* grid = new QGridLayout(this);
    auto* file = new QHBoxLayout;
    file->addWidget(SelectFileButton1);
    file->addWidget(FileNamePanel1, 1);
    grid->addLayout(file, 0, 0);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(ComboBox1, 2, 0);
    grid->addWidget(Label2, 3, 0);
    grid->addWidget(CheckListBox1, 4, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OkButton1, HelpButton1, CancelButton1})
        buttons->addWidget(b);
    grid->addLayout(buttons, 5, 0);

    connect(SelectFileButton1, &QPushButton::clicked, this, &TCopyFieldsDialog1::SelectFileButton1Click);
    // Activated is emitted only for a choice by the user, so the refilling in ReadFields does not
    // run ComboBox1Change.
    connect(ComboBox1, &QComboBox::activated, this, &TCopyFieldsDialog1::ComboBox1Change);
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TCopyFieldsDialog1::UpdateControls);
    // The popup's last item names the current source, so it is brought up to date before the menu
    // is shown. The position arrives in viewport coordinates, hence the mapping through the
    // viewport.
    connect(CheckListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1Popup();
        PopupMenu1->popup(CheckListBox1->viewport()->mapToGlobal(at));
    });
    connect(SelectAllItem1, &QAction::triggered, this, [this] { SelectAll(true); });
    connect(UnSelectItem1, &QAction::triggered, this, [this] { SelectAll(false); });
    connect(CheckIndentFieldsItem1, &QAction::triggered, this, &TCopyFieldsDialog1::CheckIndentFieldsItem1Click);
    connect(OkButton1, &QPushButton::clicked, this, &TCopyFieldsDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // The path is still empty here, so both lists and the copy button start disabled and a file
    // has to be picked first.
    UpdateControls();
}

void TCopyFieldsDialog1::SetFile(const QString& path)
{
    m_path = path;
    FileNamePanel1->setText(QStringLiteral(" ") + path);
    FileNamePanel1->setToolTip(path);
    ReadFields();
    UpdateControls();
}

bool TCopyFieldsDialog1::ReadFields()
{
    // Both lists are emptied before the read, so a table that can't be read leaves no field names
    // of the previous one behind.
    ComboBox1->clear();
    CheckListBox1->clear();
    QStringList names;
    if (!fieldsOf(m_path, names))
        return false;
    ComboBox1->addItems(names);
    // Adding items to an empty combo box selects the first one; -1 undoes that, so the source is a
    // deliberate choice.
    ComboBox1->setCurrentIndex(-1);
    return true;
}

void TCopyFieldsDialog1::UpdateControls()
{
    // The disk is asked at each call, so a file that has vanished disables the lists at the next
    // update.
    const bool file = !m_path.isEmpty() && QFileInfo::exists(m_path);
    Label1->setEnabled(file);
    ComboBox1->setEnabled(file);
    const bool source = file && ComboBox1->currentIndex() >= 0;
    Label2->setEnabled(source);
    CheckListBox1->setEnabled(source);
    // Ticks alone decide here: the target list has items only after a source was chosen, because
    // ReadFields clears it and ComboBox1Change fills it.
    OkButton1->setEnabled(!Targets().isEmpty());
}

void TCopyFieldsDialog1::SelectFileButton1Click()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Открыть"),
                                                      PartOf<MainWindowState>(m_form).Base.BaseFolder().str(),
                                                      QStringLiteral("(*.dbf) (*.dbf)"));
    // A cancelled file dialog returns an empty path, which keeps the present table and its ticks.
    if (!path.isEmpty())
        SetFile(path);
}

void TCopyFieldsDialog1::ComboBox1Change()
{
    // The items are already in the list when their flags and check state are set, so each of those
    // calls would emit itemChanged and run UpdateControls on a half-built list.
    const QSignalBlocker quiet(CheckListBox1);
    CheckListBox1->clear();
    if (ComboBox1->currentIndex() >= 0) {
        QStringList names;
        if (fieldsOf(m_path, names))
            for (const QString& name : names) {
                // The source is left out so that it can't be copied onto itself: with fields CODE,
                // NAME and PRICE and NAME chosen, the list offers CODE and PRICE.
                if (name == ComboBox1->currentText())
                    continue;
                auto* item = new QListWidgetItem(name, CheckListBox1);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
    }
    UpdateControls();
}

QStringList TCopyFieldsDialog1::Targets() const
{
    QStringList targets;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            targets << CheckListBox1->item(i)->text();
    return targets;
}

void TCopyFieldsDialog1::SelectAll(bool tick)
{
    // Without the blocker, ticking 40 items would run UpdateControls 40 times, each time scanning
    // the whole list.
    const QSignalBlocker quiet(CheckListBox1);
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
    UpdateControls();
}

void TCopyFieldsDialog1::PopupMenu1Popup()
{
    const bool source = ComboBox1->currentIndex() >= 0;
    CheckIndentFieldsItem1->setVisible(source);
    if (source)
        CheckIndentFieldsItem1->setText(QStringLiteral("Отметить поля идентичные ") + ComboBox1->currentText());
}

void TCopyFieldsDialog1::CheckIndentFieldsItem1Click()
{
    // Earlier ticks are dropped, so the result holds only the matches of the current source.
    SelectAll(false);
    QStringList items;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        items << CheckListBox1->item(i)->text();
    {
        const QSignalBlocker quiet(CheckListBox1);
        // The returned numbers are used as list rows, which works because the names were collected
        // row by row just above.
        for (int i : MarkIdenticalFields(ComboBox1->currentText(), items))
            CheckListBox1->item(i)->setCheckState(Qt::Checked);
    }
    UpdateControls();
}

void TCopyFieldsDialog1::OkButton1Click()
{
    const QString source = ComboBox1->currentText();
    const QStringList targets = Targets();
    if (source.isEmpty() || targets.isEmpty())
        return;
    QStringList names;
    QList<int> widths;
    // The table is read again so that the widths in the question are those of the file as it is
    // now.
    if (!fieldsOf(m_path, names, &widths))
        return;
    // A name that is not found gives index -1, for which value() returns 0 instead of reading
    // outside the list.
    const int sourceWidth = widths.value(int(names.indexOf(source)));
    QStringList other;
    // A differing width is only reported, it does not stop the copy: for a source 10 wide and
    // targets of 10, 8 and 12, the question names the last two.
    for (const QString& t : targets)
        if (widths.value(int(names.indexOf(t))) != sourceWidth)
            other << t;
    QString question =
        QStringLiteral("Копировать значения поля %1 в %2 пол. файла\n%3?").arg(source).arg(targets.size()).arg(m_path);
    if (!other.isEmpty())
        question += QStringLiteral("\nШирина отличается от ширины поля %1 у полей: %2").arg(source, other.join(u", "));
    if (ui::messageBox(question, windowTitle(), ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    // When the copy returns false, the closing message is not shown.
    if (!TForm1CopyFields(m_form).CopyFieldValues(m_path, source, targets))
        return;
    ui::messageBox(QStringLiteral("Копирование полей закончено."), windowTitle(), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, 1, true);
}
