#pragma once
// "Выбор зоны": the zones of zona.dbf of the base named by TForm1::Install
// (all rows, whatever region they belong to). "Далее" makes the zone under the
// cursor the main window's current zone; a table without rows means "no
// zone" and ends the run by itself. Adds zones (TNewZonf) and deletes them
// with their price files of the current region.
//
// Result after a run: 1 chosen (ZonaState set, or cleared for no zone),
// 0 Back (also Esc), -1 Cancel.

#include "core/WDbfFile.h"
#include "regions/ui/RegionChooser.h"

class TForm1;
class MainWindowState;
class RegionState;

class QGroupBox;
class QPushButton;
class QTableView;

class TSelectZonaDialog1 : public RegionChooserDialog {
    Q_OBJECT
public:
    explicit TSelectZonaDialog1(TForm1& form, QWidget* owner = nullptr);
    ~TSelectZonaDialog1() override;

    // Activates and, unless the activation ended the run, runs the dialog
    // modally through the dialog runner; closes; returns Result.
    int Execute();

    // Opens zona.dbf; true when the run ends at once (no rows: no zone, result 1).
    bool FormActivate();
    // On result 1 stores the chosen row in ZonaState.Row; closes the table.
    void FormClose();

    // "Удалить зону": asks, then deletes the zone's price file of the current
    // region and its row.
    void DeleteButton1Click();
    // "Добавить зону": TNewZonf, then the list is read again.
    void AddButton1Click();

    QGroupBox* GroupBox1 = nullptr;
    QTableView* DBGridEh1 = nullptr;
    QPushButton* DeleteButton1 = nullptr;
    QPushButton* AddButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* NextButton1 = nullptr;
    QPushButton* BackButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

    static const QString kNameTitle;

private:
    bool openTable();
    std::optional<int> acceptZone(int row);
};

extern TSelectZonaDialog1* SelectZonaDialog1;
QWidget* CreateSelectZonaDialog1(QWidget* owner);
