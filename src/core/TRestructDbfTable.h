#pragma once
// TRestructDbfTable changes the structure of a table whose fields are all
// character fields: load the structure, add and remove fields, restructure.
// The new table is written beside the old one under "F54E8C09.dbf", filled
// field by field (mapped by name), and renamed over the old table in one step,
// so the data is in one complete table at every moment.
//
// Calling order: SetTable, any AddField / DeleteField, Restruct.

#include "core/TCreateDbfTable.h"
#include "platform/dbf/BatchMove.h"
#include "platform/dbf/Database.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

class TRestructDbfTable {
public:
    static constexpr const char* kTempTableName = dbf::kRestructureTableName;

    TRestructDbfTable();
    ~TRestructDbfTable();
    TRestructDbfTable(const TRestructDbfTable&) = delete;
    TRestructDbfTable& operator=(const TRestructDbfTable&) = delete;

    dbf::Database dbSrc; // the table's folder
    dbf::Table tbSrc;    // the table being restructured
    dbf::Table tbRestr;  // the temporary table with the new structure
    dbf::BatchMove batchMove;

    // Throws EBaseLocExcept with the system's messages.
    void SetTable(const QString& path);
    void AddField(const QString& name, int type, int size);
    void DeleteField(const QString& name);
    void Restruct();
    void Connect(dbf::Database& database, const QString& folder);
    void OpenSourceTable(dbf::Table& table);
    void Reset();
    void DataModuleDestroy();

    const TCreateDbfTable& FieldList() const { return m_create; }

private:
    QString m_folder;
    TCreateDbfTable m_create;
};
