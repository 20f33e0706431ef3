/*
 * Rewrites the case of the type letters in a rate's resource slots, which serves as their
 * accounting mark, and empties the closed price fields of a rate's record in a price file. For the
 * marks, OpenCloseResursInNorma walks the rate's records, asks whether a resource is consumed and
 * priced in the base regions, and posts a record if its KOD changed. ForRate may hand over rows
 * already read, good for the next such call alone. Codes, consumption tests and field layouts are
 * cached in the object, so one instance is meant to serve many rates.
 */
#include "calculation/TForm1UchetResurs.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "copypaste/KeyRows.h"
#include "core/Oemutils.h"
#include "core/TCommonDLL.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/ChecksState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "regions/model/RayonFields.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"

#include <QFileInfo>
#include <QIODevice>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// Slots with these codes are left as they stand. Case matters: the lower-case "з1000-0001" is not
// covered, so it still goes through the marks and is raised to upper case.
const QString kKeepsMark = QStringLiteral("З1000-0001");
const QString kMaterial999[] = {QStringLiteral("С999-"), QStringLiteral("с999-")};
// Closing makes these accounted whatever their prices.
const QString kAlwaysAccounted[] = {QStringLiteral("з1000-0001"), QStringLiteral("х99.2-99.01-0099"),
                                    QStringLiteral("Х99.2-99.01-0099")};
// The price check accepts these in an enlarged rate.
const QString kUkrupSpecial[] = {QStringLiteral("С900-0001"), QStringLiteral("с900-0001"), QStringLiteral("С900-0002"),
                                 QStringLiteral("с900-0002"), QStringLiteral("Х90-0001"),  QStringLiteral("х90-0001")};

template <size_t N> bool oneOf(const QString& kod, const QString (&list)[N])
{
    return std::find(std::begin(list), std::end(list), kod) != std::end(list);
}

unsigned char upper(unsigned char oem)
{
    return OemUpCase(oem);
}
unsigned char lower(unsigned char oem)
{
    return OemLoCase(oem);
}
// A lower-case Cyrillic letter (1251 0xE0-0xFF) goes up, any other letter down.
unsigned char inverted(unsigned char oem)
{
    return CodePage::oemToAnsiByte(oem) >= 0xE0 ? upper(oem) : lower(oem);
}

// What the marks do with a slot's type letter (OEM), by byte: the letters
// з, с, х, п take part, н apart; the cases each mark gives it.
struct Letters {
    enum : char { None, Priced, N };
    std::array<char, 256> kind{};
    std::array<unsigned char, 256> up{}, down{}, turned{};
    Letters()
    {
        // Both cases of a letter get the same kind, so a slot is recognised whatever mark it
        // already carries. Working the table out once for all 256 byte values spares a code page
        // conversion per slot.
        for (int b = 0; b < 256; ++b) {
            const auto c = static_cast<unsigned char>(b);
            const QChar small = QChar(CodePage::oemChar(c)).toLower();
            kind[size_t(b)] = small == u'н' ? N : QStringView(u"зсхп").contains(small) ? Priced : None;
            up[size_t(b)] = upper(c);
            down[size_t(b)] = lower(c);
            turned[size_t(b)] = inverted(c);
        }
    }
};
const Letters& letters()
{
    static const Letters l;
    return l;
}

// The closed prices of a price file, as components followed by "R" and a
// region code, and the plain fields cleared with every region.
struct ClearRule {
    QList<QByteArray> components;
    QList<QByteArray> plain;
};

ClearRule clearRule(bool ukrup, bool tekMode)
{
    // Outside the enlarged file tekMode makes no difference. The enlarged file has no plain fields
    // in its rule, so a blank region clears nothing there.
    if (!ukrup)
        return {{"C2_R", "C3_R", "C4_R", "C5_R", "NR_R", "SP_R", "C5PR_R"}, {"C2", "C3", "C4", "C5", "C5PR"}};
    ClearRule rule{{"C1_R", "C2_R", "C3_R", "C4_R", "C5_R", "NR_R", "SP_R", "C1NOOB_R", "OBORUD_R"}, {}};
    if (tekMode)
        rule.components += {"TN5VSM_R", "C3PR_R", "C4PR_R", "C5PR_R", "TN5PR_R", "TR4PR_R", "C5VSM_R"};
    return rule;
}

} // namespace

