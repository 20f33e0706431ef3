#pragma once
// TLimitZatrat: the limited other expenses of enlarged norms, the rows of
// UKRUP\Limit.dbf by position, and the catalogue of their alternatives
// DOP\Ukrup\LimitZtr.dbf of the dictionaries. The table operations of the
// dialog TLimitZatratDialog1 (attributes/ui), callable without it.
//
// 1. The readers create nothing (SideTable.h); the writers and the dialog
//    create the table from its template.
// 2. Every command that writes more than one record runs in one write guard:
//    all or nothing, one box on failure, false then; ChangeCount (when given)
//    rises once when it wrote.
// 3. GRUPPA and DA_NET are the dialog's: the readers read DA_NET, StoreLimits
//    leaves both alone (rows it appends have them empty).
// 4. Of the rows of one ID the chosen one (DA_NET "*") is priced, else the
//    last (PricedRows); StoreLimits puts a row back into that record.
//
// May call: SideTable, TWriteGuard, WString, the dBASE engine.

#include "attributes/SideTable.h"
#include "domain/PositionKey.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class OpenBase;

class TLimitZatrat {
public:
    static const QString kCaption; // "Прочие затраты, учитываемые нормативом НЦС"

    // One row of a position, the twelve texts in the table's order.
    struct stLimitZatrat {
        QString ID_LIMIT, NAIM_W, LIMITVALUE, ED_IZ_W, LIMIT_FORM, LIMIT_CALC, LIMVAL_TEK, EDIZ_TEK_W, LIMFRM_TEK,
            LIMCAL_TEK, OBOSNOV_W, COMMENT_W;
        bool chosen = false; // DA_NET "*": the chosen row of its group
        bool operator==(const stLimitZatrat&) const = default;
    };
    // One catalogue row without its ID.
    struct stAttr {
        QString NAIM_W, LIMITVALUE, ED_IZ_W, LIMIT_FORM, LIMIT_CALC, LIMVAL_TEK, EDIZ_TEK_W, LIMFRM_TEK, LIMCAL_TEK,
            OBOSNOV_W, COMMENT_W;
    };
    // The rows a bulk command changes: 0 the current row, 1 the current
    // collection, 2 the selected positions, 3 every position of the base.
    enum Scope { ScopeRow = 0, ScopeSbornik = 1, ScopeSelected = 2, ScopeAll = 3 };

    explicit TLimitZatrat(OpenBase& base, int32_t* changeCount = nullptr);

    // The table's file; makes no folder.
    NativePath GetLimitFileName() const { return m_table.Path(); }
    // The open table, created from its template when missing (boxes); null
    // when it cannot be.
    dbf::Table* OpenLimitTable() const { return m_table.Ensure(kCaption); }
    // The table opened for writing: created from its template when missing
    // and given the current fields (EDIZ_TEK_W, LIMVAL_TEK, LIMFRM_TEK) when it
    // lacks them; null when it cannot be (boxes). Call it before another handle
    // holds the file: adding a field rewrites it.
    dbf::Table* OpenForWrites();
    // The open table or null, silently.
    dbf::Table* Table() const { return m_table.Find(); }

    // Appends the position's rows in table order; the new size of `rows`.
    int LoadLimits(const PositionKey& key, std::vector<stLimitZatrat>& rows) const;
    // Makes the position's rows `rows` (the later fields added first), in
    // place: a row takes a record of its ID still free, the chosen one when
    // the row is chosen or the only row of its ID (the record priced), else
    // the last one not chosen, else the last one; only its fields that differ
    // are written. Records left over are deleted unless a row has their ID
    // (the other alternatives of a priced expense stay); rows left over are
    // appended in order. Rows equal to the records write nothing.
    bool StoreLimits(const PositionKey& key, const std::vector<stLimitZatrat>& rows);
    // The rows priced, one an ID in the order of their IDs' first rows: of
    // the rows of an ID the chosen one, else the last.
    static std::vector<const stLimitZatrat*> PricedRows(const std::vector<stLimitZatrat>& rows);

    // The catalogue rows of an expense whose base unit is `unit` (trimmed,
    // letter case ignored), in file order. False when the catalogue cannot
    // be opened (its box shown).
    bool LoadCatalogue(const QString& id, const QString& unit, std::vector<stAttr>& rows) const;

    // The dialog's commands on the record `recNo` of the table.
    // Switches a row of a group on and the other rows of its group off;
    // nothing (true) when the row has no group or is on already.
    bool SwitchOn(quint32 recNo);
    // Replaces the expense `id` by a catalogue row in the scope's rows:
    // scope 0 the record, 1 the rows of `key`'s collection, 2 the first row of
    // each selected position, 3 every row of the base.
    bool ApplyReplacement(const QString& id, Scope scope, const stAttr& attr, quint32 recNo, const PositionKey& key,
                          const QList<PositionKey>& selected);
    // Sets LIMVAL_TEK and LIMFRM_TEK to `value` in the scope's rows.
    bool SetCurrentValue(const QString& id, const QString& value, Scope scope, quint32 recNo, const PositionKey& key,
                         const QList<PositionKey>& selected);
    // One record: `fields` set to `text` (cut to their width), one post.
    bool SetFields(quint32 recNo, const QList<QByteArray>& fields, const QString& text);

    // The new texts of a row replaced from a catalogue row (the units decide
    // what happens to the current value).
    static void ReplaceRow(stLimitZatrat& row, const stAttr& attr);

private:
    bool run(const QString& caption, const std::function<void(dbf::Table&)>& writes);
    // Calls `each` on every record of the scope (the table standing on it).
    void forScope(dbf::Table& t, const QString& id, Scope scope, quint32 recNo, const PositionKey& key,
                  const QList<PositionKey>& selected, const std::function<void()>& each);

    OpenBase& m_base;
    attributes::SideTable m_table;
    attributes::SideTable m_catalogue;
    int32_t* m_changeCount;
};
