/*
 * Turns a norm's packed composition records into one row per occupied slot, with its codes,
 * consumption, prices, unit and name. The public readers choose options and hand over to read,
 * which walks the records, fills ResursRows2 of PositionState and takes whatever it can from the
 * optional cache. Price readers pass their results through the shared CurValues (6, 7 and 9 reach
 * the row), so these are reset before each resource and copied out straight after. Special prices
 * of enlarged norms replace row prices once all rows exist. The remaining methods look up one
 * consumption text, unit, name, zone price or delta.
 */
#include "basefiles/TForm1ResursParty.h"

#include "basefiles/WResursDeltaK.h"
#include "core/Rounding.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include "domain/KeyParts.h"
#include "domain/OprText.h"
#include "platform/dbf/TagScope.h"

#include "basefiles/PriceFieldCache.h"
#include "basefiles/RecordNumbers.h"
#include "basefiles/ResursNames.h"
#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "core/ContinuedName.h"
#include "core/KodOfKey.h"
#include "core/NumberText.h"
#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The same parts as one key.
PositionKey partsKey(const QByteArray& key)
{
    // Cuts a key of ten bytes at fixed places: byte 0 is the letter, bytes 1-3, 4-6 and 7-9 the
    // three numbers. A shorter key is no error, since left and mid give what is there and KeyPart3
    // gets a short or empty part.
    return {key.left(1), KeyPart3(key.mid(1, 3)), KeyPart3(key.mid(4, 3)), KeyPart3(key.mid(7, 3))};
}

// A stored type letter in upper case (UpperLetter of one byte).
char upperOf(char letter)
{
    // Built once, on the first call, because the function is asked for every row of a pricing
    // read. A byte for which UpperLetter does not return exactly one byte stands for itself, so
    // each of the 256 entries is defined.
    static const std::array<char, 256> upper = [] {
        std::array<char, 256> out{};
        for (int c = 0; c < 256; ++c) {
            const QByteArray up = UpperLetter(QByteArray(1, char(c)));
            out[size_t(c)] = up.size() == 1 ? up[0] : char(c);
        }
        return out;
    }();
    return upper[static_cast<unsigned char>(letter)];
}

// A field's bytes blank-padded to its width.
QByteArray full(const dbf::Field& f)
{
    // Callers cut the result at offsets computed from the field's width, so bytes shorter than the
    // width are filled up first.
    QByteArray text = f.Bytes().toByteArray();
    if (text.size() < f.Size())
        text.append(QByteArray(f.Size() - text.size(), ' '));
    return text;
}

// Unit codes decoded once a read: a read's resources have a handful of units.
class OemTexts {
public:
    QString operator()(QByteArrayView bytes)
    {
        // A linear search is enough for so few entries. The first eight different codes are kept
        // and none is dropped for a later one; a ninth code is simply decoded at each use.
        for (const auto& [key, text] : m_seen)
            if (key == bytes)
                return text;
        QString text = CodePage::fromOem(bytes);
        if (m_seen.size() < 8)
            m_seen.emplace_back(bytes.toByteArray(), text);
        return text;
    }

private:
    std::vector<std::pair<QByteArray, QString>> m_seen;
};

// The key the positions file holds of a slot's resource (StoredKey): the
// letter in upper case, the parts of three bytes.
SlotKey unitKeyOf(QByteArrayView slot)
{
    SlotKey key;
    // Upper-casing makes "м" and "М" of the same number share one kept unit. A read that needs the
    // exact letter must not use this key; lowerOpr builds its own from the stored bytes.
    const QByteArrayView letter = UpperLetterView(slot.first(std::min<qsizetype>(slot.size(), 1)));
    size_t at = 0;
    for (const char c : letter)
        if (at < key.bytes.size() - 1)
            key.bytes[at++] = c;
    // Bytes missing at the end of a short slot count as blanks, so a slot with just a letter and a
    // collection still gives full parts. The last byte of the key holds the length: a letter of
    // one byte and three parts of three give 10, an empty slot gives 9.
    for (const qsizetype from : {1, 4, 7})
        for (qsizetype i = from; i < from + 3; ++i)
            if (at < key.bytes.size() - 1)
                key.bytes[at++] = i < slot.size() ? slot[i] : ' ';
    key.bytes.back() = char(at);
    return key;
}

} // namespace

// The reference is good until the next row is added, because the vector may then move its rows.
// Fill a row completely before calling this again.
PositionRecords::RV& TForm1ResursParty::AddResursPartyRow(std::vector<PositionRecords::RV>& rows)
{
    rows.emplace_back();
    return rows.back();
}

// Narrows the composition table to the records of one norm: both ends of the range are the same
// four parts of TSTP_IND, so the index has to be current before the range is set. A closed table
// is left alone without a word, and table errors pass to the caller, which runs this in its own
// guard.
void TForm1ResursParty::SetRangeResursParty(const PositionKey& key)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!parts || !parts->Active())
        return;
    const QList<QByteArray> range = {tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)};
    if (parts->IndexName() != u"TSTP_IND")
        parts->SetIndexName(QStringLiteral("TSTP_IND"));
    parts->SetRange(range, range);
}

// The plain read, without a cache. Deltas have no switch of their own here: for an enlarged norm
// they are read when prices are. With names set, the full name and the unit are looked up for each
// resource.
void TForm1ResursParty::ReadResursParty(const PositionKey& key, bool codesOnly, bool prices, bool names)
{
    read(key, codesOnly, prices, names ? Names::All : Names::None);
}

// Reads from the record the given table stands on, with no range set and no move to the first
// record. The caller must have placed it on the norm's first record in an order that keeps a
// norm's records together. Afterwards the table stands on the first record of another norm or at
// its end, so norms can be read one after another in a single pass.
void TForm1ResursParty::ReadResursPartyHere(const PositionKey& key, dbf::Table& parts, bool codesOnly, bool prices,
                                            bool names)
{
    read(key, codesOnly, prices, names ? Names::All : Names::None, nullptr, nullptr, false, nullptr, &parts);
}

// The fields are found once, so that comparing many records costs no search by name. A field the
// table lacks stays null and compares as blanks.
ResursPartKey::ResursPartKey(dbf::Table& parts)
    : m_fields{parts.FindField("TIP"), parts.FindField("SBOR"), parts.FindField("TABL"), parts.FindField("POZ")}
{
}

