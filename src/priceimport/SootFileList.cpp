/*
 * Keeps a folder's list of correspondence tables and the tables themselves in step. Names from
 * lists or typing pass the bare-name test before they become paths, and rows are matched by
 * trimmed, lower-cased name. Reading a list also derives the reverse flag of each row from its two
 * version ranges. The creating functions copy templates and register the new files for removal, so
 * a failure part way leaves neither a stray table nor a stray list. Deletion goes the other way:
 * the row first, then the files.
 */
#include "priceimport/SootFileList.h"

#include "core/NumberText.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "core/WDirFile.h"
#include "core/WIniFile.h"
#include "core/WString.h"
#include "platform/base/NativePath.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace soot {

namespace {

QString inFolder(const QString& folder, const QString& name)
{
    return NativePath::fromNative(folder).file(name).str();
}

// The form in which file names are compared: " Soot1.DBF" and "soot1.dbf" are the same table.
QString key(const QString& file)
{
    return file.trimmed().toLower();
}

// A single line: CR and LF removed, trimmed.
QString oneLine(QString text)
{
    text.remove(u'\r');
    text.remove(u'\n');
    return text.trimmed();
}

// Files a writer created, removed again unless it got through: a guard's
// rollback puts back what existed, not a copy that is new.
class NewFiles {
public:
    // Runs on every early return of a writer; files stay only after keep() received a result that
    // is done.
    ~NewFiles()
    {
        if (m_kept)
            return;
        for (const QString& f : m_files)
            QFile::remove(f);
    }
    // Takes only paths that did not exist before the writer began, since whatever is listed here
    // may be deleted. The file need not exist yet.
    void add(const QString& f) { m_files << f; }
    Written keep(Written w)
    {
        m_kept = w.done;
        return w;
    }

private:
    QStringList m_files;
    bool m_kept = false;
};

} // namespace

// One stored byte carries two characters, so a field of `width` bytes takes a text of 2 * width.
QByteArray PackKoef(const TCommonDLL& dll, long double value, int width)
{
    return PackFieldText(dll, WString::FloatToStr(value), 2 * width);
}

QString KoefText(const TCommonDLL& dll, QByteArrayView stored, int width)
{
    return QString::fromLatin1(dll.Upacks_r(stored, 2 * width)).trimmed();
}

// `blank` is judged by the text, not by the number, so a caller can tell an empty field from a
// text that reads as 0.
Koef ReadKoef(const TCommonDLL& dll, QByteArrayView stored, int width)
{
    const QString text = KoefText(dll, stored, width);
    return {NumberText::readFloatPrefix(QStringView(text)), text.isEmpty()};
}

// The colon test excludes drive prefixes such as "C:x.dbf". Dots are refused only as the whole
// name, so "a..b.dbf" passes.
bool IsBareFileName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    }
    return true;
}

