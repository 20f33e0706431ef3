/*
 * Walks the resource table in norm order and logs the resources that stand more than once within a
 * norm. Run collects the filled slots of one norm in m_list and m_values, and a change of key
 * hands them to reportNorm, which groups them, logs the repeats and empties both. Each distinct
 * slot code is made printable once and kept in m_printed; entries refer to it by index. Codes of
 * one resource share a number, so grouping compares integers, not texts.
 */
#include "tabletools/TCheckDoubleRes.h"

#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/WResurs.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"

#include <QHash>

#include <algorithm>
#include <cstring>

#include <vector>

namespace double_res {

const QString kTag = QStringLiteral("TSTP_IND");

// Fills up with blanks on the right and leaves longer input whole. Run steps through the fields by
// fixed offsets, so a short value would otherwise be read past its end.
QByteArray padded(QByteArrayView bytes, int width)
{
    QByteArray out = bytes.toByteArray();
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

} // namespace double_res

TCheckDoubleRes::TCheckDoubleRes(const TCommonDLL& dll, ui::Feedback& feedback, const QString& baseType,
                                 QString resourcePart)
    : TDmBase(dll, feedback), m_path(std::move(resourcePart))
{
    // With an empty type BaseKind keeps the value it had, and Run refuses to start when that is 0.
    if (!baseType.isEmpty())
        BaseKind = baseType[0].toLatin1();
}

// Only the first character is compared without case: "c101" and "C101" are one resource, while a
// difference in case further on keeps two codes apart. Run follows the same rule by folding the
// first character before it numbers a code.
bool TCheckDoubleRes::IsSameResource(const QString& b, const QString& a)
{
    if (b.isEmpty())
        return a.isEmpty();
    if (a.isEmpty() || a.size() != b.size())
        return false;
    if (a.size() == 1)
        return a.compare(b, Qt::CaseInsensitive) == 0;
    return QStringView(a).mid(1) == QStringView(b).mid(1) && a.left(1).compare(b.left(1), Qt::CaseInsensitive) == 0;
}

// Compares the packed bytes with the two patterns prepared by Run before unpacking anything: the
// packed "---" prints as "П" and packed blanks as an empty text. Other values unpack to two
// characters a byte, so 5 bytes give 10 characters before trimming.
QString TCheckDoubleRes::rashText(QByteArrayView value) const
{
    if (value == m_dashes)
        return QStringLiteral("П");
    if (value == m_blank)
        return {};
    return CodePage::fromOem(m_dll.Upacks_r(value, 2 * int(value.size()))).trimmed();
}

// Takes the norm's code as a function, so the code is only made for a norm that has something to
// log. Each return goes through `done`, which empties the list for the next norm.
void TCheckDoubleRes::reportNorm(const std::function<QString()>& norm)
{
    // Entries of one resource in groups by their first entry: the first
    // entry of each group of two or more is the first occurrence, the others
    // its repeats, in the order of the list (what comparing every entry with
    // every later one gives, the repeats taken out as they are found).
    const auto done = [this] {
        m_list.clear();
        m_values.clear();
    };
    if (m_list.size() < 2)
        return done();
    // A new stamp makes all group positions of earlier norms invalid at once, so m_groupOf need
    // not be cleared for each norm.
    ++m_stamp;
    std::vector<std::vector<size_t>> groups;
    bool repeated = false;
    for (size_t i = 0; i < m_list.size(); ++i) {
        const TRes& r = m_printed[size_t(m_list[i].resource)];
        const int f = r.folded;
        // An entry without a printable code joins no group and so is never reported as a repeat.
        if (r.code.isEmpty() || f < 0)
            continue;
        if (size_t(f) >= m_groupOf.size()) {
            m_groupOf.resize(size_t(f) + 1);
            m_stampOf.resize(size_t(f) + 1, 0);
        }
        // First sight of this resource in the norm: it opens a group. For entries numbered 7, 3, 7
        // the groups become {0, 2} and {1}, and the second 7 sets `repeated`.
        if (m_stampOf[size_t(f)] != m_stamp) {
            m_stampOf[size_t(f)] = m_stamp;
            m_groupOf[size_t(f)] = qsizetype(groups.size());
            groups.push_back({i});
        } else {
            groups[size_t(m_groupOf[size_t(f)])].push_back(i);
            repeated = true;
        }
    }
    if (!repeated)
        return done();
    const auto value = [this](const Entry& e) { return QByteArrayView(m_values).sliced(e.value, m_v); };
    bool found = false;
    for (const std::vector<size_t>& group : groups) {
        const TRes& a = m_printed[size_t(m_list[group[0]].resource)];
        // The first entry can answer for the whole group, whose codes differ at most in the case
        // of the first letter.
        if (group.size() < 2 || a.abstract)
            continue;
        if (!found) {
            found = true;
            // The heading is written once per run, before the first finding; Run later reads the
            // same flag to decide on saving the log.
            if (!m_header) {
                m_header = true;
                Log(QStringLiteral(" "),
                    QStringLiteral("Дублирующиеся ресурсы (кроме абстрактных), независимо от признака учтенности:"));
                Log(QStringLiteral(" "), QStringLiteral(" "));
            }
            Log(QStringLiteral("%1").arg(norm(), -17),
                QStringLiteral("%1 - %2").arg(a.code, -19).arg(rashText(value(m_list[group[0]]))));
        }
        for (size_t k = 1; k < group.size(); ++k) {
            const Entry& e = m_list[group[k]];
            Log(QString(17, u' '),
                QStringLiteral("%1 - %2").arg(m_printed[size_t(e.resource)].code, -19).arg(rashText(value(e))));
        }
    }
    done();
}

void TCheckDoubleRes::Run()
{
    m_header = false;
    ClearLog();
    if (BaseKind == 0)
        throw EBaseLocExcept(QStringLiteral("Не определен тип нормативной базы."));
    dbf::Table t;
    t.SetTableName(m_path);
    t.Open();
    // A row holds either one slot or six side by side. Dividing by n gives the widths of one slot:
    // a KOD of 60 bytes with six slots has c = 10, one of 24 bytes has c = 4.
    const int n = t.FindField("RASH_1") ? 1 : 6;
    const char* consumption = t.FindField("RASH_1") ? "RASH_1" : t.FindField("RASH_6") ? "RASH_6" : "RASH";
    const int v = t.FieldByName(consumption).Def().width / n;
    const int kodWidth = t.FieldByName("KOD").Def().width;
    const int c = kodWidth / n;
    QByteArray empty;
    // The product is tested too, because the division drops a remainder: 62 bytes at six slots
    // would also give c = 10. Past this test c is 10 or 4, which the slot key and the splitting of
    // the code below rely on.
    if (c == 10 && kodWidth == 10 * n)
        empty = QByteArray(" \x11\x11\x11\x11\x11 \x11\x11 ", 10);
    else if (c == 4 && kodWidth == 4 * n)
        empty = QByteArray(" \x11\x11\x11", 4);
    else
        throw EBaseLocExcept(
            QStringLiteral("Длина поля [KOD] таблицы ресурсов не должна составлять %1 байт").arg(kodWidth));
    // Both patterns are packed from the full 2 * v characters, so that they can equal a whole
    // consumption slice of v bytes.
    m_blank = m_dll.Upacks_u(QByteArray(2 * v, ' '));
    m_dashes = m_dll.Upacks_u(QByteArray("---").leftJustified(2 * v, ' '));

    // A handle of its own: a tag of that name on the file, or one made here.
    bool ownTag = false;
    bool tagged = false;
    for (const dbf::IndexDef& def : t.IndexDefs())
        tagged = tagged || def.name.compare(double_res::kTag, Qt::CaseInsensitive) == 0;
    const QString tag = tagged ? double_res::kTag : QStringLiteral("DBLRES_TMP");
    if (!tagged) {
        // Rows of a norm must come together, since a change of key is what closes a norm. An index
        // made here is deleted again on the normal way out and on an exception.
        t.AddIndex(tag, QStringLiteral("TIP+SBOR+TABL+POZ"));
        ownTag = true;
    }
    const ClGetKod kod(m_dll, QString());
    // Printable codes by their slot bytes (resources repeat over the rows):
    // an open table whose keys, the slot's bytes, stand inline.
    struct Cell {
        quint64 low = 0;
        quint32 high = 0;
        int index = -1;
    };
    // The size has to stay a power of two, because the probe masks with size - 1; doubling keeps
    // it so.
    std::vector<Cell> cells(1 << 16);
    std::vector<TRes>& printed = m_printed;
    printed.clear();
    m_list.clear();
    m_values.clear();
    m_v = v;
    // Splits the slot's bytes into 8 and the rest: c = 10 puts 8 bytes in `low` and 2 in `high`, c
    // = 4 puts all in `low`. Both are zeroed first so that unused bytes cannot make equal slots
    // differ.
    const auto keyOf = [c](const char* slot, quint64& low, quint32& high) {
        low = 0;
        high = 0;
        std::memcpy(&low, slot, size_t(std::min(c, 8)));
        if (c > 8)
            std::memcpy(&high, slot + 8, size_t(c - 8));
    };
    // Gives the cell of the key or, when it is new, the free cell where it belongs. The search
    // steps to the next cell on a collision and ends because at least half the cells are kept
    // free.
    const auto cellOf = [&cells](quint64 low, quint32 high) -> Cell& {
        const size_t mask = cells.size() - 1;
        quint64 h = low ^ (quint64(high) * 0x9E3779B97F4A7C15ull); // splitmix64's finish
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        size_t at = size_t(h ^ (h >> 31));
        for (;; ++at) {
            Cell& cell = cells[at & mask];
            if (cell.index < 0 || (cell.low == low && cell.high == high))
                return cell;
        }
    };
    // Numbers the codes with the first letter folded, from 0 upwards. Two entries of m_printed may
    // share a number, as their bytes can differ while the resource is the same.
    QHash<QString, int> foldedIds;
    try {
        t.SetIndexName(tag);
        dbf::Field* fields[] = {&t.FieldByName("TIP"), &t.FieldByName("SBOR"), &t.FieldByName("TABL"),
                                &t.FieldByName("POZ")};
        dbf::Field& kodField = t.FieldByName("KOD");
        dbf::Field& rashField = t.FieldByName(consumption);
        QByteArray current;
        QByteArray parts[4];
        // Reads `parts` at the moment of the call, so it names the norm whose key was stored last.
        const auto normCode = [&] {
            QString code;
            kod.MakeKod({parts[0], double_res::padded(parts[1], 3), double_res::padded(parts[2], 3),
                         double_res::padded(parts[3], 3)},
                        BaseKind, code);
            return code;
        };
        QByteArray key;
        for (t.First(); !t.Eof(); t.Next()) {
            key.clear();
            for (dbf::Field* f : fields)
                key.append(double_res::padded(f->Bytes(), f->Def().width)).append('|');
            if (key != current) {
                // The finished norm is reported before `parts` takes the new key; the other order
                // would log its repeats under the next norm's code. On the first row the list is
                // still empty and nothing is logged.
                reportNorm(normCode);
                current = key;
                for (int p = 0; p < 4; ++p)
                    parts[p] = double_res::padded(fields[p]->Bytes(), fields[p]->Def().width);
            }
            const QByteArray codes = double_res::padded(kodField.Bytes(), kodField.Def().width);
            const QByteArray rash = double_res::padded(rashField.Bytes(), rashField.Def().width);
            for (int i = 0; i < n; ++i) {
                const char* slot = codes.constData() + i * c;
                if (std::memcmp(slot, empty.constData(), size_t(c)) == 0)
                    continue;
                quint64 low;
                quint32 high;
                keyOf(slot, low, high);
                Cell* cell = &cellOf(low, high);
                if (cell->index < 0) {
                    TRes res;
                    const QByteArray bytes(slot, c);
                    kod.MakeKod({bytes.left(1), bytes.mid(1, 3), c == 10 ? bytes.mid(4, 3) : QByteArray(),
                                 c == 10 ? bytes.mid(7, 3) : QByteArray()},
                                BaseKind, res.code);
                    QString folded = res.code;
                    if (!folded.isEmpty())
                        folded[0] = folded[0].toCaseFolded();
                    auto id = foldedIds.constFind(folded);
                    if (id == foldedIds.constEnd())
                        id = foldedIds.insert(folded, int(foldedIds.size()));
                    res.folded = *id;
                    res.abstract = WResurs::IsMaterialGroup(res.code);
                    printed.push_back(res);
                    // Keeps the table at most half full: with 65536 cells the 32769th code doubles
                    // it to 131072. After the swap `old` holds the filled cells and `cells` the
                    // larger, empty table.
                    if (printed.size() * 2 > cells.size()) { // grow: every key placed again
                        std::vector<Cell> old(cells.size() * 2);
                        old.swap(cells);
                        for (const Cell& o : old)
                            if (o.index >= 0)
                                cellOf(o.low, o.high) = o;
                    }
                    // Looked up again because growing replaces the storage that the earlier
                    // pointer led into.
                    cell = &cellOf(low, high);
                    *cell = Cell{low, high, int(printed.size() - 1)};
                }
                // The offset is taken before the append below: with v = 5 the third entry of a
                // norm starts at 10.
                m_list.push_back(Entry{cell->index, m_values.size()});
                m_values.append(rash.constData() + i * v, v);
            }
            Step();
        }
        // No change of key follows the last row, so its norm is closed here.
        reportNorm(normCode);
    } catch (...) {
        if (ownTag)
            t.DeleteIndex(tag);
        throw;
    }
    if (ownTag)
        t.DeleteIndex(tag);
    t.Close();
    if (m_header)
        SaveLog();
}
