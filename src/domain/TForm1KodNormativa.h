#pragma once
// Display codes of positions, made by the support library from the stored
// key in the code modes of the base the key belongs to, and the look-ups of
// one attribute of a position through O_POZ_Table2 (TSTPR_IND, main row);
// none of them moves O_POZ_Table.

#include "core/ClGetKod.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TForm1;

namespace dbf {
class Table;
}

class TForm1KodNormativa {
public:
    explicit TForm1KodNormativa(TForm1& form) : m_form(form) {}

    // The display code of a position of the open base (key as stored, TIP in
    // OEM): empty for a blank type letter or when the library refuses the
    // key; a type Ы position with a stored NORM shows that text.
    QString MakeKodNormativa(const PositionKey& key) const;
    // The same for a key of another base, in that base's type and modes.
    QString MakeKodNormativaNB(const PositionKey& key, const QString& baseType, bool repairMode,
                               bool base2022Mode) const;
    // The edition (RED unpacked, trimmed, OEM) of the position's main row;
    // empty when there is none.
    QByteArray GetRedNormativaByKey(const PositionKey& key) const;
    // The determinant of a position: OPR of its main row (Latin H and K read
    // as Cyrillic Н and К); "Б" when empty or when the position is missing.
    QString GetOprPosition(const PositionKey& key) const;
    // The number the status bar shows for a determinant: its letter's 1251
    // code plus 63 as a signed byte (Б 0, В 1, А -1).
    static int OprNumber(const QString& opr);
    // False when a material's own unit differs from `kei` (trailing blanks
    // ignored); true for other kinds and positions not found.
    bool CheckMaterialKei(const PositionKey& key, QByteArrayView kei) const;

    // A typed code into its stored key parts for a base kind letter
    // (ResursKodParser.h); false for a bad code, which is named in a warning
    // when showMessages.
    bool ParseKod(const QString& code, char kind, bool showMessages, ClGetKod::Parts& parts) const;

    // Fields of the row a data set stands on.
    // The ordinal number: NP0 unpacked ("999999" and "-" none), "-" and NP1
    // when given.
    QString GetNomerPP(dbf::Table& positions, QString* np0 = nullptr, QString* np1 = nullptr) const;
    // RED unpacked and trimmed (OEM); empty without the field.
    QByteArray GetRedNormativa(dbf::Table& positions) const;
    // RED_FGU_W trimmed; empty without the field.
    static QString GetRedFguW(dbf::Table& positions);

    // O_POZ_Table2 on the main row of a key by TSTPR_IND, the type letter as
    // given; null when the table is closed, lacks the row or fails.
    static dbf::Table* FindMainRow(TForm1& form, const PositionKey& key, const QByteArray& tip);

private:
    // FindMainRow with the key's own letter.
    dbf::Table* mainRow(const PositionKey& key) const;
    QByteArray unpacked(const QByteArray& packed, int width) const;

    TForm1& m_form;
};
