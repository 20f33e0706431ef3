// The resource part of a second base's position and the look-ups that name
// and print its resources, over the worker's own tables.

#include "secondbase/WNormBase.h"
#include "secondbase/WNormBaseCache.h"

#include "basefiles/ResursNames.h"
#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1ResursParty.h"
#include "basefiles/TForm1Texts.h"
#include "core/NumberText.h"
#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

using schema::TableId;

// Both readers, ReadResursParty and ReadResursBrief, walk their records on this one cursor, and
// SetRangeResursParty narrows it. Code called from inside those loops must not set a range or move
// this slot, or the walk would go on in another position's records.
constexpr OpenBase::Slot kPartsTable{TableId::RPozC, 0};
// The cursor of the look-ups by key: no walk or current position stands on it.
constexpr OpenBase::Slot kNameCursor{TableId::OPoz, 2};
constexpr OpenBase::Slot kNamesTable{TableId::NPoz, 0};
constexpr OpenBase::Slot kUnitsTable{TableId::Ei1, 0};

// Bytes blank-padded (or cut) to `width` in `room`, which the next record reuses.
QByteArrayView paddedIn(QByteArrayView bytes, qsizetype width, QByteArray& room)
{
    // The result is a view into `room`, so it lasts only until the same room is filled again; that
    // is why the readers keep a separate room for each field. The fixed width is also what lets
    // them cut out slot after slot without checking bounds: with 6 slots of 10 bytes, a 37-byte
    // value gets 23 blanks and slot 5 still has bytes 50 to 59.
    room.resize(width);
    const qsizetype n = std::min(bytes.size(), width);
    if (n > 0)
        std::memcpy(room.data(), bytes.data(), size_t(n));
    std::memset(room.data() + n, ' ', size_t(width - n));
    return room;
}

// Asks for the lines of [from, to), so that the cached resources of a
// record wait for memory together rather than one after another.
void prefetchRange(const void* from, const void* to)
{
    const char* begin = static_cast<const char*>(from);
    const char* end = static_cast<const char*>(to);
    for (const char* at = begin; at < end; at += 64)
        __builtin_prefetch(at);
    // The loop steps 64 bytes from an address that need not start a cache line, so the last bytes
    // can fall on a line it never touched. This extra request covers them. The range must not be
    // empty, as the address is taken from `end - 1`.
    __builtin_prefetch(end - 1);
}

// The norm's ten key bytes, as the resource books are searched by them.
QByteArray normKeyOf(const PositionKey& key)
{
    return KeyBytes(key.tip, 0, 1) + KeyPart3(key.sbor) + KeyPart3(key.tabl) + KeyPart3(key.poz);
}

QChar letterOf(QByteArrayView tip)
{
    // An empty key gives a null QChar, which equals none of the letters the readers compare with,
    // so such a slot takes the ordinary naming branch.
    return tip.isEmpty() ? QChar() : QChar(CodePage::oemChar(static_cast<unsigned char>(tip.front())));
}

// The keys of the first slotCount slots of the record's codes (keyed: the
// slot is used), each asked of the cache ahead of its lookup: a walk of all
// norms meets most of them far apart in memory.
template <class Layout, class Key, class Map>
void keySlots(const Layout& layout, QByteArrayView kod, int slotCount, std::array<Key, 6>& keys,
              std::array<bool, 6>& keyed, Map& resources)
{
    // `keyed` must arrive all false, since only used slots are written. A free slot, or one whose
    // bytes make no key, stays false, and the callers then pass over it without a row. `slotCount`
    // may not exceed 6, the size of both arrays.
    for (int l = 0; l < slotCount; ++l) {
        const QByteArrayView slot = layout.Slot(kod, l);
        if (Layout::IsFree(slot) || !Key::Of(slot, keys[size_t(l)]))
            continue;
        keyed[size_t(l)] = true;
        resources.Prefetch(keys[size_t(l)]);
    }
}

} // namespace