std::optional<QString> TypedTableName(const QString& typed)
{
    QString name = typed.trimmed();
    // The test must precede the extension: ".." would otherwise become "...dbf" and an empty text
    // ".dbf", and both would pass as bare names.
    if (!IsBareFileName(name))
        return std::nullopt;
    // Another extension is kept and extended: "a.txt" becomes "a.txt.dbf", while "A.DBF" stays as
    // typed.
    if (!name.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
        name += QStringLiteral(".dbf");
    return name;
}

std::optional<QString> ListedPath(const QString& folder, const QString& file)
{
    const QString name = file.trimmed();
    if (!IsBareFileName(name))
        return std::nullopt;
    return StoredPath::resolveInside(folder, name);
}

// "8.1-9.2" gives 8 to 9 and "10.3" gives 10 to 10, as minor numbers are cut off at the first dot.
// An empty text gives 0 to 0 and so holds version 0 alone. Bounds are not swapped: "9-8" holds
// nothing.
VersionRange VersionRange::Of(const QString& text)
{
    const qsizetype dash = text.indexOf(u'-');
    QString low = dash < 0 ? text : text.left(dash);
    low = low.left(low.indexOf(u'.') < 0 ? low.size() : low.indexOf(u'.'));
    VersionRange r;
    r.lower = NumberText::readIntPrefix(low.trimmed());
    if (dash < 0) {
        r.upper = r.lower;
    } else {
        QString high = text.mid(dash + 1);
        high = high.left(high.indexOf(u'.') < 0 ? high.size() : high.indexOf(u'.'));
        r.upper = NumberText::readIntPrefix(high.trimmed());
    }
    return r;
}

long ReadVersionNB(const QString& nbIni)
{
    QString number;
    WIniFile().ReadString(nbIni, QStringLiteral("Version"), QStringLiteral("Number"), number);
    return NumberText::readIntPrefix(number.trimmed());
}

// VERSION2 is tested first and wins where the ranges overlap. With VERSION "1-5" and VERSION2
// "5-9", version 3 gives 1, version 5 gives 0, and version 12, in neither range, gives 0.
int DefineReverse(const stParam& entry, long version)
{
    if (VersionRange::Of(entry.VERSION2).Holds(version))
        return 0;
    return VersionRange::Of(entry.VERSION).Holds(version) ? 1 : 0;
}

std::optional<std::vector<stParam>> ReadFileList(const QString& listPath, long version)
{
    WDbfFile file;
    WDbfFile::TablePtr table;
    if (!file.Open(table, listPath, 1))
        return std::nullopt;
    auto text = [&](const char* name) {
        const dbf::Field* f = table->FindField(QLatin1String(name));
        return f ? f->AsText().trimmed() : QString();
    };
    std::vector<stParam> list;
    for (table->First(); !table->Eof(); table->Next()) {
        stParam p;
        p.File = text("FILE");
        p.NAIM = text("NAIM");
        p.VERSION = text("VERSION");
        p.NAIM2 = text("NAIM2");
        p.VERSION2 = text("VERSION2");
        // Needs both version texts, so it follows their reading.
        p.Reverse = DefineReverse(p, version);
        list.push_back(p);
    }
    file.Close(table);
    return list;
}

std::optional<std::vector<stParam>> BaseFileList(const QString& listPath, const QString& baseFolder, long version)
{
    // A list that exists but cannot be opened gives nullopt; the fallback to the base file is only
    // for a folder without a list.
    if (QFileInfo::exists(listPath))
        return ReadFileList(listPath, version);
    if (!QFileInfo::exists(NativePath::fromNative(baseFolder).file(u"sootetal.dbf").str()))
        return std::nullopt;
    // Without a list there are no version texts to judge by, so Reverse keeps its default 0.
    stParam only;
    only.File = QStringLiteral("sootetal.dbf");
    return std::vector<stParam>{only};
}

QString ListTemplate(const QString& programFolder)
{
    return inFolder(programFolder, QStringLiteral("Kalmora/Shablon/SootGESN/sootlist.dbf"));
}

QString TableTemplate(const QString& programFolder)
{
    return inFolder(programFolder, QStringLiteral("Kalmora/Shablon/SootGESN/sootetal.dbf"));
}

// An existing list is success and stays untouched, which lets CreateFileSoot call this
// unconditionally.
Written CreateFileList(const QString& folder, const QString& programFolder)
{
    const QString list = inFolder(folder, kListName);
    if (QFileInfo::exists(list))
        return Written::Ok();
    const QString shablon = ListTemplate(programFolder);
    if (!QFileInfo::exists(shablon))
        return Written::Failed(QStringLiteral("Не найден шаблон %1!").arg(shablon));
    // Declared before the table objects, so on a failed return those are destroyed first and the
    // file is removed after them.
    NewFiles made;
    // Registered before the copy, so a partly written file is removed too.
    made.add(list);
    if (!WDirFile().CopyFile(shablon, list))
        return Written::Failed(QStringLiteral("Ошибка при копировании файла: %1!").arg(shablon));
    if (!QFileInfo::exists(inFolder(folder, kBaseFile)))
        return made.keep(Written::Ok());
    WDbfFile file;
    WDbfFile::TablePtr t;
    if (!file.Open(t, list, 1))
        return Written::Failed();
    t->Append();
    t->FieldByName("FILE").SetAsText(kBaseFile);
    if (dbf::Field* naim = t->FindField(QLatin1String("NAIM")))
        naim->SetAsText(QStringLiteral("Базовый файл"));
    t->Post();
    file.Close(t);
    return made.keep(Written::Ok());
}

Written CreateFileSoot(const QString& folder, const QString& programFolder, const QString& file)
{
    const std::optional<QString> path = ListedPath(folder, file);
    if (!path)
        return Written::Failed(QStringLiteral("Недопустимое имя файла: ") + file);
    if (QFileInfo::exists(*path))
        return Written::Failed(QStringLiteral("Файл ") + file +
                               QStringLiteral(" уже существует в текущей нормативной базе!"));
    const QString shablon = TableTemplate(programFolder);
    if (!QFileInfo::exists(shablon))
        return Written::Failed(QStringLiteral("Не найден шаблон %1!").arg(shablon));
    NewFiles made;
    made.add(*path);
    // Only a list that is absent now is registered. If a later step fails, a list made by this
    // call goes away with the table, while one that was there before stays.
    if (!QFileInfo::exists(inFolder(folder, kListName)))
        made.add(inFolder(folder, kListName));
    if (!WDirFile().CopyFile(shablon, *path))
        return Written::Failed(QStringLiteral("Ошибка при копировании файла: %1!").arg(shablon));
    // Runs after the table is copied, so when the new table is sootetal.dbf itself, a fresh list
    // already gets its row here.
    if (Written list = CreateFileList(folder, programFolder); !list.done)
        return list;
    WDbfFile dbf;
    WDbfFile::TablePtr t;
    if (!dbf.Open(t, inFolder(folder, kListName), 1))
        return Written::Failed();
    // The name may already have a row, from the fresh list above or left from a table whose file
    // is gone; a second row would make the first-match functions below ambiguous.
    bool listed = false;
    for (t->First(); !t->Eof() && !listed; t->Next())
        listed = key(t->FieldByName("FILE").AsText()) == key(file);
    if (!listed) {
        t->Append();
        t->FieldByName("FILE").SetAsText(file);
        t->Post();
    }
    dbf.Close(t);
    return made.keep(Written::Ok());
}

bool WriteListField(const QString& listPath, const QString& file, const char* field, const QString& value)
{
    WDbfFile dbf;
    WDbfFile::TablePtr t;
    if (!dbf.Open(t, listPath, 1))
        return false;
    bool written = false;
    // When the list lacks the field, no row is visited and the result is false.
    if (dbf::Field* f = t->FindField(QLatin1String(field))) {
        for (t->First(); !t->Eof(); t->Next()) {
            if (key(t->FieldByName("FILE").AsText()) != key(file))
                continue;
            t->Edit();
            f->SetAsText(oneLine(value));
            t->Post();
            written = true;
            // Only the first matching row is written; later duplicates keep their texts.
            break;
        }
    }
    dbf.Close(t);
    return written;
}

Written DeleteFileSoot(const QString& listPath, const QString& folder, const QString& file)
{
    // The name is checked before the list is opened, so a refused name changes neither row nor
    // file.
    const std::optional<QString> path = ListedPath(folder, file);
    if (!path)
        return Written::Failed(QStringLiteral("Недопустимое имя файла: ") + file);
    WDbfFile dbf;
    WDbfFile::TablePtr t;
    if (!dbf.Open(t, listPath, 1))
        return Written::Failed();
    bool found = false;
    for (t->First(); !t->Eof(); t->Next()) {
        if (key(t->FieldByName("FILE").AsText()) == key(file)) {
            t->Delete();
            found = true;
            break;
        }
    }
    dbf.Close(t);
    // The files go only when a row was found. With no row, or with a row whose file is already
    // gone, the result is still Ok.
    if (found && QFileInfo::exists(*path))
        dbf::deleteTableFiles(*path);
    return Written::Ok();
}

} // namespace soot
