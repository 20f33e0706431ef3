#pragma once
// "Создание нового района": the new regions typed row by row (code, print
// code, name and, in mode Copy, the region cloned, chosen with the region
// chooser). "Принять" checks the rows with TForm1AddRayons::CheckRows.

#include "ground/TForm1.h"
#include "regions/TForm1AddRayons.h"

#include <QDialog>
#include <QList>

class PricesDialogPort;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;

class TAddNewRayonDialog1 : public QDialog {
    Q_OBJECT
public:
    using stRayon = TForm1AddRayons::stRayon;

    TAddNewRayonDialog1(TForm1& form, PricesDialogPort& choosers, QWidget* owner = nullptr);

    void SetParams(CloneMode mode, const QList<stRayon>& rows);
    void GetRayons(QList<stRayon>& rows) const { rows = m_rows; }
    int Execute();

    void AddRowItem1Click();
    void DeleteRowItem1Click();
    void SelectBaseRayonItem1Click();
    void OkButton1Click();

    // Columns of the grid.
    enum { kRayon = 0, kKodRayon = 1, kNaim = 2, kSrcKod = 3, kSrcRayon = 4 };

    QGroupBox* GroupBox1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QLabel* LegendLabel3 = nullptr;
    QPushButton* AddButton1 = nullptr;
    QPushButton* DeleteButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* AddRowItem1 = nullptr;
    QAction* DeleteRowItem1 = nullptr;
    QAction* N1 = nullptr;
    QAction* SelectBaseRayonItem1 = nullptr;

protected:
    // The grid takes the focus: typing goes into its current cell at once.
    void showEvent(QShowEvent* event) override;

private:
    void appendRow(const stRayon& row);
    QList<stRayon> gridRows() const;

    TForm1& m_form;
    PricesDialogPort& m_choosers;
    CloneMode m_mode = CloneMode::Empty;
    QList<stRayon> m_rows;
    stRayon m_only; // the base's one region, the source of every row
};
