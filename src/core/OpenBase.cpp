/*
 * Opens, tracks and closes the tables of a base, one per slot, and connects them with the journals
 * that undo interrupted operations. SetFolders fixes the base and dictionary folders and drops
 * what belonged to the old ones; Open then finds a path through the schema, may create the file
 * from a template, and hands the table to Adopt, which records it. A list of folders shared by the
 * whole process lets JournalHome tell where the journal for a file belongs, and Recover deals with
 * an operation left half done there. Changes reported by the table engine pass through
 * engineChanged, which adds table ids for the subscribers.
 */
#include "core/OpenBase.h"

#include "core/AlwaysReadOnly.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "core/WSQL.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <atomic>

#include <unistd.h>

namespace {

// The folders of the open bases, for the journal home.
struct Folders {
    // Serves as an identity to find the entry again and is not dereferenced; the destructor of
    // OpenBase removes the entry.
    const OpenBase* base;
    QString baseFolder;
    QString dictFolder;
};
QList<Folders>& openFolders()
{
    static QList<Folders> list;
    return list;
}

bool inside(const QString& path, const QString& folder)
{
    // The character after the prefix must be a slash, or the path must end there; otherwise
    // "/data/base2" would count as inside "/data/base".
    return !folder.isEmpty() && path.startsWith(folder) &&
           (path.size() == folder.size() || path.at(folder.size()) == u'/');
}

QString canonicalFolder(const NativePath& p)
{
    // A folder that does not exist gives an empty path too, and inside() matches nothing against
    // an empty folder.
    return p.isEmpty() ? QString() : QFileInfo(p.str()).canonicalFilePath();
}

void registerFolders(const OpenBase* base, const NativePath& baseFolder, const NativePath& dict)
{
    QList<Folders>& list = openFolders();
    // The old entry goes first, so a base has at most one. With an empty base folder the call only
    // removes, which is how Forget uses it.
    list.removeIf([base](const Folders& f) { return f.base == base; });
    if (!baseFolder.isEmpty())
        list.append({base, canonicalFolder(baseFolder), canonicalFolder(dict)});
    dbf::setJournalHomeProvider(&OpenBase::JournalHome);
}

NativePath folderOf(schema::Location location, const NativePath& base, const NativePath& dict)
{
    switch (location) {
    case schema::Location::Base:
        return base;
    case schema::Location::Dictionaries:
        return dict;
    case schema::Location::Program:
        return NativePath::fromNative(TCommonDLL::ProgramDir());
    case schema::Location::InstallRoot:
        // QFileInfo takes the last component of the path as a file name, so absolutePath() gives
        // the folder above the program's.
        return NativePath::fromNative(QFileInfo(TCommonDLL::ProgramDir()).absolutePath());
    }
    return {};
}

QString withFileName(const QString& storedPath, const QString& fileName)
{
    if (fileName.isEmpty())
        return storedPath;
    // Stored paths may use either slash. Without any, cut is -1 and the new name stands alone;
    // with "dir\a.dbf" and "b.dbf" the result is "dir\b.dbf".
    const qsizetype cut = std::max(storedPath.lastIndexOf(u'\\'), storedPath.lastIndexOf(u'/'));
    return storedPath.left(cut + 1) + fileName;
}

// A table whose header cannot be read is left to its opening, which reports it.
bool readable(const QString& path)
{
    try {
        dbf::readHeader(path);
        return true;
    } catch (const dbf::DbfError&) {
        return false;
    }
}

bool openWithTags(WDbfFile::TablePtr& table, const QString& path, const schema::Table* declared,
                  const OpenBase::Options& options)
{
    WDbfFile dbf;
    if (!options.description.isEmpty())
        dbf.Description = options.description;
    QList<WDbfFile::IndexDefinition> defs;
    for (const dbf::IndexDef& tag : declaredTagsOfFile(path, declared))
        defs.append({tag.name, tag.expression, QString()});
    // OpenEx is used when there are tags to pass on or an index was asked for; otherwise a plain
    // opening will do.
    if (defs.isEmpty() && options.index.isEmpty())
        return dbf.Open(table, path, options.showError);
    return dbf.OpenEx(table, path, options.showError, true, defs, options.index);
}

} // namespace

