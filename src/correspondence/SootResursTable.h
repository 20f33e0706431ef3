#pragma once
// One correspondence table open for its editor (the window's
// "Файл соответствия ресурсов"):
//  1. Its records in the order of the active tag (Sort: 0 TSTPOLDIND,
//     1 TSTP_IND, 2 USER_IND, 3 STAT_IND, 4 DTTM_IND), a row being a record
//     number; the order is taken again after every change notice of the file.
//  2. The texts and marks of a row's ten columns, read from both bases (the
//     source base through one WNormBase, the open base through the window's
//     readers), cached per record and dropped with the order.
//  3. The edits: a code, the coefficient KV_ (a typed number other than 0),
//     the deletion of a record that is not a base record ("база"), the
//     clearing of every STATUS. Each runs through TForm1FileSoot::RunSootWrite:
//     an undo step in the open base's folder, a write guard alone elsewhere.
//  4. The check of codes: every old code against the source base, every new
//     code against the open base, into Kalmora/protocol.txt (1251, CR LF).
//
// Direction: with the reverse flag clear the old-code fields (TIP_OLD..) hold
// the source base's codes and the new-code fields (TIP..) the open base's;
// set, the other way round, which swaps the name and unit columns. The code
// columns, the code edit and the check read the old codes against the source
// base and the new codes against the open base whatever the flag.
//
// May call: the table engine, WNormBase, the window's position readers,
// TForm1FileSoot, the protocol file; the message service for questions and refusals.

#include "core/WDbfFile.h"
#include "correspondence/CompareNameOptions.h"
#include "domain/PositionKey.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "platform/base/Publisher.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class TForm1;
class WNormBase;

namespace soot {
class EIexTable;
}
namespace ui {
class Feedback;
}

class SootResursTable {
public:
    static constexpr int kColumns = 10;
    enum class StatusColour { Black, Red, Green, Blue };
    struct Cell {
        QString text;
        bool pink = false; // background red 255, green 192, blue 192
        bool red = false;  // red font
        bool bold = false;
    };
    struct Row {
        std::array<Cell, kColumns> cells;
        StatusColour status = StatusColour::Black;
        bool baseRecord = false;      // USERNAME reads "база" (black "Редактор"; red otherwise)
        QString sourceName, openName; // the full names below the grid
    };

    SootResursTable(TForm1& form, QString userName);
    ~SootResursTable();
    SootResursTable(const SootResursTable&) = delete;
    SootResursTable& operator=(const SootResursTable&) = delete;

    // Requires: the open base. Widens a table without PRT_OLD/PRT (a write of
    // its own), opens it with its five tags and the source base. False when
    // any of it failed (the openers have said why); nothing stays open then.
    bool Open(const QString& path, bool reverse, const MainWindowState::stInstall& source,
              const RegionState::sRayon& sourceRayon, int sort);
    bool IsOpen() const { return m_table != nullptr; }
    const QString& Path() const { return m_path; }
    bool Reverse() const { return m_reverse; }
    bool HasPriorities() const { return m_hasPrt; }
    QString SourceBaseName() const;
    QString OpenBaseName() const;

    int Count() const { return int(m_order.size()); }
    // Requires: 0 <= row < Count(). The reference lives until the next change notice.
    const Row& RowAt(int row);
    // The record number of a row and the row of a record (-1 when not shown).
    quint32 RecordOf(int row) const { return m_order[size_t(row)]; }
    int RowOfRecord(quint32 recNo) const;

    int Sort() const { return m_sort; }
    void SetSort(int sort);

    // The text a search and a copy take: columns 0-7 as shown, 8 and 9 empty.
    QString SearchText(int row, int column);
    // The first row after `from` whose text of the column equals the pattern
    // (both lower-cased) or, soft, contains it (an empty pattern: an empty
    // text); -1 when none. No wrap.
    int Find(int from, int column, const QString& pattern, bool soft);

    // "Ввод значения": the typed coefficient ("," read as "."); letters and 0
    // are refused with a box and nothing is written. True when written.
    bool SetKoef(int row, const QString& typed);
    // The code of one side (old: TIP_OLD..) from a display code of that
    // side's base; USERNAME and DATETIME stamped. False when it cannot be split.
    bool SetKod(int row, bool oldSide, const QString& kod);
    // "Удалить": a base record is refused; another after "Удалить запись?".
    bool DeleteRow(int row);
    // "Очистить поле "Статус"": after the question, every STATUS emptied.
    bool ClearStatus();

