#pragma once
// KALMORA_BENCH_DIGEST names a file that a benchmark writes digests of what
// it made into, so that two builds' runs are compared byte for byte. What
// cannot be read or written fails the benchmark: a digest left stale or
// empty would compare equal.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

namespace bench_support {

// The file named, or empty: no digests asked for.
inline QString digestFile()
{
    return qEnvironmentVariable("KALMORA_BENCH_DIGEST");
}

// The files under the folder and its subfolders, sorted by path.
inline QStringList filesUnder(const QString& folder, const QStringList& nameFilters = {},
                              QDir::Filters filters = QDir::Files)
{
    QStringList paths;
    for (QDirIterator it(folder, nameFilters, filters, QDirIterator::Subdirectories); it.hasNext();)
        paths << it.next();
    paths.sort();
    return paths;
}

// The file's bytes; none, with the benchmark failed, when it cannot be read.
inline std::optional<QByteArray> readForDigest(benchmark::State& state, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("a file to digest could not be read");
        return std::nullopt;
    }
    return file.readAll();
}

// The hex digest of the file's bytes; empty, with the benchmark failed, when
// it cannot be read.
inline QByteArray fileDigest(benchmark::State& state, const QString& path, QCryptographicHash::Algorithm algorithm)
{
    const std::optional<QByteArray> bytes = readForDigest(state, path);
    return bytes ? QCryptographicHash::hash(*bytes, algorithm).toHex() : QByteArray();
}

// The bytes written to `path`, after what it holds (append) or instead of
// it; the benchmark fails when they cannot be.
inline void writeDigest(benchmark::State& state, const QString& path, const QByteArray& bytes, bool append)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate)) ||
        out.write(bytes) != bytes.size() || !out.flush())
        state.SkipWithError("the digest could not be written");
}

} // namespace bench_support
