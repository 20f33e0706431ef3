/*
 * Loads ranges of work codes with their NR and SP norms from a dbf table and finds the norms of
 * one code by binary search. Load picks the file, ReadVariantRows turns the variant into filters,
 * and readGroup and ReadRowNorms fill m_ranges; buildIndex then derives m_bounds and m_owner,
 * which FindNorms searches. The index holds positions in m_ranges, so it has to be rebuilt after
 * every change to that list. Load order matters too: where ranges overlap, the one loaded first
 * wins.
 */
#include "pricing/ClBaseNaklPribyl.h"

#include "core/TaskModalBox.h"
#include "core/WDbfFile.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/base/StoredPath.h"
#include "platform/sql/Quote.h"

#include <QFileInfo>

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

namespace nrsp_norms {

// Fixed widths keep joined codes comparable byte by byte. Unpadded, the parts "1" and "23" would
// join to the same key as "12" and "3"; at width 2 they become "1 23" and "123 ".
QByteArray padded(const QByteArray& text, int width)
{
    return WString::PadRight(text, width);
}

QByteArray fieldBytes(dbf::Table& table, const char* name)
{
    return table.FieldByName(name).AsString();
}

int fieldWidth(dbf::Table& table, const char* name)
{
    return table.FieldByName(name).Size();
}

// The trimmed text of an optional field read as a whole number; 0 when the
// field is missing or holds no number.
int optionalWhole(dbf::Table& table, const char* name)
{
    const dbf::Field* field = table.FindField(name);
    if (!field)
        return 0;
    bool ok = false;
    const int value = field->AsString().trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString optionalText(dbf::Table& table, const char* name)
{
    const dbf::Field* field = table.FindField(name);
    // A missing field gives an empty text, which readGroup then replaces with the number itself.
    return field ? field->AsText() : QString();
}

QString baseFile(const QString& baseFolder, const QString& name)
{
    return NativePath::fromNative(baseFolder).file(name).str();
}

} // namespace nrsp_norms

using namespace nrsp_norms;

ClBaseNaklPribyl::ClBaseNaklPribyl() = default;

ClBaseNaklPribyl::~ClBaseNaklPribyl()
{
    Clear();
}

bool ClBaseNaklPribyl::Load(const QString& baseFolder, const QString& variant, const QString& fileName)
{
    // Emptied before anything can fail, so after an early return FindNorms finds nothing instead
    // of answering from the previous load.
    m_ranges.clear();
    buildIndex();
    QString path;
    if (fileName.trimmed().isEmpty()) {
        path = baseFile(baseFolder, QStringLiteral("nrsp_00a.dbf"));
    } else {
        // A name from outside stays inside the base folder.
        const auto inside = StoredPath::resolveInside(baseFolder, fileName + QStringLiteral(".dbf"));
        if (!inside)
            return false;
        path = *inside;
    }
    if (!QFileInfo::exists(path))
        return false;

    // These two lists depend on the base folder only, not on the variant or the chosen file.
    m_noKoeffNR = ReadNoKoeff(GetNoKoeffNRFile(baseFolder));
    m_noKoeffSP = ReadNoKoeff(GetNoKoeffSPFile(baseFolder));

    m_fileName = path;
    WDbfFile files;
    files.Description = Description;
    // The table of an earlier Load may still be open, as Load itself leaves it open on return.
    files.Close(m_table);
    if (!files.Open(m_table, path, 1))
        return false;

    bool loaded = false;
    try {
        loaded = ReadVariantRows(variant);
    } catch (...) {
        // Rows read before the exception are dropped and the index is rebuilt to match before the
        // exception goes on to the caller.
        m_ranges.clear();
        buildIndex();
        throw;
    }
    // A variant that fails in a later group has already added rows; a partly read variant is not
    // kept.
    if (!loaded)
        m_ranges.clear();
    buildIndex();
    return loaded;
}

bool ClBaseNaklPribyl::ReadVariantRows(const QString& variant)
{
    if (variant.isEmpty())
        return false;
    m_ranges.clear();
    // The first character chooses the norm columns, and each later one chooses a group of rows by
    // its position. "BXY" reads the rows with NUM '0', then NUM '2' with VAR 'X', then NUM '3'
    // with VAR 'Y', all with the columns of B. The common group is read first, so its ranges take
    // precedence over those of the later groups.
    const QChar letter = variant.at(0);
    if (!readGroup(QByteArrayLiteral("NUM = '0'"), letter))
        return false;
    for (qsizetype j = 2; j <= variant.size(); ++j) {
        // j counts characters from 1, hence mid(j - 1, 1). VAR is compared with the table's bytes,
        // so the character is converted to the OEM code page before it is quoted.
        const QByteArray filter = "NUM = " + sql::quoteLiteral(QByteArray::number(j)) +
                                  " AND VAR = " + sql::quoteLiteral(CodePage::toOem(variant.mid(j - 1, 1)));
        if (!readGroup(filter, letter))
            return false;
    }
    return true;
}

bool ClBaseNaklPribyl::readGroup(const QByteArray& filter, QChar letter)
{
    dbf::Table& t = *m_table;
    WDbfFile().Filter(&t, filter);
    // The widths of the starting fields serve the _DO fields and the look-up keys as well, so both
    // ends of a range and the searched key have one layout. TIP is taken at its own length.
    m_widths = {fieldWidth(t, "SBOR"), fieldWidth(t, "TABL"), fieldWidth(t, "POZ")};
    for (; !t.Eof(); t.Next()) {
        VAR1 row;
        row.TIP = fieldBytes(t, "TIP");
        row.SBOR = padded(fieldBytes(t, "SBOR"), m_widths.sbor);
        row.TABL = padded(fieldBytes(t, "TABL"), m_widths.tabl);
        row.POZ = padded(fieldBytes(t, "POZ"), m_widths.poz);
        row.TIP_DO = fieldBytes(t, "TIP_DO");
        row.SBOR_DO = padded(fieldBytes(t, "SBOR_DO"), m_widths.sbor);
        row.TABL_DO = padded(fieldBytes(t, "TABL_DO"), m_widths.tabl);
        row.POZ_DO = padded(fieldBytes(t, "POZ_DO"), m_widths.poz);
        if (!ReadRowNorms(letter, row))
            return false;
        // A blank text, spaces included, is replaced by the number, so a found range has a text
        // for both norms.
        if (row.FormNR.trimmed().isEmpty())
            row.FormNR = WString::FloatToStr(row.NR);
        if (row.FormSP.trimmed().isEmpty())
            row.FormSP = WString::FloatToStr(row.SP);
        m_ranges.push_back(std::move(row));
    }
    return true;
}

bool ClBaseNaklPribyl::ReadRowNorms(QChar letter, VAR1& row)
{
    dbf::Table& t = *m_table;
    row.NR = row.SP = 0;
    row.VidRunNR = row.VidRunSP = 0;
    row.FormNR.clear();
    row.FormSP.clear();
    const char* nr = nullptr;
    const char* sp = nullptr;
    const char* nrForm = nullptr;
    const char* spForm = nullptr;
    // A takes both norms from the _S columns, C both from _R, B mixes NR_S with SP_R, and D uses
    // the _I columns. With another letter the row is still loaded, with both norms 0.
    switch (letter.unicode()) {
    case 'A':
        nr = "NR_S", sp = "SP_S", nrForm = "NR_S_FORM", spForm = "SP_S_FORM";
        break;
    case 'B':
        nr = "NR_S", sp = "SP_R", nrForm = "NR_S_FORM", spForm = "SP_R_FORM";
        break;
    case 'C':
        nr = "NR_R", sp = "SP_R", nrForm = "NR_R_FORM", spForm = "SP_R_FORM";
        break;
    case 'D':
        // The _I columns may be absent from a table. The false returned here ends the whole load
        // at the first row, so the message appears once and not for each row.
        if (!t.FindField("NR_I") || !t.FindField("SP_I")) {
            const QFileInfo file(m_fileName);
            showTaskModalBox(
                QStringLiteral("В текущем файле для накладных расходов и сметной прибыли: ") + file.path() +
                    QStringLiteral("\\") + file.fileName() + QStringLiteral("\n") +
                    QStringLiteral("нет информации об индивидуальных нормах НР и СП!\n") +
                    QStringLiteral("Для корректной работы со сметой Вам необходимо с помощью утилиты ") +
                    QStringLiteral("\"Накладные и прибыль по МДС\" ввести значения индивидуальных норм НР и СП."),
                Description);
            return false;
        }
        nr = "NR_I", sp = "SP_I", nrForm = "NR_I_FORM", spForm = "SP_I_FORM";
        break;
    default:
        break;
    }
    if (nr) {
        row.NR = WString::StrToFloat(fieldBytes(t, nr));
        row.SP = WString::StrToFloat(fieldBytes(t, sp));
        row.FormNR = optionalText(t, nrForm);
        row.FormSP = optionalText(t, spForm);
    }
    // Read whatever the letter is, and left at 0 when the table has no such fields.
    row.VidRunNR = optionalWhole(t, "VID_RUN_NR");
    row.VidRunSP = optionalWhole(t, "VID_RUN_SP");
    return true;
}

QString ClBaseNaklPribyl::GetNoKoeffNRFile(const QString& baseFolder)
{
    const QString own = baseFile(baseFolder, QStringLiteral("no_koeff_nr.dbf"));
    // The fallback path is returned unchecked; ReadNoKoeff gives an empty list when that file is
    // missing too.
    return QFileInfo::exists(own) ? own : baseFile(baseFolder, QStringLiteral("no_koeff.dbf"));
}

QString ClBaseNaklPribyl::GetNoKoeffSPFile(const QString& baseFolder)
{
    return baseFile(baseFolder, QStringLiteral("no_koeff_sp.dbf"));
}

std::vector<ClBaseNaklPribyl::NO_KOEFF> ClBaseNaklPribyl::ReadNoKoeff(const QString& path)
{
    std::vector<NO_KOEFF> list;
    if (!QFileInfo::exists(path))
        return list;
    WDbfFile files;
    WDbfFile::TablePtr table;
    // A file that is missing or does not open means an empty list, and Load carries on without it.
    if (!files.Open(table, path, 1))
        return list;
    dbf::Table& t = *table;
    // The widths come from this table, not from m_widths, which belongs to the norm table.
    const int sbor = fieldWidth(t, "SBOR");
    const int tabl = fieldWidth(t, "TABL");
    const int poz = fieldWidth(t, "POZ");
    for (t.First(); !t.Eof(); t.Next()) {
        // The values are matched to the members by position, so their order must follow the
        // declaration of NO_KOEFF.
        list.push_back({fieldBytes(t, "TIP"), padded(fieldBytes(t, "SBOR"), sbor), padded(fieldBytes(t, "TABL"), tabl),
                        padded(fieldBytes(t, "POZ"), poz), fieldBytes(t, "TIP_DO"),
                        padded(fieldBytes(t, "SBOR_DO"), sbor), padded(fieldBytes(t, "TABL_DO"), tabl),
                        padded(fieldBytes(t, "POZ_DO"), poz), fieldBytes(t, "VID")});
    }
    files.Close(table);
    return list;
}

std::string ClBaseNaklPribyl::key(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                  const QByteArray& poz) const
{
    // Short keys stay inside the string: no allocation per look-up.
    std::string k;
    // The larger of part and width is counted, because a part longer than its field is appended
    // whole and not cut.
    k.reserve(size_t(tip.size()) + size_t(std::max<qsizetype>(sbor.size(), m_widths.sbor)) +
              size_t(std::max<qsizetype>(tabl.size(), m_widths.tabl)) +
              size_t(std::max<qsizetype>(poz.size(), m_widths.poz)));
    const auto append = [&k](const QByteArray& part, int width) {
        k.append(part.constData(), size_t(part.size()));
        if (part.size() < width)
            k.append(size_t(width - part.size()), ' ');
    };
    // Width 0 adds no padding, matching the way buildIndex joins TIP into the bounds.
    append(tip, 0);
    append(sbor, m_widths.sbor);
    append(tabl, m_widths.tabl);
    append(poz, m_widths.poz);
    return k;
}

// Maps the key space to slots. With n distinct bounds, slot 2i + 1 is bound i itself, slot 2i the
// gap before it, and slot 2n everything after the last. Ranges 10 to 30 and 20 to 40 give the
// bounds 10, 20, 30, 40 and nine slots: the first range takes slots 1 to 5, the second only 6 and
// 7 of its 3 to 7.
void ClBaseNaklPribyl::buildIndex()
{
    m_bounds.clear();
    m_owner.clear();
    std::vector<std::pair<QByteArray, QByteArray>> ends;
    ends.reserve(m_ranges.size());
    for (const VAR1& r : m_ranges) {
        ends.emplace_back(r.TIP + r.SBOR + r.TABL + r.POZ, r.TIP_DO + r.SBOR_DO + r.TABL_DO + r.POZ_DO);
        m_bounds.push_back(ends.back().first);
        m_bounds.push_back(ends.back().second);
    }
    std::sort(m_bounds.begin(), m_bounds.end());
    m_bounds.erase(std::unique(m_bounds.begin(), m_bounds.end()), m_bounds.end());
    const size_t slotCount = 2 * m_bounds.size() + 1;
    m_owner.assign(slotCount, -1);
    // next[s]: the first slot from s on that no earlier range owns, so each
    // slot is given once, to the first range in load order that holds it.
    std::vector<size_t> next(slotCount + 1);
    std::iota(next.begin(), next.end(), size_t(0));
    const auto find = [&next](size_t s) {
        size_t root = s;
        while (next[root] != root)
            root = next[root];
        // The slots passed on the way are pointed straight at the root, so later searches skip
        // long owned stretches in a few steps.
        while (next[s] != root)
            s = std::exchange(next[s], root);
        return root;
    };
    const auto slotOf = [this](const QByteArray& bound) {
        // Each bound asked for is in m_bounds, so the search hits it exactly and the slot is odd.
        return 2 * size_t(std::lower_bound(m_bounds.begin(), m_bounds.end(), bound) - m_bounds.begin()) + 1;
    };
    for (size_t i = 0; i < ends.size(); ++i) {
        // A range whose end lies before its start holds no key. It is passed over but keeps its
        // number, so the owners still match m_ranges.
        if (ends[i].second < ends[i].first)
            continue;
        const size_t last = slotOf(ends[i].second);
        for (size_t s = find(slotOf(ends[i].first)); s <= last; s = find(s)) {
            m_owner[s] = int(i);
            // Joins the slot to the next one, so find passes over it from now on. The loop ends
            // when the first free slot lies beyond the range.
            next[s] = s + 1;
        }
    }
}

bool ClBaseNaklPribyl::FindNorms(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                 const QByteArray& poz, Norms& norms) const
{
    // Reset first, so a caller that gets false sees default norms and not those of an earlier
    // search.
    norms = Norms();
    if (m_bounds.empty())
        return false;
    const std::string k = key(tip, sbor, tabl, poz);
    const std::string_view view(k);
    // Byte order as QByteArray compares: char_traits<char> compares as unsigned char.
    const auto at =
        std::lower_bound(m_bounds.begin(), m_bounds.end(), view, [](const QByteArray& b, std::string_view v) {
            return std::string_view(b.constData(), size_t(b.size())) < v;
        });
    const size_t i = size_t(at - m_bounds.begin());
    // An exact hit on a bound takes its odd slot, otherwise the key falls in the gap before it.
    // With the bounds 10, 20, 30, 40 the key 20 gives slot 3 and the key 25 gives slot 4; a key
    // after the last bound gives slot 8, which no range owns.
    const size_t slot =
        (at != m_bounds.end() && std::string_view(at->constData(), size_t(at->size())) == view) ? 2 * i + 1 : 2 * i;
    const int owner = m_owner[slot];
    if (owner < 0)
        return false;
    const VAR1& r = m_ranges[size_t(owner)];
    norms = {r.NR, r.SP, r.VidRunNR, r.VidRunSP, r.FormNR, r.FormSP};
    return true;
}

void ClBaseNaklPribyl::Close()
{
    // Closes only the table. The ranges and the index stay in memory, so FindNorms goes on
    // working.
    WDbfFile().Close(m_table);
}

void ClBaseNaklPribyl::Clear()
{
    Close();
    m_ranges.clear();
    m_noKoeffNR.clear();
    m_noKoeffSP.clear();
    // Built from the empty list, this leaves no bounds, and FindNorms then returns false at once.
    buildIndex();
}
