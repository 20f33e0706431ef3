#pragma once
// "Тип перевозки": the ranges of TIP_Per.dbf of the open base, ordered by
// their first code, with their kinds. Each add, edit and delete is written
// when it is confirmed; "Принять" and "Отменить" only close.

#include "transport/TipPerevozki.h"

#include "transport/ui/TransportDialog.h"

#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QTableView;
class TForm1;

namespace grid {
class TableModel;
}

class TTipPerevozkiDialog1 : public TransportDialog {
    Q_OBJECT
public:
    explicit TTipPerevozkiDialog1(TForm1& form, QWidget* owner = nullptr);
    ~TTipPerevozkiDialog1() override;

    // The table opened at the first activation; false when the dialog stands
    // without it.
    bool FormActivate();
    void AddButton1Click();
    void EditButton1Click();
    void DeleteButton1Click();
    void SetEnabledButtons();
    int Rows() const;

    QTableView* DBGrid1 = nullptr;
    QPushButton* AddButton1 = nullptr;
    QPushButton* EditButton1 = nullptr;
    QPushButton* DeleteButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* EditItem1 = nullptr;
    QAction* AddItem1 = nullptr;
    QAction* DeleteItem1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    quint32 currentRecNo() const;
    void edit(bool add);

    TipPerevozki m_table;
    std::unique_ptr<grid::TableModel> m_model;
    bool m_activated = false;
};
