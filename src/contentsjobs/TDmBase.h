#pragma once
// TDmBase: what every maintenance job stands on. A job works on the dBASE
// tables of one base folder (as a rule while the window has the base closed):
// it binds its "databases" to folders, opens tables through WDbfFile's repair,
// makes temporary tags in memory, deletes records during a walk, keeps a log
// that is saved as the protocol at the end of its run, and reports stages,
// progress and steps.
//
// May call: the dBASE engine, WDbfFile, ClGetKod and the support library's
// packing. Never draws, never shows a box: every failure is an EBaseLocExcept
// with the text the user sees.
//
// Invariants:
//  1. A log line is collected only while a log file is set; SaveLog writes
//     only when there are lines (CR LF, 1251) and touches nothing otherwise.
//  2. Stage, Progress and Step forward to the job's feedback and then to their
//     hooks; they return nothing. An empty hook is never called.
//  3. The code conversions depend on BaseKind, which a job's Open sets first.

#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QTemporaryDir;
class TCommonDLL;

namespace ui {
class Feedback;
}

class TDmBase {
public:
    TDmBase(const TCommonDLL& dll, ui::Feedback& feedback);
    virtual ~TDmBase();
    TDmBase(const TDmBase&) = delete;
    TDmBase& operator=(const TDmBase&) = delete;

    // The first character of the base type code ("G", "M", "4"); 0 until set.
    char BaseKind = 0;
    const TCommonDLL& Dll() const { return m_dll; }

    std::function<void(TDmBase&, const QString& prefix, const QString& text)> OnLog;
    std::function<void(TDmBase&, quint32, quint32, quint32)> OnNotify;
    std::function<void(TDmBase&, const QString& caption)> OnStage;
    std::function<void(TDmBase&, qint64 maximum, qint64 position)> OnProgress;
    std::function<void(TDmBase&)> OnStep;

    virtual void Log(const QString& prefix, const QString& text);
    virtual void Notify(quint32 first, quint32 second, quint32 third);
    virtual void Stage(const QString& caption);
    virtual void Progress(qint64 maximum, qint64 position);
    virtual void Step();

    // With on true the log goes to path; with false there is no log.
    void SetLogFile(bool on, const QString& path);
    const QString& LogFileName() const { return m_logFileName; }
    const QStringList& LogLines() const { return m_logLines; }
    void ClearLog() { m_logLines.clear(); }
    void SaveLog();

    // ---- databases and tables ----
    // The folder a database is bound to; throws "Не найдена директория баз
    // данных:\n" + folder when it does not exist.
    static QString Connect(const QString& folder);
    // The file name OpenTable opens for a table name: lower case, ".dbf"
    // appended unless the name ends in it. Throws for an empty name.
    static QString TableFileName(const QString& name);
    // Opens the table `name` of the folder (letter case of the disk ignored)
    // after WDbfFile's checks and repair; throws "Не удалось открыть таблицу: "
    // + path when it cannot.
    void OpenTable(dbf::Table& table, const QString& folder, const QString& name);
    // A temporary tag in memory, made the table's index (an empty name: only
    // record order). Requires: table.Active().
    static void RebuildIndex(dbf::Table& table, const QString& tag, const QString& expression);
    // Drops the tag when the table has it; record order again.
    static void DropIndex(dbf::Table& table, const QString& tag);
    // Deletes the current record; the cursor stands on the one that followed,
    // or at the end when it was the last.
    static void DeleteRecordKeepPosition(dbf::Table& table) { table.Delete(); }
    // Byte 28 of the header (the production-index flag) set to 0.
    static void ResetMdxFlag(const QString& path);

    // ---- codes and keys ----
    struct StoredKey {
        QByteArray type;   // OEM type letter
        QByteArray packed; // three characters
        QByteArray suffix; // OEM suffix letter, or empty
        bool operator==(const StoredKey&) const = default;
    };
    // Each character's code in lower-case hexadecimal without leading zeros.
    static QString HexText(QByteArrayView text);
    // A printable collection or table code (type letter in 1251) to its
    // stored key. Kind "M": collection of up to 2 digits, table of up to 4,
    // split at the dot; a longer part throws "Недопустимый код сборника: ".
    StoredKey CodeToStoredKey(const QString& code) const;
    QString StoredKeyToCode(const QByteArray& type, const QByteArray& packed, const QByteArray& suffix) const;
    // Type letter and packed code of CodeToStoredKey; empty for an empty code.
    // The classifier of collection ranges takes it (MakeTableCode and
    // MakeNumberCodeKey are the same operations under other names).
    QByteArray CodeToKeyCallback(const QString& code) const;
    // The printable code of a table from its stored TIP, SBOR, TABL, without
    // trailing dashes; empty when the key does not print.
    QString MakeTableCode(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const;
    // "У" and the collection code of a collection node's packed parts.
    QString PackContentsId(const QByteArray& type, const QByteArray& sbor, const QByteArray& tabl) const
    {
        return MakeTableCode(type, sbor, tabl);
    }
    // The printable position number of a three-character POZ.
    static QString UnpackPositionValue(const QByteArray& value);
    // The ten-byte key of the code "Н" (or "н") and a two-digit number.
    static QByteArray MakeNumberCodeKey(int number, bool lowerCase);
    // Whether an OEM letter is a type letter of rate collections.
    static bool CheckTypeLetter(const QByteArray& letter);
    // The contents root identifier of a collection type.
    static QByteArray GetRootNodeId(int sbornicType);
    // Equal up to their first dash (both of at least three characters).
    static bool SameCodePrefix(const QString& first, const QString& second);
    struct NodeName {
        QString leading, code, rest;
        bool operator==(const NodeName&) const = default;
    };
    static NodeName SplitNodeName(const QString& name);

protected:
    const TCommonDLL& m_dll;
    ui::Feedback& m_feedback;

private:
    QString m_logFileName;
    QStringList m_logLines;
};

// Closes a table on every way out, dropping its temporary tag first (an
// empty tag: none).
struct TableCloser {
    dbf::Table& t;
    QString tag;
    ~TableCloser();
};

// Deletes every file of the folder with the extension ("*" or empty: every
// file, hidden and read-only ones too). Only a folder of the run itself: the
// folder must be `run` or below it, else nothing is touched and it throws.
void DeleteFilesByMask(const QTemporaryDir& run, const QString& folder, const QString& extension);
// Copies every file of the source folder with the extension into the target
// folder; false when a folder is missing or a copy fails.
bool CopyFilesByMask(const QString& source, const QString& target, bool overwrite, const QString& extension);
