#pragma once
// "6.1 С расходом ресурсов...": the resource part ZEN\r_poz_c.dbf and the
// replacement history ZEN\r_zamena.dbf brought to the layout of the program's
// templates (Kalmora\Shablon\Resurs\): the fields both layouts have copied,
// each packed consumption slice unpacked and packed again at the template's
// width.
//
// Invariants:
//  1. Every value is checked against the template before anything is
//     written; one that would not fit refuses the conversion with a box
//     naming the field and the norm.
//  2. The new tables are written beside the old ones under temporary names
//     and renamed over them only when both are complete, in one write guard:
//     a failure or a cancel leaves every file as it was and removes the
//     temporary ones. The base tables are closed for the renames and opened
//     again in every case.
//  3. One undo snapshot before the first write; ChangeCount rises once when
//     the tables were replaced.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

class TForm1;

namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}

class TForm1ModifRash {
public:
    explicit TForm1ModifRash(TForm1& form) : m_form(form) {}

    // The command; true when the tables were replaced.
    bool ModifRASHrpozcdbfItem1Click();

    // The temporary file a new table is written to before it replaces `target`.
    static QString TempPath(const QString& target);

private:
    struct Conversion;
    struct Packed;
    struct Repacked {
        QByteArray bytes; // the slice at the new width
        bool fits = false;
        bool empty = false;
    };
    // The stored bytes of a packed field (trailing blanks may be cut) repacked
    // into the new field's bytes at `out`; false when a slice holds more
    // digits than the new width takes, or a slice past the new field's slices
    // is not empty.
    bool Repack(QByteArrayView field, const Packed& p, char* out) const;
    // Slices repacked so far at one pair of widths: old bytes (up to eight as
    // a number, longer ones as bytes) -> the slice at the new width.
    struct Memo {
        QHash<quint64, Repacked> shortSlices;
        QHash<QByteArray, Repacked> longSlices;
    };
    // One slice of the old width; consumptions repeat, so each distinct slice is repacked once.
    const Repacked& RepackSlice(const char* slice, const Packed& p, Memo& memo) const;
    // Checks every record of the old table against the template; an empty
    // text when all fit, else the refusal.
    QString Check(dbf::Table& old, const Conversion& c);
    // Writes the new table at `temp`: every record in one pass, appended in large writes.
    void Write(dbf::Table& old, const QString& templatePath, const QString& temp, const Conversion& c,
               ui::Feedback& progress);
    QString NormOf(dbf::Table& table) const;

    TForm1& m_form;
    // By old and new width.
    mutable QHash<quint32, Memo> m_repacked;
};
