/*
 * Reads the resource rows of one rate from the open base's resource-part table and keeps what was
 * resolved of each resource (code, unit, determinant, pricing row) under its slot key, so that a
 * resource met again in another rate is not resolved anew. Read asks readable whether the rate can
 * be served and the kept resources still hold, then finds or makes the resource of each slot. What
 * belongs to the rate's own line, such as consumption and delta, stays in the Slot, and RowOf
 * joins the two into a PricingRow. Other marks, another names setting or a change in the tables
 * behind units and names empties the store through forget.
 */
#include "calculation/RunResursRows.h"

#include "basefiles/ResursNames.h"
#include "basefiles/ResursPartLayout.h"
#include "basefiles/ResursPartyCache.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1ResursParty.h"
#include "basefiles/WResursDeltaK.h"
#include "calculation/TForm1CalcTexts.h"
#include "calculation/TForm1Oborud.h"
#include "calculation/TForm1Pricing.h"
#include "calculation/TForm1ZakrNormaCena.h"
#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>

namespace {

// Resources kept at most; about 700 bytes each.
constexpr size_t kLimit = 200000;

// Whether a table of pairs of a norm and a resource (tag TSTP_R_IND) may
// hold a pair of the norm: without one no resource of it is sought there.
bool mayHoldPairsOf(dbf::Table* table, std::initializer_list<QByteArrayView> norm)
{
    if (!table || !table->Active())
        return false;
    try {
        TagScope tag(*table, QStringLiteral("TSTP_R_IND"));
        // The key stops after the norm's parts, so one seek here can spare a seek for each of its
        // resources.
        return table->FindKeyBytes(norm);
    } catch (const dbf::DbfError&) {
        return true; // each resource's look-up answers for itself
    }
}

} // namespace

// Decides whether Read may serve the rate and, as a side effect, drops the kept resources when the
// tables behind them have changed. Read calls it before it touches the store, so a change between
// two rates is noticed before an old resource is used.
bool RunResursRows::readable(const PositionKey& rate)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString& type = state.Install.TipNB;
    if (!state.CommonDll || WNormBaseInfo::IsBase4(type) || WNormBaseInfo::IsMtsn(type))
        return false;
    // A rate the extended resource book names lines of takes its rows from the read.
    const QByteArray norm = KeyBytes(rate.tip, 0, 1) + KeyPart3(rate.sbor) + KeyPart3(rate.tabl) + KeyPart3(rate.poz);
    if (ResursNames::ExtendedBookHasNorm(state.PriceTables[MainWindowState::kPriceFileCount].get(), norm))
        return false;
    // Units and names come from these two tables.
    const dbf::Table* positions = state.O_POZ_Table2.get();
    const dbf::Table* units = state.ED_IZM_Table.get();
    // An absent or closed table counts as stamp 0. The pointers are compared besides the stamps,
    // since another table object could show the same stamp.
    const uint64_t positionsStamp = positions && positions->Active() ? positions->ChangeStamp() : 0;
    const uint64_t unitsStamp = units && units->Active() ? units->ChangeStamp() : 0;
    if (positions != m_positions || units != m_units || positionsStamp != m_positionsStamp ||
        unitsStamp != m_unitsStamp) {
        forget();
        m_positions = positions;
        m_units = units;
        m_positionsStamp = positionsStamp;
        m_unitsStamp = unitsStamp;
    }
    return true;
}

void RunResursRows::UseMarks(const Marks& marks)
{
    // m_marked is tested too: after UseNoMarks the old marks are still in m_marks, but the
    // resources kept since then were made without them.
    if (marks != m_marks || !m_marked) {
        forget();
        m_marks = marks;
        m_marked = true;
    }
}

void RunResursRows::UseNoMarks()
{
    if (m_marked) {
        forget();
        m_marked = false;
    }
}

void RunResursRows::UseNames(bool names)
{
    // An ordinary resource is made with or without its name according to this setting, so the kept
    // ones cannot serve once it changes; accruals are named either way.
    if (names != m_names) {
        forget();
        m_names = names;
    }
}

