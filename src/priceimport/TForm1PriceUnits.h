#pragma once
// The unit of a base position by its display code, for the unit check of
// price-list materials.

#include <QString>

class TForm1;

class TForm1PriceUnits {
public:
    explicit TForm1PriceUnits(TForm1& form) : m_form(form) {}

    // The code trimmed, its first letter upper-cased and split for the kind
    // of the base; the unit name of that position. Empty for an empty code,
    // one that cannot be split, or a position or unit that is missing.
    QString GetEdIzmByKod(const QString& code);

private:
    TForm1& m_form;
};
