/*
 * Asks which table of machinists' ranks to use, which statuses to keep and how to calculate, and
 * offers the statuses found in the table itself. SetParams must run before the dialog is shown,
 * since the first showEvent loads the file it selected. Later loads follow a click on a file radio
 * button or a new choice in chooseFile. LoadRanksFile fills m_keys and the check list in the same
 * order, and GetParams relies on that to turn ticks back into statuses. UpdateControls derives
 * from these states whether OK is enabled.
 */
#include "priceimport/ui/TCalcZPMDialog1.h"

#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fields a table must have to be accepted as a ranks file. Only their presence is checked, not
// type or order, and extra fields do not matter; DA_NET is the one whose values are read here.
const char* const kLayout[] = {"TIP", "SBOR", "TABL", "POZ", "R01", "R02", "R03",   "R04",
                               "R05", "R06",  "R07",  "R08", "R09", "R10", "DA_NET"};

} // namespace

TCalcZPMDialog1::TCalcZPMDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CalcZPMDialog1"));
    setWindowTitle(QStringLiteral("Параметры расчета зарплаты механизаторов"));

    GroupBox1 = new QGroupBox(QStringLiteral("Файл с разрядами машинистов"), this);
    TekNBRadioButton1 = new QRadioButton(QStringLiteral("Из текущей НБ"), GroupBox1);
    VyborRadioButton1 = new QRadioButton(QStringLiteral("Свободный выбор:"), GroupBox1);
    ui::Choice(this, {TekNBRadioButton1, VyborRadioButton1});
    TekNBRadioButton1->setChecked(true);
    FileNamePanel1 = new QLabel(GroupBox1);
    FileNamePanel1->setObjectName(QStringLiteral("FileNamePanel1"));
    FileNamePanel1->setFrameShape(QFrame::Panel);
    FileNamePanel1->setFrameShadow(QFrame::Sunken);
    FileNamePanel1->setMinimumWidth(360);
    FileNamePanel1->setAccessibleName(QStringLiteral("Файл с разрядами машинистов"));
    OpenSpeedButton1 = new QToolButton(GroupBox1);
    OpenSpeedButton1->setText(QStringLiteral("..."));
    OpenSpeedButton1->setToolTip(QStringLiteral("Выбор файла с разрядами машинистов"));
    OpenSpeedButton1->setAccessibleName(QStringLiteral("Выбор файла с разрядами машинистов"));
    auto* file = new QHBoxLayout;
    file->addWidget(FileNamePanel1, 1);
    file->addWidget(OpenSpeedButton1);
    auto* files = new QVBoxLayout(GroupBox1);
    files->addWidget(TekNBRadioButton1);
    files->addWidget(VyborRadioButton1);
    files->addLayout(file);

    GroupBox3 = new QGroupBox(QStringLiteral("Фильтр"), this);
    AllRadioButton1 = new QRadioButton(QStringLiteral("Все позиции таблицы разрядов машинистов"), GroupBox3);
    StatusRadioButton1 = new QRadioButton(QStringLiteral("Фильтровать по статусу:"), GroupBox3);
    ui::Choice(this, {AllRadioButton1, StatusRadioButton1});
    AllRadioButton1->setChecked(true);
    CheckListBox1 = new QListWidget(GroupBox3);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setAccessibleName(QStringLiteral("Статусы"));
    auto* filter = new QVBoxLayout(GroupBox3);
    filter->addWidget(AllRadioButton1);
    filter->addWidget(StatusRadioButton1);
    filter->addWidget(CheckListBox1);

    GroupBox2 = new QGroupBox(QStringLiteral("Параметры"), this);
    CalcC3CheckBox1 = new QCheckBox(QStringLiteral("Рассчитывать эксплуатацию машин"), GroupBox2);
    ReplaceKolMashCheckBox1 = new QCheckBox(QStringLiteral("Заменять количество машинистов на расчетное"), GroupBox2);
    auto* parameters = new QVBoxLayout(GroupBox2);
    parameters->addWidget(CalcC3CheckBox1);
    parameters->addWidget(ReplaceKolMashCheckBox1);

    OkButton1 = new QPushButton(QStringLiteral("Рассчитать"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    OkButton1->setDefault(true);
    // Without autoDefault a focused button does not become the default one, so Enter stays with
    // OkButton1.
    for (QPushButton* b : {CancelButton1, HelpButton1})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OkButton1, CancelButton1, HelpButton1})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox3, 1);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);

    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(OpenSpeedButton1, &QToolButton::clicked, this, &TCalcZPMDialog1::chooseFile);
    // clicked comes from the user and not from setChecked, so SetParams can set the radio buttons
    // without loading a file. Each click reloads the list and thereby drops the ticks made so far.
    connect(TekNBRadioButton1, &QRadioButton::clicked, this, [this] { LoadRanksFile(m_baseFileName); });
    connect(VyborRadioButton1, &QRadioButton::clicked, this, [this] { LoadRanksFile(m_freeFileName); });
    connect(AllRadioButton1, &QRadioButton::clicked, this, &TCalcZPMDialog1::UpdateControls);
    connect(StatusRadioButton1, &QRadioButton::clicked, this, &TCalcZPMDialog1::UpdateControls);
    // Ticking or clearing a status arrives here as itemChanged and may turn OK on or off.
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TCalcZPMDialog1::UpdateControls);
    UpdateControls();
}

