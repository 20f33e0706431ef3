#pragma once
// Collections and tables kept in order: a collection added and bound into
// the contents, a collection's or table's rows deleted from every table of
// the base, the rows of one table written to ZEN\n_tabl.dbf, names stored
// over a base row and its continuation rows, and the children of a contents
// node numbered again. The choosers call these; so do later commands
// (deleting positions, the contents editor), which must not copy them.
//
// 1. A command that writes runs under one write guard: a failing write puts
//    every table back and one box says why; ChangeCount rises once, and only
//    when something was written.
// 2. Keys are the stored bytes (TIP in 866, SBOR and TABL packed); they reach
//    the engine as key values or bound parameters, never as statement text.
// 3. The row services (DeleteTable, WriteTableRows, SaveName, ...) write
//    without a guard of their own and throw on a failing write: they run
//    inside the caller's guard.
// 4. A table of the deletion list that is missing or cannot be opened is
//    skipped and named in one warning at the end of the command.

#include "core/WDbfFile.h"
#include "ground/StateParts.h"
#include "schema/Schema.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class MainWindowState;
class TForm1;

namespace dbf {
class Field;
class Table;
} // namespace dbf

class TForm1SbornikUpkeep {
public:
    // The stored key of a collection (TABL empty or its collection marker)
    // or a table; with POZ, of one position.
    struct Key {
        QByteArray TIP, SBOR, TABL;
        QByteArray POZ = {};
    };

    // The rows of one table in ZEN\n_tabl.dbf, values as stored (KEI_0
    // packed like the field).
    struct TableRows {
        QByteArray TIP, SBOR, TABL;
        QString Name;
        QByteArray KEI, KEI_0, KEI_1, KEI_2;
        QByteArray ID, DED, PORYADOK;
        bool NumberMode = true; // the next free order number instead of PORYADOK
        QByteArray PRINT, PRINT_TT;
        QString Prefix, PrintedKod;
        QByteArray SRC_KOD;
    };

    // A name needs at most this many rows (the growth letters А to я).
    static constexpr int kMaxNameRows = 64;

    explicit TForm1SbornikUpkeep(TForm1& form) : m_form(form), m_state(PartOf<MainWindowState>(form)) {}

    // KEI_0 of a contents row: the power of ten as the packed field holds it,
    // and back to its decimal text.
    QByteArray PackKei0(const QString& exponent) const;
    QString UnpackKei0(const QByteArray& packed) const;

    // ---- order numbers of the contents ----
    static QString DelLeadZeros(const QString& text);
    // The largest order number among the rows whose DED is `ded`; 0 for none.
    // The table keeps its active tag.
    static int GetMaxPoryadok(dbf::Table& contents, const QByteArray& ded);
    // A number as PORYADOK holds it: decimal, "0"-filled to the field's width.
    static QByteArray PoryadokText(dbf::Table& contents, int number);
    // Types of collections that are bound into the contents.
    static bool IsBindableType(int type);
    // The pieces of a name for a field `width` characters wide; empty for an
    // empty name.
    static QStringList NamePieces(const QString& name, int width);
    // The name field of a table: NAIM_W when it has one, else NAIM.
    static dbf::Field& NameField(dbf::Table& table);
    // The warning for a name longer than kMaxNameRows rows.
    static QString TooLongNameText();

    // ---- collections ----
    // Appends the collection's row to ZEN\n_knig.dbf and binds it into the
    // contents, in one guard. Nothing when the name needs too many rows (the
    // warning) or a write failed (the box). `contentsChanged` is set when
    // contents rows were written.
    bool AddSbornik(const Key& key, const QString& name, bool& contentsChanged);
    // Writes the contents entry of a collection into `contents` (open, any
    // tag); false when it is not bound (no DED, no root key: the warning, a
    // type that is not bound). Throws on a failing write.
    bool BindSbornikToOglavlenie(dbf::Table& contents, const QByteArray& tip, const QByteArray& sbor,
                                 const QString& name);
    // Deletes collections with every row that belongs to them, in one guard;
    // ChangeCount once. False when nothing was deleted (a write failed).
    bool DeleteSborniki(const QList<Key>& keys);

    // ---- tables ----
    // Deletes tables with every row that belongs to them and numbers the
    // remaining children of `ded` again (when not empty), in one guard.
    bool DeleteTables(const QList<Key>& keys, const QByteArray& ded);
    // Writes the rows of a new table into ZEN\n_tabl.dbf, with the next free
    // order number under its node; the ID used, empty when nothing was written
    // (a collection the base lacks, no identifier, a name of too many rows:
    // the warning; a failed write: the box). One guard; ChangeCount once.
    QByteArray AddTableRows(TableRows rows);
    // Replaces the rows of a table by the given ones through one handle, in
    // one guard. False when nothing was written.
    bool ReplaceTableRows(const TableRows& rows);
    // True when any row of ZEN\n_tabl.dbf has the key.
    bool TableExists(const Key& key);
    // True when ZEN\n_knig.dbf has the collection.
    bool SbornikExists(const QByteArray& tip, const QByteArray& sbor);

    // ---- names ----
    enum class NameResult { Unchanged, Stored, NotFound, Refused };
    // The typed name of a collection (ZEN\n_knig.dbf) or table (ZEN\n_tabl.dbf),
    // stored when it differs from what is stored, in one guard.
    NameResult StoreName(const Key& key, bool table, const QString& name);

    // ---- row services (inside the caller's guard; throw on a failing write) ----
    // The rows of a collection (empty TABL) or table from every table of the
    // deletion list; skipped tables are appended to `skipped`.
    void DeleteTable(const Key& key, QStringList& skipped);
    // The rows of a key from one table file; false (and named in `skipped`)
    // when the file is missing, cannot be opened or lacks the key fields.
    bool DeleteTableRows(const QString& path, const Key& key, QStringList& skipped);
    // The key from the six tables of enlarged norms under Ukrup.
    void DeleteUkrupRows(const Key& key, QStringList& skipped);
    // Writes the rows of a table into `contents`; the ID used, empty when no
    // identifier could be made (the warning; nothing written).
    QByteArray WriteTableRows(dbf::Table& contents, const TableRows& rows);
    // Stores a name over the base row `table` stands on and its continuation
    // rows (every field copied from the base row), deleting the rows it no
    // longer needs. False (nothing written) when it needs too many rows.
    bool SaveName(dbf::Table& table, const QString& name, const Key& key);
    // The same for a contents node found by its ID.
    bool SaveName(dbf::Table& table, const QString& name, const QByteArray& id);
    // Deletes every row of the key but the base row "А".
    static void DeleteNameRows(dbf::Table& table, const Key& key);
    // Deletes every row of a contents node but its base row "А"; the
    // table's cursor stays where it is.
    static void DeleteNameRowsByID(dbf::Table& table, const QByteArray& id);
    // Numbers the main-row children of a node 1, 2, ... in their order,
    // every row of a child alike; positions are not renumbered.
    void RenumberChildren(dbf::Table& contents, const QByteArray& id);

    // The file of a table of the open base (the base folder of Install when
    // no base is open).
    QString BaseFile(schema::TableId id) const;
    // Shows the closing warning for skipped tables; nothing for none.
    void ShowSkipped(const QStringList& skipped) const;

private:
    bool saveName(dbf::Table& table, const QString& name, const std::function<void()>& deleteRows);
    // A handle on a contents or collections file; null when it cannot be
    // opened (the opener's box).
    bool open(WDbfFile::TablePtr& table, schema::TableId id, const QString& index) const;

    TForm1& m_form;
    MainWindowState& m_state;
};
