#pragma once
// The rates of the price frames (overhead, profit, winter rises) as their
// fields show and read them: a set rate shows with ",", an unset one (-1.0)
// is an empty field; a field is read with "," or "." whatever the desktop's
// locale. A rate of 0 is a rate: it shows "0" and is stored as 0.

#include <QString>

#include <optional>

namespace BasAdjust {

class TFPrcValues {
public:
    static QString RateText(double rate);
    // -1.0 for an empty field; nullopt for a text that is no number (the
    // field refuses it).
    static std::optional<double> RateOf(const QString& text);
};

} // namespace BasAdjust
