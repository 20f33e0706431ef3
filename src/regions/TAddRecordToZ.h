#pragma once
// The maintenance job that gives every position of the open base its row in
// the price file of its kind: the main rows of o_poz in key order, each one
// without a row appended to its price file (its key, 0x11 in every other
// packed field and blanks in its text fields, the empty unit's code in the
// fields named "_KEI"), one log line each.
//
// 1. The job opens the files of the base folder itself: the caller parks the
//    window's tables and runs it in its guard; the job throws what the engine
//    throws.
// 2. The log goes to its file only when SaveLog is called and it has lines.

#include "ground/TForm1.h"

#include <QString>
#include <QStringList>

class TAddRecordToZ {
public:
    explicit TAddRecordToZ(TForm1& form) : m_form(form) {}

    // The base folder without its trailing separator and the base type code.
    void Open(const QString& baseFolder, const QString& baseType);
    // With `on`, the log lines are kept for the file at `path`; without, none.
    void SetLogFile(bool on, const QString& path);
    void Run();
    // Writes the lines kept to the log file, replacing it (1251, CR LF);
    // nothing without lines or a file.
    void SaveLog() const;

    // The code of the unit with no name in the units table of the base kind;
    // empty when it has none.
    QString GetEmptyUnitKei() const;

    int Added() const { return m_added; }
    const QStringList& LogLines() const { return m_lines; }

private:
    void log(const QString& prefix, const QString& text);

    TForm1& m_form;
    QString m_folder;
    char m_kind = '\0';
    QString m_logFile;
    QStringList m_lines;
    int m_added = 0;
};
