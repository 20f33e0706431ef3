#pragma once
// Restore<T>: puts a value back as it was when the scope ends, also when
// the scope is left by an exception.

namespace LocalSmetaCalculation {

template <typename T> class Restore {
public:
    explicit Restore(T& value) : m_value(value), m_old(value) {}
    Restore(T& value, const T& now) : Restore(value) { m_value = now; }
    ~Restore() { m_value = m_old; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& m_value;
    T m_old;
};

} // namespace LocalSmetaCalculation
