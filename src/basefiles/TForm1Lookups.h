#pragma once
// Look-ups of positions of the open base that every part uses: the display
// name of a position (its own name rows and the common part of the name
// dictionary), the name of an ABC code, the display code of a resource key.
// They read by key through O_POZ_Table2, N_POZ_Table and the ABC tables and
// never filter or scan; O_POZ_Table (the lists) does not move.

#include "basefiles/ResursNames.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TForm1;

class TForm1Lookups {
public:
    explicit TForm1Lookups(TForm1& form) : m_form(form) {}

    // The parts GetPositionNaim assembles a name from.
    using NaimParts = ResursNames::NaimParts;

    // The display name of a position (key as stored, parts of 3 bytes): the
    // common part, a blank and the own part; the own part alone when KOD_NAIM
    // is FE FE FE; the accrual's name for an "н" code. kei: KEI of the last
    // name row; found: the position has a main row (the accrual is known).
    QString GetPositionNaim(const PositionKey& key, QByteArray& kei, bool& found, NaimParts* parts = nullptr) const;
    // The duplicate check of a new position: true when a position of the key
    // exists (its letter taken in upper case), named in a warning under
    // `caption`; a key that cannot be read counts as missing.
    bool CheckDoubleResurs(const QString& kod, const PositionKey& key, const QString& caption) const;
    // The name of an ABC code (packed SBOR) from DOP\abc_0.dbf with its
    // continuation in DOP\abc_n.dbf; kei and found as above.
    QString GetAbcNaim(QByteArrayView kodAbc, QByteArray& kei, bool& found) const;

    // The display code (OEM) of a stored resource key TIP+SBOR+TABL+POZ in a
    // base of type baseType: kind "4" and "н" keys by their collection, "о"
    // keys by their product code and suffix, the rest through Sbor_NORM_up;
    // empty for a blank letter or a key the library cannot print. printed,
    // when given, gets the key as Sbor_NORM_up took it and its print (both
    // empty when the code was made otherwise).
    struct KeyPrint {
        QByteArray key, print;
    };
    QByteArray MakeKodResursa(QByteArrayView key, const QString& baseType, KeyPrint* printed = nullptr) const;

    // The code modes of a base: nb.ini of the folder (stored form), section
    // Calculation, keys KodRemontSbornik_GESN and KodPerevozki2022; 0 when missing.
    static int ReadNBKodRemontSbornik(const QString& baseFolder);
    static int ReadNBKodPerevozki2022(const QString& baseFolder);

private:
    TForm1& m_form;
};
