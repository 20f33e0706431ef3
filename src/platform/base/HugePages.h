#pragma once
// Huge pages behind a large vector read or written at random places, where
// the system gives them on request: an access then costs no walk of the page
// tables, and a fresh buffer far fewer faults.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Reserves room for n elements and asks for huge pages behind it; the pages
// are given when first written, so call it before filling the vector.
template <class T> void ReserveOnHugePages(std::vector<T>& v, std::size_t n)
{
    v.reserve(n);
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kHuge = 2u << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(v.data()) + kHuge - 1) & ~(kHuge - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(v.data() + n) & ~(kHuge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}
