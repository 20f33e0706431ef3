#pragma once
// TCalcTrud4Dialog1, "Расчет кол-ва и з/п машинистов": the operators of one
// machine by rank with the rank's tariff (meh_rzrd.dbf), their number and
// wage summed as they are typed. "Принять" stores the counts and the totals
// in the machine's row (appending it) as one command, or, for a machine not
// created yet (SetStore(false)), only hands the counts back; "Отменить" and
// Esc leave the table as it was.
//
// The first showing loads the ranks; when the table cannot be opened or has
// no tariff row or no rank field the dialog closes itself (Cancel).

#include "attributes/TCalcTrud4.h"
#include "editor/Machinists.h"

#include <QDialog>
#include <QStyledItemDelegate>

#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;
class MainWindowState;
class TForm1;

class TCalcTrud4Dialog1 : public QDialog {
    Q_OBJECT
public:
    TCalcTrud4Dialog1(TForm1& form, QWidget* owner = nullptr);
    ~TCalcTrud4Dialog1() override;

    void SetParams(const PositionKey& machine);
    void GetResults(long double& number, long double& wage) const;
    // Whether "Принять" writes the machine's row (true unless told otherwise).
    void SetStore(bool store) { m_store = store; }
    // Counts shown in place of the machine's stored ones.
    void SetCounts(const QStringList& counts) { m_shownCounts = counts; }
    // The count of each rank as "Принять" took them.
    QStringList GetCounts() const { return m_counts; }

    void FormActivate();
    void CalcItog();
    void OkButton1Click();

    QTableWidget* StringGrid1 = nullptr;
    QLabel* Trud4Panel1 = nullptr;
    QLabel* C4Panel1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList counts() const;

    TForm1& m_form;
    MainWindowState& m_state;
    TCalcTrud4 m_ranks;
    PositionKey m_machine;
    QStringList m_tariffs;
    long double m_number = 0;
    long double m_wage = 0;
    QStringList m_counts;
    std::optional<QStringList> m_shownCounts;
    bool m_store = true;
    bool m_activated = false;
    bool m_loading = false;
};

// The position editor's Machinists, the dialog shown over the dialog that asked.
class CalcTrud4Dialogs : public Machinists {
public:
    CalcTrud4Dialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}
    bool CalcTrud4Dialog(const PositionKey& machine, QPoint anchor, bool store, long double& number, long double& wage,
                         QStringList& counts) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
