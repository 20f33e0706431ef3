#pragma once
// A generated installation for the benchmarks: one root per profile in
// $TMPDIR/kalmora-bench-openbase/, made on the first run, stamped with its
// generator and reused until that changes; working copies of it private to
// the run. KALMORA_BENCH_SCALE=<n> makes every profile n times larger in
// positions and resource rows, in folders of its own.

#include "common/Scratch.h"
#include "core/TCommonDLL.h"
#include "platform/ui/Feedback.h"
#include "tools/BaseGenerator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace bench_support {

// The run's scale: KALMORA_BENCH_SCALE, a whole number; 1 when unset or not above 1.
inline int scale()
{
    static const int n = qMax(1, qEnvironmentVariableIntValue("KALMORA_BENCH_SCALE"));
    return n;
}

// `size` at the run's scale: its positions and resource rows multiplied, its regions as they are.
inline basegen::Size scaled(basegen::Size size)
{
    size.positions *= scale();
    size.resourceRows *= scale();
    return size;
}

// The kept folder of the generated data `name` at the run's scale: "<name>-x<n>"
// above 1, so a scaled run leaves the others' data alone.
inline QString generatedFolder(const QString& name)
{
    QString folder = QDir::tempPath() + QStringLiteral("/kalmora-bench-openbase/") + name;
    if (scale() > 1)
        folder += QStringLiteral("-x%1").arg(scale());
    return folder;
}

// The installation root holding a generated base of the kind and profile
// (`size` at the run's scale), with the generator's planted faults when asked.
inline QString installation(const char* name, const basegen::Size& size, char kind = 'G', bool plantFaults = false)
{
    return stampedFolder(generatedFolder(QLatin1String(name)), [&](const QString& root) {
        basegen::Options o;
        o.kind = kind;
        o.size = scaled(size);
        o.installRoot = root;
        o.plantFaults = plantFaults;
        ui::SilentFeedback feedback;
        basegen::generateBase(o, feedback);
        basegen::writeTemplates(root + QStringLiteral("/bin"));
    });
}

// Every file under `from` copied to the same place under `to`.
inline void copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

// A fresh copy of the large installation of the kind in the run's scratch
// folder <name>, for benchmarks that write; the shared one stays untouched.
inline QString largeWorkingCopy(const char* name, char kind = 'G')
{
    const QString from =
        kind == 'G' ? installation("large", basegen::Size::large())
                    : installation(QByteArray("large-").append(kind).constData(), basegen::Size::large(), kind);
    const QString to = scratchFolder(QLatin1String(name));
    QDir(to).removeRecursively();
    copyFolder(from, to);
    return to;
}

// The support library of the build (`programDir`: the benchmark's program
// folder) copied into the installation's program folder and bound as the
// main window binds it; null when it cannot be.
inline std::unique_ptr<TCommonDLL> bindLibrary(const QString& root, const QString& programDir)
{
    TCommonDLL::SetProgramDir(root + QStringLiteral("/bin"));
    QDir().mkpath(root + QStringLiteral("/bin/DLL"));
    QFile::copy(programDir + QStringLiteral("/DLL/common.so"), root + QStringLiteral("/bin/DLL/common.so"));
    return TCommonDLL::BindMainWindow();
}

} // namespace bench_support