    // "Проверить наличие кодов в НБ": the protocol written; found tells
    // whether a code is missing. False (after a box naming the file) when the
    // protocol cannot be made; nothing of it is left half then.
    bool CheckKodInNB(const QString& protocolPath, bool& found);

    // "Дополнить файл соответствия по кодам": one record mapping a code to
    // itself for every resource of the source base (of the kinds the options
    // treat) whose code the table holds on neither side and the open base
    // holds. A pair whose units (and, with names compared, names) disagree
    // goes to `ask`: Accept appends it with the coefficient it leaves, Skip
    // passes it over, Abort ends the walk keeping what was appended. One
    // write guard and one undo step in the base folder: a failed write puts
    // every record back.
    struct FillPair {
        QString kod, sourceKod, unit, sourceUnit, naim, sourceNaim;
        long double price = 0, sourcePrice = 0; // the open base's (current region) and the source's
        long double koef = 1;
    };
    enum class FillAnswer { Accept, Skip, Abort };
    struct FillResult {
        int appended = 0;
        bool aborted = false;
        bool written = true; // false: a write failed and nothing stayed
    };
    FillResult FillByCodes(const CompareNameParams& options, const soot::EIexTable& units,
                           const std::function<FillAnswer(FillPair&)>& ask);

    // "Дополнить файл соответствия по наименованиям": every resource of the
    // source base (of the kinds the options treat) paired with the open
    // base's base rows whose names are equal after normalisation (the four
    // name switches): the first candidate with an equal unit alone, else all
    // of them in the positions' order. A source code that already has
    // another correspondence gets a protocol line per candidate; a candidate
    // that already stands as a new code is passed over; a pair whose units
    // differ goes to `ask`. The names of the open base are read once into a
    // map from normalised name to candidates. Progress and cancel per whole
    // percent; cancel and Abort keep what was appended. One write guard (one
    // undo step in the base folder); the protocol (1251, CR LF) is made
    // before the first write, and one that cannot be made ends the run with
    // its box and nothing written.
    struct NameFillResult {
        int appended = 0;
        bool stopped = false;  // cancel or Abort
        bool written = true;   // false: nothing stayed
        QStringList conflicts; // the protocol's numbered lines
    };
    NameFillResult FillByNames(const CompareNameParams& options, const QString& protocolPath, ui::Feedback& progress,
                               const std::function<FillAnswer(FillPair&)>& ask);

    // "Установить приоритет ресурсу в группе...": in every group of records
    // sharing a new code of kind з, х, с or п (not a material group "-0000",
    // not Сxxx-9xxx) one record gets PRT_OLD "*" by the criterion of its
    // kind (soot::ChoosePriority), the others an empty one; a group of one
    // gets an empty mark and is not counted. Prices: the source base's for
    // the old codes of records marked DA_NET "*", the open base's (a reader
    // of its own, in the current region) for the new code. Writes through
    // this table's handle, one guard (one undo step in the base folder).
    struct PriorityCounts {
        int labour = 0, machines = 0, materials = 0, equipment = 0;
        bool written = true;
    };
    PriorityCounts MakePriority(int labour, int machines, int materials, int equipment);

    // Called after the order and the cache were dropped (a change notice).
    std::function<void()> changed;

    static const QString kCaption; // "Файл соответствия ресурсов"

private:
    void close();
    void readOrder();
    bool gotoRow(int row);
    bool run(const QString& caption, const std::function<void()>& writes);
    Row readRow();
    QString kodOf(bool oldSide, bool sourceBase) const;
    // The price (value 5) of a position of the open base in the current
    // region, read through a WNormBase of its own opened at the first call.
    long double openPrice(const PositionKey& key);
    void dropOpenBase();
    // A fill's record: the old key, the new one, the coefficient, now and the user.
    void appendPair(const PositionKey& from, const PositionKey& to, long double koef);

    TForm1& m_form;
    QString m_userName;
    QString m_path, m_canonical;
    bool m_reverse = false;
    bool m_hasPrt = false;
    int m_sort = 0;
    MainWindowState::stInstall m_source;
    bool m_sourceRemont = false, m_source2022 = false, m_openRemont = false, m_open2022 = false;
    std::unique_ptr<WNormBase> m_sourceBase;
    std::unique_ptr<WNormBase> m_openBase;
    WDbfFile::TablePtr m_table;
    std::vector<quint32> m_order;
    std::unordered_map<quint32, Row> m_cache;
    Subscription m_notices;
};
