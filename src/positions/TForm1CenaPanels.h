#pragma once
// The price panels of the card: the base row C1_Panel..C5_Panel, Trud2_Panel,
// NR_Panel, SP_Panel with the stored values of the current region, and the
// calculated row beside it, coloured where it departs from the base row by
// more than the tolerance of ResCalcParamEdit1.

#include "domain/PositionKey.h"

#include <QString>
#include <QStringList>

class PositionPricing;
class TForm1;
class TForm1View;

class TForm1CenaPanels {
public:
    TForm1CenaPanels(TForm1& form, TForm1View& view);

    // Both rows for a position (key as stored). The base row shows the stored
    // C1..C5 as the calculation shows its results; the calculated row is the
    // norm priced through PositionPricing (empty without it, for a resource,
    // when the engine failed or while CalcResPanelSpeedButton1 is up), each
    // panel marked against its stored twin (C1, which a rate's price file
    // does not store, against the stored C2 + C3 + C5).
    void ShowCenaPanels(const PositionKey& key);
    void ShowCalcRow(const PositionKey& key);
    // The base row alone: C1 with two decimals when above 0, C2..C5 when 0 or above.
    void ShowCenaPanelsBase(const PositionKey& key);
    // Hints of C1_Panel..C5_Panel by the kind of a code (materials, machines,
    // labour, anything else), copied to their calculated twins.
    void SetCenaPanelHints(const QString& code);
    // Those hints of C1..C5 for a code.
    static QStringList CenaPanelHints(const QString& code);
    void ClearCenaPanelHints();
    // Black on cream when the two panels differ by at most the tolerance,
    // else white on red (the calculated panel).
    void MarkCalcPanelDifference(const QString& basePanel, const QString& calcPanel);
    // The same against a stored value (a rate's C1: its stored C2 + C3 + C5).
    void MarkCalcPanelAgainst(long double stored, const QString& calcPanel);
    // 8 with high-precision rounding of enlarged norms, else 2.
    int GetUkrupRoundDigits() const;
    // The cost variant chosen in Cena_ComboBox1: stored, the card refreshed,
    // the focus back to the book.
    void Cena_ComboBox1Change();

    // Colours (0x00BBGGRR).
    static constexpr unsigned clBlack = 0x000000;
    static constexpr unsigned clWhite = 0xFFFFFF;
    static constexpr unsigned clCream = 0xF0FBFF;
    static constexpr unsigned clRed = 0x0000FF;

private:
    // What the base row shows of the record as read before the pricing.
    struct Kept {
        QString trud2Text;
        long double trud4 = 0;
        QString masNetto, masBrutto;
    };
    Kept keep() const;
    // Trud2_Panel by the base kind (kind "G": the machinists' labour of the
    // resource grid, a machine its own TRUD_4); the mass texts into the record.
    void finishBaseRow(const PositionKey& key, const Kept& kept);
    QString machinistsLabour(const PositionKey& key);
    // Trud2_CalcPanel: the consumption of the labour "З1000-0001" in the
    // position's resource part.
    void ShowTrud2CalcPanel(const PositionKey& key);

    TForm1& m_form;
    // The calculation (calculation/), when installed: it stands above the
    // positions and worlds below it have none; without it the calculated row
    // and the machinists' labour stay empty.
    PositionPricing* m_pricing;
    TForm1View& m_view;
};
