// The windows of the price import around one price list, for the acceptance
// suite: the workbook window on the file given, and the buttons that open
// the test grid of its active sheet, the cell range of a sheet and the error
// log, as the converter window does.
//
//   kalmora-priceimport-windows PRICE-LIST

#include "priceimport/ui/TLogForm.h"
#include "priceimport/ui/TMarginsForm.h"
#include "priceimport/ui/TOleContainerForm.h"
#include "priceimport/ui/TStringGridForm.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/QtServices.h"
#include "platform/workbook/Workbook.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Opens the workbook named on the command line in a viewer window and drives it from a small
// window with three buttons. The click handlers capture main's locals by reference, so the viewer,
// the cell range and its label keep their state from one click to the next. The range dialog works
// on that one range, and the label is rebuilt from it afterwards. The exit code is 2 without an
// argument, 1 when the workbook does not open, and otherwise that of the event loop.
QString rangeText(const CsWorkSheet& r)
{
    if (r.AutoRange)
        return QStringLiteral("Диапазон: автоматический");
    return QStringLiteral("Диапазон: %1%2:%3%4")
        .arg(workbook::columnName(r.FirstCol))
        .arg(r.FirstRow)
        .arg(workbook::columnName(r.LastCol))
        .arg(r.LastRow);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::installQtServices();
    ui::installQtTranslations();
    // QApplication has already taken the options it recognises out of argc and argv, so argv[1] is
    // the first argument left for the program.
    if (argc < 2)
        return 2;

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Окна импорта цен"));
    auto* buttons = new QWidget(&window);
    window.setCentralWidget(buttons);
    auto* test = new QPushButton(QStringLiteral("Test"), buttons);
    auto* range = new QPushButton(QStringLiteral("Диапазон"), buttons);
    auto* log = new QPushButton(QStringLiteral("Протокол ошибок"), buttons);
    auto* shown = new QLabel(buttons);
    auto* layout = new QVBoxLayout(buttons);
    for (QWidget* w : std::initializer_list<QWidget*>{test, range, log, shown})
        layout->addWidget(w);

    CsWorkSheet sheetRange;
    shown->setText(rangeText(sheetRange));
    // Declared after window, so it is destroyed first. In the opposite order the parent would try
    // to delete an object that lives on the stack.
    TOleContainerForm viewer(&window);
    QString failure;
    if (!viewer.OpenWorkbook(QString::fromLocal8Bit(argv[1]), &failure)) {
        ui::showMessage(failure);
        return 1;
    }

    QObject::connect(test, &QPushButton::clicked, &window, [&] {
        ui::SilentFeedback silent;
        CsExcelData data;
        // The sheet is read again on each click, so the grid shows the sheet that is active at
        // that moment.
        viewer.ReadActiveSheet(data, silent);
        TStringGridForm grid(&window);
        grid.ShowCells(data);
        grid.Execute();
    });
    QObject::connect(range, &QPushButton::clicked, &window, [&] {
        TMarginsForm dialog(&window);
        dialog.Execute(sheetRange);
        // Rebuilt whatever Execute returned, so the label follows the contents of sheetRange.
        shown->setText(rangeText(sheetRange));
    });
    QObject::connect(log, &QPushButton::clicked, &window, [&] {
        TLogForm form(&window);
        form.SetLines(
            {QStringLiteral("Несоответствие единиц измерения"), QStringLiteral("С101-0001\tисходная: т; базовая: м3")});
        form.Execute();
    });
    window.resize(320, 200);
    window.move(900, 40);
    window.show();
    viewer.resize(800, 600);
    viewer.move(20, 40);
    viewer.show();
    return app.exec();
}
