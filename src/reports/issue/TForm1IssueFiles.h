#pragma once
// TForm1IssueFiles: the files the collection-issue program B8 is given in
// the exchange folder SM_R/RAB/SBOR_PRN: the contents list oglavl.txt
// (WriteOglavl, code page 1251), the parameter file info.txt and the
// description file info.ini (WriteInfoForB8, info.txt in code page 866, 44
// lines), every line ending in CR LF, and the one-letter names of the
// exported tables (RenameTablesForB8).
//
// 1. A file that cannot be made: the box "Ошибка при записи в файл: " and
//    its path; the answer is false.
// 2. RenameTablesForB8 gives each table its first letter in lower case and
//    ".dbf", the export's co.dbf and cnt.dbf left as they are; it renames
//    nothing when two tables would take one short name (one box naming
//    both): the program would read the wrong table.

#include "contents/WKnigaIDSelection.h"

#include <QString>

#include <vector>

class TForm1;

class TForm1IssueFiles {
public:
    using RV = WKnigaIDSelection::RV;

    struct InfoParams {
        int variant = 0;      // 0 calculation with resources, 1 unit rates
        int percentBasis = 0; // 0 by the resource part, 1 by one indicator
        long double percent = 0;
        QString tablStart, tablEnd;
        bool versionFilter = false;
        QString versions;
        QString kod;  // the collection's display code
        QString name; // the collection's name
        bool colon = false, hyphen = false;
    };

    explicit TForm1IssueFiles(TForm1& form) : m_form(form) {}

    // The contents list of the entries (node identifiers or collection keys
    // TIP + SBOR) with the positions bound to each. skipFirst: a first entry
    // that is not a table loses its line and positions (its "#" and "@"
    // lines stay).
    bool WriteOglavl(const std::vector<RV>& entries, const QString& path, bool skipFirst);
    bool WriteInfoForB8(const QString& folder, const InfoParams& params);
    bool RenameTablesForB8(const QString& folder);
    // The contents tables of the export (co.dbf, cnt.dbf), which keep their names.
    static bool KeepsItsName(const QString& table);

    // Item 20 of info.txt: "0" with the filter off, else the number of words
    // of the list (blanks, tabs, line feeds between them, at most 9999), a
    // blank and the trimmed list.
    static QString VersionItem(bool filter, const QString& versions);

private:
    void cannotWrite(const QString& path) const;
    TForm1& m_form;
};
