#pragma once
// A seeded random stream for the base generator: xoshiro256** seeded through
// splitmix64. The same seed gives the same numbers on every machine and
// compiler (no standard distributions, whose results are not portable).

#include <QtGlobal>

#include <array>

namespace basegen {

class Random {
public:
    explicit Random(quint64 seed)
    {
        quint64 x = seed;
        for (quint64& s : m_state) {
            x += 0x9E3779B97F4A7C15ull;
            quint64 z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }

    quint64 next()
    {
        const quint64 result = rotl(m_state[1] * 5, 7) * 9;
        const quint64 t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    // Uniform in [0, n); 0 when n <= 0.
    qint64 below(qint64 n)
    {
        __extension__ using Wide = unsigned __int128;
        return n <= 0 ? 0 : qint64(Wide(next()) * quint64(n) >> 64);
    }
    // Uniform in [low, high].
    qint64 between(qint64 low, qint64 high) { return low + below(high - low + 1); }
    // Uniform in [0, 1).
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    double range(double low, double high) { return low + (high - low) * unit(); }
    bool chance(double p) { return unit() < p; }

    template <class List> const auto& pick(const List& list) { return list[below(qint64(list.size()))]; }

    // An independent stream for one part of the work, so that adding draws in
    // one part does not shift the numbers of another.
    Random fork(quint64 salt) { return Random(next() ^ (salt * 0xD1B54A32D192ED03ull)); }

    // The stream of one part of the work of a seed.
    static Random stream(quint64 seed, quint64 part) { return Random(seed).fork(part); }

private:
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<quint64, 4> m_state{};
};

} // namespace basegen
