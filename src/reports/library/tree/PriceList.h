#pragma once
// The tree of a resource price list: a node element a chosen contents node
// (with "PrintOglavl"), a resource element a position that passes the
// filters, always a child of the root, with its prices in the chosen
// regions at current or at base prices. Pure over what a reader gives.

#include "core/CcReportElement.h"
#include "reports/library/tree/VypuskTekCenaRes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace reporttree {

// A chosen region with its base-price region, each by a key the reader
// tells regions apart by (not printed); the periods of both (PERIOD_W) for
// the root's attributes.
struct PriceListRayon {
    QString rayon, naim, kodRayon, baseRayon;
    QString period, basePeriod;
};

// One position as the current-position record holds it, texts as Windows
// text. The optional fields are absent when the table has no such field.
struct PriceListPosition {
    QString tip, sbor, tabl, poz;
    QString displayCode;
    std::optional<QString> ded, altNorm, srcNorm;
    QString nn, name, nameBegin, nameEnd, edIzm;
    QString status, edition;
    bool predstavitel = false; // a material that stands for others
    QString massaBrutto, massaNetto, massaBruttoEdIzm, massaNettoEdIzm;
    // materials
    QString classGruza, ktr, repKodTr;
    long double storePrc = 0;
    // machines: BENZ, DT, ELECT, AIR, HYDRA
    long double trud4 = 0;
    std::array<QString, 5> energyKod, energyKei;
    std::array<long double, 5> energyRash{};
};

// The position read for one region.
struct PriceListPrices {
    QString c1Text, c2Text;
    long double c1 = 0;
    long double storeVal = 0, transpVal = 0, transpPrc = 0;
    // AMORT, RTO, ZAMENA, SMAZ_MAT, ZPB, NR, NR_PRC, SP, SP_PRC, BENZ_C, DT_C,
    // ELECT_C, AIR_C, HYDRA_C
    std::array<long double, 14> machine{};
};

struct PriceListNode {
    QString name;
    std::optional<QString> id, ded;
    QString vid; // empty when the node's base row is missing: "RazdelNone"
};

// What the walk reads from the open base.
class PriceListSource {
public:
    virtual ~PriceListSource() = default;
    virtual PriceListNode Node(const QString& nodeId) = 0;
    // The base rows of the node's positions in PORYADOK order.
    virtual std::vector<PriceListPosition> NodePositions(const QString& nodeId) = 0;
    // The base rows whose type letter is one of `letters` (Windows text).
    virtual std::vector<PriceListPosition> KindPositions(const QStringList& letters) = 0;
    // The position read once for every listed region, in their order.
    virtual std::vector<PriceListPrices> Prices(const PriceListPosition& position, const QStringList& rayons) = 0;
    virtual bool InFileFilter(const QString& displayCode) = 0;
    virtual QString BaseType() = 0;
    // True once the walk is to end (its positions then go unread).
    virtual bool Cancelled() { return false; }
};

enum class PriceLevel { Current, Base };

struct PriceListRun {
    std::vector<PriceListRayon> rayons;
    PriceLevel level = PriceLevel::Current;
    bool singleBasePrice = false;
    QStringList nodes;
};

// The common beginning of the name with ":" as "AddDvoetochie" asks.
QString PriceListNameBegin(const QString& nameBegin, bool addDvoetochie);

// The prices of one region as a current-price or base-price release writes
// them; `rayon` and `base` are the region's and its base-price region's reads.
void AddCurrentPrices(CcReportElement& element, const PriceListRayon& region, const PriceListPrices& rayon,
                      const PriceListPrices& base, bool leaveOutBase, int indexDigits, const QString& suffix);
void AddBasePrices(CcReportElement& element, const PriceListPosition& position, const PriceListRayon& region,
                   const PriceListPrices& rayon, const QString& suffix);
// True when C1 is zero (below 1e-8) in every read; true for none.
bool IsC1ZeroInRegions(const std::vector<PriceListPrices>& reads);

bool AddPriceListResource(CcReportElement& root, const PriceListPosition& position, PriceListSource& source,
                          const VypuskTekCenaResParams& p, const PriceListRun& run);
bool AddPriceListByNodes(CcReportElement& root, PriceListSource& source, const VypuskTekCenaResParams& p,
                         const PriceListRun& run);
// False, nothing added, when no kind is chosen.
bool AddPriceListByKinds(CcReportElement& root, PriceListSource& source, const VypuskTekCenaResParams& p,
                         const PriceListRun& run);

// ---- the release's root and template ----

// Base prices: false; current prices: true for one region, else whether
// every region has the first one's base-price region.
bool PriceListSingleBasePrice(const std::vector<PriceListRayon>& rayons, PriceLevel level);

enum class PriceListKind { Materials, Machines, Other };
// By contents: the top-level node of the first chosen node against the keys
// of "Материалы, изделия и конструкции", "Оборудование", "Эксплуатация машин"
// (an empty top: no node chosen). By kinds: С alone materials, Х alone
// machines.
PriceListKind PriceListKindByNodes(const QString& topId, const QString& keyMaterialy, const QString& keyOborudovanie,
                                   const QString& keyExplMashin);
PriceListKind PriceListKindByKinds(const VypuskTekCenaResParams& p);
// One of the eight workbook templates.
QString PriceListTemplate(PriceLevel level, bool singleBasePrice, bool lorvikForm, PriceListKind kind);

// The texts of nb.ini's section "Version" and the base's money unit.
struct PriceListBaseTexts {
    QString baseCostDate, moneyUnit, name, number;
};
// The root's attributes; `run.singleBasePrice` as decided above. With the
// regions across (PrintVerticalCheck off) every chosen region, one too, adds
// Rayon_Name<j>, Rayon_Code<j>, DateTekRayon<j>, DateBaseRayon<j>: the
// templates name each group of price columns by its region and show only
// the groups of the regions chosen.
void SetPriceListRootAttributes(CcReportElement& root, const VypuskTekCenaResParams& p, const PriceListRun& run,
                                const PriceListBaseTexts& base);

} // namespace reporttree
