#pragma once
// "Справочник транспортных калькуляций": the calculations of the open base
// by region, the elements of the current one, the search by number and the
// apply of a number for a caller. The writes are TransportCalcBook's
// commands; both lists are grids of the grid kit over ktr.dbf.

#include "transport/TransportCalcBook.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class PricesDialogPort;
class Protocols;
class ResursChooser;
class TForm1;
class TransportDialogPort;

namespace grid {
class TableModel;
}

class TTransportCalcDialog1 : public QDialog {
    Q_OBJECT
public:
    // protocols shows the protocol of the check; regions chooses the region
    // of a book imported from another base; resources the representative
    // and the carriage norm.
    TTransportCalcDialog1(TForm1& form, Protocols& protocols, PricesDialogPort& regions, ResursChooser& resources,
                          QWidget* owner = nullptr);
    ~TTransportCalcDialog1() override;

    void SetParams(const QString& ktr, bool apply);
    // The dialogs that opened the book, for the clone's region chooser;
    // without them the clone does nothing.
    void SetDialogs(TransportDialogPort& dialogs) { m_dialogs = &dialogs; }
    QString GetKtr() const { return m_ktr; }

    // Opening (runs once): false when the window closed itself.
    bool FormActivate();
    void FindEdit2Change();
    void RayonComboBox1Change();
    void OkButton1Click();
    void KTR_Table2AfterScroll();
    void UpdateButtons();
    // Calculations: kind 1 edit, 2 add, 3 paste.
    void EditKtr(TransportCalcBook::Kind kind);
    void DeleteButton2Click();
    void CopyItem2Click();
    // Elements: mode 1 edit, 2 add.
    void EditElement(TransportCalcBook::Kind kind);
    void DeleteButton1Click();
    void CopyItem1Click();
    void PasteItem1Click();
    // The book-wide commands.
    void CalcAllItem1Click();
    void ProverkaButton1Click();
    void CloneTrCalcItem1Click();
    void ImportTrCalcFromOthersNBItem1Click();
    void ListTrCalcItem1Click();

    TransportCalcBook& Book() { return m_book; }
    // The ID of the current calculation and element; empty when none.
    QByteArray CurrentKtrId() const;
    QByteArray CurrentElementId() const;
    int KtrRows() const;
    int ElementRows() const;

    QLineEdit* FindEdit2 = nullptr;
    QComboBox* RayonComboBox1 = nullptr;
    QTableView* DBGrid2 = nullptr; // calculations
    QTableView* DBGrid1 = nullptr; // elements
    QPlainTextEdit* KtrMemo1 = nullptr;
    QPlainTextEdit* ElementMemo1 = nullptr;
    QPushButton* AddButton2 = nullptr;
    QPushButton* EditButton2 = nullptr;
    QPushButton* DeleteButton2 = nullptr;
    QPushButton* AddButton1 = nullptr;
    QPushButton* EditButton1 = nullptr;
    QPushButton* DeleteButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CloseButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* ProverkaButton1 = nullptr;
    QToolButton* CalcAllSpeedButton1 = nullptr;
    QMenu* PopupMenu2 = nullptr; // calculations
    QMenu* PopupMenu1 = nullptr; // elements
    QAction* AddItem2 = nullptr;
    QAction* EditItem2 = nullptr;
    QAction* DeleteItem2 = nullptr;
    QAction* CopyItem2 = nullptr;
    QAction* PasteItem2 = nullptr;
    QAction* AddItem1 = nullptr;
    QAction* EditItem1 = nullptr;
    QAction* DeleteItem1 = nullptr;
    QAction* CopyItem1 = nullptr;
    QAction* PasteItem1 = nullptr;
    QAction* ListTrCalcItem1 = nullptr;
    QAction* CloneTrCalcItem1 = nullptr;
    QAction* CalcAllItem1 = nullptr;
    QAction* ImportTrCalcFromOthersNBItem1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Rayon {
        QString RAYON, RAYON_X, name;
    };
    bool FillRayonList();
    void SetKtrFilter();
    void ReadElements(const QByteArray& locate = {});
    void LocateKtr(const QByteArray& id);
    bool windowKey(QKeyEvent* key);
    QString caption() const;
    bool askDelete();
    // The book-wide commands' part of the menus and buttons.
    void makeBookCommands();
    void updateBookCommands();
    QString currentRayon() const;
    // The lists bound to the book again after it was opened anew.
    void openLists();

    TForm1& m_form;
    Protocols& m_protocols;
    PricesDialogPort& m_regions;
    ResursChooser& m_resources;
    TransportDialogPort* m_dialogs = nullptr;
    TransportCalcBook m_book;
    std::unique_ptr<grid::TableModel> m_calcs;
    std::unique_ptr<grid::TableModel> m_elements;
    QList<Rayon> m_rayons;
    QHash<quint32, int> m_zebra; // element record -> shade flag
    QString m_ktr;
    bool m_apply = false;
    bool m_activated = false;
};
