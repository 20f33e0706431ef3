/*
 * Opens dBASE tables for the rest of the program and runs the operations that need a table closed
 * or rewritten. The public open calls all end in openTable, which resolves the stored path, has a
 * half-done command rolled back, and then either opens for reading only or repairs, opens and,
 * when asked, completes the index tags. The caller owns the table through its TablePtr. Pack,
 * CopyFromTemplate and SetFieldWidth open a table first to check or inspect it, close it, and only
 * then hand the path to the engine's file functions. DbfError exceptions from the engine become
 * false results here, with a box where the caller asked for one.
 */
#include "core/WDbfFile.h"

#include "core/AlwaysReadOnly.h"
#include "core/OpenBase.h"
#include "core/WSQL.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Restructure.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

namespace {

const QString kIndexCaption = QStringLiteral("Удаление индексов");

QString openFailedText(const QString& path)
{
    return QStringLiteral("Ошибка при открытии файла:\n") + path +
           QStringLiteral("!\nВозможно он используется другой программой.");
}

// The comparison is exact and case-sensitive: a tag called "null" is an ordinary definition,
// "NULL" ends the list.
bool endOfList(const WDbfFile::IndexDefinition& d)
{
    return d.Name == u"NULL" || d.Expression == u"NULL" || d.Descending == u"NULL";
}

} // namespace

// The cursor is reset even when no box is shown, so a silent failure also ends the wait cursor.
// Callers pass the result of their own test (showError == 1 or showError != 0), so here any
// nonzero value means yes.
void WDbfFile::warn(const QString& text, const QString& caption, int showError, bool errorIcon) const
{
    ui::cursor().reset();
    if (showError)
        ui::messageBox(text, caption, ui::MsgButtons::Ok, errorIcon ? ui::MsgIcon::Error : ui::MsgIcon::Warning, 1,
                       true);
}

bool WDbfFile::Open(TablePtr& table, const QString& path, int showError)
{
    return OpenTable(table, path, showError, false, {}, QString());
}

bool WDbfFile::OpenEx(TablePtr& table, const QString& path, int showError, bool verify,
                      const QList<IndexDefinition>& definitions, const QString& activeIndex)
{
    return OpenTable(table, path, showError, verify, definitions, activeIndex);
}

// Chooses the mode for Open and OpenEx: in a process that only reads bases the same call takes the
// reading branch of openTable, and callers need no test of their own.
bool WDbfFile::OpenTable(TablePtr& table, const QString& path, int showError, bool verify,
                         const QList<IndexDefinition>& definitions, const QString& activeIndex)
{
    return openTable(table, path, showError, verify, definitions, activeIndex, OpenBaseMode::AlwaysReadOnly());
}

bool WDbfFile::OpenToRead(TablePtr& table, const QString& path, int showError,
                          const QList<IndexDefinition>& definitions, const QString& activeIndex)
{
    return openTable(table, path, showError, true, definitions, activeIndex, true);
}

