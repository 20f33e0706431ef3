/*
 * Keeps a second set of table handles, one per file path, so that look-ups leave the cursors of
 * the tables passed in alone. Handle first tries the handle last given for that table, then the
 * one for its path, and opens the file only when neither exists. The closed-rate answers are a
 * separate store, valid for a single change count.
 */
#include "basefiles/PositionLookups.h"

#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

PositionLookups::PositionLookups() = default;
PositionLookups::~PositionLookups() = default;

dbf::Table* PositionLookups::Handle(const dbf::Table* table)
{
    if (!table || !table->Active())
        return nullptr;
    if (const auto known = m_byTable.find(table); known != m_byTable.end()) {
        dbf::Table* handle = known->second;
        // The map is keyed by address, and the table there may have been reopened on another file
        // since; equal header addresses show that both still share one store.
        if (handle->Active() && &handle->TableHeader() == &table->TableHeader()) {
            try {
                if (handle->IndexName() != table->IndexName())
                    handle->SetIndexName(table->IndexName());
                return handle;
            } catch (const dbf::DbfError&) {
            }
        }
        m_byTable.erase(known);
    }
    const QString path = table->FilePath();
    auto& handle = m_handles[path];
    try {
        if (!handle) {
            auto opened = std::make_unique<dbf::Table>();
            opened->SetTableName(path);
            opened->Open();
            handle = std::move(opened);
        }
        if (handle->IndexName() != table->IndexName())
            handle->SetIndexName(table->IndexName());
    } catch (const dbf::DbfError&) {
        // Several tables on one file share a handle, so each entry pointing to it must go before
        // the handle is destroyed.
        std::erase_if(m_byTable, [&](const auto& known) { return known.second == handle.get(); });
        m_handles.erase(path);
        return nullptr;
    }
    // Because the handle is shared by path, a call for another table on this file may switch the
    // tag of a handle given out earlier.
    m_byTable[table] = handle.get();
    return handle.get();
}

dbf::Table* PositionLookups::Own(TForm1& form, const dbf::Table* table)
{
    PositionState& position = PartOf<PositionState>(form);
    if (!position.Lookups)
        position.Lookups = std::make_shared<PositionLookups>();
    return position.Lookups->Handle(table);
}

std::optional<bool> PositionLookups::ZakrNorma(const QByteArray& key, int32_t changeCount)
{
    // A count that differs in either direction empties the store, so answers of two counts never
    // mix.
    if (changeCount != m_changeCount) {
        m_zakrNorma.clear();
        m_changeCount = changeCount;
    }
    const auto at = m_zakrNorma.constFind(key);
    return at == m_zakrNorma.constEnd() ? std::nullopt : std::optional<bool>(*at);
}

void PositionLookups::KeepZakrNorma(const QByteArray& key, int32_t changeCount, bool closed)
{
    if (changeCount != m_changeCount) {
        m_zakrNorma.clear();
        m_changeCount = changeCount;
    }
    m_zakrNorma.insert(key, closed);
}