// Returns the index of the resource in the cache, adding it on first sight. Callers keep the index
// instead of a pointer, because placing the next slot can add to the map. The base type and the
// DLL modes shape the code text but are not part of the key, so the entries hold for one base
// only, and the callers set the modes before they come here.
size_t WNormBase::ResursCache::Place(const SlotKey& key, QByteArrayView slot, const TForm1Lookups& lookups,
                                     const QString& type)
{
    if (const Slot* found = resources.Find(key))
        return resources.IndexOf(*found);
    Slot made;
    made.kod = CodePage::fromOem(lookups.MakeKodResursa(slot, type));
    made.letter = letterOf(slot);
    made.open = WResurs::StartsWithLowerRus(made.kod);
    // `opens` runs parallel to `resources`: one push for each Emplace, so both share an index. It
    // lets the open-only filter decide from a small vector without loading the much larger slot.
    opens.push_back(made.open);
    resources.Emplace(key, std::move(made));
    return resources.Size() - 1;
}

// Made on first use and then kept with the object, so that names, prices and units found for one
// norm serve the following ones.
WNormBase::ResursCache& WNormBase::resursCache()
{
    if (!m_resursCache)
        m_resursCache = std::make_unique<ResursCache>();
    return *m_resursCache;
}

bool WNormBase::IsEmptyIdRes(const QByteArray& id)
{
    return TForm1Texts::IsBlankText(id);
}

// The name of the consumption field depends on the table's structure. When the table cannot be
// had, the answer falls back to RASH, just as GetRashCount falls back to 6.
QByteArray WNormBase::GetRashFieldName() const
{
    dbf::Table* parts = m_base.Table(kPartsTable);
    return parts ? ::GetRashFieldName(*parts) : QByteArray("RASH");
}

int WNormBase::GetRashCount() const
{
    dbf::Table* parts = m_base.Table(kPartsTable);
    return parts ? ::GetRashCount(*parts) : 6;
}

void WNormBase::SetRangeResursParty(const PositionKey& key)
{
    dbf::Table* parts = m_base.Table(kPartsTable);
    if (!parts || !parts->Active())
        return;
    // The same four values serve as both bounds, so the range holds exactly the records whose
    // leading index fields equal the key. The order must be TSTP_IND before SetRange, since the
    // values are matched against the fields of the current index; the name is compared first to
    // spare a needless switch.
    const QList<QByteArray> range = {key.tip, KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz)};
    if (parts->IndexName() != u"TSTP_IND")
        parts->SetIndexName(QStringLiteral("TSTP_IND"));
    parts->SetRange(range, range);
}

QString WNormBase::MakeKodResursa(QByteArrayView stored) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.CommonDll)
        return {};
    // The code's text depends on the repair and 2022 modes of the shared DLL, so this base's own
    // modes are put in force for the length of the call.
    const TCommonDLL::ModesScope modes(*state.CommonDll, m_kodRemont, m_base2022);
    return CodePage::fromOem(TForm1Lookups(m_form).MakeKodResursa(stored, TipNormBase));
}

QString WNormBase::GetEdIzm(const QByteArray& kei)
{
    ResursCache& cache = resursCache();
    // Each unit key is looked up in the table once. The result is stored whatever it is, so a key
    // that yields an empty name is not searched for again either.
    auto at = cache.units.constFind(kei);
    if (at == cache.units.cend())
        at = cache.units.insert(kei, WEdIzm::GetEdIzmName(m_base.Table(kUnitsTable), kei));
    return *at;
}

// Finds a position's name by key. `kei` and `found` are reset first, so a miss leaves no values of
// an earlier call. Codes that IsKodN accepts are named by Nachisl from the printed code, not from
// the tables; on that path `kei` stays empty and `common` and `own` are not written, so callers
// must initialise them.
QString WNormBase::GetPositionNaim(const PositionKey& key, QByteArray& kei, bool& found, QString* common, QString* own)
{
    kei.clear();
    found = false;
    if (WResurs::IsKodN(CodePage::fromOem(KeyBytes(key.tip, 0, 1)))) {
        QString name;
        found = Nachisl.GetName(
            MakeKodResursa(KeyBytes(key.tip, 0, 1) + KeyPart3(key.sbor) + KeyPart3(key.tabl) + KeyPart3(key.poz)),
            name);
        return name;
    }
    ResursNames::NaimParts parts;
    const QString name =
        ResursNames::PositionNaim(m_base.Table(kNameCursor), m_base.Table(kNamesTable), key, kei, found, &parts);
    if (common)
        *common = parts.Common;
    if (own)
        *own = parts.Own;
    return name;
}

