/*
 * Lets the user pick two tables and a mode, then runs the comparison and shows its outcome.
 * Choosing a file goes through SelectFile, SetFile and LoadFieldList, which fill the file's combo
 * box and decide whether it is usable. That verdict and the path are kept per file, and
 * UpdateControls derives the state of the compare button from them, the mode and the two selected
 * fields. The comparison itself is left to TCompareFields; the dialog only builds the request and
 * reads the result.
 */
#include "tabletools/ui/TCompareFieldsDialog1.h"

#include "tabletools/ui/FieldDialogParts.h"

#include "collections/Protocols.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "tabletools/TCompareFields.h"
#include "tabletools/TViewDbfFile.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

void paint(QLabel* panel, bool good)
{
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(good ? QStringLiteral("QLabel { background: palette(button); color: black; }")
                              : QStringLiteral("QLabel { background: red; color: white; }"));
    // The verdict is also kept as a property, so it can be read from the panel without examining
    // its colours.
    panel->setProperty("refused", !good);
}

} // namespace

TCompareFieldsDialog1::TCompareFieldsDialog1(TForm1& form, Protocols& protocols, QWidget* owner)
    : QDialog(owner), m_form(form), m_protocols(protocols)
{
    setObjectName(QStringLiteral("TCompareFieldsDialog1"));
    setWindowTitle(TCompareFields::kCaption);
    SelectFileButton1 = new QPushButton(QStringLiteral("Первый файл >>"), this);
    FileNamePanel1 = new QLabel(this);
    FileNamePanel1->setObjectName(QStringLiteral("FileNamePanel1"));
    FileNamePanel1->setAccessibleName(QStringLiteral("Первый файл"));
    SelectFileButton2 = new QPushButton(QStringLiteral("Второй файл >>"), this);
    FileNamePanel2 = new QLabel(this);
    FileNamePanel2->setObjectName(QStringLiteral("FileNamePanel2"));
    FileNamePanel2->setAccessibleName(QStringLiteral("Второй файл"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ccffcc; }"));
    Memo1->setPlainText(QStringLiteral("Данная процедура предназначена для сравнения значений \n"
                                       "всех идентичных полей первого и второго файла, либо \n"
                                       "выбранного поля первого файла, со значениями выбранного \n"
                                       "поля второго файла. Поиск записей осуществляется по \n"
                                       "соответствующим кодам ресурсов или расценок (поля TIP,  \n"
                                       "SBOR, TABL, POZ)."));
    GroupBox2 = new QGroupBox(QStringLiteral("Режим сравнения"), this);
    CompareAllFieldsRadioButton1 = new QRadioButton(QStringLiteral("Сравнивать все идентичные поля"), GroupBox2);
    CompareSelectFieldsRadioButton1 = new QRadioButton(QStringLiteral("Сравнивать выбранные поля"), GroupBox2);
    ui::Choice(this, {CompareAllFieldsRadioButton1, CompareSelectFieldsRadioButton1});
    // Checked before the signals are connected, so the first UpdateControls is the explicit one at
    // the end of the constructor.
    CompareAllFieldsRadioButton1->setChecked(true);
    auto* modes = new QVBoxLayout(GroupBox2);
    modes->addWidget(CompareAllFieldsRadioButton1);
    modes->addWidget(CompareSelectFieldsRadioButton1);
    Label1 = new QLabel(QStringLiteral("Поле для сравнения 1-го файла:"), this);
    ComboBox1 = new QComboBox(this);
    Label1->setBuddy(ComboBox1);
    Label2 = new QLabel(QStringLiteral("Поле для сравнения 2-го файла:"), this);
    ComboBox2 = new QComboBox(this);
    Label2->setBuddy(ComboBox2);
    OkButton1 = new QPushButton(QStringLiteral("Сравнить"), this);
    OkButton1->setDefault(true);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    // A push button in a dialog is auto-default unless told otherwise and would take Enter when
    // focused; switched off here, Enter stays with the compare button.
    for (QPushButton* b : {SelectFileButton1, SelectFileButton2, HelpButton1, CancelButton1})
        b->setAutoDefault(false);

    auto* grid = new QVBoxLayout;
    grid->addLayout(tabletools_ui::FileRow(SelectFileButton1, FileNamePanel1));
    grid->addLayout(tabletools_ui::FileRow(SelectFileButton2, FileNamePanel2));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Memo1);
    layout->addWidget(GroupBox2);
    layout->addWidget(Label1);
    layout->addWidget(ComboBox1);
    layout->addWidget(Label2);
    layout->addWidget(ComboBox2);
    layout->addLayout(tabletools_ui::ActionRow(OkButton1, HelpButton1, CancelButton1));
    resize(520, 480);

    connect(SelectFileButton1, &QPushButton::clicked, this, [this] { SelectFile(1); });
    connect(SelectFileButton2, &QPushButton::clicked, this, [this] { SelectFile(2); });
    // One connection covers both modes: the radio buttons exclude each other, so choosing the
    // second one also toggles the first.
    connect(CompareAllFieldsRadioButton1, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    ChooseFile = tabletools_ui::ChooseDbf;
    // With no file chosen yet, this leaves the compare button and the field boxes disabled from
    // the start.
    UpdateControls();
}

void TCompareFieldsDialog1::SelectFile(int which)
{
    // An empty answer means the choice was cancelled; the file chosen earlier and its fields then
    // stay as they are.
    const QString path = tabletools_ui::AskFile(ChooseFile, this, m_form);
    if (!path.isEmpty())
        SetFile(which, path);
}

// Takes 1 for the first file; any other number means the second. The path is stored and shown even
// when the file is refused, so the red panel tells which file was meant.
void TCompareFieldsDialog1::SetFile(int which, const QString& path)
{
    QLabel* panel = which == 1 ? FileNamePanel1 : FileNamePanel2;
    (which == 1 ? m_first : m_second) = path;
    panel->setText(QStringLiteral(" ") + path);
    panel->setToolTip(path);
    (which == 1 ? m_firstGood : m_secondGood) = LoadFieldList(path, which == 1 ? ComboBox1 : ComboBox2, panel);
    // Needed although the combo box signals already call it: while LoadFieldList clears and fills
    // the box, the flag still holds the verdict on the previous file. Only after the assignment
    // above can the button be set correctly.
    UpdateControls();
}

bool TCompareFieldsDialog1::LoadFieldList(const QString& path, QComboBox* box, QLabel* panel)
{
    // The panel starts red and the list empty, and only the last step turns the panel back. Every
    // early return thus leaves a refused file marked, with no fields of the previous file to
    // choose from.
    paint(panel, false);
    box->clear();
    if (!QFileInfo::exists(path))
        return false;
    WDbfFile files;
    WDbfFile::TablePtr table;
    if (!files.Open(table, path, 1))
        return false;
    if (!TViewDbfFile::HasPositionKey(table->FieldDefs())) {
        // Closed before the box appears, so the file is not held open while the user reads the
        // message.
        files.Close(table);
        ui::messageBox(QStringLiteral("В файле ") + path +
                           QStringLiteral(" нет комбинации полей TIP, SBOR, TABL, POZ!"),
                       windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    for (int i = 0; i < table->FieldCount(); ++i)
        box->addItem(table->Fields(i)->FieldName());
    files.Close(table);
    // A combo box selects its first entry when filled from empty. Without this reset the mode of
    // selected fields would be ready to run on a field the user never picked.
    box->setCurrentIndex(-1);
    paint(panel, true);
    return true;
}

// Recomputes everything from the current state, so it may be called at any time and in any order
// with the signals.
void TCompareFieldsDialog1::UpdateControls()
{
    const bool selected = CompareSelectFieldsRadioButton1->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(ComboBox2)})
        w->setEnabled(selected);
    // The existence of both files is tested anew at each call, because a file accepted earlier may
    // have been deleted since. An empty path, as before the first choice, does not exist either.
    const bool files = QFileInfo::exists(m_first) && QFileInfo::exists(m_second) && m_firstGood && m_secondGood;
    // Comparing all fields needs just two good files. In the other mode both boxes must have a
    // selection: indexes 3 and 0 enable the button, 3 and -1 do not.
    OkButton1->setEnabled(files && (!selected || (ComboBox1->currentIndex() >= 0 && ComboBox2->currentIndex() >= 0)));
}

void TCompareFieldsDialog1::OkButton1Click()
{
    // The field names are passed in both modes; a box without a selection gives an empty text,
    // which is the usual case when all fields are compared.
    CompareFieldsRequest request{m_first, m_second, CompareAllFieldsRadioButton1->isChecked(), ComboBox1->currentText(),
                                 ComboBox2->currentText()};
    CompareFieldsResult result;
    {
        // The inner block ends the busy cursor and the progress window before the protocol or the
        // closing message is shown.
        const ui::BusyCursor busy;
        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(windowTitle());
        result = TCompareFields(m_form).Compare(request, *progress);
    }
    // Any end other than Done closes the matter without a message from this dialog, and the dialog
    // stays open with its choices.
    if (result.end != CompareFieldsResult::End::Done)
        return;
    // The protocol and the closing message exclude each other, so the user gets exactly one of
    // them after a finished comparison.
    if (result.ShowProtocol()) {
        m_protocols.ViewProtocolFile(PartOf<MainWindowState>(m_form).ProtocolFile());
        return;
    }
    ui::messageBox(TCompareFields::DoneMessage(request, result), windowTitle(), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, 1, true);
}