OpenBase::~OpenBase()
{
    CloseAll();
    // The entry goes after the tables are closed, so JournalHome still knows these folders while
    // they close.
    openFolders().removeIf([this](const Folders& f) { return f.base == this; });
}

QString OpenBase::JournalHome(const QString& canonicalPath)
{
    // Files in the dictionary folder get the base folder as their home too, so base and dictionary
    // tables share one journal place. When two bases use the same dictionaries, the one registered
    // first is taken.
    for (const Folders& f : std::as_const(openFolders()))
        if (inside(canonicalPath, f.baseFolder) || inside(canonicalPath, f.dictFolder))
            return f.baseFolder;
    QDir dir = QFileInfo(canonicalPath).absoluteDir();
    // For a file of no open base, its own folder and up to three above it are searched for the
    // settings file: for /a/b/c/d/e/t.dbf these are e, d, c and b. Both spellings are tried
    // because file names may be case-sensitive. If none has it, the file's own folder is the home.
    for (int up = 0; up < 4; ++up) {
        if (QFileInfo::exists(dir.filePath(QStringLiteral("nb.ini"))) ||
            QFileInfo::exists(dir.filePath(QStringLiteral("NB.INI"))))
            return dir.absolutePath();
        if (!dir.cdUp())
            break;
    }
    return QFileInfo(canonicalPath).absolutePath();
}