// Compares the current record's key with the ten bytes of normKey and gives -1, 0 or 1. Bytes are
// taken unsigned, so letters above 127 sort after the ASCII ones, and missing bytes count as
// blanks. For right-aligned numbers this is numeric order: "  2" against " 10" differs at the
// second byte, blank below "1", and gives -1.
int ResursPartKey::Compare(QByteArrayView normKey) const
{
    static constexpr std::array<qsizetype, 4> widths{1, 3, 3, 3};
    qsizetype at = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        const QByteArrayView bytes = m_fields[i] ? m_fields[i]->Bytes() : QByteArrayView();
        for (qsizetype j = 0; j < widths[i]; ++j, ++at) {
            const auto mine = static_cast<unsigned char>(j < bytes.size() ? bytes[j] : ' ');
            const auto theirs = static_cast<unsigned char>(at < normKey.size() ? normKey[at] : ' ');
            if (mine != theirs)
                return mine < theirs ? -1 : 1;
        }
    }
    return 0;
}

// The pricing's read: units come without names, deltas are read even when prices are not, and a
// cache may serve everything repeated between norms. The last argument adds the names to that same
// path. Entries in codes point into the cache, so they must not be used after the cache changes or
// goes.
void TForm1ResursParty::ReadResursPartyPricing(const PositionKey& key, std::vector<QString>* oprs,
                                               ResursPartyCache* cache, bool prices,
                                               std::vector<const ResursPartyCache::SlotCodes*>* codes, bool names)
{
    read(key, false, prices, Names::Units, oprs, cache, true, codes, nullptr, names);
}

// The positions table and its two fields, found once for a read so that each resource does not
// search for them by name.
struct TForm1ResursParty::UnitFields {
    dbf::Table* positions = nullptr; // null: no unit is read
    const dbf::Field* kei = nullptr;
    const dbf::Field* opr = nullptr;
};

// Finds what positionKei needs. When the table is closed or has neither name field, all three
// pointers stay null. Note that opr can be set while positions is null, so test positions before
// using the table.
TForm1ResursParty::UnitFields TForm1ResursParty::unitFields() const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    UnitFields u;
    dbf::Table* positions = state.O_POZ_Table2.get();
    if (!positions || !positions->Active() || (!positions->FindField("NAIM_W") && !positions->FindField("NAIM")))
        return u;
    u.kei = positions->FindField("KEI");
    u.opr = positions->FindField("OPR");
    // Without KEI the read finds no unit and no determinant.
    if (u.kei)
        u.positions = positions;
    return u;
}

// Goes through the kept units when there is a cache that has a map for the positions table, else
// straight to the table. Both ways seek by the upper-case key, so the answer does not depend on
// the case of the slot's letter.
QByteArray TForm1ResursParty::positionKei(QByteArrayView slot, QString* opr, ResursPartyCache* cache,
                                          const UnitFields& fields)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const SlotKey key = unitKeyOf(slot);
    auto* kept = cache ? cache->Units().For(state.O_POZ_Table2.get()) : nullptr;
    if (!kept)
        return positionKei(QByteArrayView(key.bytes.data(), qsizetype(key.bytes.back())), opr, fields);
    const ResursPartyCache::Unit& unit = keptUnit(key, *kept, *cache, fields);
    if (opr)
        *opr = unit.opr;
    return unit.kei;
}

// Finds a unit among the kept ones or reads and keeps it. The reference is deliberately writable:
// read stores the unit's name and its stamp in the entry.
ResursPartyCache::Unit& TForm1ResursParty::keptUnit(const SlotKey& key,
                                                    ResursPartyCache::Stamped<ResursPartyCache::Unit>::Map& kept,
                                                    ResursPartyCache& cache, const UnitFields& fields)
{
    if (ResursPartyCache::Unit* unit = kept.Find(key))
        return *unit;
    ResursPartyCache::Unit read;
    // OPR is read along with KEI even if this caller has no use for it, because the kept entry
    // must also serve a later caller that asks for it.
    read.kei = positionKei(QByteArrayView(key.bytes.data(), qsizetype(key.bytes.back())), &read.opr, fields);
    SlotKey keiKey;
    // The decoded text is shared between all resources with the same KEI. A code that makes no key
    // is decoded for this unit alone.
    if (SlotKey::Of(read.kei, keiKey)) {
        SlotMap<QString>& texts = cache.UnitTexts();
        const QString* text = texts.Find(keiKey);
        if (!text) {
            text = &texts.Emplace(keiKey, CodePage::fromOem(read.kei));
            cache.Added();
        }
        read.keiText = *text;
    } else {
        read.keiText = CodePage::fromOem(read.kei);
    }
    cache.Added();
    return kept.Emplace(key, std::move(read));
}

// The determinant of a slot with a lower-case letter, sought by the slot's exact ten bytes and the
// first row letter. A position that is not found gives "Б", and that answer is kept too. A table
// error gives an empty text and is not kept, so the next call tries again.
QString TForm1ResursParty::lowerOpr(QByteArrayView slot, ResursPartyCache::Stamped<QString>::Map* kept,
                                    ResursPartyCache& cache, const UnitFields& fields)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    SlotKey key;
    // The test of kept also guards the table pointer used below: read sets this map only when
    // fields.positions is there, whereas fields.opr alone would not prove it. Slots under ten
    // bytes are refused because the parts are cut at fixed places up to byte 10.
    if (!kept || !fields.opr || slot.size() < 10 || !SlotKey::Of(slot.first(10), key))
        return {};
    if (const QString* opr = kept->Find(key))
        return *opr;
    QString opr;
    try {
        dbf::Table& positions = *fields.positions;
        TagScope tag(positions, QStringLiteral("TSTPR_IND"));
        opr = positions.FindKeyBytes(
                  {slot.first(1), slot.sliced(1, 3), slot.sliced(4, 3), slot.sliced(7, 3), state.RowLetterFirst})
                  ? OprOfText(fields.opr->AsText())
                  : QStringLiteral("Б");
    } catch (const dbf::DbfError&) {
        return {};
    }
    cache.Added();
    return kept->Emplace(key, std::move(opr));
}

// For a single slot: the fields are searched for anew in each call. A loop should find them once,
// as read does.
QByteArray TForm1ResursParty::SlotKei(QByteArrayView slot, QString* opr, ResursPartyCache* cache)
{
    return positionKei(slot, opr, cache, unitFields());
}

