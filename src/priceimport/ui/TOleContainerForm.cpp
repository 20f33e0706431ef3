/*
 * Shows the sheets of one workbook and is the way to the Reader that holds it. The table model is
 * given a pointer to a sheet inside the reader's book, so the model is detached before the book is
 * replaced or closed. A tab change runs showSheet, which moves the reader's active sheet and the
 * model together. Tabs and the view count from 0, the reader from 1, and the conversion is done
 * here.
 */
#include "priceimport/ui/TOleContainerForm.h"

#include "priceimport/ui/WorkbookSheetModel.h"

#include "platform/ui/Feedback.h"
#include "platform/workbook/Workbook.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

TOleContainerForm::TOleContainerForm(QWidget* owner, CloseNotification onClose)
    : QWidget(owner, Qt::Window), m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("TOleContainerForm"));
    resize(800, 600);
    SheetView = new QTableView(this);
    SheetView->setObjectName(QStringLiteral("OleContainer"));
    SheetView->setAccessibleName(QStringLiteral("Ячейки листа"));
    SheetView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SheetView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SheetView->setSelectionBehavior(QAbstractItemView::SelectItems);
    SheetView->verticalHeader()->setDefaultSectionSize(SheetView->fontMetrics().height() + 4);
    SheetModel = new WorkbookSheetModel(this);
    SheetView->setModel(SheetModel);
    SheetTabs = new QTabBar(this);
    SheetTabs->setObjectName(QStringLiteral("SheetTabs"));
    SheetTabs->setAccessibleName(QStringLiteral("Листы"));
    SheetTabs->setShape(QTabBar::RoundedSouth);
    SheetTabs->setExpanding(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(SheetView, 1);
    layout->addWidget(SheetTabs);
    connect(SheetTabs, &QTabBar::currentChanged, this, [this](int index) { showSheet(index); });
}

TOleContainerForm::~TOleContainerForm() = default;

bool TOleContainerForm::OpenWorkbook(const QString& path, QString* failure, const workbook::ReadLimits& limits)
{
    SheetModel->setSheet(nullptr);
    {
        // Removing tabs changes the current one, and currentChanged would have showSheet attach a
        // sheet of the old book to the model again.
        const QSignalBlocker blocker(SheetTabs);
        while (SheetTabs->count() > 0)
            SheetTabs->removeTab(0);
    }
    setWindowTitle(QFileInfo(path).fileName());
    try {
        ui::BusyCursor busy;
        Reader.OpenWorkbook(path, limits);
    } catch (const workbook::Error& e) {
        if (failure)
            *failure = e.Message();
        return false;
    }
    QStringList names;
    Reader.GetSheetNames(names);
    {
        const QSignalBlocker blocker(SheetTabs);
        for (const QString& name : names)
            SheetTabs->addTab(name);
        // The reader's sheet 1 is tab 0. The signal is blocked here, so showSheet is called by
        // hand below; that also covers a first tab which was current already.
        SheetTabs->setCurrentIndex(Reader.GetActiveSheetIndex() - 1);
    }
    showSheet(Reader.GetActiveSheetIndex() - 1);
    return true;
}

void TOleContainerForm::showSheet(int index)
{
    // Index -1 is what the tab bar reports when it has no tabs; it empties the table, as does a
    // reader without an open book.
    if (!Reader.Opened() || index < 0 || index >= Reader.Book().sheetCount()) {
        SheetModel->setSheet(nullptr);
        return;
    }
    Reader.SetActiveSheetIndex(index + 1);
    SheetModel->setSheet(&Reader.Book().sheet(index));
}

std::vector<workbook::CellRange> TOleContainerForm::SelectedAreas() const
{
    std::vector<workbook::CellRange> areas;
    // The bounds of a selection range are inclusive, so adding 1 to each is enough: rows 0 to 2 in
    // column 1 become {1, 2, 3, 2}.
    for (const QItemSelectionRange& r : SheetView->selectionModel()->selection())
        areas.push_back({r.top() + 1, r.left() + 1, r.bottom() + 1, r.right() + 1});
    return areas;
}

int TOleContainerForm::ReadActiveSheet(CsExcelData& data, ui::Feedback& progress)
{
    // The reader does not see the view, so the selection is handed over right before each read of
    // the active sheet.
    Reader.SetSelection(SelectedAreas());
    ui::BusyCursor busy;
    return Reader.ReadActiveSheet(data, progress);
}

int TOleContainerForm::ReadSheets(std::map<int, CsExcelData>& requests, ui::Feedback& progress)
{
    ui::BusyCursor busy;
    return Reader.ReadSheets(requests, progress);
}

bool TOleContainerForm::WriteCellValues(bool saveNow)
{
    const bool saved = Reader.WriteCellValues(saveNow);
    // The values go into the book behind the model, and the visible cells are repainted to show
    // them.
    SheetView->viewport()->update();
    return saved;
}

void TOleContainerForm::closeEvent(QCloseEvent* event)
{
    if (Reader.Reading()) {
        event->ignore();
        return;
    }
    // The model lets go of the sheet before the reader closes the book it belongs to. The
    // notification comes last, when the reader is closed already.
    SheetModel->setSheet(nullptr);
    Reader.Close();
    event->accept();
    if (m_onClose)
        m_onClose(this);
}
