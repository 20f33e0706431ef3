#pragma once
// "Информация о таблице": the fields of the viewer's table, a row each (the
// name and the size the table layer gives: the width of a character field,
// 0 for the other kinds), and their number. Filled at the first activation
// only; it neither opens nor closes the table. Esc closes, F1 and
// "Справка" do nothing.

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dbf {
class Table;
}

class TTableInfoDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TTableInfoDialog1(QWidget* owner = nullptr);

    void SetTable(dbf::Table* table) { m_table = table; }
    // The list from the table when it is set and open; later calls do nothing.
    void FormActivate();

    QTableWidget* StringGrid1 = nullptr;
    QLabel* ColumnsStatusPanel1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    dbf::Table* m_table = nullptr;
    bool m_filled = false;
};
