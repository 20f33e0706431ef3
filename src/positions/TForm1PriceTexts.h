#pragma once
// The C1 and C2 texts of a position as the grids show them, read into a
// record of the caller's (never the window's current position): C1 of a
// labour, material, machine or freight-transport position, C2 of the first
// three. The texts come from TForm1Texts::FloatToStr2.

#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"

#include <QByteArrayView>
#include <QString>

class TForm1;

class TForm1PriceTexts {
public:
    explicit TForm1PriceTexts(TForm1& form) : m_form(form) {}

    // TIP as stored (OEM); SBOR, TABL, POZ brought to three bytes here. For
    // kinds other than l, c, p, x, t: "" with value 0 and `read` untouched.
    // Freight transport (t): C2 + C3 + C5 + NR_R + SP_R, each below 1e-8
    // counted as 0 (in `read` too). Empty below 1e-8 in magnitude.
    QString GetC1Text(const PositionKey& key, long double& value, PositionRecords::stNormativRead& read);
    // The resource's second price for l, c, p, x; "" unless above 0.
    QString GetC2Text(const PositionKey& key, long double& value, PositionRecords::stNormativRead& read);

    // The same texts of a position of the price kind `kind` already read
    // (a read in many regions gives one a region).
    static QString C1TextOf(char kind, PositionRecords::stNormativRead& read, long double& value);
    static QString C2TextOf(char kind, const PositionRecords::stNormativRead& read, long double& value);

    // The price kind letter of a type letter (OEM), 0 for none.
    char PriceKind(QByteArrayView tip) const;

private:
    TForm1& m_form;
};
