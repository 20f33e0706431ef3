#pragma once
// Whether two replacement histories of a position amount to the same net
// replacements: the history of the open base against that of another base
// (read-only), for the release of additions.
//
// Each chain (the records of one ID, by running number) is reduced to what
// it finally replaced by what; chains that change nothing or end in a
// resource missing from their base are dropped; the rest are matched between
// the two sides regardless of order.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

#include "core/OpenBase.h"

class WNormBase;
class WZamenaResurs;

namespace zamena {

// One side of a record: the key as stored with the type letter upper-cased,
// the consumption normalised, the unit of the resource in its base.
struct TResTzr {
    PositionKey key;
    QString rash;
    QByteArray unit;
    bool exists = false;

    // The flag does not count.
    bool operator==(const TResTzr& o) const { return key == o.key && rash == o.rash && unit == o.unit; }
};

struct TReplaceRes {
    TResTzr old, added;
    bool operator==(const TReplaceRes& o) const = default;
};

using Chain = std::vector<TReplaceRes>;
using ChainList = std::vector<Chain>;

// What a base knows of a resource: whether it is a position there, its unit.
struct ResursLookup {
    std::function<bool(const PositionKey&)> exists;
    std::function<QByteArray(const PositionKey&)> unit;
};

// The open base through a cursor of its positions no walk relies on.
ResursLookup LookupIn(const OpenBase& base, OpenBase::Slot positions);
// A second base (its search and unit cursors).
ResursLookup LookupIn(WNormBase& base);

// A consumption of a history that is not a number: the position cannot be
// compared.
struct NotComparable {
    QString rash;
};

// The chains of a position that count, each collapsed. Throws NotComparable.
ChainList ReadReplaceChains(WZamenaResurs& history, const PositionKey& norm, const ResursLookup& base);
// A chain of two records or more that really moves from one resource to
// another becomes the single record first old side -> last new side.
void CollapseChain(Chain& chain);
// Same length; one record each: equal; else every record of a has an equal in b.
bool EqualChains(const Chain& a, const Chain& b);
// Same count, and each chain of a takes an equal chain out of b.
bool EqualChainLists(const ChainList& a, ChainList& b);

enum class Comparison { Same, Different, NotComparable };

// The two histories of the position; Same when either is not open.
Comparison CompareZamenaPoz(WZamenaResurs& current, const ResursLookup& currentBase, WZamenaResurs& other,
                            const ResursLookup& otherBase, const PositionKey& norm);
// The same, with the consumption that could not be read.
Comparison CompareZamenaPoz(WZamenaResurs& current, const ResursLookup& currentBase, WZamenaResurs& other,
                            const ResursLookup& otherBase, const PositionKey& norm, QString& badRash);

} // namespace zamena
