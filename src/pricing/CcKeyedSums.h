#pragma once

#include "pricing/CcValues.h"

namespace LocalSmetaCalculation {

// A walk's sums of the keys its lines add to, kept out of the target set
// until the walk ends: each starts from the target's value and takes the
// amounts in the same order, so the target gets the bits of adding each
// amount into it, and a key added to is in it afterwards. Keys names the
// keys (kCount, kKeys) and maps each to its slot (indexOf).
template <class Keys> class CcKeyedSums {
public:
    static_assert(Keys::kCount <= 32);

    explicit CcKeyedSums(const CcPrices& target)
    {
        for (int i = 0; i < Keys::kCount; ++i)
            m_sum[i] = target.GetValue(Keys::kKeys[i]);
    }
    [[gnu::always_inline]] void Add(int key, long double amount)
    {
        const int i = Keys::indexOf(key);
        m_sum[i] += amount;
        m_added |= 1u << i;
    }
    void AddInto(CcPrices& target) const
    {
        for (int i = 0; i < Keys::kCount; ++i) {
            if (m_added & (1u << i))
                target.Get(Keys::kKeys[i]) = m_sum[i];
        }
    }

private:
    long double m_sum[Keys::kCount];
    unsigned m_added = 0;
};

} // namespace LocalSmetaCalculation
