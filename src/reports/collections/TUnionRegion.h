#pragma once
// The union of the release program's region files ("T" + RAYON + ".txt" in the
// exchange folder) into one file "T.txt" in code page 1251: the headings and
// lines of the first region's file, each norm line ('P') replaced by its
// lines of every region, each ending with the field of the regions it stands
// for ("77, 50, "). With the regions of the base the files are those of its
// regions in their order and a region is named by its KOD_RAYON; without them
// every "T*.txt" (any letter case) whose name holds digits before the first
// "." and whose second character is not a Latin letter is the file of the
// region of that number, named by the number.
//
// 1. With uniteEqual, a norm whose values (fields 4 on) equal those of a line
//    held for its code adds its region to that line; otherwise it is a line
//    of its own.
// 2. A norm only in a later region's file is placed after the norm that
//    precedes it in that file (before the next norm or heading of the first
//    file).
// 3. A single region file is united too, so its norms carry their region.
// 4. A file that cannot be read, a region code that names no file, or no
//    region file at all stops the union with one box naming it; no "T.txt"
//    is left then, so a stale one is never read.

#include "reports/collections/ReleaseFiles.h"

#include <QStringList>

#include <map>
#include <vector>

class RayonsFromFile;

namespace nsPrintSbor {

class TUnionRegion : public TWorkWithFile {
public:
    TUnionRegion(const QString& folder, bool converted, bool uniteEqual, const RayonsFromFile* rayons);
    void ProcessLine(const Str::CStr&) override {}

    // True when "T.txt" was written.
    bool Ok() const { return m_ok; }
    // The path of the united file.
    QString UnitedPath() const;

private:
    struct Region {
        QString path;
        Str::CStr text;
    };
    bool collect(std::vector<Region>& regions);
    bool merge(const Region& region, bool first);
    void hold(const QStringList& fields, const Str::CStr& regionText);
    bool write(const QString& source);
    // The lines of a file, repaired and converted unless already converted;
    // false (after the box) when it cannot be read.
    bool readLines(const QString& path, QStringList& lines) const;

    QString m_folder;
    bool m_converted;
    bool m_uniteEqual;
    const RayonsFromFile* m_rayons;
    bool m_ok = false;
    // Held lines by code, each its fields and the region field last.
    std::map<QString, std::vector<QStringList>> m_held;
    // Codes first met in a later file, by the code that precedes them there
    // ("" for the first norm of that file).
    std::map<QString, QStringList> m_after;
};

} // namespace nsPrintSbor