void WriteProtocolLine(QIODevice& protocol, const QString& line)
{
    // The line end is added here, so the text must come without one.
    protocol.write(CodePage::toAnsi(line) + "\r\n");
}

TForm1UchetResurs::TForm1UchetResurs(TForm1& form, C1Source c1, C1Stable stable)
    : m_form(form), m_c1(std::move(c1)), m_stable(std::move(stable))
{
}

long double TForm1UchetResurs::ReadC1(TForm1& form, const PositionKey& resurs, const RegionState::sRayon& region)
{
    prices::CurRayonScope scope(form, region);
    PositionRecords::stNormativRead read;
    // A failed read gives -1, which lies below the price threshold in checkPriced, so a resource
    // that cannot be read counts as having no price.
    if (TForm1Normativ(form, read).ReadNormativ(resurs, false) != 1)
        return -1;
    return read.Values[6];
}

std::vector<long double> TForm1UchetResurs::ReadC1Rayons(TForm1& form, const PositionKey& resurs,
                                                         std::span<const RegionState::sRayon> regions)
{
    // Prefilled with -1, so a region whose read does not succeed stays unpriced and the result
    // keeps the order and length of the given regions.
    std::vector<long double> c1(regions.size(), -1);
    PositionRecords::stNormativRead read;
    TForm1Normativ(form, read)
        .ReadNormativRayons(resurs, TForm1Normativ::Depth::Plain, regions, [&](size_t i, int result) {
            // One read buffer serves all the regions, so the value has to be taken inside the
            // callback, before the next region is read.
            if (result == 1)
                c1[i] = read.Values[6];
        });
    return c1;
}

const std::vector<RegionState::sRayon>& TForm1UchetResurs::baseRayons()
{
    RegionState& regions = PartOf<RegionState>(m_form);
    // A separate flag, not an empty list, tells that the regions were read, so a base without such
    // regions is not scanned again. Later changes to RayonList do not reach this object.
    if (!m_baseRayonsRead) {
        m_baseRayonsRead = true;
        for (const RegionState::sRayon& region : regions.RayonList)
            if (region.RAYON_BASE.trimmed().isEmpty())
                m_baseRayons.push_back(region);
    }
    return m_baseRayons;
}

bool TForm1UchetResurs::KeepsMark(const QString& kod)
{
    // "З1000-0001", "С999-", "с999-": the second letter tells most codes apart.
    if (kod.size() < kMaterial999[0].size() || (kod[1] != kKeepsMark[1] && kod[1] != kMaterial999[0][1]))
        return false;
    return kod == kKeepsMark || kod.startsWith(kMaterial999[0]) || kod.startsWith(kMaterial999[1]);
}

const QString& TForm1UchetResurs::ResursKod(QByteArrayView slot)
{
    // The reference points into the code cache. A later lookup may empty that cache or replace the
    // long code, so copy the text if it must outlive the next call.
    return slotCode(slot).kod;
}

TForm1UchetResurs::SlotCode& TForm1UchetResurs::slotCode(QByteArrayView slot, const QString* made)
{
    const auto make = [&] {
        MainWindowState& state = PartOf<MainWindowState>(m_form);
        SlotCode c;
        c.kod = (made ? *made : CodePage::fromOem(TForm1Lookups(m_form).MakeKodResursa(slot, state.Install.TipNB)))
                    .trimmed();
        // The slot is cut by bytes into 1 + 3 + 3 + 3. Seven bytes are needed for the third part
        // and ten for the fourth; a shorter slot leaves them empty, and bytes past the tenth do
        // not enter the key.
        c.resurs =
            PositionKey(slot.first(std::min<qsizetype>(1, slot.size())),
                        slot.size() > 1 ? slot.sliced(1, std::min<qsizetype>(3, slot.size() - 1)) : QByteArrayView(),
                        slot.size() >= 7 ? slot.sliced(4, 3) : QByteArrayView(),
                        slot.size() >= 10 ? slot.sliced(7, 3) : QByteArrayView());
        c.stored = SlotKey::Of(c.resurs);
        // Price results may be remembered just for resources that the caller's own source declares
        // stable; without a source or a stability test nothing is kept.
        c.stable = m_c1 && m_stable && m_stable(c.stored);
        c.keepsMark = KeepsMark(c.kod);
        c.alwaysAccounted = oneOf(c.kod, kAlwaysAccounted);
        c.ukrupSpecial = oneOf(c.kod, kUkrupSpecial);
        return c;
    };
    SlotKey key;
    // A slot too long for a SlotKey cannot be cached. Its code goes into a single member that the
    // next such slot overwrites.
    if (!SlotKey::Of(slot, key)) {
        m_longCode = make();
        return m_longCode;
    }
    if (SlotCode** code = m_codes.Find(key))
        return **code;
    // The map holds pointers into m_codeStore, so both are emptied together. The new number makes
    // the pointers remembered in the resources' seen fields stale, so they are not followed into
    // the cleared store. References returned earlier die here too.
    if (m_codes.Size() >= kLimit) {
        m_codes.Clear();
        m_codeStore.clear();
        m_codesNumber = RunResursRows::NewNumber();
    }
    return *m_codes.Emplace(key, &m_codeStore.emplace_back(make()));
}

