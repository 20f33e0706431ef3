/*
 * Edits the number of regions a sheet and the six column widths of the unit-rate workbook.
 * EditWorkHorizParams builds the dialog for one call, hands it the live parameter set, the files
 * and the keys, loads the values and runs it. The rules for reading, checking and writing the
 * widths are in PrintSbor::WorkHorizWidths; the dialog moves texts between them and the grid.
 * Accepting writes into the caller's live set, and into the settings file when that already
 * exists.
 */
#include "reports/collections/ui/TfExcelVypuskWorkHorizParam.h"

#include "platform/base/StoredPath.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "reportengine/CtFrmParameters.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wh = PrintSbor::WorkHorizWidths;

TfExcelVypuskWorkHorizParam::TfExcelVypuskWorkHorizParam(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("fExcelVypuskWorkHorizParam"));
    setWindowTitle(QStringLiteral("Настройки выходной формы"));
    resize(571, 365);
    lbWsheetRayonCount = new QLabel(QStringLiteral("Максимальное количество районов на каждом листе выходной формы"));
    cspinWsheetRayonCount = new QSpinBox;
    cspinWsheetRayonCount->setObjectName(QStringLiteral("cspinWsheetRayonCount"));
    cspinWsheetRayonCount->setRange(1, 200);
    cspinWsheetRayonCount->setValue(25);
    cspinWsheetRayonCount->setAccessibleName(lbWsheetRayonCount->text());
    lbWsheetRayonCount->setBuddy(cspinWsheetRayonCount);
    lbColWidth = new QLabel(QStringLiteral("Ширина столбцов"));
    lbColWidth->setAlignment(Qt::AlignCenter);
    const QStringList captions = wh::Captions();
    sgrdColWidth = new QTableWidget(6, 2);
    sgrdColWidth->setObjectName(QStringLiteral("sgrdColWidth"));
    sgrdColWidth->setAccessibleName(lbColWidth->text());
    sgrdColWidth->setHorizontalHeaderLabels({captions[0], QStringLiteral("Ширина (см)")});
    sgrdColWidth->verticalHeader()->hide();
    sgrdColWidth->setColumnWidth(0, 422);
    sgrdColWidth->horizontalHeader()->setStretchLastSection(true);
    // Every cell gets an item here because LoadValues and WidthTexts use item(row, 1) without a
    // null test. captions[0] is the heading, so grid row 0 takes captions[1] and row 5 takes
    // captions[6].
    for (int row = 0; row < 6; ++row) {
        auto* caption = new QTableWidgetItem(captions[row + 1]);
        caption->setFlags(caption->flags() & ~Qt::ItemIsEditable);
        sgrdColWidth->setItem(row, 0, caption);
        sgrdColWidth->setItem(row, 1, new QTableWidgetItem);
    }
    connect(sgrdColWidth, &QTableWidget::cellChanged, this, &TfExcelVypuskWorkHorizParam::sgrdColWidthSetEditText);
    bbtOk = new QPushButton(QStringLiteral("Выпустить"));
    bbtOk->setDefault(true);
    bbCancel = new QPushButton(QStringLiteral("Отменить"));
    connect(bbtOk, &QPushButton::clicked, this, [this] {
        if (FormCloseQuery())
            accept();
    });
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(lbWsheetRayonCount, 1);
    top->addWidget(cspinWsheetRayonCount);
    QHBoxLayout* buttons = ui::RightAlignedRow({bbtOk, bbCancel}, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lbColWidth);
    layout->addWidget(sgrdColWidth, 1);
    layout->addLayout(buttons);
}

// Keeps the addresses, not copies, so both sets must outlive the dialog. It has to run before
// LoadValues and FormCloseQuery, which dereference m_live.
void TfExcelVypuskWorkHorizParam::SetParameters(CtFrmParameters& live, const CtFrmParameters& defaults)
{
    m_live = &live;
    m_defaults = &defaults;
}

void TfExcelVypuskWorkHorizParam::SetParamFiles(const Str::CStr& loadFile, const Str::CStr& saveFile)
{
    m_loadFile = loadFile;
    m_saveFile = saveFile;
}

void TfExcelVypuskWorkHorizParam::LoadValues()
{
    const wh::Values values = wh::Load(*m_live, m_keys);
    cspinWsheetRayonCount->setValue(values.SheetCount);
    // Rows without a text are emptied, so an empty list clears the whole column. A cell changed
    // here also passes through sgrdColWidthSetEditText.
    for (int row = 0; row < 6; ++row)
        sgrdColWidth->item(row, 1)->setText(row < values.Texts.size() ? values.Texts[row] : QString());
}

QStringList TfExcelVypuskWorkHorizParam::WidthTexts() const
{
    QStringList out;
    for (int row = 0; row < 6; ++row)
        out << sgrdColWidth->item(row, 1)->text();
    return out;
}

// A refused character empties the whole cell: "2,4" stays, "2x4" becomes "". Clearing fires
// cellChanged again, but an empty text holds no refused character, so the second call does
// nothing. Column 0 is left out because its captions contain letters.
void TfExcelVypuskWorkHorizParam::sgrdColWidthSetEditText(int row, int column)
{
    QTableWidgetItem* item = sgrdColWidth->item(row, column);
    if (column == 1 && item && !wh::CellTextAllowed(item->text()))
        item->setText(QString());
}

bool TfExcelVypuskWorkHorizParam::FormCloseQuery()
{
    const QStringList texts = WidthTexts();
    const Str::CStr message = wh::Check(texts);
    if (!message.isEmpty()) {
        ui::messageBox(message, QStringLiteral("Настройки выходной формы"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Information, 1, true);
        sgrdColWidth->setFocus();
        return false;
    }
    // The confirmed widths hold for this run whether or not they can be kept.
    wh::Apply(*m_live, m_keys, texts, cspinWsheetRayonCount->value());
    // The file is updated only when it is already there; a missing one is not created and still
    // counts as success. Apply has run before, so Save writes the new widths. A CtFrmParam_Error
    // keeps the dialog open, other exceptions go on to the caller.
    if (!m_saveFile.isEmpty() && QFileInfo(StoredPath::resolve(m_saveFile)).isFile()) {
        try {
            m_live->Save(m_saveFile, false);
        } catch (const CtFrmParam_Error&) {
            ui::messageBox(QStringLiteral("Ошибка параметра выпуска формы!\nПожалуйста, обратитесь к разработчикам."),
                           QStringLiteral("Выпуск формы"), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
            return false;
        }
    }
    return true;
}

bool TfExcelVypuskWorkHorizParamEditor::EditWorkHorizParams(CtFrmParameters& live, const CtFrmParameters& defaults,
                                                            const Str::CStr& loadFile, const Str::CStr& saveFile,
                                                            const Str::CStr& caption,
                                                            const PrintSbor::WorkHorizWidths::Keys& keys)
{
    TfExcelVypuskWorkHorizParam dialog(m_owner);
    dialog.SetParameters(live, defaults);
    dialog.SetParamFiles(loadFile, saveFile);
    dialog.SetCaption(caption);
    dialog.SetColumnKeys(keys);
    // Comes after the setters because it reads the live set through the keys. A missing key raises
    // out of this method before the dialog is shown.
    dialog.LoadValues();
    const bool ok = ui::execDialog(dialog) == QDialog::Accepted;
    if (m_owner)
        m_owner->update();
    return ok;
}