// Gets the unit code from the position's rows, which differ in the row letter, the fifth part of
// the key. OPR comes from the first letter's row, KEI from the last row found in an unbroken run.
// If letters 0 and 1 exist and 2 does not, OPR is that of row 0 and KEI that of row 1. With no row
// at all, KEI is empty and OPR is "Б".
QByteArray TForm1ResursParty::positionKei(QByteArrayView resursKey, QString* opr, const UnitFields& fields)
{
    dbf::Table* positions = fields.positions;
    if (!positions)
        return {};
    try {
        TagScope tag(*positions, QStringLiteral("TSTPR_IND"));
        // Sought letter by letter: a letter that is not there reads no record.
        const bool whole = resursKey.size() == 10;
        QList<QByteArray> seek;
        // A key that is not ten bytes long cannot be cut at fixed places, so its parts are worked
        // out once; the empty fifth element is the place the row letter is put into before each
        // seek.
        if (!whole)
            seek = PackedKeyParts(resursKey.toByteArray()) + QList<QByteArray>{QByteArray()};
        const QByteArrayView k(resursKey);
        const auto find = [&](const QByteArray& letter, bool next) {
            if (whole)
                return next ? positions->FindKeyBytesAhead(
                                  {k.first(1), k.sliced(1, 3), k.sliced(4, 3), k.sliced(7, 3), letter})
                            : positions->FindKeyBytes(
                                  {k.first(1), k.sliced(1, 3), k.sliced(4, 3), k.sliced(7, 3), letter});
            seek.last() = letter;
            return positions->FindKey(seek);
        };
        QByteArray kei;
        for (int i = 0; i < growth::kLetterCount; ++i) {
            // The first missing letter ends the run, so a row behind a gap is not looked at.
            if (!find(growth::Letter(i), i > 0)) {
                if (i == 0 && opr && fields.opr)
                    *opr = QStringLiteral("Б");
                break;
            }
            if (i == 0 && opr && fields.opr)
                *opr = OprOfText(fields.opr->AsText());
            // Overwritten at each letter found, which is what makes the last row's code win, even
            // if it is blank.
            kei = fields.kei->AsString();
        }
        return kei;
    } catch (const dbf::DbfError&) {
        // An error drops the code found so far, but OPR keeps what it was given before the error.
        return {};
    }
}