TForm1UchetResurs::SlotCode& TForm1UchetResurs::slotCode(QByteArrayView slot, const RunResursRows::Resource& resource)
{
    RunResursRows::Resource::Seen& seen = resource.seen;
    // The remembered pointer is good just while its number equals the current one; otherwise the
    // code is looked up again and both are renewed together. The caller comes here with a row
    // whose key matched the slot, so the slot fits a SlotKey and the shared long code is not what
    // gets remembered.
    if (seen.marks == m_codesNumber)
        return *static_cast<SlotCode*>(seen.code);
    SlotCode& code = slotCode(slot, &resource.kod);
    seen.marks = m_codesNumber;
    seen.code = &code;
    return code;
}

void TForm1UchetResurs::ForRate(std::span<const RunResursRows::Slot> rows, std::span<const char> consumed)
{
    // The spans own nothing: the caller's arrays must stay alive until OpenCloseResursInNorma has
    // run. Consumption flags that do not pair one to one with the rows are dropped, and
    // consumption is then worked out from the packed field.
    m_rateRows = rows;
    m_rateConsumed = consumed.size() == rows.size() ? consumed : std::span<const char>();
    // The rows' resources and codes were last met rates ago: fetched here
    // together rather than one miss at a time in the records' loop.
    for (const RunResursRows::Slot& row : rows) {
        const RunResursRows::Resource& resource = *row.resource;
        __builtin_prefetch(&resource.key);
        // The code pointer may be followed just when its number is current, as in slotCode; a
        // stale one could point into a cleared store.
        if (resource.seen.marks == m_codesNumber) {
            const SlotCode* code = static_cast<const SlotCode*>(resource.seen.code);
            __builtin_prefetch(&code->keepsMark);
            __builtin_prefetch(&code->firstUnpriced);
        }
    }
}