// Only stores the choices; the status list stays empty until the dialog is shown. With a nonzero
// statusFilter OK is therefore disabled at first, and remains so until the user ticks a status.
void TCalcZPMDialog1::SetParams(int statusFilter, bool calcPrice, int fileChoice, const QString& freeFileName,
                                const QString& baseFolder, int mode, bool replaceCount)
{
    (statusFilter != 0 ? StatusRadioButton1 : AllRadioButton1)->setChecked(true);
    CalcC3CheckBox1->setChecked(calcPrice);
    setFreeFile(freeFileName);
    // The name is appended as is, so baseFolder must end with a separator: "nb/" gives
    // "nb/meh_rzrd.dbf".
    m_baseFileName = baseFolder + QStringLiteral("meh_rzrd.dbf");
    (fileChoice == 1 ? VyborRadioButton1 : TekNBRadioButton1)->setChecked(true);
    // The parameters change nothing in a check.
    OkButton1->setText(mode == 1 ? QStringLiteral("Рассчитать") : QStringLiteral("Проверить"));
    // Hiding the group does not reset its boxes: GetParams still returns the calcPrice and
    // replaceCount set here.
    GroupBox2->setVisible(mode == 1);
    ReplaceKolMashCheckBox1->setChecked(replaceCount);
    UpdateControls();
}

