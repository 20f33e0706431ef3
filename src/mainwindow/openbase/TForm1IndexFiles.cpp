#include "mainwindow/openbase/TForm1IndexFiles.h"

#include "core/base/CodePage.h"
#include "core/base/StoredPath.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "core/WMTSN_Indexes.h"
#include "core/WNormBaseInfo.h"
#include "core/WOpred.h"
#include "core/WTipCena.h"
#include "ground/TForm1.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

int TForm1IndexFiles::CheckIndexFilesInFolder(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    const QString dir = StoredPath::resolve(folder);
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : entries) {
        if (fi.isDir()) {
            // Plain folders only: no link, not hidden, not read-only.
            if (!fi.isSymLink() && !fi.isHidden() && fi.isWritable())
                CheckIndexFilesInFolder(fi.filePath());
            continue;
        }
        const QString suffix = fi.fileName().right(4);
        if (suffix == u".dbf" || suffix == u".DBF") {
            if (CheckIndexFilesOfTable(fi.filePath()) == -1)
                return -1;
        }
    }
    return 0;
}

int TForm1IndexFiles::CheckIndexFilesOfTable(const QString& path)
{
    const QString file = StoredPath::resolve(path);
    const QString mdx = dbf::productionIndexPath(file);
    const bool mdxExists = QFileInfo::exists(mdx);
    if (mdxExists && HasProductionIndex(file)) {
        const QFileInfo table(file);
        const QString stem = table.absolutePath() + u'/' + table.completeBaseName();
        for (const QString& suffix : {QStringLiteral(".ntx"), QStringLiteral("1.ntx"), QStringLiteral("2.ntx")}) {
            const QString foreign = StoredPath::resolve(stem + suffix);
            if (!QFileInfo::exists(foreign))
                continue;
            QFile a(mdx), b(foreign);
            if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
                return 0;
            if (QFileInfo(mdx).lastModified() < QFileInfo(foreign).lastModified())
                DeleteIndexes(file);
        }
        return 1;
    }
    // Nothing on disk to remove: leave the file untouched.
    if (!mdxExists) {
        try {
            if (dbf::readProductionIndexFlag(file) == 0)
                return 0;
        } catch (const dbf::DbfError&) {
            // DeleteIndexes reports it.
        }
    }
    return DeleteIndexes(file) ? 0 : -1;
}

bool TForm1IndexFiles::DeleteIndexes(const QString& path)
{
    return WDbfFile().DeleteIndexes(path, 1);
}

bool TForm1IndexFiles::HasProductionIndex(const QString& path)
{
    const QString file = StoredPath::resolve(path);
    if (!QFileInfo::exists(dbf::productionIndexPath(file)))
        return false;
    return WDbfFile().HasProductionIndex(file, 1);
}

bool TForm1IndexFiles::ReadDefPriceTypes()
{
    WTipCena types;
    if (!types.Load(m_form.Base))
        return false;
    static const QString letters = QStringLiteral("ГЖИМТ");
    for (const WTipCena::TipCena1& t : types.TipCena) {
        const QString code = CodePage::fromOem(t.TIP_CENA).trimmed();
        if (code.isEmpty())
            continue;
        const qsizetype kind = letters.indexOf(code.at(0));
        if (kind >= 0)
            m_form.DefPriceTypes[size_t(kind) + 1] = code.left(1);
    }
    return true;
}

bool TForm1IndexFiles::ReadResourcePriceTypes()
{
    WDbfFile dbf;
    WDbfFile::TablePtr table;
    if (!OpenBase::OpenFile(table, m_form.Base.File(schema::TableId::RPotreb).str(), {}))
        return false;
    try {
        dbf.Filter(table.get(), "STATUS = '*'");
        for (table->First(); !table->Eof(); table->Next()) {
            TForm1::ResourcePriceType range;
            range.From = table->FieldByName("TIP").AsString() + table->FieldByName("SBOR").AsString() +
                         table->FieldByName("TABL").AsString();
            range.To = table->FieldByName("TIP_DO").AsString() + table->FieldByName("SBOR_DO").AsString() +
                       table->FieldByName("TABL_DO").AsString();
            range.TipCena = table->FieldByName("TIP_CENA").AsText().trimmed();
            m_form.ResourcePriceTypes.push_back(range);
        }
    } catch (const dbf::DbfError&) {
        dbf.Close(table);
        return false;
    }
    dbf.Close(table);
    return true;
}

bool TForm1IndexFiles::ReadOpredsTabl()
{
    WOpred opred;
    if (!opred.Load(m_form.Base))
        return false;
    for (qsizetype i = 0; i < opred.Kod.size(); ++i)
        m_form.OpredsTabl.push_back({opred.Kod[i], opred.Naim.value(i), opred.Components.value(i)});
    return true;
}

bool TForm1IndexFiles::PrepareCalculation()
{
    m_form.Base.SetFolders(m_form.Install.PathNB, m_form.Install.PathDop);
    m_form.DefPriceTypes.fill(QString());
    m_form.ResourcePriceTypes.clear();
    m_form.OpredsTabl.clear();
    if (!ReadDefPriceTypes() || !ReadResourcePriceTypes() || !ReadOpredsTabl())
        return false;
    if (WNormBaseInfo::IsMtsn(m_form.Install.TipNB)) {
        // The overhead and profit indices of January 1998; their tables are
        // read by the calculation front end, the outcome is not examined here.
        WMTSN_Indexes indexes;
        if (indexes.Load(m_form.Base)) {
            long double h15 = 0, h16 = 0;
            QString file;
            indexes.FindPeriod(QStringLiteral("1"), QStringLiteral("1998"), h15, h16, file);
        }
    }
    m_form.X40 = false;
    WIniFile().ReadBool(m_form.Base.BaseFile(u"nb.ini").str(),
                        QStringLiteral("Calculation"), QStringLiteral("X40"), m_form.X40);
    return true;
}
