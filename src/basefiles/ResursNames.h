#pragma once
// The names of a resource part's resources over the tables of a base, the
// open one or another: a position's name rows with the common part of the
// name dictionary, an ABC code with its continuation, a product code (OKP)
// of a norm or of the book, a resource of the extended resource book. The
// caller gives the tables; each look-up moves only the cursor it is given.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TCommonDLL;

namespace dbf {
class Table;
}

namespace ResursNames {

// The parts a position's name is assembled from.
struct NaimParts {
    QString Common;     // the name dictionary's part, trimmed
    QString Own;        // the rows of the position, trimmed
    QByteArray KodNaim; // KOD_NAIM of the main row as stored
    QString Raw;        // common and own texts as joined, untrimmed
};

// The name of a position (key as stored) from `positions` (TSTPR_IND for the
// while) and the common part from `names` (KNR_IND): the common part, a blank
// and the own part; the own part alone when KOD_NAIM is FE FE FE. kei: KEI of
// the last name row; found: the main row is there. " " for a closed table.
QString PositionNaim(dbf::Table* positions, dbf::Table* names, const PositionKey& key, QByteArray& kei, bool& found,
                     NaimParts* parts = nullptr);
// The name of an ABC code (packed SBOR) from abc_0.dbf, continued by the
// record N_NAIM of abc_n.dbf.
QString AbcNaim(dbf::Table* abc0, dbf::Table* abcN, const TCommonDLL* dll, QByteArrayView kodAbc, QByteArray& kei,
                bool& found);
// The name of a product code in the book okp0000.dbf; kei two blanks when
// it is not there.
QString OkpNaim(dbf::Table* okp, const QByteArray& kodOkp, QByteArray& kei, bool& found);
// The name of a product code among a norm's resources of Resursy0.dbf: by
// ID_RES when the table and the identifier have one, else the first of the
// code whose RASH_ equals the consumption; kei "!" when none.
QString NormOkpNaim(dbf::Table* resursy0, const QByteArray& normKey, const QByteArray& kodOkp, const QString& rashod,
                    const QByteArray& idRes, QByteArray& kei, bool& found);
// A resource of a norm in the extended resource book resursy.dbf
// (TSTPID_IND for the while): NAIM_W continued by NAIM_W1, KEI; alt and src
// only when the book has ALT_RES and SRC_RES.
// Whether the book has any row of the norm: without, ExtendedBookResurs finds
// none of its resources.
bool ExtendedBookHasNorm(dbf::Table* book, const QByteArray& normKey);
bool ExtendedBookResurs(dbf::Table* book, const QByteArray& normKey, const QByteArray& resursKey,
                        const QByteArray& idRes, QString& name, QByteArray& kei, QString* alt = nullptr,
                        QString* src = nullptr);

} // namespace ResursNames
