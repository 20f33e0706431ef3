#pragma once
// Pieces of the price transfer's step for one resource that depend on no
// base: the marks of a correspondence row, the prices a pair accepted with a
// coefficient gets, and the protocol text of a skipped pair.

#include <QString>

#include <utility>

namespace soot {

// STATUS of a correspondence row (written in the OEM code page): not handled
// yet, a zero source price, compared with its source resource, a price
// written.
inline const QString kStatusNone;
inline const QString kStatusZeroSource = QStringLiteral("N");
inline const QString kStatusCompared = QStringLiteral("К");
inline const QString kStatusWritten = QStringLiteral("R");

// The source's price and second price, each times the coefficient and
// rounded to cents, halves away from zero.
std::pair<long double, long double> ScaledSourcePrices(long double price, long double secondPrice, long double koef);

struct TransferSide {
    QString code; // printable
    QString name;
    QString unit;
};

// The protocol text of a pair the user skipped: the source resource, then the
// current one, each with its name when names are compared and differ and its
// unit when the units differ; lines joined by "\n", the details tabbed.
QString SkipText(const TransferSide& source, const TransferSide& current, bool namesDiffer, bool unitsDiffer);

// A base of a run as its lines name it: the base name (trimmed) and the
// region's code and name.
struct TransferBase {
    QString baseName;
    QString regionCode;
    QString regionName;
};

// The four lines of the run's question: the request, then source, current
// and reference (that line stands whether or not it is used), joined by
// "\n". The protocol's heading is its title and the same three base lines,
// without the question mark (the empty line after it is the caller's).
QString TransferQuestion(const TransferBase& source, const TransferBase& current, const TransferBase& reference);
QString TransferProtocolHeading(const TransferBase& source, const TransferBase& current, const TransferBase& reference);
// The box at the end of a run.
QString TransferDoneText(int processed, int written);

} // namespace soot