void RunResursRows::forget()
{
    // Rows handed out keep the old lot.
    m_known.Clear();
    // A new lot, not a cleared one: slots point into the deque, and the shared pointer in Rows
    // keeps it alive for them. m_known has to be emptied together with this, since its pointers
    // lead into the old lot, which may end here.
    m_lot = std::make_shared<std::deque<Resource>>();
}

// Resolves one resource from its slot bytes and adds it to the current lot. Adding at the back of
// a deque leaves the earlier entries where they are, so pointers already held by slots and by
// m_known stay good.
const RunResursRows::Resource* RunResursRows::make(QByteArrayView slot)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    Resource* known = &m_lot->emplace_back();
    PositionState::RV row;
    row.TIP = KeyBytes(slot, 0, 1);
    row.SBOR = KeyBytes(slot, 1, 3);
    // The type is byte 0, and the other parts take three bytes each from 1, 4 and 7. A slot of 4
    // bytes thus leaves TABL and POZ empty, one of 7 only POZ.
    if (slot.size() > 4)
        row.TABL = KeyBytes(slot, 4, 3);
    if (slot.size() > 7)
        row.POZ = KeyBytes(slot, 7, 3);
    const TForm1Lookups lookups(f);
    row.Kod = CodePage::fromOem(lookups.MakeKodResursa(slot, state.Install.TipNB));
    known->kod = row.Kod;
    row.CyrillicKod = WResurs::StartsWithUpperRus(row.Kod.trimmed());
    QByteArray kei;
    const QChar letter =
        row.TIP.isEmpty() ? QChar() : QChar(CodePage::oemChar(static_cast<unsigned char>(row.TIP.at(0))));
    // Both branches must set kei, from which the unit is found below: an ordinary resource gets it
    // from SlotKei, an accrual from the same look-up that gives its name.
    if (letter.toLower() != u'н') {
        // The determinant of a resource written with an upper-case letter.
        const QByteArray up = UpperLetter(row.TIP);
        // A type that upper-casing leaves unchanged counts as upper case, as does one whose result
        // is not a single byte. For the others null is passed and readOpr stays empty.
        const bool upper = !row.TIP.isEmpty() && (up.size() != 1 || up.at(0) == row.TIP.at(0));
        kei = TForm1ResursParty(f).SlotKei(slot, upper ? &known->readOpr : nullptr, &m_reads);
        if (m_names) {
            QByteArray named;
            bool found = false;
            const QByteArray key = StoredKey(row.TIP, row.SBOR, row.TABL, row.POZ);
            row.Naim =
                lookups.GetPositionNaim({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}, named, found);
        }
    } else {
        // An accrual's name.
        const QByteArray key = StoredKey(row.TIP, row.SBOR, row.TABL, row.POZ);
        bool found = false;
        row.Naim = lookups.GetPositionNaim({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}, kei, found);
    }
    row.R_KEI = CodePage::fromOem(kei);
    SlotKey unitKey;
    ResursPartyCache::Stamped<QString>::Map* units = m_reads.UnitNames().For(state.ED_IZM_Table.get());
    // A unit's name is read from the table once per code and then shared through m_reads. Without
    // a map, or with a code that gives no key, it is read each time.
    if (units && SlotKey::Of(kei, unitKey)) {
        const QString* unit = units->Find(unitKey);
        if (!unit) {
            unit = &units->Emplace(unitKey, WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), kei));
            m_reads.Added();
        }
        row.EdIzm = *unit;
    } else {
        row.EdIzm = WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), kei);
    }
    // Has to come before PlainRow, which builds the kept pricing row from this one.
    if (m_marked)
        TForm1ZakrNormaCena::MarkResursRow(row, m_marks[0], m_marks[1], m_marks[2]);
    known->key = SlotKey::Of(row);
    known->special = TForm1CalcTexts::IsSpecialResurs(row.Kod);
    const TForm1Pricing pricing(f, m_lookups);
    known->row = pricing.PlainRow(row, known->readOpr);
    known->ownPrice = TForm1PricingRayons::OwnPriceCode(known->row.rv.Kod);
    if (const std::optional<int> accrual = TForm1Pricing::AccrualNumber(row.Kod)) {
        known->accrual = *accrual;
        known->accrualKind = pricing.AccrualKind(*accrual);
    }
    return known;
}

