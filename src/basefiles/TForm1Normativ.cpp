/*
 * Reads one position's row from the price file of its kind and spreads it over a ten-slot value
 * array and the per-kind records. Each read first prepares the search (kind letter, table, labour
 * number), then resets the results, seeks the row and decodes it to the depth asked for. Results
 * go to the shared position state or to a record the caller supplies, and region, base and base
 * type can be overridden. Column positions come from a cache kept in the position state, so
 * readers share it. Reads return 1 for a decoded row and 0 otherwise, and after a 0 the results
 * may be reset or partly filled.
 */
#include "basefiles/TForm1Normativ.h"

#include "basefiles/PositionLookups.h"
#include "basefiles/RecordNumbers.h"
#include "domain/KeyParts.h"

#include "core/NumberText.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WNormBaseInfo.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

#include <cstring>

namespace {

using C = PriceFieldCache::Comp;

// The text of a field as the table gives it, padded with blanks to the
// field's width when it is not empty.
QByteArray padded(const dbf::Field& f)
{
    // An empty text stays empty so that callers can tell it from a text of blanks. Three bytes in
    // a field of width 5 gain two blanks.
    QByteArray text = f.Bytes().toByteArray();
    if (!text.isEmpty() && text.size() < f.Size())
        text.append(QByteArray(f.Size() - text.size(), ' '));
    return text;
}

bool isType(const QString& type, std::initializer_list<const char*> types)
{
    for (const char* t : types)
        if (type == QLatin1StringView(t))
            return true;
    return false;
}

} // namespace

// The result members are references into the shared position state, so every read through this
// reader replaces what other users of that state see.
TForm1Normativ::TForm1Normativ(TForm1& form)
    : m_form(form), m_n(PartOf<PositionState>(form).Normativ), m_v(PartOf<PositionState>(form).CurValues),
      m_extra(PartOf<PositionState>(form).NormativExtra), m_massNetto(PartOf<PositionState>(form).MassNetto),
      m_massBrutto(PartOf<PositionState>(form).MassBrutto), m_trud2Text(PartOf<PositionState>(form).Trud2Text)
{
    PositionState& position = PartOf<PositionState>(m_form);
    if (!position.PriceFields)
        position.PriceFields = std::make_shared<PriceFieldCache>();
}

// Results go into the caller's record, which must outlive the reader because only references are
// kept. The column cache is still the shared one, and m_ownHandles makes prepare take the table
// through PositionLookups::Own.
TForm1Normativ::TForm1Normativ(TForm1& form, PositionRecords::stNormativRead& into)
    : m_form(form), m_n(into.Normativ), m_v(into.Values), m_extra(into.Extra), m_massNetto(into.MassNetto),
      m_massBrutto(into.MassBrutto), m_trud2Text(into.Trud2Text), m_ownHandles(true)
{
    PositionState& position = PartOf<PositionState>(m_form);
    if (!position.PriceFields)
        position.PriceFields = std::make_shared<PriceFieldCache>();
}

TForm1Normativ::TForm1Normativ(TForm1& form, Over over) : TForm1Normativ(form)
{
    m_over = std::move(over);
}

TForm1Normativ::TForm1Normativ(TForm1& form, PositionRecords::stNormativRead& into, Over over)
    : TForm1Normativ(form, into)
{
    m_over = std::move(over);
}

const RegionState::sRayon& TForm1Normativ::rayon() const
{
    const RegionState& regions = PartOf<RegionState>(m_form);
    // The region of a running multi-region read comes first, then the override, then the current
    // region. Both prices and cached columns depend on this order.
    if (m_readRegion)
        return *m_readRegion;
    return m_over.region ? *m_over.region : regions.CurRayon;
}

const QString& TForm1Normativ::baseType() const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The test is on the override base, not on its type text: an override base with an empty type
    // yields an empty type, not the type of the open base.
    return m_over.base ? m_over.baseType : state.Install.TipNB;
}

namespace {
// The position of a letter here is its slot in PriceTables and the number given to PriceTableId,
// so the order must match both.
constexpr char kKinds[] = "ceglmoptuxz";
}

int TForm1Normativ::PriceSlot(char kind)
{
    // strchr also finds the terminating zero, so without the test kind 0 would get slot 11. As it
    // is, 'c' gives 0, 'g' gives 2, and an unknown letter or 0 gives -1.
    const char* at = kind ? std::strchr(kKinds, kind) : nullptr;
    return at ? int(at - kKinds) : -1;
}

