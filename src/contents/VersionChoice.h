#pragma once
// The list of the version chooser: the editions of VerRed.dbf of a base
// folder in the order of their numbers, each its code (four characters) with
// date and note, checked when the selection names it. Only read: a folder
// without the table gives an empty list.

#include <QString>

#include <vector>

class TCommonDLL;

struct VersionEntry {
    QString code; // the edition number, four characters
    QString text; // the code, the date and the note, as listed
    bool checked = false;
};

// The editions of folder/VerRed.dbf; checked those whose code, trimmed, is an
// item of the selection (codes separated by blanks or commas).
std::vector<VersionEntry> ReadVersionEntries(const TCommonDLL& dll, const QString& folder, const QString& selection);

// The checked codes, trimmed, joined by single blanks; empty when none.
QString CheckedVersions(const std::vector<VersionEntry>& entries);