// The one reader behind all public variants: records of the norm, then the slots of each record,
// then for each occupied slot its codes, consumption, prices, delta, name and unit. codesOnly
// stops after the codes and the ID. The optional output vectors end up parallel to the rows.
void TForm1ResursParty::read(const PositionKey& key, bool codesOnly, bool prices, Names names,
                             std::vector<QString>* oprs, ResursPartyCache* cache, bool deltas,
                             std::vector<const ResursPartyCache::SlotCodes*>* codesOut, dbf::Table* here, bool rowNames)
{
    CalcState& calc = PartOf<CalcState>(m_form);
    PositionState& position = PartOf<PositionState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    TForm1& f = m_form;
    dbf::Table* parts = here ? here : state.R_POZ_C_Table.get();
    if (!parts || !parts->Active())
        return;
    // The old rows go only after the table has proved open; with a closed table the call returns
    // earlier and they stay as they were.
    std::vector<PositionRecords::RV>& rows = position.ResursRows2;
    rows.clear();
    if (oprs)
        oprs->clear();
    if (codesOut)
        codesOut->clear();
    const QString& baseType = state.Install.TipNB;
    const bool base4 = WNormBaseInfo::IsBase4(baseType);
    const bool mtsn = WNormBaseInfo::IsMtsn(baseType);
    // Ten bytes: the letter and three parts. The same key is compared with the records and passed
    // to the resource book, the per-norm names and the deltas.
    const QByteArray normKey = KeyBytes(tip, 0, 1) + KeyPart3(sbor) + KeyPart3(tabl) + KeyPart3(poz);
    const bool enlarged = WResurs::IsKodU(CodePage::fromOem(KeyBytes(tip, 0, 1)));
    TForm1Lookups lookups(f);
    TForm1Normativ reader(f);
    const UnitFields units = names == Names::Units ? unitFields() : UnitFields();
    QHash<QByteArray, QString> unitNames; // by KEI, for this read
    // What the cache keeps: display codes, prices of the current region
    // (the pricing's read), units' names.
    SlotMap<ResursPartyCache::SlotCodes>* kods = nullptr;
    SlotMap<ResursPartyCache::Consumption>* consumptions = nullptr;
    SlotMap<QString>* idTexts = nullptr;
    ResursPartyCache::RegionPrices* keptPrices = nullptr;
    ResursPartyCache::Stamped<QString>::Map* keptUnitNames = nullptr;
    // The tables do not change during a read: their kept entries are found once.
    ResursPartyCache::Stamped<ResursPartyCache::Unit>::Map* keptUnits = nullptr;
    ResursPartyCache::Stamped<QString>::Map* keptLowerOprs = nullptr;
    uint64_t unitNamesStamp = 0;
    // Each row's codes by their place among the kept ones (-1: not kept).
    std::vector<qsizetype> rowCodes;
    // The extended resource book, when the base has one open and it has rows of the norm.
    const bool book = names != Names::None && ResursNames::ExtendedBookHasNorm(
                                                  state.PriceTables[MainWindowState::kPriceFileCount].get(), normKey);
    if (cache) {
        // Trimming comes before any map or entry of the cache is taken. The pointers below are
        // used throughout the read, so it must not be moved after them.
        cache->Trim();
        kods = &cache->Kods(baseType, state.CommonDll.get());
        rows.reserve(cache->RowsHint());
        if (oprs)
            oprs->reserve(cache->RowsHint());
        consumptions = &cache->Consumptions();
        idTexts = &cache->IdTexts();
        // Bases of type 4 are left out because their prices come from ReadZonaCena, which does not
        // go through kept prices.
        if (names == Names::Units && !base4)
            keptPrices = &cache->PricesIn(regions.CurRayon);
        keptUnitNames = cache->UnitNames().For(state.ED_IZM_Table.get());
        if (keptUnitNames)
            unitNamesStamp = state.ED_IZM_Table->ChangeStamp();
        if (units.positions) {
            keptUnits = cache->Units().For(units.positions);
            keptLowerOprs = cache->LowerOprs().For(units.positions);
        }
        if (codesOut)
            rowCodes.reserve(cache->RowsHint());
    }
    SlotKey slotKey, idKey;
    OemTexts unitCodes;
    QByteArray idBytes, rashBytes;
    // The split is made with the code for the pricing's reads that keep it.
    const bool withSplit = cache && names == Names::Units && state.CommonDll;
    const char kind = baseType.isEmpty() ? '\0' : baseType.at(0).toLatin1();
    const bool repair = state.CommonDll && state.CommonDll->GetKodRemontSbornik_GESN();
    const bool base2022 = state.CommonDll && state.CommonDll->IsUseBase2022();
    // A key part as KeyBytes gives it, shared with the same bytes kept before.
    const auto keyPart = [&](QByteArrayView slot, qsizetype pos, qsizetype n) {
        SlotKey bytes;
        // A part that starts beyond the slot, or whose bytes make no key, is built separately and
        // not shared. The length is cut to what the slot still has, so a short slot is not read
        // past its end.
        if (!cache || pos >= slot.size() || !SlotKey::Of(slot.sliced(pos, std::min(n, slot.size() - pos)), bytes))
            return KeyBytes(slot, pos, n);
        SlotMap<QByteArray>& kept = cache->KeyParts();
        if (const QByteArray* part = kept.Find(bytes))
            return *part;
        cache->Added();
        return kept.Emplace(bytes, KeyBytes(slot, pos, n));
    };
    // A split part's text, shared with the same part kept before (a cache is given).
    const auto partText = [&](QByteArrayView oem, qsizetype width) {
        SlotKey bytes;
        // The width is part of the key, stored in the byte before the length, since the same bytes
        // give a different entry for each width: "5" at width 0 and "5" at width 3 are kept apart.
        // Longer parts would run into these two bytes and are therefore converted without keeping.
        if (!SlotKey::Of(oem, bytes) || oem.size() >= qsizetype(bytes.bytes.size()) - 2)
            return KodPartText(oem, width);
        bytes.bytes[bytes.bytes.size() - 2] = char(width);
        SlotMap<QString>& kept = cache->PartTexts();
        if (const QString* text = kept.Find(bytes))
            return Str::CStr(*text);
        cache->Added();
        return Str::CStr(kept.Emplace(bytes, KodPartText(oem, width)));
    };
    const auto codesOf = [&](QByteArrayView slot) {
        // Works out everything that follows from the slot's bytes and the base alone, so that it
        // can be kept and reused for other norms. The code is first made directly from the bytes;
        // when that gives no result, the lookups make it.
        ResursPartyCache::SlotCodes c;
        c.unitKey = unitKeyOf(slot);
        c.tip = keyPart(slot, 0, 1);
        c.sbor = keyPart(slot, 1, 3);
        // A slot of four bytes holds just the letter and the collection: tabl and poz then stay
        // empty.
        if (slot.size() > 4)
            c.tabl = keyPart(slot, 4, 3);
        if (slot.size() > 7)
            c.poz = keyPart(slot, 7, 3);
        if (state.CommonDll) {
            if (std::optional<KodOfKey> made = KodOfKeyBytes(slot, kind, repair, base2022)) {
                c.kod = KodPartText(made->Kod(), 0); // made at once
                c.cyrillic = WResurs::StartsWithUpperRus(c.kod);
                if (withSplit)
                    c.split = KodSplitOf(*made, partText);
                return c;
            }
        }
        TForm1Lookups::KeyPrint printed;
        c.kod = CodePage::fromOem(lookups.MakeKodResursa(slot, baseType, withSplit ? &printed : nullptr));
        const QString code = c.kod.trimmed();
        c.cyrillic = WResurs::StartsWithUpperRus(code);
        if (withSplit) {
            const ClGetKod split(*state.CommonDll, baseType);
            ClGetKod::Parts parts;
            // If the lookups handed back the key and the print they made the code from, the split
            // starts from these; otherwise it has to be worked out from the code's text.
            if (printed.key.isEmpty())
                split.GetKod(code, kind, false, base4, false, parts);
            else
                split.GetKodOfPrint(code, kind, base4, printed.key, printed.print, parts);
            c.split = KodSplitOf(parts);
        }
        return c;
    };
    // A slot's codes into a row; the codes, kept or in `made`, and the
    // slot's key into `resursKey` when it has one.
    SlotKey resursKey;
    ResursPartyCache::SlotCodes made;
    // Gives the row its codes and returns where they live: in the cache, or in `made`, which the
    // next slot without a key overwrites. Callers tell the two apart by comparing the pointer with
    // &made. Kept codes go by the exact bytes, so letters of different case have separate entries.
    const auto setCodes = [&](PositionRecords::RV& row, QByteArrayView slot, bool& keyed) {
        const ResursPartyCache::SlotCodes* c = nullptr;
        keyed = SlotKey::Of(slot, resursKey);
        if (kods && keyed) {
            c = kods->Find(resursKey);
            if (!c) {
                c = &kods->Emplace(resursKey, codesOf(slot));
                cache->Added();
            }
        } else {
            made = codesOf(slot);
            c = &made;
        }
        row.TIP = c->tip;
        row.SBOR = c->sbor;
        row.TABL = c->tabl;
        row.POZ = c->poz;
        row.Kod = c->kod;
        row.CyrillicKod = c->cyrillic;
        return c;
    };
    std::array<const std::shared_ptr<PriceFieldCache::RegionSet>*, MainWindowState::kPriceFileCount> priceFields{};
    std::array<ResursPartyCache::Stamped<ResursPartyCache::Prices>::Map*, MainWindowState::kPriceFileCount> priceMaps{};
    // Tells "not looked for yet" from "looked for, no map". A null map alone could not, and such a
    // table would be asked again for every resource.
    std::array<bool, MainWindowState::kPriceFileCount> priceMapsFound{};
    // The pricing's price read of a resource, through the cache; keyed: the
    // slot's key is in resursKey.
    const auto readCena = [&](QByteArrayView slot, bool keyed, const auto& resurs) {
        // Index of the price file for the slot's letter, -1 when the resource has no single price
        // kind or prices are not kept. With -1 the reader below finds kind and fields by itself.
        const int priceSlot =
            keptPrices ? cache->PriceSlot(static_cast<unsigned char>(slot.front()),
                                          [&] {
                                              const QByteArray kind = reader.PriceKind(slot.first(1));
                                              return kind.size() == 1 ? TForm1Normativ::PriceSlot(kind[0]) : -1;
                                          })
                       : -1;
        ResursPartyCache::Stamped<ResursPartyCache::Prices>::Map* kept = nullptr;
        if (priceSlot >= 0 && keyed) {
            const size_t at = size_t(priceSlot);
            if (!priceMapsFound[at]) {
                priceMaps[at] = keptPrices->kinds[at].For(state.PriceTables[at].get());
                priceMapsFound[at] = true;
            }
            kept = priceMaps[at];
        }
        if (!kept) {
            reader.ReadCena(resurs());
            return;
        }
        const ResursPartyCache::Prices* prices = kept->Find(resursKey);
        if (!prices) {
            // The table's fields for the region, kept with its prices.
            const char kind = TForm1Normativ::SlotKind(priceSlot);
            const std::shared_ptr<PriceFieldCache::RegionSet>*& fields = priceFields[size_t(priceSlot)];
            // Found at the first resource of this file that has no kept prices, then reused for
            // the rest of the read. The region span has one element, so the set's only entry for
            // this read is fields[0].
            if (!fields) {
                dbf::Table& table = *state.PriceTables[size_t(priceSlot)];
                fields = &keptPrices->FieldsOf(size_t(priceSlot), &table, table.ChangeStamp(), [&] {
                    return position.PriceFields->ForRegions(kind, table, std::span(&regions.CurRayon, 1), baseType);
                });
            }
            reader.ReadCena(resurs(), kind, &(*fields)->fields[0]);
            ResursPartyCache::Prices read;
            // Nine values are kept: CurValues 0 to 7 in their places and CurValues 9 in place 8.
            // CurValues 8 is not kept. The copy back below must use the same layout, or kept
            // prices would differ from freshly read ones.
            std::copy_n(position.CurValues.begin(), 8, read.begin());
            read[8] = position.CurValues[9];
            prices = &kept->Emplace(resursKey, read);
            cache->Added();
        }
        std::copy_n(prices->begin(), 8, position.CurValues.begin());
        position.CurValues[9] = (*prices)[8];
    };
    // A unit's name, kept by its code's key (null: none) when a cache is given.
    const auto unitName = [&](const QByteArray& kei, const SlotKey* keiKey) {
        // With a cache the names outlive the read and follow the unit table; without one, or for a
        // code that makes no key, they are held in unitNames until the read ends. Either way one
        // code is looked up once.
        if (keptUnitNames && keiKey) {
            const QString* unit = keptUnitNames->Find(*keiKey);
            if (!unit) {
                unit = &keptUnitNames->Emplace(*keiKey, WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), kei));
                cache->Added();
            }
            return *unit;
        }
        auto unit = unitNames.constFind(kei);
        if (unit == unitNames.cend())
            unit = unitNames.insert(kei, WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), kei));
        return *unit;
    };

    try {
        const ResursPartLayout layout = ResursPartLayout::Of(*parts, baseType);
        const dbf::Field* kodField = parts->FindField("KOD");
        const dbf::Field* rashField = parts->FindField(layout.rashField);
        const dbf::Field* idField = parts->FindField("ID_RES");
        const dbf::Field* keiField = mtsn ? parts->FindField("R_KEI") : nullptr;
        const dbf::Field* kprivField = mtsn ? parts->FindField("R_KPRIV") : nullptr;
        if (!kodField)
            return;
        // Two ways of staying within the norm. With a table given by the caller there is no range,
        // so each record's key is compared and the loop ends at the first other one; otherwise the
        // range does this, and its record count, taken after it is set, also bounds the loop.
        std::optional<ResursPartKey> ownKey;
        if (here) {
            ownKey.emplace(*parts);
        } else {
            SetRangeResursParty(key);
            parts->First();
        }
        const qint64 records = here ? std::numeric_limits<qint64>::max() : parts->RecordCount();
        // A record's fields as Kod and full give them, in room kept across records.
        QByteArray kodRoom, rashRoom, idRoom, keiRoom, kprivRoom;
        const auto fieldIn = [](const dbf::Field* field, QByteArray& room) {
            return field ? ResursPartLayout::PaddedIn(field->Bytes(), field->Size(), room) : QByteArrayView();
        };
        for (qint64 record = 0; record < records && !parts->Eof() && (!ownKey || ownKey->Compare(normKey) == 0);
             ++record) {
            const QByteArrayView kod =
                ResursPartLayout::PaddedIn(kodField->Bytes(), qsizetype(layout.N) * layout.W, kodRoom);
            const QByteArrayView rash = fieldIn(rashField, rashRoom);
            const QByteArrayView ids = fieldIn(idField, idRoom);
            const QByteArrayView keis = fieldIn(keiField, keiRoom);
            const QByteArrayView kprivs = fieldIn(kprivField, kprivRoom);
            const quint32 recNo = parts->RecNo();
            for (int l = 0; l < layout.N; ++l) {
                const QByteArrayView slot = layout.Slot(kod, l);
                // A free slot is skipped and does not end the record, so an occupied slot after a
                // gap still gives a row. Row numbers count occupied slots only: slots 0 and 2 in
                // use give rows 0 and 1.
                if (ResursPartLayout::IsFree(slot))
                    continue;
                PositionRecords::RV& row = AddResursPartyRow(rows);
                row.Row = int32_t(rows.size() - 1);
                bool keyed = false;
                const ResursPartyCache::SlotCodes* codes = setCodes(row, slot, keyed);
                // The place is noted, not the pointer, because codes added for later slots may
                // move the kept ones. Pointers are made after the loop.
                if (codesOut)
                    rowCodes.push_back(codes == &made ? -1 : qsizetype(kods->IndexOf(*codes)));
                if (layout.v > 0) {
                    const QByteArrayView id = ResursPartLayout::SliceView(ids, l, layout.v, idBytes);
                    if (idTexts && SlotKey::Of(id, idKey)) {
                        const QString* text = idTexts->Find(idKey);
                        if (!text) {
                            text = &idTexts->Emplace(idKey, CodePage::fromOem(id));
                            cache->Added();
                        }
                        row.ID_RES = *text;
                    } else {
                        row.ID_RES = CodePage::fromOem(id);
                    }
                }
                if (codesOnly)
                    continue;

                const QByteArrayView rashPacked = ResursPartLayout::SliceView(rash, l, layout.w, rashBytes);
                const auto unpack = [&] { return unpackRashod(rashPacked, layout.w); };
                // slotKey is a scratch key: here it holds the packed consumption, further down the
                // unit code. The slot's own key is in resursKey, which readCena relies on and
                // which must not be reused here.
                if (consumptions && SlotKey::Of(rashPacked, slotKey)) {
                    const ResursPartyCache::Consumption* c = consumptions->Find(slotKey);
                    if (!c) {
                        c = &consumptions->Emplace(slotKey, unpack());
                    }
                    row.Rashod = c->value;
                    row.RashodText = c->text;
                } else {
                    const ResursPartyCache::Consumption c = unpack();
                    row.Rashod = c.value;
                    row.RashodText = c.text;
                }

                // CurValues is shared by all price readers and a reader that finds nothing may
                // leave it alone. Without this reset a resource with no price would take over the
                // one before it. -1 means no price and becomes 0 in the row.
                position.CurValues[6] = position.CurValues[7] = -1;
                position.CurValues[9] = 0;
                if (prices) {
                    // The row's key, sharing its parts.
                    const auto resurs = [&row] {
                        PositionKey k;
                        k.tip = row.TIP;
                        k.sbor = row.SBOR;
                        k.tabl = row.TABL.size() == 3 ? row.TABL : KeyPart3(row.TABL);
                        k.poz = row.POZ.size() == 3 ? row.POZ : KeyPart3(row.POZ);
                        return k;
                    };
                    // Three sources: zone index prices in a base of type 4, the kept prices for
                    // the pricing, and the full norm reader for other reads. All of them answer in
                    // CurValues.
                    if (base4)
                        ReadZonaCena(row.TIP, row.SBOR);
                    else if (names == Names::Units)
                        readCena(slot, keyed, resurs);
                    else
                        reader.ReadNormativ(resurs(), true);
                }
                if (prices || deltas) {
                    if (enlarged) {
                        const QByteArray resursKey = StoredKey(row.TIP, row.SBOR, row.TABL, row.POZ);
                        QString delta, k, deltaMat, deltaZpm;
                        // Without a delta for this pair of norm and resource the row's Delta and K
                        // keep their initial values. The material and wage deltas are read as well
                        // but not taken over.
                        if (ReadDelta(normKey, resursKey, delta, k, deltaMat, deltaZpm)) {
                            row.Delta = WString::StrToFloat(delta);
                            row.K = WString::StrToFloat(k);
                        }
                    }
                }

                QByteArray kei;
                ResursPartyCache::Unit* unit = nullptr; // the kept unit kei came from
                if (names != Names::None) {
                    // The type letter as a character (none for an empty slot letter).
                    const QChar letter = row.TIP.isEmpty()
                                             ? QChar()
                                             : QChar(CodePage::oemChar(static_cast<unsigned char>(row.TIP.at(0))));
                    bool found = false;
                    if (base4 && (letter == u'а' || letter == u'А' || letter == u'w' || letter == u'W')) {
                        row.Naim = lookups.GetAbcNaim(row.SBOR, kei, found);
                    } else if (mtsn && (letter == u'о' || letter == u'О')) {
                        row.Naim = GetOkpResursNaim(normKey, OkpCodeOfKey(slot), row.RashodText,
                                                    CodePage::toOem(row.ID_RES), kei, found);
                    } else {
                        const auto resursKey = [&row] { return StoredKey(row.TIP, row.SBOR, row.TABL, row.POZ); };
                        QString name, alt, src;
                        // The extended book comes first: an entry there supplies name, unit and
                        // both lookup texts, and the positions file is not asked. Such a row adds
                        // nothing to oprs, which is made up for below.
                        if (book && ReadExtendedBookResurs(normKey, resursKey(), CodePage::toOem(row.ID_RES), name, kei,
                                                           alt, src)) {
                            row.Naim = name;
                            row.Lookup1 = alt;
                            row.Lookup2 = src;
                        } else if (names == Names::Units && letter != u'н' && letter != u'Н') {
                            // Of the code page's letters only Н and н have н as their lower case.
                            QString opr;
                            // The kept unit was read under the upper-case letter, so its OPR is
                            // valid just for a slot stored that way. A lower-case slot has its OPR
                            // sought separately by its exact bytes.
                            const bool upperLetter = !row.TIP.isEmpty() && upperOf(row.TIP.at(0)) == row.TIP.at(0);
                            QString* wanted = oprs && upperLetter ? &opr : nullptr;
                            if (keptUnits) {
                                unit = &keptUnit(codes->unitKey, *keptUnits, *cache, units);
                                kei = unit->kei;
                                if (wanted)
                                    *wanted = unit->opr;
                            } else {
                                kei = positionKei(slot, wanted, cache, units);
                            }
                            if (oprs && !upperLetter && cache)
                                opr = lowerOpr(slot, keptLowerOprs, *cache, units);
                            if (oprs) {
                                // Rows named in other branches added no entry, so the gap is
                                // filled with empty texts first. With three rows and one entry, 1
                                // + 1 < 3 enlarges oprs to 2, and the push puts this row's text at
                                // index 2, where it belongs.
                                if (oprs->size() + 1 < rows.size())
                                    oprs->resize(rows.size() - 1);
                                oprs->push_back(std::move(opr));
                            }
                            if (rowNames) {
                                const QByteArray k = resursKey();
                                // The name lookup returns a unit code too. It goes into a variable
                                // of its own so that it does not replace the kei already found.
                                QByteArray named;
                                row.Naim = lookups.GetPositionNaim({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)},
                                                                   named, found);
                            }
                        } else {
                            const QByteArray k = resursKey();
                            row.Naim =
                                lookups.GetPositionNaim({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}, kei, found);
                        }
                    }
                }

                // The neutral factor: it stays when the field is missing, blank or cannot be
                // unpacked, and the prices are then multiplied by 1.
                QString kprivText = QStringLiteral("1.0");
                if (mtsn) {
                    // In these bases the record carries its own unit code, which replaces the one
                    // found with the name.
                    if (keiField)
                        kei = ResursPartLayout::Slice(keis, l, ResursPartLayout::kKeiWidth);
                    if (kprivField && state.CommonDll) {
                        const QByteArray packed = ResursPartLayout::Slice(kprivs, l, ResursPartLayout::kKprivWidth);
                        try {
                            const QString text = QString::fromLatin1(state.CommonDll->Upacks_r(
                                                                         packed, 2 * ResursPartLayout::kKprivWidth))
                                                     .trimmed();
                            if (!text.isEmpty())
                                kprivText = text;
                        } catch (const ECommonDll&) {
                        }
                    }
                }
                // Not for mtsn bases: there kei may have been replaced by the record's code, and
                // the texts of the kept unit would no longer belong to it.
                if (unit && !mtsn) {
                    row.R_KEI = unit->keiText;
                    if (keptUnitNames) {
                        // The kept unit follows the positions table, but its name comes from the
                        // unit table. The separate stamp makes the name be fetched again when the
                        // unit table has changed while the positions have not.
                        if (unit->nameStamp != unitNamesStamp) {
                            unit->name = unitName(kei, SlotKey::Of(kei, slotKey) ? &slotKey : nullptr);
                            unit->nameStamp = unitNamesStamp;
                        }
                        row.EdIzm = unit->name;
                    } else {
                        row.EdIzm = unitName(kei, nullptr);
                    }
                } else {
                    const bool keiKey = cache && SlotKey::Of(kei, slotKey);
                    if (keiKey) {
                        SlotMap<QString>& texts = cache->UnitTexts();
                        const QString* text = texts.Find(slotKey);
                        if (!text) {
                            text = &texts.Emplace(slotKey, CodePage::fromOem(kei));
                            cache->Added();
                        }
                        row.R_KEI = *text;
                    } else {
                        row.R_KEI = unitCodes(kei);
                    }
                    row.EdIzm = unitName(kei, keiKey ? &slotKey : nullptr);
                }
                row.KPrivText = kprivText;
                if (mtsn) {
                    // A price of 120 with "1.2" becomes 144. A missing price of -1 becomes -1.2,
                    // still below zero, so the lines below turn it into 0 as before.
                    const long double k = NumberText::readFloatPrefix(QStringView(kprivText).trimmed());
                    position.CurValues[6] *= k;
                    position.CurValues[7] *= k;
                }
                row.Cena1 = position.CurValues[6] > 0 ? position.CurValues[6] : 0;
                row.Cena2 = position.CurValues[7] > 0 ? position.CurValues[7] : 0;
                row.TRUD_4 = position.CurValues[9];
            }
            // Reading a resource may have moved nothing here, but go by record.
            if (parts->RecNo() != recNo)
                parts->GotoBookmark(dbf::Bookmark{recNo});
            parts->Next();
        }
    } catch (const dbf::DbfError&) {
        // What was read stays; a damaged table shows a short part.
    }
    // Covers rows after the last stored OPR, including those of a read cut short by an error, so
    // that oprs has exactly one entry per row.
    if (oprs)
        oprs->resize(rows.size());
    // Safe to turn places into pointers now, as this read adds no more codes. Rows whose codes
    // were not kept get null, so users of the vector must test for it.
    if (codesOut) {
        codesOut->reserve(rowCodes.size());
        for (const qsizetype at : rowCodes)
            codesOut->push_back(at < 0 ? nullptr : &kods->At(size_t(at)));
    }
    if (cache)
        cache->Read(rows.size());
    // Must follow the loop: it overwrites the prices given to certain rows, and it reads the norm
    // itself, which changes the shared position state.
    if (enlarged && prices)
        SetSpecResursCena(key, rows, calc.CalcParams.BUR_MatProchie);
}