// A missing file returns before the caller's table is touched; every later failure leaves the
// pointer empty. The path as given is used in messages, the resolved one for all work on disk.
bool WDbfFile::openTable(TablePtr& table, const QString& path, int showError, bool verify,
                         const QList<IndexDefinition>& definitions, const QString& activeIndex, bool readingOnly)
{
    const QString file = StoredPath::resolve(path);
    // A folder or FIFO in the table's place is not missing: the engine says what it is.
    if (!QFileInfo::exists(file)) {
        if (showError == 1)
            warn(QStringLiteral("Файл:") + path + QStringLiteral("\nне найден!"), Description, 1);
        return false;
    }
    // A command a killed program left half done is rolled back first.
    if (!OpenBase::RecoverFor(file)) {
        table.reset();
        return false;
    }
    // Both branches below use this trimmed copy, so the end mark is looked for in one place. A
    // list of TIP, SBOR, NULL, TABL gives TIP and SBOR; what follows the mark is never looked at.
    QList<IndexDefinition> defs;
    for (const IndexDefinition& d : definitions) {
        if (defs.size() >= 256 || endOfList(d))
            break;
        defs << d;
    }
    const QFileInfo fi(file);
    QString reason;
    if (readingOnly) {
        try {
            // Without verify the definitions and the active index are passed on empty, so a plain
            // Open builds no tags and selects no index. Nothing is retried in this branch, because
            // without a repair a second try would meet the same file.
            openForReading(table, fi, verify ? defs : QList<IndexDefinition>{}, verify ? activeIndex : QString());
            return true;
        } catch (const dbf::DbfError& e) {
            table.reset();
            warn(QStringLiteral("Ошибка при чтении файла: ") + path + u'\n' + e.Message(), Description, showError == 1);
            return false;
        }
    }
    // The first pass always goes on to the open, whatever the repair did. The second and third run
    // only if their own repair changed the file: when the first open fails and the next repair
    // finds nothing to do, the loop ends with the first failure's reason.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Whatever table the pointer still holds is freed before the repair, so the repair does
        // not work on a file that this same pointer keeps open.
        table.reset();
        // The repair touches only an index the engine cannot use, and nothing of a
        // table whose header it cannot read; after a failed attempt it is tried
        // again only when it changes something.
        try {
            const dbf::IndexRepair repair = dbf::repairProductionIndex(file);
            if (attempt > 0 && !repair.changed())
                break;
        } catch (const dbf::DbfError&) {
            // The flag cannot be cleared now; the open says whether that matters.
            if (attempt > 0)
                break;
        }
        try {
            table = std::make_unique<dbf::Table>();
            table->SetDatabaseName(fi.absolutePath());
            table->SetTableName(fi.fileName());
            if (!verify) {
                table->Open();
                return true;
            }
            // Without a production index there are no tags to compare, so the check is passed over
            // and the build below starts at once.
            bool rebuild = !dbf::productionIndexExists(file);
            if (!rebuild) {
                // Every listed tag must be there and usable with the table's fields.
                table->Open();
                const QList<dbf::IndexDef> existing = table->IndexDefs();
                for (const IndexDefinition& d : defs) {
                    const auto it = std::find_if(existing.begin(), existing.end(), [&](const dbf::IndexDef& e) {
                        return e.name.compare(d.Name, Qt::CaseInsensitive) == 0;
                    });
                    try {
                        // Thrown only to land in the catch just below: a missing tag and a tag
                        // whose expression does not parse against the table's fields take the same
                        // way to the rebuild. The parsed key itself is not kept.
                        if (it == existing.end())
                            throw dbf::DbfError(dbf::ErrorKind::NotFound, d.Name);
                        dbf::KeyExpr::parse(it->expression, table->TableHeader());
                    } catch (const dbf::DbfError&) {
                        rebuild = true;
                    }
                }
                if (!rebuild) {
                    table->SetIndexName(activeIndex);
                    return true;
                }
                // The build starts from a closed table whichever way it is reached; when there was
                // no production index, this object has not been opened yet.
                table->Close();
            }
            table->SetExclusive(true);
            QStringList existing;
            // Names are compared in upper case, so "tip" in the list and "TIP" in the file are one
            // tag. With TIP present and TIP, SBOR listed, only SBOR is added, and a later attempt
            // does not add again what an earlier one already built.
            for (const dbf::IndexDef& e : table->IndexDefs())
                existing << e.name.toUpper();
            for (const IndexDefinition& d : defs)
                if (!existing.contains(d.Name.toUpper()))
                    table->AddIndex(d.Name, d.Expression);
            table->SetIndexName(activeIndex);
            // Exclusive use is needed for the build only. It is switched off before the final
            // open, so the caller gets the table in the same shared mode as on the other ways out.
            table->SetExclusive(false);
            table->Open();
            return true;
        } catch (const dbf::DbfError& e) {
            table.reset();
            // Kept until after the loop, so that up to three failed attempts end in one box with
            // the latest reason.
            reason = e.Message();
        }
    }
    warn(QStringLiteral("Ошибка при чтении файла: ") + path + u'\n' + reason, Description, showError == 1);
    return false;
}

