/*
 * Works on the tables of crews, crew members, professions and job times in a folder. Members point
 * to professions by ID_PROF, and a job time row names its crew by KOD_ZVENA. Methods given a
 * folder open the table themselves and release it on return; those given a dbf::Table work on the
 * caller's table and may move its cursor or change its tag. A new profession goes through
 * StoreProf, which looks for the name first and takes a key from NewIdProf only when it is not
 * there.
 */
#include "attributes/TJobTime.h"

#include "attributes/SideTable.h"
#include "core/CStr.h"
#include "core/OpenBase.h"
#include "core/WSQL.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/sql/Quote.h"

#include <QDir>
#include <QFileInfo>

#include <set>

QString TJobTime::FileName(const QString& folder, schema::TableId id)
{
    // Only the last part of the schema's path is used, so the table is looked for directly in
    // `folder`.
    const QString name = QFileInfo(StoredPath::toNative(schema::table(id).place.path)).fileName();
    return StoredPath::resolveUnder(folder, name);
}

bool TJobTime::EnsureTable(const QString& folder, schema::TableId id, const QString& caption)
{
    const QString file = FileName(folder, id);
    // A file already there is left as it is; the template is copied only when it is missing.
    if (QFileInfo(file).isFile())
        return true;
    return attributes::CopyTemplate(OpenBase::TemplateFile(id), NativePath::fromNative(file), caption);
}

WDbfFile::TablePtr TJobTime::OpenTable(const QString& folder, schema::TableId id, const QString& tag)
{
    QList<WDbfFile::IndexDefinition> defs;
    // All tags the schema declares are handed over, not just the one wanted first, so a caller can
    // switch to another tag later.
    for (const schema::Tag& t : schema::table(id).tags)
        defs.append({QString::fromLatin1(t.name), QString::fromLatin1(t.expression), QString()});
    WDbfFile::TablePtr table;
    if (!WDbfFile().OpenEx(table, FileName(folder, id), 1, true, defs, tag))
        table.reset();
    return table;
}

QString TJobTime::GetNameProf(dbf::Table& prof, const QByteArray& id)
{
    if (id.trimmed().isEmpty())
        return {};
    // The search needs the ID_PROF tag, while the caller's table may stand on another.
    TagScope tag(prof, QString::fromLatin1(kIdProfTag));
    if (!prof.FindKey({id}))
        return {};
    return CodePage::fromOem(prof.FieldByName("NAIM").AsString());
}

QString TJobTime::GetNameProf(const QString& folder, const QByteArray& id)
{
    // The profession table is opened for each call, so LoadZveno opens it once for every member
    // with a key.
    WDbfFile::TablePtr prof = OpenTable(folder, schema::TableId::Prof, QString::fromLatin1(kIdProfTag));
    return prof ? GetNameProf(*prof, id) : QString();
}

QByteArray TJobTime::NewIdProf(const QString& folder)
{
    WDbfFile::TablePtr prof = OpenTable(folder, schema::TableId::Prof, QString::fromLatin1(kIdProfTag));
    return prof ? NewIdProf(*prof, folder) : QByteArray();
}

QByteArray TJobTime::NewIdProf(dbf::Table& prof, const QString& folder)
{
    // The keys the professions hold, and those a member still holds: the
    // member would take the new profession.
    std::set<QByteArray> held;
    // The scan runs to the end of the caller's table, so its place is remembered and restored.
    const dbf::Bookmark here = prof.GetBookmark();
    for (prof.First(); !prof.Eof(); prof.Next())
        held.insert(prof.FieldByName("ID_PROF").AsString());
    prof.GotoBookmark(here);
    // A folder without the crew table adds no keys, and none is created for this check.
    if (QFileInfo(FileName(folder, schema::TableId::Zveno)).isFile()) {
        WDbfFile::TablePtr zveno;
        if (WDbfFile().Open(zveno, FileName(folder, schema::TableId::Zveno), 0))
            for (zveno->First(); !zveno->Eof(); zveno->Next())
                held.insert(zveno->FieldByName("ID_PROF").AsString());
    }
    const int width = prof.FieldByName("ID_PROF").Size();
    // Finds the lowest unused number: with width 3 and 001 and 003 held, the key is 002. Once the
    // number needs more digits than the field has, as 1000 does there, the empty result tells that
    // no key is left.
    for (qint64 n = 1;; ++n) {
        const QByteArray key = QByteArray::number(n).rightJustified(width, '0');
        if (key.size() > width)
            return {};
        if (!held.count(key))
            return key;
    }
}

bool TJobTime::LoadZveno(const QString& folder, const QByteArray& oemCode, std::vector<stZveno>& members,
                         const QString& caption)
{
    if (!EnsureTable(folder, schema::TableId::Zveno, caption))
        return false;
    WDbfFile::TablePtr t = OpenTable(folder, schema::TableId::Zveno, QString::fromLatin1(kZvenoTag));
    if (!t)
        return false;
    t->SetRange({oemCode}, {oemCode});
    // A crew without rows returns false before the list is cleared, so `members` keeps its former
    // content.
    if (t->Eof())
        return false;
    members.clear();
    for (; !t->Eof(); t->Next())
        members.push_back({GetNameProf(folder, t->FieldByName("ID_PROF").AsString()),
                           CodePage::fromOem(t->FieldByName("KOL").AsString()).trimmed(),
                           CodePage::fromOem(t->FieldByName("UDEL_VES").AsString()).trimmed()});
    return true;
}