// Without the library the consumption counts as 0 with an empty text; otherwise the static
// UnpackedRashod does the work, needing no library object.
ResursPartyCache::Consumption TForm1ResursParty::unpackRashod(QByteArrayView packed, int width) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.CommonDll)
        return {0, QString::fromLatin1(QByteArray())};
    return UnpackedRashod(packed, width);
}

namespace {

// Unpacked from the bytes as the library's Upacks_r does; the blank is the
// only white space an unpacked text holds.
using UnpackedText = QVarLengthArray<char, 64>;
// A packed byte unfolds into two characters, hence twice the width. The view returned points into
// the caller's buffer, which must outlive it. Up to a width of 32 the buffer needs no heap.
QByteArrayView unpackedIn(QByteArrayView packed, int width, UnpackedText& text)
{
    text.resize(2 * qsizetype(width));
    RecordNumbers::PackedTextTo(packed, width, text.data());
    return {text.data(), text.size()};
}

} // namespace

// The number alone, for callers that do not need the text and so save building a string. A width
// of zero or less gives 0.
long double TForm1ResursParty::UnpackedRashodValue(QByteArrayView packed, int width)
{
    if (width <= 0)
        return 0;
    UnpackedText text;
    return RecordNumbers::Plain(unpackedIn(packed, width, text));
}