void TCalcZPMDialog1::GetParams(QStringList& statuses, int& statusFilter, bool& calcPrice, int& fileChoice,
                                QString& freeFileName, QString& baseFileName, bool& replaceCount) const
{
    statuses.clear();
    // Statuses come from m_keys and not from the item text, because an empty status is displayed
    // as a placeholder. Ticks are collected even when all positions are selected, so the caller
    // has to look at statusFilter before using them.
    for (int i = 0; i < CheckListBox1->count() && i < m_keys.size(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            statuses << m_keys[i];
    statusFilter = StatusRadioButton1->isChecked() ? 1 : 0;
    calcPrice = CalcC3CheckBox1->isChecked();
    fileChoice = VyborRadioButton1->isChecked() ? 1 : 0;
    freeFileName = m_freeFileName;
    baseFileName = m_baseFileName;
    replaceCount = ReplaceKolMashCheckBox1->isChecked();
}

void TCalcZPMDialog1::setFreeFile(const QString& path)
{
    m_freeFileName = path;
    // The leading space is only a margin in the panel; m_freeFileName and the tooltip hold the
    // plain path.
    FileNamePanel1->setText(path.isEmpty() ? QString() : u' ' + path);
    FileNamePanel1->setToolTip(path);
}

// Rebuilds the status list from the file at path and returns whether it was read. path may be a
// reference to m_freeFileName itself, which fail can empty, so path must not be read after fail
// has been called.
bool TCalcZPMDialog1::LoadRanksFile(const QString& path)
{
    // Cleared together and before any check, so that a failed load leaves no statuses of the
    // previous file and the indexes of both lists still match.
    m_keys.clear();
    CheckListBox1->clear();
    // A failed load of the chosen file forgets it; the base's file is only the base's.
    const bool chosen = VyborRadioButton1->isChecked() && path == m_freeFileName;
    auto fail = [&] {
        if (chosen)
            setFreeFile(QString());
        UpdateControls();
        return false;
    };
    // An empty path, a missing file and a folder all end here without a message.
    if (path.trimmed().isEmpty() || !QFileInfo(StoredPath::resolve(path.trimmed())).isFile())
        return fail();
    ui::BusyCursor busy;
    WDbfFile::TablePtr table;
    if (!WDbfFile().Open(table, path.trimmed(), 1))
        return false;
    for (const char* field : kLayout) {
        if (table->FindField(QLatin1String(field)))
            continue;
        // The table is closed before the message, so the file is not held open while the user
        // reads it. The first missing field ends the check.
        WDbfFile().Close(table);
        fail();
        // The busy cursor is dropped first, since the message box waits for the user.
        ui::cursor().reset();
        ui::messageBox(QStringLiteral("Файл не соответствует стуктуре таблицы разряда машинистов!"), windowTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return false;
    }
    // status refers to a field inside the table, so all reading is done before Close.
    const dbf::Field& status = table->FieldByName("DA_NET");
    for (table->First(); !table->Eof(); table->Next()) {
        const QString value = CodePage::fromOem(status.AsString());
        // Keeps each status once, in order of first appearance: records "1", "", "1", "2" give the
        // keys "1", "", "2".
        if (!m_keys.contains(value))
            m_keys << value;
    }
    WDbfFile().Close(table);
    // setCheckState on an item already in the list emits itemChanged, which would run
    // UpdateControls for each item of a half-filled list. The blocker holds that back, and one
    // direct call at the end does the work.
    const QSignalBlocker quiet(CheckListBox1);
    for (const QString& key : m_keys) {
        auto* item = new QListWidgetItem(key.isEmpty() ? QStringLiteral("<пусто>") : key, CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An explicit state is what makes the check box appear, as an item without one shows text
        // only.
        item->setCheckState(Qt::Unchecked);
    }
    UpdateControls();
    return true;
}

// Works only from the current state of the widgets and m_freeFileName, so it can be called at any
// time and in any order.
void TCalcZPMDialog1::UpdateControls()
{
    const bool byStatus = StatusRadioButton1->isChecked();
    const bool free = VyborRadioButton1->isChecked();
    CheckListBox1->setEnabled(byStatus);
    bool ok = true;
    // Filtering by status needs at least one tick: three statuses with none ticked disable OK, one
    // tick enables it, and an empty list can never satisfy it.
    if (byStatus) {
        ok = false;
        for (int i = 0; i < CheckListBox1->count(); ++i)
            ok = ok || CheckListBox1->item(i)->checkState() == Qt::Checked;
    }
    // Applies on top of the status rule: a free choice without a file name disables OK even when
    // statuses are ticked.
    if (free && m_freeFileName.isEmpty())
        ok = false;
    OkButton1->setEnabled(ok);
    FileNamePanel1->setEnabled(free);
    OpenSpeedButton1->setEnabled(free);
}

void TCalcZPMDialog1::chooseFile()
{
    QFileDialog dialog(this, windowTitle());
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("(*.dbf)"));
    // A cancel keeps the former file, its statuses and their ticks.
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Stored before loading, because LoadRanksFile recognises the chosen file by comparing path
    // with m_freeFileName.
    setFreeFile(dialog.selectedFiles().front());
    LoadRanksFile(m_freeFileName);
}

void TCalcZPMDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown again after being hidden; loading only the first time keeps the user's
    // ticks.
    if (m_activated)
        return;
    m_activated = true;
    LoadRanksFile(VyborRadioButton1->isChecked() ? m_freeFileName : m_baseFileName);
}

void TCalcZPMDialog1::keyPressEvent(QKeyEvent* event)
{
    // F1 is the help button's, which shows nothing.
    if (event->key() == Qt::Key_F1)
        return;
    QDialog::keyPressEvent(event);
}
