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
#include <optional>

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

    // A packed field of `slices` slices of the old width repacked to the new
    // width: empty optional when a slice holds more digits than the new one
    // takes.
    std::optional<QByteArray> Repack(QByteArrayView field, int oldWidth, int newWidth, int slices) const;

private:
    struct Conversion;
    // Checks every record of the old table against the template; an empty
    // text when all fit, else the refusal.
    QString Check(dbf::Table& old, const Conversion& c);
    // Writes the new table at `temp`.
    void Write(dbf::Table& old, const QString& templatePath, const QString& temp, const Conversion& c,
               ui::Feedback& progress);
    QString NormOf(dbf::Table& table) const;

    TForm1& m_form;
    // Slices repacked so far (old bytes and widths -> new bytes; empty: does not fit).
    mutable QHash<QByteArray, std::optional<QByteArray>> m_repacked;
};