// Gives number and text from one unpacking. Blanks at both ends are removed from the text: at
// width 4 the eight characters "  12.5  " become "12.5". The mark "---" is shown as "П", while the
// number is still taken from the unpacked characters.
ResursPartyCache::Consumption TForm1ResursParty::UnpackedRashod(QByteArrayView packed, int width)
{
    if (width <= 0)
        return {0, QString::fromLatin1(QByteArray())};
    UnpackedText text;
    const QByteArrayView unpacked = unpackedIn(packed, width, text);
    qsizetype from = 0, to = unpacked.size();
    while (from < to && unpacked[from] == ' ')
        ++from;
    while (to > from && unpacked[to - 1] == ' ')
        --to;
    const QByteArrayView trimmed = unpacked.sliced(from, to - from);
    if (trimmed == "---")
        return {RecordNumbers::Plain(unpacked), QStringLiteral("П")};
    QString out(trimmed.size(), Qt::Uninitialized);
    std::transform(trimmed.begin(), trimmed.end(), out.data(), [](char c) { return QLatin1Char(c); });
    return {RecordNumbers::Plain(unpacked), std::move(out)};
}

// Finds the first occupied slot whose display code is in kods and returns its consumption text,
// without building rows or touching ResursRows2. The slot's code is trimmed before the comparison
// but the entries of kods are not, so they must come without outer blanks and in the same letter
// case.
QString TForm1ResursParty::ReadRashodTextOf(const PositionKey& key, const QStringList& kods)
{
    PositionState& position = PartOf<PositionState>(m_form);
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1& f = m_form;
    dbf::Table* parts = state.R_POZ_C_Table.get();
    if (!parts || !parts->Active())
        return {};
    // A display code begins with its slot's letter, as stored or as the
    // library gives it back from code page 1251.
    std::array<bool, 256> letters{};
    for (const QString& kod : kods) {
        const QString code = kod.trimmed();
        if (code.isEmpty())
            continue;
        // Both cases are marked because the stored letter may differ in case from the displayed
        // one. Characters without a byte in the OEM page mark nothing.
        for (const QChar c : {code[0].toLower(), code[0].toUpper()})
            if (const int b = CodePage::oemByte(c.unicode()); b > 0)
                letters[size_t(b)] = true;
    }
    // A cheap test of the first byte that spares making the display code for slots that cannot
    // match. It may let a wrong slot through, since the full code is compared afterwards, but it
    // must not reject a right one.
    const auto candidate = [&](unsigned char letter) {
        return letters[letter] || letters[CodePage::ansiToOemByte(CodePage::oemToAnsiByte(letter))];
    };
    const QString& baseType = state.Install.TipNB;
    const TForm1Lookups lookups(f);
    try {
        const ResursPartLayout layout = ResursPartLayout::Of(*parts, baseType);
        const dbf::Field* kodField = parts->FindField("KOD");
        const dbf::Field* rashField = parts->FindField(layout.rashField);
        if (!kodField)
            return {};
        SetRangeResursParty(key);
        bool any = false;
        QString text;
        // A null text means "not found yet" and keeps both loops going; a matching slot with a
        // blank consumption gives an empty, non-null text and ends them.
        for (parts->First(); !parts->Eof() && text.isNull(); parts->Next()) {
            const QByteArray kod = layout.Kod(kodField->Bytes());
            for (int l = 0; l < layout.N && text.isNull(); ++l) {
                const QByteArrayView slot = layout.Slot(kod, l);
                if (ResursPartLayout::IsFree(slot))
                    continue;
                any = true;
                if (!candidate(static_cast<unsigned char>(slot.front())))
                    continue;
                const QString code = CodePage::fromOem(lookups.MakeKodResursa(slot, baseType)).trimmed();
                if (!kods.contains(code))
                    continue;
                const QByteArray rash = rashField ? full(*rashField) : QByteArray();
                text = unpackRashod(ResursPartLayout::Slice(rash, l, layout.w), layout.w).text;
            }
        }
        // Leaves the shared values as a read without prices would after at least one occupied
        // slot, so that prices of an earlier resource do not remain in them.
        if (any) {
            position.CurValues[6] = position.CurValues[7] = -1;
            position.CurValues[9] = 0;
        }
        return text.isNull() ? QString() : text;
    } catch (const dbf::DbfError&) {
        return {};
    }
}

