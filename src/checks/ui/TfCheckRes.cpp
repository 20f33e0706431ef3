/*
 * Builds and runs the window that compares chosen documents with the resources of the base.
 * Picking files fills the check list, the ticks and the input fields make up a RunInput, and
 * bbtRunClick passes it to resursdoc::Run, which reports back through LabelStatus. While a run
 * lasts EnableControls keeps the inputs off, and enableView ties the viewing commands to the state
 * of the list. The path of each document travels in the item's user data, not in its visible text.
 */
#include "checks/ui/TfCheckRes.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Shows the progress of a run in the labels of the window; it keeps a reference, so the window has
// to outlive it.
class LabelStatus final : public resursdoc::Status {
public:
    explicit LabelStatus(TfCheckRes& w) : m_w(w) {}
    void Process(const QString& text) override { m_w.lbProcStatus->setText(text); }
    void Counter(int count) override { m_w.stxtRecordCounter->setText(QString::number(count)); }
    void Code(const QString& code) override { m_w.stxtCode->setText(code); }
    // Lets the labels repaint during the run, which occupies the interface thread. User input is
    // left out, so a click or key press is not handled in the middle of the run.
    void Pump() override { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    TfCheckRes& m_w;
};

// Makes a caption for a field and gives the field the same text as its accessible name. The field
// must exist already, so the fields are created before the layout.
QLabel* buddy(const QString& text, QWidget* to, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(to);
    to->setAccessibleName(text);
    return label;
}

} // namespace

