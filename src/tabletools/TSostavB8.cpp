/*
 * Turns s.dbf into the grouped s2.dbf in three steps, which Run calls in order before one closing
 * SQL update. The steps hand data on through the two files rather than through members. POZ is the
 * thread between them: PrepareWorkTable fills it, GroupByComposition tells norms apart by it, and
 * FinishGroupTable removes it, so no step can be moved. IsNextPosition and MakePositionList work
 * on plain text and shorten the list of positions written to NORM.
 */
#include "tabletools/TSostavB8.h"

#include "core/ClGetKod.h"
#include "core/TRestructDbfTable.h"
#include "core/WDbfFile.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Query.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <algorithm>
#include <vector>

namespace {

QByteArray padded(const QByteArray& text, int width)
{
    return text.size() >= width ? text : text + QByteArray(width - text.size(), ' ');
}

bool digitsOnly(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

TSostavB8::TSostavB8(const TCommonDLL& dll, ui::Feedback& feedback)
    : TDmBase(dll, feedback), m_first(CodePage::toOem(u"А"))
{
}

void TSostavB8::Open(const QString& folder, char baseKind)
{
    BaseKind = baseKind;
    Connect(folder);
    m_folder = folder;
}

QString TSostavB8::path(const char* name) const
{
    return QDir(m_folder).filePath(QLatin1String(name));
}

void TSostavB8::Run()
{
    PrepareWorkTable();
    GroupByComposition();
    FinishGroupTable();
    sql::Query q;
    q.SetDatabaseName(m_folder);
    // GroupByComposition puts the list on each line of a kept norm; this leaves it on the first.
    // It runs last because FinishGroupTable makes sure NORM exists.
    q.SetSQL("update s2 set NORM = null \nwhere ROST <> '" + m_first + "';");
    q.ExecSQL();
}

void TSostavB8::PrepareWorkTable()
{
    const QString s = path("s.dbf");
    bool hasNorm = false;
    {
        dbf::Table t;
        OpenTable(t, m_folder, QStringLiteral("s"));
        hasNorm = t.FindField("NORM") != nullptr;
        t.Close();
    }
    if (hasNorm)
        WDbfFile().SetFieldWidth(s, QStringLiteral("NORM"), kNormWidth);
    {
        TRestructDbfTable r;
        r.SetTable(s);
        r.AddField(QStringLiteral("POZ"), 0, 3); // a character field
        r.Restruct();
    }
    dbf::Table t;
    OpenTable(t, m_folder, QStringLiteral("s"));
    if (hasNorm) {
        const ClGetKod parser(m_dll, QString(QLatin1Char(BaseKind)));
        for (t.First(); !t.Eof(); t.Next()) {
            const QString code = CodePage::fromOem(t.FieldByName("NORM").AsString()).trimmed();
            if (code.isEmpty())
                continue;
            ClGetKod::Parts parts;
            // One code that cannot be split ends the run, since its norm could not be told from
            // others by position.
            if (!parser.SplitKod(code, BaseKind, false, parts)) {
                t.Close();
                throw EBaseLocExcept(QStringLiteral("Ошибка при упаковке кода ") + code);
            }
            t.Edit();
            t.FieldByName("POZ").SetAsString(parts.poz);
            t.Post();
        }
    }
    t.Close();
}

void TSostavB8::GroupByComposition()
{
    const QString s = path("s.dbf");
    const QString s2 = path("s2.dbf");
    // QFile::copy refuses an existing target, so the old copy goes first.
    QFile::remove(s2);
    if (!QFile::copy(s, s2))
        throw EBaseLocExcept(QStringLiteral("Ошибка создания копии файла ") + s);
    // The copy inherits the source's permissions; a read-only s.dbf would otherwise give an s2.dbf
    // that cannot be written.
    QFile::setPermissions(s2, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    dbf::Table t2;
    t2.SetTableName(s2);
    t2.EmptyTable();

    // The rows of s.dbf in TABL+POZ+ROST order, every field as stored.
    dbf::Table t;
    OpenTable(t, m_folder, QStringLiteral("s"));
    struct Row {
        QByteArray order;
        QList<QByteArray> fields;
    };
    std::vector<Row> rows;
    const int tabl = t.FieldByName("TABL").Index(), poz = t.FieldByName("POZ").Index();
    const int rost = t.FieldByName("ROST").Index();
    for (t.First(); !t.Eof(); t.Next()) {
        Row r;
        for (int i = 0; i < t.FieldCount(); ++i)
            r.fields << t.Fields(i)->AsString();
        // Fixed widths make the joined key sort field by field; equal keys keep their stored order
        // through the stable sort.
        r.order = padded(r.fields[tabl], t.Fields(tabl)->Size()) + padded(r.fields[poz], 3) +
                  padded(r.fields[rost], t.Fields(rost)->Size());
        rows.push_back(std::move(r));
    }
    const bool hasNorm = t.FindField("NORM") != nullptr;
    const dbf::Field* text = t.FindField("NAIM_W") ? t.FindField("NAIM_W") : t.FindField("NAIM");
    const int textIndex = text ? text->Index() : -1;
    const int textWidth = text ? text->Size() : 0;
    t.Close();
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.order < b.order; });

    t2.SetExclusive(true);
    t2.Open();
    for (const Row& r : rows) {
        t2.Append();
        for (int i = 0; i < r.fields.size(); ++i)
            t2.Fields(i)->SetAsString(r.fields[i]);
        t2.Post();
    }
    // With no rows, no NORM or no text there is nothing to group, and s2.dbf stays a sorted copy.
    if (rows.empty() || !hasNorm || textIndex < 0) {
        t2.Close();
        return;
    }
    const int normWidth = t2.FieldByName("NORM").Def().width;

    // Table code → composition text → positions of the norms, as met.
    QMap<QByteArray, QMap<QByteArray, QList<QByteArray>>> groups;
    QByteArray table, position, composition;
    // Files the composition gathered so far under its table. The first call finds table empty and
    // does nothing, and the last norm needs the extra call after the loop. Trailing blanks go, so
    // that padding alone does not make two compositions differ.
    const auto close = [&] {
        if (!table.isEmpty()) {
            while (composition.endsWith(' '))
                composition.chop(1);
            groups[table][composition] << position;
        }
    };
    for (const Row& r : rows) {
        QByteArray line = r.fields[textIndex];
        // In a field 5 wide, "abcde" and "fg" join as "abcdefg", while "abc" and "fg" join as "abc
        // fg".
        if (line.size() != textWidth)
            line += ' ';
        if (padded(r.fields[rost], 1) == m_first) {
            close();
            table = r.fields[tabl];
            position = padded(r.fields[poz], 3);
            composition = line;
        } else {
            composition += line;
        }
    }
    close();

    // Record numbers are gathered before any row of the table code is deleted or edited, so the
    // loops below do not walk a table they are changing.
    const auto rowsOf = [&](const QByteArray& code) {
        std::vector<quint32> out;
        for (t2.First(); !t2.Eof(); t2.Next()) {
            if (t2.FieldByName("TABL").AsString() == code)
                out.push_back(t2.RecNo());
        }
        return out;
    };
    // Leaves the cursor on recNo, and the Delete calls below depend on that.
    const auto pozOf = [&](quint32 recNo) {
        t2.GotoBookmark(dbf::Bookmark{recNo});
        return padded(t2.FieldByName("POZ").AsString(), 3);
    };
    const auto set = [&](quint32 recNo, const QByteArray& norm) {
        t2.GotoBookmark(dbf::Bookmark{recNo});
        t2.Edit();
        t2.FieldByName("NORM").SetAsString(norm);
        t2.FieldByName("POZ").SetAsString(QByteArray());
        t2.Post();
    };
    for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
        const std::vector<quint32> range = rowsOf(g.key());
        if (range.empty())
            continue;
        if (g.value().size() == 1) {
            // Read once before the loop, because set blanks POZ on the rows it handles.
            const QByteArray kept = pozOf(range.front());
            for (const quint32 recNo : range) {
                if (pozOf(recNo) != kept) {
                    t2.Delete();
                    continue;
                }
                set(recNo, QByteArray());
            }
            continue;
        }
        // The first position met stands for its composition; lines of the other norms are deleted.
        QList<QByteArray> leaders;
        for (const QList<QByteArray>& positions : g.value())
            leaders << positions.front();
        std::vector<quint32> kept;
        for (const quint32 recNo : range) {
            if (!leaders.contains(pozOf(recNo)))
                t2.Delete();
            else
                kept.push_back(recNo);
        }
        for (const QList<QByteArray>& positions : g.value()) {
            QStringList readable;
            for (const QByteArray& p : positions)
                readable << UnpackPositionValue(padded(p, 3));
            const QString list = MakePositionList(readable);
            if (!leaders.contains(positions.front())) {
                t2.Close();
                throw EBaseLocExcept(QStringLiteral("Ошибка группировки состава работ"));
            }
            if (list.size() > normWidth) {
                t2.Close();
                throw EBaseLocExcept(QStringLiteral("Длина строки группы нормативов, объединенных по составу работ ") +
                                     list + QStringLiteral(" превышает длину поля [NORM]"));
            }
            for (const quint32 recNo : kept) {
                if (pozOf(recNo) == positions.front())
                    set(recNo, CodePage::toOem(list));
            }
        }
    }
    t2.Close();
}

