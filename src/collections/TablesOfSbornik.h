#pragma once
// The tables of one collection as the table chooser lists them: the base rows
// (ROST "А") of the collection in ZEN\n_tabl.dbf, read through a TSTR_IND
// range (no text filter, so any byte of TIP or SBOR serves), each with its
// full name joined over its rows and its unit from ei_1.dbf and ei_2.dbf.
//
// 1. Fill opens four handles: the list (a grid model with a handle of its
//    own), a second cursor for the names, and the two unit tables when they
//    exist. Names and units are read through the second cursor, so painting
//    a row never moves the list.
// 2. Nothing is written. Close lets every handle go (the chooser closes it
//    when it is hidden, so the file can be packed or replaced).

#include "core/ClGetKod.h"
#include "core/WDbfFile.h"
#include "platform/grid/TableModel.h"

#include <QByteArray>
#include <QString>

class TCommonDLL;
class TForm1;

class TablesOfSbornik {
public:
    explicit TablesOfSbornik(TForm1& form);

    // The base type letter, the base folder (stored form) and the collection.
    void SetParams(char tipNB, const QString& pathNB, const QByteArray& tip, const QByteArray& sbor);
    // Opens the tables and lists the collection's tables; false when
    // ZEN\n_tabl.dbf cannot be opened (its box has said why): the list is then empty.
    bool Fill();
    void Close();
    bool IsOpen() const { return m_list != nullptr; }

    grid::TableModel& Model() { return m_model; }
    int RowCount() const;
    // The key of a listed row; false outside the list.
    bool KeyOfRow(int row, QByteArray& tip, QByteArray& sbor, QByteArray& tabl) const;
    // The full name and the unit text of a listed row (empty outside it).
    QString NameOfRow(int row) const;
    QString EdIzmOfRow(int row) const;
    // The row of the first table whose code begins with the typed text, else
    // the first after it, else the last; -1 for an empty text or list.
    int FindTable(const QString& typed) const;
    // The collection's display code, for the find box.
    QString MakeKodSbornika() const;

    // The display code of a table by a base type letter, as the book shows it.
    static QString MakeKodTablicy(const TCommonDLL& dll, const QString& openBaseType, const QByteArray& tip,
                                  const QByteArray& sbor, const QByteArray& tabl, char baseType);
    // The unit text of a contents row: the multiplicity 10^KEI_0 (KEI_0
    // packed; none for 1 and for an exponent outside 0-18), the measure of ei_1.dbf and the
    // extension of ei_2.dbf (with its second part), trailing blanks removed;
    // empty when either unit table is missing.
    static QString MakeEdIzmText(const TCommonDLL& dll, dbf::Table* ei1, dbf::Table* ei2, const QByteArray& kei0,
                                 const QByteArray& kei1, const QByteArray& kei2);
    // The full name of a table through a cursor on TSTR_IND (the cursor moves).
    static QString GetTableName(dbf::Table& names, const QByteArray& tip, const QByteArray& sbor,
                                const QByteArray& tabl);

    char TipNB = 0;
    QString PathNB;
    QByteArray Tip, Sbor;

private:
    QString field(dbf::Table& record, const char* name) const;

    TForm1& m_form;
    grid::TableModel m_model;
    WDbfFile::TablePtr m_list;
    WDbfFile::TablePtr m_names;
    WDbfFile::TablePtr m_ei1;
    WDbfFile::TablePtr m_ei2;
};