bool TForm1UchetResurs::OpenCloseResursInNorma(const PositionKey& rate, const Options& o, QIODevice* protocol,
                                               int& counter)
{
    // The rate's rows as read, followed slot by slot while they match.
    std::span<const RunResursRows::Slot> rows = std::exchange(m_rateRows, {});
    std::span<const char> rowsConsumed = std::exchange(m_rateConsumed, {});
    if (o.tekMode)
        return true;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!parts || !parts->Active())
        return false;
    const ResursTableFields& pf = resursTableFields(*parts);
    const ResursPartLayout& l = pf.layout;
    const int kodField = pf.kod;
    const dbf::Field* rashField = pf.rash >= 0 ? parts->Fields(pf.rash) : nullptr;
    const Letters& letter = letters();
    bool handled = false;
    TagScope tag(*parts, QStringLiteral("TSTP_IND"));
    const QList<QByteArray> range = {rate.tip, KeyPart3(rate.sbor), KeyPart3(rate.tabl), KeyPart3(rate.poz)};
    const KeyRangeScope rateRows(*parts, range, range);
    // Worked out once per rate, because the price check needs it for slot after slot.
    const bool enlargedRate = WResurs::IsKodU(CodePage::fromOem(rate.tip.left(1)));
    size_t nextRow = 0;
    // The record's KOD as N * W bytes (Kod), before and after its marks.
    const qsizetype kodLength = qsizetype(l.N) * l.W;
    QVarLengthArray<char, 64> was(kodLength), kod(kodLength);
    for (parts->First(); !parts->Eof(); parts->Next()) {
        const QByteArrayView stored = parts->Fields(kodField)->Bytes();
        const qsizetype n = std::min(stored.size(), kodLength);
        // The stored field may be shorter than N * W, so the rest is filled with spaces and the
        // missing slots read as blank. With five slots of ten bytes, 43 stored bytes would get 7
        // spaces.
        std::memcpy(was.data(), stored.data(), size_t(n));
        std::memset(was.data() + n, ' ', size_t(kodLength - n));
        bool changed = false;
        for (int i = 0; i < l.N; ++i) {
            const QByteArrayView slot = l.Slot(QByteArrayView(was.data(), kodLength), i);
            if (ResursPartLayout::IsFree(slot))
                continue;
            // Counts occupied slots across all records of the rate, ahead of the other skips, so
            // the given rows must list the occupied slots in this same order, including those
            // whose letters take no part.
            const size_t at = nextRow++;
            const RunResursRows::Slot* row = at < rows.size() ? &rows[at] : nullptr;
            // One mismatch means the rows no longer line up with the table, so they are given up
            // for the rest of the rate and later slots are looked up by their own bytes.
            if (SlotKey key; row && !(SlotKey::Of(slot, key) && key == row->resource->key)) {
                rows = {};
                rowsConsumed = {};
                row = nullptr;
            }
            const unsigned char first = static_cast<unsigned char>(slot.front());
            const char kind = letter.kind[first];
            if (kind == Letters::None)
                continue;
            // Used only before the price check, which may add codes.
            SlotCode& code = row ? slotCode(slot, *row->resource) : slotCode(slot);
            if (code.keepsMark)
                continue;
            unsigned char now = first;
            if (o.closing) {
                // Set even if the letter turns out to stay the same: the result tells that some
                // slot took part, not that a record was written.
                handled = true;
                if (kind == Letters::N) {
                    // This letter follows the UchetResurs option alone, with no look at
                    // consumption or price.
                    now = o.UchetResurs ? letter.up[first] : letter.down[first];
                } else if (code.alwaysAccounted) {
                    now = letter.up[first];
                } else {
                    // Stays false when the table has no consumption field or the library is not
                    // loaded; the price check then fails and the letter goes down.
                    bool used = false;
                    if (rashField && state.CommonDll && row && at < rowsConsumed.size()) {
                        used = rowsConsumed[at] != 0;
                    } else if (rashField && state.CommonDll) {
                        // The consumption field is split into N equal portions, one per slot: 40
                        // bytes over 5 slots would give 8 bytes each.
                        const int width = rashField->Size() / l.N;
                        QVarLengthArray<char, 32> packed(width);
                        ResursPartLayout::SliceTo(rashField->Bytes(), i, width, packed.data());
                        used = consumed(QByteArrayView(packed.data(), width), width);
                    }
                    // The check names the resource by its key's ten bytes.
                    const bool priced = slot.size() == 10 ? checkPriced(rate, enlargedRate, code, true, code.resurs,
                                                                        code.stored, used, protocol, counter)
                                                          : CheckResursCenaC1Rayons(rate, PositionKey(code.resurs),
                                                                                    used, protocol, counter);
                    // An unconsumed or unpriced resource gets a lower-case letter. A priced one is
                    // raised when forced; otherwise its case flips, so running the same closing
                    // twice brings the letter back.
                    if (!priced)
                        now = letter.down[first];
                    else if (o.PrinuditOtkrSbor)
                        now = letter.up[first];
                    else
                        now = letter.turned[first];
                }
            } else {
                // Without closing, no prices are consulted: this letter is skipped unless
                // UchetResurs asks for it, and the others are lowered or flipped by option.
                if (kind == Letters::N && !o.UchetResurs)
                    continue;
                handled = true;
                // Raised even though its neighbours go down. Once in upper case it falls under
                // KeepsMark and later runs leave it alone.
                if (code.kod == u"з1000-0001")
                    now = letter.up[first];
                else
                    now = o.InvertOtkrResurs ? letter.turned[first] : letter.down[first];
            }
            if (now == first)
                continue;
            if (!changed) {
                // The copy is made at the first change in a record. The buffer as read stays
                // untouched, so the slots still to come are judged by their stored letters.
                std::memcpy(kod.data(), was.data(), size_t(kodLength));
                changed = true;
            }
            kod[qsizetype(i) * l.W] = char(now);
        }
        // Only a record whose KOD changes is written.
        if (changed) {
            parts->Edit();
            parts->Fields(kodField)->SetAsString(QByteArrayView(kod.data(), kodLength));
            PostOrCancel(*parts);
        }
    }
    return handled;
}