char TForm1Normativ::SlotKind(int slot)
{
    // sizeof counts the terminating zero, hence the minus one: slots 0 to 10 have a letter.
    return slot >= 0 && slot < int(sizeof kKinds) - 1 ? kKinds[slot] : '\0';
}

dbf::Table* TForm1Normativ::PriceTable(char kind) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const int slot = PriceSlot(kind);
    if (slot < 0)
        return nullptr;
    const size_t i = size_t(slot);
    dbf::Table* t =
        m_over.base ? m_over.base->Table({MainWindowState::PriceTableId(int(i)), 0}) : state.PriceTables[i].get();
    // A closed table is reported as no table, so callers have one case to handle.
    return t && t->Active() ? t : nullptr;
}

QByteArray TForm1Normativ::PriceKind(QByteArrayView tip) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.CommonDll || tip.isEmpty())
        return {};
    // The library takes the letter in ANSI while keys hold it in OEM. prepare accepts the answer
    // only when it is exactly one byte long.
    return state.CommonDll->TIP_fail(CodePage::oemToAnsi(KeyBytes(tip, 0, 1)));
}

long double TForm1Normativ::packedNumber(dbf::Table& table, int field) const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.CommonDll)
        return 0;
    const dbf::Field& f = *table.Fields(field);
    return RecordNumbers::Packed(f.Bytes(), f.Size());
}

// Decodes one field in the form asked for. During a multi-region read the result is remembered,
// because columns that do not depend on the region would otherwise be decoded again for every
// region.
QString TForm1Normativ::fieldText(dbf::Table& t, int field, TextForm form)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    auto make = [&] {
        const dbf::Field& f = *t.Fields(field);
        switch (form) {
        case TextForm::Latin1:
            return QString::fromLatin1(padded(f));
        case TextForm::Latin1Trimmed:
            return QString::fromLatin1(padded(f)).trimmed();
        case TextForm::Oem:
            return CodePage::fromOem(padded(f));
        case TextForm::OemTrimmed:
            return CodePage::fromOem(padded(f)).trimmed();
        case TextForm::Raw:
            return CodePage::fromOem(f.Bytes());
        case TextForm::Unpacked:
        case TextForm::Whole: {
            // Unlike padded, this fills an empty field up to full width too, so unpacking gets the
            // whole field. Two characters come from each byte: a field of 4 bytes gives 8
            // characters.
            QByteArray raw = f.Bytes().toByteArray();
            raw.append(QByteArray(f.Size() - raw.size(), ' '));
            if (form == TextForm::Whole)
                return CodePage::fromOem(raw);
            try {
                return QString::fromLatin1(state.CommonDll ? state.CommonDll->Upacks_r(raw, 2 * f.Size())
                                                           : QByteArray());
            } catch (const ECommonDll&) {
                // A text the library cannot unpack reads as empty and does not fail the row.
                return QString();
            }
        }
        }
        return QString();
    };
    if (!m_texts)
        return make();
    // Field and form share one number, which stays unique while form values are below 8: field 5
    // with form value 3 gives 43. The record is not part of it, so readIn has to clear the list
    // when it seeks again.
    const int key = field * 8 + int(form);
    for (const MadeText& made : *m_texts)
        if (made.key == key)
            return made.text;
    // The text is returned by value, so later growth of the list cannot invalidate what a caller
    // holds.
    return m_texts->emplace_back(MadeText{key, make()}).text;
}

long double TForm1Normativ::plainNumber(dbf::Table& table, int field) const
{
    return RecordNumbers::Plain(table.Fields(field)->Bytes());
}

long double TForm1Normativ::ReadFloatField(dbf::Table& table, QAnyStringView field, bool packed) const
{
    const int i = table.FieldByName(field).Index();
    return packed ? packedNumber(table, i) : plainNumber(table, i);
}

long double TForm1Normativ::ReadFloatFieldDef(dbf::Table& table, QAnyStringView field, long double def,
                                              bool packed) const
{
    // The default stands in for a missing column only. A column that exists but is empty still
    // goes through the number reader.
    const dbf::Field* f = table.FindField(field);
    if (!f)
        return def;
    return packed ? packedNumber(table, f->Index()) : plainNumber(table, f->Index());
}

bool TForm1Normativ::ReadFlagField(dbf::Table& table, QAnyStringView field, bool def)
{
    const dbf::Field* f = table.FindField(field);
    if (!f)
        return def;
    const QByteArrayView text = f->Bytes();
    // The whole field must equal one of the two marks. A blank flag is false even when def is
    // true, as def covers only a missing column.
    return text == "1" || text == "*";
}