// Lets DbfError pass to openTable, which resets the table; at that moment the pointer may already
// hold a half-prepared one, so another caller would have to do the same.
void WDbfFile::openForReading(TablePtr& table, const QFileInfo& file, const QList<IndexDefinition>& definitions,
                              const QString& activeIndex)
{
    table = std::make_unique<dbf::Table>();
    table->SetDatabaseName(file.absolutePath());
    table->SetTableName(file.fileName());
    table->Open();
    // Tags live in memory: a missing or unusable one is made there.
    const QList<dbf::IndexDef> existing = table->IndexDefs();
    for (const IndexDefinition& d : definitions) {
        const auto it = std::find_if(existing.begin(), existing.end(), [&](const dbf::IndexDef& e) {
            return e.name.compare(d.Name, Qt::CaseInsensitive) == 0;
        });
        if (it != existing.end()) {
            try {
                // Called only to see whether it throws: an expression that parses against this
                // table's header means the tag can stay as it is.
                dbf::KeyExpr::parse(it->expression, table->TableHeader());
                continue;
            } catch (const dbf::DbfError&) {
                // The iterator points into the separate list taken before the loop, so removing
                // the tag from the table does not disturb it. Control then falls through to
                // AddIndex, which makes the tag anew from the listed expression.
                table->DeleteIndex(it->name);
            }
        }
        table->AddIndex(d.Name, d.Expression);
    }
    table->SetIndexName(activeIndex);
}

bool WDbfFile::Close(TablePtr& table)
{
    if (!table)
        return false;
    table->Close();
    table.reset();
    return true;
}

// Returns nothing, so the box is the one sign of a failure. An Io error is told as a failed write,
// every other kind as a file that could not be opened.
void WDbfFile::CheckIndexFiles(const QString& path, int showError)
{
    try {
        dbf::repairProductionIndex(StoredPath::resolve(path));
    } catch (const dbf::DbfError& e) {
        if (e.kind() == dbf::ErrorKind::Io)
            warn(QStringLiteral("Ошибка при записи в файл:\n") + path + u'!', kIndexCaption, showError == 1);
        else
            warn(openFailedText(path), kIndexCaption, showError == 1);
    }
}

// The error kind picks the wording: Corrupt and NotFound are told as a read failure, Locked as a
// file in use, the rest as a write failure. Each of them returns false, whether or not a box is
// shown.
bool WDbfFile::DeleteIndexes(const QString& path, int showError)
{
    const QString file = StoredPath::resolve(path);
    try {
        dbf::deleteProductionIndex(file);
    } catch (const dbf::DbfError& e) {
        switch (e.kind()) {
        case dbf::ErrorKind::Corrupt:
        case dbf::ErrorKind::NotFound:
            warn(QStringLiteral("Ошибка при чтении файла:\n") + path + u'!', kIndexCaption, showError == 1);
            break;
        case dbf::ErrorKind::Locked:
            warn(openFailedText(path), kIndexCaption, showError == 1);
            break;
        default:
            warn(QStringLiteral("Ошибка при записи в файл:\n") + path + u'!', kIndexCaption, showError == 1);
            break;
        }
        return false;
    }
    return true;
}

// False is also the answer when the table cannot be opened or read; in those two cases a box
// appears if showError is 1.
bool WDbfFile::HasProductionIndex(const QString& path, int showError)
{
    const QString file = StoredPath::resolve(path);
    if (!QFileInfo::exists(dbf::productionIndexPath(file)))
        return dbf::productionIndexExists(file);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        warn(openFailedText(path), kIndexCaption, showError == 1);
        return false;
    }
    // With an index file in place, the flag byte at offset 28 of the table is looked at first: any
    // nonzero value is enough for true, and only a zero leaves the decision to
    // productionIndexExists. A file too short to hold that byte counts as a read failure.
    char flag = 0;
    if (!f.seek(28) || f.read(&flag, 1) != 1) {
        warn(QStringLiteral("Ошибка при чтении файла:\n") + path + u'!', kIndexCaption, showError == 1);
        return false;
    }
    return flag != 0 || dbf::productionIndexExists(file);
}

