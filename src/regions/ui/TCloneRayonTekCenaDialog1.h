#pragma once
// "Клонирование  района с текущими ценами": the new regions row by row (name,
// print code, the generated code, the period, the region cloned, chosen with
// the region chooser, or names, codes and periods generated month by month
// or quarter by quarter). "Принять" checks the rows with
// TForm1TekRayons::CheckCloneRows; closing an edited grid in any way asks
// "Сохранить данные?" (yes: the check, and OK when it passes).

#include "regions/TForm1TekRayons.h"

#include <QDialog>
#include <QList>

class TForm1;

class PricesDialogPort;
class QAction;
class QMenu;
class QPushButton;
class QTableWidget;

class TCloneRayonTekCenaDialog1 : public QDialog {
    Q_OBJECT
public:
    using stRayon = TForm1TekRayons::stCloneRayon;

    TCloneRayonTekCenaDialog1(TForm1& form, PricesDialogPort& choosers, QWidget* owner = nullptr);

    // `count` rows with free codes; false (a box said why) when the codes run out.
    bool SetParams(int count);
    int GetRayons(QList<stRayon>& rows) const
    {
        rows = m_rows;
        return int(rows.size());
    }
    int Execute();

    void SelectRayonItem1Click();
    void MakeNameKodRayonItem1Click();
    void OkButton1Click();
    void done(int result) override;
    bool Changed() const { return m_changed; }

    enum { kNaim = 0, kKodRayon = 1, kRayon = 2, kPeriod = 3, kSrcKod = 4, kSrcRayon = 5 };

    QTableWidget* StringGrid1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* SelectRayonItem1 = nullptr;
    QAction* MakeNameKodRayonItem1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCell(int row, int column, const QString& text);
    QList<stRayon> gridRows() const;
    // The check; the rows kept when it passes, else its box.
    bool checkRows();

    TForm1& m_form;
    PricesDialogPort& m_choosers;
    QList<stRayon> m_rows;
    bool m_changed = false;
    bool m_filling = false; // cells set by the dialog itself
};
