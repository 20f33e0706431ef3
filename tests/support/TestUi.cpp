/*
 * Swaps the ui services for the scripted members of one ScopedScriptedUi between its constructor
 * and destructor, and gives tests folders and file bytes to work on. The services hold pointers to
 * those members, so the object must outlive the code under test. File helpers report failure by
 * return value and leave the check to the test.
 */
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

namespace testing_support {

ScopedScriptedUi::ScopedScriptedUi()
{
    messages.onUnexpected = [](const QString& d) { ADD_FAILURE() << "unexpected box: " << d.toStdString(); };
    ui::installMessages(&messages);
    ui::installInputs(&inputs);
    ui::installProgress(&progress);
    ui::installCursor(&cursor);
}

ScopedScriptedUi::~ScopedScriptedUi()
{
    // EXPECT records a failure and goes on, so the services are taken out below even when a box is
    // still pending.
    EXPECT_EQ(messages.pending(), 0) << "expected boxes were not shown";
    EXPECT_EQ(inputs.pending(), 0) << "expected input boxes were not shown";
    EXPECT_EQ(inputs.unexpected(), 0) << "an input box nobody expected";
    ui::installMessages(nullptr);
    ui::installInputs(nullptr);
    ui::installProgress(nullptr);
    ui::installCursor(nullptr);
}

TempDir::TempDir()
{
    m_path = QDir::tempPath() + QStringLiteral("/kalmora-test-") + QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(m_path);
}

TempDir::~TempDir()
{
    QDir(m_path).removeRecursively();
}

QString TempDir::file(const QString& name) const
{
    return m_path + u'/' + name;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads the same as an empty one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        out[QDir(folder).relativeFilePath(p)] = readFile(p);
    }
    return out;
}

bool copyFiles(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Give `from` without a closing slash: "/a" with "/a/b/c" leaves "/b/c" to append, while
        // "/a/" would leave "b/c" and glue it to the last folder name of `to`.
        const QString target = to + path.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite, so a target already there ends the copying; files copied
        // before it stay.
        if (!QFile::copy(path, target))
            return false;
    }
    return true;
}

} // namespace testing_support
