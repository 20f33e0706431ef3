#pragma once
// TOpredEdit1, "Редактор определителей": the determinants of the dictionaries
// (Dop\OPRED.dbf) and the values of their nine components (Dop\sos_opr.dbf).
// Determinants are added (the next free letter), named, renamed and deleted
// (not those marked "*" in ED), and any component value chosen. Every change
// is written at once, each its own command; the copy OPRED.~db taken at
// opening lets "Отменить" put the table back as it was ("Принять" drops it).

#include "attributes/WSostavOpr.h"
#include "core/WDbfFile.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TForm1;

class TOpredEdit1 : public QDialog {
    Q_OBJECT
public:
    explicit TOpredEdit1(TForm1& form, QWidget* owner = nullptr);
    ~TOpredEdit1() override;

    // Opens (again) on the Dop folder: a new restore copy, both tables.
    void Open(const QString& folder);
    // The current determinant's number as text.
    QString GetOprNumber() const;
    bool Changed() const { return m_changed; }
    int ProtectedCount() const { return m_protected; }

    void PlusBBClick();
    void MinusBBClick();
    void OKBBClick();
    void CancelBBClick();

    QTableWidget* DBGrid1 = nullptr;
    QTableWidget* StringGrid = nullptr;
    QTableWidget* DBGrid2 = nullptr;
    QLineEdit* NaimEdit = nullptr;
    QPushButton* PlusBB = nullptr;
    QPushButton* MinusBB = nullptr;
    QPushButton* OKBB = nullptr;
    QPushButton* CancelBB = nullptr;
    QPushButton* ExitBB = nullptr;
    QPushButton* HelpBB = nullptr;
    QProgressBar* OprPB = nullptr;
    QLabel* Status = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QByteArray opr;   // OEM letter
        QString naim;     // Windows text
        QByteArray parts; // nine OEM letters
        bool locked = false;
    };

    bool openTables();
    void closeTables();
    void readRows();
    void showRows(int current);
    int current() const;
    const Row* currentRow() const;
    void OprTableAfterScroll();
    void FillComponents();
    void FilterValues(int component);
    void DBGrid2DblClick();
    void rename();
    void BeginNameEdit();
    void NaimEditKeyDown(int key);
    void setEditing(bool on);
    void setChanged(bool on);
    void showState();
    // One command of the editor: `writes` on the open determinant table in
    // one undo step; a failure puts the table back and reopens it.
    bool command(const QString& caption, const std::function<void(dbf::Table&)>& writes, const QString& note = {});
    // Deletes the current row and packs the table, in one command.
    bool deleteCurrent(const QString& caption);
    void placeEditor();

    TForm1& m_form;
    QString m_folder;
    QString m_oprPath;
    QString m_restorePath;
    WDbfFile::TablePtr m_opr;
    WSostavOpr m_sos;
    std::vector<Row> m_rows;
    QByteArray m_last; // the letter of the last row
    int m_protected = 0;
    bool m_changed = false;
    bool m_hasEd = false;
};

// "О&пределители...": the editor on the dictionaries' Dop folder, modal.
void OpenOpredEdit1(TForm1& form, QWidget* owner);
