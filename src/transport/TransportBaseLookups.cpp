/*
 * Answers the transport sources' questions from the open tables and remembers most answers. Units,
 * region fields, group members and material rows are cached at the first question, while ktr.dbf,
 * code splitting and the reference base are asked anew each time. Material draws on the others:
 * the region reader fills the shared m_read, fieldsOf decides which values count as present, and
 * UnitName supplies unit texts. Whoever writes a material's prices must call Forget for it, or
 * Material goes on returning the values read before.
 */
#include "transport/TransportBaseLookups.h"

#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonFields.h"
#include "secondbase/WNormBase.h"
#include "transport/KtrTarif.h"

namespace transport {

// Rows kept at most; beyond it the store starts afresh.
constexpr size_t kMaxLookupRows = 200000;

// The reader is bound to m_read, which must therefore stay declared before m_reader. Price table
// and REP_KOD_TR are looked up once here, so the price file's structure is taken as fixed for the
// object's life.
BaseTransportLookups::BaseTransportLookups(TForm1& form, dbf::Table& positions, dbf::Table* groups, dbf::Table* ktr,
                                           WNormBase* reference)
    : m_form(form), m_positions(positions), m_groups(groups), m_ktr(ktr), m_reference(reference), m_reader(form, m_read)
{
    m_prices = m_reader.PriceTable('c');
    m_hasRepKod = m_prices && m_prices->FindField("REP_KOD_TR");
}

std::optional<QByteArray> BaseTransportLookups::KtrRashod(const QByteArray& number, const QByteArray& rayon)
{
    // A successful find leaves ktr.dbf on the matching row, from which the field below is read.
    if (!m_ktr || !FindKtrForRayon(*m_ktr, number, rayon))
        return std::nullopt;
    return m_ktr->FieldByName("TR_RASHOD").AsString();
}

// Tells which of the two transport fields the price file has for a region, so that Material can
// tell a missing field from an empty value. Without a price file both count as missing. The
// returned reference holds until another region is inserted.
const BaseTransportLookups::Fields& BaseTransportLookups::fieldsOf(const RegionState::sRayon& region)
{
    auto it = m_fields.find(region.RAYON);
    if (it == m_fields.end()) {
        Fields f;
        if (m_prices) {
            const auto has = [&](QByteArrayView component) {
                const QByteArray name = prices::RegionFieldName(region, component);
                return !name.isEmpty() && m_prices->FindField(QLatin1String(name));
            };
            f.tr = has("TR_R");
            f.trPrc = has("TR_PRC_R");
        }
        it = m_fields.insert(region.RAYON, f);
    }
    return *it;
}

QString BaseTransportLookups::UnitName(const QByteArray& kei)
{
    // An empty name is cached too, so an unknown code is not searched again.
    auto it = m_units.find(kei);
    if (it == m_units.end())
        it = m_units.insert(
            kei, WEdIzm::GetEdIzmName(PartOf<MainWindowState>(m_form).ED_IZM_Table.get(), kei).trimmed().toLower());
    return *it;
}

QString BaseTransportLookups::PositionUnit(const PositionKey& key)
{
    const PositionKey k = key.WithUpperTip();
    // The row letter is the fifth part of the key and selects the base row among the rows of one
    // position.
    if (!m_positions.FindKey({k.tip, k.sbor, k.tabl, k.poz, PartOf<MainWindowState>(m_form).RowLetterFirst}))
        return {};
    return UnitName(m_positions.FieldByName("KEI").AsString());
}

// Reads a material's prices for one region, or returns none when the position is not of price kind
// "c" or the reader does not find it. Both outcomes are cached by position and region, so a failed
// look-up costs one read as well.
std::optional<TransportLookups::MaterialRow> BaseTransportLookups::Material(const PositionKey& key,
                                                                            const RegionState::sRayon& region)
{
    const QByteArray stored = key.Position().Stored();
    QHash<QString, std::optional<MaterialRow>>& byRegion = m_rows[stored];
    if (auto it = byRegion.find(region.RAYON); it != byRegion.end())
        return *it;
    // Clearing destroys the map byRegion refers to, so the look-up starts over instead of going on
    // with it. The count is then 0, which keeps the recursion to one step.
    if (m_rowCount >= kMaxLookupRows) {
        m_rows.clear();
        m_rowCount = 0;
        return Material(key, region);
    }
    std::optional<MaterialRow> out;
    if (m_reader.PriceKind(key.tip) == "c") {
        // The region has to be set before the read, since the same reader serves each region in
        // turn.
        m_reader.SetRayon(region);
        if (m_reader.ReadNormativ(key, true) == 1) {
            // Refers into m_read, which the next read overwrites, so the values are copied into
            // row before returning.
            const PositionRecords::stNormativ::stMaterial& m = m_read.Normativ.Material;
            const Fields& fields = fieldsOf(region);
            MaterialRow row;
            row.unit = PositionUnit(key);
            // Fields the price file lacks are left unset in the row and not filled with whatever
            // the record holds.
            if (m_hasRepKod)
                row.repKod = m.REP_KOD_TR;
            if (fields.tr)
                row.tr = m.TR_R;
            if (fields.trPrc)
                row.trPrc = m.TR_PRC_R;
            row.c5 = m_read.Values[4];
            row.tn5 = m_read.Values[7];
            row.s = m.STORE_PRC;
            row.mass = WString::StrToFloat(m_read.MassBrutto);
            // MAS_KEI is converted to the OEM code page, so that it matches the unit codes taken
            // raw from KEI, which share the cache in UnitName.
            row.massUnit = UnitName(CodePage::toOem(m.MAS_KEI));
            out = row;
        }
    }
    ++m_rowCount;
    m_rows[stored].insert(region.RAYON, out);
    return out;
}

// Drops the material's rows of all regions at once and takes their number off the count: with
// three regions cached, m_rowCount falls by 3. A material not cached is ignored.
void BaseTransportLookups::Forget(const PositionKey& key)
{
    if (auto it = m_rows.find(key.Position().Stored()); it != m_rows.end()) {
        m_rowCount -= size_t(it->size());
        m_rows.erase(it);
    }
}

std::vector<PositionKey> BaseTransportLookups::GroupMembers(const QByteArray& ded)
{
    auto it = m_groupsRead.find(ded);
    if (it != m_groupsRead.end())
        return *it;
    std::vector<PositionKey> keys;
    if (m_groups) {
        dbf::Table& t = *m_groups;
        const QList<QByteArray> from{ded, PartOf<MainWindowState>(m_form).RowLetterFirst};
        // The same key as both bounds limits the walk to the base rows of one group.
        t.SetRange(from, from);
        const dbf::Field& tip = t.FieldByName("TIP");
        const dbf::Field& sbor = t.FieldByName("SBOR");
        const dbf::Field& tabl = t.FieldByName("TABL");
        const dbf::Field& poz = t.FieldByName("POZ");
        // The field references are fetched once before the loop and give the values of whichever
        // row is current.
        for (t.First(); !t.Eof(); t.Next())
            keys.emplace_back(tip.AsString(), sbor.AsString(), tabl.AsString(), poz.AsString());
        // Lifted so that later users of the handle see the whole table again.
        t.CancelRange();
    }
    return *m_groupsRead.insert(ded, std::move(keys));
}

std::optional<PositionKey> BaseTransportLookups::SplitKod(const QString& code)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString& tipNB = state.Install.TipNB;
    if (!state.CommonDll || tipNB.isEmpty())
        return std::nullopt;
    ClGetKod::Parts parts;
    if (!ClGetKod(*state.CommonDll, tipNB).SplitKod(code, tipNB.at(0).toLatin1(), false, parts))
        return std::nullopt;
    return PositionKey{parts.tip, parts.sbor, parts.tabl, parts.poz};
}

std::optional<TransportLookups::ReferenceRow> BaseTransportLookups::Reference(const PositionKey& key)
{
    // FindPoz comes first because GetNormativ and CenaValues below give the data of the position
    // it found.
    if (!m_reference || !m_reference->FindPoz(key))
        return std::nullopt;
    const PositionRecords::stNormativ::stMaterial m = m_reference->GetNormativ().Material;
    const WNormBase::CenaArray& prices = m_reference->CenaValues;
    return ReferenceRow{prices[WNormBase::kCena1], prices[WNormBase::kCena2], m.STORE_PRC, m.TR_PRC_R};
}

} // namespace transport
