#pragma once
// The factor between the units of measure of a resource in two bases: what a
// price per the source unit is multiplied by to give the price per the target
// unit ("100 кг" against "т" gives 0.1, "пара" against "шт." gives 2). A pure
// function of the two texts.
//
// A unit is a leading number (its digits only; none counts as 1) and a name,
// lowered by the Windows rules and cut at its first blank ("т груза" is "т").
// Equal names match; other names only as a pair of the fixed table
// ("кг"/"т", "м2"/"дм2", "шт."/"пара", "м"/"п.м", ...), exactly as written.

#include <QString>

class TForm1EdIzmKoef {
public:
    // True with the factor when the units match; false otherwise (the factor
    // then holds the ratio of the two numbers, which callers do not use).
    static bool GetEdIzmKoef(const QString& target, const QString& source, long double& factor);
    // A lowered, trimmed unit text split into its leading digits and its name.
    static void SplitEdIzm(const QString& text, QString& number, QString& name);
};
