#pragma once
// What the base chooser TSelectNormBase1 shows and does, without widgets: the
// installed bases of SM_R\instal.dbf (rows with VID "b"), in record order or
// by name (tag NAIM_IND), the search in their names, and the filling of the
// window's Install record from the accepted row, the dictionaries row (VID
// "d") and the chosen base's nb.ini. Texts of the table are OEM and are
// decoded here, folders included.

#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"

#include <QList>
#include <QString>

class NormBaseList {
public:
    struct Row {
        quint32 RecNo = 0;
        QString Naim; // trimmed
        QString Dir;  // trimmed, stored form
        QString Dop;  // as stored
        QString Baz;
    };

    NormBaseList() = default;
    NormBaseList(const NormBaseList&) = delete;
    NormBaseList& operator=(const NormBaseList&) = delete;

    // Opens the table (its own box when it cannot) and lists the bases.
    bool Open(const QString& instalDbf, bool sortByName);
    void Close();
    bool IsOpen() const { return m_table && m_table->Active(); }
    // Lists the bases again in name or record order.
    void SetSort(bool byName);
    bool SortedByName() const { return m_byName; }

    const QList<Row>& Rows() const { return m_rows; }
    // The row of a record number; -1 when it is not listed.
    int RowOfRecNo(quint32 recNo) const;
    // The first row after current (fromNext) or from the first row whose name
    // contains the text, letter case ignored; -1 when none (or the text is empty).
    int FindNB(const QString& text, int current, bool fromNext) const;
    // Fills the record from a row: folder, name, type code, identifier and
    // row bookmark; the code flags of the base's nb.ini; the dictionaries
    // folder of the first row "d" (kept when there is none).
    void SetInstallParams(int row, MainWindowState::stInstall& install);

    // " Путь к НБ: " + the folder of a row.
    QString PathText(int row) const;
    // The kind shown in the type column: by the exact type code, empty when unknown.
    static QString KindName(const QString& dop);
    // The kind of the base information: "ГЭСН 2001" for every code not of the other kinds.
    static QString InfoKindName(const QString& dop);

private:
    void load();

    WDbfFile::TablePtr m_table;
    QList<Row> m_rows;
    bool m_byName = false;
};
