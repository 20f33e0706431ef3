#pragma once
// "Выбор нормативной базы": the first step of the open-base wizard and the
// chooser of every further base. The caller runs FormActivate, shows the
// dialog through the dialog runner, runs FormClose and reads ChoiceResult:
// 1 a base was accepted (the window's Install describes it), 0 back, -1 cancel.

#include "openbase/NormBaseList.h"
#include "platform/grid/ui/Chooser.h"

#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;
class TForm1;

class TSelectNormBase1 : public QDialog {
    Q_OBJECT
public:
    TSelectNormBase1(TForm1& form, QWidget* owner = nullptr);

    const QString NaimCaption = QStringLiteral("Наименование нормативной базы");
    const QString TipCaption = QStringLiteral("Тип базы");
    int ChoiceResult = 0;

    // Opens the installation table and places the cursor on the base
    // accepted last in this run.
    void FormActivate();
    // Puts the caption back and closes the table.
    void FormClose();
    void SetInstallParams();
    void ShowNBPath();
    void FindNB(bool fromNext);
    void NextButton1Click();
    void PrevButton1Click();
    void CancelButton1Click();
    void SortNameItem1Click();
    void NBInfoButton1Click();
    // The current row of the grid, -1 when none.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    int RowCount() const;
    // The text a cell of the grid shows.
    QString CellText(int row, int column) const;

    QGroupBox* GroupBox1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* NBPathPanel1 = nullptr;
    QToolButton* NBInfoButton1 = nullptr;
    QLineEdit* FindEdit1 = nullptr;
    QPushButton* PrevButton1 = nullptr;
    QPushButton* NextButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NBInfoItem1 = nullptr;
    QAction* SortNameItem1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillGrid();

    TForm1& m_form;
    NormBaseList m_list;
    grid::Chooser m_chooser;
};

// The instance created at start-up (null before, and in tests that make their own).
extern TSelectNormBase1* SelectNormBase1;
