#include "corrections/WMDSPopravkiTreeView.h"

#include "core/WDirFile.h"
#include "core/WSQL.h"
#include "core/WString.h"
#include "corrections/WPopravkiMDS.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr auto kContentCodec = dbf::TextCodec::Ansi;

bool contentFlag(dbf::Table& t, const char* field)
{
    const dbf::Field* f = t.FindField(field);
    return f && WString::StrToFloat(f->AsString().trimmed()) != 0;
}

QString contentText(dbf::Table& t, const char* field)
{
    const dbf::Field* f = t.FindField(field);
    return f ? f->AsText(kContentCodec) : QString();
}

// A bare folder name of at most width stored bytes.
bool bareFolderName(const QString& subdir, int width, const QString& root)
{
    return !subdir.trimmed().isEmpty() && subdir == subdir.trimmed() && !subdir.contains(u'/') &&
           !subdir.contains(u'\\') && subdir != u"." && subdir != u".." && CodePage::toAnsi(subdir).size() <= width &&
           StoredPath::resolveInside(root, subdir).has_value();
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString badSubDir(const QString& subdir)
{
    return QStringLiteral("Недопустимое имя папки: \"") + subdir + u'"';
}

} // namespace

const QString WMDSPopravkiTreeView::kRootID = QStringLiteral("000000");
const QList<std::pair<const char*, int>> WMDSPopravkiTreeView::kAddedFields = {
    {"B_421_MDS", 1}, {"SUBVER_MDS", 2}, {"BIM", 1},     {"RIM", 1},    {"RM", 1},
    {"ORDER_", 90},   {"REGTYPE", 30},   {"REGDATE", 8}, {"REGNUM", 4},
};

WMDSPopravkiTreeView::WMDSPopravkiTreeView() : Description(QStringLiteral("Поправки МДС")) {}

WMDSPopravkiTreeView::~WMDSPopravkiTreeView()
{
    Close();
}

QString WMDSPopravkiTreeView::TemplateFolder(const QString& programDir)
{
    return StoredPath::resolve(WString::AddBackslash(programDir) + QStringLiteral("Kalmora/Shablon/MDSPop/"));
}

