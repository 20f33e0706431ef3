#pragma once
// The rows of the resource chooser TResursDialog1: the positions of one base
// (ZEN/o_poz.dbf of its folder, TSTPR_IND order) whose type letter is one of
// the offered ones, first rows only (ROST "А"), in a grid model. A row's
// display code, name and unit come from that base's own tables, so a base
// other than the open one shows its own names. Searches by code (the nearest
// key at or after it) and by a word of the name (from the row after the
// current one).
//
// May call: TForm1KodNormativa, WNameDictionary, WEdIzm, the grid model, the
// dBASE engine. Never shows a box.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <memory>

class TForm1;

namespace dbf {
class Table;
}
namespace grid {
class TableModel;
}

class ResursPicker {
public:
    // The letters offered: С and П share a switch.
    struct Kinds {
        bool C = true;
        bool X = true;
        bool Z = true;
        bool T = false;
    };

    explicit ResursPicker(TForm1& form);
    ~ResursPicker();

    // The positions table of a base folder (stored form, trailing separator).
    static QString PositionsPath(const QString& folder);
    // The filter of the offered letters (OEM): TIP one of С, Х, З, П, Т, a
    // letter switched off written as "-", and ROST "А".
    static QByteArray Filter(const Kinds& kinds);
    // A character typed into the code box: upper-cased, then Latin look-alikes
    // and the keys of the Russian layout ("{" Х, "[" х) made Cyrillic.
    static QChar KodKey(QChar typed);

    // Opens the base's positions with the columns "Код ресурса",
    // "Наименование ресурса", "Ед. изм.". False when the positions table is
    // missing; throws dbf::DbfError when it cannot be read. The names and units
    // tables are optional.
    bool Open(const QString& folder, const QString& tipNB, const Kinds& kinds);
    void Close();
    grid::TableModel& Model() const { return *m_model; }
    int RowCount() const;

    // The cells of a row of the positions table (its main row).
    QString Kod(dbf::Table& record) const;
    QString Naim(dbf::Table& record) const;
    QString EdIzm(dbf::Table& record) const;
    // The same for a row of the grid; empty for none.
    QString KodOfRow(int row) const;
    QString NaimOfRow(int row) const;

    // The row of the nearest position at or after a typed code (upper-cased,
    // parsed for the base's letter); -1 for an empty text, a code that does
    // not parse or no rows.
    int FindByKod(const QString& text) const;
    // The first row after `current` whose name (lower case) holds the text
    // (trimmed, lower case); -1 when none or the positions have no name field.
    int FindByName(const QString& text, int current) const;

private:
    PositionKey keyOf(dbf::Table& record) const;

    TForm1& m_form;
    std::unique_ptr<grid::TableModel> m_model;
    QString m_tipNB;
    bool m_openBase = true;
    std::unique_ptr<dbf::Table> m_positions; // name rows by key
    std::unique_ptr<dbf::Table> m_names;
    std::unique_ptr<dbf::Table> m_units;
};