// Fills `out` with the rate's rows in the order of the records and, within a record, of its slots.
// False means that the rate could not be read here; `out` is then untouched, as it is written only
// after the last step that can fail. A rate without resources gives true and no entries.
bool RunResursRows::Read(const PositionKey& rate, Rows& out)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionState& position = PartOf<PositionState>(f);
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!parts || !parts->Active() || !readable(rate))
        return false;
    // Tested between rates only: the rows collected below point into the current lot, and a forget
    // halfway would part them from the lot handed out at the end. One rate may therefore carry the
    // store past the limit.
    if (m_known.Size() >= kLimit)
        forget();
    // The resources' reads bounded as the read bounds them.
    m_reads.Trim();
    std::vector<Slot> rows;
    rows.reserve(m_rowsHint);
    try {
        const ResursPartLayout layout = ResursPartLayout::Of(*parts, state.Install.TipNB);
        const dbf::Field* kodField = parts->FindField("KOD");
        const dbf::Field* rashField = parts->FindField(layout.rashField);
        const dbf::Field* idField = parts->FindField("ID_RES");
        // A Slot has fixed room for the consumption and identifier bytes, so a layout with wider
        // fields is refused before SliceTo writes into it.
        if (!kodField || layout.v > int(Slot().id.size()) || layout.w > int(Slot().rash.size()))
            return false;
        const bool enlarged = WResurs::IsKodU(CodePage::fromOem(rate.tip.left(1)));
        const QByteArray normKey =
            KeyBytes(rate.tip, 0, 1) + KeyPart3(rate.sbor) + KeyPart3(rate.tabl) + KeyPart3(rate.poz);
        // The pairs of an enlarged rate and its resources, sought by the parts of both keys.
        const auto partsOf = [](const QByteArray& stored) {
            return PositionKey{stored.left(1), KeyPart3(stored.mid(1, 3)), KeyPart3(stored.mid(4, 3)),
                               KeyPart3(stored.mid(7, 3))};
        };
        std::optional<WResursDeltaK> pairs;
        PositionKey normParts;
        bool seekPairs = false, seekEquipment = false;
        if (enlarged) {
            pairs.emplace(state.Base);
            normParts = partsOf(normKey);
            seekPairs = mayHoldPairsOf(pairs->Table(), {normParts.tip, normParts.sbor, normParts.tabl, normParts.poz});
            seekEquipment = mayHoldPairsOf(state.OborudTable1.get(),
                                           {rate.tip, KeyPart3(rate.sbor), KeyPart3(rate.tabl), KeyPart3(rate.poz)});
        }
        TForm1ResursParty(f).SetRangeResursParty(rate);
        parts->First();
        const qint64 records = parts->RecordCount();
        // The records' slots first, their resources' buckets asked for; then
        // the values' places asked for; then the resources found or made in
        // the records' order. The rate's look-ups wait for memory together.
        std::vector<SlotKey>& keys = m_keys;
        keys.clear();
        for (qint64 record = 0; record < records && !parts->Eof(); ++record) {
            const QByteArray kod = layout.Kod(kodField->Bytes());
            const QByteArrayView rash = rashField ? rashField->Bytes() : QByteArrayView();
            const QByteArrayView ids = idField ? idField->Bytes() : QByteArrayView();
            // One record holds layout.N slots, with code, consumption and identifier at the same
            // index. A free slot is skipped without shifting the rest: with N 3 and the second
            // free, l 0 and 2 give two rows.
            for (int l = 0; l < layout.N; ++l) {
                const QByteArrayView slot = layout.Slot(kod, l);
                if (ResursPartLayout::IsFree(slot))
                    continue;
                // keys and rows grow in step, so that keys[j] belongs to rows[j] in the last pass.
                // A slot that gives no key ends the whole read, not just its row.
                SlotKey& key = keys.emplace_back();
                if (!SlotKey::Of(slot, key))
                    return false;
                m_known.Prefetch(key);
                Slot& row = rows.emplace_back();
                ResursPartLayout::SliceTo(rash, l, layout.w, row.rash.data());
                ResursPartLayout::SliceTo(ids, l, layout.v, row.id.data());
                row.rashSize = uint8_t(layout.w);
                row.idSize = uint8_t(layout.v);
            }
            parts->Next();
        }
        for (const SlotKey& key : keys)
            if (const Resource* const* known = m_known.Find(key))
                __builtin_prefetch(known);
        for (size_t j = 0; j < rows.size(); ++j) {
            const SlotKey& key = keys[j];
            Slot& row = rows[j];
            // A resource the rate names twice is made at its first row and found at the second.
            // The key's last byte holds the slot's length, from which make gets the slot's bytes
            // back.
            if (const Resource* const* known = m_known.Find(key))
                row.resource = *known;
            else
                row.resource =
                    m_known.Emplace(key, make(QByteArrayView(key.bytes.data(), qsizetype(key.bytes.back()))));
            // Most enlarged rates have no pairs: their resources are not touched.
            if (seekPairs || seekEquipment) {
                const Resource& resource = *row.resource;
                const PositionState::RV& rv = resource.row.rv;
                if (seekPairs) {
                    // Worked out when a rate first seeks pairs for this resource, then kept with
                    // it, as it depends on the resource alone.
                    if (!resource.pairKey)
                        resource.pairKey = partsOf(StoredKey(rv.TIP, rv.SBOR, rv.TABL, rv.POZ));
                    QString delta, k, deltaMat, deltaZpm;
                    // Only a pair that is found makes RowOf replace Delta and K; otherwise the
                    // resource's own values stay.
                    if (pairs->ReadDelta(normParts, *resource.pairKey, delta, k, deltaMat, deltaZpm)) {
                        row.hasDelta = true;
                        row.delta = WString::StrToFloat(delta);
                        row.k = WString::StrToFloat(k);
                    }
                }
                if (seekEquipment)
                    row.equipment = TForm1Oborud::IsOborudResurs(state.OborudTable1.get(), rate,
                                                                 {rv.TIP, rv.SBOR, rv.TABL, rv.POZ});
            }
        }
    } catch (const dbf::DbfError&) {
        return false;
    }
    // The largest count so far, so that later reads seldom have to grow their vector.
    m_rowsHint = std::max(m_rowsHint, rows.size());
    // What a price-less read leaves of the current values.
    if (!rows.empty()) {
        position.CurValues[6] = position.CurValues[7] = -1;
        position.CurValues[9] = 0;
    }
    out.entries = std::move(rows);
    out.lot = m_lot;
    return true;
}