// Relies on the engine's English wording: a message starting with "Cannot read" selects the
// reading text, and one ending in " is open" means a handle of this program. If the engine's
// messages change, these two tests must change with them.
QString WDbfFile::FailureText(const dbf::DbfError& error)
{
    const dbf::ErrorKind kind = error.kind();
    // Only Io and Locked errors that name a file can be put into the sentence built below.
    if (error.file().isEmpty() || (kind != dbf::ErrorKind::Io && kind != dbf::ErrorKind::Locked))
        return error.Message();
    const bool reading = error.Message().startsWith(QLatin1String("Cannot read"));
    QString why;
    if (kind == dbf::ErrorKind::Locked) {
        // A handle of this program (the engine's "File ... is open"), or another program.
        why = error.Message().endsWith(QLatin1String(" is open"))
                  ? QStringLiteral("таблица открыта в другом окне программы")
                  : QStringLiteral("файл занят другой программой");
    } else {
        switch (error.osError()) {
        case EACCES:
        case EPERM:
        case EBADF:
            why = reading ? QStringLiteral("нет прав на чтение файла") : QStringLiteral("нет прав на запись в файл");
            break;
        case EROFS:
            why = QStringLiteral("носитель доступен только для чтения");
            break;
        case ENOSPC:
        case EDQUOT:
            why = QStringLiteral("на диске нет места");
            break;
        default:
            why =
                QStringLiteral("ошибка ввода-вывода (%1)").arg(QString::fromLocal8Bit(std::strerror(error.osError())));
            break;
        }
    }
    // The three values go in through one arg call, so a percent sign with a digit in a file name
    // is not taken for another placeholder.
    return (reading ? QStringLiteral("Не удалось прочитать таблицу %1: %2.\n%3")
                    : QStringLiteral("Не удалось записать в таблицу %1: %2.\n%3"))
        .arg(QFileInfo(error.file()).fileName(), why, QDir::toNativeSeparators(error.file()));
}

bool WDbfFile::DeleteBdeConfig()
{
    return true;
}

