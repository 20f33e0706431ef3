#pragma once
// "Сравнение двух индексных файлов...": a file of current price indices
// against a reference file, code by code and index by index, within a
// tolerance in percent.
//
// 1. Rows of kind "i" and "z" take part. A row is paired with the reference
//    row of the same NORM and VID, and with several regions of the same
//    RAYON too (the region sets of both files are the same then).
// 2. Two values agree when both are below 1e-7 in magnitude, or when the
//    checked value lies within b ± p·|b|/100 of the reference value b.
// 3. Every finding is a numbered line of Kalmora/protocol.txt (1251, CR LF);
//    with "Печать выходной формы" a child of the report tree too, which the
//    report library issues ("NBIndCompare.xml").
// 4. Both files and their companions are only read: the tags NORMVD_IND and
//    PRAYON_IND are made in memory.

#include "indices/IndexesDialogPort.h"

#include <QString>
#include <QStringList>

#include <memory>

class CcReportElement;
struct IndicesPorts;
class TForm1;

namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}

class TForm1CompareIndexses {
public:
    enum class Result { NotRun, Cancelled, Clean, Differs };

    explicit TForm1CompareIndexses(TForm1& form) : m_form(form) {}

    // The command: the dialog, the comparison, then the protocol or the
    // report.
    void CompareFileIndexsesItem1Click(IndexesDialogPort& dialogs, const IndicesPorts& ports);

    // The comparison after the dialog: writes the protocol and, with
    // PrintForma, fills `report` (the root); NotRun when a file did not
    // open or the regions do not match (a box said why).
    Result Compare(const CompareFileIndexsesParams& params, CcReportElement& report);

    // The settings of the dialog, section "CompareFileIndexses".
    CompareFileIndexsesParams ReadParams() const;
    void WriteParams(const CompareFileIndexsesParams& params) const;

    // The distinct regions of the "i" and "z" rows (RAYON from OEM, trimmed
    // on the right) in order of first appearance; their number, 1 for a file
    // without RAYON (the list then empty).
    static int GetIndexFileRayons(dbf::Table& table, QStringList& rayons);
    // Whether the two files may be compared: neither has more than one
    // region, or both have the same number and every region of the checked
    // file is among the reference's.
    static bool IsSameRayonSet(dbf::Table& source, dbf::Table& etalon, QStringList& sourceRayons,
                               QStringList& etalonRayons);
    // The companion table of printable region codes: rn_<four digits>.dbf for
    // ind_<four digits>..., rn_<file name> for another ind_ name; true when
    // it exists (the path resolved).
    static bool GetRayonNamesFile(const QString& indexFile, QString& rnFile);
    // The period of a file: from [Crypter] Month and Year of its .ini
    // companion, else from a name ind_YYMM..., else the path itself.
    static QString GetIndexFilePeriod(const QString& indexFile);
    // Month and year of a name ind_YYMM... (year 2000 + YY, month 0 unless
    // 01 to 12); false for another name.
    static bool GetPeriodFromIndexFileName(const QString& fileName, int& month, int& year);

private:
    TForm1& m_form;
};