bool OpenBase::Recover(const NativePath& baseFolder, const NativePath& dictFolder)
{
    const QString folder = canonicalFolder(baseFolder);
    // Without an existing base folder there is nothing to recover, so the caller may go on.
    if (folder.isEmpty())
        return true;
    QStringList dict;
    if (const QString d = canonicalFolder(dictFolder); !d.isEmpty())
        dict << d;
    // A reading-only process leaves a half-done command as it is and does not
    // read its half-written tables either.
    const dbf::Recovery r = dbf::recoverJournals(folder, OpenBaseMode::AlwaysReadOnly(), dict);
    const QString caption = r.captions.join(QStringLiteral("; "));
    // True means the base may be opened: either nothing was pending or the operation has been
    // rolled back. Each other outcome tells the user why and gives false, since the tables may be
    // half written.
    switch (r.outcome) {
    case dbf::Recovery::Outcome::Nothing:
        return true;
    case dbf::Recovery::Outcome::RolledBack:
        ui::messageBox(QStringLiteral("Последняя операция над базой была прервана и отменена: %1").arg(caption),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        return true;
    case dbf::Recovery::Outcome::Busy:
        ui::messageBox(QStringLiteral("Нормативная база занята другой программой: операция \"%1\" над ней не "
                                      "завершена. Нормативная база не открыта.")
                           .arg(caption),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return false;
    case dbf::Recovery::Outcome::ReadOnly:
        ui::messageBox(QStringLiteral("Последняя операция над базой (\"%1\") была прервана, но отменить её нельзя: "
                                      "база доступна только для чтения. Нормативная база не открыта.")
                           .arg(caption),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return false;
    case dbf::Recovery::Outcome::Failed:
        ui::messageBox(QStringLiteral("Не удалось отменить прерванную операцию над базой (\"%1\"):\n%2\n"
                                      "Нормативная база не открыта.")
                           .arg(caption, r.why),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return false;
    }
    return false;
}

bool OpenBase::RecoverFor(const QString& tablePath)
{
    const QString canonical = QFileInfo(tablePath).canonicalFilePath();
    // A file that does not exist has no canonical path and so no journal to look for.
    if (canonical.isEmpty())
        return true;
    const QString home = dbf::journalHome(canonical);
    if (!dbf::hasHotJournal(home))
        return true;
    NativePath dict;
    // The journal home tells only the base folder, so the dictionary folder comes from an open
    // base with the same home. If none is open, recovery runs without one.
    for (const Folders& f : std::as_const(openFolders()))
        if (f.baseFolder == home && !f.dictFolder.isEmpty())
            dict = NativePath::fromNative(f.dictFolder);
    return Recover(NativePath::fromNative(home), dict);
}

namespace {
std::atomic<bool> g_alwaysReadOnly{false};
} // namespace

void OpenBaseMode::SetAlwaysReadOnly(bool on)
{
    // SetFolders reads this flag when it works out m_readOnly, so a later change does not reach a
    // base whose folders are already set; Recover asks anew at each call.
    g_alwaysReadOnly = on;
}

bool OpenBaseMode::AlwaysReadOnly()
{
    return g_alwaysReadOnly;
}

void OpenBase::SetFolders(const QString& storedBaseFolder, const QString& storedDictFolder)
{
    const NativePath base = NativePath::fromStored(storedBaseFolder);
    const NativePath dict = NativePath::fromStored(storedDictFolder);
    // Setting the same folders again leaves the tables open and does not check again whether the
    // base can be written.
    if (base == m_base && dict == m_dict)
        return;
    // Tables are closed while the old folders are still in place. m_declared must be cleared as
    // well, because it remembers ids, and files without one, as judged by the old folders.
    CloseAll();
    m_opened.clear();
    m_declared.clear();
    m_base = base;
    m_dict = dict;
    m_readOnly = !m_base.isEmpty() && (OpenBaseMode::AlwaysReadOnly() || !Writable(m_base.str()));
    registerFolders(this, m_base, m_dict);
}

void OpenBase::Forget()
{
    CloseAll();
    m_opened.clear();
    m_declared.clear();
    m_base = {};
    m_dict = {};
    m_readOnly = false;
    registerFolders(this, m_base, m_dict);
}

bool OpenBase::Writable(const QString& folder)
{
    // access() asks the system itself, so a volume mounted read-only is noticed even when the
    // permission bits allow writing.
    auto canWrite = [](const QString& path) { return ::access(QFile::encodeName(path).constData(), W_OK) == 0; };
    if (!QFileInfo(folder).isDir())
        return true; // nothing to tell yet: the opening says what is missing
    if (!canWrite(folder))
        return false;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // One folder or .dbf file that cannot be written, at any depth, makes the whole base
        // read-only; other files are not considered. The walk covers the whole tree, so it can
        // take time on a large base.
        if ((info.isDir() || info.suffix().compare(u"dbf", Qt::CaseInsensitive) == 0) && !canWrite(path))
            return false;
    }
    return true;
}

NativePath OpenBase::File(schema::TableId id, const QString& fileName) const
{
    const schema::Table& t = schema::table(id);
    const NativePath folder = folderOf(t.place.location, m_base, m_dict);
    if (folder.isEmpty())
        return {};
    return folder.file(withFileName(t.place.path, fileName));
}

NativePath OpenBase::File(schema::TableId id, schema::Location where) const
{
    const schema::Table& t = schema::table(id);
    const NativePath folder = folderOf(where, m_base, m_dict);
    if (folder.isEmpty())
        return {};
    // The main place is looked at before the additional ones, and the first at the wanted location
    // wins. A table with no place there gives an empty path.
    for (const schema::Place& p : QList<schema::Place>{t.place} + t.alsoAt)
        if (p.location == where)
            return folder.file(p.path);
    return {};
}

NativePath OpenBase::FileBaseFirst(schema::TableId id) const
{
    const NativePath inBase = File(id, schema::Location::Base);
    if (!inBase.isEmpty() && QFileInfo::exists(inBase.str()))
        return inBase;
    // The dictionary path is returned without checking that the file exists, so a caller can still
    // get the path of a missing table.
    const NativePath inDict = File(id, schema::Location::Dictionaries);
    return inDict.isEmpty() ? inBase : inDict;
}

NativePath OpenBase::TemplateFile(schema::TableId id)
{
    for (const schema::Place& p : schema::table(id).alsoAt)
        if (p.location == schema::Location::Program)
            return NativePath::fromNative(TCommonDLL::ProgramDir()).file(p.path);
    return {};
}

dbf::Table* OpenBase::Open(Slot slot, const Options& options)
{
    // The slot is emptied before anything can fail: after a nullptr result the former table is
    // gone, and pointers to it are no longer valid.
    Close(slot);
    // An explicit path takes precedence over the schema's place, and fileName is then ignored.
    const NativePath path = options.path.isEmpty() ? File(slot.id, options.fileName) : options.path;
    if (path.isEmpty())
        return nullptr;
    if (options.fromTemplate && !QFileInfo(path.str()).isFile()) {
        // A base that cannot be written goes without the table.
        if (m_readOnly)
            return nullptr;
        // The template is copied only where no file exists, so a table with data is never
        // replaced. The folder is made first, as it may be missing too.
        const NativePath templ = TemplateFile(slot.id);
        QDir().mkpath(QFileInfo(path.str()).absolutePath());
        WDbfFile dbf;
        if (!options.description.isEmpty())
            dbf.Description = options.description;
        if (!dbf.CopyFromTemplate(templ.str(), path.str(), options.showError))
            return nullptr;
    }
    WDbfFile::TablePtr table;
    if (!openWithTags(table, path.str(), &schema::table(slot.id), options))
        return nullptr;
    Adopt(slot, std::move(table));
    // The slot keeps ownership; the pointer holds until the slot is closed or filled again.
    return Table(slot);
}

void OpenBase::Adopt(Slot slot, WDbfFile::TablePtr table)
{
    // After Open the slot is already empty, but a direct caller may replace a table here. A null
    // table just leaves the slot empty.
    Close(slot);
    if (!table)
        return;
    const QString file = table->FilePath();
    // Close does not take paths off this list; it is emptied when the folders change or are
    // forgotten.
    if (!file.isEmpty() && !m_opened.contains(file))
        m_opened.append(file);
    // Handlers belong to the slot, not to the table, so a table that is closed and opened again
    // gets its handler back.
    if (const auto handler = m_scroll.find(slot); handler != m_scroll.end()) {
        table->AfterScroll = handler->second;
        table->BeforeRefresh = handler->second;
    }
    m_canonical[slot] = QFileInfo(file).canonicalFilePath();
    m_tables[slot] = std::move(table);
}

void OpenBase::SetScrollHandler(Slot slot, std::function<void(dbf::Table&)> handler)
{
    m_scroll[slot] = handler;
    if (dbf::Table* t = Table(slot)) {
        t->AfterScroll = handler;
        t->BeforeRefresh = handler;
    }
}

Subscription OpenBase::Subscribe(Subscriber subscriber, Place place)
{
    // The engine is subscribed to at the first subscriber, once per base. The callback holds this,
    // so the subscription must not outlive the object.
    if (!m_engine)
        m_engine = dbf::subscribeChanges([this](const dbf::ChangeNotice& n) { engineChanged(n); });
    return m_notices.subscribe(std::move(subscriber), place);
}

void OpenBase::publish(BaseNotice::Kind kind)
{
    BaseNotice notice;
    notice.kind = kind;
    m_notices.publish(notice);
}

std::optional<schema::TableId> OpenBase::IdOf(const QString& canonical) const
{
    // Open tables are asked first: a file opened under a slot by an explicit path keeps that
    // slot's id, even if the schema would not know the path.
    for (const auto& [slot, path] : m_canonical)
        if (path == canonical)
            return slot.id;
    const auto known = m_declared.constFind(canonical);
    if (known != m_declared.constEnd())
        return known.value();
    std::optional<schema::TableId> id;
    const auto under = [&canonical](const NativePath& folder) {
        const QString c = folder.isEmpty() ? QString() : QFileInfo(folder.str()).canonicalFilePath();
        return !c.isEmpty() && canonical.startsWith(c + u'/');
    };
    // The path must lie under one of the two folders, so a file of the same name elsewhere gets no
    // id. The answer is cached even when it is empty, which spares the next lookup.
    if (under(m_base) || under(m_dict))
        if (const schema::Table* t = schema::tableForPath(canonical))
            id = t->id;
    m_declared.insert(canonical, id);
    return id;
}

void OpenBase::engineChanged(const dbf::ChangeNotice& n)
{
    if (m_notices.empty())
        return;
    BaseNotice notice;
    notice.caption = n.caption;
    notice.tables.reserve(n.files.size());
    // A file the schema does not know is passed on as well, with an empty id, so subscribers must
    // check for that.
    for (const dbf::FileChange& f : n.files)
        notice.tables.push_back({IdOf(f.path), f});
    m_notices.publish(notice);
}

bool OpenBase::OpenFile(WDbfFile::TablePtr& table, const QString& path, const Options& options)
{
    // The table goes to the caller and into no slot: CloseAll does not close it, and it gets no
    // scroll handler.
    return openWithTags(table, path, schema::tableForPath(path), options);
}

dbf::Table* OpenBase::Table(Slot slot) const
{
    const auto it = m_tables.find(slot);
    return it == m_tables.end() ? nullptr : it->second.get();
}

bool OpenBase::IsOpen(Slot slot) const
{
    const dbf::Table* t = Table(slot);
    // A slot may hold a table that is not active, so a non-null Table() does not mean open.
    return t && t->Active();
}

void OpenBase::Close(Slot slot)
{
    const auto it = m_tables.find(slot);
    if (it == m_tables.end())
        return;
    WDbfFile().Close(it->second);
    m_tables.erase(it);
    m_canonical.erase(slot);
}

void OpenBase::CloseAll()
{
    // Close erases the entry, so begin() is asked again each round. It takes the slot by value,
    // because a reference into the map would dangle after the erase.
    while (!m_tables.empty())
        Close(m_tables.begin()->first);
}

std::vector<OpenBase::Parked> OpenBase::CloseBaseTables()
{
    std::vector<Parked> parked;
    // Path, index and record number must be read before CloseAll destroys the tables. Tables that
    // are not active are closed but not noted, so ReopenBaseTables does not bring them back.
    for (const auto& [slot, table] : m_tables)
        if (table && table->Active())
            parked.push_back({slot, table->FilePath(), table->IndexName(), table->RecNo()});
    CloseAll();
    return parked;
}

void OpenBase::ReopenBaseTables(const std::vector<Parked>& parked)
{
    for (const Parked& p : parked) {
        if (!QFileInfo(p.path).isFile())
            continue;
        // Index, position and the exact path are restored; other options, such as a description,
        // are not. A file that has disappeared meanwhile leaves its slot empty.
        Options options;
        options.index = p.index;
        options.showError = 0;
        options.path = NativePath::fromNative(p.path);
        if (dbf::Table* t = Open(p.slot, options))
            if (p.recno > 0 && !t->GotoBookmark(dbf::Bookmark{p.recno}))
                t->First();
    }
}

bool OpenBase::ApplyUpgrades(const QString& baseKind)
{
    if (m_base.isEmpty())
        return false;
    // All widenings run before any field is added. Their results are not looked at, so only a
    // failed addition can make the method return false.
    for (const schema::FieldUpgrade& u : schema::openingUpgrades())
        if (u.kind == schema::FieldUpgrade::Widen && schema::kindMatches(u.kinds, baseKind) &&
            readable(BaseFile(u.path).str()))
            WDbfFile().SetFieldWidth(BaseFile(u.path).str(), QString::fromLatin1(u.field), u.width);

    bool ok = true;
    for (const schema::FieldUpgrade& u : schema::openingUpgrades()) {
        if (u.kind != schema::FieldUpgrade::Add || !schema::kindMatches(u.kinds, baseKind))
            continue;
        const QString path = BaseFile(u.path).str();
        const QFileInfo file(path);
        // A missing or unreadable table is passed over and does not count as a failure, even for a
        // required field.
        if (!file.isFile() || !readable(path))
            continue;
        dbf::Table table;
        table.SetDatabaseName(file.absolutePath());
        table.SetTableName(file.fileName());
        // A failed optional field is skipped, while a required one ends the loop with false.
        // Fields added before that stay in their tables.
        if (!WSQL().AddField(table, QString::fromLatin1(u.field), QString::number(u.width), 1) && u.required) {
            ok = false;
            break;
        }
    }
    return ok;
}
