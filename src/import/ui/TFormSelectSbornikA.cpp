/*
 * Shows the collections found in an exchange folder and loads the chosen ones through SbornikLoad.
 * A folder chosen in the tree, the drive box or the browser arrives at DirectoryListBox1Change,
 * which starts Scan; Scan fills m_descriptions, and FillList turns it into rows that carry the
 * description's key. Scans and loads run on the thread of the window and let events in through
 * pump, so a handler can be entered while such work is still on the stack. m_scanning and m_busy
 * mark that work; m_rescanWanted and m_closeWanted hold a request until it returns.
 */
#include "import/ui/TFormSelectSbornikA.h"

#include "platform/base/StoredPath.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

using ui::named;

namespace ImpEx {

namespace {

// Column 0 of a list row holds its key into m_descriptions under this role; the load handlers find
// the description by it.
constexpr int kDescriptionRole = Qt::UserRole + 1;

void pump()
{
    // Handlers run inside this call: a click, a key or a folder change can re-enter the dialog in
    // the middle of a scan or a load. Flags read before it may have changed after it.
    QCoreApplication::processEvents();
}

} // namespace

// Builds the widgets, the layouts and the connections, and sets the start folder last. Until
// m_created is set DirectoryListBox1Change returns before scanning, so the start folder only fills
// m_shown, Label1 and the tree's selection. run is held by reference and must outlive the dialog,
// whereas folders is copied.
TFormSelectSbornikA::TFormSelectSbornikA(QWidget* owner, CcImport& run, const CcRegenerate::Folders& folders)
    : QDialog(owner), m_run(run), m_folders(folders)
{
    setObjectName(QStringLiteral("TFormSelectSbornikA"));
    setWindowTitle(QStringLiteral("Загрузка сборников"));
    // Done before the window is first shown, as setWindowFlags hides a window that is already
    // visible.
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint);

    ListView1 = named(new QTreeWidget(this), "ListView1");
    ListView1->setAccessibleName(QStringLiteral("Сборники"));
    ListView1->setColumnCount(4);
    ListView1->setHeaderLabels(
        {QStringLiteral("*"), QStringLiteral("Шифр"), QStringLiteral("Наименование"), QStringLiteral("Тип базы")});
    const int widths[] = {20, 100, 300, 90};
    for (int c = 0; c < 4; ++c)
        ListView1->setColumnWidth(c, widths[c]);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSectionsClickable(true);
    // The tree receives the key events itself while it has the focus; through the filter the
    // dialog sees Ctrl+A and the release of Escape first.
    ListView1->installEventFilter(this);

    btnSbornik = named(new QPushButton(QStringLiteral("Загрузить выделенный &Сборник"), this), "btnSbornik");
    // The button is hidden but must exist and be connected, because ListView1DblClick presses it.
    // click() works on a hidden button and does nothing on a disabled one, so a double click
    // during a scan has no effect.
    btnSbornik->setVisible(false);
    btnCancel = named(new QPushButton(QStringLiteral("&Отмена"), this), "btnCancel");
    btnBaza = named(new QPushButton(QStringLiteral("Загрузить &выделенные сборники"), this), "btnBaza");

    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    const int panelWidths[] = {150, 250, 50};
    for (int i = 0; i < 3; ++i) {
        StatusPanel[i] = new QLabel(StatusBar1);
        StatusPanel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanel[i]->setMinimumWidth(panelWidths[i]);
        // Stretch 1 gives the spare width to the middle panel, where StartProgress writes its
        // caption.
        StatusBar1->addWidget(StatusPanel[i], i == 1 ? 1 : 0);
    }

    rbReplace = named(
        new QRadioButton(QStringLiteral("Замещение (существующие позиции удаляются, загружаемые добавляются)"), this),
        "rbReplace");
    rbReplace->setToolTip(QStringLiteral("Существующие позиции нормативной базы\r\n(расценки, таблицы и т.д.) "
                                         "удаляются (без \r\nвозможности последующего восстановления!), \r\nпозиции "
                                         "из загружаемого источника \r\nзаписываются в нормативную базу"));
    rbReplace->setChecked(true);
    rbAppend = named(new QRadioButton(QStringLiteral("Дополнение (добавляются только несуществующие позиции)"), this),
                     "rbAppend");
    rbAppend->setToolTip(QStringLiteral("Существующие позиции нормативной базы\r\n(расценки, таблицы и т.д.) "
                                        "полностью сохраняются,\r\nдобавляются лишь новые (несуществующие в базе) "
                                        "\r\nпозиции из загружаемого источника"));
    rbIUnite = named(
        new QRadioButton(QStringLiteral("Обновление (загружаемые позиции заменяют существующие при совпадении)"), this),
        "rbIUnite");
    ui::Choice(this, {rbReplace, rbAppend, rbIUnite});
    rbIUnite->setToolTip(QStringLiteral(
        "Приоритет отдаётся загружаемому источнику, \r\nт.е. в случае совпадения позиций в нормативной \r\nбазе с "
        "загружаемым источником, эти позиции \r\nзаменяются на новые, несуществующие позиции \r\nдобавляются, а "
        "остальные позиции (отсутствующие \r\nв загружаемом источнике) сохраняются"));

