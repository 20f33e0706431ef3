/*
 * Fills the parts of an export record that are read position by position through WNormBase
 * readers. Open sets up one reader for the open base and decides the zones and the readers of
 * their prices; AddZones then registers those zones with the exporter, and Fill is called for each
 * position. m_zones and m_priceReaders run in parallel, so the same index gives a zone and its
 * reader. Prices may come from a reference base, while codes, resources, labour and gross mass
 * come from the open base.
 */
#include "export/commands/NbExportRecordFiller.h"

#include "core/WNormBaseInfo.h"
#include "core/WString.h"
#include "export/nbexport/NbExportRun.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonRecord.h"
#include "secondbase/WNormBase.h"

#include <QFileInfo>

#include <algorithm>

namespace nbexport {

namespace {

QString valueText(long double value)
{
    return WString::FormatFloat7(value);
}

} // namespace

NbExportRecordFiller::NbExportRecordFiller(TForm1& form, const MainWindowState::stInstall& base,
                                           const RegionState::sRayon& region, const std::optional<PriceBase>& reference)
    : m_form(form), m_base(base), m_region(region), m_reference(reference)
{
}

NbExportRecordFiller::~NbExportRecordFiller() = default;

std::vector<NbExportRecordFiller::Zone> NbExportRecordFiller::ZonesOfRegion(const QString& baseFolder,
                                                                            const QString& rayon)
{
    std::vector<Zone> zones;
    const QString path = StoredPath::resolve(prices::ZonaFilePath(baseFolder));
    if (!QFileInfo::exists(path))
        return zones;
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        // Both sides are trimmed, so blanks that pad a stored code do not spoil the match.
        if (t.FieldByName(u"RAYON").AsText(dbf::TextCodec::Oem).trimmed() != rayon.trimmed())
            continue;
        const QString zona = t.FieldByName(u"ZONA").AsText(dbf::TextCodec::Oem).trimmed();
        if (zona.isEmpty())
            continue;
        // Region "77" with zone "2" gets the source id "77-2", which keeps equal zone codes of
        // different regions apart.
        zones.push_back({zona, prices::RowNameTrimmed(t), rayon.trimmed(), rayon.trimmed() + u'-' + zona});
    }
    t.Close();
    // By code, so that every price map starts with the first zone of the list.
    std::stable_sort(zones.begin(), zones.end(), [](const Zone& a, const Zone& b) { return a.number < b.number; });
    return zones;
}

bool NbExportRecordFiller::Open()
{
    m_mine = std::make_unique<WNormBase>(m_form);
    m_mine->SetInstall(m_base);
    // The open base's reader gets no zone; it serves the codes, resources and gross mass even when
    // prices are read elsewhere.
    m_mine->SetRayon(m_region.RAYON, m_region.RAYON_X, m_region.POYAS, QString());
    if (!m_mine->Open())
        return false;

    // From here on the base and region are those of the prices: the reference when there is one,
    // otherwise the open base.
    const MainWindowState::stInstall& priced = m_reference ? m_reference->install : m_base;
    const QString rayon = m_reference ? m_reference->rayon : m_region.RAYON;
    const QString rayonX = m_reference ? m_reference->rayonX : m_region.RAYON_X;
    const QString poyas = m_reference ? m_reference->poyas : m_region.POYAS;
    m_zones.clear();
    m_priceReaders.clear();
    // A kind "4" region without zones is priced as the region itself, as
    // the window opens such a base without a zone.
    if (WNormBaseInfo::IsBase4(priced.TipNB))
        m_zones = ZonesOfRegion(priced.PathNB, rayon);
    // Each zone needs a reader of its own, because the zone is fixed by SetRayon before Open. They
    // are added in the order of m_zones, which Fill relies on.
    if (!m_zones.empty()) {
        for (const Zone& z : m_zones) {
            auto reader = std::make_unique<WNormBase>(m_form);
            reader->SetInstall(priced);
            reader->SetRayon(rayon, rayonX, poyas, z.number);
            if (!reader->Open())
                return false;
            m_priceReaders.push_back(std::move(reader));
        }
        return true;
    }
    const QString name = m_reference ? rayon.trimmed() : m_region.Naim;
    // The region stands as the single zone, with its code as number and source id. With a
    // reference base, or when the region's name is empty, the code serves as the name too.
    m_zones.push_back({rayon.trimmed(), name.isEmpty() ? rayon.trimmed() : name, rayon.trimmed(), rayon.trimmed()});
    if (!m_reference) {
        m_priceReaders.push_back(nullptr); // the open base's reader
        return true;
    }
    auto reader = std::make_unique<WNormBase>(m_form);
    reader->SetInstall(priced);
    reader->SetRayon(rayon, rayonX, poyas, QString());
    if (!reader->Open())
        return false;
    m_priceReaders.push_back(std::move(reader));
    return true;
}