QString WNormBase::GetAbcNaim(QByteArrayView kodAbc, QByteArray& kei, bool& found)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    return ResursNames::AbcNaim(m_base.Table({TableId::Abc0, 0}), m_base.Table({TableId::AbcN, 0}),
                                state.CommonDll.get(), kodAbc, kei, found);
}

QString WNormBase::GetOkpNaim(const QByteArray& normKey, const QByteArray& kodOkp, const QString& rashod,
                              const QByteArray& idRes, QByteArray& kei, bool& found)
{
    dbf::Table* norms = m_base.Table({TableId::Resursy0, 0});
    // The norm's own table is asked first because a name there can depend on the norm, the
    // consumption and the resource id. The consumption text -1000000, or a table that is not
    // active, sends the search to the general OKP book, which knows only the code.
    if (norms && norms->Active() && rashod != u"-1000000")
        return ResursNames::NormOkpNaim(norms, normKey, kodOkp, rashod, idRes, kei, found);
    return ResursNames::OkpNaim(m_base.Table({TableId::Okp0000, 0}), kodOkp, kei, found);
}

bool WNormBase::ReadExtendedBookResurs(const QByteArray& normKey, const QByteArray& resursKey, const QByteArray& idRes,
                                       QString& name, QByteArray& kei)
{
    return ResursNames::ExtendedBookResurs(m_base.Table({TableId::Resursy, 0}), normKey, resursKey, idRes, name, kei);
}

// The result is true even when there is no current position; the caller recognises that case by
// the empty vector.
bool WNormBase::GetResursyPoz(std::vector<stRV>& rows, bool bCena, bool bNaim)
{
    rows.clear();
    const PositionKey key = CurrentKey();
    if (!key.tip.isEmpty())
        ReadResursParty(key, rows, bCena, bNaim);
    return true;
}

