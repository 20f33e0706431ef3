#pragma once
// TABCCodf, "Редактор АВС": the local-material prices of the current zone
// (ZON\<RAYON>-<ZONA>.dbf over the region's base prices in ZEN\z_poz_a.dbf):
// every code with its estimate price, unit, name and mass; a price typed over
// its cell (the coefficient follows), a code added (typed, or chosen from the
// ABC book) with its price, a row deleted after a question; each write one
// undo step "Редактор АВС". TAddABCf: the code and price of a code to add.

#include "core/WDbfFile.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class MainWindowState;
class TForm1;
class TZoneAbcPrices;

class TAddABCf : public QDialog {
    Q_OBJECT
public:
    TAddABCf(TForm1& form, QWidget* owner = nullptr);
    // A chosen code fixes the code field; empty: "А" and the digits typed.
    void SetKod(const QString& code);
    void FindKod();
    QString Kod() const;
    QString Cena() const;

    QLineEdit* ABCEdit = nullptr;
    QLineEdit* MassEdit = nullptr;
    QLineEdit* CenaEdit = nullptr;
    QLineEdit* EDIZMEdit = nullptr;
    QPlainTextEdit* NaimMemo = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* ExitButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1& m_form;
    MainWindowState& m_state;
};

class TABCCodf : public QDialog {
    Q_OBJECT
public:
    static const QString kStep;

    TABCCodf(TForm1& form, QWidget* owner = nullptr);
    ~TABCCodf() override;

    // The zone file of the main window's region and zone, opened; the grid filled.
    void OpenZoneFile();
    QString ZoneFile() const { return m_path; }
    void Fill();
    // Enter or a double click on a price cell: the editor over it.
    void EditPrice();
    void CommitPrice();
    void DelBBClick();
    void AddBBClick();
    void AddFromListNClick();

    QTableWidget* SG = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* AddBB = nullptr;
    QPushButton* DelBB = nullptr;
    QPushButton* SaveBB = nullptr;
    QPushButton* ExitBB = nullptr;
    QPushButton* HelpBB = nullptr;
    QMenu* PopupMenu1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The five columns in fifteenths of the grid's width: 2, 2.5, 1.5, 7.5 (less 5 pixels), 1.5.
    void sizeColumns();
    void addKod(const QString& code, const QString& price);
    std::unique_ptr<TZoneAbcPrices> prices();
    // One undo step; the boxes of a refusal shown in turn under `caption`
    // (empty: the window's).
    bool write(const std::function<QStringList(TZoneAbcPrices&)>& change, const QString& caption = QString());

    TForm1& m_form;
    MainWindowState& m_state;
    QString m_path;
    WDbfFile::TablePtr m_zone;
};
