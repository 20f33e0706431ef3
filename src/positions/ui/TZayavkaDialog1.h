#pragma once
// "Список заявочных позиций" / "Список корзиночных позиций": the non-modal
// tool window, on top, listing the positions of one status (TZayavkaList).
// A double click, Enter or "Перейти в книгу на текущую позицию" moves the
// main window to the row's position; the cancel item takes the status off the
// position; Ctrl+F3 goes to the find box, Enter there finds the next row.
// The main window keeps one (ZayavkaDialog1).

#include "positions/TZayavkaList.h"

#include <QDialog>

class Navigator;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableWidget;
class TForm1;

class TZayavkaDialog1 : public QDialog {
    Q_OBJECT
public:
    // navigator: the main window's, to a row's position.
    TZayavkaDialog1(TForm1& form, Navigator& navigator, QWidget* owner = nullptr);

    // Stores the four values and sets the captions of the window and the
    // cancel item by the letter.
    void SetParams(const QString& baseFolder, const QString& baseType, const QString& iniFile, const QString& letter);
    // The rows of the list, shown from grid row 1.
    void SetRows(std::vector<TZayavkaList::Row> rows);
    TZayavkaList& List() { return m_list; }

    void FormActivate();
    void FormResize();
    void StringGrid1SelectCell(int row);
    void PopupMenu1Popup();
    void GotoPositionItem1Click();
    void CancelStatusZayavkaItem1Click();
    void FindEdit1KeyDown();
    void CheckBox1Click();
    // The current grid row (from 1).
    int CurrentRow() const;

    QTableWidget* StringGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* NNPanel1 = nullptr;
    QLineEdit* FindEdit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* GotoPositionItem1 = nullptr;
    QAction* CancelStatusZayavkaItem1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void showRow(int row);

    TForm1& m_form;
    Navigator& m_navigator;
    TZayavkaList m_list;
};

extern TZayavkaDialog1* ZayavkaDialog1;
