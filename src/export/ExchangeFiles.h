#pragma once
// The files one collection adds to an exchange folder, made whole before any
// replaces what the folder holds:
// 1. Every file is written under a temporary name ("~kx-" + its name) in the
//    folder itself, so the renames stay on one file system.
// 2. Commit deletes the old description (sbor_<code>.ini) first, then the
//    stale files, renames the others into place and the description last; a
//    kill in between leaves at most a collection without description, which
//    the import does not list.
// 3. A collection that is not committed leaves no temporary file; the next
//    run in the folder removes those a killed one left.
// Names in the folder are matched without regard to letter case. Qt Core only.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace ImpEx {

class ExchangeFiles {
public:
    explicit ExchangeFiles(const QString& folder);
    ~ExchangeFiles();
    ExchangeFiles(const ExchangeFiles&) = delete;
    ExchangeFiles& operator=(const ExchangeFiles&) = delete;

    static inline const QString kTempPrefix = QStringLiteral("~kx-");

    // The path to write the file `name` at; it becomes `name` at Commit.
    QString Temp(const QString& name);
    // Whether Temp was asked for the name.
    bool Has(const QString& name) const { return std::find(m_names.begin(), m_names.end(), name) != m_names.end(); }
    // The folder's file `name` (any case), if it has one, goes at Commit.
    void RemoveAtCommit(const QString& name);
    // description: the name of the collection's description, renamed last.
    bool Commit(const QString& description);
    // Removes the temporary files.
    void Discard();

    // Removes the temporary files a killed run left in the folder, after
    // putting back a pair of files it was replacing (BeginPair without EndPair).
    static void RemoveLeftovers(const QString& folder);

    // Two files replaced together (co.dbf and cnt.dbf): KeepOld links each old
    // file beside it, BeginPair marks the replacing as begun; until EndPair, a
    // killed run's pair is rolled back by RollBackPair (RemoveLeftovers calls it).
    static bool KeepOld(const QString& folder, const QString& path);
    static bool BeginPair(const QString& folder);
    static void EndPair(const QString& folder);
    static void RollBackPair(const QString& folder);
    // The file that holds the pair's table `name` ("co.dbf", "cnt.dbf") for a
    // reader of the folder: while a killed run's marker stands, the old one
    // kept beside (empty when there was none), so a reader never sees one old
    // table with one new one; else the folder's file of the name (any case).
    // Reads only.
    static QString PairFile(const QString& folder, const QString& name);
    // The folder's file of that name in any letter case; empty when none.
    static QString Existing(const QString& folder, const QString& name);

    // Called before each rename of Commit with the final name (tests stop there).
    static std::function<void(const QString&)> BeforeRename;

private:
    QString m_folder;
    std::vector<QString> m_names; // final names, in the order of Temp
    QStringList m_removed;
};

} // namespace ImpEx
