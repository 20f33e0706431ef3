#pragma once
// TCreateDbfTable writes a new, empty dBASE III table byte by byte: the caller
// names the file, lists the fields (name, type, size) and asks for the file.
// Failures throw EBaseLocExcept with the system's messages; nothing is written
// before every check has passed.

#include "platform/dbf/Restructure.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TCreateDbfTable {
public:
    // Types: 0 character, 1 date, 2 numeric, 3 logical.
    struct TFieldDefinition {
        QString Name; // at most 10 characters
        quint8 Type = 0;
        quint8 Size = 0; // 1 to 254
    };

    TCreateDbfTable();

    // Without extension ".dbf" is appended; any other extension is refused.
    void SetFileName(const QString& path);
    const QString& FileName() const { return m_fileName; }
    // Appends a field; a name already listed (letter case ignored) changes nothing.
    void AddField(const QString& name, int type, int size);
    void RemoveField(const QString& name);
    void Clear();
    static bool IsValidFieldName(const QString& name);
    // Writes the file.
    void Create();

    const QList<TFieldDefinition>& Fields() const { return m_fields; }
    int RecordLength() const { return m_recordLength; }
    // The most fields Create() writes.
    int MaxFieldCount() const { return m_maxFieldCount; }

private:
    const int m_reservedLength = 12;
    const QByteArray m_reserved = QByteArray(12, '\0');
    const int m_descriptorLength = 32;
    QByteArray m_descriptor = QByteArray(32, '\0');
    const char m_headerTerminator = 0x0D;
    const char m_endOfFile = 0x1A;
    const char m_languageDriver = 0x57;
    const int m_maxFieldCount = dbf::kMaxFieldCount;
    QString m_fileName;
    QList<TFieldDefinition> m_fields;
    int m_recordLength = 0;
};