TfCheckRes::TfCheckRes(TForm1& form, QChar baseLetter, resursdoc::DocConverter convertDoc, QWidget* parent)
    : QDialog(parent), m_form(form), m_baseLetter(baseLetter), m_convertDoc(std::move(convertDoc))
{
    setObjectName(QStringLiteral("TfCheckRes"));
    setWindowTitle(QStringLiteral("Ресурсы нормативной базы отсутствующие в печатном варианте"));

    clbSelectDocFiles = ui::named(new QListWidget(this), "clbSelectDocFiles");
    // With this policy the list sends customContextMenuRequested instead of opening a menu itself;
    // the handler is connected at the end of the constructor.
    clbSelectDocFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    btSelectFile = ui::named(new QPushButton(QStringLiteral("Выбор"), this), "btSelectFile");
    btDocView = ui::named(new QPushButton(QStringLiteral("Просмотр"), this), "btDocView");
    edFirstCell = ui::named(new QLineEdit(QStringLiteral("Код"), this), "edFirstCell");
    lboxInpType = ui::named(new QListWidget(this), "lboxInpType");
    // bbtRunClick reads the choice by row number, 0 for machines and 1 for materials, so a change
    // of order here has to be made there too.
    lboxInpType->addItems({QStringLiteral("машины"), QStringLiteral("материалы")});
    lboxInpType->setCurrentRow(0);
    lboxInpType->setMaximumHeight(48);
    cspinResourceCode = ui::named(new QSpinBox(this), "cspinResourceCode");
    cspinResourceCode->setRange(1, 50);
    cspinResourceCode->setValue(1);
    cspinResourceCode->setReadOnly(false);
    // Has to follow the setReadOnly call on the spin box, which sets the inner line edit as well.
    // The box stays writable for its arrows while typing is blocked.
    cspinResourceCode->findChild<QLineEdit*>()->setReadOnly(true); // arrows only
    bbtRun = ui::named(new QPushButton(QStringLiteral("Обработка"), this), "bbtRun");
    bbtExit = ui::named(new QPushButton(QStringLiteral("Выход"), this), "bbtExit");
    stxtCode = ui::named(new QLabel(this), "stxtCode");
    stxtRecordCounter = ui::named(new QLabel(QStringLiteral("0"), this), "stxtRecordCounter");
    lbProcStatus = ui::named(new QLabel(this), "lbProcStatus");
    QFont bold = lbProcStatus->font();
    bold.setBold(true);
    lbProcStatus->setFont(bold);
    lbProcStatus->setAlignment(Qt::AlignCenter);

    mpSelectDocFiles = new QMenu(this);
    mpSelectDocFiles->setObjectName(QStringLiteral("mpSelectDocFiles"));
    mipSetChecked = mpSelectDocFiles->addAction(QStringLiteral("Выделить все"));
    mipResetChecked = mpSelectDocFiles->addAction(QStringLiteral("Сбросить выделение"));
    mipDocView = mpSelectDocFiles->addAction(QStringLiteral("Просмотр"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buddy(QStringLiteral("Исходные файлы Microsoft Word:"), clbSelectDocFiles, this));
    layout->addWidget(clbSelectDocFiles);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(btSelectFile);
    fileButtons->addWidget(btDocView);
    fileButtons->addStretch();
    layout->addLayout(fileButtons);
    auto* grid = new QGridLayout;
    grid->addWidget(buddy(QStringLiteral("Первая ячейка учитываемых таблиц:"), edFirstCell, this), 0, 0);
    grid->addWidget(edFirstCell, 0, 1);
    grid->addWidget(buddy(QStringLiteral("Тип исходных .doc-файлов:"), lboxInpType, this), 1, 0);
    grid->addWidget(lboxInpType, 1, 1);
    auto* columns = new QGroupBox(QStringLiteral("Номера столбцов .doc-файла:"), this);
    auto* columnsRow = new QHBoxLayout(columns);
    columnsRow->addWidget(cspinResourceCode);
    columnsRow->addWidget(
        buddy(QStringLiteral("- №№ столбцов с кодом ресурса в .doc-файлах"), cspinResourceCode, columns));
    // Row 2, spanning both columns of the grid.
    grid->addWidget(columns, 2, 0, 1, 2);
    layout->addLayout(grid);

    auto* status = new QGroupBox(this);
    status->setObjectName(QStringLiteral("pnStatus"));
    auto* statusGrid = new QGridLayout(status);
    statusGrid->addWidget(buddy(QStringLiteral("Текущая расценка:"), stxtCode, status), 0, 0);
    statusGrid->addWidget(stxtCode, 0, 1);
    statusGrid->addWidget(buddy(QStringLiteral("Обработано расценок:"), stxtRecordCounter, status), 1, 0);
    statusGrid->addWidget(stxtRecordCounter, 1, 1);
    statusGrid->addWidget(lbProcStatus, 2, 0, 1, 2);
    layout->addWidget(status);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtRun);
    buttons->addWidget(bbtExit);
    layout->addLayout(buttons);

    connect(btSelectFile, &QPushButton::clicked, this, [this] { btSelectFileClick(); });
    connect(btDocView, &QPushButton::clicked, this, [this] { btDocViewClick(); });
    connect(mipDocView, &QAction::triggered, this, [this] { btDocViewClick(); });
    connect(mipSetChecked, &QAction::triggered, this, [this] { mipSetCheckedClick(); });
    connect(mipResetChecked, &QAction::triggered, this, [this] { mipResetCheckedClick(); });
    connect(bbtRun, &QPushButton::clicked, this, [this] { bbtRunClick(); });
    connect(bbtExit, &QPushButton::clicked, this, &QDialog::reject);
    // The position of the request is relative to the viewport of a scrolling widget, so it is
    // mapped from there and not from the list.
    connect(clbSelectDocFiles, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mpSelectDocFiles->popup(clbSelectDocFiles->viewport()->mapToGlobal(at)); });
    // The list is still empty, so the viewing commands start disabled.
    enableView();
    resize(560, 480);
}

// Viewing and the tick commands need a list that is both filled and enabled, so this has to be
// called after every change of either.
void TfCheckRes::enableView()
{
    const bool any = clbSelectDocFiles->count() > 0 && clbSelectDocFiles->isEnabled();
    for (QAction* a : {mipSetChecked, mipResetChecked, mipDocView})
        a->setEnabled(any);
    btDocView->setEnabled(any);
}

void TfCheckRes::EnableControls(bool on)
{
    // The view button is left out here because enableView sets it from the list's enabled state;
    // that is why enableView comes after the loop.
    for (QWidget* w : std::initializer_list<QWidget*>{clbSelectDocFiles, btSelectFile, edFirstCell, lboxInpType,
                                                      cspinResourceCode, bbtRun, bbtExit})
        w->setEnabled(on);
    enableView();
}

