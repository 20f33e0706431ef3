#pragma once
// Holds a file alone while it lives, when no other program has it open: its
// records are then written without a lock each (a run over the whole base
// writes up to every record, and each lock held makes the next one dearer).
// Otherwise records are locked one by one.

#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <QString>

class FileHold {
public:
    explicit FileHold(const QString& path)
    {
        m_t.SetTableName(path);
        m_t.SetExclusive(true);
        try {
            m_t.Open();
        } catch (const dbf::DbfError&) {
        }
    }
    ~FileHold()
    {
        if (m_t.Active())
            m_t.Close();
    }
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

private:
    dbf::Table m_t;
};
