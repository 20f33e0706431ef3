#pragma once
// The parameters of a release through the collection release program
// ("Параметры для выпуска сборников единичных расценок"), without widgets:
// the settings of section ParametersForModuleB8, the rules that enable the
// controls, the values handed to the release and the interval of tables of the
// collection from ZEN/n_tabl.dbf.
//
// 1. UnionZona is stored inverted: 0 means zones with equal prices are united.
// 2. The interval comes from a key-range scan of TSTR_IND over the packed key
//    bytes of the collection (TIP, SBOR) and the base rows (ROST "А"); no
//    filter expression is built from base data.
// 3. A percent that is not a number is refused (ParsePercent false); "," and
//    "." both read as the decimal point.

#include "core/CStr.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace nsPrintSbor {

struct TModuleB8Settings {
    int VarFormVypusk = 0; // 0 with resources, 1 unit rates, 2 unit rates by regions (MS Excel)
    bool UnionZona = true; // zones with equal prices united
    int VidProcent = 0;    // 0 by the norm's resources, 1 one figure for the collection
    QString ValueProcent = QStringLiteral("0");
    int VidPrint = 0; // 0 the current collection, 1 by the contents
    bool CheckVersion = false;
    QString StrVersion;
    bool NoPrintFirstPosition = false;
    bool AddDvoetochie = false;
    bool InputDefisPriCenaZero = false;

    // The keys of the settings file, in their order; missing ones keep their defaults.
    void Load(const QString& iniFile);
    void Save(const QString& iniFile) const;
};

// What the controls allow, from the choices made (the rules of the dialog).
struct TModuleB8Controls {
    bool PercentKindEnabled = true;
    bool ProcentEnabled = false;
    bool TekSbornikEnabled = true;
    bool ForceOglavl = false; // the unit-rate variants are released by the contents
    bool IntervalEnabled = true;
    bool OglavlEnabled = false;
    bool VersionEnabled = false;
    bool UnionZonaEnabled = false;
    bool DefisEnabled = true;
};
TModuleB8Controls ModuleB8Controls(const TModuleB8Settings& s, bool mtsnBase);

// The values handed to the release after "Принять".
struct TModuleB8Params {
    int Variant = 0;
    bool UnionZona = true;
    int VidProcent = 0;
    long double Procent = 0;
    Str::CStr TablStart, TablEnd;
    int VidPrint = 0;
    bool CheckVersion = false;
    Str::CStr StrVersion;
    bool NoPrintFirstPosition = false;
    bool AddDvoetochie = false;
    bool InputDefisPriCenaZero = false; // only with the variant with resources
};
// False when the percent is not a number.
bool ParsePercent(const QString& text, long double& value);
bool GetModuleB8Params(const TModuleB8Settings& s, const QString& tablStart, const QString& tablEnd,
                       TModuleB8Params& out);

// The first and last table of a collection: the printable codes of its base
// rows in TSTR_IND order, each without a final "-", trimmed, and after its
// first "-". printTable makes the printable code of the packed TIP, SBOR and
// TABL. False (the table's box shown) when the table cannot be opened.
using TablePrinter = std::function<QString(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl)>;
bool TableInterval(const QString& baseFolder, const QByteArray& tip, const QByteArray& sbor,
                   const TablePrinter& printTable, QString& first, QString& last);
// The shown text of a printable table code.
QString IntervalText(QString code);

} // namespace nsPrintSbor