void WMDSPopravkiTreeView::warn(const QString& message) const
{
    ui::messageBox(message, Description, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

bool WMDSPopravkiTreeView::Open(const QString& root, const QString& programDir, const QString& tipNB,
                                QList<stContent>& list)
{
    m_root = root;
    m_path = StoredPath::resolve(QDir(root).filePath(QStringLiteral("content.dbf")));
    if (!QFileInfo::exists(m_path)) {
        if (m_readOnly)
            return false;
        QDir().mkpath(root);
        const QString shablon = StoredPath::resolve(TemplateFolder(programDir) + QStringLiteral("content.dbf"));
        if (!QFileInfo::exists(shablon)) {
            warn(QStringLiteral("Не найден шаблон: ") + shablon + u'!');
            return false;
        }
        if (!WDirFile().CopyFile(shablon, m_path)) {
            warn(QStringLiteral("Ошибка при копировании файла: ") + shablon + u'!');
            return false;
        }
        WDirFile().ClearReadOnly(m_path);
    }
    if (m_table)
        WDbfFile().Close(m_table);
    if (!WDbfFile().Open(m_table, m_path, 1))
        return false;
    for (const auto& [name, width] : kAddedFields)
        if (!m_readOnly && !WSQL().AddField(*m_table, QLatin1String(name), QString::number(width), 1)) {
            WDbfFile().Close(m_table);
            return false;
        }
    return GetContents(tipNB, list);
}

bool WMDSPopravkiTreeView::GetContents(const QString& tipNB, QList<stContent>& list)
{
    if (!m_table)
        return true;
    dbf::Table& t = *m_table;
    t.SetFiltered(false);
    for (t.First(); !t.Eof(); t.Next()) {
        if (contentText(t, "TIP_NB") != tipNB)
            continue;
        stContent c;
        c.VID = contentText(t, "VID");
        c.NAME = contentText(t, "NAME");
        c.FILENAME = contentText(t, "FILENAME");
        c.SUBDIR = contentText(t, "SUBDIR");
        c.TIP_NB = contentText(t, "TIP_NB");
        c.B_421_MDS = contentFlag(t, "B_421_MDS");
        c.SUBVER_MDS = contentText(t, "SUBVER_MDS");
        c.BIM = contentFlag(t, "BIM");
        c.RIM = contentFlag(t, "RIM");
        c.RM = contentFlag(t, "RM");
        c.ORDER_ = contentText(t, "ORDER_");
        c.REGTYPE = contentText(t, "REGTYPE");
        c.REGDATE = contentText(t, "REGDATE");
        c.REGNUM = contentText(t, "REGNUM");
        list << c;
    }
    return true;
}

void WMDSPopravkiTreeView::Close()
{
    if (m_table)
        WDbfFile().Close(m_table);
    if (!m_readOnly && !m_path.isEmpty() && QFileInfo::exists(m_path))
        WDbfFile().Pack(m_path, 1);
}

bool WMDSPopravkiTreeView::CheckSubDir(const QString& subdir)
{
    if (m_table && bareFolderName(subdir, m_table->FieldByName("SUBDIR").Size(), m_root))
        return true;
    warn(badSubDir(subdir));
    return false;
}

bool WMDSPopravkiTreeView::MakeFolder(const stContent& content, const QString& programDir, QString* why)
{
    const auto fail = [&](const QString& reason) {
        if (why)
            *why = reason;
        else
            warn(reason);
        return false;
    };
    if (!m_table)
        return false;
    if (!bareFolderName(content.SUBDIR, m_table->FieldByName("SUBDIR").Size(), m_root))
        return fail(badSubDir(content.SUBDIR));
    const QString folder = *StoredPath::resolveInside(m_root, content.SUBDIR);
    const bool existed = QFileInfo::exists(folder);
    const auto undoFolder = [&] {
        if (!existed)
            QDir(folder).removeRecursively();
    };
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("Не удалось создать папку ") + QDir::toNativeSeparators(folder));
    const QString shablonen = TemplateFolder(programDir);
    for (const QString& name : WPopravkiMDS::kTables) {
        const QString shablon = StoredPath::resolve(shablonen + name);
        if (!QFileInfo::exists(shablon)) {
            undoFolder();
            return fail(QStringLiteral("Не найден шаблон: ") + shablon + u'!');
        }
        const QString target = QDir(folder).filePath(name);
        if (!WDirFile().CopyFile(shablon, target)) {
            undoFolder();
            return fail(QStringLiteral("Ошибка при копировании файла: ") + shablon + u'!');
        }
        WDirFile().ClearReadOnly(target);
    }
    try {
        dbf::Table& t = *m_table;
        t.SetFiltered(false);
        t.Append();
        t.FieldByName("VID").SetAsText(content.VID, kContentCodec);
        t.FieldByName("NAME").SetAsText(content.NAME, kContentCodec);
        t.FieldByName("FILENAME").SetAsText(content.FILENAME, kContentCodec);
        t.FieldByName("SUBDIR").SetAsText(content.SUBDIR, kContentCodec);
        t.FieldByName("TIP_NB").SetAsText(content.TIP_NB, kContentCodec);
        t.FieldByName("B_421_MDS").SetAsText(flagText(content.B_421_MDS), kContentCodec);
        t.FieldByName("SUBVER_MDS").SetAsText(content.SUBVER_MDS, kContentCodec);
        t.FieldByName("BIM").SetAsText(flagText(content.BIM), kContentCodec);
        t.FieldByName("RIM").SetAsText(flagText(content.RIM), kContentCodec);
        t.FieldByName("RM").SetAsText(flagText(content.RM), kContentCodec);
        t.FieldByName("ORDER_").SetAsText(content.ORDER_, kContentCodec);
        t.FieldByName("REGTYPE").SetAsText(content.REGTYPE, kContentCodec);
        t.FieldByName("REGDATE").SetAsText(content.REGDATE, kContentCodec);
        t.FieldByName("REGNUM").SetAsText(content.REGNUM, kContentCodec);
        PostOrCancel(t);
    } catch (const dbf::DbfError& e) {
        m_table->Close();
        m_table->Open();
        undoFolder();
        return fail(WDbfFile::FailureText(e));
    }
    return true;
}

bool WMDSPopravkiTreeView::findRow(const QString& subdir)
{
    dbf::Table& t = *m_table;
    t.SetFiltered(false);
    // A typed comparison of the stored name, not a filter text made from it.
    for (t.First(); !t.Eof(); t.Next())
        if (contentText(t, "SUBDIR") == subdir)
            return true;
    return false;
}

bool WMDSPopravkiTreeView::DeleteFolder(const QString& subdir)
{
    if (!m_table || !findRow(subdir))
        return false;
    if (!bareFolderName(subdir, m_table->FieldByName("SUBDIR").Size(), m_root)) {
        warn(QStringLiteral("Папка \"") + contentText(*m_table, "NAME") +
             QStringLiteral("\" не удалена: недопустимое имя папки \"") + subdir + u'"');
        return false;
    }
    const QString folder = *StoredPath::resolveInside(m_root, subdir);
    // Only a direct child of the root is ever removed.
    if (QFileInfo(folder).absolutePath() == QFileInfo(QDir::cleanPath(m_root)).absoluteFilePath() &&
        QFileInfo(folder).isDir()) {
        WDirFile().DeleteDir(folder, QStringLiteral("*.*"));
        // A file left (the hot journal of the guard aside) keeps the row: the
        // guard around puts back what went.
        const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        for (const QFileInfo& e : QDir(folder).entryInfoList(all))
            if (!dbf::isEngineTempFile(e.fileName()))
                throw dbf::DbfError(dbf::ErrorKind::Io, QStringLiteral("Не удалось удалить файл: ") +
                                                            QDir::toNativeSeparators(e.filePath()));
    }
    m_table->Delete();
    return true;
}

void WMDSPopravkiTreeView::RemoveEmptyFolder(const QString& subdir)
{
    if (!m_table || !bareFolderName(subdir, m_table->FieldByName("SUBDIR").Size(), m_root))
        return;
    const QString folder = *StoredPath::resolveInside(m_root, subdir);
    if (QFileInfo(folder).absolutePath() == QFileInfo(QDir::cleanPath(m_root)).absoluteFilePath())
        QDir().rmdir(folder); // only an empty one
}

void WMDSPopravkiTreeView::setField(const QString& subdir, const char* field, const QString& value)
{
    if (!m_table || !findRow(subdir))
        return;
    m_table->Edit();
    m_table->FieldByName(field).SetAsText(value, kContentCodec);
    PostOrCancel(*m_table);
}

void WMDSPopravkiTreeView::SetName(const QString& s, const QString& v)
{
    setField(s, "NAME", v);
}
void WMDSPopravkiTreeView::SetTipNB(const QString& s, const QString& v)
{
    setField(s, "TIP_NB", v);
}
void WMDSPopravkiTreeView::SetFileName(const QString& s, const QString& v)
{
    setField(s, "FILENAME", v);
}
void WMDSPopravkiTreeView::SetVid(const QString& s, const QString& v)
{
    setField(s, "VID", v);
}
void WMDSPopravkiTreeView::SetB421MDS(const QString& s, bool v)
{
    setField(s, "B_421_MDS", flagText(v));
}
void WMDSPopravkiTreeView::SetSubVerMDS(const QString& s, const QString& v)
{
    setField(s, "SUBVER_MDS", v);
}
void WMDSPopravkiTreeView::SetBIM(const QString& s, bool v)
{
    setField(s, "BIM", flagText(v));
}
void WMDSPopravkiTreeView::SetRIM(const QString& s, bool v)
{
    setField(s, "RIM", flagText(v));
}
void WMDSPopravkiTreeView::SetRM(const QString& s, bool v)
{
    setField(s, "RM", flagText(v));
}
void WMDSPopravkiTreeView::SetOrder(const QString& s, const QString& v)
{
    setField(s, "ORDER_", v);
}
void WMDSPopravkiTreeView::SetRegType(const QString& s, const QString& v)
{
    setField(s, "REGTYPE", v);
}
void WMDSPopravkiTreeView::SetRegDate(const QString& s, const QString& v)
{
    setField(s, "REGDATE", v);
}
void WMDSPopravkiTreeView::SetRegNum(const QString& s, const QString& v)
{
    setField(s, "REGNUM", v);
}

bool WMDSPopravkiTreeView::CheckMethods(QStringList& names)
{
    names.clear();
    if (!m_table)
        return true;
    dbf::Table& t = *m_table;
    t.SetFiltered(false);
    for (t.First(); !t.Eof(); t.Next())
        if (contentFlag(t, "B_421_MDS") && !contentFlag(t, "BIM") && !contentFlag(t, "RIM") && !contentFlag(t, "RM"))
            names << contentText(t, "NAME");
    return names.isEmpty();
}
