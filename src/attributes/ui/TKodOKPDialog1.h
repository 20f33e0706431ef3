#pragma once
// TKodOKPDialog1, "Коды ОКП": the product-code directory of the open base
// (the main window's OKP_Table) in a grid; a code found while it is typed;
// codes added (Insert), changed and deleted (Delete), each its own command
// and undo step named by its button. "Принять" closes with the chosen row
// current in the directory table.

#include "attributes/TKodOKP.h"
#include "edits/ProductCodeDirectory.h"

#include <QDialog>

#include <memory>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableView;
class MainWindowState;
class TForm1;

namespace grid {
class TableModel;
}

class TKodOKPDialog1 : public QDialog {
    Q_OBJECT
public:
    TKodOKPDialog1(TForm1& form, QWidget* owner = nullptr);
    ~TKodOKPDialog1() override;

    // The folder of the open base, whose okp0000.dbf the window's OKP_Table
    // holds; the directory's caller hands it in before the showing.
    void SetBaseFolder(const QString& folder) { m_baseFolder = folder; }
    const QString& BaseFolder() const { return m_baseFolder; }

    void FormActivate();
    void FindEdit1KeyUp();
    void AddButton1Click();
    void EditButton1Click();
    void DeleteButton1Click();
    // The directory table put on the grid's current row; false when none.
    bool SyncCurrent();

    QLineEdit* FindEdit1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* AddButton1 = nullptr;
    QPushButton* EditButton1 = nullptr;
    QPushButton* DeleteButton1 = nullptr;
    QPushButton* NextButton1 = nullptr;

    grid::TableModel& Model() const { return *m_model; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool windowKey(const QKeyEvent* key);
    void showRecord(quint32 recNo);
    void entry(bool adding);

    TForm1& m_form;
    MainWindowState& m_state;
    TKodOKP m_okp;
    std::unique_ptr<grid::TableModel> m_model;
    bool m_activated = false;
    QString m_baseFolder;
};

// The directory as the editing commands' ProductCodeDirectory.
class KodOKPDialogs : public ProductCodeDirectory {
public:
    KodOKPDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}
    bool KodOKPDialog(EditingDialogPort::KodOKPRow* row) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
