#pragma once
// Test data of the collection releases, written over a generated base of
// kind "G": the technical parts of two unit-rate collections and the
// variants of the enlarged norms. docs/FORMATS.md (Generated bases) gives
// the rows.

#include <QString>

#include <vector>

class QCommandLineParser;

namespace basegen {

struct Options;
struct Plan;

// TT_Print\tt_print.dbf and a folder of texts for each of the first two
// collections of "Е" rates: the first named by its display code, the second
// in lower case; the rows name the file in another letter case, and one row
// names "..\..\x", with x.rtf in the base folder for it to miss.
void writeTechParts(const QString& baseFolder, const Plan& plan);
// The technical part's text of a collection of that display code.
QString techPartText(const QString& kodSbornika);

// A limited expense of the first enlarged norm as --ukrup-variants writes it,
// its texts as stored.
struct UkrupLimit {
    const char* id;
    const char* value;    // LIMITVALUE
    const char* unit;     // ED_IZ_W
    const char* valueTek; // LIMVAL_TEK
    const char* calc;     // LIMIT_CALC
    const char* calcTek;  // LIMCAL_TEK
};
// Every code the cost rows name, in table order: "0011" twice, "0002" with a
// decimal comma, "0003" with a blank inside its current amount.
const std::vector<UkrupLimit>& ukrupFirstNormLimits();

// UKRUP\ResDeltK.dbf with a row for every resource of every enlarged norm but
// the first (DELTA 0.5 labour, 2.25 a machine, 1.5 any other; K 0.8 a machine,
// else 1), the limits of the first enlarged norm replaced by
// ukrupFirstNormLimits(), and the "0011" limits of the second removed.
void writeUkrupVariants(const QString& baseFolder, const Plan& plan, bool withOptional = true);
// The DELTA and K of a resource of that type letter (upper case).
double ukrupDelta(QChar letter);
double ukrupK(QChar letter);

// kalmora-mkbase: --tt-print and --ukrup-variants.
void addReleaseOptions(QCommandLineParser& parser);
// Runs the options for the base generated into baseFolder; nothing without them.
void runReleaseOptions(const QCommandLineParser& parser, const QString& baseFolder, const Options& options);

} // namespace basegen
