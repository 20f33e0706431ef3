#pragma once
// "4.2.2 Рассчитать зарплату механизаторов" and "Проверить таблицу разрядов
// машинистов (meh_rzrd.dbf)...": the machinists' wage per machine-hour of
// every machine of the open base in the chosen regions from a table of ranks
// (meh_rzrd.dbf of the base, or a file of its layout). Row К/1 holds in
// TRUD_4 the coefficient of the first-rank rate (the price of "З0-0001" in
// the region), row К/2 in R01...R10 the coefficients of the ten ranks, a
// machine's row how many machinists of each rank it needs.
//
// 1. Calculate mode writes C4_X of each chosen region, and on request the
//    machine-hour price (TForm1CalcCenaMashine) and the number of machinists
//    (TRUD_4 and "З1000-0001" of the machine's resource part). Check mode
//    writes no table and takes no undo step. Both write
//    Kalmora\protocol_zpm.txt (1251, CR LF), made before the first write; a
//    protocol that cannot be made gets a box and nothing is written.
// 2. The table of ranks is only read: its TSTP_IND lives in memory.
// 3. Before any write the table of ranks must have TRUD_4 and each chosen
//    region C4_X (with the machine-hour prices C3_X, NR_X and SP_X too); a
//    missing field is named in a box and nothing is written.
// 4. Each machine is read once for all chosen regions and its wages posted
//    once; the protocol lists the findings region by region, machines in key
//    order, as a run region after region finds them. The window's current
//    region and record stay as they were.
// 5. One write guard and one undo step (the menu caption); Cancel keeps the
//    machines done; ChangeCount rises once when it wrote.

#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "priceimport/ImportDialogPort.h"
#include "priceimport/ResursPartRows.h"
#include "priceimport/TForm1CalcCenaMashine.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class TForm1;

class CalculationDialogPort;
class Protocols;
class QIODevice;
class TForm1View;
namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}

class TForm1CalcZarplataMech {
public:
    static const QString kCaption;      // the calculate item, the undo step
    static const QString kCheckCaption; // the check item
    static const QString kRoundQuestion;
    static const QString kHeading; // of the protocol, before the path of the table of ranks
    static const QString kNoTrud4; // the box of a table of ranks without TRUD_4

    // What the ranks of one machine give at a first-rank rate B with the rank
    // coefficients k: the number of machinists C (counts above 1e-10), whether
    // any rank text is given, and the wage S. rounding 1 rounds each rank's
    // part, 2 averages per machinist (S is 0 without machinists), any other
    // rounds only the sum.
    struct Wage {
        long double C = 0;
        long double S = 0;
        bool anyGiven = false;
    };
    static Wage CalcWage(const std::array<QString, 10>& ranks, long double B, const std::array<long double, 10>& k,
                         int rounding);

    TForm1CalcZarplataMech(TForm1& form, TForm1View& view);

    // mode 1 calculates and writes, any other only checks. The number of
    // protocol lines; -1 when nothing was run (no region, a dialog not
    // accepted, a file that cannot be opened, a refusal, a failure put back).
    int CalcZarplataMech(int mode, ImportDialogPort& dialogs, CalculationDialogPort& calcDialogs, Protocols& protocols);
    int CalcZarplataMechItem1Click(ImportDialogPort& dialogs, CalculationDialogPort& calcDialogs, Protocols& protocols)
    {
        return CalcZarplataMech(1, dialogs, calcDialogs, protocols);
    }
    int CheckTableMehRzrdItem1Click(ImportDialogPort& dialogs, CalculationDialogPort& calcDialogs, Protocols& protocols)
    {
        return CalcZarplataMech(0, dialogs, calcDialogs, protocols);
    }

    // The machine's number of machinists: TRUD_4 of its row in the machine
    // price file (when the file has the field), and the consumption of
    // "З1000-0001" in its resource part (removed for 0, added when missing and
    // the base has the resource). positions stands on the machine's first row.
    void WriteTrud4Mashine(dbf::Table& positions, const PositionKey& key, long double count);

    // The machine rows posted by the last run.
    int Written() const { return m_written; }

private:
    struct RankRow {
        std::array<QString, 10> ranks;
        QByteArray trud4; // TRUD_4 as the field gives it
        QString status;   // DA_NET read as ANSI
    };
    struct Run {
        int mode = 1;
        int rounding = 1;
        bool statusFilter = false;
        QStringList statuses;
        bool calcPrice = false;
        bool replaceCount = false;
        std::vector<RegionState::sRayon> regions;
        std::vector<long double> B; // the first-rank rate of each region
        std::array<long double, 10> k{};
        bool hasTrud4 = false;          // the machine price file has TRUD_4
        std::vector<QStringList> lines; // the findings of each region
    };

    std::optional<RankRow> rankRow(dbf::Table& ranks, const PositionKey& key) const;
    // The parameter rows: false when one of them is missing.
    bool readParams(dbf::Table& ranks, long double& K1, std::array<long double, 10>& k) const;
    bool calcRayons(Run& run, const std::vector<PositionKey>& keys, dbf::Table& ranks, dbf::Table* positions,
                    ui::Feedback& feedback);
    void calcMashine(Run& run, const PositionKey& key, dbf::Table& ranks, dbf::Table* positions);
    // Line 4 of every machine row of the table whose position the base lacks.
    QStringList checkRanks(dbf::Table& ranks, dbf::Table& positions) const;

    TForm1& m_form;
    TForm1View& m_view;
    PositionRecords::stNormativRead m_read;
    TForm1Normativ m_reader;
    TForm1CalcCenaMashine m_cena;
    std::optional<ResursPartRows> m_rows;
    int m_written = 0;
};
