#pragma once
// The fuel and energy rows of a machine against the resources of the open
// base: the material price of a code in the current region, the cost of a
// consumption, the unit of the resource and the hint of a code box.

#include "core/ClGetKod.h"

#include <QString>

#include <optional>

class TForm1;

class TAddResursFuel {
public:
    explicit TAddResursFuel(TForm1& form) : m_form(form) {}

    // The key of a code (trimmed, first letter upper-cased); none when it
    // does not split.
    std::optional<ClGetKod::Parts> Split(const QString& code) const;
    // The unit name of the code's position; none when the code does not
    // split or names no position.
    std::optional<QString> ResursUnit(const QString& code) const;
    // C5 of the code in the current region from the materials price file
    // (whatever the resource's kind); 0 for an empty or unknown code.
    long double GetMaterialPrice(const QString& code) const;
    // The same; none when the code does not split, the file has no row of it
    // or no C5 field of the region.
    std::optional<long double> FindMaterialPrice(const QString& code) const;
    // What a consumption counted in the unit of a unit code is multiplied by
    // to be counted in the unit of the code's resource (1 when the code does
    // not split).
    long double UnitFactor(const QString& code, const QByteArray& kei) const;
    // halfAwayTolerant(price × consumption, 2).
    long double CalcFuelCost(const QString& code, long double consumption) const;
    // The same for a consumption counted in the unit of a unit code.
    long double CalcFuelCostByKei(const QString& code, const QByteArray& kei, long double consumption) const;
    // "\"name\". С1=price money  Ед. изм.: unit"; empty for an empty code
    // or one that does not split.
    QString MakeResursHint(const QString& code) const;

private:
    TForm1& m_form;
};
