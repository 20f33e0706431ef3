#pragma once
// The collections of a base folder's ZEN\n_knig.dbf for the choosers of
// several collections: the base rows (growth letter "А") in TS_IND order, each
// with its stored key, display code and whole name (its rows joined; NAIM_W
// when the table has it, else NAIM from OEM).

#include <QByteArray>
#include <QString>

#include <vector>

class TForm1;

struct stSborniki {
    QByteArray TIP; // OEM
    QByteArray SBOR;
    QByteArray TABL;
    bool operator==(const stSborniki&) const = default;
};

struct SbornikLine {
    stSborniki key;
    QString kod;
    QString naim;
};

// Mode 0 every collection, 1 those whose letter passes WResurs::IsKodGroupE.
// Codes by the open base's type; CurSbornik is left alone. Empty when the
// table cannot be opened (WDbfFile's box). `collections`, when given, gets
// the number of collections the table holds, whatever the mode.
std::vector<SbornikLine> ReadSbornikLines(TForm1& form, const QString& baseFolder, int mode,
                                          int* collections = nullptr);

// The ten categories a choice of collections by category ticks, in the order
// of its flags: the kinds of unit-rate collections (core/RateCollectionKinds.h).
const std::vector<QString>& SbornikCategoryNames();