void NbExportRecordFiller::AddZones(TBaseNbExport& exporter) const
{
    for (const Zone& z : m_zones)
        exporter.AddZone(z.number, z.name, z.region, z.sourceId);
}

long double NbExportRecordFiller::WorkersLabour(const std::vector<TResOfNorm>& resources)
{
    long double sum = 0;
    // With consumptions 2.5 for "З1-10" and 0.8 for "З1000-3" the sum is 2.5. The hyphen in the
    // test matters: a code such as "З10005" still counts.
    for (const TResOfNorm& r : resources)
        if ((r.Kod.startsWith(u'З') || r.Kod.startsWith(u'з')) && !r.Kod.startsWith(u"З1000-", Qt::CaseInsensitive))
            sum += WString::StrToFloat(r.Rashod);
    return sum;
}

void NbExportRecordFiller::PutPrices(QChar tip, const std::array<long double, 9>& v, const QString& zone,
                                     TBaseNbExport& e)
{
    // Zero is a price and is written; only a negative value leaves the zone out of the map.
    const auto put = [&](int price, long double value) {
        if (value >= 0)
            e.Prices[size_t(price)][zone] = valueText(value);
    };
    switch (tip.toUpper().unicode()) {
    case u'З':
        put(ZpRabochih, v[WNormBase::kCena1]);
        return;
    case u'С':
        put(Materialy, v[WNormBase::kCena1]);
        put(Materialy2, v[WNormBase::kCena2]);
        return;
    case u'Х':
        put(EkspluatMashin, v[WNormBase::kCena1]);
        put(ZpMashinistov, v[WNormBase::kCena2]);
        return;
    case u'П':
    case u'Ж':
        put(Materialy, v[WNormBase::kCena1]);
        return;
    default:
        break;
    }
    long double direct = v[WNormBase::kC1];
    // The sum replaces a missing total only if at least one part is there: 100, -1 and 50 in v[1],
    // v[2] and v[4] give 150. If all three are negative, the total stays negative and is not
    // written.
    if (direct < 0 && (v[1] >= 0 || v[2] >= 0 || v[4] >= 0))
        direct = std::max<long double>(v[1], 0) + std::max<long double>(v[2], 0) + std::max<long double>(v[4], 0);
    put(PryamyeZatraty, direct);
    // The index serves both as place in the values and as number of the price map, so the two
    // orders must agree.
    for (int i = 1; i < 5; ++i)
        put(i, v[size_t(i)]);
}

void NbExportRecordFiller::Fill(const QByteArray& key, TBaseNbExport& e)
{
    // A key that cannot be parsed or a position that is not found leaves the record as it was.
    const std::optional<PositionKey> at = PositionKey::FromStored(key);
    if (!at || !m_mine || !m_mine->FindPoz(*at))
        return;
    const QChar tip = CodePage::fromOem(key.left(1)).at(0);
    // The run prints the codes of base type "G" only.
    if (e.m_identity[PozKod].isEmpty())
        SetPrintedCode(e, m_mine->GetKodPoz().trimmed());
    std::vector<WNormBase::stRV> rows;
    m_mine->GetResursyPoz(rows, false, true);
    for (const WNormBase::stRV& r : rows)
        e.Resources.push_back({r.Kod, r.sRash, r.Naim, r.EdIzm});
    // Without resource lines the labour stays unset instead of becoming zero.
    if (!rows.empty()) {
        const QString labour = valueText(WorkersLabour(e.Resources));
        e.m_values[TrudRabochih] = labour;
        e.m_values[TrudStroitel] = labour;
    }

    WNormBase::CenaArray values{};
    long double nr = 0, sp = 0;
    QString netto, brutto, x, y;
    bool mineRead = false;
    for (size_t i = 0; i < m_zones.size(); ++i) {
        // An empty slot stands for the open base's reader, which already is at the position; any
        // other reader must find it first. A zone whose reader lacks the position or its prices is
        // skipped, and the others still go in.
        WNormBase* reader = m_priceReaders[i] ? m_priceReaders[i].get() : m_mine.get();
        if (reader != m_mine.get() && !reader->FindPoz(*at))
            continue;
        if (!reader->GetCenaPoz(values, nr, sp, netto, brutto, x, y))
            continue;
        mineRead = mineRead || reader == m_mine.get();
        PutPrices(tip, values, m_zones[i].number, e);
    }
    // The gross mass of a resource, from the open base.
    if (IsResourceLetter(tip) && (mineRead || m_mine->GetCenaPoz(values, nr, sp, netto, brutto, x, y)))
        e.m_attributes[Brutto] = brutto.trimmed();
}

} // namespace nbexport