const TForm1UchetResurs::ResursTableFields& TForm1UchetResurs::resursTableFields(dbf::Table& parts)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    ResursTableFields& p = m_resursTableFields;
    // The layout is reused while the table object, its header, its field count and the base type
    // are all the same; a change in one of them has it worked out again. Indexes are kept rather
    // than field pointers.
    if (p.table == &parts && p.header == &parts.TableHeader() && p.fieldCount == parts.FieldCount() &&
        p.tipNB == state.Install.TipNB)
        return p;
    p.table = &parts;
    p.header = &parts.TableHeader();
    p.fieldCount = parts.FieldCount();
    p.tipNB = state.Install.TipNB;
    p.layout = ResursPartLayout::Of(parts, p.tipNB);
    p.kod = parts.FieldByName("KOD").Index();
    const dbf::Field* rash = parts.FindField(QLatin1StringView(p.layout.rashField));
    // The consumption field may be missing, which is recorded as -1; KOD is taken to be there.
    p.rash = rash ? rash->Index() : -1;
    return p;
}

bool TForm1UchetResurs::Consumed(const TCommonDLL& dll, QByteArrayView packed, int width)
{
    QString rash;
    try {
        rash = CodePage::fromOem(dll.Upacks_r(packed, 2 * width)).trimmed();
    } catch (const ECommonDll&) {
        // A failed unpacking is treated as an empty text instead of stopping the run.
        rash.clear();
    }
    return WString::StrToFloat(rash) > 1e-9L;
}

bool TForm1UchetResurs::consumed(QByteArrayView packed, int width)
{
    const auto test = [&] {
        MainWindowState& state = PartOf<MainWindowState>(m_form);
        // The library is dereferenced unchecked, so callers must make sure it is loaded, as the
        // slot loop does.
        return Consumed(*state.CommonDll, packed, width);
    };
    // Equal packed bytes give an equal answer, so the result is remembered by the bytes. A portion
    // too long for the key is tested anew each time, and a full map is emptied before the next
    // entry.
    SlotKey key;
    if (!SlotKey::Of(packed, key))
        return test();
    if (const char* kept = m_consumed.Find(key))
        return *kept;
    if (m_consumed.Size() >= kLimit)
        m_consumed.Clear();
    return m_consumed.Emplace(key, char(test()));
}

bool TForm1UchetResurs::CheckResursCenaC1Rayons(const PositionKey& rate, const PositionKey& resurs, const QString& rash,
                                                QIODevice* protocol, int& counter)
{
    // Same threshold as for the packed amounts: 0.001 counts as consumed, 0 does not.
    return CheckResursCenaC1Rayons(rate, resurs, WString::StrToFloat(rash) > 1e-9L, protocol, counter);
}

bool TForm1UchetResurs::CheckResursCenaC1Rayons(const PositionKey& rate, const PositionKey& resurs, bool consumed,
                                                QIODevice* protocol, int& counter)
{
    if (!consumed)
        return false;
    const SlotKey key = SlotKey::Of(resurs.Position());
    // The last byte of the key holds the length of the slot kept before it. This lookup may empty
    // the code store, so resurs must not refer to a key inside it; the slot loop passes a copy for
    // that reason.
    SlotCode& code = slotCode(QByteArrayView(key.bytes.data(), key.bytes.back()));
    return checkPriced(rate, WResurs::IsKodU(CodePage::fromOem(rate.tip.left(1))), code, false, resurs,
                       SlotKey::Of(resurs), true, protocol, counter);
}