// Reads a position's resources into full rows. Each record is handled in passes: keys are made,
// cache entries found or added, their texts prefetched, and only then rows filled. Names, prices
// and units are looked up once per resource and kept in its cache slot, while consumption, id and
// coefficient belong to the record and are read every time. `take` and `openOnly` drop slots
// before any row exists, so Nomer stays without gaps.
void WNormBase::ReadResursParty(const PositionKey& key, std::vector<stRV>& rows, bool bCena, bool bNaim, bool openOnly,
                                const SlotFilter& take)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* parts = m_base.Table(kPartsTable);
    // This return comes before `rows` is cleared, so with no active table the vector keeps what
    // the caller passed; the clearing in GetResursyPoz is what makes its result empty then.
    if (!parts || !parts->Active())
        return;
    rows.clear();
    // Held in an optional so that one scope covers the whole walk when the DLL is present. Place
    // needs the modes for every new code it prints.
    std::optional<TCommonDLL::ModesScope> modes;
    if (state.CommonDll)
        modes.emplace(*state.CommonDll, m_kodRemont, m_base2022);
    const bool base4 = WNormBaseInfo::IsBase4(TipNormBase);
    const bool mtsn = kindIs('M');
    const QByteArray normKey = normKeyOf(key);
    ResursCache& cache = resursCache();
    const TForm1Lookups lookups(m_form);
    dbf::Table* book = m_base.Table({TableId::Resursy, 0});
    // Most norms have no row in the book: their rows are not looked up there.
    const bool hasBook = ResursNames::ExtendedBookHasNorm(book, normKey);

    const ResursPartLayout layout = ResursPartLayout::Of(*parts, TipNormBase);
    const dbf::Field& kodField = parts->FieldByName("KOD");
    const dbf::Field& rashField = parts->FieldByName(layout.rashField);
    const dbf::Field* idField = parts->FindField("ID_RES");
    // FieldByName is used for fields a base of this kind has to have, FindField for those that may
    // be absent. A null pointer here later switches off the matching part of the row.
    const dbf::Field* keiField = mtsn ? &parts->FieldByName("R_KEI") : nullptr;
    const dbf::Field* kprivField = mtsn ? parts->FindField("R_KPRIV") : nullptr;
    SetRangeResursParty(key);
    parts->First();
    SlotKey bytesKey;
    // A record's fields blank-padded to their widths, in room kept across records.
    QByteArray kodRoom, rashRoom, idRoom, keiRoom, kprivRoom;
    // Takes the part of a repeated field that belongs to slot `l`: for l = 2 and a width of 4
    // these are bytes 8 to 11. The field must already be padded to its full width, because
    // `sliced` does not allow a range beyond the end.
    const auto slice = [](QByteArrayView field, int l, int width) { return field.sliced(qsizetype(l) * width, width); };
    // The range holds the position's records.
    while (!parts->Eof()) {
        const QByteArrayView kod = paddedIn(kodField.Bytes(), qsizetype(layout.N) * layout.W, kodRoom);
        const QByteArrayView rash = paddedIn(rashField.Bytes(), qsizetype(layout.N) * layout.w, rashRoom);
        const QByteArrayView ids =
            idField ? paddedIn(idField->Bytes(), qsizetype(layout.N) * layout.v, idRoom) : QByteArrayView();
        const QByteArrayView keis =
            keiField ? paddedIn(keiField->Bytes(), qsizetype(layout.N) * ResursPartLayout::kKeiWidth, keiRoom)
                     : QByteArrayView();
        const QByteArrayView kprivs =
            kprivField ? paddedIn(kprivField->Bytes(), qsizetype(layout.N) * ResursPartLayout::kKprivWidth, kprivRoom)
                       : QByteArrayView();
        // The record's resources found first, their texts asked for together.
        std::array<size_t, 6> at{};
        std::array<bool, 6> filled{};
        // The working arrays have six places, so slots beyond the sixth are not read even if the
        // layout counts more.
        const int slotCount = std::min(layout.N, 6);
        std::array<SlotKey, 6> keys;
        std::array<bool, 6> keyed{};
        keySlots(layout, kod, slotCount, keys, keyed, cache.resources);
        for (int l = 0; l < slotCount; ++l) {
            if (!keyed[size_t(l)])
                continue;
            const QByteArrayView slot = layout.Slot(kod, l);
            if (take && !take(slot))
                continue;
            // All resources of the record are placed before the first row is filled. The filters
            // stand on both sides of this call: `take` needs only the raw slot bytes and can spare
            // the cache an entry, whereas `openOnly` needs the printed code that Place makes.
            const size_t place = cache.Place(keys[size_t(l)], slot, lookups, TipNormBase);
            if (openOnly && !cache.opens[place])
                continue;
            const ResursCache::Slot* found = &cache.resources.At(place);
            prefetchRange(found, &found->trud4 + 1);
            at[size_t(l)] = place;
            filled[size_t(l)] = true;
        }
        for (int l = 0; l < slotCount; ++l)
            if (filled[size_t(l)]) {
                const ResursCache::Slot& s = cache.resources.At(at[size_t(l)]);
                // Copying a QString shares its data and raises a reference count, which lies in
                // the header just in front of the characters. The request therefore aims 16 bytes
                // before the text, so that header and first characters arrive together.
                __builtin_prefetch(reinterpret_cast<const char*>(s.kod.constData()) - 16);
                __builtin_prefetch(reinterpret_cast<const char*>(s.naim.constData()) - 16);
            }
        for (int l = 0; l < slotCount; ++l) {
            if (!filled[size_t(l)])
                continue;
            const QByteArrayView slot = layout.Slot(kod, l);
            ResursCache::Slot* info = &cache.resources.At(at[size_t(l)]);
            stRV& row = rows.emplace_back();
            // Numbered from 0 in reading order across all records, since the row has already been
            // added when the size is taken.
            row.Nomer = int(rows.size() - 1);
            row.TIP = KeyBytes(slot, 0, 1);
            row.SBOR = KeyBytes(slot, 1, 3);
            // A slot "A012003045" splits into TIP "A", SBOR "012", TABL "003" and POZ "045". In a
            // type 4 base the code ends after the first four bytes, and TABL and POZ stay empty.
            if (!base4) {
                row.TABL = KeyBytes(slot, 4, 3);
                row.POZ = KeyBytes(slot, 7, 3);
            }
            row.Kod = info->kod;
            if (layout.v > 0) {
                const QByteArrayView id = slice(ids, l, layout.v);
                // Equal ids share one stored array, so a repeated id costs a reference and not a
                // new allocation. An id that cannot be made into a key gets its own copy.
                if (!SlotKey::Of(id, bytesKey))
                    row.ID_RES = id.toByteArray();
                else if (const QByteArray* kept = cache.ids.Find(bytesKey))
                    row.ID_RES = *kept;
                else
                    row.ID_RES = cache.ids.Emplace(bytesKey, id.toByteArray());
            }
            const auto consumption = TForm1ResursParty::UnpackedRashod(slice(rash, l, layout.w), layout.w);
            row.Rash = consumption.value;
            row.sRash = consumption.text;

            // CenaValues is a member that GetCenaZona writes its result into, so it is reset for
            // each row; otherwise a resource without a price would show the one before it. The -1
            // marks a price as not found and becomes 0 when the row is filled.
            CenaValues[kCena1] = CenaValues[kCena2] = -1;
            CenaValues[kTrud4] = 0;
            if (bCena) {
                if (!info->priced) {
                    const PositionKey resurs{row.TIP, row.SBOR, KeyPart3(row.TABL), KeyPart3(row.POZ)};
                    if (base4)
                        GetCenaZona(resurs);
                    else
                        CenaValues = readNormativ(resurs, true).values;
                    // The prices go into the slot before any coefficient is applied. Later rows
                    // with the same resource start again from these full values.
                    info->cena1 = CenaValues[kCena1];
                    info->cena2 = CenaValues[kCena2];
                    info->trud4 = CenaValues[kTrud4];
                    info->priced = true;
                }
                CenaValues[kCena1] = info->cena1;
                CenaValues[kCena2] = info->cena2;
                CenaValues[kTrud4] = info->trud4;
            }
            const QChar letter = info->letter;
            // Only bases of type M treat the Cyrillic letter о, in either case, as an OKP code.
            // Its name depends on the norm and consumption, so it is not kept in the slot, and its
            // unit comes from the record's own R_KEI field further down.
            const bool okp = mtsn && (letter == u'о' || letter == u'О');
            QByteArray kei;
            bool slotKei = false; // kei is the slot's own, so is its text
            if (bNaim) {
                bool found = false;
                QString name;
                // The order of the branches matters. ABC names and plain position names depend on
                // the resource alone and are kept in the slot; OKP names and names from the
                // extended book can differ from norm to norm and must be read for each row.
                // `slotKei` records which kind was taken, so that a norm's own unit never lands in
                // the shared slot.
                if (base4 && (letter == u'а' || letter == u'А' || letter == u'w' || letter == u'W')) {
                    if (!info->named) {
                        info->naim = GetAbcNaim(row.SBOR, info->kei, found);
                        info->named = true;
                    }
                    row.Naim = info->naim;
                    kei = info->kei;
                    slotKei = true;
                } else if (okp) {
                    row.Naim = GetOkpNaim(normKey, OkpCodeOfKey(slot), row.sRash, row.ID_RES, kei, found);
                } else if (hasBook && ReadExtendedBookResurs(normKey, StoredKey(row.TIP, row.SBOR, row.TABL, row.POZ),
                                                             row.ID_RES, name, kei)) {
                    row.Naim = name;
                } else {
                    if (!info->named) {
                        const QByteArray u = StoredKey(row.TIP, row.SBOR, row.TABL, row.POZ);
                        // `u` is the key in its stored form, cut again into 1, 3, 3 and 3 bytes,
                        // so the search uses exactly the widths the tables are keyed by.
                        info->naim =
                            GetPositionNaim({u.left(1), u.mid(1, 3), u.mid(4, 3), u.mid(7, 3)}, info->kei, found);
                        info->named = true;
                    }
                    row.Naim = info->naim;
                    kei = info->kei;
                    slotKei = true;
                }
            }
            if (okp)
                kei = slice(keis, l, ResursPartLayout::kKeiWidth).toByteArray();
            // A reduced resource of a base of type "M" is priced at its coefficient.
            if (kprivField && state.CommonDll) {
                try {
                    const QByteArray text = state.CommonDll
                                                ->Upacks_r(slice(kprivs, l, ResursPartLayout::kKprivWidth),
                                                           2 * ResursPartLayout::kKprivWidth)
                                                .trimmed();
                    // A blank coefficient leaves the price alone. Otherwise both prices are
                    // multiplied: 200 at 0.5 gives 100. Only CenaValues changes, not the slot, so
                    // the reduction does not carry over to another record. If the DLL throws while
                    // unpacking, the row keeps its full price.
                    if (!text.isEmpty()) {
                        const long double k = NumberText::readFloatPrefix(QByteArrayView(text));
                        CenaValues[kCena1] *= k;
                        CenaValues[kCena2] *= k;
                    }
                } catch (const ECommonDll&) {
                }
            }
            row.KEI = kei;
            if (!slotKei) {
                row.EdIzm = GetEdIzm(kei);
            } else {
                // The unit's text is tied to the slot only when the slot's own key was used. A
                // separate flag is needed because the name may have been stored earlier without
                // its unit.
                if (!info->unitNamed) {
                    info->edIzm = GetEdIzm(kei);
                    info->unitNamed = true;
                }
                row.EdIzm = info->edIzm;
            }
            // Prices that are zero or negative, the -1 of a missing one included, are shown as 0.
            // Trud4 is passed on unchanged.
            row.Cena1 = CenaValues[kCena1] > 0 ? CenaValues[kCena1] : 0;
            row.Cena2 = CenaValues[kCena2] > 0 ? CenaValues[kCena2] : 0;
            row.Trud4 = CenaValues[kTrud4];
        }
        parts->Next();
    }
    // This correction needs the finished rows, as it works on their codes and prices, and so it
    // comes after the walk.
    if (WResurs::IsKodU(CodePage::fromOem(KeyBytes(key.tip, 0, 1))))
        setCenaResursPoz(key, rows);
}

