#pragma once
// The table behind "Редактор единиц измерения" (TEditParam1): one small keyed
// table of unit names (KEI, ED_IZ or ED_IZ_W, optionally ED_COOT or
// ED_COOT_W, KOL), edited in a working copy (TBackUp) that replaces the table
// file only on Save or on Yes when closing; Undo copies the file over the copy
// again. Sort orders the working copy by name and leaves the file alone
// until Save, so Undo still brings the table back as it was.
//
// Rows are the records with a name, in physical order of the packed working
// copy; the name list keeps every record's name (Windows text) for the
// duplicate test, which is exact and case-sensitive. New records take the
// next free key of TEdIzKei. The correspondence text (the name in upper case,
// in the name's code page) is written only when the file name holds no "_".
//
// Every write goes to the working copy, the private file of this object;
// failures throw (TExc_BackUp, dbf::DbfError, ELocException) and leave the
// copy and the file as they were.

#include "core/TEdIzKei.h"
#include "tabletools/TBackUp.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace dbf {
class Table;
}

class TEditParamTable {
public:
    static const QString kSentinel; // stands for the record being renamed

    // Runs the writes of the table file (Save, a closing with saving) and
    // answers whether they went through; the command gives RunCommand (one
    // guard, one undo step), a failure is its one box. Without one they run
    // as they are and throw.
    using Runner = std::function<bool(const std::function<void()>& writes)>;

    TEditParamTable();
    void SetRunner(Runner run) { m_run = std::move(run); }
    ~TEditParamTable();
    TEditParamTable(const TEditParamTable&) = delete;
    TEditParamTable& operator=(const TEditParamTable&) = delete;

    // Makes the working copy of the table and reads it. Throws TExc_BackUp,
    // or ELocException "Ошибка при открытии таблицы".
    void OpenTable(const QString& path);

    int Count() const { return int(m_rows.size()); }
    QString Name(int row) const;
    // The row's key code as stored, padded to the key width; empty for none.
    QByteArray Key(int row) const;
    // The row of the record with this key code, -1 for none.
    int RowOfKey(const QByteArray& key) const;
    bool Modified() const { return m_modified; }
    bool NoCorrespondence() const { return m_noCorrespondence; }
    bool WindowsText() const { return m_windowsText; }
    int NameWidth() const { return m_nameWidth; }
    // The working copy; empty once closed.
    QString WorkCopy() const { return m_backup ? m_backup->GetFileName() : QString(); }

    enum class Commit { Written, Unchanged, Duplicate, NoFreeKey };
    // The trimmed text as the name of a row, or of a new record (row -1): an
    // empty text, the row's own name or the placeholder writes nothing; a name
    // another record has is a duplicate; a new record without a free key
    // writes nothing. `written` is the row of the record written.
    Commit CommitName(int row, const QString& text, int* written = nullptr);
    // Deletes the rows' records from the working copy.
    void DeleteRows(std::vector<int> rows);

    // The working copy written whole over the table file (dbf::replaceTable,
    // through the runner); false when that failed, the copy then kept.
    bool Save();
    // The table file over the working copy.
    void Undo();
    // The working copy ordered by the name's stored bytes (equal names keep
    // their order); the file stays as it is.
    void Sort();
    // Ends the editing: with `save` the working copy replaces the file as in
    // Save; the copy is removed unless that failed (false).
    bool Close(bool save);

    // Whether a name matches a find request (whole word: equal; else a part;
    // without match case both in upper case).
    static bool Matches(const QString& name, const QString& text, bool wholeWord, bool matchCase);
    // The first row from `from` that matches, -1 for none.
    int Find(const QString& text, bool wholeWord, bool matchCase, int from) const;

    static const QString kPlaceholder; // "<введите значение...>"

private:
    void openWorkCopy();
    void closeWorkCopy();
    void load();
    QString readName(dbf::Table& t) const;
    void writeName(dbf::Table& t, const QString& name) const;
    bool writeBack();

    Runner m_run;
    std::unique_ptr<TBackUp> m_backup;
    std::unique_ptr<dbf::Table> m_table;
    std::unique_ptr<TEdIzKei> m_keys;
    std::vector<quint32> m_rows;       // record numbers of the rows
    std::vector<QByteArray> m_rowKeys; // their key codes, padded
    QStringList m_names;               // every record's name, by record number - 1
    QString m_path;
    QString m_nameField = QStringLiteral("ED_IZ");
    QString m_cootField = QStringLiteral("ED_COOT");
    int m_keyWidth = 1;
    int m_nameWidth = 0;
    bool m_windowsText = false;
    bool m_noCorrespondence = false;
    bool m_modified = false;
};
