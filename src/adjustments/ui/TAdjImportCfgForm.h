#pragma once
// "Импорт поправок": which worksheet column holds which of the 19 column kinds
// (EColumnType) and, when wanted, the rectangle to read, remembered in the
// section [TAdjImportCfgForm] of the settings file (Col_0 … Col_18, FirstCol,
// LastCol, FirstRow, LastRow, AutoRange). The workbook is shown beside it in
// the workbook window of the price import; "Записать в НБ" reads the given
// rectangle, else the selection of more than one cell, else the used range
// into the caller's record. Cancel, Escape and the close box read nothing.

#include "adjustments/TSheetImport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TOleContainerForm;
struct CsExcelData;

class TAdjImportCfgForm final : public QDialog {
public:
    static const QString kSection;

    // `iniFile` empty: nothing is read or written, the defaults hold.
    TAdjImportCfgForm(QWidget* owner, const QString& fileName, const QString& iniFile, CsExcelData& data);
    ~TAdjImportCfgForm() override;

    // The column map when the form was not cancelled (then true).
    bool GetColumns(BasAdjust::ColumnMap& columns) const;
    // "Нет" for 0, else the letter and the number: "C (3)".
    static QString ColumnText(int column);
    // The workbook window while the form is shown; null otherwise.
    TOleContainerForm* Sheet() const { return m_sheet; }

    QCheckBox* MarginsCheckBox;
    QComboBox* FirstColComboBox;
    QComboBox* LastColComboBox;
    QSpinBox* FirstRowSpinEdit;
    QSpinBox* LastRowSpinEdit;
    QTableWidget* ColumnsStringGrid;
    QComboBox* ColumnsComboBox; // laid over a cell of column 1 while a column is chosen
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // Closes the workbook window too.
    void done(int result) override;
    // Cancel, Escape and the close box: the record is let go, nothing is read.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void readSettings();
    void write(const QString& key, int value) const;
    void columnChosen();
    void columnsChanged();
    void rowsChanged();
    void marginsClicked();
    void OKButtonClick();

    QString m_fileName;
    QString m_iniFile;
    CsExcelData* m_data;
    BasAdjust::ColumnMap m_columns;
    TOleContainerForm* m_sheet = nullptr;
    int m_kind = -1; // the kind whose column the list over the grid chooses
    bool m_loading = false;
};
