#pragma once
// "Диапазон обрабатываемых ячеек": the block of cells read from one sheet,
// automatic or given by its first and last column (A to Z, "-" none) and
// row. The last column and row follow the first so that the block is never
// inverted; "Принять" stays disabled while a manual bound names no cell
// ("-" or row 0). "Принять" writes the range back: with "Задавать вручную"
// the four bounds (an inverted stored block then falls back to automatic),
// without it only the automatic flag. "Отменить" and Esc change nothing.

#include "priceimport/CsPrice.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

class TMarginsForm : public QDialog {
    Q_OBJECT
public:
    explicit TMarginsForm(QWidget* owner = nullptr);

    // Shows the range, runs the dialog through the dialog runner and, on
    // "Принять", writes the range back. The dialog's result.
    int Execute(CsWorkSheet& range);

    QCheckBox* MarginsCheckBox = nullptr;
    QComboBox* FirstColComboBox = nullptr;
    QSpinBox* FirstRowSpinEdit = nullptr;
    QComboBox* LastColComboBox = nullptr;
    QSpinBox* LastRowSpinEdit = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void setControls(const CsWorkSheet& range);
    void MarginsCheckBoxClick();
    void FirstColComboBoxChange();
    void FirstRowSpinEditChange();
    void updateOk();
    void OKButtonClick();

    CsWorkSheet m_range;
};
