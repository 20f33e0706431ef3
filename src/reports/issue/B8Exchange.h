#pragma once
// B8Exchange: the collection release program's side of the exchange folder
// SM_R/RAB/SBOR_PRN. It reads what the editor wrote there (info.txt, 866,
// 22 items of a heading and a value; oglavl.txt, 1251, the contents list),
// prices the rates through a port and writes the workbook RAB/gesnnorm.xls
// (SpreadsheetML 2003, one sheet).
//
// 1. Every heading of info.txt is checked against the one the editor writes;
//    a missing or changed heading is malformed input.
// 2. The workbook is written under a temporary name and renamed: a run that
//    fails or is stopped leaves no workbook.
// 3. The region file RAB/SBOR_PRN/T<RAYON>.txt, for the readers of printed
//    collections, is written before the workbook and removed when the
//    workbook fails: a failed run leaves neither.
// 4. The exit code: 0 done, 1 input missing or malformed, 2 base unreadable,
//    3 write failed; on any other than 0 one line of reason is written to
//    SBOR_PRN/b8.log (1251).

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace b8 {

enum Exit { Done = 0, BadInput = 1, BadBase = 2, WriteFailed = 3 };

struct Info {
    QString smr, smd, base, tipNB, rayon, rayonX, poyas;
    bool c4 = true;
    QString letter, number;
    int variant = 0, percentBasis = 0;
    double percent = 0;
    QString tablStart, tablEnd;
    bool x40 = false;
    QString versions; // item 20 as written
    bool colon = false, hyphen = false;
};

// The headings of info.txt in their order ("1. Путь к SM_R" ...).
const QStringList& InfoHeadings();

// info.txt read back; reason says what is wrong when it cannot be.
std::optional<Info> ReadInfo(const QString& path, QString& reason);

struct OglavlEntry {
    QString kind; // the kind letter ("T", "R", "S", ...)
    QString name;
    bool breakBefore = false; // a "#" or "@" line before the entry
    QStringList codes;        // the "N" lines under it
};

std::optional<std::vector<OglavlEntry>> ReadOglavl(const QString& path, QString& reason);

struct Resource {
    QString kod, name, unit;
    double consumption = 0;
    std::optional<double> price;
};

struct Rate {
    QString kod, name, unit;
    double direct = 0, wages = 0, machines = 0, machinistWages = 0, materials = 0, labour = 0, machinistLabour = 0;
    std::vector<Resource> resources;
};

struct Entry {
    QString kind; // the contents kind letter ("T" a table)
    QString name;
    bool breakBefore = false;
    std::vector<Rate> rates;
};

// Writes the workbook (temporary name, then renamed over `path`); false
// when any step fails, nothing left at `path` or beside it.
bool WriteGesnNorm(const QString& path, const QString& title, const std::vector<Entry>& entries, bool hyphen);

// Writes the region file of the run (RAB/SBOR_PRN/T<RAYON>.txt; code page
// 866, CR LF, tab-separated): a heading line a contents entry, its letter
// "A".."J" by the order its kind was first met, a table "K" with
// "ТАБЛИЦА", the table's code (its first rate's without the last part) and
// its name, then "#" and its measure (the first rate's unit); a "P" line a
// rate (code, name, unit, direct costs, workers' wages, machines,
// machinists' wages, materials, 0, workers' and machinists' labour) and an
// "R" line a resource (code, name, unit, price, cost, two empty fields, the
// consumption, which the "С999-9999" line's readers take as the mass).
// The byte 0xCD never appears: a character code page 866 lacks, or that
// byte, is written as "?". Through a temporary name, as the workbook.
bool WriteRegionFile(const QString& path, const std::vector<Entry>& entries);
// A table entry's name without its leading "Таблица" and code
// ("Таблица 01-01-001. Разработка" gives "Разработка").
QString TableTitle(const QString& name);

// The pricing the program runs on: opened on the base of item 3 in the
// region of items 5-7, then asked for each code.
class RatePricer {
public:
    virtual ~RatePricer() = default;
    virtual bool Open(const Info& info, QString& reason) = 0;
    // The rate of a code priced; nullopt when the base has no such rate or
    // its pricing failed (then Failure says why).
    virtual std::optional<Rate> Price(const QString& kod) = 0;
    virtual QString Failure() const { return {}; }
};

// One run in the installation folder smr (with its trailing "/" or not).
// cancelled is asked between rates; a cancelled run writes nothing and
// answers BadInput with the reason "Выпуск прерван". An exception of the
// pricer is BadBase with its text; a run that fails leaves no workbook.
int Run(const QString& smr, RatePricer& pricer, const std::function<bool()>& cancelled = {});

} // namespace b8
