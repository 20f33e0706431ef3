#pragma once
// TExtendedBookResursDialog1, "Расширенный справочник ресурсов": the rows of
// resursy.dbf in a grid with titles in two levels; searches by norm code (F3)
// and resource code (F5); the source code, the alternative code, the name and
// the unit edited in place over the cell, each edit one undo step; the
// contents node of the row's resource; the popup with the orders, the
// statistics, the check and the clean-up, and the way to the row's norm.

#include "edits/ExtendedResursBook.h"
#include "references/ExtendedBookResursModel.h"
#include "references/ReferencesPorts.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class TForm1;

namespace grid {
class TableModel;
}

class TExtendedBookResursDialog1 : public QDialog {
    Q_OBJECT
public:
    // The column titles; a column is found by its title.
    static const QString kNormSrc, kNormKlm, kResSrc, kResAlt, kResKlm, kNaim, kEdIzm;

    TExtendedBookResursDialog1(TForm1& form, const ReferencesPorts& ports, QWidget* owner = nullptr);
    ~TExtendedBookResursDialog1() override;

    void SetBaseParams(const QString& baseFolder, const QString& baseType, const QString& iniFile);
    void SetGotoResurs(const ExtendedResursBook::Row& row);

    void FormActivate();
    void FindKod(bool byResurs);
    void SetSort(bool byResurs);
    // Enter on the grid, or a double click: the selected column's editor.
    void OpenEditor();
    void StatictisItem1Click();
    void CheckAbstractResursInResurPartyItem1Click();
    void DeleteNoAbstractResursItem1Click();
    void GotoNormaItem1Click();
    // The popup's go-to item as it reads for the current row.
    void UpdateGotoItem();
    // The column index of a title, -1 for none.
    int ColumnOf(const QString& title) const;
    ExtendedBookResursModel& Book() { return m_book; }
    grid::TableModel& Model() const { return *m_model; }

    QTableView* DBGridEh1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QPlainTextEdit* NaimMemo1 = nullptr;
    QPlainTextEdit* OglavlMemo1 = nullptr;
    QLineEdit* FindKodNormaEdit1 = nullptr;
    QLineEdit* FindKodResEdit1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CloseButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QComboBox* EdIzmComboBox1 = nullptr;
    QLineEdit* CellEdit1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* SortNormaItem1 = nullptr;
    QAction* SortResItem1 = nullptr;
    QAction* StatictisItem1 = nullptr;
    QAction* CheckAbstractResursInResurPartyItem1 = nullptr;
    QAction* DeleteNoAbstractResursItem1 = nullptr;
    QAction* GotoNormaItem1 = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void afterScroll();
    void showRow();
    void showOglavl();
    void sizeColumns();
    // Puts the grid on the book table's row.
    void followTable();
    void commitCellEdit();
    void commitName();
    void hideEditors();
    bool write(const std::function<bool()>& edit);
    void formClose();

    TForm1& m_form;
    ReferencesPorts m_ports;
    ExtendedBookResursModel m_book;
    std::unique_ptr<grid::TableModel> m_model;
    bool m_activated = false;
    bool m_closed = false;
    bool m_opened = false;
    int m_editColumn = -1;
    QString m_shownName;
};

// The window as the editing commands' ExtendedResursBook.
class ExtendedBookDialogs : public ExtendedResursBook {
public:
    ExtendedBookDialogs(TForm1& form, QWidget* owner, const ReferencesPorts& ports)
        : m_form(form), m_owner(owner), m_ports(ports)
    {
    }
    void Show(const QString& baseFolder, const QString& baseKind, const QString& iniFile, const Row* row) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
    ReferencesPorts m_ports;
};
