/*
 * Sets the headings and colours of the adjustments grid and connects its signals. The tab's
 * showing, the row changes and the popup's opening each go to a TForm1BazPop made for that one
 * call from the form and the view. Two menu items open the adjustments editor, one of them with
 * the code of the selected row.
 */
#include "adjustments/ui/InstallBasAdjust.h"

#include "adjustments/InstallBasAdjust.h"
#include "adjustments/TForm1BasAdjust.h"
#include "adjustments/TForm1BazPop.h"
#include "adjustments/ui/TMainAdjustWindow.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "window/TForm1Window.h"

#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

void InstallBasAdjustWindow(TForm1Window& w, const BasAdjustPorts& ports)
{
    InstallBasAdjust(w.installation());
    const auto tab = [&w] { return TForm1BazPop(w.form(), w.view()); };

    QTableWidget* grid = w.BazPopStringGrid1;
    w.view().setCellText(TForm1BazPop::kGrid, 0, 0, QStringLiteral("Код поправки"));
    w.view().setCellText(TForm1BazPop::kGrid, 1, 0, QStringLiteral("Наименование поправки"));
    grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(0, 128, 64); color: white; }"));
    w.BazPopMemo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFBF0; }")); // clCream

    QObject::connect(w.PageControl1, &QTabWidget::currentChanged, &w, [&w, tab](int index) {
        if (w.PageControl1->widget(index) == w.BazPopTabSheet1)
            tab().BazPopTabSheet1Show(w.controls());
    });
    // The widget counts its data rows from 0, while the view counts the heading as row 0: grid row
    // 0 is row 1 there. A row of -1 means that no cell is current and is passed over.
    QObject::connect(grid, &QTableWidget::currentCellChanged, &w, [tab](int row) {
        if (row >= 0)
            tab().BazPopStringGrid1SelectCell(row + 1);
    });
    if (auto* menu = qobject_cast<QMenu*>(w.control(QStringLiteral("BazPopPopupMenu1"))))
        QObject::connect(menu, &QMenu::aboutToShow, &w, [tab] { tab().BazPopPopupMenu1Popup(); });

    const ResourcePickers pickers{&ports.chooser, &ports.editor, &ports.library};
    const auto openEditor = [&w, pickers](bool onSelected) {
        QString code;
        const int row = w.view().currentRow(TForm1BazPop::kGrid);
        // Without a data row the code stays empty, and the editor is opened as for the whole list.
        if (onSelected && row >= 1)
            code = w.view().cellText(TForm1BazPop::kGrid, 0, row).trimmed();
        const TCommonDLL* dll = PartOf<MainWindowState>(w.form()).CommonDll.get();
        if (!dll)
            return;
        AdjustEditorWindows windows(&w, *dll, pickers);
        TForm1BasAdjust(w.form(), w.view()).BasePopravkiItem1Click(windows, code);
    };
    w.connectItem(QStringLiteral("ListAllPopravkiItem1"), [openEditor] { openEditor(false); });
    w.connectItem(QStringLiteral("EditPopravkaItem1"), [openEditor] { openEditor(true); });
}
