#pragma once
// TCalcTrud4: the operators (machinists) of a machine and their wage from the
// rank table meh_rzrd.dbf of a base. Row К/1 holds the tariff of every rank
// in R01, R02, ... (up to the first missing field); a machine's row holds
// how many operators of each rank it needs and their totals. The table
// operations of TCalcTrud4Dialog1 (attributes/ui).
//
// 1. Loading only reads: a machine without a row shows empty counts; its
//    row is appended by Save, with its display code in NORM.
// 2. Save writes the machine's row in one post under one write guard (all
//    or nothing, one box on failure, false then); ChangeCount (when given)
//    rises once when it wrote.
// 3. Numbers are texts: read with "," as ".", a text that is no number as 0,
//    written by WString::FloatToStr (empty for 0).
//
// May call: OpenBase, TWriteGuard, WString, Rounding, the dBASE engine.

#include "domain/PositionKey.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class OpenBase;

namespace dbf {
class Table;
}

class TCalcTrud4 {
public:
    static const QString kCaption; // "Расчет кол-ва и з/п машинистов"

    struct Ranks {
        QStringList tariffs; // R01.. of the tariff row, as stored (trimmed)
        QStringList counts;  // R01.. of the machine's row; empty texts without one
        bool machineRow = false;
    };

    explicit TCalcTrud4(OpenBase& base, int32_t* changeCount = nullptr) : m_base(base), m_changeCount(changeCount) {}

    // Opens the rank table (the opening's boxes when it cannot be) and reads
    // the ranks of `machine` (key as stored). False when the table cannot be
    // opened, has no tariff row or no R01 (silently then).
    bool LoadRazryady(const PositionKey& machine, Ranks& ranks);
    // The totals: the operators summed, and each rank's operators × tariff
    // rounded to 2 places (halves away from zero) summed.
    static void CalcItog(const QStringList& counts, const QStringList& tariffs, long double& number, long double& wage);
    // Stores the counts and the totals in the machine's row (appended with
    // `norm`, its display code, when missing). Requires: LoadRazryady was true.
    bool SaveRazryady(const PositionKey& machine, const QString& norm, const QStringList& counts);
    // Closes the rank table.
    void Close();

    // The rank fields R01, R02, ... a table has, up to the first missing one.
    static QStringList RankFields(dbf::Table& table);

private:
    dbf::Table* table() const;

    OpenBase& m_base;
    int32_t* m_changeCount;
};
