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
    static unsigned Bit(int key) { return 1u << Keys::indexOf(key); }
    // A 0 added to each key of bits (Bit) without its arithmetic: x + 0 is x
    // but for -0, which it makes +0, and a sum that was not -0 never becomes
    // -0 again, so the sign is put right when the walk ends.
    void AddZeros(unsigned bits)
    {
        m_added |= bits;
        m_zeros |= bits;
    }
    void AddInto(CcPrices& target)
    {
        for (int i = 0; i < Keys::kCount; ++i) {
            if (!(m_added & (1u << i)))
                continue;
            if ((m_zeros & (1u << i)) && m_sum[i] == 0)
                m_sum[i] = 0.0L;
            target.Get(Keys::kKeys[i]) = m_sum[i];
        }
    }

private:
    long double m_sum[Keys::kCount];
    unsigned m_added = 0;
    unsigned m_zeros = 0;
};

} // namespace LocalSmetaCalculation
