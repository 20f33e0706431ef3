/*
 * Turns price list positions into elements of a report tree, for a release in current or in base
 * prices. AddPriceListByNodes and AddPriceListByKinds walk the positions of a PriceListSource and
 * hand each one to AddPriceListResource, which filters it, reads its prices for the run's regions
 * and appends its element. The remaining functions choose the template and fill the root's
 * attributes. The root and the positions number the region columns by the same index in
 * run.rayons, so that list must not change between the calls.
 */
#include "reports/library/tree/PriceList.h"

#include "core/Rounding.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "reports/library/tree/ReportTrees.h"
#include "reports/library/tree/VypuskTree.h"

#include <cmath>
#include <map>

namespace reporttree {

namespace {

bool IsZero(long double v)
{
    // Prices are floating point, so anything closer to zero than 1e-8 counts as no price; this
    // also guards the division for the index.
    return std::fabs(double(v)) < 1e-8;
}

// The order of both tables is tied to the arrays they label: entry i names energyKod[i],
// energyKei[i] and energyRash[i], or machine[i]. Moving a name would put values under the wrong
// attribute.
const char* const kEnergy[5] = {"BENZ", "DT", "ELECT", "AIR", "HYDRA"};
const char* const kMachine[14] = {"AMORT", "RTO",    "ZAMENA", "SMAZ_MAT", "ZPB",     "NR",    "NR_PRC",
                                  "SP",    "SP_PRC", "BENZ_C", "DT_C",     "ELECT_C", "AIR_C", "HYDRA_C"};

// The reads of one position: every chosen region and every base-price region,
// in one read.
class Reads {
public:
    // Each code is asked for once, however many regions share it: regions A and C, both with base
    // B, give the codes A, B, C. The answers are matched to the codes by index, so the source has
    // to keep their order; codes beyond the end of a shorter answer get no entry.
    Reads(PriceListSource& source, const PriceListPosition& position, const std::vector<PriceListRayon>& rayons)
    {
        QStringList codes;
        for (const PriceListRayon& r : rayons) {
            if (!codes.contains(r.rayon))
                codes << r.rayon;
            if (!codes.contains(r.baseRayon))
                codes << r.baseRayon;
        }
        const std::vector<PriceListPrices> read = source.Prices(position, codes);
        for (int i = 0; i < codes.size() && size_t(i) < read.size(); ++i)
            m_byCode[codes[i]] = read[size_t(i)];
    }
    // A code without an entry yields the default-constructed m_none. The reference points into
    // this object and is valid only while it lives.
    const PriceListPrices& Of(const QString& code) const
    {
        const auto it = m_byCode.find(code);
        return it == m_byCode.end() ? m_none : it->second;
    }

private:
    std::map<QString, PriceListPrices> m_byCode;
    PriceListPrices m_none;
};

// With `base` the regions' base-price regions are examined instead of the regions themselves. An
// empty region list gives true.
bool AllZero(const Reads& reads, const std::vector<PriceListRayon>& rayons, bool base)
{
    std::vector<PriceListPrices> list;
    for (const PriceListRayon& r : rayons)
        list.push_back(reads.Of(base ? r.baseRayon : r.rayon));
    return IsC1ZeroInRegions(list);
}

// The ticked conditions are alternatives, so one match is enough, and with none ticked no position
// passes. A position with `predstavitel` set passes by that tick whatever its status is.
bool StatusAccepted(const PriceListPosition& pos, const VypuskTekCenaResParams& p)
{
    const QString s = pos.status.trimmed();
    return (p.checkNoStatus && s.isEmpty()) || (p.checkZayavka && s == QStringLiteral("З")) ||
           (p.checkKorzina && s == QStringLiteral("К")) || (p.checkResursPredstavitel && pos.predstavitel);
}

bool Marked(const PriceListPosition& pos, const VypuskTekCenaResParams& p)
{
    if (!p.marker)
        return false;
    // The edition marker takes precedence: when it is on, the status choice is not looked at.
    if (p.versionMarker)
        return EditionListed(pos.edition, p.strVersionMarker);
    if (!p.statusMarker)
        return false;
    const QString s = pos.status.trimmed();
    switch (p.statusIndex) {
    case 0:
        return s == QStringLiteral("З");
    case 1:
        return s == QStringLiteral("К");
    case 2:
        return pos.predstavitel;
    default:
        return false;
    }
}

} // namespace

// A blank beginning, or one whose last character is already a colon, comes back untouched.
// Otherwise the text is trimmed before the colon is added, so "Pipes " becomes "Pipes:".
QString PriceListNameBegin(const QString& nameBegin, bool addDvoetochie)
{
    if (!addDvoetochie || nameBegin.trimmed().isEmpty() || nameBegin.endsWith(u':'))
        return nameBegin;
    return nameBegin.trimmed() + u':';
}

void AddCurrentPrices(CcReportElement& element, const PriceListRayon& region, const PriceListPrices& rayon,
                      const PriceListPrices& base, bool leaveOutBase, int indexDigits, const QString& suffix)
{
    // С1_Tek and С2_Tek begin with the Cyrillic С.
    element.SetAttribute(QStringLiteral("С1_Tek") + suffix, rayon.c1Text);
    element.SetAttribute(QStringLiteral("С2_Tek") + suffix, rayon.c2Text);
    // Suffixed columns carry no region name here; SetPriceListRootAttributes writes those names on
    // the root under the same suffix.
    if (suffix.isEmpty()) {
        element.SetAttribute(QStringLiteral("Rayon_Name"), region.naim);
        element.SetAttribute(QStringLiteral("Rayon_Code"), region.kodRayon);
    }
    if (!leaveOutBase) {
        element.SetAttribute(QStringLiteral("C1_Bas") + suffix, base.c1Text);
        element.SetAttribute(QStringLiteral("C2_Bas") + suffix, base.c2Text);
    }
    // The index is computed from the base price even when leaveOutBase keeps that price out of the
    // element. A current price of 1000 over a base of 300 with two digits gives 3.33. With a zero
    // base price, or a ratio that rounds to zero, the attribute is left out.
    const long double index = IsZero(base.c1) ? 0 : rounding::halfAwayTolerant(rayon.c1 / base.c1, indexDigits);
    if (index != 0)
        element.SetAttribute(QStringLiteral("Index") + suffix, WString::FloatToStr(index));
}

void AddBasePrices(CcReportElement& element, const PriceListPosition& position, const PriceListRayon& region,
                   const PriceListPrices& rayon, const QString& suffix)
{
    if (suffix.isEmpty()) {
        element.SetAttribute(QStringLiteral("Rayon_Name"), region.naim);
        element.SetAttribute(QStringLiteral("Rayon_Code"), region.kodRayon);
    }
    element.SetAttribute(QStringLiteral("C1_Bas") + suffix, rayon.c1Text);
    element.SetAttribute(QStringLiteral("C2_Bas") + suffix, rayon.c2Text);
    const QString tip = position.tip.toLower();
    if (WResurs::IsMaterial(tip)) {
        element.SetAttribute(QStringLiteral("STORE_VAL") + suffix, WString::FloatToStr(rayon.storeVal));
        element.SetAttribute(QStringLiteral("TRANSP_VAL") + suffix, WString::FloatToStr(rayon.transpVal));
        element.SetAttribute(QStringLiteral("TRANSP_PRC") + suffix, WString::FloatToStr(rayon.transpPrc));
    } else if (WResurs::IsMashina(tip)) {
        for (size_t i = 0; i < 14; ++i)
            element.SetAttribute(QLatin1String(kMachine[i]) + suffix, WString::FloatToStr(rayon.machine[i]));
    }
}

// One non-zero C1 is enough for false; an empty list gives true.
bool IsC1ZeroInRegions(const std::vector<PriceListPrices>& reads)
{
    for (const PriceListPrices& r : reads)
        if (!IsZero(r.c1))
            return false;
    return true;
}

// True means an element was appended. All the filters run before AddChild, so a rejected position
// leaves the root unchanged. They test displayCode, whichever code is printed later.
bool AddPriceListResource(CcReportElement& root, const PriceListPosition& pos, PriceListSource& source,
                          const VypuskTekCenaResParams& p, const PriceListRun& run)
{
    const QString& code = pos.displayCode;
    if (p.useFileFilter && !source.InFileFilter(code))
        return false;
    if (p.noPrintCxxx9xxx && (WResurs::IsGesnMaterial9(code, source.BaseType()) || WResurs::IsMaterialGroup(code)))
        return false;
    if (p.checkExt) {
        // Codes with two or more dashes are dropped: "101-0001" stays, "101-0001-02" goes.
        const int dash = code.indexOf(u'-');
        if (dash >= 0 && code.indexOf(u'-', dash + 1) >= 0)
            return false;
    }
    if (p.checkNpp && pos.nn.trimmed().isEmpty())
        return false;
    if (p.selectPosition == 1 && !StatusAccepted(pos, p))
        return false;
    if (p.checkVersion && !EditionListed(pos.edition, p.strVersion))
        return false;

    const bool current = run.level == PriceLevel::Current;
    // The prices are read only after the filters above, so a position they reject costs no price
    // read.
    const Reads reads(source, pos, run.rayons);
    // A base-price release has no current-price filter.
    if (current && p.checkC1Tek && AllZero(reads, run.rayons, false))
        return false;
    // The last argument picks the side that holds base prices: the base-price regions in a
    // current-price release, the chosen regions themselves in a base-price one.
    if (p.checkC1Base && AllZero(reads, run.rayons, current))
        return false;
    // Keeps only positions without a C1 in any chosen region. Together with checkC1Base it lets
    // nothing through, since the two conditions exclude each other.
    if (!current && p.checkNoC1 && !AllZero(reads, run.rayons, false))
        return false;

    CcReportElement& e = root.AddChild(QString());
    e.SetAttribute(QStringLiteral("Type"), QStringLiteral("Resurs"));
    if (pos.ded)
        e.SetAttribute(QStringLiteral("DED"), *pos.ded);
    // When the alternative or source code is chosen but absent, the printed code is empty;
    // displayCode is not used in its place.
    QString kod = p.kodGesn == 1   ? pos.altNorm.value_or(QString())
                  : p.kodGesn == 2 ? pos.srcNorm.value_or(QString())
                                   : code;
    // A mark is either the Paint attribute or text appended to the printed code, never both.
    if (Marked(pos, p)) {
        if (p.colorMarker)
            e.SetAttribute(QStringLiteral("Paint"), QStringLiteral("1"));
        else
            kod += p.kodMarker;
    }
    e.SetAttribute(QStringLiteral("Kod"), kod);
    e.SetAttribute(QStringLiteral("NN"), pos.nn);
    e.SetAttribute(QStringLiteral("Name"), pos.name);
    e.SetAttribute(QStringLiteral("Name_Begin"), PriceListNameBegin(pos.nameBegin, p.addDvoetochie));
    e.SetAttribute(QStringLiteral("Name_End"), pos.nameEnd);
    e.SetAttribute(QStringLiteral("EdIzm"), pos.edIzm);
    e.SetAttribute(QStringLiteral("Massa_Brutto"), pos.massaBrutto.trimmed());
    e.SetAttribute(QStringLiteral("Massa_Netto"), pos.massaNetto.trimmed());
    e.SetAttribute(QStringLiteral("Massa_Brutto_EdIzm"), pos.massaBruttoEdIzm);
    e.SetAttribute(QStringLiteral("Massa_Netto_EdIzm"), pos.massaNettoEdIzm);
    if (WResurs::IsMaterial(code)) {
        e.SetAttribute(QStringLiteral("ClassGruza"), pos.classGruza);
        e.SetAttribute(QStringLiteral("KTR"), pos.ktr);
        e.SetAttribute(QStringLiteral("REP_KOD_TR"), pos.repKodTr);
        e.SetAttribute(QStringLiteral("STORE_PRC"), WString::FloatToStr(pos.storePrc));
    } else if (WResurs::IsMashina(code)) {
        e.SetAttribute(QStringLiteral("TRUD_4"), WString::FloatToStr(pos.trud4));
        for (size_t i = 0; i < 5; ++i)
            e.SetAttribute(QLatin1String(kEnergy[i]) + QStringLiteral("_KOD"), pos.energyKod[i]);
        for (size_t i = 0; i < 5; ++i)
            e.SetAttribute(QLatin1String(kEnergy[i]) + QStringLiteral("_KEI"), pos.energyKei[i]);
        for (size_t i = 0; i < 5; ++i)
            e.SetAttribute(QLatin1String(kEnergy[i]) + QStringLiteral("_RASH"), WString::FloatToStr(pos.energyRash[i]));
    }

    const size_t n = run.rayons.size();
    // Without regions the position is still listed, only with no prices.
    if (n == 0)
        return true;
    const auto prices = [&](CcReportElement& target, const PriceListRayon& r, bool leaveOutBase, const QString& sfx) {
        if (current)
            AddCurrentPrices(target, r, reads.Of(r.rayon), reads.Of(r.baseRayon), leaveOutBase, p.indexKolZnak, sfx);
        else
            AddBasePrices(target, pos, r, reads.Of(r.rayon), sfx);
    };
    // A base price shared by several regions is written once, on the position's own element,
    // together with the first region's current prices. The loop below then leaves the base out for
    // each region. With two such regions in columns the element gets C1_Bas once, and the current
    // prices unsuffixed and with suffixes 0 and 1.
    if (n == 1 || run.singleBasePrice)
        prices(e, run.rayons[0], false, QString());
    if (n > 1) {
        for (size_t j = 0; j < n; ++j) {
            // In the vertical layout each region gets a child element, so its attributes need no
            // suffix; in columns they share the position's element and the index keeps them apart.
            if (p.printVerticalCheck)
                prices(e.AddChild(QString()), run.rayons[j], run.singleBasePrice, QString());
            else
                prices(e, run.rayons[j], run.singleBasePrice, QString::number(j));
        }
    }
    return true;
}

// The result is true after a cancel as well, so the caller has to ask the source whether the run
// was completed. Cancellation is checked before each position, and elements already appended stay
// in the root.
bool AddPriceListByNodes(CcReportElement& root, PriceListSource& source, const VypuskTekCenaResParams& p,
                         const PriceListRun& run)
{
    for (int i = 0; i < run.nodes.size(); ++i) {
        const QString& id = run.nodes[i];
        if (p.printOglavl) {
            const PriceListNode node = source.Node(id);
            // With noPrintFirstPositionOglavl the first node's attributes go onto the root itself
            // instead of a child. Positions are appended to the root too, not under their node's
            // element, so only the order of the children shows which heading they belong to.
            CcReportElement& e = (i == 0 && p.noPrintFirstPositionOglavl) ? root : root.AddChild(QString());
            e.SetAttribute(QStringLiteral("Name"), node.name);
            if (node.id)
                e.SetAttribute(QStringLiteral("ID"), *node.id);
            if (node.ded)
                e.SetAttribute(QStringLiteral("DED"), *node.ded);
            e.SetAttribute(QStringLiteral("Type"), OglavType(node.vid));
        }
        for (const PriceListPosition& pos : source.NodePositions(id)) {
            if (source.Cancelled())
                return true;
            AddPriceListResource(root, pos, source, p, run);
        }
    }
    return true;
}

// False only when no kind is ticked, and then nothing is appended. A cancelled run returns true
// with the positions added so far.
bool AddPriceListByKinds(CcReportElement& root, PriceListSource& source, const VypuskTekCenaResParams& p,
                         const PriceListRun& run)
{
    QStringList letters;
    if (p.resursC)
        letters << QStringLiteral("С");
    if (p.resursX)
        letters << QStringLiteral("Х");
    if (p.resursZ)
        letters << QStringLiteral("З");
    if (p.resursT)
        letters << QStringLiteral("Т");
    if (letters.isEmpty())
        return false;
    for (const PriceListPosition& pos : source.KindPositions(letters)) {
        if (source.Cancelled())
            break;
        AddPriceListResource(root, pos, source, p, run);
    }
    return true;
}

// True at the current level when all regions have the same base-price region; one region, or none,
// also counts as single. A base-price release always gives false, so its regions each keep their
// own price columns.
bool PriceListSingleBasePrice(const std::vector<PriceListRayon>& rayons, PriceLevel level)
{
    if (level == PriceLevel::Base)
        return false;
    for (const PriceListRayon& r : rayons)
        if (r.baseRayon != rayons.front().baseRayon)
            return false;
    return true;
}

PriceListKind PriceListKindByNodes(const QString& topId, const QString& keyMaterialy, const QString& keyOborudovanie,
                                   const QString& keyExplMashin)
{
    // Tested before the keys, because an empty topId would otherwise match a key that is empty as
    // well.
    if (topId.isEmpty())
        return PriceListKind::Other;
    if (topId == keyMaterialy || topId == keyOborudovanie)
        return PriceListKind::Materials;
    if (topId == keyExplMashin)
        return PriceListKind::Machines;
    return PriceListKind::Other;
}

// A special kind needs its letter ticked alone; any mixture, or no tick, gives Other.
PriceListKind PriceListKindByKinds(const VypuskTekCenaResParams& p)
{
    const bool others = p.resursZ || p.resursT;
    if (p.resursC && !p.resursX && !others)
        return PriceListKind::Materials;
    if (p.resursX && !p.resursC && !others)
        return PriceListKind::Machines;
    return PriceListKind::Other;
}

// At the current level only machines have a form of their own, and materials share the general
// one: machines with a single base price give NBMashCurrPrcSB.xml, materials with several give
// NBResCurrPrcMB.xml. lorvikForm matters only for materials in base prices.
QString PriceListTemplate(PriceLevel level, bool singleBasePrice, bool lorvikForm, PriceListKind kind)
{
    const bool machines = kind == PriceListKind::Machines, materials = kind == PriceListKind::Materials;
    if (level == PriceLevel::Current) {
        const QString sfx = singleBasePrice ? QStringLiteral("SB.xml") : QStringLiteral("MB.xml");
        return (machines ? QStringLiteral("NBMashCurrPrc") : QStringLiteral("NBResCurrPrc")) + sfx;
    }
    if (machines)
        return QStringLiteral("NBMashineBasePrc.xml");
    if (materials)
        return lorvikForm ? QStringLiteral("LorvikMaterialBasePrc.xml") : QStringLiteral("NBMaterialBasePrc.xml");
    return QStringLiteral("NBResBasePrc.xml");
}

void SetPriceListRootAttributes(CcReportElement& root, const VypuskTekCenaResParams& p, const PriceListRun& run,
                                const PriceListBaseTexts& base)
{
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    root.SetAttribute(QStringLiteral("RayonsCount"), QString::number(run.rayons.size()));
    root.SetAttribute(QStringLiteral("SingleBasePrice"), flag(run.singleBasePrice));
    root.SetAttribute(QStringLiteral("DateBaseRayon"), base.baseCostDate);
    // The unsuffixed date is that of the first region; the dates of the separate columns follow in
    // the loop below.
    root.SetAttribute(QStringLiteral("DateTekRayon"), run.rayons.empty() ? QString() : run.rayons.front().period);
    root.SetAttribute(QStringLiteral("FullName"), flag(!p.fullName));
    root.SetAttribute(QStringLiteral("PrintVertical"), flag(p.printVerticalCheck));
    root.SetAttribute(QStringLiteral("IndexKolZnak"), QString::number(p.indexKolZnak));
    root.SetAttribute(QStringLiteral("MoneyUnit"), base.moneyUnit);
    root.SetAttribute(QStringLiteral("NBName"), base.name);
    root.SetAttribute(QStringLiteral("NBVersion"), base.number);
    // One region too: its group of price columns is named by it.
    if (p.printVerticalCheck)
        return;
    // The number j has to match the suffix AddPriceListResource gives the same region's prices,
    // since it is what ties a column's heading to its values.
    for (size_t j = 0; j < run.rayons.size(); ++j) {
        const QString n = QString::number(j);
        const PriceListRayon& r = run.rayons[j];
        root.SetAttribute(QStringLiteral("Rayon_Name") + n, r.naim);
        root.SetAttribute(QStringLiteral("Rayon_Code") + n, r.kodRayon);
        root.SetAttribute(QStringLiteral("DateTekRayon") + n, r.period);
        root.SetAttribute(QStringLiteral("DateBaseRayon") + n, r.basePeriod);
    }
}

} // namespace reporttree
