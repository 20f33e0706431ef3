#pragma once
// The reading side of the window "Загрузить расценку из Excel": one enlarged
// rate read from the cell texts of a workbook's sheets, and the lines that
// show it. Qt Core only; the window (whereused/ui) gets the cells through the
// workbook window and hands the rate to the import.
//
// Rows are classified by their first cell lower-cased (ClassifyRow); the
// first rule that holds gives the row's kind:
//   "таблица " (with its blank) first: a table row (code: the text after the
//   first eight characters, as written; name: cell 3); "измеритель": the unit
//   (cell 2); "состав работ": the work composition begins; "код ресурса": the
//   composition ends, the resource lines begin; longer than three characters
//   and first "у": the rate (code: cell 1, name: cell 2); any other row is a
//   resource line while those are read, else nothing.
// Whatever the row's kind, while the composition is read its cell 2, when
// not empty, is one line of it. Each sheet starts with neither mode on; the
// texts keep the last value found, the lists collect every sheet's rows in
// sheet and row order.

#include "priceimport/CsExcelData.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class TNormForDornelReader {
public:
    struct CsNorm {
        struct CsResource {
            QString col1; // the row number or the resource's code
            QString col2; // the name
            QString col3; // kept and shown, not read
            QString col4; // the quantity
            bool operator==(const CsResource&) const = default;
        };
        QString tableCode;
        QString tableName;
        QString rateCode;
        QString rateName;
        QString unit;
        QStringList composition;
        std::vector<CsResource> resources;
        void Clear() { *this = CsNorm(); }
    };

    enum class RowKind { Table, Unit, Composition, Resources, Rate, Other };
    static RowKind ClassifyRow(const QString& cell1);

    // The rate of these sheets (keyed by their number from 1): the rate read
    // before is cleared first. Marks the rate read.
    void ReadRate(const std::map<int, CsExcelData>& sheets);
    // The rate when one was read; null before.
    const CsNorm* GetNorm() const { return m_read ? &m_norm : nullptr; }
    // The list's lines: an empty text shown as one blank, five blanks apart.
    QStringList ShowNorm() const;

private:
    CsNorm m_norm;
    bool m_read = false;
};