// A search that outlives a single read: ReadNormativRayons prepares it once and passes it to
// readIn for each region, which then seeks only when needed. recNo 0 after a search means the row
// is not there.
struct TForm1Normativ::Sought {
    PositionKey key;
    char kind = 0; // one of PriceSlot's letters; 0 for none
    QByteArray numberText;
    dbf::Table* table = nullptr;
    quint32 recNo = 0; // the row's record once sought
    bool sought = false;
};

TForm1Normativ::Sought TForm1Normativ::prepare(const PositionKey& key)
{
    const QByteArray kind = PriceKind(key.tip);
    return prepare(key, kind.size() == 1 ? kind[0] : '\0');
}

TForm1Normativ::Sought TForm1Normativ::prepare(const PositionKey& key, char kind)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // A letter without a price file is turned into 0 here, so later steps test just s.kind. Such a
    // search has no table.
    Sought s{key, PriceSlot(kind) >= 0 ? kind : '\0', {}, nullptr, 0, false};
    if (!s.kind)
        return s;
    const auto& [tip, sbor, tabl, poz, rost] = key;
    // The number of a labour position: characters 2-7 of its decomposed code.
    if (s.kind == 'l' && state.CommonDll) {
        const QString& type = baseType();
        const char baseKind = type.isEmpty() ? '\0' : type.at(0).toLatin1();
        QByteArray stored = StoredKey(tip, sbor, tabl, poz);
        // Sbor_NORM_up expects the letter in ANSI, and the packed bytes behind it must stay as
        // they are.
        stored[0] = char(CodePage::oemToAnsiByte(static_cast<unsigned char>(stored[0])));
        try {
            QByteArray subtype;
            const QByteArray code = state.CommonDll->Sbor_NORM_up(stored, baseKind);
            // readRow uses this number later to choose the slot for the labour price.
            s.numberText = state.CommonDll->razl_NORM(code, subtype, baseKind).mid(1, 6);
        } catch (const ECommonDll&) {
            s.numberText.clear();
        }
    }
    s.table = PriceTable(s.kind);
    // Another base's tables are its reader's own already.
    if (m_ownHandles && !m_over.base)
        s.table = PositionLookups::Own(m_form, s.table);
    return s;
}

// Resets the results, finds the row and hands it to readRow. The order matters: the reset precedes
// the checks for a kind, an open table and a found row, so a failure there leaves no prices of the
// previous position. An entirely empty key returns before the reset and changes nothing.
int TForm1Normativ::readIn(Sought& s, Depth depth, PriceFieldCache::Fields* fields)
{
    PositionState& position = PartOf<PositionState>(m_form);
    const bool full = depth == Depth::Full;
    const auto& [tip, sbor, tabl, poz, rost] = s.key;
    if (tip.isEmpty() && sbor.isEmpty() && tabl.isEmpty() && poz.isEmpty())
        return 0;
    auto& v = m_v;
    // Prices start at -1, which marks a value the file did not supply, as distinct from a price of
    // 0. Slots 6, 7 and 9 start at 0. Slot 8 is left alone, so a read at depth Prices keeps its
    // earlier value.
    for (int i = 0; i <= 5; ++i)
        v[size_t(i)] = -1;
    v[6] = v[7] = v[9] = 0;
    if (!s.kind)
        return 0;
    static const PositionRecords::stNormativ kDefaults;
    // Full clears every per-kind record, since readRow fills only the one for its kind and the
    // others would keep data of the last position. Pricing clears the unit-rate part alone. At
    // Plain and Prices nothing is cleared here, and members without a column can keep older
    // values.
    if (full) {
        m_n.X.clear();
        m_n.Y.clear();
        m_n.EdRaszenka = kDefaults.EdRaszenka;
        m_n.ZatratyTruda = kDefaults.ZatratyTruda;
        m_n.Material = kDefaults.Material;
        m_n.Mashine = kDefaults.Mashine;
    } else if (depth == Depth::Pricing) {
        m_n.EdRaszenka = kDefaults.EdRaszenka;
    }
    if (!s.table || !s.table->Active())
        return 0;
    try {
        dbf::Table& t = *s.table;
        // Sought again when something moved the cursor since.
        if (!s.sought || t.RecNo() != s.recNo) {
            // The key is sought with its letter in upper case. A miss is stored as record 0, which
            // ends the read below.
            s.recNo = t.FindKeyBytes({UpperLetterView(tip), sbor, tabl, poz}) ? t.RecNo() : 0;
            s.sought = true;
            // Remembered texts are keyed by column only, so those of another record would be
            // returned if they survived a new search.
            if (m_texts)
                m_texts->clear();
        }
        if (s.recNo == 0)
            return 0;
        const char kind = s.kind;
        // Columns resolved by the caller are used as given and must belong to this table, region
        // and base type. Otherwise the cache resolves them from those same four inputs.
        return readRow(t, kind, fields ? *fields : position.PriceFields->For(kind, t, rayon(), baseType()),
                       s.numberText, depth);
    } catch (const dbf::DbfError&) {
        return 0;
    }
}

