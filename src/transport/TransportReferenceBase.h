#pragma once
// The reference base of the price calculation: a further base opened beside
// the current one, from which the sixth source takes a material's transport
// percent. The reader of further bases provides the port.

#include "domain/PositionKey.h"
#include "ground/TForm1.h"
#include "transport/TransportSources.h"

#include <QString>

#include <memory>
#include <optional>

namespace transport {

class ReferenceBase {
public:
    virtual ~ReferenceBase() = default;
    // The position's base row in the reference base with its prices in the
    // base's region: C5 and TN5 (below 0 when absent), STORE_PRC and
    // TR_PRC_R; none when the base has no such position.
    virtual std::optional<TransportLookups::ReferenceRow> Find(const PositionKey& key) = 0;
};

class ReferenceBases {
public:
    virtual ~ReferenceBases() = default;
    // The base in `folder` (stored form) of type `type`, with the
    // dictionaries of `dictFolder`, read in `region`; null when it cannot be
    // opened (the reader has shown why).
    virtual std::unique_ptr<ReferenceBase> Open(const QString& folder, const QString& type, const QString& dictFolder,
                                                const TForm1::sRayon& region) = 0;
};

} // namespace transport