bool TForm1UchetResurs::checkPriced(const PositionKey& rate, bool enlargedRate, SlotCode& code, bool keep,
                                    const PositionKey& resurs, const SlotKey& stored, bool consumed,
                                    QIODevice* protocol, int& counter)
{
    ChecksState& checks = PartOf<ChecksState>(m_form);
    // Comes before the exception for enlarged rates, so even a specially accepted code fails when
    // it is not consumed.
    if (!consumed)
        return false;
    const QString& kod = code.kod;
    if (enlargedRate && code.ukrupSpecial)
        return true;
    const std::vector<RegionState::sRayon>& regions = baseRayons();
    const int counted = int(regions.size());
    int unpriced = 0;
    size_t firstAt = 0;
    // A remembered result belongs to the code's own resource key, so it is used just when the
    // caller passes that key and says so with keep. A negative count means nothing is remembered
    // yet.
    keep = keep && code.stable;
    if (keep && code.unpriced >= 0) {
        unpriced = code.unpriced;
        firstAt = code.firstUnpriced;
    } else {
        if (!m_c1)
            m_c1Read = ReadC1Rayons(m_form, resurs, regions);
        const std::vector<long double>& c1 = m_c1 ? m_c1(resurs, stored, regions) : m_c1Read;
        // Regions are matched by index, so a price source must return a value for each of them in
        // the given order. Prices 5, 0 and -1 give two unpriced regions with the first at index 1,
        // and the resource fails.
        for (size_t i = 0; i < regions.size(); ++i)
            if (c1[i] <= 1e-7L && unpriced++ == 0)
                firstAt = i;
        if (keep) {
            code.unpriced = unpriced;
            code.firstUnpriced = firstAt;
        }
    }
    // Reported when the regions disagree: 2 unpriced of 3 writes a line, 3 of 3 writes none,
    // though both fail the check. Remembered results report as well, since the first unpriced
    // region is kept with the count.
    if (protocol && unpriced > 0 && unpriced < counted) {
        const QString norma = TForm1KodNormativa(m_form).MakeKodNormativa(rate).trimmed();
        WriteProtocolLine(
            *protocol,
            QStringLiteral(
                "%1: У ресурса %2 в расценке %3 для района %4 С1=0 при ненулевом значении С1 в другом районе.")
                .arg(++counter)
                .arg(kod, norma, regions[firstAt].KOD_RAYON));
        ChecksState::vFind& entry = ChecksState::AddVFind(checks.FindLists[1]);
        entry.Text[0] = kod;
        entry.Text[1] = norma;
    }
    // One unpriced region is enough to fail. With no base regions at all there is nothing to fail
    // on and the resource passes.
    return unpriced == 0;
}

TForm1UchetResurs::PriceFile& TForm1UchetResurs::priceFile(dbf::Table& price)
{
    // The address alone is not enough, because the same table object may be opened on another
    // file; names and field count must agree too.
    for (PriceFile& p : m_priceFiles)
        if (p.table == &price && p.fieldCount == price.FieldCount() && p.tableName == price.TableName() &&
            p.databaseName == price.DatabaseName())
            return p;
    PriceFile made;
    made.table = &price;
    made.databaseName = price.DatabaseName();
    made.tableName = price.TableName();
    made.fieldCount = price.FieldCount();
    made.keyTag = keyrows::PositionKeyTag(price);
    made.ukrup = QFileInfo(price.FilePath()).fileName().toLower() == u"z_poz_u.dbf";
    m_priceFiles.push_back(std::move(made));
    return m_priceFiles.back();
}