QString WNormBase::BriefRow::RashText() const
{
    // A brief row carries the packed bytes and the numeric value; the text is unpacked only when
    // somebody asks for it.
    return TForm1ResursParty::UnpackedRashod(QByteArrayView(rashBytes.data(), rashSize), rashSize).text;
}

// Makes both bases take their brief texts from one pool, creating the pool in `other` if it has
// none yet. The briefs already built here refer to the former pool and are dropped; the slots keep
// their strings, so briefOf only has to enter them in the new pool. Rows read before the call
// still carry texts of the former one.
void WNormBase::ShareBriefTexts(const WNormBase& other)
{
    WNormBase& source = const_cast<WNormBase&>(other);
    if (!source.m_briefTexts)
        source.m_briefTexts = std::make_shared<BriefTexts>();
    m_briefTexts = source.m_briefTexts;
    if (m_resursCache)
        m_resursCache->briefs.clear();
}

bool WNormBase::SharesBriefTexts(const WNormBase& other) const
{
    // The first test matters when neither base has a pool: two null pointers are equal but share
    // nothing.
    return m_briefTexts && m_briefTexts == other.m_briefTexts;
}

// A lighter form of ReadResursParty for comparing many norms: no prices, and texts as entries of
// the shared pool. False means that this norm cannot be read in brief, and `rows` is then empty.
// An inactive table gives true with no rows.
bool WNormBase::ReadResursBrief(const PositionKey& key, std::vector<BriefRow>& rows, bool withIds)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    rows.clear();
    dbf::Table* parts = m_base.Table(kPartsTable);
    if (!parts || !parts->Active())
        return true;
    // In these cases a resource's name or unit can depend on the norm, while a brief holds one
    // name and unit per resource.
    if (kindIs('M') || ResursNames::ExtendedBookHasNorm(m_base.Table({TableId::Resursy, 0}), normKeyOf(key)))
        return false;
    const ResursPartLayout layout = ResursPartLayout::Of(*parts, TipNormBase);
    const dbf::Field* idField = withIds && layout.v > 0 ? parts->FindField("ID_RES") : nullptr;
    // Packed consumption and id are copied into fixed arrays inside the row, so a layout with
    // wider fields is refused before anything is copied.
    if (layout.w > int(BriefRow().rashBytes.size()) || (idField && layout.v > int(BriefRow().idBytes.size())))
        return false;
    std::optional<TCommonDLL::ModesScope> modes;
    if (state.CommonDll)
        modes.emplace(*state.CommonDll, m_kodRemont, m_base2022);
    const bool base4 = WNormBaseInfo::IsBase4(TipNormBase);
    ResursCache& cache = resursCache();
    if (!m_briefTexts)
        m_briefTexts = std::make_shared<BriefTexts>();
    BriefTexts& texts = *m_briefTexts;
    const TForm1Lookups lookups(m_form);
    const dbf::Field& kodField = parts->FieldByName("KOD");
    const dbf::Field& rashField = parts->FieldByName(layout.rashField);
    SetRangeResursParty(key);
    parts->First();
    QByteArray kodRoom, rashRoom, idRoom;
    const int slotCount = std::min(layout.N, 6);
    while (!parts->Eof()) {
        const QByteArrayView kod = paddedIn(kodField.Bytes(), qsizetype(layout.N) * layout.W, kodRoom);
        const QByteArrayView rash = paddedIn(rashField.Bytes(), qsizetype(layout.N) * layout.w, rashRoom);
        const QByteArrayView ids =
            idField ? paddedIn(idField->Bytes(), qsizetype(layout.N) * layout.v, idRoom) : QByteArrayView();
        std::array<SlotKey, 6> keys;
        std::array<bool, 6> keyed{};
        keySlots(layout, kod, slotCount, keys, keyed, cache.resources);
        std::array<size_t, 6> found{};
        for (int l = 0; l < slotCount; ++l) {
            if (!keyed[size_t(l)])
                continue;
            const size_t at = cache.Place(keys[size_t(l)], layout.Slot(kod, l), lookups, TipNormBase);
            found[size_t(l)] = at;
            if (at < cache.briefs.size())
                __builtin_prefetch(&cache.briefs[at]);
        }
        for (int l = 0; l < slotCount; ++l) {
            if (!keyed[size_t(l)])
                continue;
            const size_t at = found[size_t(l)];
            // `briefs` is indexed like `resources` but grows later. As every slot of the record
            // has been placed by now, one resize to the present size covers them all, and the new
            // entries start with `briefed` false.
            if (at >= cache.briefs.size())
                cache.briefs.resize(cache.resources.Size());
            if (!cache.briefs[at].briefed)
                briefOf(cache, at, layout.Slot(kod, l), base4, texts);
            const ResursCache::Brief& b = cache.briefs[at];
            BriefRow& row = rows.emplace_back();
            row.slot = uint32_t(at);
            row.kodLower = b.kodLower;
            row.unitKey = b.unitKey;
            row.kodTrimmed = b.kodTrimmed;
            row.naim = b.naim;
            row.unit = b.unit;
            row.kodHash = b.kodHash;
            const QByteArrayView packed = rash.sliced(qsizetype(l) * layout.w, layout.w);
            row.rash = TForm1ResursParty::UnpackedRashodValue(packed, layout.w);
            row.open = b.open;
            row.rashSize = uint8_t(layout.w);
            std::copy(packed.begin(), packed.end(), row.rashBytes.begin());
            if (idField) {
                const QByteArrayView id = ids.sliced(qsizetype(l) * layout.v, layout.v);
                row.idSize = uint8_t(layout.v);
                std::copy(id.begin(), id.end(), row.idBytes.begin());
            }
        }
        parts->Next();
    }
    return true;
}

