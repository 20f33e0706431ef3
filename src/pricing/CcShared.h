#pragma once
// CcShared<T>: a value that copies share until one of them changes (copy on
// write). Copying costs a reference count; the count is atomic, so threads may
// read copies of one value side by side. An empty value holds no data at all.
//
// Reading goes through get(), which never detaches; edit() detaches first and
// makes the data of an empty value.

#include <QSharedData>
#include <QSharedDataPointer>

namespace LocalSmetaCalculation {

template <typename T> class CcShared {
public:
    // The data, or null for an empty value.
    const T* get() const { return m_d ? &m_d->value : nullptr; }
    T& edit()
    {
        if (!m_d)
            m_d = new Data;
        return m_d->value;
    }
    void reset() { m_d.reset(); }
    // Both copies read the same data (or both are empty).
    bool sharesWith(const CcShared& other) const { return get() == other.get(); }

private:
    struct Data : QSharedData {
        T value;
    };
    QSharedDataPointer<Data> m_d;
};

} // namespace LocalSmetaCalculation