// Adds the write bits to the permissions already set and leaves the others alone. False when the
// file is missing or the system refuses the change.
bool WDbfFile::ClearReadOnly(const QString& path)
{
    const QString file = StoredPath::resolve(path);
    if (!QFileInfo::exists(file))
        return false;
    return QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

// The open and close come first as a test: a table that cannot be opened is reported by Open and
// never reaches packTable, which then works on the path with this handle already closed.
bool WDbfFile::Pack(const QString& path, int showError)
{
    const QString file = StoredPath::resolve(path);
    TablePtr table;
    // Open shows boxes only for 1 while this method does so for any nonzero value, so 2, for
    // example, is passed on as 1.
    if (!Open(table, file, showError == 0 ? 0 : 1))
        return false;
    Close(table);
    try {
        dbf::packTable(file);
    } catch (const dbf::DbfError&) {
        warn(QStringLiteral("Ошибка при упаковке файла: ") + path, Description, showError != 0, true);
        return false;
    }
    return true;
}

// The steps build on each other: replace the target, drop its indexes, empty it, pack it. After
// the replacement a failure returns false but does not bring the former file back.
bool WDbfFile::CopyFromTemplate(const QString& templatePath, const QString& path, int showError)
{
    const QString source = StoredPath::resolve(templatePath);
    const QString file = StoredPath::resolve(path);
    if (!QFileInfo(source).isFile()) {
        warn(QStringLiteral("Файл шаблона не существует: ") + templatePath, Description, showError != 0, true);
        return false;
    }
    // The copy is made beside the target and put in its place in one rename.
    const QFileInfo target(file);
    // The name stays in the target's folder, since a rename cannot cross file systems. For a
    // target base.dbf and the random number 42 it is ".base.dbf.0000002a.tmp".
    const QString temp =
        target.absolutePath() + QStringLiteral("/.%1.%2.tmp")
                                    .arg(target.fileName())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    bool copied = QFile::copy(source, temp);
    if (copied) {
        try {
            // QFile::copy carries the template's permissions over, so a copy of a read-only
            // template would otherwise be read-only too.
            ClearReadOnly(temp);
            dbf::replaceTable(temp, file, false);
        } catch (const dbf::DbfError&) {
            copied = false;
        }
    }
    if (!copied) {
        QFile::remove(temp);
        warn(QStringLiteral("Ошибка при копировании файла: ") + templatePath + QStringLiteral(" в ") + path + u'!',
             Description, showError != 0, true);
        return false;
    }
    // Only the table file was copied, and its header may still announce the template's index, so
    // this is settled before the first open.
    if (!DeleteIndexes(file, showError == 0 ? 0 : 1))
        return false;
    TablePtr table;
    if (!Open(table, file, showError == 0 ? 0 : 1))
        return false;
    try {
        // Open returned the table in shared mode; it is closed so that the emptying can run with
        // exclusive use.
        table->Close();
        table->SetExclusive(true);
        table->EmptyTable();
    } catch (const dbf::DbfError&) {
        Close(table);
        return false;
    }
    // Released before Pack, which opens the same file through a handle of its own.
    Close(table);
    return Pack(file, showError);
}

bool WDbfFile::SetFieldWidth(const QString& path, const QString& fieldName, int width)
{
    const QString file = StoredPath::resolve(path);
    if (!QFileInfo(file).isFile())
        return true;
    TablePtr table;
    if (!Open(table, file, 1))
        return false;
    const dbf::Field* field = table->FindField(fieldName);
    // Never narrows: for a field 10 wide, a request for 8 or 10 changes nothing and returns true.
    if (!field || field->Def().width >= width) {
        Close(table);
        return true;
    }
    // Everything needed later is copied out now, because field points into the table that Close
    // frees.
    const int index = field->Index();
    dbf::FieldDef widened = field->Def();
    const QList<dbf::FieldDef> defs = table->FieldDefs();
    const QString canonical = table->FilePath();
    Close(table);

    const QString what =
        QStringLiteral("Расширение поля %1 до %2 символов в таблице\n%3").arg(widened.name).arg(width).arg(canonical);
    // Comes after the width test, so a numeric field that is already wide enough still returns
    // true and only a real widening is refused. The type is judged first when both conditions
    // fail.
    if (widened.type != 'C' || width > 254) {
        ui::cursor().reset();
        WSQL::ShowError(what, widened.type != 'C'
                                  ? QStringLiteral("Field %1 is not a character field").arg(widened.name)
                                  : QStringLiteral("A character field is at most 254 wide"));
        return false;
    }
    // One rewrite instead of a temporary field and five statements: the table is
    // either as before or widened, and a field of the table named TEMP is kept.
    QList<dbf::RestructField> fields;
    // Each entry pairs a definition with the field's old position. With fields A, B, C and B to be
    // widened, the list becomes A from 0, C from 2, B from 1.
    for (int i = 0; i < defs.size(); ++i)
        if (i != index)
            fields << dbf::RestructField{defs[i], i};
    widened.width = width;
    fields << dbf::RestructField{widened, index};
    try {
        dbf::restructureTable(canonical, fields);
    } catch (const dbf::DbfError& e) {
        ui::cursor().reset();
        WSQL::ShowError(what, e.Message());
        return false;
    }
    return true;
}

// The source is open only while its definitions are copied and is closed before the target is
// changed. Fields added before a failing one are not taken back here.
bool WDbfFile::AddFieldsFrom(dbf::Table& target, const QString& targetPath, const QString& sourcePath)
{
    const QString source = StoredPath::resolve(sourcePath);
    if (!QFileInfo(source).isFile())
        return false;
    TablePtr from;
    if (!Open(from, source, 1))
        return false;
    const QList<dbf::FieldDef> defs = from->FieldDefs();
    Close(from);
    // A target that is open or already has a name keeps it, and targetPath is then not used.
    if (!target.Active() && target.TableName().isEmpty()) {
        const QFileInfo fi(StoredPath::resolve(targetPath));
        target.SetDatabaseName(fi.absolutePath());
        target.SetTableName(fi.fileName());
    }
    WSQL sql;
    for (const dbf::FieldDef& f : defs) {
        const int kind = f.type == 'C' ? 1 : (f.isNumeric() ? 3 : 0);
        if (!sql.AddField(target, f.name, QString::number(f.width), kind))
            return false;
    }
    return true;
}

// The filter text is replaced while filtering is off. First comes after switching it on, because
// the current record may not pass the new filter.
qint64 WDbfFile::Filter(dbf::Table* dataset, const QByteArray& filter)
{
    if (!dataset)
        return 0;
    dataset->SetFiltered(false);
    dataset->SetFilter(filter);
    dataset->SetFiltered(true);
    dataset->First();
    return dataset->RecordCount();
}