long double TJobTime::Workers(const std::vector<stZveno>& members)
{
    // The counts are summed as texts read by Number: "2" and "1,5" give 3.5.
    long double sum = 0;
    for (const stZveno& m : members)
        sum += Number(m.kol);
    return sum;
}

long double TJobTime::Number(const QString& text)
{
    return WString::StrToFloat(text);
}

QString TJobTime::FormatG(long double value)
{
    // This form drops trailing zeros, so 2.5 prints as 2.5, where Format2 prints 2.50.
    return SPrintfL("%g", value);
}

QString TJobTime::Format2(long double value)
{
    return SPrintfL("%.2f", value);
}

QString TJobTime::TypedNumber(const QString& text)
{
    QString out = text;
    out.replace(u',', u'.');
    return out;
}

void TJobTime::AppendZveno(dbf::Table& zveno, const QString& code)
{
    zveno.Append();
    zveno.FieldByName("KOD_ZVENA").SetAsString(CodePage::toOem(code));
    zveno.Post();
}

bool TJobTime::DeleteZveno(const QString& zvenoFile, const QString& code)
{
    sql::Query query;
    // The code goes in as a parameter, so a quote in it cannot end the statement; a table name
    // cannot be a parameter and is quoted instead.
    query.SetSQL("DELETE FROM " + sql::quoteTable(zvenoFile) + " WHERE KOD_ZVENA = :kod");
    query.ParamByName("kod").SetAsString(CodePage::toOem(code));
    return WSQL().ExecSQL(query, query.SQL());
}

void TJobTime::AppendMember(dbf::Table& sostav, const QString& code)
{
    // The member row starts with only the crew code; EditMember fills in the profession and the
    // numbers.
    AppendZveno(sostav, code);
}

void TJobTime::EditMember(dbf::Table& sostav, const QByteArray& idProf, const QString& kol, const QString& udelVes)
{
    // Changes the row the table stands on, so the caller must have placed it there. The profession
    // key is written as the stored bytes it came in, and the other two texts are converted first.
    sostav.Edit();
    sostav.FieldByName("ID_PROF").SetAsString(idProf);
    sostav.FieldByName("KOL").SetAsString(CodePage::toOem(kol));
    sostav.FieldByName("UDEL_VES").SetAsString(CodePage::toOem(udelVes));
    sostav.Post();
}

bool TJobTime::SameName(dbf::Table& prof, const QString& lowered)
{
    // Only the stored name is trimmed and lowered here; `lowered` must already be so, which lets a
    // scan prepare it once.
    return CodePage::fromOem(prof.FieldByName("NAIM").AsString()).trimmed().toLower() == lowered;
}

QByteArray TJobTime::StoreProf(dbf::Table& prof, const QString& folder, const QString& name)
{
    const QString lowered = name.trimmed().toLower();
    // A name differing only in case or outer blanks counts as the same profession, and its key is
    // returned without adding a row. The cursor stays on the row found.
    for (prof.First(); !prof.Eof(); prof.Next())
        if (SameName(prof, lowered))
            return prof.FieldByName("ID_PROF").AsString();
    const QByteArray key = NewIdProf(prof, folder);
    // Thrown before Append, so no row without a key is left behind.
    if (key.isEmpty())
        throw EAbort(QStringLiteral("Не удалось получить код профессии"));
    prof.Append();
    prof.FieldByName("NAIM").SetAsString(CodePage::toOem(name.trimmed()));
    prof.FieldByName("ID_PROF").SetAsString(key);
    prof.Post();
    return prof.FieldByName("ID_PROF").AsString();
}

bool TJobTime::DeleteProf(dbf::Table& prof, const QString& name)
{
    const QString lowered = name.trimmed().toLower();
    // Deletes the first match only and returns at once; false means that no row had the name.
    for (prof.First(); !prof.Eof(); prof.Next())
        if (SameName(prof, lowered)) {
            prof.Delete();
            return true;
        }
    return false;
}

bool TJobTime::FindJobTime(dbf::Table& jobTime, const PositionKey& key)
{
    // The tag is changed only when another is active, and it stays changed after the call, as does
    // the cursor.
    if (jobTime.IndexName() != QLatin1String(kJobTimeTag))
        jobTime.SetIndexName(QString::fromLatin1(kJobTimeTag));
    return jobTime.FindKey({key.tip, key.sbor, key.tabl, key.poz});
}

void TJobTime::SaveJobTime(dbf::Table& jobTime, const PositionKey& key, const QString& kodZvena, const QString& allTime)
{
    if (FindJobTime(jobTime, key)) {
        jobTime.Edit();
    } else {
        // A new row needs its four key parts, or the next FindJobTime would not find it; an
        // existing row already has them.
        jobTime.Append();
        const char* const fields[] = {"TIP", "SBOR", "TABL", "POZ"};
        const QByteArray* const parts[] = {&key.tip, &key.sbor, &key.tabl, &key.poz};
        for (int i = 0; i < 4; ++i)
            jobTime.FieldByName(fields[i]).SetAsString(*parts[i]);
    }
    jobTime.FieldByName("KOD_ZVENA").SetAsString(CodePage::toOem(kodZvena));
    // The time is stored as a normalised number rather than as typed: " 1,50 " becomes 1.5, and a
    // text that is no number is stored as zero, which is written empty.
    jobTime.FieldByName("ALL_TIME").SetAsString(WString::FloatToStr(Number(allTime.trimmed())).toLatin1());
    jobTime.Post();
}
