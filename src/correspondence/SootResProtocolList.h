#pragma once
// The list protocol_soot_res.dbf as the tool window shows it: its rows (the
// records in file order) beside the source base it was made for, each row's
// six texts (code, name, unit, С1, С2, mass) read from the source base by the
// row's key once and cached; a change notice of the file drops the cache and
// takes the rows again, then calls `changed`. A key the source base no longer
// holds gives empty texts (the code stays).
//
// Deleting rows is a write of the list alone, which is a work file outside the
// undo steps. Close packs the file, so the deleted rows are gone from it.
//
// May call: the table engine, WNormBase over the source (read only).

#include "domain/PositionKey.h"
#include "platform/base/Publisher.h"
#include "secondbase/SecondBase.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class TForm1;
class WNormBase;

namespace dbf {
class Table;
}

class SootResProtocolList {
public:
    explicit SootResProtocolList(TForm1& form);
    ~SootResProtocolList();

    enum Column { Kod, Naim, EdIzm, C1, C2, Massa, ColumnCount };

    // Opens the list of the open base's folder and the source base. False,
    // with nothing held open, when either cannot be opened.
    bool Open(const SecondBase& source);
    // Closes the source base and the list, packing its file.
    void Close();
    bool IsOpen() const { return m_table != nullptr; }
    const SecondBase& Source() const { return m_source; }
    WNormBase& SourceBase() { return *m_base; }

    int RowCount() const { return int(m_rows.size()); }
    PositionKey Key(int row) const;
    // Texts of a row: the code (the source base's printable code), the name,
    // the unit, С1 and С2 (two decimals, empty when not above 0), the mass.
    QString Text(int row, int column);
    // The first row after `from` whose name matches the text without regard
    // to case: contains it (soft) or equals it; an empty text matches only an
    // empty name. -1 without one; the search does not wrap.
    int FindInList(int from, const QString& text, bool soft);
    // Deletes the rows (indexes into the rows of now), then takes the rows
    // again. False when the write failed: the list is as it was.
    bool DeleteRows(QList<int> rows);
    // The rows and texts read again.
    void Reload();

    std::function<void()> changed;

private:
    void readRows();

    TForm1& m_form;
    SecondBase m_source;
    std::unique_ptr<WNormBase> m_base;
    std::unique_ptr<dbf::Table> m_table;
    QString m_path, m_canonical;
    QList<quint32> m_rows; // record numbers
    std::map<quint32, std::array<QString, ColumnCount>> m_cache;
    std::map<quint32, PositionKey> m_keys;
    Subscription m_notices;
};

namespace protocolcontext {
// The context panel's caption: a blank, then each non-empty trimmed word after
// a blank.
QString Caption(const QStringList& words);
// Where the context words stand in the text, as (start, length), in the
// order found: each word in turn, left to right, each search going on after
// the end of the last hit; without `caseSensitive` both sides lower-cased.
QList<std::pair<int, int>> Highlights(const QString& text, const QStringList& words, bool caseSensitive);
} // namespace protocolcontext