    m_dirs = new QFileSystemModel(this);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_dirs->setRootPath(QString());
    DirectoryListBox1 = named(new QTreeView(this), "DirectoryListBox1");
    DirectoryListBox1->setAccessibleName(QStringLiteral("Папки"));
    DirectoryListBox1->setModel(m_dirs);
    // The columns of QFileSystemModel from 1 on are size, type and date; the name in column 0 is
    // what remains.
    for (int c = 1; c < m_dirs->columnCount(); ++c)
        DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->setHeaderHidden(true);
    DriveComboBox1 = named(new QComboBox(this), "DriveComboBox1");
    DriveComboBox1->setAccessibleName(QStringLiteral("Диск"));
    // The path is stored as item data as well as text, and DriveComboBox1Change reads the data.
    // The home folder is added after the drives, which gives a quick way there where the drive
    // list is just the root "/".
    for (const QFileInfo& drive : QDir::drives())
        DriveComboBox1->addItem(drive.absoluteFilePath(), drive.absoluteFilePath());
    DriveComboBox1->addItem(QDir::homePath(), QDir::homePath());
    Label1 = named(new QLabel(this), "Label1");
    Label1->setWordWrap(true);
    SpeedButton1 = named(new QToolButton(this), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Открыть папку"));
    SpeedButton1->setAccessibleName(QStringLiteral("Открыть папку"));
    SpeedButton2 = named(new QToolButton(this), "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("↻"));
    SpeedButton2->setToolTip(QStringLiteral("Обновить"));
    SpeedButton2->setAccessibleName(QStringLiteral("Обновить"));
    ProgressBar = named(new QProgressBar(this), "ProgressBar");
    ProgressBar->setRange(0, 100);
    ProgressBar->setVisible(false);
    chbNoImportFieldsOglav =
        named(new QCheckBox(QStringLiteral("Не загружать поля с оглавлениями"), this), "chbNoImportFieldsOglav");
    chbNoImportFieldsOglav->setChecked(true);
    chxTableSortByCode = named(new QCheckBox(QStringLiteral("Сортировка таблиц в узлах оглавления по коду"), this),
                               "chxTableSortByCode");
    chbxDiffNbType =
        named(new QCheckBox(QStringLiteral("Укруп. из MTCH в ГЭСН с заменой ресурсов по файлу соответствия"), this),
              "chbxDiffNbType");
    cmbxSootFileName = named(new QComboBox(this), "cmbxSootFileName");
    cmbxSootFileName->addItems({QString(), QStringLiteral("soot_tsn.dbf"), QStringLiteral("soot2017.dbf")});
    lbSootFileName =
        named(new QLabel(QStringLiteral("файл соответствия (замена ресурсов в ресурсной части расценок)"), this),
              "lbSootFileName");
    lbSootFileName->setBuddy(cmbxSootFileName);
    cmbxSootFileName->setAccessibleName(lbSootFileName->text());

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* folders_ = new QVBoxLayout;
    auto* panel = new QHBoxLayout;
    panel->addWidget(Label1, 1);
    panel->addWidget(SpeedButton1);
    panel->addWidget(SpeedButton2);
    folders_->addLayout(panel);
    folders_->addWidget(DirectoryListBox1, 1);
    folders_->addWidget(DriveComboBox1);
    top->addLayout(folders_, 1);
    top->addWidget(ListView1, 2);
    layout->addLayout(top, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{rbReplace, rbAppend, rbIUnite, chbNoImportFieldsOglav,
                                                      chxTableSortByCode, chbxDiffNbType})
        layout->addWidget(w);
    auto* soot = new QHBoxLayout;
    soot->addWidget(cmbxSootFileName);
    soot->addWidget(lbSootFileName, 1);
    layout->addLayout(soot);
    layout->addWidget(ProgressBar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSbornik);
    buttons->addWidget(btnBaza);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    connect(btnSbornik, &QPushButton::clicked, this, [this] { btnSbornikClick(); });
    connect(btnBaza, &QPushButton::clicked, this, [this] { btnBazaClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == 0)
            ToggleAll();
    });
    // activated reports a choice made by the user even when the entry was already current, so
    // picking the same drive again leads back to its top folder.
    connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { DirectoryListBox1Change(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    // The tick is an argument of the folder scan, so changing it makes the present list out of
    // date.
    connect(chbxDiffNbType, &QCheckBox::clicked, this, [this] { SpeedButton2Click(); });
    connect(chbNoImportFieldsOglav, &QCheckBox::clicked, this, [this] { OnNoOglavClick(); });

    // FormCreate: the start folder shown; scans wait for the activation.
    m_run.SetOwnerForm(this);
    SetShownFolder(StoredPath::withoutSlash(m_run.ExchangeFolder()));
    m_created = true;
    // setChecked does not emit clicked, so this call gives the dependent sort box its first state:
    // disabled, as the box above it starts ticked.
    OnNoOglavClick();
}

TFormSelectSbornikA::~TFormSelectSbornikA()
{
    // The run can outlive the dialog, as it does in ImportTransfer, and must not keep a pointer to
    // a destroyed window.
    m_run.SetOwnerForm(nullptr);
}

// An empty folder means the current directory. m_shown and the label are set before the tree
// moves, so the handler fired by setCurrentIndex finds the same path and goes straight on to the
// scan. When the tree already stands on the folder no change signal comes; the handler is then
// called directly, so choosing the shown folder again rescans it.
void TFormSelectSbornikA::SetShownFolder(const QString& folder)
{
    const QString absolute = QDir(folder.isEmpty() ? QDir::currentPath() : folder).absolutePath();
    m_shown = absolute;
    Label1->setText(QDir::toNativeSeparators(absolute));
    const QModelIndex index = m_dirs->index(absolute);
    if (index.isValid() && DirectoryListBox1->currentIndex() != index) {
        DirectoryListBox1->setCurrentIndex(index); // DirectoryListBox1Change scans
        DirectoryListBox1->scrollTo(index);
        return;
    }
    DirectoryListBox1Change();
}

// Reached from the tree's signal and from SetShownFolder. When the tree's path differs from
// m_shown, the tree's folder is taken over. Before the activation nothing is scanned. During a
// scan the wish is only noted, and the running Scan starts over with the new m_shown.
void TFormSelectSbornikA::DirectoryListBox1Change()
{
    const QModelIndex index = DirectoryListBox1->currentIndex();
    if (index.isValid() && m_dirs->filePath(index) != m_shown) {
        m_shown = m_dirs->filePath(index);
        Label1->setText(QDir::toNativeSeparators(m_shown));
    }
    if (!m_created || !m_activated)
        return;
    if (m_scanning)
        m_rescanWanted = true;
    else
        Scan();
}

// The first scan is queued rather than called, so the show event can finish before the scan
// occupies the thread. If two shows queue it twice, the second call ends at the test in
// FormActivate.
void TFormSelectSbornikA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_activated)
        QMetaObject::invokeMethod(
            this, [this] { FormActivate(); }, Qt::QueuedConnection);
}

void TFormSelectSbornikA::FormActivate()
{
    if (m_activated)
        return;
    // Set ahead of pump, so that a show event or a folder choice handled there already finds the
    // dialog activated.
    m_activated = true;
    ListView1->update();
    pump();
    Scan();
}

// Covers the mode buttons and the two load buttons. The folder controls stay usable during a scan,
// since a new folder is a valid reason to restart it.
void TFormSelectSbornikA::EnableControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{rbReplace, rbAppend, rbIUnite, btnSbornik, btnBaza})
        w->setEnabled(on);
}

