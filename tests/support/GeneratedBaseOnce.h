#pragma once
// The generator's base made once a run instead of once a test. With
// KALMORA_TEST_BASES naming a folder (scripts/test.sh: a fresh one a run, after
// the whole build), what a generation changed under the installation root is
// kept there, keyed by the options, the stored prices file and every file the
// root held before; the same generation over a root holding the same files
// later writes those files instead of running the generator. Without it, with
// `replace`, or for a base outside the root, the generator runs.

#include "support/TestUi.h"
#include "tools/BaseGenerator.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QUuid>

#include <stdexcept>

namespace testing_support {

namespace generated_detail {

// The number of fields of an aggregate: the key below names each of the options.
struct AnyField {
    template <class T> operator T() const;
};
template <class T, class... Fields> constexpr int fieldCount()
{
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return fieldCount<T, Fields..., AnyField>();
    else
        return int(sizeof...(Fields));
}
static_assert(fieldCount<basegen::Options>() == 18 && fieldCount<basegen::Size>() == 3,
              "an option the key of generateBaseOnce leaves out");

inline QStringList foldersUnder(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

} // namespace generated_detail

inline basegen::Result generateBaseOnce(const basegen::Options& o, ui::Feedback& feedback)
{
    const QString cache = qEnvironmentVariable("KALMORA_TEST_BASES");
    if (cache.isEmpty() || o.replace || o.installRoot.isEmpty())
        return basegen::generateBase(o, feedback);
    const QString root = QDir(o.installRoot).absolutePath();
    const QMap<QString, QByteArray> before = filesUnder(root);
    QByteArray key;
    {
        QDataStream s(&key, QIODevice::WriteOnly);
        s << o.seed << qint8(o.kind) << o.size.positions << o.size.resourceRows << o.size.regions << o.withOptional
          << o.baseFolder << o.baseName << o.code2022 << o.ownModes << o.plantFaults << o.variedTransport
          << o.oldContents << o.adjustments << o.zamenaHistory << o.zamenaHeldEnds << o.firstGradeMachinists;
        s << (o.storedPrices.isEmpty() ? QByteArray() : readFile(o.storedPrices));
        for (auto f = before.begin(); f != before.end(); ++f)
            s << f.key() << QCryptographicHash::hash(f.value(), QCryptographicHash::Sha1);
    }
    const QString entry =
        cache + u'/' + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex());

    // Kept: the result (its folder relative to the root), every folder, the
    // files written and the files removed.
    QFile kept(entry);
    if (kept.open(QIODevice::ReadOnly)) {
        QDataStream s(&kept);
        basegen::Result r;
        QStringList folders, removed;
        QMap<QString, QByteArray> written;
        s >> r.baseFolder >> r.storedDir >> r.positions >> r.resourceRows >> r.regions >> folders >> removed >> written;
        if (s.status() == QDataStream::Ok) {
            for (const QString& f : folders)
                QDir(root).mkpath(f);
            for (const QString& f : removed)
                QFile::remove(root + u'/' + f);
            for (auto f = written.begin(); f != written.end(); ++f)
                if (!writeFile(root + u'/' + f.key(), f.value()))
                    throw std::runtime_error("cannot write " + (root + u'/' + f.key()).toStdString());
            r.baseFolder = QDir(root).filePath(r.baseFolder);
            return r;
        }
    }

    const basegen::Result r = basegen::generateBase(o, feedback);
    const QString folder = QDir(root).relativeFilePath(QDir(r.baseFolder).absolutePath());
    if (r.cancelled || folder.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(folder))
        return r;
    const QMap<QString, QByteArray> after = filesUnder(root);
    QMap<QString, QByteArray> written;
    for (auto f = after.begin(); f != after.end(); ++f)
        if (!before.contains(f.key()) || before.value(f.key()) != f.value())
            written.insert(f.key(), f.value());
    QStringList removed;
    for (auto f = before.begin(); f != before.end(); ++f)
        if (!after.contains(f.key()))
            removed << f.key();
    // Written whole under a name of its own, then renamed: a process reading
    // the entry sees all of it or none.
    QDir().mkpath(cache);
    const QString part = entry + u'.' + QUuid::createUuid().toString(QUuid::Id128);
    QFile out(part);
    if (out.open(QIODevice::WriteOnly)) {
        QDataStream s(&out);
        s << folder << r.storedDir << r.positions << r.resourceRows << r.regions << generated_detail::foldersUnder(root)
          << removed << written;
        out.close();
        if (s.status() != QDataStream::Ok || !QFile::rename(part, entry))
            QFile::remove(part);
    }
    return r;
}

} // namespace testing_support
