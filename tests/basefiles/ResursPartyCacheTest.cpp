// The bounds of what the resource parts' reads keep: the consumptions, as
// many as a base's distinct values, are dropped alone past their own bound
// and never drop the resources' codes; past the bound of the rest,
// everything goes.

#include "basefiles/ResursPartyCache.h"

#include <gtest/gtest.h>

namespace {

SlotKey keyOf(size_t n)
{
    SlotKey k;
    const QByteArray bytes = QByteArray::number(qulonglong(n));
    EXPECT_TRUE(SlotKey::Of(bytes, k));
    return k;
}

TEST(ResursPartyCache, ConsumptionsAreBoundedApartFromTheResources)
{
    const QString type = QStringLiteral("G");
    const int library = 0;
    const struct {
        const char* what;
        size_t consumptions; // kept as a read keeps them: not counted
        size_t added;        // entries counted by Added, a code among them
        size_t consumptionsAfter, codesAfter;
    } cases[] = {
        {"consumptions at their bound", ResursPartyCache::kConsumptionLimit, 1, ResursPartyCache::kConsumptionLimit, 1},
        {"consumptions past their bound", ResursPartyCache::kConsumptionLimit + 1, 1, 0, 1},
        {"counted entries at their bound", 10, ResursPartyCache::kLimit, 10, 1},
        {"counted entries past their bound", 10, ResursPartyCache::kLimit + 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResursPartyCache cache;
        SlotMap<ResursPartyCache::SlotCodes>& kods = cache.Kods(type, &library);
        ResursPartyCache::SlotCodes codes;
        codes.kod = QStringLiteral("С101-0001");
        kods.Emplace(keyOf(0), codes);
        for (size_t i = 0; i < c.added; ++i)
            cache.Added();
        for (size_t i = 0; i < c.consumptions; ++i)
            cache.Consumptions().Emplace(keyOf(i), {static_cast<long double>(i), {}});
        cache.Trim();
        EXPECT_EQ(cache.Consumptions().Size(), c.consumptionsAfter);
        EXPECT_EQ(cache.Kods(type, &library).Size(), c.codesAfter);
        if (c.codesAfter == 1)
            EXPECT_EQ(cache.Kods(type, &library).Find(keyOf(0))->kod, codes.kod);
    }
}

} // namespace