// Lists the collections of m_shown. A call that arrives during a scan sets m_rescanWanted and
// returns; the callback then answers false, and the loop begins again with the folder and the tick
// as they are by then. If folder B is picked while A is being read, the list is cleared once the
// pass over A returns, B is read, and FillList runs once, for B.
void TFormSelectSbornikA::Scan()
{
    if (!m_created)
        return;
    if (m_scanning) {
        m_rescanWanted = true;
        return;
    }
    m_scanning = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EnableControls(false);
    pump();
    const char kind = m_folders.BaseKind;
    do {
        // Cleared at the start of a pass and not at its end, so a request that comes in during the
        // pass survives until the loop's test.
        m_rescanWanted = false;
        m_descriptions.clear();
        ListView1->clear();
        auto* searching = new QTreeWidgetItem(ListView1);
        searching->setText(1, QStringLiteral("Идет поиск сборников..."));
        SbornikFolder::Scan(m_shown, kind, chbxDiffNbType->isChecked(), m_descriptions, [&](int found) {
            if (found > 0)
                searching->setText(1, QStringLiteral("Идет поиск сборников... ") + QString::number(found));
            pump();
            return !m_rescanWanted;
        });
    } while (m_rescanWanted);
    // Lowered before FillList enables the buttons again, because both load handlers return at once
    // while it is set.
    m_scanning = false;
    QApplication::restoreOverrideCursor();
    FillList();
    // An Escape during the scan was only recorded by reject(); the window closes here, after the
    // scan has unwound.
    if (m_closeWanted)
        QDialog::reject();
}

