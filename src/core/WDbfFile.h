#pragma once
// WDbfFile: the one way the system opens a dBASE table. It repairs the index
// situation of the file before the engine sees it (stale, damaged or unclaimed
// .mdx, production-index flag without its file, foreign .ntx files written
// later: dbf::repairProductionIndex), tries again only when a repair changed
// something, verifies and builds the listed index tags, and packs, filters and
// empties tables from templates. A failed open writes nothing and its box
// names the engine's reason.
//
// In a process that only reads bases (OpenBaseMode::AlwaysReadOnly) every
// open is OpenToRead, and a half-done command's journal is left as it is and
// the open refused.
//
// Boxes appear only when the caller's show-error flag asks for them; results
// are true/false.

#include "platform/dbf/Table.h"

#include <QFileInfo>
#include <QList>
#include <QString>

#include <memory>

class WDbfFile {
public:
    // One index definition: tag name, key expression ("TIP+SBOR+TABL"), and a
    // descending-fields text that does not change the tag that is built. A list
    // ends at the first definition holding "NULL" in any text, or after 256.
    struct IndexDefinition {
        QString Name;
        QString Expression;
        QString Descending;
    };
    using TablePtr = std::unique_ptr<dbf::Table>;

    // The caption of every box this object shows.
    QString Description = QStringLiteral("Класс WDbfFile");

    // Boxes when showError is 1.
    bool Open(TablePtr& table, const QString& path, int showError);
    bool OpenEx(TablePtr& table, const QString& path, int showError, bool verify,
                const QList<IndexDefinition>& definitions, const QString& activeIndex);
    bool OpenTable(TablePtr& table, const QString& path, int showError, bool verify,
                   const QList<IndexDefinition>& definitions, const QString& activeIndex);
    // For a table that is only read: no repair and no exclusive rebuild, so
    // nothing of the file is written; the listed tags are made in memory. A
    // table the engine cannot read as it is (a production-index flag without
    // its .mdx, a damaged .mdx) stays closed with the reason.
    bool OpenToRead(TablePtr& table, const QString& path, int showError, const QList<IndexDefinition>& definitions,
                    const QString& activeIndex);
    // False when the variable holds no table; else closes and frees it.
    bool Close(TablePtr& table);

    // Index repair before an open; never shows a box when showError is 0.
    void CheckIndexFiles(const QString& path, int showError);
    bool DeleteIndexes(const QString& path, int showError);
    bool HasProductionIndex(const QString& path, int showError);
    // There is no engine configuration file here: nothing to delete.
    bool DeleteBdeConfig();
    bool ClearReadOnly(const QString& path);

    // Boxes when showError is not 0.
    bool Pack(const QString& path, int showError);
    bool CopyFromTemplate(const QString& templatePath, const QString& path, int showError);

    // Widens a character field to width: one restructure that moves the field
    // after the others and keeps every value; on any failure the table stays as
    // it was and the SQL error dialog shows why. True when the field is at least
    // that wide afterwards, or when the file or the field is missing.
    bool SetFieldWidth(const QString& path, const QString& fieldName, int width);
    // Adds to the target every field of the source it lacks, in the source's
    // order (WSQL::AddField: character fields as CHAR, numeric ones as
    // NUMERIC(w,1)); the first field that cannot be added ends the loop and
    // the answer is false, as it is when the source is missing or cannot be
    // opened. A target without a table name is pointed at targetPath first.
    bool AddFieldsFrom(dbf::Table& target, const QString& targetPath, const QString& sourcePath);

    // What a failure of the engine says to the user: for a table file that
    // cannot be written (no permission, a read-only medium, a full disk, a
    // lock of another program) or read, the table and why in Russian; other
    // failures as the engine words them.
    static QString FailureText(const dbf::DbfError& error);

    // 0 for no dataset; else sets and switches on the filter, goes to the first
    // record and returns the record count.
    qint64 Filter(dbf::Table* dataset, const QByteArray& filter);

private:
    bool openTable(TablePtr& table, const QString& path, int showError, bool verify,
                   const QList<IndexDefinition>& definitions, const QString& activeIndex, bool readingOnly);
    // What a process that only reads bases does instead of the repair and the
    // exclusive rebuild: a plain open, the listed tags made in memory.
    static void openForReading(TablePtr& table, const QFileInfo& file, const QList<IndexDefinition>& definitions,
                               const QString& activeIndex);
    void warn(const QString& text, const QString& caption, int showError, bool errorIcon = false) const;
};
