#pragma once
// WSostavOpr: the values each of the nine components of a determinant may
// take (Dop\sos_opr.dbf of the dictionaries), read into memory in table
// order. Components are decimal texts ("0" ... "8"); value letters stay OEM
// bytes, padded with blanks to the width of O_I.

#include "core/WDbfFile.h"

#include <QByteArray>
#include <QString>

#include <vector>

class WSostavOpr {
public:
    struct ListSostOpr1 {
        QString NAIM;   // trimmed, Windows text
        QString OO;     // trimmed
        QByteArray O_I; // as stored, padded to the field's width
    };
    struct ListRangeOpr1 {
        QString NAIM;
        QByteArray O_I;
    };

    WSostavOpr();
    ~WSostavOpr();
    WSostavOpr(const WSostavOpr&) = delete;
    WSostavOpr& operator=(const WSostavOpr&) = delete;

    // Opens <folder>Dop\Sos_opr.dbf (a missing file is reported) and reads
    // it; false leaves the lists as they were. The table stays open.
    bool Load(const QString& folder);
    bool ReadRows();
    // Closes the table and empties both lists.
    void Clear();
    // The values of one component into Ranges; false when it has none.
    bool GetRanges(const QString& component);
    // The name of a component's value; false (name untouched) when none.
    bool FindName(const QString& component, const QByteArray& letter, QString& name) const;

    const std::vector<ListSostOpr1>& Rows() const { return m_rows; }
    const std::vector<ListRangeOpr1>& Ranges() const { return m_ranges; }
    const QString Description;

private:
    WDbfFile::TablePtr m_table;
    std::vector<ListSostOpr1> m_rows;
    std::vector<ListRangeOpr1> m_ranges;
};
