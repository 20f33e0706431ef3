/*
 * Collects what a copy between two tables needs: a source field, one or more target fields to tick
 * and whether non-zero values may be overwritten. SetFile reads the fields of a chosen file into
 * the combo box (source) or the tick list (target), and the popup menu ticks many fields at once.
 * Bulk changes run with the list's signals blocked and finish with one UpdateControls, which
 * enables the copy button. The ticks live only in the list and are read back through Ticked; the
 * copying is done by TCopyFieldsTwoFiles.
 */
#include "tabletools/ui/TCopyFieldsTwoFilesDialog1.h"

#include "core/WDbfFile.h"
#include "domain/RegionFields.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "tabletools/TCopyFieldsTwoFiles.h"
#include "tabletools/ui/FieldDialogParts.h"
#include "tabletools/ui/FieldTicks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TCopyFieldsTwoFilesDialog1::TCopyFieldsTwoFilesDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("TCopyFieldsTwoFilesDialog1"));
    setWindowTitle(TCopyFieldsTwoFiles::kCaption);
    SelectFileButton1 = new QPushButton(QStringLiteral("1. Исходный файл >>"), this);
    FileNamePanel1 = new QLabel(this);
    SelectFileButton2 = new QPushButton(QStringLiteral("2. Файл для записи >>"), this);
    FileNamePanel2 = new QLabel(this);
    Label1 = new QLabel(QStringLiteral("Откуда копируем:"), this);
    ComboBox1 = new QComboBox(this);
    Label1->setBuddy(ComboBox1);
    Label2 = new QLabel(QStringLiteral("Куда копируем:"), this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setAccessibleName(QStringLiteral("Куда копируем:"));
    Label2->setBuddy(CheckListBox1);
    SaveZeroCenaCheckBox1 = new QCheckBox(QStringLiteral("Перезаписывать ненулевые значения"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ccffcc; }"));
    Memo1->setPlainText(QStringLiteral("Данная процедура предназначена для копирования значений \n"
                                       "выбранного поля из исходного файла, в выбранное поле (поля) \n"
                                       "файла для записи. Поиск записей осуществляется по \n"
                                       "соответствующим кодам ресурсов или расценок (поля TIP, \n"
                                       "SBOR, TABL, POZ и если есть ROST)."));
    OkButton1 = new QPushButton(QStringLiteral("Копировать"), this);
    OkButton1->setDefault(true);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    for (QPushButton* b : {SelectFileButton1, SelectFileButton2, HelpButton1, CancelButton1})
        b->setAutoDefault(false);
    // TickPopup creates the menu and sets both action pointers through its reference parameters;
    // the third action is added to the same menu afterwards.
    PopupMenu1 =
        tabletools_ui::TickPopup(CheckListBox1, SelectAllItem1, UnSelectItem1, [this](bool tick) { SelectAll(tick); });
    CheckIndentFieldsItem1 = PopupMenu1->addAction(QStringLiteral("Отметить поля идентичные"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tabletools_ui::FileRow(SelectFileButton1, FileNamePanel1));
    layout->addLayout(tabletools_ui::FileRow(SelectFileButton2, FileNamePanel2));
    layout->addWidget(Label1);
    layout->addWidget(ComboBox1);
    layout->addWidget(Label2);
    layout->addWidget(CheckListBox1, 1);
    layout->addWidget(SaveZeroCenaCheckBox1);
    layout->addWidget(Memo1);
    layout->addLayout(tabletools_ui::ActionRow(OkButton1, HelpButton1, CancelButton1));
    resize(480, 560);

    connect(SelectFileButton1, &QPushButton::clicked, this, [this] { SelectFile(1); });
    connect(SelectFileButton2, &QPushButton::clicked, this, [this] { SelectFile(2); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    // Comes for each single item that changes, which is why code that changes many items blocks
    // it.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { UpdateControls(); });
    // The third action names the source field, so its text is brought up to date each time the
    // menu is about to open.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    connect(CheckIndentFieldsItem1, &QAction::triggered, this, [this] { CheckIndentFieldsItem1Click(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    ChooseFile = tabletools_ui::ChooseDbf;
    UpdateControls();
}

void TCopyFieldsTwoFilesDialog1::SelectFile(int which)
{
    const QString path = tabletools_ui::AskFile(ChooseFile, this, m_form);
    // A cancelled choice keeps the previous file, its fields and the ticks.
    if (!path.isEmpty())
        SetFile(which, path);
}

// Takes 1 for the source; any other number means the target. Unlike the comparison dialog it does
// not test for the key fields here: a file that opens has its fields listed.
void TCopyFieldsTwoFilesDialog1::SetFile(int which, const QString& path)
{
    QLabel* panel = which == 1 ? FileNamePanel1 : FileNamePanel2;
    (which == 1 ? m_source : m_target) = path;
    panel->setText(QStringLiteral(" ") + path);
    panel->setToolTip(path);
    // Stays empty for a file that is missing or does not open. The lists below are then just
    // cleared, so nothing can be selected and the copy button stays disabled, though the path is
    // already stored and shown.
    QList<dbf::FieldDef> defs;
    if (QFileInfo::exists(path)) {
        WDbfFile files;
        WDbfFile::TablePtr table;
        if (files.Open(table, path, 1)) {
            // The definitions are copied out, so the table can be closed before the controls are
            // filled.
            for (int i = 0; i < table->FieldCount(); ++i)
                defs << table->Fields(i)->Def();
            files.Close(table);
        }
    }
    QStringList names;
    for (const dbf::FieldDef& def : defs)
        names << def.name;
    if (which == 1) {
        // Clearing, filling and resetting the index would each call UpdateControls on a
        // half-filled box. The blocker ends with this branch, and the call at the end of the
        // method does the work once.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItems(names);
        // Filling an empty combo box selects its first entry; the reset makes the user name the
        // source field.
        ComboBox1->setCurrentIndex(-1);
    } else {
        // Loading another target discards the earlier ticks, since the items are created anew and
        // unticked.
        const QSignalBlocker quiet(CheckListBox1);
        CheckListBox1->clear();
        for (const dbf::FieldDef& def : defs)
            tabletools_ui::addFieldItem(CheckListBox1, def);
        CheckListBox1->setCurrentRow(-1);
    }
    UpdateControls();
}

// Returns the names in list order, which is the order of the fields in the file. A memo item has
// no check state set and so reads as unchecked; it is never returned.
QStringList TCopyFieldsTwoFilesDialog1::Ticked() const
{
    QStringList out;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            out << CheckListBox1->item(i)->text();
    }
    return out;
}

void TCopyFieldsTwoFilesDialog1::UpdateControls()
{
    // The existence tests only grey out the source and target controls; they do not enter into the
    // condition for the copy button.
    const bool source = !m_source.isEmpty() && QFileInfo::exists(m_source);
    const bool target = !m_target.isEmpty() && QFileInfo::exists(m_target);
    Label1->setEnabled(source);
    ComboBox1->setEnabled(source);
    Label2->setEnabled(target);
    CheckListBox1->setEnabled(target);
    // Needs no separate test of the files: a selection and a tick can exist only in lists filled
    // from tables that opened. A source field with no tick, or ticks with no source field, leave
    // the button disabled.
    OkButton1->setEnabled(ComboBox1->currentIndex() >= 0 && !Ticked().isEmpty());
}

void TCopyFieldsTwoFilesDialog1::SelectAll(bool tick)
{
    {
        // Unblocked, ticking 40 fields would call UpdateControls 40 times, each call walking the
        // whole list through Ticked. Only the widget's own signals are silenced, and the single
        // call after the block makes up for them.
        const QSignalBlocker quiet(CheckListBox1);
        for (int i = 0; i < CheckListBox1->count(); ++i)
            tabletools_ui::setTicked(CheckListBox1->item(i), tick);
    }
    UpdateControls();
}

void TCopyFieldsTwoFilesDialog1::PopupMenu1Popup()
{
    const bool source = ComboBox1->currentIndex() >= 0;
    // Without a source field there is no name to match, so the action is hidden instead of being
    // offered with an old text.
    CheckIndentFieldsItem1->setVisible(source);
    if (source)
        CheckIndentFieldsItem1->setText(QStringLiteral("Отметить поля идентичные ") + ComboBox1->currentText());
}

void TCopyFieldsTwoFilesDialog1::CheckIndentFieldsItem1Click()
{
    if (ComboBox1->currentIndex() < 0)
        return;
    // Every row is put in, memo fields too, so that a position in this list is also the row in the
    // tick list; the indexes from MarkIdenticalFields are used as rows below.
    QStringList items;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        items << CheckListBox1->item(i)->text();
    {
        const QSignalBlocker quiet(CheckListBox1);
        // Earlier ticks are removed first, so the result is exactly the matching fields and not an
        // addition to what was ticked by hand. A memo field among the matches is passed over by
        // setTicked.
        for (int i = 0; i < CheckListBox1->count(); ++i)
            tabletools_ui::setTicked(CheckListBox1->item(i), false);
        for (int i : MarkIdenticalFields(ComboBox1->currentText(), items))
            tabletools_ui::setTicked(CheckListBox1->item(i), true);
    }
    UpdateControls();
}

void TCopyFieldsTwoFilesDialog1::OkButton1Click()
{
    if (ComboBox1->currentIndex() < 0)
        return;
    // The request is built from the controls at the click. The dialog does not close afterwards,
    // so another field can be copied between the same files.
    TCopyFieldsTwoFiles(m_form).Copy(
        {m_source, m_target, ComboBox1->currentText(), Ticked(), SaveZeroCenaCheckBox1->isChecked()});
}
