/*
 * Compares the resource rows of each norm in two open readers and builds a report tree of the
 * differences. The command runs the dialog and the second base chooser, stores the choice and then
 * builds the tree by walking the chosen range. Each norm takes one of two routes: brief rows
 * matched by MatchInBrief when both readers can give them, else full rows matched by
 * FindResursInParty. Both write differing pairs first and leave the unmatched rows to the passes
 * by kind. The row buffers live outside the walk, so each norm empties or refills them.
 */
#include "comparison/TForm1CompareResursParty.h"

#include "comparison/AddonRelease.h"
#include "comparison/ComparisonDialogPort.h"
#include "comparison/ZamenaTables.h"
#include "contents/WKnigaIDCodes.h"
#include "core/ReportLibrary.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "indices/TForm1PrintIndexses.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"

#include <algorithm>
#include <cmath>
#include <optional>

const QString TForm1CompareResursParty::kTemplate = QStringLiteral("NBRplNorms.xml");

ZamenaDialogParams TForm1CompareResursParty::DialogParams()
{
    // The switch is shown ticked and greyed, so the user sees that a second base is used but
    // cannot turn it off. The section is the one the replacement-table command names too, so both
    // commands share their stored choice.
    return {.switchOn = true,
            .switchEnabled = false,
            .switchVisible = true,
            .caption = QStringLiteral("Сравнение ресурсных частей"),
            .switchCaption = QStringLiteral("Использовать исходную базу"),
            .section = QStringLiteral("PrintTableZamenaResurs")};
}

void TForm1CompareResursParty::OtherRows::Add(TForm1RplNorms::stRV row, long double value)
{
    // The code is lower-cased before the row is moved away; after the move row.Kod could no longer
    // be relied on. One push to each vector keeps the three in step, so one index serves them all.
    lowerKod.push_back(row.Kod.toLower());
    rows.push_back(std::move(row));
    rash.push_back(value);
}

void TForm1CompareResursParty::OtherRows::Clear()
{
    rows.clear();
    lowerKod.clear();
    rash.clear();
}

bool TForm1CompareResursParty::FindResursInParty(PositionRecords::RV& row, OtherRows& other, int& found)
{
    // Flag tells the caller which kind of false it got: with Flag clear there is no such row, with
    // Flag set there is one that differs.
    row.Flag = false;
    found = -1;
    const QString kod = row.Kod.toLower();
    for (size_t i = 0; i < other.lowerKod.size(); ++i)
        if (other.lowerKod[i] == kod) {
            found = int(i);
            break;
        }
    if (found < 0)
        return false;
    row.Flag = true;
    TForm1RplNorms::stRV& match = other.rows[size_t(found)];
    // The mark is set before consumption and unit are compared, so a differing pair still counts
    // as matched and is not listed again among the leftovers. Two rows with one code both land on
    // the first match here; a second row of that code in `other` stays unmatched.
    match.Matched = true;
    // Consumptions of 1.25 and 1.250000001 are 1e-9 apart and count as equal; 1.25 and 1.2501 do
    // not.
    if (std::fabs(row.Rashod - other.rash[size_t(found)]) > 1e-8L)
        return false;
    return row.EdIzm.trimmed().toLower() == match.EdIzm.trimmed().toLower();
}

