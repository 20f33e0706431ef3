#pragma once
// TGetEmkosti: the runs of free resource codes (capacities) after a typed
// beginning of a code, the search behind the dialog TGetEmkostiDialog1 and
// the next free code of a new or pasted position.
//
// 1. Two layouts: kind "G", one numbered block after a prefix (source-0001);
//    kind "M", a table and a position number after the collection
//    (source-t-p). Any other kind has no runs.
// 2. A code is used when the positions table holds its first row (ROST "А")
//    or it is in the caller's taken list; codes whose key lies below the
//    start key, or that do not split, are passed over without ending a run.
// 3. Runs never span two tables of layout M; runs shorter than the minimum
//    length are dropped.
// 4. The table is read once over the range of the source's key; a code's key
//    is the source's key with the number packed into its part (equal to the
//    parsed key), so no code is parsed in the loop.
//
// May call: ClGetKod, WDbfFile, WIniFile, the dBASE engine.

#include <QByteArray>
#include <QString>

#include <vector>

class TCommonDLL;

class TGetEmkosti {
public:
    // One code: its stored key parts (OEM bytes; empty when only the display
    // code is known) and its display code (empty when only the parts are).
    struct stTSTP {
        QByteArray TIP, SBOR, TABL, POZ;
        QString showKod;
        bool operator==(const stTSTP&) const = default;
    };
    // One run of free codes, in ascending order.
    struct stEmkosti {
        stTSTP kodFrom, kodTo;
        int count = 0;
        std::vector<stTSTP> kods;
    };

    struct Query {
        QString baseFolder; // stored form, as Install.PathNB
        QString tipNB;      // its first letter is the kind
        QString startKod;
        int minCount = 0;
        std::vector<stTSTP> taken; // counted as used; compared by the four parts
        int blockSize = -1;        // digits of the number, 1 to 5; -1 not given
        bool addSymbol = false;
        QString symbol; // appended to every code when addSymbol
    };

    // Failures of FindFreeKods.
    enum Failure {
        TableNotOpened = -1,        // the positions table could not be opened (its box shown)
        SymbolAfterFiveDigits = -2, // five digits and an end symbol make no code
    };

    explicit TGetEmkosti(const TCommonDLL& dll) : m_dll(dll) {}

    // The runs (cleared first), the first free code whose key is greater than
    // the start key (display code, empty when none); the number of runs or a
    // Failure.
    int FindFreeKods(const Query& query, std::vector<stEmkosti>& runs, QString& firstFree) const;

    // The fixed prefix of a kind "G" code: С12.3-45.67 for materials and
    // price lists, Х12-34.56 for machines.
    static bool GetKodPrefix(const QString& kod, QString& prefix);

    // The first free code after `kod` of the base (codes of с, х, п of kinds
    // G and M), else `kod` as it is.
    QString GetNextFreeKod(const QString& baseFolder, const QString& tipNB, const QString& kod) const;

    // The block size when none is given: 3 for a machine code in a base whose
    // nb.ini has KodAlter set, else 4.
    static int DefaultBlockSize(const QString& baseFolder, const QString& kod);

private:
    struct Layout;
    int findGesn(const Query& query, std::vector<stEmkosti>& runs, QString& firstFree) const;
    int findMtsn(const Query& query, std::vector<stEmkosti>& runs, QString& firstFree) const;

    const TCommonDLL& m_dll;
};
