#pragma once
// What "Просмотр файлов dBASE" does with the open file, without its window:
// the row's TSTP key and display code, the forward searches over the grid's
// rows (a column's text, a typed code), and the fill of the position key
// fields TIP, SBOR, TABL and POZ from a column of typed codes. Codes follow
// the rules of the open base (its type code and its two code modes).
//
// Searches start at the row after the current one, never wrap and answer the
// row found or -1. The grid's bytes are never converted: a typed search text
// is taken to the code page the grid shows.

#include "core/ClGetKod.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

class TForm1;

namespace dbf {
class Table;
struct FieldDef;
} // namespace dbf

namespace grid {
class TableModel;
}

class TViewDbfFile {
public:
    static const QString kFillCaption; // "Заполнить поля TSTP", the undo step of a base file

    explicit TViewDbfFile(TForm1& form) : m_form(form) {}

    // All four of TIP, SBOR, TABL and POZ.
    static bool HasPositionKey(const QList<dbf::FieldDef>& fields);
    // TIP, then SBOR, TABL and POZ padded with blanks to three bytes each.
    static QByteArray TstpKey(dbf::Table& record);

    // The display code of the record's position; empty without the key fields.
    QString DisplayCode(dbf::Table& record) const;

    // The first row after `current` whose field holds the text (case-sensitive,
    // bytes of the shown code page: OEM when `oem`, else 1251); -1 for an empty
    // text, a field the file lacks or no match.
    static int FindInColumn(const grid::TableModel& rows, const QString& field, const QString& text, bool oem,
                            int current);
    // The first row after `current` whose TSTP key is the code's; -1 when none.
    // A code the base's rules refuse gives the box "Неверный код" under the
    // caption, no search and kBadKod.
    static constexpr int kBadKod = -2;
    int FindByKod(const grid::TableModel& rows, const QString& code, int current, const QString& caption) const;

    // The stored parts of a typed code, or false; no box.
    bool SplitKod(const QString& code, ClGetKod::Parts& parts) const;

    // Rewrites TIP, SBOR, TABL and POZ of the records from the typed code in
    // their field `source` (read as OEM when `oem`, else as 1251), in the
    // order given, after the question "Заполнить поля TIP, SBOR, TABL, POZ в
    // файле %s?" (only Yes goes on). A text that is no code gets the box
    // "Некорректный код: \"text\"" and its record is left; the others are
    // written (WriteDbfFile: a base file as one undo step, any other whole or
    // not at all). False when nothing was written: No, a source field the
    // file lacks, or a failure (one box).
    bool FillFieldTSTP(const QString& path, const QString& source, const std::vector<quint32>& recNos, bool oem,
                       const QString& caption) const;

private:
    TForm1& m_form;
};