int TForm1Normativ::ReadNormativ(const PositionKey& key, bool full)
{
    Sought s = prepare(key);
    // Plain decodes the same common columns as Full, such as masses and labour, but skips the
    // labour, material and machine details.
    return readIn(s, full ? Depth::Full : Depth::Plain);
}

int TForm1Normativ::ReadCena(const PositionKey& key)
{
    Sought s = prepare(key);
    // Stops after the price columns of the kind, leaving masses, labour, unit code and energy
    // texts untouched.
    return readIn(s, Depth::Prices);
}

// For callers that know the kind letter and may hold resolved columns, which saves asking the
// library for the kind. A null fields falls back to the cache.
int TForm1Normativ::ReadCena(const PositionKey& key, char kind, PriceFieldCache::Fields* fields)
{
    Sought s = prepare(key, kind);
    return readIn(s, Depth::Prices, fields);
}

// Reads one position for several regions with a shared search, calling each with the region's
// index and the read's result. Every region overwrites the same result members, so the callback
// must take what it needs before it returns. With three regions it runs three times, also when the
// position has no row, then with result 0.
void TForm1Normativ::ReadNormativRayons(const PositionKey& key, Depth depth,
                                        std::span<const RegionState::sRayon> regions,
                                        const std::function<void(size_t, int)>& each)
{
    PositionState& position = PartOf<PositionState>(m_form);
    struct Restore {
        TForm1Normativ& reader;
        // Runs on an exception from the callback as well. m_readRegion points into the caller's
        // span, and a text list left behind would keep serving old texts to later single reads.
        ~Restore()
        {
            reader.m_readRegion = nullptr;
            reader.m_texts.reset();
        }
    } restore{*this};
    Sought s = prepare(key);
    // The fields of every region resolved once for the file and the set.
    std::shared_ptr<PriceFieldCache::RegionSet> set;
    // Without an open table there are no columns to resolve. set stays null, and readIn returns 0
    // before it would need any.
    if (s.table && s.table->Active() && s.kind)
        set = position.PriceFields->ForRegions(s.kind, *s.table, regions, baseType());
    // An engaged list is what switches fieldText to remembering.
    m_texts.emplace();
    for (size_t i = 0; i < regions.size(); ++i) {
        m_readRegion = &regions[i];
        const int result = readIn(s, depth, set ? &set->fields[i] : nullptr);
        each(i, result);
    }
}