void TSostavB8::FinishGroupTable()
{
    TRestructDbfTable r;
    r.SetTable(path("s2.dbf"));
    r.DeleteField(QStringLiteral("POZ"));
    // Gives NORM to a table that came without it, which the update in Run relies on.
    r.AddField(QStringLiteral("NORM"), 0, kNormWidth); // a character field
    r.Restruct();
}

// Both must have the same form: "12" to "13" and "12а" to "12б" are next, "12" to "12а" and "12а"
// to "13а" are not.
bool TSostavB8::IsNextPosition(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (digitsOnly(a) && digitsOnly(b))
        return b.toLongLong() - a.toLongLong() == 1;
    const auto lettered = [](const QString& p) {
        return p.size() >= 2 && digitsOnly(p.chopped(1)) && !p.back().isDigit();
    };
    if (!lettered(a) || !lettered(b))
        return false;
    if (a.size() > 1 && (a.size() != b.size() || a.chopped(1) != b.chopped(1)))
        return false;
    // Neighbours are judged by ANSI byte, so a letter follows another when their codes differ by
    // one.
    return CodePage::ansiByte(b.back().unicode()) - CodePage::ansiByte(a.back().unicode()) == 1;
}

QString TSostavB8::MakePositionList(const QStringList& positions)
{
    if (positions.isEmpty())
        return {};
    QString text = positions.front();
    const int n = int(positions.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        const QString& p = positions[i];
        // The i == n test stands before the look at positions[i + 1], which would lie past the
        // end. For 1,2,3,4,6,7,9 position 2 opens a run extended to 4, giving "1-4"; 7 follows 6
        // but 9 does not follow 7, so the rest is added singly as ",6,7,9".
        if (!IsNextPosition(positions[i - 1], p) || i == n || !IsNextPosition(p, positions[i + 1])) {
            text += u',' + p;
            continue;
        }
        int last = i + 1;
        while (last < n && IsNextPosition(positions[last], positions[last + 1]))
            ++last;
        text += u'-' + positions[last];
        i = last;
    }
    return text;
}