// Reads the norm's own unit rates and passes them to the rows with special codes. The reference r
// points into the shared position state that ReadNormativ has just filled, so nothing may read
// another norm before the loop is done.
void TForm1ResursParty::SetSpecResursCena(const PositionKey& key, std::vector<PositionRecords::RV>& rows,
                                          bool matProchie)
{
    PositionState& position = PartOf<PositionState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    TForm1Normativ(m_form).ReadNormativ({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, true);
    const PositionRecords::stNormativ::stEdRaszenka& r = position.Normativ.EdRaszenka;
    for (PositionRecords::RV& row : rows)
        SpecResursCena(row.Kod, r, matProchie, row.Cena1, row.Cena2, row.TRUD_4);
}

// Replaces the prices of three fixed codes with components of the norm's unit rate; case does not
// matter, so "С900-0002" matches too. With matProchie set, "с900-0001" keeps its price and the
// result is false. Only "х90-0001" changes trud4. True means that values were replaced, even by
// zeros.
bool TForm1ResursParty::SpecResursCena(const QString& kod, const PositionRecords::stNormativ::stEdRaszenka& r,
                                       bool matProchie, long double& cena1, long double& cena2, long double& trud4)
{
    const QString code = kod.toLower();
    if (code == u"с900-0001" && !matProchie) {
        cena1 = r.C5PR_R;
        cena2 = r.TN5PR_R;
    } else if (code == u"с900-0002") {
        cena1 = r.C5VSM_R;
        cena2 = r.TN5VSM_R;
    } else if (code == u"х90-0001") {
        cena1 = r.C3PR_R;
        cena2 = r.C4PR_R;
        trud4 = r.TR4PR_R;
    } else {
        return false;
    }
    return true;
}

// The price in a base of type 4: the region's base price times the zone's index. Returns 1 when
// CurValues was written. On 0 it is untouched, so the caller's preset of -1 stays and means no
// price.
int TForm1ResursParty::ReadZonaCena(QByteArrayView tip, QByteArrayView sbor)
{
    PositionState& position = PartOf<PositionState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* abc = state.Z_POZ_A_Table.get();
    dbf::Table* zone = regions.ZONA_Table.get();
    if (!abc || !abc->Active() || !zone || !zone->Active() || !state.CommonDll)
        return 0;
    const QList<QByteArray> key = {UpperLetter(tip), KeyPart3(sbor)};
    auto unpack = [&state](const dbf::Field& field) {
        // Two characters per packed byte, so the text length asked for is twice the field's size;
        // the field is padded to that size beforehand.
        return NumberText::readFloatPrefix(state.CommonDll->Upacks_r(full(field), 2 * field.Size()));
    };
    try {
        if (!abc->FindKey(key))
            return 0;
        // The region is part of the column name: RAYON "12a " gives C5_R12A. A region without its
        // column has no price.
        const dbf::Field* priceField = abc->FindField(
            QLatin1StringView(QByteArray("C5_R" + regions.CurRayon.RAYON.trimmed().toUpper().toLatin1())));
        if (!priceField)
            return 0;
        const long double price = unpack(*priceField);
        // Without an index there is no result at all; the bare base price is not used in its
        // place.
        if (!zone->FindKey(key))
            return 0;
        const long double index = unpack(zone->FieldByName("INDEX_1"));
        // Rounded to two decimals with halves going away from zero: 10.50 * 1.25 = 13.125 gives
        // 13.13. There is no second price here, so place 7 is set to -1 and the row gets 0.
        position.CurValues[6] = rounding::halfAwayTolerant(price * index, 2);
        position.CurValues[7] = -1;
        return 1;
    } catch (const dbf::DbfError&) {
        return 0;
    } catch (const ECommonDll&) {
        return 0;
    }
}

// Prefers the table of names per norm when it is open, which also needs the consumption and ID to
// pick the entry. Otherwise, or when the consumption text is exactly "-1000000", the name is
// sought by the OKP code alone. Unit code and found are set by the lookup chosen.
QString TForm1ResursParty::GetOkpResursNaim(const QByteArray& normKey, const QByteArray& kodOkp, const QString& rashod,
                                            const QByteArray& idRes, QByteArray& kei, bool& found)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (state.MtsnTable.Active() && rashod != u"-1000000")
        return GetResursy0Naim(normKey, kodOkp, rashod, idRes, kei, found);
    return ResursNames::OkpNaim(state.OKP_Table.get(), kodOkp, kei, found);
}