const std::vector<int>& TForm1UchetResurs::fieldsToClear(dbf::Table& price, PriceFile& file, const QString& rayon,
                                                         bool tekMode)
{
    // The list depends on region code and mode, so it is built once for each pair in a price file;
    // an empty list is remembered like any other.
    for (const PriceFile::Clearing& c : file.clearing)
        if (c.rayon == rayon && c.tekMode == tekMode)
            return c.fields;
    const ClearRule rule = clearRule(file.ukrup, tekMode);
    // The region's own names, as the price files hold them.
    QList<QByteArray> named;
    if (!rayon.isEmpty()) {
        RegionState::sRayon region;
        // All three names get the same code, so the field name comes out the same whichever of
        // them RegionFieldName draws on.
        region.RAYON = region.RAYON_X = region.POYAS = rayon;
        for (const QByteArray& c : rule.components)
            if (const QByteArray name = prices::RegionFieldName(region, c); !name.isEmpty())
                named.append(name);
    }
    PriceFile::Clearing made{rayon, tekMode, {}};
    for (int i = 0; i < price.FieldCount(); ++i) {
        const dbf::Field* f = price.Fields(i);
        if (f->Def().type != 'C')
            continue; // a number field cannot hold the packed empty value
        // The rules are written in upper case, so the field name is raised before comparing.
        const QByteArray name = f->FieldName().toUpper().toLatin1();
        bool closed = false;
        if (rayon.isEmpty()) {
            // Every region: the plain prices, and each component with any code.
            if (!file.ukrup) {
                closed = rule.plain.contains(name);
                // A component closes a field just when something follows it: "C2_R" matches
                // "C2_R01" but not a field named "C2_R" itself.
                for (const QByteArray& c : rule.components)
                    closed = closed || (name.size() > c.size() && name.startsWith(c));
            }
        } else {
            closed = named.contains(name);
        }
        if (closed)
            made.fields.push_back(i);
    }
    file.clearing.push_back(std::move(made));
    return file.clearing.back().fields;
}

bool TForm1UchetResurs::ClearZakrCenaInNorma(dbf::Table& price, const PositionKey& rate, const QString& rayon,
                                             bool tekMode)
{
    return ClearZakrCenaInNorma(price, rate, std::span(&rayon, 1), tekMode);
}

bool TForm1UchetResurs::ClearZakrCenaInNorma(dbf::Table& price, const PositionKey& rate,
                                             std::span<const QString> rayons, bool tekMode)
{
    PriceFile& file = priceFile(price);
    // False means the record could not be reached, for lack of a key tag or of the rate itself. A
    // record with nothing left to clear still gives true.
    if (file.keyTag.isEmpty())
        return false;
    TagScope tag(price, file.keyTag);
    // The letter is raised for the search, so a rate whose own type letter is lower case is looked
    // up under the upper-case one.
    if (!price.FindKey({UpperLetter(rate.tip), KeyPart3(rate.sbor), KeyPart3(rate.tabl), KeyPart3(rate.poz)}))
        return false;
    // The packed empty value: 0x11 over the field, at most ten bytes.
    const auto empty = [&](int i) { return QByteArray(std::min(price.Fields(i)->Size(), 10), '\x11'); };
    // Length and content must both fit: a field of 8 needs eight such bytes, a field of 12 needs
    // ten.
    const auto isEmpty = [&](int i) {
        const QByteArrayView b = price.Fields(i)->Bytes();
        return b.size() == std::min(price.Fields(i)->Size(), 10) &&
               std::all_of(b.begin(), b.end(), [](char c) { return c == '\x11'; });
    };
    std::vector<int> fields;
    // A region that is blank after trimming selects the rule for all regions. If two entries name
    // the same field it is listed twice, which merely writes the same empty value again.
    for (const QString& rayon : rayons)
        for (int i : fieldsToClear(price, file, rayon.trimmed(), tekMode))
            if (!isEmpty(i))
                fields.push_back(i);
    // Leaves before Edit, so clearing a rate a second time does not write its record again.
    if (fields.empty())
        return true;
    price.Edit();
    for (int i : fields)
        price.Fields(i)->SetAsString(empty(i));
    PostOrCancel(price);
    return true;
}

bool TForm1ClosedRates::OpenCloseNormaResurs(const PositionKey& rate)
{
    int counter = 0;
    TForm1UchetResurs::Options opening;
    // Makes a consumed and priced resource end in upper case whatever its letter was, where the
    // default would flip it. Without a protocol the counter is not advanced, so its value is of no
    // use here.
    opening.PrinuditOtkrSbor = true;
    return TForm1UchetResurs(m_form).OpenCloseResursInNorma(rate, opening, nullptr, counter);
}

bool TForm1ClosedRates::ClearCenaRayon(dbf::Table& price, const PositionKey& rate, const QString& rayon)
{
    // The mode follows from whether a base region is set. It matters for the enlarged price file,
    // where it adds further components to clear.
    return TForm1UchetResurs(m_form).ClearZakrCenaInNorma(price, rate, rayon, TForm1Rayon(m_form).IsRayonBaseSet());
}
