#pragma once
// The labour of a rate from its resource rows: the rows handed to the engine
// as exchange records, the engine's temporary norm summing each machine's
// consumption times its machinists' labour per machine unit into
// "З1000-0001". The machinists' labour of the resource grid and the labour
// figures of a norm (CalcTrudNormy) share that one routine.

#include "core/CcKodSplit.h"
#include "domain/PositionKey.h"
#include "edits/NormaPricing.h"
#include "ground/CalcState.h"
#include "ground/PositionRecords.h"
#include "pricing/ClResExchange.h"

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

    // The exchange records of the rows with a code (trimmed), after the
    // engine made and calculated its norm from them. The engine's CcExc passes.
    static LocalSmetaCalculation::ClResExchanges MakeNormaFromRows(const std::vector<Row>& rows, const QString& kod,
                                                                   const Options& options);
    // The labour's consumption text as the engine writes it; empty without
    // rows. Rows without a code are left out. The engine's CcExc passes.
    static QString CalcZTM(const std::vector<Row>& rows, const QString& kod, const Options& options);
    // The engine's norm made and calculated from exchange records made by the
    // caller (codes trimmed); the labour's consumption text as CalcZTM gives
    // it. Touches no window or table: runs on any thread.
    static QString CalcZTMOfExchanges(LocalSmetaCalculation::ClResExchanges& records, const QString& kod,
                                      const Options& options);

    explicit TForm1CalcZTM(TForm1& form) : m_form(form) {}
    // The rate the resource grid shows: its cells, the records behind them
    // (a row without its record counts labour 0) and the base's nb.ini.
    QString CalcZTMFromResursGrid(const std::vector<std::vector<QString>>& grid, const QString& kod) const;

    // The labour figures of a norm (key as stored): the workers' and the
    // machinists' labour from its resource rows through the engine, and the
    // components C2 and C3 of the norm priced for the current region as the
    // result texts give them. False with four zeros when the norm has no
    // resource rows. Leaves the window's resource rows and current-position
    // record holding the norm, and keeps the base's X40 in the window.
    bool CalcTrudNormy(const PositionKey& key, NormaPricing::TrudNormy& out);
    // The same figures under the name the overheads and profit of a unit rate
    // (NR and SP of the current region) ask for them by.
    bool CalcTrudForNRSP(const PositionKey& key, NormaPricing::TrudNormy& out) { return CalcTrudNormy(key, out); }
    // The split code of a display code, parts padded as the engine keys them.
    CcKodSplit SplitOfKod(const QString& kod) const;
    // The base's kind, nb.ini's X40 and VarMontagMaterial, the window's price types.
    Options BaseOptions() const;

private:
    // The engine's rows of resource rows that have a code (trimmed); prices
    // as `price` writes them.
    template <class Split, class Price>
    static std::vector<Row> RowsOf(const std::vector<PositionRecords::RV>& rows, Split&& split, Price&& price);
    static void Calculate(LocalSmetaCalculation::ClResExchanges& records, const QString& kod, const Options& options);
    static QString LabourOf(const LocalSmetaCalculation::ClResExchanges& records);

    TForm1& m_form;
};

// The labour figures of the editing commands and the position editor.
class TForm1NormaPricing final : public NormaPricing {
public:
    explicit TForm1NormaPricing(TForm1& form) : m_form(form) {}
    bool CalcTrudNormy(const PositionKey& key, TrudNormy& out) override
    {
        return TForm1CalcZTM(m_form).CalcTrudNormy(key, out);
    }
    std::optional<QString> OtherResursPercent(const PositionKey& key, const QString& kod, int mode,
                                              const QStringList& codes) override;
    bool IsOborudResurs(const PositionKey& norm, const PositionKey& resurs) override;

private:
    TForm1& m_form;
};
