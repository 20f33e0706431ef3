#pragma once
// A demo base generated for the export's tests, the folders of a run over it,
// its collections by display code, the remembered folder, and every file of
// the base folder with its digest, to see that a run changed none.

#include "core/WIniFile.h"
#include "export/CcExport.h"
#include "export/ScriptedExportDialogs.h"
#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>

#include <map>

namespace testing_support {

using ImpEx::CcExport;

// Every file below a folder by its relative path, with its bytes' digest.
inline std::map<QString, QByteArray> folderBytes(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files[QDir(folder).relativeFilePath(path)] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    }
    return files;
}

inline QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sections and keys of an ini file as configparser reads it in 1251:
// "section|key=value" a line.
inline QStringList iniByPython(const QString& path)
{
    QProcess p;
    p.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import configparser,sys\n"
                        "c=configparser.ConfigParser()\nc.optionxform=str\n"
                        "c.read(sys.argv[1],encoding='cp1251')\n"
                        "for s in c.sections():\n"
                        "  for k,v in c[s].items(): sys.stdout.buffer.write((s+'|'+k+'='+v+'\\n').encode('utf-8'))\n"),
         path});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

class ExportBaseFixture : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        QDir().mkpath(root + "/bin/Kalmora");
        settings = root + "/bin/Kalmora/kalmora.ini";
    }
    void makeBase(char kind)
    {
        make(kind);
        base = StoredPath::withSlash(
            StoredPath::resolve(root + QStringLiteral("/NB/DEMO_%1").arg(QChar::fromLatin1(kind))));
        before = folderBytes(base);
    }
    ImpEx::CcRegenerate::Folders folders() const
    {
        return {base, options.kind, root + "/bin/", root + "/SM_R/", part<MainWindowState>().CommonDll.get()};
    }
    ImpEx::StoredSbornik collection(int i) const
    {
        const basegen::Collection& c = plan.collections.at(i);
        return {c.tip, c.sbor, c.tabl.isEmpty() ? QByteArray("   ") : c.tabl};
    }
    // The plan's collection of the display code.
    int find(const QString& show) const
    {
        for (int i = 0; i < plan.collections.size(); ++i) {
            const auto s = collection(i);
            if (CodePage::fromOem(s.TIP) +
                    QString::fromLatin1(part<MainWindowState>().CommonDll->Upacks_r(s.SBOR, 6)).trimmed() ==
                show)
                return i;
        }
        return -1;
    }
    std::unique_ptr<CcExport> interactive(int sbornik = 0)
    {
        return std::make_unique<CcExport>(folders(), collection(sbornik), dialogs);
    }
    QString dirWR() const
    {
        QString v;
        WIniFile().ReadString(settings, QStringLiteral("Export_Import"), QStringLiteral("DirWR"), v);
        return v;
    }
    // The plan's collection whose display code the run gives; -1 when none.
    int byShow(const QString& show)
    {
        for (int i = 0; i < plan.collections.size(); ++i)
            if (CcExport(folders(), collection(i), root, QString(), nullptr).GetSbornikShowCode() == show)
                return i;
        return -1;
    }
    void expectBaseUnchanged(const char* what) { EXPECT_TRUE(folderBytes(base) == before) << what; }

    ScriptedExportDialogs dialogs;
    QString settings;
    QString base;
    std::map<QString, QByteArray> before;
};

} // namespace testing_support
