#pragma once
// "Выбор района": lists the rows of rayon.dbf of the base named by
// TForm1::Install, shows the name, display code and calculation period of the
// row under the cursor and lets the user correct them in place; "Далее" makes
// the region of that row (or of the region row above a continuation row) the
// main window's current region.
//
// Result after a run: 1 chosen (CurRayon set, Row included), 0 Back (also
// Esc), -1 Cancel; with 0 and -1 CurRayon is unchanged. The grid reads the
// table through a handle of its own and follows the corrections written here.

#include "core/WDbfFile.h"
#include "ground/RegionState.h"
#include "regions/ui/RegionChooser.h"

class TForm1;
class MainWindowState;

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QGroupBox;

class TSelectRayonDialog1 : public RegionChooserDialog {
    Q_OBJECT
public:
    explicit TSelectRayonDialog1(TForm1& form, QWidget* owner = nullptr);
    ~TSelectRayonDialog1() override;

    // Activates, runs the dialog modally through the dialog runner, closes;
    // returns Result.
    int Execute();

    // Opens the table of the base in Install and places the cursor on the
    // current region; the result becomes 0.
    void FormActivate();
    // On result 1 stores the chosen row in CurRayon.Row; closes the table.
    void FormClose();

    // Lookups in rayon.dbf of the base in Install.
    RegionState::sRayon FindRayon(const QString& rayon, const QString& rayonX, const QString& poyas) const;
    QString GetRayonFullName(const QString& rayon, const QString& rayonX, const QString& poyas) const;
    QString GetRayonFullNameByCode(const QString& rayon) const;

    QGroupBox* GroupBox1 = nullptr;
    QTableView* DBGridEh1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* CalcPeriodEdit1 = nullptr;
    QLineEdit* KodRayonEdit1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* NextButton1 = nullptr;
    QPushButton* BackButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

    static const QString kNameTitle;
    static const QString kCodeTitle;

private:
    std::optional<int> acceptRow(int start);
    void fillEdits();
    void nameChanged();
    void periodEdited();
    void codeEdited();
    int searchCode(const QString& text, int from) const;
    bool periodFieldReady();

    bool m_filling = false;
    bool m_walking = false;
};

// The instance created at start-up (null until then).
extern TSelectRayonDialog1* SelectRayonDialog1;
// Creates the instance over the main window's state (Form1) and sets the pointer.
QWidget* CreateSelectRayonDialog1(QWidget* owner);
