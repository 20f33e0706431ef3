#pragma once
// TTechPokazatelDialog1, "Технические показатели и характеристики": the cost
// indicators of one enlarged norm (UKRUP\ncs_f02_cena_nb.dbf) above, its
// constructive elements (UKRUP\ncs_f02_nb.dbf) in a grid over the table below.
// It only shows: every control is read-only, "Принять" hidden.
//
// The first showing opens both tables (created from their templates) and
// reads the norm's indicators once; when a table cannot be had, the dialog
// closes itself as soon as it shows (Cancel). Costs are shown in thousands;
// the cost per unit of an indicator is the cost of the object divided by the
// indicator's quantity.

#include "attributes/TTechPokazatel.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class MainWindowState;
class TForm1;

namespace grid {
class TableModel;
}

class TTechPokazatelDialog1 : public QDialog {
    Q_OBJECT
public:
    using stPokazateli = TTechPokazatel::stPokazateli;

    TTechPokazatelDialog1(TForm1& form, QWidget* owner = nullptr);
    ~TTechPokazatelDialog1() override;

    void SetParams(const PositionKey& key) { m_key = key; }
    // Non-zero: the costs "0003", "0004", "0011" in current prices.
    void SetCurrentPrices(int flag) { m_currentPrices = flag; }
    void SetRayonBase(int flag) { SetCurrentPrices(flag); }

    // The handlers a person reaches through the window.
    void FormActivate();
    void ShowPokazateli();
    void ShowNaimTech();
    void HelpButton1Click();

    // The name (POKAZATEL) and value of the norm's first indicator of a code,
    // its mark in `mark`; empty when the norm has none.
    QString GetPokazatel(const QString& code, QString* mark = nullptr) const;
    QString GetValue(const QString& code, bool current, QString* mark = nullptr) const;
    // Roubles as thousands with 2 decimals, integer digits grouped by three
    // ("1 234.57"); empty for 0 when `emptyZero`.
    static QString Thousands(long double roubles, bool emptyZero);

    QLineEdit* NameObjectEdit1 = nullptr;
    QLabel* TimeBuildLabel1 = nullptr;
    QLineEdit* TimeBuildEdit1 = nullptr;
    QLabel* StoimostObjectPanel1 = nullptr;
    QLabel* StoimostPIRPanel1 = nullptr;
    QLabel* StoimostOborudPanel1 = nullptr;
    // Indicator k: header "Показатель №k" | "Количество"; row 0 the indicator
    // and its quantity, row 1 the cost per unit (kept in roubles, drawn in
    // thousands).
    QTableWidget* PokazatelStringGrid[3] = {};
    QCheckBox* PokazatelCheckBox[3] = {};
    QWidget* Panel3 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

    grid::TableModel& Model() const { return *m_model; }
    // The cost of the object as read ("0003"): the dividend of the unit costs.
    long double StoimostObject() const { return m_stoimost; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    const stPokazateli* find(const QString& code) const;
    QString costText(const QString& prefix, const QString& code, long double* value = nullptr) const;
    void paintTitles(int k);

    MainWindowState& m_state;
    TTechPokazatel m_tables;
    PositionKey m_key;
    int m_currentPrices = 0;
    bool m_activated = false;
    long double m_stoimost = 0;
    std::vector<stPokazateli> m_pokazateli;
    std::unique_ptr<grid::TableModel> m_model;
};
