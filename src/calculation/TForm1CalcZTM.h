#pragma once
// The machinists' labour of a rate ("З1000-0001"): its resource rows handed
// to the engine as exchange records, the engine's temporary norm summing each
// machine's consumption times its machinists' labour per machine unit.

#include "core/CcKodSplit.h"
#include "ground/CalcState.h"

#include <QString>

#include <vector>

class TForm1;

class TForm1CalcZTM {
public:
    // A row as the resource grid shows it.
    struct Row {
        QString kod; // column 0
        CcKodSplit split;
        QString rashod;        // column 2
        QString cena1;         // column 4
        QString cena2;         // column 5
        long double trud4 = 0; // of the row's record; 0 without one
    };
    struct Options {
        char baseKind = 'G';
        bool x40 = false;
        bool varMontagMaterial = false;
        LocalSmetaCalculation::CcDefPriceTypes defPriceTypes;
        LocalSmetaCalculation::CcResourcePriceTypes priceTypes;
    };

    // The labour's consumption text as the engine writes it; empty without
    // rows. Rows without a code are left out. The engine's CcExc passes.
    static QString CalcZTM(const std::vector<Row>& rows, const QString& kod, const Options& options);

    explicit TForm1CalcZTM(TForm1& form) : m_form(form) {}
    // The rate the resource grid shows: its cells, the records behind them
    // (a row without its record counts labour 0) and the base's nb.ini.
    QString CalcZTMFromResursGrid(const std::vector<std::vector<QString>>& grid, const QString& kod) const;

private:
    TForm1& m_form;
};