// Works on two levels. The slot gets its name, unit, lower-case forms and key parts once; the
// brief then gets the pool's entries for them. After ShareBriefTexts only the second half runs
// again. The `named` and `unitNamed` flags are shared with ReadResursParty, so whichever reader
// comes first does the look-up for both.
void WNormBase::briefOf(ResursCache& cache, size_t at, QByteArrayView slot, bool base4, BriefTexts& texts)
{
    ResursCache::Slot* info = &cache.resources.At(at);
    if (!info->briefed) {
        // The unit as ReadResursParty with names takes it.
        const QChar letter = info->letter;
        if (!info->named) {
            bool named = false;
            QString naim;
            QByteArray kei;
            if (base4 && (letter == u'а' || letter == u'А' || letter == u'w' || letter == u'W')) {
                naim = GetAbcNaim(KeyBytes(slot, 1, 3), kei, named);
            } else {
                const QByteArray u = base4 ? StoredKey(KeyBytes(slot, 0, 1), KeyBytes(slot, 1, 3), {}, {})
                                           : StoredKey(KeyBytes(slot, 0, 1), KeyBytes(slot, 1, 3), KeyBytes(slot, 4, 3),
                                                       KeyBytes(slot, 7, 3));
                naim = GetPositionNaim({u.left(1), u.mid(1, 3), u.mid(4, 3), u.mid(7, 3)}, kei, named);
            }
            // GetAbcNaim and GetPositionNaim may grow the cache.
            info = &cache.resources.At(at);
            info->naim = naim;
            info->kei = kei;
            info->named = true;
        }
        if (!info->unitNamed) {
            const QString unit = GetEdIzm(info->kei);
            // Taken anew after the call for the same reason as above; a pointer from before it
            // must not be used.
            info = &cache.resources.At(at);
            info->edIzm = unit;
            info->unitNamed = true;
        }
        info->kodLower = info->kod.toLower();
        info->kodHash = qHash(info->kodLower);
        info->unitKey = info->edIzm.trimmed().toLower();
        info->tip = KeyBytes(slot, 0, 1);
        info->sbor = KeyBytes(slot, 1, 3);
        if (!base4) {
            info->tabl = KeyBytes(slot, 4, 3);
            info->poz = KeyBytes(slot, 7, 3);
        }
        info->briefed = true;
    }
    ResursCache::Brief& b = cache.briefs[at];
    b.kodHash = info->kodHash;
    b.open = info->open;
    b.kodLower = texts.Of(info->kodLower);
    b.unitKey = texts.Of(info->unitKey);
    b.kodTrimmed = texts.Of(info->kod.trimmed());
    b.naim = texts.Of(info->naim);
    b.unit = texts.Of(info->edIzm);
    b.briefed = true;
}

