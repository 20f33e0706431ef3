#pragma once
// The norm-resource bindings of the extended resource book resursy.dbf
// (TSTPID_IND: norm key, resource key with its letter upper case, ID_RES):
// the adding and deleting that the resource-part commands need. Each is one
// append or the deletes of one key, nothing while the book is closed, and
// puts the book's tag back.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QList>

namespace dbf {
class Table;
}

class TExtendedBookBinding {
public:
    // Appends the binding unless the book has one (SRC_RES: the resource's
    // display code, OEM).
    static void AddResursBinding(dbf::Table* book, const PositionKey& norm, const PositionKey& resurs,
                                 const QByteArray& idRes, const QByteArray& srcRes);
    // Deletes the bindings of the key.
    static void DeleteResursBinding(dbf::Table* book, const PositionKey& norm, const PositionKey& resurs,
                                    const QByteArray& idRes);
};