// Copies the resource's row and lays the line's own values over the copy; the resource itself must
// stay as it is, since slots of other rates may point to it. `place` becomes the row's number, and
// without identifier bytes ID_RES is left as the resource has it.
PricingRow RunResursRows::RowOf(const Slot& slot, size_t place)
{
    PricingRow row = slot.resource->row;
    row.rv.Row = int32_t(place);
    if (slot.idSize > 0)
        row.rv.ID_RES = CodePage::fromOem(QByteArrayView(slot.id.data(), slot.idSize));
    // Read keeps the consumption as stored bytes; number and text are made only here, for the rows
    // asked for.
    const ResursPartyCache::Consumption c =
        TForm1ResursParty::UnpackedRashod(QByteArrayView(slot.rash.data(), slot.rashSize), slot.rashSize);
    row.rv.Rashod = c.value;
    row.rv.RashodText = c.text;
    if (slot.hasDelta) {
        row.rv.Delta = slot.delta;
        row.rv.K = slot.k;
    }
    row.equipment = slot.equipment;
    return row;
}

uint64_t RunResursRows::NewNumber()
{
    // One counter for the whole process: the first number given is 1, and the atomic increment
    // gives two threads calling at once different numbers.
    static std::atomic<uint64_t> last{0};
    return ++last;
}