QString TForm1ResursParty::GetResursy0Naim(const QByteArray& normKey, const QByteArray& kodOkp, const QString& rashod,
                                           const QByteArray& idRes, QByteArray& kei, bool& found)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    return ResursNames::NormOkpNaim(state.MtsnTable.get(), normKey, kodOkp, rashod, idRes, kei, found);
}

bool TForm1ResursParty::ReadExtendedBookResurs(const QByteArray& normKey, const QByteArray& resursKey,
                                               const QByteArray& idRes, QString& name, QByteArray& kei, QString& alt,
                                               QString& src)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The book stands in PriceTables right after the ordinary price files, at index
    // kPriceFileCount. The per-file arrays in read have kPriceFileCount elements and so do not
    // cover it.
    return ResursNames::ExtendedBookResurs(state.PriceTables[MainWindowState::kPriceFileCount].get(), normKey,
                                           resursKey, idRes, name, kei, &alt, &src);
}

// Both keys come as ten packed bytes and are split here into the parts WResursDeltaK expects.
// False means there is nothing to take from the four texts, and read then leaves the row's values
// alone.
bool TForm1ResursParty::ReadDelta(const QByteArray& normKey, const QByteArray& resursKey, QString& delta, QString& k,
                                  QString& deltaMat, QString& deltaZpm)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    return WResursDeltaK(state.Base).ReadDelta(partsKey(normKey), partsKey(resursKey), delta, k, deltaMat, deltaZpm);
}
