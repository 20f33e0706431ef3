#pragma once
// Writing the records of a file of current price indices, and the text form
// of an index value.
//
// 1. Kinds, codes, region codes and names are stored in the OEM code page;
//    index values are plain ASCII texts with a point.
// 2. A record is appended and posted once; the writer throws what the engine
//    throws, so the caller's guard decides what happens to the file.
// 3. A "z" record of a freight norm fills IND_PER when the file has it, else
//    IND_1 to IND_6 like any other record.

#include <QString>

#include <array>

class TForm1;

namespace dbf {
class Table;
}

class TForm1IndexFile {
public:
    using Values = std::array<QString, 6>; // IND_1 to IND_6

    explicit TForm1IndexFile(TForm1& form) : m_form(form) {}

    // Appends one record: VID `kind`, NORM `code`, NAIM `name`, the six values;
    // with `writeRayon` RAYON takes the code of the base-price region paired
    // with `rayon` (GetBaseRayon), or `rayon` itself when it has no pair.
    // NAKL, PLAN, NUM, VAR, VID_NR and VID_SP are written empty.
    // Requires: table open on an index file.
    void WriteIndexRecord(dbf::Table& table, const QString& kind, const QString& code, const QString& rayon,
                          const QString& name, const Values& values, bool writeRayon);
    // Appends a heading record "r" with the text in NAIM.
    static void WriteIndexHeading(dbf::Table& table, const QString& text);

    // The text of an index value with `decimals` decimals: "0.00" below 1e-10
    // in magnitude (no value), "0.000000001" below 1e-8 (a current price of
    // zero against a base price), else rounded half away from zero and printed
    // "%.<decimals>f".
    static QString IndexValueToText(long double value, int decimals);

private:
    TForm1& m_form;
};
