#pragma once
// Work-composition texts in ZEN\sostav.dbf: a text is stored as consecutive
// pieces of the name field's width (NAIM_W in 1251, else NAIM in OEM), rows
// ROST 128, 129, ... up to 255 (at most 128 pieces). Norm form: rows keyed by
// TIP, SBOR, TABL and NORM = the norm's printable code (OEM); table form:
// NORM blank or missing. Readers join the pieces and add one blank after a
// piece shorter than the field (the table layer drops trailing blanks).

#include <QByteArrayView>
#include <QString>

namespace dbf {
class Table;
}

class TSostavText {
public:
    static constexpr int kMaxRows = 128;

    // The norm's own text: 1 when it has rows, else 0 with an empty text (also
    // for an empty code or a table without NORM). Index and record put back.
    static int LoadSostav(dbf::Table& sostav, const QString& normCode, QString& text);
    // The norm's own text (1) or its table's text (2); the table's index and
    // record are put back.
    static int LoadSostavText(dbf::Table& sostav, QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl,
                              const QString& normCode, QString& text);

    // Whether the text takes at most 128 pieces of the table's name field.
    static bool FitsRows(dbf::Table& sostav, const QString& text);

    enum class Result { Written, TooLong, Failed };
    // Replaces the stored text: the norm form when normScope and the table has
    // NORM, or for the type letter "*"; the table form deletes every row of
    // the table. Line breaks are dropped. A text of more than 128 pieces is
    // refused before anything is deleted; the rows are deleted and written
    // under one write guard (Failed: nothing changed, the box was shown).
    static Result WriteRaszenka(dbf::Table& sostav, const QString& text, bool normScope, const QString& normCode,
                                QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl);

private:
    static QByteArray storedText(dbf::Table& sostav, const QString& text);
};