// Decodes the current row. Slots 0 to 4 hold the costs C1 to C5, slot 5 holds C5PR_R, slots 6 and
// 7 repeat the main price and its second part for resource kinds, slot 8 is TRUD_2 and slot 9 is
// TRUD_4. A missing required column gives 0, and slots filled before it keep their new values.
int TForm1Normativ::readRow(dbf::Table& t, char kind, PriceFieldCache::Fields& fields, const QByteArray& numberText,
                            Depth depth)
{
    const bool full = depth == Depth::Full;
    auto& v = m_v;
    PositionRecords::stNormativ& n = m_n;
    try {
        const QString& type = baseType();

        // A required number: false when the field is missing.
        auto required = [&](C c, long double& out) {
            const int i = fields.Index(c);
            if (i < 0)
                return false;
            out = packedNumber(t, i);
            return true;
        };
        // An optional number: the member keeps its value without the field.
        auto optional = [&](C c, long double& out) {
            const int i = fields.Index(c);
            if (i >= 0)
                out = packedNumber(t, i);
        };
        // Differs from optional in that a missing column overwrites the member with the default,
        // so no value of an earlier position remains at any depth.
        auto orDefault = [&](C c, long double def) {
            const int i = fields.Index(c);
            return i >= 0 ? packedNumber(t, i) : def;
        };
        auto flag = [&](C c) {
            const int i = fields.Index(c);
            if (i < 0)
                return false;
            const QByteArrayView text = t.Fields(i)->Bytes();
            return text == "1" || text == "*";
        };
        // Text fields: padded (empty stays empty), converted from OEM or not, trimmed or not.
        auto text = [&](C c, bool convert, bool trim, QString missing = {}) {
            const int i = fields.Index(c);
            if (i < 0)
                return missing;
            return fieldText(t, i,
                             convert ? (trim ? TextForm::OemTrimmed : TextForm::Oem)
                                     : (trim ? TextForm::Latin1Trimmed : TextForm::Latin1));
        };
        // A unit code as stored: padded, not converted.
        auto code = [&](C c, QString missing = {}) {
            const int i = fields.Index(c);
            return i < 0 ? missing : fieldText(t, i, TextForm::Oem);
        };
        // Taken without padding. The caller supplies the text for a missing column, which keeps it
        // distinct from an empty one.
        auto rawCode = [&](C c, QString missing) {
            const int i = fields.Index(c);
            return i < 0 ? missing : fieldText(t, i, TextForm::Raw);
        };
        auto plain = [&](C c) {
            const int i = fields.Index(c);
            return i < 0 ? 0.0L : plainNumber(t, i);
        };
        // Mass units of a missing column become empty, while the volume, area and length units
        // become "!", so a reader of the record can tell that the file has no such column.
        auto materialUnits = [&] {
            PositionRecords::stNormativ::stMaterial& m = n.Material;
            m.MAS_N_KEI = code(C::MAS_N_KEI);
            m.MAS_KEI = code(C::MAS_KEI);
            m.VOLUME = plain(C::VOLUME);
            m.VOLUME_KEI = rawCode(C::VOLUME_KEI, QStringLiteral("!"));
            m.AREA = plain(C::AREA);
            m.AREA_KEI = rawCode(C::AREA_KEI, QStringLiteral("!"));
            m.LEN = plain(C::LEN);
            m.LEN_KEI = rawCode(C::LEN_KEI, QStringLiteral("!"));
        };
        // Prices a row as a material. With C5_R 120 and TN5_R 15 in a base of type G, 9 or 1,
        // slots 4 and 6 get 120 and slots 3 and 7 get 15. In other types TN5_R is not looked at:
        // slot 3 becomes 0 and slot 7 becomes -1.
        auto asM = [&] {
            if (!required(C::C5_R, v[4]))
                return false;
            v[6] = v[4];
            if (isType(type, {"G", "9", "1"})) {
                if (!required(C::TN5_R, v[3]))
                    return false;
                v[7] = v[3];
            } else {
                v[3] = 0;
                v[7] = -1;
            }
            return true;
        };

        switch (kind) {
        case 'e':
        case 'z': {
            // C1_R is not read for these kinds, so slot 0 keeps -1.
            if (!required(C::C2_R, v[1]) || !required(C::C3_R, v[2]) || !required(C::C4_R, v[3]) ||
                !required(C::C5_R, v[4]))
                return 0;
            // Slot 5 keeps its -1 when the column is missing.
            optional(C::C5PR_R, v[5]);
            if (WNormBaseInfo::IsMtsn(type)) {
                if (fields.Index(C::X) >= 0)
                    n.X = text(C::X, true, true);
                if (fields.Index(C::Y) >= 0)
                    n.Y = text(C::Y, true, true);
            }
            PositionRecords::stNormativ::stEdRaszenka& r = n.EdRaszenka;
            // These members change only if their column exists; otherwise they hold the defaults
            // readIn set, or older values at the depths that do not reset them.
            if (fields.Index(C::MAS) >= 0)
                r.MAS = text(C::MAS, true, true);
            if (fields.Index(C::MAS_KEI) >= 0)
                r.MAS_KEI = code(C::MAS_KEI);
            if (fields.Index(C::MAS_NAIM) >= 0)
                r.MAS_NAIM = text(C::MAS_NAIM, true, true);
            break;
        }
        case 'u': {
            for (C c : {C::C1_R, C::C2_R, C::C3_R, C::C4_R, C::C5_R})
                if (!required(c, v[size_t(c - C::C1_R)]))
                    return 0;
            PositionRecords::stNormativ::stEdRaszenka& r = n.EdRaszenka;
            // A fresh record supplies the defaults, so every number below is assigned whether or
            // not its column exists.
            const PositionRecords::stNormativ::stEdRaszenka d;
            r.NR_R = orDefault(C::NR_R, d.NR_R);
            r.NR_KF_R = orDefault(C::NR_KF_R, d.NR_KF_R);
            r.NR_PRC_R = orDefault(C::NR_PRC_R, d.NR_PRC_R);
            r.SP_R = orDefault(C::SP_R, d.SP_R);
            r.SP_KF_R = orDefault(C::SP_KF_R, d.SP_KF_R);
            r.SP_PRC_R = orDefault(C::SP_PRC_R, d.SP_PRC_R);
            r.PR_R = orDefault(C::PR_R, d.PR_R);
            r.PR_PRC_R = orDefault(C::PR_PRC_R, d.PR_PRC_R);
            r.OBORUD_R = orDefault(C::OBORUD_R, d.OBORUD_R);
            r.C1NOOB_R = orDefault(C::C1NOOB_R, d.C1NOOB_R);
            r.C3PR_R = orDefault(C::C3PR_R, d.C3PR_R);
            r.C4PR_R = orDefault(C::C4PR_R, d.C4PR_R);
            r.TR4PR_R = orDefault(C::TR4PR_R, d.TR4PR_R);
            r.C5PR_R = orDefault(C::C5PR_R, d.C5PR_R);
            r.TN5PR_R = orDefault(C::TN5PR_R, d.TN5PR_R);
            r.C5VSM_R = orDefault(C::C5VSM_R, d.C5VSM_R);
            r.TN5VSM_R = orDefault(C::TN5VSM_R, d.TN5VSM_R);
            r.USENRB_R = flag(C::USENRB_R);
            r.NR_BAS_R = orDefault(C::NR_BAS_R, d.NR_BAS_R);
            r.USESPB_R = flag(C::USESPB_R);
            r.SP_BAS_R = orDefault(C::SP_BAS_R, d.SP_BAS_R);
            r.USENRT_R = flag(C::USENRT_R);
            r.NR_TEK_R = orDefault(C::NR_TEK_R, d.NR_TEK_R);
            r.USESPT_R = flag(C::USESPT_R);
            r.SP_TEK_R = orDefault(C::SP_TEK_R, d.SP_TEK_R);
            r.NR_CUR_R = orDefault(C::NR_CUR_R, d.NR_CUR_R);
            r.SP_CUR_R = orDefault(C::SP_CUR_R, d.SP_CUR_R);
            r.KNRCUR_R = orDefault(C::KNRCUR_R, d.KNRCUR_R);
            r.KSPCUR_R = orDefault(C::KSPCUR_R, d.KSPCUR_R);
            r.C3PRCR_R = orDefault(C::C3PRCR_R, d.C3PRCR_R);
            r.C4PRCR_R = orDefault(C::C4PRCR_R, d.C4PRCR_R);
            r.C5PRCR_R = orDefault(C::C5PRCR_R, d.C5PRCR_R);
            r.K3PRCR_R = orDefault(C::K3PRCR_R, d.K3PRCR_R);
            r.K4PRCR_R = orDefault(C::K4PRCR_R, d.K4PRCR_R);
            r.K5PRCR_R = orDefault(C::K5PRCR_R, d.K5PRCR_R);
            r.C4CUR_R = orDefault(C::C4CUR_R, d.C4CUR_R);
            r.C5PLST_R = orDefault(C::C5PLST_R, d.C5PLST_R);
            r.C5OSNV_R = orDefault(C::C5OSNV_R, d.C5OSNV_R);
            r.C3OSNV_R = orDefault(C::C3OSNV_R, d.C3OSNV_R);
            r.OBTEX_R = orDefault(C::OBTEX_R, d.OBTEX_R);
            r.OBING_R = orDefault(C::OBING_R, d.OBING_R);
            r.TEXEKPOK = orDefault(C::TEXEKPOK, d.TEXEKPOK);
            // A coefficient of 0, as an empty field may give, or below is stored as -1 to mean not
            // set: 0 becomes -1, while 0.85 stays. SP_KF_R follows the same rule.
            if (r.NR_KF_R < 1e-7L)
                r.NR_KF_R = -1;
            if (r.SP_KF_R < 1e-7L)
                r.SP_KF_R = -1;
            r.VKL_NR_SP = true;
            break;
        }
        case 't': {
            // The plus one keeps C2_R in slot 1, in line with the other kinds; slot 0 stays at -1.
            for (C c : {C::C2_R, C::C3_R, C::C4_R, C::C5_R})
                if (!required(c, v[size_t(c - C::C2_R + 1)]))
                    return 0;
            PositionRecords::stNormativ::stEdRaszenka& r = n.EdRaszenka;
            optional(C::NR_R, r.NR_R);
            optional(C::NR_PRC_R, r.NR_PRC_R);
            optional(C::SP_R, r.SP_R);
            optional(C::SP_PRC_R, r.SP_PRC_R);
            // Here only "*" counts as set, unlike the flag reader above, which also takes "1".
            if (fields.Index(C::VKL_NR_SP) >= 0)
                r.VKL_NR_SP = t.Fields(fields.Index(C::VKL_NR_SP))->Bytes() == "*";
            optional(C::K_MAS_N_B, r.K_MAS_N_B);
            v[6] = v[7] = -1;
            break;
        }
        case 'l': {
            v[7] = -1;
            long double price = 0;
            if (!required(C::C2_R, price))
                return 0;
            const long number = NumberText::readIntPrefix(numberText.trimmed());
            // The labour number decides whose cost this is: 1023 puts the price into slot 3, 35
            // into slot 1. The slot not chosen keeps -1, and slot 6 has the price in both cases.
            v[number >= 1000 ? 3 : 1] = price;
            v[6] = price;
            if (full) {
                // The coefficient is neutral at 1 when the file has no K2_R column.
                n.ZatratyTruda.K2_R = 1;
                optional(C::K2_R, n.ZatratyTruda.K2_R);
                n.ZatratyTruda.RAZRYAD.clear();
                if (const int i = fields.Index(C::RAZRYAD); i >= 0)
                    n.ZatratyTruda.RAZRYAD = fieldText(t, i, TextForm::Raw);
            }
            break;
        }
        case 'm':
            if (!asM())
                return 0;
            break;
        case 'x': {
            // Machine prices come from C3_X and C4_X, and both are required. Slot 9 keeps 0 when
            // there is no TRUD_4.
            if (!required(C::C3_X, v[2]) || !required(C::C4_X, v[3]))
                return 0;
            v[6] = v[2];
            v[7] = v[3];
            optional(C::TRUD_4, v[9]);
            if (full)
                readMashine(t, fields);
            break;
        }
        case 'g':
            // The price column is C5_P here, and there is no second part, which the -1 in slot 7
            // records.
            if (!required(C::C5_P, v[4]))
                return 0;
            v[6] = v[4];
            v[7] = -1;
            break;
        case 'c':
        case 'p':
        case 'o': {
            // A price list or equipment whose own file has the region's TN5_R is priced as a material.
            const bool likeC = kind == 'c' || fields.Index(C::TN5_R) >= 0;
            if (likeC) {
                if (!asM())
                    return 0;
                if (full) {
                    PositionRecords::stNormativ::stMaterial& m = n.Material;
                    m.CLASS = text(C::CLASS, true, true);
                    m.KTR = text(C::KTR, true, true);
                    m.REP_KOD_TR = text(C::REP_KOD_TR, true, true);
                    m.STORE_R = orDefault(C::STORE_R, 0);
                    m.STORE_PRC = orDefault(C::STORE_PRC, 0);
                    m.TR_R = orDefault(C::TR_R, 0);
                    m.TR_PRC_R = orDefault(C::TR_PRC_R, 0);
                    materialUnits();
                }
                break;
            }
            if (!required(C::C5_O, v[4]))
                return 0;
            // Ends with the same slots as a material without TN5_R, so users of the values need
            // not know which column the price came from.
            v[6] = v[4];
            v[3] = 0;
            v[7] = -1;
            // Equipment priced this way gets no units, and its material part stays at the defaults
            // set by readIn.
            if (full && kind == 'p')
                materialUnits();
            break;
        }
        default:
            return 0;
        }

        // Leaving here keeps the masses, texts and slot 8 of an earlier read, so callers at this
        // depth must not use them.
        if (depth == Depth::Prices)
            return 1;
        if (depth == Depth::Pricing) {
            // Pricing needs the labour number but not its text, so the unpacking is skipped.
            const int i = fields.Index(C::TRUD_2);
            v[8] = i >= 0 ? packedNumber(t, i) : 0;
            return 1;
        }

        // What every kind may have.
        m_massNetto.clear();
        m_massBrutto.clear();
        // The flags tell a missing column from one that is present but empty; both give an empty
        // text. They are cleared first because Plain does not reset the record.
        n.MAS_N_Given = false;
        n.MAS_Given = false;
        if (const int i = fields.Index(C::MAS); i >= 0) {
            m_massBrutto = fieldText(t, i, TextForm::Oem);
            n.MAS_Given = true;
        }
        if (const int i = fields.Index(C::MAS_N); i >= 0) {
            m_massNetto = fieldText(t, i, TextForm::Oem);
            n.MAS_N_Given = true;
        }
        // Read after MAS on purpose of precedence: when a file has both columns, MAS_B replaces
        // the gross mass taken from MAS.
        if (const int i = fields.Index(C::MAS_B); i >= 0) {
            m_massBrutto = fieldText(t, i, TextForm::Oem);
            n.MAS_Given = true;
        }
        m_trud2Text.clear();
        v[8] = 0;
        if (const int i = fields.Index(C::TRUD_2); i >= 0) {
            // TRUD_2 is kept twice, as unpacked text and as the number in slot 8. Without the
            // column they are empty and 0.
            m_trud2Text = fieldText(t, i, TextForm::Unpacked);
            v[8] = packedNumber(t, i);
        }
        m_extra.U_KOD.clear();
        m_extra.HasU_KOD = false;
        if (const int i = fields.Index(C::U_KOD); i >= 0) {
            m_extra.HasU_KOD = true;
            m_extra.U_KOD = fieldText(t, i, TextForm::Unpacked);
        }
        m_extra.ENERG.clear();
        m_extra.HasENERG = false;
        if (const int i = fields.Index(C::ENERG); i >= 0) {
            m_extra.HasENERG = true;
            // ENERG is converted as stored and at full width, not unpacked like U_KOD.
            m_extra.ENERG = fieldText(t, i, TextForm::Whole);
        }
        return 1;
    } catch (const dbf::DbfError&) {
        // A table error partway through the row leaves the slots and members read so far in place,
        // so results count only after a return of 1.
        return 0;
    }
}

