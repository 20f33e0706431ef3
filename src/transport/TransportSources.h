#pragma once
// The seven sources of the transport costs TR of one material in one region,
// and the percent P stored with them, tried in order 1 to 7 by the price
// calculation (TransportPriceRun.h). Each is a pure function of its inputs
// and of the look-ups below; amounts are long double, "positive" means above
// 1e-10, and values are taken to n places halves away from zero.
//
// 1 GetTRTekResurs             the material's own TR of the region
// 2 CheckTransportParams       the tariff of its calculation x its gross mass
// 3 GetTRFromPredstavitel      its representative's TR, scaled by the masses
// 4 GetTRMassaBForEdIzm        as 2, the mass taken from the unit ("кг", "т")
// 5 GetTRProcentFromTekResurs  its own transport percent of the region
// 6 GetTRProcentTR             a percent from the reference base, or averaged
//                              over its contents group in the region
// 7 GetTRUserProcentTR         the one percent of the settings
//
// Sources 2 and 4 write their findings into the protocol: each adds 1 to the
// counter and, with a list, its line ("%d: <code> ...\n").

#include "domain/PositionKey.h"
#include "ground/RegionState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace transport {

// What the sources read beyond the material's own values.
class TransportLookups {
public:
    virtual ~TransportLookups() = default;

    // TR_RASHOD of calculation `number` (stored text) for the region
    // `rayon`: its own row of kind "И", else the one of "*"; none without.
    virtual std::optional<QByteArray> KtrRashod(const QByteArray& number, const QByteArray& rayon) = 0;

    // A row of the materials price file read for a region.
    struct MaterialRow {
        QString unit;                     // the position's unit name, trimmed, lower case
        std::optional<QString> repKod;    // REP_KOD_TR; none without the field
        std::optional<long double> tr;    // TR_R of the region; none without the field
        std::optional<long double> trPrc; // TR_PRC_R of the region; none without the field
        long double c5 = 0, tn5 = 0, s = 0;
        long double mass = 0; // gross mass
        QString massUnit;     // its unit name, trimmed, lower case
    };
    // None when the file has no row of the key (or the key is not a material's).
    virtual std::optional<MaterialRow> Material(const PositionKey& key, const RegionState::sRayon& region) = 0;
    // The materials' keys on the base rows bound to a contents node, in
    // positions-table order.
    virtual std::vector<PositionKey> GroupMembers(const QByteArray& ded) = 0;
    // A code split for the open base's kind; none when it does not split.
    virtual std::optional<PositionKey> SplitKod(const QString& code) = 0;

    // The same position in the reference base, in its region.
    struct ReferenceRow {
        long double c5 = 0, tn5 = 0, s = 0, p = 0;
    };
    virtual std::optional<ReferenceRow> Reference(const PositionKey& key) = 0;
};

// One material in one region.
struct SourceInput {
    int vidCena = 1; // 1 the estimate price is computed, 2 the release price
    long double c5 = 0, tn5 = 0;
    long double s = 0;           // STORE_PRC
    long double tr0 = 0, p0 = 0; // TR_R, TR_PRC_R of the region
    long double mass = 0;        // gross mass
    QString massUnit;            // lower case, trimmed
    QString unit;                // lower case, trimmed
    QString ktr;                 // trailing blanks removed
    PositionKey key;
    QByteArray ded;
    RegionState::sRayon region;
    int regionIndex = 0; // among the chosen regions
    QString displayCode;
    bool saveTrPrc = false; // SaveTrPrcInNB
    int vidProcent = 0;
    long double procentTR = 0;
};

struct SourceResult {
    bool ok = false;
    long double tr = 0, p = 0;
};

struct SourceProtocol {
    QStringList* lines = nullptr;
    int& counter;
};

SourceResult GetTRTekResurs(const SourceInput& in);
SourceResult CheckTransportParams(const SourceInput& in, TransportLookups& lookups, SourceProtocol protocol);
// Source 2 over a look-up of the tariff alone (KtrRashod's contract).
using KtrRashodLookup = std::function<std::optional<QByteArray>(const QByteArray& number, const QByteArray& rayon)>;
SourceResult CheckTransportParams(const SourceInput& in, const KtrRashodLookup& rashod, SourceProtocol protocol);
SourceResult GetTRFromPredstavitel(const SourceInput& in, TransportLookups& lookups);
SourceResult GetTRMassaBForEdIzm(const SourceInput& in, TransportLookups& lookups, SourceProtocol protocol);
SourceResult GetTRProcentFromTekResurs(const SourceInput& in);
SourceResult GetTRProcentTR(const SourceInput& in, TransportLookups& lookups);
SourceResult GetTRUserProcentTR(const SourceInput& in);

// The transport costs contained in an estimate price: the release price
// left after the storage share and the transport share, times p percent.
long double CalcTRFromSmetCena(long double c5, long double s, long double p);

// Splits an estimate price a with release price b and storage percent s:
// the storage costs (2 places) and the transport costs (not rounded); false
// when a, b or s is not positive or the storage costs leave nothing.
bool CalcTRFromProcent(long double a, long double b, long double s, long double& storage, long double& tr);

// Which sources are tried (the switches of the settings).
struct SourceSwitches {
    bool s1 = true, s2 = true, s3 = false, s4 = false, s5 = false, s6 = false, s7 = false;
};

// The sources in order, each tried only when switched on and no earlier one
// succeeded; the number of the one that did (0: none) with its result.
struct FirstSource {
    int source = 0;
    SourceResult result;
};
FirstSource TryTransportSources(const SourceInput& in, const SourceSwitches& on, TransportLookups& lookups,
                                SourceProtocol protocol);

} // namespace transport
