#pragma once
// Collection codes and the current collection: stored keys of collections
// (TIP, packed SBOR, TABL) into display codes and typed codes into keys by the
// rules of a base type, and the current collection CurSbornik filled from
// ZEN\n_knig.dbf. The collection chooser and every part that shows or takes a
// collection code use them; nothing is kept between calls.

#include "collections/TSbornicTypeDiapason.h"
#include "contents/TForm1Oglavl.h"
#include "ground/SbornikState.h"

namespace dbf {
class Table;
}

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TForm1;

class TForm1Sbornik {
public:
    explicit TForm1Sbornik(TForm1& form) : m_form(form) {}

    // The display code by the open base's type. Makes the three arguments the
    // key of CurSbornik first (other parts rely on it); the rest of the record
    // is left as it is.
    QString MakeKodSbornika(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl);
    // The display code by the given base type; the record is left alone.
    // "M": letter, 2 places, ".", 4 places; "4": letter, 6 places and "-" with
    // the part letter when TABL begins with one; others: letter and 6 places.
    QString MakeKodSbornikaByType(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                                  const QString& baseType) const;
    // The key of a typed collection code (letter case ignored, blanks around
    // it dropped) for the base type (empty: the open base's). False for a
    // code of type "M" with more than two characters before the point.
    bool ParseKodSbornika(const QString& code, QByteArray& tip, QByteArray& sbor, QByteArray& tabl,
                          const QString& baseType) const;

    // A literal range bound (code page 1251) as the key ParseKodSbornika
    // makes of it for the open base: TIP followed by the packed SBOR; empty
    // for an empty bound.
    QByteArray MakeDiapasonKey(const QByteArray& bound) const;
    // The collection types of the open base's kind, bounds as keys.
    TSbornicTypeDiapason<QByteArray> SbornicTypes() const;
    // The code a collection is looked up by in SbornicTypes(): TIP and SBOR
    // as stored, SBOR padded with blanks to 3.
    static QByteArray DiapasonCode(const QByteArray& tip, const QByteArray& sbor);
    // The collection type of a stored key among the code ranges of the open
    // base's kind; 0 when no range holds it.
    int SbornikType(const QByteArray& tip, const QByteArray& sbor) const;
    // The contents records of the open base over its collection types.
    TForm1Oglavl Oglavl() const;

    // Whether a typed collection code is a type letter and a number that
    // ParseKodSbornika keeps whole: kind "M" at most two digits, ".", at most
    // four; other kinds at most six digits.
    static bool IsWellFormedKodSbornika(const QString& code, const QString& baseType);
    // The warning for a collection code ParseKodSbornika cannot take.
    static QString BadKodSbornikaText(const QString& code);
    // A key part (SBOR, TABL) as a 3-byte field holds it: blanks the table
    // layer dropped put back.
    static QByteArray Padded3(QByteArray text);
    // The whole name of a collection of ZEN\n_knig.dbf, its rows "А", "Б",
    // ... joined (NAIM_W when the table has it, else NAIM from OEM),
    // trimmed. Searches `names` through TSR_IND (its cursor moves, its tag
    // is put back); `fallback` when the rows cannot be read that way.
    static QString ReadSbornikName(dbf::Table& names, const QByteArray& tip, const QByteArray& sbor,
                                   const QString& fallback);
    // The name field of the current row of a collections table, trimmed.
    static QString RowName(dbf::Table& table);

    // Fills CurSbornik from the collection's row of ZEN\n_knig.dbf; 1 when
    // found, 0 (the record untouched) when not or when the table cannot be
    // opened (its box says why).
    int SelectSbornik(const QByteArray& tip, const QByteArray& sbor);
    // As SelectSbornik into the caller's record (CurSbornik's key still
    // becomes the found key).
    int GetSbornik(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                   SbornikState::tSbornik& record);
    // The first collection of the base (TS_IND order) becomes current, with
    // no node; an empty collections table leaves an empty record.
    void LoadSborniki();

private:
    // Opens n_knig.dbf on TS_IND and fills `record` from the row `seek`
    // chooses (nullopt: the first row). 1 found, 0 not, -1 no table.
    int fill(const QList<QByteArray>* seek, SbornikState::tSbornik& record);

    TForm1& m_form;
};
