#pragma once
// The name dictionary n_poz.dbf of a base: common parts of position names.
// An entry is rows sharing KOD_NAIM (the number 1 ... 999999 right-aligned in
// six characters and packed, stored as packed, docs/FORMATS.md), ROST the
// Windows letters "А", "Б", ... in OEM (at most 64 rows), each row one piece
// of the text of the name field's width (NAIM_W in 1251, else NAIM in OEM).
// A table with both fields gets each piece in NAIM (OEM) too.
// Readers join the pieces and add one blank after a piece shorter than the
// field. The code FE FE FE means "no entry".
//
// The search works on a list of whole texts loaded once and kept in step by
// the writes made through this object.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TCommonDLL;

namespace dbf {
class Table;
}

class WNameDictionary {
public:
    static constexpr int kMaxRows = 64;
    static constexpr int kMaxNumber = 999999;

    // The code of an entry number.
    static QByteArray KodOfNumber(const TCommonDLL& dll, int number);
    // The first code from `start` with no entry (start moves past it); empty
    // when every number up to 999999 is taken. Index and record put back.
    static QByteArray NewKodNaim(dbf::Table& names, const TCommonDLL& dll, int& start);
    // The display name of a position: the entry under its KOD_NAIM, a blank
    // and its own name rows; the own name alone when KOD_NAIM is FE FE FE.
    // positions on TSTPR_IND, names on KNR_IND. Empty without a main row.
    static QString GetPositionNaim(dbf::Table& positions, dbf::Table& names, const PositionKey& key);
    // The whole text of an entry; empty for a code without rows.
    static QString GetName(dbf::Table& names, const QByteArray& code);
    // Appends the rows of an entry; false (nothing written) for an empty text
    // or one of more than 64 pieces.
    static bool WriteName(dbf::Table& names, const QByteArray& code, const QString& text);
    // Deletes every row of an entry.
    static void DeleteName(dbf::Table& names, const QByteArray& code);

    struct Entry {
        QByteArray code;
        QString text;
    };
    // The list of whole texts in the order of the texts.
    void Load(dbf::Table& names);
    const QList<Entry>& Entries() const { return m_entries; }
    // The code of the entry whose whole text equals the text; empty when none.
    QByteArray FindName(const QString& text) const;
    // The first entry whose text begins with the text; -1 when none.
    int FindPrefix(const QString& text, bool caseSensitive) const;
    // Keep the list in step with a write.
    void Put(const QByteArray& code, const QString& text);
    void Remove(const QByteArray& code);

private:
    QList<Entry> m_entries;
};
