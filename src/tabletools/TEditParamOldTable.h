#pragma once
// The table behind the older "Редактор единиц измерения" (TEditParam_old1):
// one keyed unit table (KEI, ED_IZ or ED_IZ_W, optionally ED_COOT or
// ED_COOT_W) edited in place, in name order, with a backup beside it (the
// same name with the extension ".~db") made at every open, accept and cancel.
// Cancel and No on closing put the backup back whole (dbf::replaceTable), so
// a failed copy keeps the table. Incomplete records (the placeholder as name,
// no name, no key) are written and removed by the purge before every accept,
// cancel and close. New keys are searched after the base key (that of the
// first record in name order), never at or below it. The correspondence text
// is written only when the file name holds no "_".
//
// Each write goes through the runner, all or nothing: a post, a delete, the
// purge; the purge and the backup put back together (Cancel, Close without
// saving); the pack after the purge on its own, silent when it fails (the
// table stays unpacked). The pack runs only when a record is marked deleted,
// so opening and closing leaves the file as it was. After a failed write the
// table is read again as the runner left it.
#include <functional>

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace dbf {
class Table;
}

class TEditParamOldTable {
public:
    static const QString kPlaceholder; // "<введите значение...>"

    // Runs a part of the writes and answers whether it went through; the
    // command gives RunCommand (one guard; a failure is its one box). Without
    // one they run as they are and throw.
    using Runner = std::function<bool(const std::function<void()>& writes)>;
    void SetRunner(Runner run) { m_run = std::move(run); }

    TEditParamOldTable();
    ~TEditParamOldTable();
    TEditParamOldTable(const TEditParamOldTable&) = delete;
    TEditParamOldTable& operator=(const TEditParamOldTable&) = delete;

    // Makes the backup and opens the table; throws dbf::DbfError or
    // ELocException when it cannot.
    void OpenTable(const QString& path);
    bool IsOpen() const { return m_table != nullptr; }

    // The rows that pass the filter, in name order.
    int Count() const { return int(m_rows.size()); }
    QString Name(int row) const;
    QString Correspondence(int row) const;
    QByteArray Key(int row) const;
    bool Modified() const { return m_modified; }
    bool NoCorrespondence() const { return m_noCorrespondence; }
    const QString& BackupPath() const { return m_backupPath; }

    // The next free key after the base key, empty when none is left.
    QByteArray FindFreeKey() const;

    enum class Commit { Written, Unchanged, Duplicate, NoFreeKey, Failed };
    // The trimmed text as the name of a row, or of a new record (row -1) with
    // the next free key; `written` is the row it stands on afterwards.
    Commit CommitName(int row, const QString& text, int* written = nullptr);
    // False when the write failed (the row is still there).
    bool DeleteRow(int row);
    // The row of the nearest name at or after the text in name order.
    int Nearest(const QString& text) const;

    // Purge, pack, a fresh backup. False when the purge failed.
    bool Accept();
    // Purge, the backup back over the table, a fresh backup. False when that
    // failed: the table stays as it was.
    bool Cancel();
    // Ends the editing: purge, then the table kept (save) or the backup put
    // back; the backup removed. False when that failed: the editing goes on.
    bool Close(bool save);

private:
    void open();
    void closeTable();
    void read();
    void purge();
    void packIfDeleted();
    void restoreBackup();
    // The writes through the runner; after a failure the table read again.
    bool write(const std::function<void()>& writes);
    QString readName(dbf::Table& t) const;
    QByteArray stored(const QString& text) const;

    Runner m_run;
    std::unique_ptr<dbf::Table> m_table;
    std::vector<quint32> m_rows;
    QString m_path;
    QString m_backupPath;
    QString m_nameField;
    QString m_cootField;
    int m_keyWidth = 1;
    int m_nameWidth = 0;
    QByteArray m_baseKey;
    bool m_windowsText = false;
    bool m_noCorrespondence = false;
    bool m_modified = false;
};
