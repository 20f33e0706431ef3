#pragma once
// Where the benchmarks write. Scratch folders (working copies, tables made
// for one run, protocols) are private to the run: under one QTemporaryDir of
// the process, removed when it ends, so two runs on one machine never meet.
// Generated data that is worth keeping between runs (the generated
// installations) goes through stampedFolder: its folder says which generator
// made it and is made again when that changes.

#include "BaseGeneratorStamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <functional>

namespace bench_support {

// The run's own scratch root.
inline const QTemporaryDir& scratch()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kalmora-bench-XXXXXX"));
    return dir;
}

// The folder `name` (slashes allowed) under the run's scratch root, made when missing.
inline QString scratchFolder(const QString& name)
{
    const QString d = scratch().path() + u'/' + name;
    QDir().mkpath(d);
    return d;
}

// The stamp of the base generator of this build (a hash of its sources and of
// the table layouts it writes).
inline QString generatorStamp()
{
    return QStringLiteral(KALMORA_BASEGEN_STAMP);
}

// `root`, made by make(root) unless it holds what this build's generator
// made: its file "generator" names the stamp it was made with. Runs side by
// side: one makes it, the others wait for it.
inline QString stampedFolder(const QString& root, const std::function<void(const QString&)>& make)
{
    const QString stampFile = root + QStringLiteral("/generator");
    QDir().mkpath(QFileInfo(root).path());
    QLockFile lock(root + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    lock.lock();
    QFile in(stampFile);
    if (in.open(QIODevice::ReadOnly) && QString::fromLatin1(in.readAll()).trimmed() == generatorStamp())
        return root;
    in.close();
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    make(root);
    QFile out(stampFile);
    if (out.open(QIODevice::WriteOnly))
        out.write(generatorStamp().toLatin1() + '\n');
    return root;
}

} // namespace bench_support
