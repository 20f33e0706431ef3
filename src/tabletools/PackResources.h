#pragma once
// The re-packing of one position's resource slots: the non-blank slots in
// code order, as few records as possible.

#include <QByteArray>
#include <QList>

namespace tabletools {

// One slot of a resource row: its packed code and its slices of the other
// slot fields (consumption, ID_RES, R_KEI, R_KPRIV, as the table has them).
struct ResourceSlot {
    QByteArray code;
    QList<QByteArray> slices;
    bool operator==(const ResourceSlot&) const = default;
};

// The records of one position, `perRecord` slots each. Slots whose code is
// `blank.code` are dropped; the rest stand in the order of their code bytes
// (unsigned, a prefix first), equal codes as given. Copies of `blank` fill the
// front of the first record up to a multiple of `perRecord`. No slot left
// gives no record.
QList<QList<ResourceSlot>> PackResourceSlots(const QList<ResourceSlot>& input, const ResourceSlot& blank,
                                             int perRecord);

} // namespace tabletools
