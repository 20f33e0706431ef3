#pragma once
// The two preparations that run before the tables of a newly chosen base are
// opened: stale or unclaimed production index files (.mdx) are removed from
// the folders of the base, and the calculation dictionaries are read.

#include <QString>

class TForm1;

class ClBaseNaklPribylForMTSN;

class TForm1IndexFiles {
public:
    explicit TForm1IndexFiles(TForm1& form) : m_form(form) {}

    // Walks the folder and its plain subfolders; 0 done or nothing to do, -1
    // when a table's index flag cannot be cleared (the walk stops there).
    int CheckIndexFilesInFolder(const QString& folder);
    // 1 the table keeps a flagged .mdx (or it was deleted as older than a
    // foreign index), 0 the indexes were removed or the check ended early, -1
    // the flag cannot be cleared.
    int CheckIndexFilesOfTable(const QString& path);
    // Deletes the .mdx and clears byte 28; boxes captioned "Удаление индексов".
    bool DeleteIndexes(const QString& path);
    // The .mdx exists and byte 28 is set.
    bool HasProductionIndex(const QString& path);

    // Refills the calculation dictionaries of the window for the base of
    // Install and reads Calculation/X40; false when a dictionary cannot be read.
    bool PrepareCalculation();
    bool ReadDefPriceTypes();
    bool ReadResourcePriceTypes();
    bool ReadOpredsTabl();
    // The index tables of an MTSN base: the period of January 1998 of
    // Ind\Npz_gm.dbf and Ind\K98_9801.dbf; false, nothing opened, without
    // such a period or its table.
    bool OpenMTSNIndexes(ClBaseNaklPribylForMTSN& target);

private:
    TForm1& m_form;
};
