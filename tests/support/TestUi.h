#pragma once
// Installs the scripted UI services for the lifetime of a test; a box nobody
// expected, or an expected box that never came, fails the test.

#include "platform/ui/Scripted.h"

#include <QMap>

namespace testing_support {

// A UTF-8 literal as text.
inline QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

class ScopedScriptedUi {
public:
    ScopedScriptedUi();
    ~ScopedScriptedUi();
    ScopedScriptedUi(const ScopedScriptedUi&) = delete;
    ScopedScriptedUi& operator=(const ScopedScriptedUi&) = delete;

    ui::ScriptedMessages messages;
    ui::ScriptedInputs inputs;
    ui::ScriptedProgress progress;
    ui::ScriptedCursor cursor;
};

// A fresh empty folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    QString path() const { return m_path; }
    // path() + "/" + name
    QString file(const QString& name) const;

private:
    QString m_path;
};

// The source tree and the runnable tree of this build (program folder: stageDir() + "/bin").
inline QString sourceDir()
{
#ifdef KALMORA_SOURCE_DIR
    return QStringLiteral(KALMORA_SOURCE_DIR);
#else
    return QString::fromLocal8Bit(qgetenv("KALMORA_SOURCE_DIR"));
#endif
}
inline QString stageDir()
{
#ifdef KALMORA_STAGE_DIR
    return QStringLiteral(KALMORA_STAGE_DIR);
#else
    return QString::fromLocal8Bit(qgetenv("KALMORA_STAGE"));
#endif
}

// Writes bytes to a file, creating folders; returns false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// Every file under a folder, hidden ones too, by path relative to it.
QMap<QString, QByteArray> filesUnder(const QString& folder);
// Copies every file under a folder (hidden ones aside) to the same place
// under another, making its folders; false at the first that fails.
bool copyFiles(const QString& from, const QString& to);

} // namespace testing_support
