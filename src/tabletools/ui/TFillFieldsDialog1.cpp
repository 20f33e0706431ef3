/*
 * Collects a table path, a set of ticked fields, one value and a code page, and hands them to
 * TFillFields as a single request. SetFile sets the path and the list together, and UpdateControls
 * works out from both which controls are usable, so code that changes either has to end with it.
 * The code page choice outlives the dialog in the settings file: each show reads it, each click on
 * its radio buttons writes it. The dialog reads only the field definitions of the table; the
 * filling itself is left to TFillFields.
 */
#include "tabletools/ui/TFillFieldsDialog1.h"

#include "tabletools/ui/FieldDialogParts.h"
#include "tabletools/ui/FieldTicks.h"

#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "tabletools/TFillFields.h"

#include "platform/ui/Choice.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

const QString TFillFieldsDialog1::kSection = QStringLiteral("FillFieldsDialog1");

TFillFieldsDialog1::TFillFieldsDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("TFillFieldsDialog1"));
    setWindowTitle(TFillFields::kCaption);
    SelectFileButton1 = new QPushButton(QStringLiteral("Файл >>"), this);
    // Push buttons in a QDialog are auto-default and would take Enter while focused; with that
    // switched off here, Enter stays with OkButton1.
    SelectFileButton1->setAutoDefault(false);
    FileNamePanel1 = new QLabel(this);
    FileNamePanel1->setObjectName(QStringLiteral("FileNamePanel1"));
    Label1 = new QLabel(QStringLiteral("Значение:"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->addItem(QStringLiteral("Треугольники"));
    // Adding the first item to an empty combo box makes it current, so index and text are reset
    // and the value starts out empty instead of as "Треугольники".
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    Label1->setBuddy(ComboBox1);
    ComboBox1->setAccessibleName(QStringLiteral("Значение:"));
    ComboBox1->lineEdit()->setAccessibleName(QStringLiteral("Значение:"));
    Label2 = new QLabel(QStringLiteral("Какие поля заполняем:"), this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setAccessibleName(QStringLiteral("Какие поля заполняем:"));
    Label2->setBuddy(CheckListBox1);
    GroupBox2 = new QGroupBox(QStringLiteral("Вид кодировки"), this);
    DosRadioButton1 = new QRadioButton(QStringLiteral("DOS"), GroupBox2);
    WindowsRadioButton1 = new QRadioButton(QStringLiteral("Windows"), GroupBox2);
    ui::Choice(this, {DosRadioButton1, WindowsRadioButton1});
    DosRadioButton1->setChecked(true);
    auto* pages = new QHBoxLayout(GroupBox2);
    pages->addWidget(DosRadioButton1);
    pages->addWidget(WindowsRadioButton1);
    OkButton1 = new QPushButton(QStringLiteral("Заполнить"), this);
    OkButton1->setDefault(true);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    HelpButton1->setAutoDefault(false);
    CancelButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    CancelButton1->setAutoDefault(false);
    PopupMenu1 =
        tabletools_ui::TickPopup(CheckListBox1, SelectAllItem1, UnSelectItem1, [this](bool tick) { SelectAll(tick); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tabletools_ui::FileRow(SelectFileButton1, FileNamePanel1));
    layout->addWidget(Label1);
    layout->addWidget(ComboBox1);
    layout->addWidget(Label2);
    layout->addWidget(CheckListBox1, 1);
    layout->addWidget(GroupBox2);
    layout->addLayout(tabletools_ui::ActionRow(OkButton1, HelpButton1, CancelButton1));
    resize(420, 460);

    connect(SelectFileButton1, &QPushButton::clicked, this, [this] { SelectFileButton1Click(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // itemChanged also reports a changed tick, so each tick by hand decides anew whether OkButton1
    // is usable.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { UpdateControls(); });
    // clicked and not toggled: the setChecked in FormActivate must not write the setting back,
    // only a click by the user does.
    connect(DosRadioButton1, &QRadioButton::clicked, this, [this] { WriteCodePage(); });
    connect(WindowsRadioButton1, &QRadioButton::clicked, this, [this] { WriteCodePage(); });
    ChooseFile = tabletools_ui::ChooseDbf;
}

void TFillFieldsDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFillFieldsDialog1::FormActivate()
{
    bool dos = true;
    // DOS is the starting value and stays chosen unless ReadBool puts another one into dos.
    WIniFile().ReadBool(m_ini, kSection, QStringLiteral("DosRadioButton1"), dos);
    (dos ? DosRadioButton1 : WindowsRadioButton1)->setChecked(true);
    UpdateControls();
}

void TFillFieldsDialog1::WriteCodePage()
{
    // One key covers both buttons. A click on WindowsRadioButton1 unchecks DosRadioButton1, so
    // false is stored and stands for Windows.
    WIniFile().WriteBool(m_ini, kSection, QStringLiteral("DosRadioButton1"), DosRadioButton1->isChecked());
}

void TFillFieldsDialog1::UpdateControls()
{
    // The disk is asked at every call, so a file that has vanished since it was chosen greys the
    // controls at the next update.
    const bool file = !m_path.isEmpty() && QFileInfo::exists(m_path);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(CheckListBox1), static_cast<QWidget*>(GroupBox2),
                       static_cast<QWidget*>(DosRadioButton1), static_cast<QWidget*>(WindowsRadioButton1)})
        w->setEnabled(file);
    // A file that could not be opened leaves the list empty, so nothing is ticked and the button
    // stays off.
    OkButton1->setEnabled(!Ticked().isEmpty());
}

QStringList TFillFieldsDialog1::Ticked() const
{
    // The result follows the order of the list, not the order in which the ticks were set.
    QStringList out;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            out << CheckListBox1->item(i)->text();
    }
    return out;
}

void TFillFieldsDialog1::SelectFileButton1Click()
{
    const QString path = tabletools_ui::AskFile(ChooseFile, this, m_form);
    if (!path.isEmpty())
        SetFile(path);
}

void TFillFieldsDialog1::SetFile(const QString& path)
{
    m_path = path;
    FileNamePanel1->setText(QStringLiteral(" ") + path);
    FileNamePanel1->setToolTip(path);
    {
        // Clearing and refilling would otherwise send itemChanged while the list is half built.
        // The inner block ends the blocker before UpdateControls runs once on the finished list.
        const QSignalBlocker quiet(CheckListBox1);
        CheckListBox1->clear();
        WDbfFile files;
        WDbfFile::TablePtr table;
        if (files.Open(table, path, 1)) {
            for (int i = 0; i < table->FieldCount(); ++i)
                tabletools_ui::addFieldItem(CheckListBox1, table->Fields(i)->Def());
            // Closed as soon as the items are made, so the dialog holds no handle of its own when
            // TFillFields later works on the same path.
            files.Close(table);
        }
        CheckListBox1->setCurrentRow(-1);
    }
    UpdateControls();
}

void TFillFieldsDialog1::SelectAll(bool tick)
{
    {
        // Without the blocker a table of 40 fields could run UpdateControls 40 times, each run
        // walking the whole list; this way it runs once, after the loop.
        const QSignalBlocker quiet(CheckListBox1);
        for (int i = 0; i < CheckListBox1->count(); ++i)
            tabletools_ui::setTicked(CheckListBox1->item(i), tick);
    }
    UpdateControls();
}

// The dialog is not accepted afterwards: it stays open with its choices for another fill.
void TFillFieldsDialog1::OkButton1Click()
{
    FillFieldsRequest request;
    request.path = m_path;
    request.fields = Ticked();
    // Both tests are needed because the index of an editable combo box can stay 0 while the user
    // types over the text. Index 0 with the text "Треугольники 2" gives false, and the typed text
    // is then the value.
    request.triangles = ComboBox1->currentIndex() == 0 && ComboBox1->currentText() == ComboBox1->itemText(0);
    request.text = ComboBox1->currentText();
    request.dos = DosRadioButton1->isChecked();
    TFillFields(m_form).Fill(request);
}