namespace {

const QString kKinds[] = {QStringLiteral("З"), QStringLiteral("С"), QStringLiteral("Х")};

// The first row of each code in a part, by the code's number (never 0): a
// small open-addressed table the size of the part, its room reused across
// norms, so that a part's look-ups stay in the caches however many texts
// the readers number.
class FirstOfCode {
public:
    void Start(const std::vector<WNormBase::BriefRow>& rows)
    {
        // The size is a power of two, so that the mask can stand in for a remainder, and at least
        // twice the row count: 10 rows go from 16 to 32 entries. At least half the entries
        // therefore stay empty, which is what ends the probing in place().
        size_t size = 16;
        while (size < 2 * rows.size())
            size *= 2;
        m_mask = size - 1;
        m_entries.assign(size, Entry{});
        for (size_t i = 0; i < rows.size(); ++i) {
            Entry& e = m_entries[place(rows[i].kodLower)];
            // Only an empty entry is filled, so of several rows with one code the lowest index
            // stays, as a scan from the front would find it.
            if (e.code == 0)
                e = {rows[i].kodLower, uint32_t(i)};
        }
    }
    // The row, or -1 without one.
    int Find(uint32_t code) const
    {
        // place() stops at the code's own entry or at an empty one, whose code is 0, so a missing
        // code fails the comparison. Asking for code 0 would match an empty entry and give row 0,
        // and before Start there are no entries to look at.
        const Entry& e = m_entries[place(code)];
        return e.code == code ? int(e.first) : -1;
    }

private:
    // A code of 0 marks a free entry, which is why no row may carry that number.
    struct Entry {
        uint32_t code = 0, first = 0;
    };
    // The place of the code's entry, or of the empty one where it would go.
    size_t place(uint32_t code) const
    {
        size_t at = (code * size_t(0x9E3779B1u)) & m_mask;
        // Codes that fall on the same place move on to the next entry, wrapping at the end through
        // the mask.
        while (m_entries[at].code != 0 && m_entries[at].code != code)
            at = (at + 1) & m_mask;
        return at;
    }
    std::vector<Entry> m_entries;
    size_t m_mask = 0;
};

// Each brief row of the open base matched as FindResursInParty matches it:
// the first row of the second base with the same lower-cased code (-1 for
// none), and whether consumption and unit agree with it. `matched` marks the
// second base's rows some row matched; the result is whether all agree both
// ways, so that the norm writes no row. The readers number their texts alike
// (codes found by number) or the texts are compared.
bool MatchInBrief(const WNormBase& mine, const WNormBase& other, const std::vector<WNormBase::BriefRow>& a,
                  const std::vector<WNormBase::BriefRow>& b, std::vector<int>& found, std::vector<char>& same,
                  std::vector<char>& matched, FirstOfCode& firstOfCode)
{
    found.assign(a.size(), -1);
    same.assign(a.size(), 0);
    matched.assign(b.size(), 0);
    const bool numbered = mine.SharesBriefTexts(other);
    // Else the second base's rows by the hash of their code, in row order
    // within each.
    std::vector<std::pair<size_t, size_t>> index;
    if (numbered) {
        firstOfCode.Start(b);
    } else {
        index.reserve(b.size());
        // Sorting pairs of hash and row index puts equal hashes together with their rows in
        // ascending order, so the first hit below is again the first row of the code.
        for (size_t i = 0; i < b.size(); ++i)
            index.emplace_back(other.BriefKodHash(b[i]), i);
        std::sort(index.begin(), index.end());
    }
    const auto firstMatch = [&](const WNormBase::BriefRow& r) {
        if (numbered) {
            const int at = firstOfCode.Find(r.kodLower);
            return at < 0 ? b.size() : size_t(at);
        }
        const size_t code = mine.BriefKodHash(r);
        // Searching for the hash with index 0 lands on the first row of that hash. The texts are
        // still compared, because different codes may share a hash.
        for (auto it = std::lower_bound(index.begin(), index.end(), std::pair<size_t, size_t>(code, 0));
             it != index.end() && it->first == code; ++it)
            if (other.BriefKodLower(b[it->second]) == mine.BriefKodLower(r))
                return it->second;
        return b.size();
    };
    size_t count = 0;
    bool all = true;
    for (size_t k = 0; k < a.size(); ++k) {
        const WNormBase::BriefRow& r = a[k];
        const size_t i = firstMatch(r);
        if (i == b.size()) {
            // The loop goes on after a miss: the caller needs `found`, `same` and `matched`
            // complete for every row to write the differences.
            all = false;
            continue;
        }
        found[k] = int(i);
        // Counts distinct rows of the second base. Two rows of the open base with one code raise
        // the count once.
        if (!matched[i]) {
            matched[i] = 1;
            ++count;
        }
        // Unit keys are compared as numbers only when both readers number their texts alike;
        // otherwise equal numbers could stand for different units.
        const bool sameUnit = numbered ? r.unitKey == b[i].unitKey : mine.BriefUnitKey(r) == other.BriefUnitKey(b[i]);
        same[k] = std::fabs(r.rash - b[i].rash) <= 1e-8L && sameUnit;
        all = all && same[k];
    }
    // The count catches rows that only the second base has: if a holds X and b holds X and Y,
    // every row of a agrees, yet 1 is not 2. Two empty parts agree.
    return all && count == b.size();
}

} // namespace

