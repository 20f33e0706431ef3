#pragma once
// The comparison of one position of the open base (current) with its match
// in a second base: the comparisons the switches of the run ask for, in a
// fixed order, each difference one numbered line of the protocol naming the
// current value first. Both sides come as plain records the run read.

#include "comparison/CompareSettings.h"
#include "comparison/ComparisonProtocol.h"

#include <QString>

#include <array>
#include <functional>

// A fuel or energy component of a machine: unit names as looked up.
struct FuelPart {
    QString kod, edIzm;
    long double rash = 0, cost = 0;
};

// One side of a compared position.
struct ComparedSide {
    QString name, edIzm, sostav, opred, kodOkp, version;
    QString alt, src;
    // Unit rate: C2, C3, C4, C5 and the overheads and profit amounts.
    long double c2 = 0, c3 = 0, c4 = 0, c5 = 0, nr = 0, sp = 0;
    // Resource: the main and the second price.
    long double price1 = 0, price2 = 0;
    // Unit rate: the mass as written, its unit name and its name.
    QString mass, massEdIzm, massName;
    // Labour: the tariff coefficient.
    long double k2 = 0;
    // Machine.
    long double amort = 0, rto = 0, zamena = 0, smazka = 0, zpb = 0;
    std::array<FuelPart, 5> fuels; // petrol, diesel, electricity, air, hydraulic fluid
    long double machinists = 0, nrX = 0, nrPrc = 0, spX = 0, spPrc = 0;
    // Material.
    QString cargoClass;
    long double tr = 0, trPrc = 0, store = 0, storePrc = 0;
    QString masN, masNEdIzm, masB, masBEdIzm;
    long double volume = 0, area = 0, length = 0;
    QString volumeEdIzm, areaEdIzm, lengthEdIzm;
};

// The correspondence in force for a position: k of its record (1 without
// one); direct when the table is read as stored (its old codes the second
// base's), clear when the user swapped its bases.
struct SootState {
    bool used = false;
    long double k = 1.0L;
    bool direct = true;
};

// What the current side has of the optional fields.
struct CurrentFields {
    bool hasAlt = false, hasSrc = false;
};

// The factor from one unit's rest to the other's (true when they match).
using UnitFactor = std::function<bool(const QString& from, const QString& to, long double& factor)>;

class PositionCompare {
public:
    PositionCompare(ComparisonProtocol& protocol, const CompareSettings& settings, UnitFactor unitFactor);

    // Every comparison of a matched position; kod is its display code, tip
    // its type letter.
    void Compare(const QString& kod, const QString& tip, const ComparedSide& current, const ComparedSide& second,
                 const SootState& soot, const CurrentFields& fields);

    // True when nothing was written. Kind 0 percent, 1 coefficient; others
    // write only the zero-price lines.
    bool CompareCenaParam(const QString& kod, const QString& label, long double a, long double b, long double t,
                          int kind);
    // One component of a machine; true when nothing was written.
    bool CompareResursSost(const QString& kod, const QString& label, bool codes, bool prices, long double t, int kind,
                           const FuelPart& current, const FuelPart& second);

    // The leading count ("100", "0,5") and the rest (from the first other
    // character); without a count "1" and " " before the whole text.
    static void SplitEdIzm(const QString& text, QString& count, QString& rest);
    // The units of the two sides made comparable through the coefficient k
    // of a correspondence: the second side's count divided by k when direct,
    // the current side's otherwise; a count with a decimal point or comma is
    // left alone. multiples: a rest the other names through the factor.
    static void ConvertEdIzmByKoeff(QString& current, QString& second, bool direct, long double k, bool multiples,
                                    const UnitFactor& factor);

    // A determinant as its number (first character's code plus 63, as a
    // signed byte); empty stays empty.
    static QString OpredNumber(const QString& opred);

private:
    void line(const QString& kod, const QString& text);
    bool differ(const QString& a, const QString& b, const CleaningSet& set) const;
    void prices(const QString& kod, const ComparedSide& current, const ComparedSide& second, const SootState& soot,
                bool& stop);
    void physical(const QString& kod, const ComparedSide& current, const ComparedSide& second);

    ComparisonProtocol& m_protocol;
    const CompareSettings& m_s;
    UnitFactor m_factor;
    long double m_t;
};
