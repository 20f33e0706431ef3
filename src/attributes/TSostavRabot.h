#pragma once
// The work composition of one position as the copy, the checks, the reports
// and its dialog read it: the norm's own text, else its table's, both from
// the main window's ZEN\sostav.dbf. A base of type "4" finds the table of a
// position through ZEN\84_91.dbf first (a position missing there keeps its
// own type letter, collection and table).
//
// May call: TSostavText, OpenBase, the dBASE engine.

#include "core/WDbfFile.h"

#include <QByteArray>
#include <QString>

class OpenBase;

namespace dbf {
class Table;
}

class TSostavRabot {
public:
    explicit TSostavRabot(OpenBase& base) : m_base(base) {}
    ~TSostavRabot();
    TSostavRabot(const TSostavRabot&) = delete;
    TSostavRabot& operator=(const TSostavRabot&) = delete;

    // Binds the composition table (may be null or closed: then every text is
    // empty); for a base of type "4" opens ZEN\84_91.dbf (a missing file is
    // reported) and answers whether it opened.
    bool OpenTables(dbf::Table* sostav, const QString& baseType);

    // The position: its key parts as stored and its printable code.
    QByteArray TIP, SBOR, TABL, POZ;
    QString NORM;

    // The norm's own text; false (empty text) for none, an empty code or a
    // table without NORM.
    static bool LoadSostav(dbf::Table& sostav, const QString& normCode, QString& text);
    // The composition of the position; empty without a table, or on a base of
    // type "4" without its correspondence table.
    QString GetSostavText();

private:
    OpenBase& m_base;
    dbf::Table* m_sostav = nullptr;
    bool m_base4 = false;
    WDbfFile::TablePtr m_n84;
};