std::unique_ptr<CcReportElement> TForm1CompareResursParty::BuildCompareResursParty(const zamena::Choice& choice,
                                                                                   const SecondBase& second)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    EditionPair bases(f);
    if (!bases.Open(second))
        return nullptr;
    WNormBase& mine = bases.mine;
    WNormBase& other = bases.other;
    dbf::Table* sborniki = zamena::SbornikiByKey(mine);
    if (!sborniki)
        return nullptr;

    const WKnigaIDCodes codes(*state.CommonDll, state.Install.TipNB);
    const SbornikState::tSbornik current = PartOf<SbornikState>(f).CurSbornik;
    auto root = std::make_unique<CcReportElement>();
    TForm1RplNorms rows(f);
    // Passed to every call that adds rows, and kept for the whole walk; only its norm element is
    // reset from norm to norm.
    TForm1RplNorms::State written;

    std::vector<WNormBase::stRV> read;
    std::vector<WNormBase::BriefRow> mineBrief, otherBrief;
    std::vector<char> matched;
    std::vector<PositionRecords::RV> ter;
    OtherRows gesn;
    std::vector<int> foundAt;
    std::vector<char> sameAt;
    FirstOfCode firstOfCode;
    // The source codes of brief rows by their resource's slot in either
    // reader: a run meets the same resources in many norms.
    std::vector<std::optional<QString>> mineCodes, otherCodes;
    // Gives the source code of a row, worked out once per slot. Each reader needs a vector of its
    // own, since a slot has meaning only within its reader. The returned reference lasts until a
    // later call enlarges the same vector, so callers copy it at once.
    const auto codeOf = [&rows](const WNormBase& base, const WNormBase::BriefRow& r,
                                std::vector<std::optional<QString>>& codes) -> const QString& {
        if (r.slot >= codes.size())
            codes.resize(size_t(r.slot) + 1);
        // The optional tells a code not yet worked out from one that came out empty.
        std::optional<QString>& code = codes[r.slot];
        if (!code)
            code = rows.SrcKod(base.BriefParts(r));
        return *code;
    };
    // writePair refers to this variable, so the walk must set it before any pair is written.
    PositionKey key;
    // A matched pair that differs: one row with both sides.
    const auto writePair = [&](const PositionRecords::RV& r, const TForm1RplNorms::stRV& g) {
        TForm1RplNorms::Row row;
        row.TERCode = rows.SrcKod({r.TIP, r.SBOR, r.TABL, r.POZ});
        row.TERRash = r.RashodText;
        row.TERUnit = r.EdIzm;
        row.GESNCode = rows.SrcKod({g.TIP, g.SBOR, g.TABL, g.POZ});
        row.GESNRash = g.RashodText;
        row.GESNUnit = g.EdIzm;
        rows.AddRplNormsRow(key, written, *root, *sborniki, row);
    };
    const bool walked = zamena::WalkRange(
        mine, zamena::RangeFilter(choice, codes, current.TIP, current.SBOR), [&](const PositionKey& at) {
            key = at;
            // A successful search also leaves the second reader on the found position, which
            // CurrentKey and GetResursyPoz below depend on.
            if (!other.FindPoz(key))
                return;
            // By the found position's own key, as GetResursyPoz reads it.
            const bool brief =
                mine.ReadResursBrief(key, mineBrief) && other.ReadResursBrief(other.CurrentKey(), otherBrief);
            // A norm that agrees in full ends here, before anything is added to the tree.
            if (brief && MatchInBrief(mine, other, mineBrief, otherBrief, foundAt, sameAt, matched, firstOfCode))
                return;
            ter.clear();
            gesn.Clear();
            // Without this reset the rows of this norm would be added with the previous norm's
            // element still set.
            written.norma = nullptr;
            if (brief) {
                // Matched rows are written here; only the unmatched go on by kind.
                const auto rowOf = [](const WNormBase& base, const WNormBase::BriefRow& r, PositionRecords::RV& rv) {
                    rv.Kod = base.BriefKod(r);
                    rv.EdIzm = base.BriefUnit(r);
                    const PositionKey parts = base.BriefParts(r);
                    rv.TIP = parts.tip, rv.SBOR = parts.sbor, rv.TABL = parts.tabl, rv.POZ = parts.poz;
                    rv.Rashod = r.rash;
                    rv.RashodText = r.RashText();
                };
                TForm1RplNorms::Row pair;
                for (size_t k = 0; k < mineBrief.size(); ++k) {
                    if (foundAt[k] < 0) {
                        rowOf(mine, mineBrief[k], ter.emplace_back());
                    } else if (!sameAt[k]) {
                        // As writePair writes it.
                        const WNormBase::BriefRow& r = mineBrief[k];
                        const WNormBase::BriefRow& g = otherBrief[size_t(foundAt[k])];
                        pair.TERCode = codeOf(mine, r, mineCodes);
                        pair.TERRash = r.RashText();
                        pair.TERUnit = mine.BriefUnit(r);
                        pair.GESNCode = codeOf(other, g, otherCodes);
                        pair.GESNRash = g.RashText();
                        pair.GESNUnit = other.BriefUnit(g);
                        rows.AddRplNormsRow(key, written, *root, *sborniki, pair);
                    }
                }
                for (size_t k = 0; k < otherBrief.size(); ++k) {
                    if (matched[k])
                        continue;
                    PositionRecords::RV g;
                    rowOf(other, otherBrief[k], g);
                    // The rows are added directly, without Add: this route has already matched
                    // them, so nothing searches the lower-cased codes or consumptions, and those
                    // two vectors stay empty.
                    gesn.rows.push_back({std::move(g.Kod), std::move(g.EdIzm), std::move(g.TIP), std::move(g.SBOR),
                                         std::move(g.TABL), std::move(g.POZ), std::move(g.RashodText), false});
                }
            } else {
                // The slower route, taken when either reader could not give brief rows. Neither
                // call takes a key, so both readers must still stand on the norm.
                mine.GetResursyPoz(read, false, true);
                ter.reserve(read.size());
                for (const WNormBase::stRV& r : read) {
                    PositionRecords::RV rv;
                    rv.Kod = r.Kod;
                    rv.EdIzm = r.EdIzm;
                    rv.TIP = r.TIP, rv.SBOR = r.SBOR, rv.TABL = r.TABL, rv.POZ = r.POZ;
                    rv.Rashod = r.Rash;
                    rv.RashodText = r.sRash;
                    ter.push_back(rv);
                }
                // `ter` already holds copies of the open base's rows, so the buffer can be emptied
                // and used for the second base.
                read.clear();
                other.GetResursyPoz(read, false, true);
                for (const WNormBase::stRV& r : read)
                    gesn.Add({r.Kod, r.EdIzm, r.TIP, r.SBOR, r.TABL, r.POZ, r.sRash, false}, r.Rash);
                for (PositionRecords::RV& r : ter) {
                    int found = -1;
                    // Skips pairs that agree and rows without a partner; the latter keep Flag
                    // clear and are left to the passes below. What remains has a valid `found`.
                    if (FindResursInParty(r, gesn, found) || !r.Flag)
                        continue;
                    writePair(r, gesn.rows[size_t(found)]);
                }
            }
            // Runs after the pairs are written, so within a norm the differing pairs come before
            // the leftovers, and those come in the order of kKinds.
            for (const QString& kind : kKinds)
                rows.AddRplNormsRowsForKind(kind, ter, gesn.rows, key, written, *root, *sborniki);
        });
    // A walk that did not finish drops the part of the tree built so far, so no partial report is
    // handed over.
    if (!walked)
        return nullptr;
    return root;
}

bool TForm1CompareResursParty::CompareResursParty(const zamena::Choice& choice, const SecondBase& second)
{
    return ReleaseToReportLibrary(
        m_form, m_library, [&] { return BuildCompareResursParty(choice, second); }, kTemplate);
}

int TForm1CompareResursParty::CompareResursPartyItem1Click(ComparisonDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    std::vector<stSborniki> chosen;
    const ZamenaDialogParams params = DialogParams();
    if (!dialogs.runZamenaDialog(params, chosen))
        return -1;
    // The last second base is read first, so the chooser starts from it; it is written back only
    // once confirmed.
    SecondBase second = SecondBase::Read(state.IniFileName);
    if (!dialogs.chooseSecondBase(second))
        return -1;
    second.Write(state.IniFileName);
    // The options are read from the settings file only after the dialog has ended, while the
    // collections ticked come straight from the dialog through `chosen`.
    zamena::Choice choice = zamena::ReadChoice(state.IniFileName, params.section);
    choice.chosen = chosen;
    return CompareResursParty(choice, second) ? 1 : 0;
}
