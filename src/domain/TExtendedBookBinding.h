#pragma once
// The extended resource book resursy.dbf of a base: one row per norm and
// abstract resource line (TSTPID_IND: norm key, resource key with its letter
// upper case, ID_RES). The operations keep the book in step with copying,
// pasting and deleting norms and with adding, removing and replacing
// resources. Each does nothing while no book is open (the program never
// creates one), puts the book's tag back and cancels its range; failures of
// the table itself reach the calling command.

#include "core/WDbfFile.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace dbf {
class Table;
}

// The rows of one norm as the copy buffer keeps them: each row's field names
// in table order and its stored values, no code-page conversion.
struct ExtendedBookRows {
    QList<QStringList> names;
    QList<QList<QByteArray>> values;
    int count = 0;
};

class TExtendedBookBinding {
public:
    static QList<WDbfFile::IndexDefinition> IndexDefinitions();
    // Opens baseFolder + "resursy.dbf" on TSTPRS_IND; false without a box
    // when the base has no book.
    static bool OpenResursTable(WDbfFile::TablePtr& table, const QString& baseFolder, int showError = 1);

    // The source code of a display code: the type letter dropped, the text
    // cut at its last "-", the other "-" made "." (С101-0101-0000 -> 101.0101).
    static QString GetDisplayCode(const QString& kod);
    static QString GetAltPrefix() { return QStringLiteral("ФССЦ"); }

    // The name of the current row: NAIM_W continued by NAIM_W1.
    static QString GetNaim(dbf::Table& book);
    // Stores a name in the current row (CR and LF removed, split over both fields).
    static void SetNaim(dbf::Table& book, const QString& name);

    // The norm's rows into the lists; false only without an open book.
    static bool GetNormResursRows(dbf::Table* book, const PositionKey& norm, ExtendedBookRows& rows);
    // Appends the rows under the norm key (fields the book lacks skipped).
    static bool AddNormResursRows(dbf::Table* book, const PositionKey& norm, const ExtendedBookRows& rows);
    static void DeleteNormResursRows(dbf::Table* book, const PositionKey& norm);

    // Appends the binding unless the book has one; kod is the resource's
    // display code (SRC_RES and ALT_RES come from it), name the contents
    // node's name or empty.
    static void AddResursBinding(dbf::Table* book, const PositionKey& norm, const PositionKey& resurs,
                                 const QByteArray& idRes, const QString& kod, const QString& name = {});
    // Deletes the bindings of the key.
    static void DeleteResursBinding(dbf::Table* book, const PositionKey& norm, const PositionKey& resurs,
                                    const QByteArray& idRes);
    // Moves the binding of the old resource line to the new resource (its
    // name overwritten, also by an empty one); adds it when there is none.
    static void SetResursBinding(dbf::Table* book, const PositionKey& norm, const PositionKey& oldResurs,
                                 const QByteArray& idRes, const PositionKey& newResurs, const QString& newKod,
                                 const QString& name);
};
