#pragma once
// TABC_KOD_Dialog1, "Коды АВС": the ABC code book of a base of kind "4" (the
// main window's ABC_0_Table and ABC_N_Table) in a grid, by code (ABC_IND) or
// by name (an order made in memory on first use); searches by code and by
// name; a code added (TNewABCKodDialog1) or deleted after a question, each
// one undo step; "Принять" hands back the visible code. TNewABCKodDialog1,
// "Добавление нового кода АВС": the values of a new code, refused with a box
// naming the field when they cannot be stored.

#include "references/TAbcBook.h"

#include <QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class MainWindowState;
class TForm1;

namespace grid {
class TableModel;
}

class TNewABCKodDialog1 : public QDialog {
    Q_OBJECT
public:
    TNewABCKodDialog1(TForm1& form, QWidget* owner = nullptr);

    void FormActivate();
    // Stays open on an empty code, a value refused or a code that exists.
    void AddButton1Click();
    TAbcBook::NewCode GetValues() const { return m_values; }

    QLineEdit* KodABCEdit1 = nullptr;
    QLineEdit* KodResursEdit1 = nullptr;
    QLineEdit* KPrivABCEdit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* MassaEdit1 = nullptr;
    QLineEdit* KodOKPEdit1 = nullptr;
    QLineEdit* KPrivOKPEdit1 = nullptr;
    QPushButton* AddButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TForm1& m_form;
    MainWindowState& m_state;
    TAbcBook::NewCode m_values;
    bool m_activated = false;
};

class TABC_KOD_Dialog1 : public QDialog {
    Q_OBJECT
public:
    TABC_KOD_Dialog1(TForm1& form, QWidget* owner = nullptr);
    ~TABC_KOD_Dialog1() override;

    void SetIniFileName(const QString& path) { m_iniFile = path; }
    // The ABC editor of a zone price file shows it for choosing only.
    void SetEditable(bool editable);
    QString GetKodABC() const { return m_kod; }

    void FormActivate();
    void FindEdit1KeyUp();
    void NameEdit1KeyUp();
    void SetSortByName(bool byName);
    void OkButton1Click();
    void DeleteKodButton1Click();
    void AddKodButton1Click();

    QLineEdit* FindEdit1 = nullptr;
    QLineEdit* NameEdit1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* AddKodButton1 = nullptr;
    QPushButton* DeleteKodButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    grid::TableModel& Model() const { return *m_model; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void follow();
    void showRecord(quint32 recNo);
    void order();
    // After a write: the names by code made anew and the grid ordered again.
    void reorder();
    const std::vector<std::pair<QString, quint32>>& byName();

    TForm1& m_form;
    MainWindowState& m_state;
    std::unique_ptr<TAbcBook> m_book;
    std::unique_ptr<grid::TableModel> m_model;
    QString m_iniFile, m_kod, m_tag;
    bool m_activated = false, m_bound = false, m_closed = false;
    std::vector<std::pair<QString, quint32>> m_names; // upper-cased full names, in name order
    bool m_namesMade = false;
};