// Like the accessors below that read a slot, this needs a row made by ReadResursBrief of this same
// object, since `slot` is an index into its own cache. The reference points into that cache, so
// copy the string if another read may come before its use.
const QString& WNormBase::BriefKodLower(const BriefRow& row) const
{
    return m_resursCache->resources.At(row.slot).kodLower;
}

size_t WNormBase::BriefKodHash(const BriefRow& row) const
{
    return row.kodHash;
}

const QString& WNormBase::BriefUnitKey(const BriefRow& row) const
{
    return m_resursCache->resources.At(row.slot).unitKey;
}

const QString& WNormBase::BriefKod(const BriefRow& row) const
{
    return m_resursCache->resources.At(row.slot).kod;
}

const QString& WNormBase::BriefUnit(const BriefRow& row) const
{
    return m_resursCache->resources.At(row.slot).edIzm;
}

const QString& WNormBase::BriefNaim(const BriefRow& row) const
{
    return m_resursCache->resources.At(row.slot).naim;
}

// For a type 4 base the last two parts are empty, because briefOf fills them only for the longer
// codes.
PositionKey WNormBase::BriefParts(const BriefRow& row) const
{
    const ResursCache::Slot& s = m_resursCache->resources.At(row.slot);
    return {s.tip, s.sbor, s.tabl, s.poz};
}

void WNormBase::setCenaResursPoz(const PositionKey& key, std::vector<stRV>& rows)
{
    // The norm is read once, and its EdRaszenka serves all the rows.
    const Read norm = readNormativ(key, true);
    for (stRV& row : rows)
        TForm1ResursParty::SpecResursCena(row.Kod, norm.record.Normativ.EdRaszenka, bBUR_MatProchie, row.Cena1,
                                          row.Cena2, row.Trud4);
}