void TfCheckRes::btSelectFileClick()
{
    QFileDialog openDlg(this);
    openDlg.setObjectName(QStringLiteral("openDlg"));
    openDlg.setWindowTitle(QStringLiteral("Открыть"));
    openDlg.setFileMode(QFileDialog::ExistingFiles);
    openDlg.setNameFilters(
        {QStringLiteral("документ Microsoft Word (*.doc)"), QStringLiteral("документ в формате RTF (*.rtf)")});
    // A cancelled dialog keeps the old list with its ticks; an accepted one replaces it entirely.
    if (ui::execDialog(openDlg) == QDialog::Accepted && !openDlg.selectedFiles().isEmpty()) {
        const QStringList chosen = openDlg.selectedFiles();
        QStringList chosenPaths;
        for (const QString& c : chosen)
            chosenPaths << QFileInfo(c).absoluteFilePath();
        clbSelectDocFiles->clear();
        QListWidgetItem* first = nullptr;
        // The list is made from what FolderDocuments returns, and only the documents chosen in the
        // dialog start ticked.
        for (const QString& path : resursdoc::FolderDocuments(chosen)) {
            auto* item = new QListWidgetItem(QDir::toNativeSeparators(path), clbSelectDocFiles);
            // Ticked and the viewer read the path from here; the visible text has native
            // separators and serves for display only.
            item->setData(Qt::UserRole, path);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Both sides are absolute paths, so a relative and a full form of one file still
            // match.
            const bool ticked = chosenPaths.contains(QFileInfo(path).absoluteFilePath());
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            // The first ticked document in list order becomes current, so that viewing has a
            // target at once.
            if (ticked && !first)
                first = item;
        }
        if (first)
            clbSelectDocFiles->setCurrentItem(first);
    }
    enableView();
}

void TfCheckRes::mipSetCheckedClick()
{
    for (int i = 0; i < clbSelectDocFiles->count(); ++i)
        clbSelectDocFiles->item(i)->setCheckState(Qt::Checked);
}

void TfCheckRes::mipResetCheckedClick()
{
    for (int i = 0; i < clbSelectDocFiles->count(); ++i)
        clbSelectDocFiles->item(i)->setCheckState(Qt::Unchecked);
}

QStringList TfCheckRes::Ticked() const
{
    QStringList files;
    for (int i = 0; i < clbSelectDocFiles->count(); ++i)
        if (clbSelectDocFiles->item(i)->checkState() == Qt::Checked)
            files << clbSelectDocFiles->item(i)->data(Qt::UserRole).toString();
    return files;
}

void TfCheckRes::btDocViewClick()
{
    // Viewing takes the highlighted item, whatever its tick; the run takes the ticked ones.
    QListWidgetItem* item = clbSelectDocFiles->currentItem();
    if (!item) {
        ui::messageBox(
            QStringLiteral("Для просмотра необходимо выделить файл в списке <Исходные файлы Microsoft Word>"),
            QStringLiteral("Не выбран файл"), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return;
    }
    const QString path = item->data(Qt::UserRole).toString();
    // Tested apart from opening, so that a file removed since it was listed gets its own message.
    if (!QFileInfo::exists(path)) {
        ui::messageBox(QStringLiteral("Файл ") + QDir::toNativeSeparators(path) + QStringLiteral(" не найден\n"),
                       QStringLiteral("Не найден файл"), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return;
    }
    if (!ui::openDocument(path))
        ui::messageBox(QStringLiteral(" Документ ") + QDir::toNativeSeparators(path) +
                           QStringLiteral("\r\nне доступен, возможно он содержит ошибки\r\n"),
                       QString(), ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
}

void TfCheckRes::bbtRunClick()
{
    resursdoc::RunInput input;
    input.baseLetter = m_baseLetter;
    input.files = Ticked();
    input.firstCell = edFirstCell->text();
    // Any row other than 1 counts as machines, including -1 when nothing is selected.
    input.kind = lboxInpType->currentRow() == 1 ? resursdoc::Kind::Materials : resursdoc::Kind::Machines;
    input.column = cspinResourceCode->value();
    LabelStatus status(*this);
    // The input is checked before anything is disabled.
    if (!resursdoc::CheckInput(input.baseLetter, !input.files.isEmpty(), input.firstCell)) {
        // Refused input wipes the status of an earlier run, while m_lastWorkbook keeps its value.
        lbProcStatus->clear();
        stxtRecordCounter->setText(QStringLiteral("0"));
        stxtCode->clear();
        return;
    }
    // Exit is switched off too, along with the file list and the input fields, until the run
    // returns.
    EnableControls(false);
    m_lastWorkbook = resursdoc::Run(m_form, input, m_convertDoc, status, true);
    // A text that the run left in the label stays; the closing message goes only into an empty
    // one.
    if (lbProcStatus->text().isEmpty())
        lbProcStatus->setText(QStringLiteral("Обработка завершена"));
    EnableControls(true);
    // Comes after enabling, since a disabled button cannot take the focus.
    btSelectFile->setFocus();
}
