#pragma once
// NbExportRecordFiller: what the base's own tables do not give the whole-base
// export run, per position from the open base through a read-only reader
// (WNormBase): the printed code of a base of type "4" or "M" (the run prints
// those of type "G"); the resource part with codes, consumptions, names and units;
// the workers' labour, summed from the resource part as the card sums it
// (every labour code but the machinists' "З1000-…"); the gross mass of a
// resource; the prices of each zone. The prices come from the open base in
// the window's region or, given a reference base, from that base in its own
// region. A base of type "4" prices in every zone of its region
// (zona.dbf, in the order of their codes); any other base in one zone, the
// region. A value the position lacks is left out.

#include "export/nbexport/TBaseNbExport.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TForm1;
class WNormBase;

namespace nbexport {

class NbExportRecordFiller {
public:
    // A base and the region its prices are read in.
    struct PriceBase {
        MainWindowState::stInstall install;
        QString rayon, rayonX, poyas;
    };
    struct Zone {
        QString number, name, region, sourceId;
    };

    // The open base is `base` in `region`; `reference` the base of the prices
    // when it is not the open one.
    NbExportRecordFiller(TForm1& form, const MainWindowState::stInstall& base, const RegionState::sRayon& region,
                         const std::optional<PriceBase>& reference = std::nullopt);
    ~NbExportRecordFiller();
    NbExportRecordFiller(const NbExportRecordFiller&) = delete;
    NbExportRecordFiller& operator=(const NbExportRecordFiller&) = delete;

    // Opens the readers; false after the box that says why.
    bool Open();
    // The zones whose prices the records hold, in their order.
    const std::vector<Zone>& Zones() const { return m_zones; }
    // Registers the zones with the exporter (TBaseNbExport::AddZone).
    void AddZones(TBaseNbExport& exporter) const;
    // The rest of the record of a position (key as stored: TIP SBOR TABL POZ).
    void Fill(const QByteArray& key, TBaseNbExport& exporter);

    // The zones of a region of a base of type "4" (the rows of zona.dbf of
    // its folder with that RAYON), sorted by code; none without the table.
    static std::vector<Zone> ZonesOfRegion(const QString& baseFolder, const QString& rayon);
    // The workers' labour of resource lines: the consumptions of the codes
    // beginning with "З" or "з", the machinists' ("З1000-…") left out.
    static long double WorkersLabour(const std::vector<TResOfNorm>& resources);
    // The price maps of one zone from the nine values of a position of
    // type letter `tip`: a rate C1..C5 (C1 the sum of C2, C3 and C5 when the
    // file has none), labour its wage, a material its two prices, a machine
    // its operation and its machinists' wage; a negative value none.
    static void PutPrices(QChar tip, const std::array<long double, 9>& values, const QString& zone,
                          TBaseNbExport& exporter);

private:
    TForm1& m_form;
    MainWindowState::stInstall m_base;
    RegionState::sRayon m_region;
    std::optional<PriceBase> m_reference;
    std::unique_ptr<WNormBase> m_mine;
    // One reader a zone, in the order of m_zones (the first may be m_mine).
    std::vector<std::unique_ptr<WNormBase>> m_priceReaders;
    std::vector<Zone> m_zones;
};

} // namespace nbexport