// Replaces the search row by a row for each description. EnableControls(true) undoes what Scan
// disabled, also when nothing was found.
void TFormSelectSbornikA::FillList()
{
    ListView1->clear();
    for (auto it = m_descriptions.cbegin(); it != m_descriptions.cend(); ++it) {
        auto* row = new QTreeWidgetItem(ListView1);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
        row->setText(1, SbornikFolder::DisplayCode(it->Code));
        row->setText(2, it->Name);
        row->setText(3, SbornikFolder::BaseKindCaption(it->BaseKind));
        row->setData(0, kDescriptionRole, it.key());
    }
    m_allTicked = false;
    EnableControls(true);
}

// The next state comes from m_allTicked and not from the rows. After a fill the first toggle
// therefore ticks everything, even if some rows were ticked by hand, and the second one clears
// everything.
void TFormSelectSbornikA::ToggleAll()
{
    const Qt::CheckState state = m_allTicked ? Qt::Unchecked : Qt::Checked;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->flags() & Qt::ItemIsUserCheckable)
            ListView1->topLevelItem(i)->setCheckState(0, state);
    m_allTicked = !m_allTicked;
}

// Replace is what remains when neither of the other two buttons is checked. The sort tick is read
// even while OnNoOglavClick has its box disabled, so noContentsFields and sortTablesByCode can
// both be true.
LoadChoice TFormSelectSbornikA::Choice() const
{
    LoadChoice c;
    c.mode = rbIUnite->isChecked()   ? LoadChoice::Update
             : rbAppend->isChecked() ? LoadChoice::Append
                                     : LoadChoice::Replace;
    c.correspondenceName = cmbxSootFileName->currentText();
    c.mtsnIntoGesn = chbxDiffNbType->isChecked();
    c.noContentsFields = chbNoImportFieldsOglav->isChecked();
    c.sortTablesByCode = chxTableSortByCode->isChecked();
    return c;
}

// Status callback given to SbornikLoad. Two empty texts mean there is nothing to report, and the
// bar is then reset and hidden too. The pump at the end lets the user's clicks in during a load,
// which is why the load handlers test m_busy.
void TFormSelectSbornikA::SetStatus(const QString& panel0, const QString& panel1)
{
    StatusPanel[0]->setText(panel0);
    StatusPanel[1]->setText(panel1);
    if (panel0.isEmpty() && panel1.isEmpty())
        ResetProgress();
    pump();
}

// Loads the current row, ticked or not. Without a current row, or with a key that is not in
// m_descriptions, selected is null and is still passed on, so the answer to a missing choice is
// left to LoadSelected.
void TFormSelectSbornikA::btnSbornikClick()
{
    if (m_busy || m_scanning)
        return;
    const QTreeWidgetItem* row = ListView1->currentItem();
    const auto it = row ? m_descriptions.constFind(row->data(0, kDescriptionRole).toString()) : m_descriptions.cend();
    const INI_SBORNIK* selected = it == m_descriptions.cend() ? nullptr : &*it;
    SbornikLoad load(m_run, m_folders, m_shown, [this](const QString& a, const QString& b) { SetStatus(a, b); });
    // Set for the length of the load alone. SetStatus handles events meanwhile, and a second press
    // must return instead of starting a load inside this one.
    m_busy = true;
    const SbornikLoad::Outcome outcome = load.LoadSelected(selected, Choice());
    m_busy = false;
    m_loadedCount += outcome == SbornikLoad::Outcome::Loaded ? 1 : 0;
    ResetProgress();
    if (m_closeWanted)
        QDialog::reject();
}