// Reads just the machine part from a table the caller chose, moving that table's cursor. Price
// slots are not touched, and there is no catch here, so a table error reaches the caller.
int TForm1Normativ::ReadMashineFields(dbf::Table& t, const PositionKey& key, PriceFieldCache::Fields& fields)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    if (!t.FindKey({UpperLetter(tip), sbor, tabl, poz}))
        return 0;
    readMashine(t, fields);
    return 1;
}

// Assigns every member it handles, with 0, an empty text or "!" for a missing column, so it needs
// no reset beforehand. ReadMashineFields relies on that.
void TForm1Normativ::readMashine(dbf::Table& t, PriceFieldCache::Fields& fields)
{
    PositionRecords::stNormativ::stMashine& m = m_n.Mashine;
    auto number = [&](C c) {
        const int i = fields.Index(c);
        return i < 0 ? 0.0L : packedNumber(t, i);
    };
    m.AMORT_X = number(C::AMORT_X);
    m.RTO_X = number(C::RTO_X);
    m.ZAMENA_X = number(C::ZAMENA_X);
    m.SMAZKA_X = number(C::SMAZKA_X);
    m.ZPB_X = number(C::ZPB_X);
    // Ties one energy part of the record to its four columns, so a single loop serves all five.
    // The reference writes straight into m_n.Mashine.
    struct Energy {
        PositionRecords::stNormativ::stMashine::stEnergy& part;
        C kod, kei, rash, price;
    };
    for (const Energy& e : {Energy{m.BENZ, C::BENZ_KOD, C::BENZ_KEI, C::BENZ_RASH, C::BENZ_X},
                            Energy{m.DT, C::DT_KOD, C::DT_KEI, C::DT_RASH, C::DT_X},
                            Energy{m.ELECT, C::ELECT_KOD, C::ELECT_KEI, C::ELECT_RASH, C::ELECT_X},
                            Energy{m.AIR, C::AIR_KOD, C::AIR_KEI, C::AIR_RASH, C::AIR_X},
                            Energy{m.HYDRA, C::HYDRA_KOD, C::HYDRA_KEI, C::HYDRA_RASH, C::HYDRA_X}}) {
        const int kod = fields.Index(e.kod);
        e.part.KOD = kod < 0 ? QString() : fieldText(t, kod, TextForm::OemTrimmed);
        const int kei = fields.Index(e.kei);
        e.part.KEI = kei < 0 ? QStringLiteral("!") : fieldText(t, kei, TextForm::Raw);
        e.part.RASH = number(e.rash);
        e.part.X = number(e.price);
    }
    m.NR_X = number(C::NR_X);
    m.NR_PRC_X = number(C::NR_PRC_X);
    m.SP_X = number(C::SP_X);
    m.SP_PRC_X = number(C::SP_PRC_X);
}