// Gathers the ticked rows in list order, whichever row is current, and passes the list on even
// when it is empty.
void TFormSelectSbornikA::btnBazaClick()
{
    if (m_busy || m_scanning)
        return;
    std::vector<const INI_SBORNIK*> ticked;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ListView1->topLevelItem(i);
        const auto it = m_descriptions.constFind(row->data(0, kDescriptionRole).toString());
        if (it != m_descriptions.cend() && row->checkState(0) == Qt::Checked)
            ticked.push_back(&*it);
    }
    SbornikLoad load(m_run, m_folders, m_shown, [this](const QString& a, const QString& b) { SetStatus(a, b); });
    m_busy = true;
    // The name is appended directly, so BaseFolder has to end with a separator.
    load.LoadTicked(ticked, Choice(), StoredPath::resolve(m_folders.BaseFolder + QStringLiteral("nb.ini")));
    m_busy = false;
    m_loadedCount += load.Loaded();
    ResetProgress();
    if (m_closeWanted)
        QDialog::reject();
}

// A press during a load is dropped, whereas Escape is remembered and takes effect later.
void TFormSelectSbornikA::btnCancelClick()
{
    if (!m_busy)
        QDialog::reject();
}

// QDialog sends the window's close button here as well, so that is put off in the same way. The
// handlers that close after their work call QDialog::reject() by its full name to pass this test
// by.
void TFormSelectSbornikA::reject()
{
    // Escape during a load or a scan closes the window once it has returned.
    if (m_busy || m_scanning) {
        m_closeWanted = true;
        return;
    }
    QDialog::reject();
}

void TFormSelectSbornikA::ListView1DblClick()
{
    btnSbornik->click();
}

void TFormSelectSbornikA::DriveComboBox1Change()
{
    SetShownFolder(DriveComboBox1->currentData().toString());
}

// The browser starts in the run's exchange folder, not in the folder shown. A cancelled dialog
// leaves the shown folder and the list as they are.
void TFormSelectSbornikA::SpeedButton1Click()
{
    QFileDialog browser(this, QStringLiteral("Выбор директории с выгруженными сборниками"),
                        StoredPath::withoutSlash(m_run.ExchangeFolder()));
    browser.setObjectName(QStringLiteral("FolderBrowser"));
    browser.setFileMode(QFileDialog::Directory);
    browser.setOption(QFileDialog::ShowDirsOnly, true);
    browser.setOption(QFileDialog::DontUseNativeDialog, true);
    if (ui::execDialog(browser) != QDialog::Accepted || browser.selectedFiles().isEmpty())
        return;
    SetShownFolder(browser.selectedFiles().constFirst());
}

void TFormSelectSbornikA::SpeedButton2Click()
{
    if (m_scanning)
        m_rescanWanted = true;
    else
        Scan();
}

// The sort option concerns the contents, so it is offered only while the contents fields are to be
// loaded. Disabling the box keeps its tick.
void TFormSelectSbornikA::OnNoOglavClick()
{
    chxTableSortByCode->setEnabled(!chbNoImportFieldsOglav->isChecked());
}

// QDialog would reject on the press of Escape, so the press is consumed here and the closing is
// left to the release.
void TFormSelectSbornikA::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // the window closes when the key is released
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormSelectSbornikA::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

// The modifiers must be Ctrl alone: with Shift held too, the key goes on to the tree. Returning
// true keeps the tree's own handling of these keys from running as well.
bool TFormSelectSbornikA::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            ToggleAll();
            return true;
        }
    }
    if (watched == ListView1 && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A negative max becomes 0, and QProgressBar shows a range of 0 to 0 as a moving busy bar without
// a percentage. With max 40, a later StepProgress(10) fills a quarter.
void TFormSelectSbornikA::StartProgress(const QString& caption, int max)
{
    pump();
    StatusPanel[1]->setText(caption);
    ProgressBar->setMinimum(0);
    ProgressBar->setMaximum(max < 0 ? 0 : max);
    ProgressBar->setValue(0);
    ProgressBar->setVisible(true);
    ProgressBar->repaint();
}

// repaint draws at once; an ordinary update would wait for the event loop, which does not turn
// while the load is working.
void TFormSelectSbornikA::StepProgress(int position)
{
    StatusBar1->repaint();
    pump();
    ProgressBar->setValue(position);
    ProgressBar->repaint();
}

// isVisible is also false while the dialog itself is hidden, whatever SetProgressVisible last
// asked for.
bool TFormSelectSbornikA::ProgressVisible() const
{
    return ProgressBar->isVisible();
}

void TFormSelectSbornikA::SetProgressVisible(bool visible)
{
    ProgressBar->setVisible(visible);
}

// Leaves the range as the last StartProgress set it, since the next one sets it anew.
void TFormSelectSbornikA::ResetProgress()
{
    ProgressBar->setValue(0);
    StatusPanel[0]->clear();
    StatusPanel[1]->clear();
    ProgressBar->setVisible(false);
}

} // namespace ImpEx
