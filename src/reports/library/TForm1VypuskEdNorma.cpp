/*
 * Turns the chosen contents nodes of the open base into report documents and hands them to the
 * report bridge. VypuskEdNorma takes the book choice, asks the parameters and regions, and passes
 * them to RunVypuskEdNorma, which opens a reader of its own, fills the root attributes and starts
 * reporttree::BuildVypuskDocuments. The builder works through a BaseVypuskSource: it pulls
 * headings, position keys and norm data from it and pushes finished documents back into its Vypusk
 * method. The region list has to pass CheckVypuskRayons first, because for kinds 4 and 5 the
 * reading code takes region 0 for the base and the last region for the chosen one.
 */
#include "reports/library/TForm1VypuskEdNorma.h"

#include "attributes/TLimitZatrat.h"
#include "attributes/TProchieResurs.h"
#include "attributes/TTechPokazatel.h"
#include "basefiles/WResursDeltaK.h"
#include "collections/TForm1Sbornik.h"
#include "collections/TablesOfSbornik.h"
#include "contents/ContentsKeys.h"
#include "contents/WKnigaID.h"
#include "contents/WKnigaIDCodes.h"
#include "core/CcReportElement.h"
#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "ground/TForm1View.h"
#include "indices/TForm1PrintIndexses.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1ResursPredstavitel.h"
#include "regions/model/RayonsPricingPort.h"
#include "regions/model/TForm1Rayon.h"
#include "reports/library/ReportBridge.h"
#include "reports/library/tree/ReportTrees.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

using reporttree::VypuskEdNormaParams;
using reporttree::VypuskNormData;

// Judges the ticked regions and, for kinds other than 0, puts them in the order the readers rely
// on. End drops the command, Again shows `message` and asks once more, Go lets the run start with
// `chosen` as changed here.
RayonCheck CheckVypuskRayons(int kind, bool accepted, std::vector<RegionState::sRayon>& chosen,
                             const std::vector<RegionState::sRayon>& baseList, QString& message)
{
    const size_t n = chosen.size();
    // A single region is enough to go on even when the dialog was not accepted; several regions
    // count only with an acceptance.
    if (n < 1 || (n > 1 && !accepted))
        return RayonCheck::End;
    // Kind 0 takes the regions as they were ticked: no upper limit and no reordering.
    if (kind == 0)
        return RayonCheck::Go;
    if ((kind == 4 || kind == 5) && n > 1) {
        message = vypusk_messages::kMoreThanOne;
        return RayonCheck::Again;
    }
    if (n > 2) {
        message = vypusk_messages::kMoreThanTwo;
        return RayonCheck::Again;
    }
    // Regions that name no base region come first, and the order within each group is kept.
    // Ticking a current-price region and then its base gives {base, current}, so region 0 can
    // serve as the base side of a comparison.
    std::stable_partition(chosen.begin(), chosen.end(),
                          [](const RegionState::sRayon& r) { return r.RAYON_BASE.trimmed().isEmpty(); });
    if ((kind == 4 || kind == 5) && !baseList.empty()) {
        // The first record of the list stands in when no record's RAYON equals the chosen region's
        // RAYON_BASE. With a list {A, B} and a chosen X whose RAYON_BASE is B, `at` becomes 1 and
        // the result is {B, X}; with no match it would be {A, X}.
        size_t at = 0;
        for (size_t i = 0; i < baseList.size(); ++i)
            if (baseList[i].RAYON == chosen.front().RAYON_BASE) {
                at = i;
                break;
            }
        // ReadUkrupNorm depends on this order: base prices are taken from the front of the list,
        // percentages and mass from its back.
        chosen.insert(chosen.begin(), baseList[at]);
    }
    return RayonCheck::Go;
}

namespace {

QString nbIniText(const QString& nbIni, const char* section, const char* key)
{
    // Starts empty, so a key that ReadString does not fill gives an empty text.
    QString text;
    WIniFile().ReadString(nbIni, QString::fromLatin1(section), QString::fromLatin1(key), text);
    return text;
}

bool nbIniFlag(const QString& nbIni, const char* section, const char* key)
{
    bool on = false;
    WIniFile().ReadBool(nbIni, QString::fromLatin1(section), QString::fromLatin1(key), on);
    return on;
}

WNormBase::stRayon readerRegion(const RegionState::sRayon& r)
{
    // The values are passed by position: region, sub-region, belt. Swapping two of them would
    // still compile, since they go in as texts.
    return {r.RAYON, r.RAYON_X, r.POYAS};
}

// The release over the open base, read through a reader of its own.
class BaseVypuskSource final : public reporttree::VypuskSource {
public:
    // Keeps references to `p` and `regions` and the bare pointers `filter` and `progress`, so all
    // four must outlive the source. Both tables are dereferenced at once, so the caller has to
    // check beforehand that `base` has NTabl and OPoz open.
    BaseVypuskSource(TForm1& form, WNormBase& base, ReportActionHost& host, RayonsPricingPort* pricing,
                     const VypuskEdNormaParams& p, int kind, const std::vector<RegionState::sRayon>& regions,
                     const QByteArray& oglavId, const QSet<QString>* filter, bool ukrupnenka,
                     ui::Feedback* progress = nullptr)
        : m_form(form), m_base(base), m_host(host), m_pricing(pricing), m_p(p), m_kind(kind), m_regions(regions),
          m_oglavId(oglavId), m_filter(filter), m_ukrupnenka(ukrupnenka), m_progress(progress),
          m_state(PartOf<MainWindowState>(form)), m_contents(*base.Table(schema::TableId::NTabl)),
          m_positions(*base.Table(schema::TableId::OPoz))
    {
        m_flags.prefix = m_flags.code = m_flags.dot = m_flags.name = true;
        m_flags.upper = p.tableNameUpper;
        const QString nbIni = QDir(StoredPath::resolve(m_state.Install.PathNB)).filePath(QStringLiteral("nb.ini"));
        // Either of the two keys is enough to switch this on; Vypusk writes the result into each
        // document.
        m_useC4 = nbIniFlag(nbIni, "Calculation", "UseC4FromRayonBase") || nbIniFlag(nbIni, "Calculation", "BaseTL");
        m_burMatProchie = nbIniFlag(nbIni, "Calculation", "BUR_MatProchie");
        // Preset to 1, so rounding of resource prices stays on unless the ini file supplies
        // another variant.
        int variant = 1;
        WIniFile().ReadInteger(m_state.GetIniFileName(), QStringLiteral("CalcParam"),
                               QStringLiteral("VariantCalc_OkruglCenaResurs"), variant);
        m_round = variant == 1;
        // The base-price counterpart of each chosen region, in the same order. They are read only
        // when one of the C1 filters is on.
        for (const RegionState::sRayon& r : regions)
            m_baseRegions.push_back(VypuskBaseRayon(form, r));
    }

    bool IsSbornikNode(const QByteArray& id) override
    {
        // The search below uses a two-part key, the node's id and the first row letter, so IDR_IND
        // has to be the current index before FindKeyBytes runs.
        kniga::IndexSwitch index(m_contents, QStringLiteral("IDR_IND"));
        if (!m_contents.FindKeyBytes({kniga::fieldKey(m_contents, "ID", id), m_state.RowLetterFirst}))
            return false;
        const QString vid = CodePage::fromOem(m_contents.FieldByName("VID").AsString());
        // The comparison is case sensitive, and an empty VID gives false.
        return vid.startsWith(u'S');
    }

    void AddOglav(CcReportElement& element, const QByteArray& id) override
    {
        reporttree::AddOglavElements(m_contents, element, m_flags, id);
    }

    // Without a progress window the run cannot be cancelled.
    bool Cancelled() override { return m_progress && m_progress->isCanceled(); }

    // Lists the position keys directly under one contents node, in book order. Each call moves the
    // progress window one step, which matches the range RunVypuskEdNorma sets to the number of
    // nodes. A node without positions gives an empty list.
    std::vector<PositionKey> Positions(const QByteArray& id) override
    {
        if (m_progress)
            m_progress->step();
        struct Row {
            QByteArray order;
            PositionKey key;
        };
        std::vector<Row> rows;
        m_positions.SetIndexName(QStringLiteral("DEDR_IND"));
        // The same key serves as both ends of the range, which leaves just the rows of this node
        // that carry the first row letter.
        const QList<QByteArray> range{kniga::fieldKey(m_positions, "DED", id), m_state.RowLetterFirst};
        m_positions.SetRange(range, range);
        // The column may be absent. Every order is then an empty text, all rows compare equal, and
        // the stable sort leaves them in index order.
        const dbf::Field* order = m_positions.FindField(QLatin1String("PORYADOK"));
        for (m_positions.First(); !m_positions.Eof(); m_positions.Next())
            rows.push_back(
                {order ? order->AsString() : QByteArray(),
                 PositionKey(m_positions.FieldByName("TIP").Bytes(), m_positions.FieldByName("SBOR").Bytes(),
                             m_positions.FieldByName("TABL").Bytes(), m_positions.FieldByName("POZ").Bytes())});
        // The table belongs to m_base, so the range is lifted before other lookups use it;
        // otherwise they would see this node's rows only.
        m_positions.CancelRange();
        // Orders are compared as bytes, and equal ones keep their index order: rows with 002, 001,
        // 001 come out as second, third, first.
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.order < b.order; });
        std::vector<PositionKey> keys;
        keys.reserve(rows.size());
        for (Row& r : rows)
            keys.push_back(std::move(r.key));
        return keys;
    }

    // An enlarged norm's indicators, numbered by the dictionary read once a
    // release, and its constructive elements.
    void ReadEnlarged(const PositionKey& key, VypuskNormData& d, bool currentPrices)
    {
        // Has to precede the assignment of d.pokazateliDict so that the norm sees a filled
        // dictionary.
        loadDict();
        const TTechPokazatel tables(m_state.Base);
        tables.LoadPokazateli(key, d.pokazateli);
        tables.LoadTX(key, d.tx);
        // The norm data only points at the dictionary held here, so it must not be used after this
        // source is gone.
        d.pokazateliDict = &m_dict;
        d.currentPrices = currentPrices;
    }

    // The codes, marks, name, unit and make-up of the norm m_base stands on.
    void ReadNormHeader(const PositionKey& key, VypuskNormData& d)
    {
        // Every m_base getter below answers for the position found last, so both callers run
        // FindPoz on `key` first and give up when it fails.
        d.key = key;
        d.hasDed = m_positions.FindField(QLatin1String("DED")) != nullptr;
        d.ded = CodePage::fromAnsi(kniga::chopBlanks(m_base.GetDedPoz()));
        d.kod = m_base.GetKodPoz();
        d.altNorm = m_base.GetAltNorma();
        d.srcNorm = m_base.GetSrcNorma();
        d.edition = m_base.GetRedPoz();
        d.status = m_base.GetStatusPoz();
        // Without a filter file every norm counts as listed. With one, the code has to match
        // exactly a decoded and trimmed KOD from the file.
        d.inFilterFile = !m_filter || m_filter->contains(d.kod);
        // The representative test is made only for the one combination of settings that needs its
        // answer: marker and statusMarker on, versionMarker off, status index 2. Otherwise
        // d.predstavitel keeps its initial value.
        if (m_p.marker && !m_p.versionMarker && m_p.statusMarker && m_p.statusIndex == 2)
            d.predstavitel = TForm1ResursPredstavitel(m_form).IsResursPredstavitel(key);
        QByteArray kei;
        bool found = false;
        // One call supplies the full name and its two parts, the common beginning and the norm's
        // own ending.
        QString common, own;
        d.naim = m_base.GetPositionNaim(key, kei, found, &common, &own);
        d.nameBegin = common;
        d.nameEnd = own;
        d.edIzm = m_base.GetEdIzmPoz();
        d.sostav = m_base.GetSostavPoz();
    }

    // Fills `d` for one norm of the ordinary form. False means the position was not found. True
    // does not mean the data is complete: a norm the filters leave out also returns true, with
    // only the header and the base C1 values filled in.
    bool ReadNorm(const PositionKey& key, VypuskNormData& d) override
    {
        if (!m_base.FindPoz(key))
            return false;
        ReadNormHeader(key, d);
        d.burMatProchie = m_burMatProchie;
        d.roundResursCena = m_round;

        // The filters first: a position they leave out is read no further.
        const bool enlarged = WResurs::IsKodU(d.kod);
        WNormBase::CenaArray values{};
        long double nr = 0, sp = 0;
        QString t1, t2, t3, t4;
        // Follows the reader that served the latest price call. The code after pricesHere takes
        // the record and the resource rows from it, because in() may return a different reader for
        // each region.
        WNormBase* last = &m_base;
        // Moves the region's reader to the norm and copies its prices. `last` is changed even when
        // the prices cannot be read; the result is then a default RayonPrices.
        const auto pricesHere = [&](const WNormBase::stRayon& r) {
            WNormBase& b = *(last = &in(r));
            b.FindPoz(key);
            reporttree::RayonPrices p;
            if (!b.GetCenaPoz(values, nr, sp, t1, t2, t3, t4))
                return p;
            const auto& e = b.Normativ.EdRaszenka;
            for (size_t i = 0; i < 5; ++i)
                p.c[i] = values[i];
            p.c5pr = e.C5PR_R;
            // Amounts below 1e-7, negative ones included, become exactly 0: 0.00000005 gives 0 and
            // 0.01 stays. The percentages below are passed on untouched.
            p.nr = nr < 1e-7L ? 0 : nr;
            p.sp = sp < 1e-7L ? 0 : sp;
            p.pr = e.PR_R < 1e-7L ? 0 : e.PR_R;
            p.nrPrc = e.NR_PRC_R;
            p.spPrc = e.SP_PRC_R;
            return p;
        };
        // These extra reads in the base regions are made only when a C1 filter asks for them, and
        // they must come before VypuskNormPasses, which is given the result.
        if (m_p.outNoZeroC1 || m_p.outZeroC1)
            for (const RegionState::sRayon& b : m_baseRegions)
                d.baseC1.push_back(reporttree::VypuskC1(pricesHere(readerRegion(b)), enlarged));
        if (!reporttree::VypuskNormPasses(d, m_p))
            return true;

        // NR, SP and the mass of the window's current region.
        pricesHere(readerRegion(PartOf<RegionState>(m_form).CurRayon));
        // A reference into the reader's own record, not a copy. It has to be used up before the
        // region loop, whose reads may overwrite the same record.
        const auto& e = last->Normativ.EdRaszenka;
        d.nrPrc = WString::FloatToStr(e.NR_PRC_R);
        d.spPrc = WString::FloatToStr(e.SP_PRC_R);
        d.massa = e.MAS;
        d.massaName = e.MAS_NAIM;
        d.massaUnit = m_base.GetEdIzm(e.MAS_KEI.toLatin1());

        std::vector<WNormBase::stRV> rows;
        // Prices and region codes are appended in step, so entry r of both lists belongs to
        // m_regions[r].
        for (size_t r = 0; r < m_regions.size(); ++r) {
            d.regions.push_back(pricesHere(readerRegion(m_regions[r])));
            d.regionCodes.push_back(m_regions[r].KOD_RAYON);
            // The reader is put back on the norm before its resources are read, so this step does
            // not depend on where the price call left it.
            last->FindPoz(key);
            last->GetResursyPoz(rows, true, r == 0);
            // The first region alone decides which resources are listed, along with their names,
            // units and consumption. Later regions add only prices.
            if (r == 0)
                for (const WNormBase::stRV& row : rows) {
                    reporttree::VypuskResource res;
                    res.kod = res.alt = res.src = row.Kod;
                    res.naim = row.Naim;
                    res.edIzm = row.EdIzm;
                    res.rashText = row.sRash;
                    res.rash = row.Rash;
                    d.resources.push_back(std::move(res));
                }
            // Rows are paired by index, not by code, so the regions must return a norm's resources
            // in the same order. The double bound stops at the shorter list.
            for (size_t i = 0; i < rows.size() && i < d.resources.size(); ++i)
                d.resources[i].prices.push_back({rows[i].Cena1, rows[i].Cena2});
        }
        // Current prices are judged by the first region here, whereas ReadUkrupNorm judges them by
        // the last. For kinds that CheckVypuskRayons sorts, the first region names a base only if
        // all chosen ones do.
        if (enlarged)
            ReadEnlarged(key, d, !m_regions.empty() && !m_regions.front().RAYON_BASE.trimmed().isEmpty());
        // КСЦ: the engine's totals in each region; none without the calculation.
        if (m_kind == 3 && m_pricing)
            d.totals = m_pricing->CalcNormaCostRayons(key, d.kod, 0, m_regions);
        return true;
    }

    // Fills the data for one norm of the enlarged kind. Each region is read in full into a Read
    // first, and resources are assembled from those copies afterwards, because one resource needs
    // figures from several regions at once. The return value follows ReadNorm: a filtered norm is
    // true but has no regions or resources.
    bool ReadUkrupNorm(const PositionKey& key, reporttree::UkrupNormData& u) override
    {
        VypuskNormData& d = u.norm;
        if (!m_base.FindPoz(key))
            return false;
        ReadNormHeader(key, d);
        u.hasAlt = m_positions.FindField(QLatin1String("ALT_NORM")) != nullptr;
        u.hasSrc = m_positions.FindField(QLatin1String("SRC_NORM")) != nullptr;
        const bool enlarged = WResurs::IsKodU(d.kod);

        // One region's answer for the norm, copied out of the reader so that it survives the
        // reader moving on to another position.
        struct Read {
            bool ok = false;
            WNormBase::CenaArray values{};
            PositionRecords::stNormativ::stEdRaszenka e;
            std::vector<WNormBase::stRV> rows;
        };
        const auto readIn = [&](const RegionState::sRayon& r, bool rows) {
            Read read;
            WNormBase& b = in(readerRegion(r));
            // A norm missing in this region yields an empty Read: not ok, zero values and no rows.
            if (!b.FindPoz(key))
                return read;
            long double nr = 0, sp = 0;
            QString t1, t2, t3, t4;
            // A negative first price marks the region as not read, although the values themselves
            // are still kept. `nr` and `sp` are only needed to make the call; the raw fields come
            // from the record copied below.
            read.ok = b.GetCenaPoz(read.values, nr, sp, t1, t2, t3, t4) && read.values[0] >= 0;
            read.e = b.Normativ.EdRaszenka;
            if (rows) {
                b.FindPoz(key);
                b.GetResursyPoz(read.rows, true, true);
            }
            return read;
        };
        // Unlike ReadNorm, this takes NR, SP and PR straight from the record, without setting tiny
        // amounts to 0.
        if (m_p.outNoZeroC1 || m_p.outZeroC1)
            for (const RegionState::sRayon& b : m_baseRegions) {
                const Read r = readIn(b, false);
                reporttree::RayonPrices p;
                for (size_t i = 0; i < 5; ++i)
                    p.c[i] = r.values[i];
                p.nr = r.e.NR_R;
                p.sp = r.e.SP_R;
                p.pr = r.e.PR_R;
                d.baseC1.push_back(reporttree::VypuskC1(p, enlarged));
            }
        if (!reporttree::VypuskNormPasses(d, m_p))
            return true;

        // One entry for each region, in the order of m_regions. The rest of the method uses the
        // same index for reads, m_regions and u.regions, so a region that fails must keep its
        // place.
        std::vector<Read> reads;
        for (const RegionState::sRayon& r : m_regions)
            reads.push_back(readIn(r, true));
        for (size_t i = 0; i < reads.size(); ++i) {
            const Read& r = reads[i];
            reporttree::UkrupRayon u1;
            u1.read = r.ok;
            // A region counts as a current-price one when it names a base region.
            u1.current = !m_regions[i].RAYON_BASE.trimmed().isEmpty();
            for (size_t c = 0; c < 5; ++c)
                u1.c[c] = r.values[c];
            const auto& e = r.e;
            u1.NR_R = e.NR_R;
            u1.NR_PRC_R = e.NR_PRC_R;
            u1.NR_TEK_R = e.NR_TEK_R;
            u1.USENRT_R = e.USENRT_R;
            u1.SP_R = e.SP_R;
            u1.SP_PRC_R = e.SP_PRC_R;
            u1.SP_TEK_R = e.SP_TEK_R;
            u1.USESPT_R = e.USESPT_R;
            u1.OBORUD_R = e.OBORUD_R;
            u1.OBING_R = e.OBING_R;
            u1.OBTEX_R = e.OBTEX_R;
            u1.C5OSNV_R = e.C5OSNV_R;
            u1.C5PLST_R = e.C5PLST_R;
            u1.C5PR_R = e.C5PR_R;
            u1.C3OSNV_R = e.C3OSNV_R;
            u1.C3PR_R = e.C3PR_R;
            u.regions.push_back(u1);
        }
        // NR, SP and the mass of the document's chosen region.
        if (!reads.empty()) {
            // The last region is the chosen one, as CheckVypuskRayons puts the base in front: for
            // {B, X} these figures come from X.
            const auto& e = reads.back().e;
            d.nrPrc = WString::FloatToStr(e.NR_PRC_R);
            d.spPrc = WString::FloatToStr(e.SP_PRC_R);
            d.massa = e.MAS;
            d.massaName = e.MAS_NAIM;
            d.massaUnit = m_base.GetEdIzm(e.MAS_KEI.toLatin1());
            u.texekpok = WString::FloatToStr(e.TEXEKPOK);
        }
        std::vector<TLimitZatrat::stLimitZatrat> limits;
        TLimitZatrat(m_state.Base).LoadLimits(key, limits);
        for (const auto& l : limits)
            u.limits.push_back({l.ID_LIMIT, l.LIMITVALUE, l.ED_IZ_W, l.LIMVAL_TEK, l.LIMIT_CALC, l.LIMCAL_TEK});

        // The resource part; the ResDeltK corrections from the window's open
        // table only (nothing is opened or made for them).
        const WResursDeltaK deltas(m_state.Base);
        // A resource's delta and factor (a factor of 0 counts as 1); false when it has none.
        const auto readDelta = [&](const PositionKey& resKey, reporttree::UkrupDelta& delta) {
            QString dt, k, dm, dz;
            const bool has = deltas.ReadDelta(key, resKey, dt, k, dm, dz);
            delta.delta = WString::StrToFloat(dt);
            delta.k = WString::StrToFloat(k);
            // The comparison has a tolerance, so a stored 0.000000000001 also counts as no factor
            // and becomes 1.
            if (std::fabs(double(delta.k)) < 1e-10)
                delta.k = 1;
            return has;
        };
        // The rest of a resource's input in region i, then the input into res.
        const auto addRegion = [&](reporttree::UkrupRes& res, reporttree::UkrupResursInput& in, size_t i, bool hasDelta,
                                   const reporttree::UkrupDelta& delta) {
            // The fourth price belongs to the norm in region i, so all resources of that region
            // receive the same value.
            in.c4 = reads[i].values[3];
            in.enlarged = enlarged;
            in.hasDelta = hasDelta;
            in.delta = delta;
            // Stores a copy of the input; the caller starts with a fresh one for the next region.
            res.regions.push_back(in);
        };
        const std::vector<WNormBase::stRV> none;
        // The first region's rows set the list of resources and their order. With no regions the
        // reference falls back to the empty `none`, which therefore has to be a named vector that
        // lives as long as the loop.
        const std::vector<WNormBase::stRV>& first = reads.empty() ? none : reads.front().rows;
        for (size_t j = 0; j < first.size(); ++j) {
            const WNormBase::stRV& row = first[j];
            reporttree::UkrupRes res;
            res.kod = res.alt = res.src = row.Kod;
            res.naim = row.Naim;
            res.rashText = row.sRash;
            res.edIzm = row.EdIzm;
            reporttree::UkrupDelta delta;
            bool hasDelta = false;
            // Corrections are looked up for enlarged norms only. The type letter is raised to
            // capitals as Unicode text and converted back to OEM, because the key is made of
            // stored bytes.
            if (enlarged)
                hasDelta = readDelta(
                    PositionKey(CodePage::toOem(CodePage::fromOem(row.TIP).toUpper()), row.SBOR, row.TABL, row.POZ),
                    delta);
            for (size_t i = 0; i < reads.size(); ++i) {
                reporttree::UkrupResursInput in;
                in.kod = row.Kod;
                in.cons = row.Rash;
                // A region with fewer rows than the first leaves P and W at their initial values
                // for the missing ones.
                if (j < reads[i].rows.size()) {
                    in.P = reads[i].rows[j].Cena1;
                    in.W = reads[i].rows[j].Cena2;
                }
                in.hasBase = u.regions[i].current;
                // The base side is always the first region's row. If a resource costs 10 in region
                // 0 and 85 in region 1, region 0 gets P 10 and Pb 10, and region 1 gets P 85 and
                // Pb 10.
                in.Pb = row.Cena1;
                in.Wb = row.Cena2;
                addRegion(res, in, i, hasDelta, delta);
            }
            u.resources.push_back(std::move(res));
        }
        // The other resources (UKRUP\prochie.dbf), each read in every region
        // as a row of the resource part is; one the base does not hold keeps
        // the prices stored with it.
        std::vector<TProchieResurs::stResurs> others;
        TProchieResurs(m_state.Base).LoadProchieResurs(key, others);
        const QString tipNB = m_state.Install.TipNB;
        for (const TProchieResurs::stResurs& o : others) {
            // Codes that IsTrud recognises are left out, with one exception, which is compared
            // without outer blanks and in lower case.
            if (WResurs::IsTrud(o.kod) && o.kod.trimmed().toLower() != QStringLiteral("з1000-0001"))
                continue;
            reporttree::UkrupRes res;
            res.kod = res.alt = res.src = o.kod;
            res.naim = o.naim;
            res.rashText = o.rash;
            res.edIzm = o.edIzm;
            res.prochie = true;
            ClGetKod::Parts parts;
            // The order of the conditions matters: the library must be present before it is
            // dereferenced, and the base type must not be empty before its first letter is taken.
            // When the code cannot be split, `upper` is no real key, so every later use of it is
            // guarded by `split`.
            const bool split =
                m_state.CommonDll && !tipNB.isEmpty() &&
                ClGetKod(*m_state.CommonDll, tipNB).SplitKod(o.kod.trimmed(), tipNB.at(0).toLatin1(), false, parts);
            // The positions store the type letter in capitals, whatever the
            // case of the code in prochie.dbf.
            const PositionKey upper(CodePage::toOem(CodePage::fromOem(parts.tip).toUpper()), parts.sbor, parts.tabl,
                                    parts.poz);
            // Each region adds exactly one entry, empty when the base has no price there, so the
            // index stays the same as in `reads`.
            std::vector<std::optional<std::pair<long double, long double>>> prices;
            for (size_t i = 0; i < reads.size(); ++i) {
                WNormBase& b = in(readerRegion(m_regions[i]));
                WNormBase::CenaArray values{};
                long double nr = 0, sp = 0;
                QString t1, t2, t3, t4;
                // FindPoz has to succeed first, since GetCenaPoz reads the position the reader
                // stands on.
                if (split && b.FindPoz(upper) && b.GetCenaPoz(values, nr, sp, t1, t2, t3, t4))
                    prices.emplace_back(std::pair(values[WNormBase::kCena1], values[WNormBase::kCena2]));
                else
                    prices.emplace_back();
            }
            reporttree::UkrupDelta delta;
            bool hasDelta = false;
            if (enlarged && split)
                hasDelta = readDelta(upper, delta);
            // The price in region i, or the stored one when that region has none. With a stored c1
            // of 12.5 and a price of 14 found in region 1 only, region 0 gives 12.5 and region 1
            // gives 14.
            const auto priceIn = [&](size_t i) {
                return prices[i] ? *prices[i] : std::pair(WString::StrToFloat(o.c1), WString::StrToFloat(o.c2));
            };
            for (size_t i = 0; i < reads.size(); ++i) {
                reporttree::UkrupResursInput in;
                in.kod = o.kod;
                in.cons = reporttree::Num(o.rash.trimmed());
                std::tie(in.P, in.W) = priceIn(i);
                in.hasBase = u.regions[i].current;
                // Region 0 is the base side here too, with the same fallback to the stored prices.
                std::tie(in.Pb, in.Wb) = priceIn(0);
                addRegion(res, in, i, hasDelta, delta);
            }
            u.resources.push_back(std::move(res));
        }
        // Judged by the last region, the chosen one; the front of the list is the base region
        // inserted for kinds 4 and 5.
        if (enlarged)
            ReadEnlarged(key, d, !m_regions.empty() && !m_regions.back().RAYON_BASE.trimmed().isEmpty());
        return true;
    }

    // The reader of a region: one a region for the run, so that no reader
    // drops the prices it keeps for a switch of region; the release's own
    // reader when one does not open.
    WNormBase& in(const WNormBase::stRayon& r)
    {
        // The three parts are joined with a bar so that different splits of the same characters
        // cannot share a key: "1" with "23" and "12" with "3" stay apart. The reference remains
        // valid while other regions are added, as map nodes do not move.
        std::unique_ptr<WNormBase>& reader = m_readers[r.Rayon + u'|' + r.Rayon_X + u'|' + r.Poyas];
        if (!reader) {
            reader = std::make_unique<WNormBase>(m_form);
            reader->SetInstall(m_state.Install);
            reader->SetRayon(r.Rayon, r.Rayon_X, r.Poyas, QString());
            // A reader that does not open is dropped, but its empty map entry remains, so the next
            // call for this region tries again.
            if (!reader->Open())
                reader.reset();
        }
        if (reader)
            return *reader;
        // This switches the region of m_base itself. Callers therefore use the returned reader at
        // once and do not count on m_base staying in a given region.
        m_base.SetRayon(r.Rayon, r.Rayon_X, r.Poyas, QString());
        return m_base;
    }

    void loadDict()
    {
        if (m_dictRead)
            return;
        // Set before the file is read, so a missing dictionary is reported once for the source and
        // not again for every enlarged norm.
        m_dictRead = true;
        const QString path = reporttree::PokazateliDictPath(StoredPath::resolve(m_state.Install.PathDop));
        if (!reporttree::LoadPokazateliDict(path, m_dict))
            ui::messageBox(QStringLiteral("Файл: %1\nне найден!").arg(StoredPath::toStored(path)), m_state.ProgramTitle,
                           ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    }

    QString KodTablicy(const PositionKey& key) override
    {
        const TCommonDLL* dll = m_state.CommonDll.get();
        // Without the common library no table code can be made, and the result is empty.
        if (!dll)
            return QString();
        const QString type = m_state.Install.TipNB;
        return TablesOfSbornik::MakeKodTablicy(*dll, type, key.tip, key.sbor, key.tabl,
                                               type.isEmpty() ? ' ' : type.front().toLatin1());
    }

    QString KodSbornika(const PositionKey& key) override
    {
        return TForm1Sbornik(m_form).MakeKodSbornikaByType(key.tip, key.sbor, QByteArray(), m_state.Install.TipNB);
    }

    // Receives one finished document from the builder and sends it out by kind. Kinds 4 and 5 hand
    // over its norm elements, kinds 2 and 3 skip a document without norms, and the rest goes out
    // whole. True also covers a document that was skipped on purpose; false means the hand-over
    // failed.
    bool Vypusk(CcReportElement& doc, const QString& kodTablicy, const QString& kodSbornika, bool) override
    {
        try {
            doc.SetAttribute(QStringLiteral("UseC4FromRayonBase"), m_useC4 ? QStringLiteral("1") : QStringLiteral("0"));
            // The template depends on the table code, so it is chosen anew for each document. It
            // must be known before AddTechPartAttributes, which receives it.
            const QString templateName =
                reporttree::VypuskTemplateName(m_kind, CodePage::fromOem(m_oglavId), kodTablicy, m_ukrupnenka);
            reporttree::AddTechPartAttributes(doc, m_state.Install.PathNB, kodSbornika, templateName);
            const QString out = TForm1PrintIndexses::OutFolder(m_form);
            const ReportFolders folders{TForm1PrintIndexses::ReportLibraryFile(m_form),
                                        TForm1PrintIndexses::ReportTemplatesFolder(m_form),
                                        templateName,
                                        TForm1PrintIndexses::GetTabulonIniDir(m_form),
                                        out,
                                        out};
            // Kinds 4 and 5: one document a norm element.
            std::vector<iReportElement*> norms;
            if (m_kind == 4 || m_kind == 5)
                for (int i = 0; i < doc.ChildCount(); ++i)
                    if (doc.Child(i).Attribute(QStringLiteral("Type")) == QStringLiteral("Norm"))
                        norms.push_back(&doc.Child(i));
            if (m_kind == 4 || m_kind == 5) {
                // A document without a norm that passed writes nothing; a run
                // that writes nothing at all says so once (NothingIssued).
                m_ukrupFolders = folders;
                if (norms.empty())
                    return true;
                // Set before the hand-over, so a failed one is not reported later as a run in
                // which nothing was issued.
                m_ukrupIssued = true;
                if (!CreateReportsFromDLL(m_host, norms, folders))
                    return false;
                // Counted only after success; the closing message of RunVypuskEdNorma shows this
                // number.
                m_ukrupDocuments += int(norms.size());
                return true;
            }
            // НЦКР and КСЦ: a document of headings alone is not written; a
            // run that writes none says so once (NothingIssued).
            if (m_kind == 2 || m_kind == 3) {
                // The search stops at the first norm, as one is enough for the document to go out.
                bool anyNorm = false;
                for (int i = 0; i < doc.ChildCount() && !anyNorm; ++i)
                    anyNorm = doc.Child(i).Attribute(QStringLiteral("Type")) == QStringLiteral("Norm");
                if (!anyNorm)
                    return true;
                m_ukrupIssued = true;
            }
            if (!m_p.moreReports)
                return CreateReportFromDLL(m_host, &doc, folders);
            // With moreReports one creator serves the whole run. It is made and prepared with the
            // first document, and later documents go straight to Output, so the folders and
            // template given to Prepare are those of the first.
            if (!m_holder) {
                m_holder = std::make_unique<CcReportCreator>(m_host);
                if (!m_holder->Prepare(&doc, folders))
                    return false;
            }
            return m_holder && m_holder->Output(&doc);
        } catch (const std::exception&) {
            // An exception ends here and becomes false, after a box that names the collection's
            // code.
            ui::messageBox(vypusk_messages::kVypuskFailed + u'\n' + kodSbornika, vypusk_messages::kVypuskCaption,
                           ui::MsgButtons::Ok, ui::MsgIcon::Error);
            return false;
        }
    }

    // Kinds 2 to 5 after a run in which no document held a norm: the
    // bridge's box for a job without a tree; true when that was the case.
    bool NothingIssued()
    {
        // Kinds outside 2 to 5 do not track what was issued, so they are never reported as empty.
        if (m_kind < 2 || m_kind > 5 || m_ukrupIssued)
            return false;
        CreateReportsFromDLL(m_host, {}, m_ukrupFolders);
        return true;
    }

    // Kinds 4 and 5: the documents handed out, one a norm.
    int UkrupDocuments() const { return m_ukrupDocuments; }

private:
    TForm1& m_form;
    WNormBase& m_base;
    ReportActionHost& m_host;
    RayonsPricingPort* m_pricing;
    const VypuskEdNormaParams& m_p;
    int m_kind;
    const std::vector<RegionState::sRayon>& m_regions;
    // Built in the constructor and used for the C1 filters only.
    std::vector<RegionState::sRayon> m_baseRegions;
    QByteArray m_oglavId;
    // Not owned; null when no filter file is in use.
    const QSet<QString>* m_filter;
    bool m_ukrupnenka;
    // Set by kinds 2 and 3 as well as 4 and 5, whereas the document count below belongs to kinds 4
    // and 5 alone.
    bool m_ukrupIssued = false;
    int m_ukrupDocuments = 0;
    ReportFolders m_ukrupFolders;
    ui::Feedback* m_progress;
    MainWindowState& m_state;
    dbf::Table& m_contents;
    dbf::Table& m_positions;
    reporttree::OglavFlags m_flags;
    bool m_useC4 = false, m_burMatProchie = false, m_round = true;
    std::unique_ptr<CcReportCreator> m_holder;
    // Owns the readers made by in(), keyed by region, sub-region and belt, and keeps them open
    // until the source is destroyed.
    std::map<QString, std::unique_ptr<WNormBase>> m_readers;
    std::vector<reporttree::stPokazateli> m_dict;
    bool m_dictRead = false;
};

} // namespace

// Reads the KOD column into a set of codes, decoded from OEM and trimmed. An empty table gives an
// empty set, which no norm matches, while nullopt means the file could not be read; callers must
// keep the two apart.
std::optional<QSet<QString>> ReadVypuskFilterFile(const QString& path)
{
    try {
        const QString file = StoredPath::resolve(path);
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(file).absolutePath());
        t.SetTableName(QFileInfo(file).fileName());
        t.Open();
        QSet<QString> codes;
        // The field is looked up once; its value follows the table's current row throughout the
        // loop.
        const dbf::Field& kod = t.FieldByName("KOD");
        for (t.First(); !t.Eof(); t.Next())
            codes.insert(CodePage::fromOem(kod.AsString()).trimmed());
        t.Close();
        return codes;
    } catch (const dbf::DbfError& e) {
        ui::messageBox(
            QStringLiteral("Не удалось прочитать файл фильтра:\n%1\n%2").arg(path, QString::fromUtf8(e.what())),
            ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return std::nullopt;
    }
}

// Two records are the same region only if region, sub-region and belt all agree. Outer blanks are
// ignored, so "01 " equals "01".
bool SameVypuskRayon(const RegionState::sRayon& a, const RegionState::sRayon& b)
{
    return a.RAYON.trimmed() == b.RAYON.trimmed() && a.RAYON_X.trimmed() == b.RAYON_X.trimmed() &&
           a.POYAS.trimmed() == b.POYAS.trimmed();
}

// Finds the base-price region whose C1 values the filters test. A region without RAYON_BASE is its
// own base and is replaced by its full record from the list; one with RAYON_BASE goes through
// GetBaseRayon, and the first record of the list stands in when that fails.
RegionState::sRayon VypuskBaseRayon(TForm1& form, const RegionState::sRayon& region)
{
    const std::vector<RegionState::sRayon>& list = PartOf<RegionState>(form).RayonList;
    // Starts as the region itself, which is what comes back when a region without RAYON_BASE has
    // no match in the list.
    RegionState::sRayon base = region;
    if (region.RAYON_BASE.trimmed().isEmpty()) {
        // Its own record of the list, with the period a chooser's record lacks.
        // RAYON alone is not enough: sub-regions and belts share it.
        for (const RegionState::sRayon& r : list)
            if (SameVypuskRayon(r, region))
                return r;
    } else if (!TForm1Rayon(form).GetBaseRayon(region.RAYON, base) && !list.empty()) {
        base = list.front();
    }
    return base;
}

// Copies the selection of the contents tree into `last`. It returns false and leaves `last`
// untouched when there is no tree or another page is in front, so an earlier choice survives.
bool TakeBookChoice(TForm1& form, TForm1View& view, VypuskOglavlChoice& last)
{
    WKnigaID* kniga = PartOf<KnigaState>(form).KnigaID.get();
    if (!kniga || view.activePage(QStringLiteral("KnigaPageControl1")) != 1)
        return false;
    const QString tree = QStringLiteral("KnigaIDTreeView1");
    view.setVisible(tree, false);
    // Shows the tree again on every way out, exceptions included. A shared_ptr built from nullptr
    // with a deleter still runs that deleter, which a unique_ptr holding null would not do.
    const std::shared_ptr<void> shown(nullptr, [&](void*) { view.setVisible(tree, true); });
    last.chosen = true;
    last.id = kniga->GetSelectedID();
    last.nodes.clear();
    std::vector<WKnigaID::RV> selected;
    kniga->GetSelectedNodes(selected);
    for (const WKnigaID::RV& n : selected)
        last.nodes.push_back({n.Flag, n.ID, n.ParentID, n.Level});
    // The caption gets a leading blank and the hint does not; otherwise they are the same text.
    last.caption = u' ' + kniga->GetSelectedText();
    last.hint = kniga->GetSelectedText();
    // Collapsed only after the id, nodes and text have been taken from the selection.
    if (WKnigaID::Node* node = kniga->Selected())
        kniga->Collapse(*node);
    return true;
}

QString VypuskCaption(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("Выпуск ЭСН и ЕР (расширенная форма)");
    case 2:
        return QStringLiteral("НЦКР");
    case 3:
        return QStringLiteral("КСЦ");
    case 4:
        return QStringLiteral("РТМ");
    case 5:
        return QStringLiteral("Метрополитен");
    default:
        return QStringLiteral("Выпуск сборников единичных расценок");
    }
}

// Gives the price date for the root attribute. A date from the base wins; otherwise kinds 2 and 3
// list the distinct periods of the regions in their order, so periods "I", "I " and "II" give "I,
// II". Other kinds keep the empty date.
QString VypuskPriceDate(const QString& baseCostDate, const std::vector<RegionState::sRayon>& regions, int kind)
{
    if (!baseCostDate.trimmed().isEmpty() || (kind != 2 && kind != 3))
        return baseCostDate;
    QStringList periods;
    for (const RegionState::sRayon& r : regions)
        if (!r.PERIOD_W.trimmed().isEmpty() && !periods.contains(r.PERIOD_W.trimmed()))
            periods << r.PERIOD_W.trimmed();
    return periods.join(QStringLiteral(", "));
}

TForm1VypuskEdNorma::TForm1VypuskEdNorma(TForm1& form, TForm1View& view, ReportActionHost& host,
                                         RayonsPricingPort* pricing)
    : m_form(form), m_view(view), m_host(host), m_pricing(pricing)
{
}

// Runs the command from the dialogs to the release. Cancelling the parameter dialog or getting End
// from the region check stops it before anything is opened or written.
void TForm1VypuskEdNorma::VypuskEdNorma(int kind, VypuskEdNormaDialogPort& dialogs, VypuskOglavlChoice& last)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The result is ignored on purpose of the flow: when the book offers no selection, the choice
    // from the previous release is used.
    TakeBookChoice(m_form, m_view, last);
    // The dialog works on a copy, so cancelling it leaves `last` as TakeBookChoice set it.
    VypuskOglavlChoice choice = last;
    if (!dialogs.runVypuskEdNormaDialog(choice, kind))
        return;
    // The nodes are not copied back; the run below uses those of `choice`, while `last` keeps the
    // ones taken from the book.
    last.chosen = choice.chosen;
    last.id = choice.id;
    last.caption = choice.caption;
    last.hint = choice.hint;
    VypuskEdNormaParams p = VypuskEdNormaParams::Read(state.GetIniFileName(), kind);
    // The four table parts are forced on, whatever the settings for this kind say.
    p.tablePrefix = p.tableKod = p.tableComma = p.tableName = true;

    std::vector<RegionState::sRayon> regions;
    for (;;) {
        // Emptied on every pass, so regions from a refused attempt do not mix with the new ones.
        regions.clear();
        const bool accepted = dialogs.runSelectRayonsDialog(state.Install.PathNB, kind == 4 || kind == 5, regions);
        QString message;
        const RayonCheck check =
            CheckVypuskRayons(kind, accepted, regions, PartOf<RegionState>(m_form).RayonList, message);
        if (check == RayonCheck::End)
            return;
        if (check == RayonCheck::Go)
            break;
        ui::messageBox(message, state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    }
    std::vector<WKnigaIDSelection::RV> nodes = choice.nodes;
    RunVypuskEdNorma(regions, nodes, p, kind, choice.id);
}

// Carries out the release for regions already checked and ordered. It returns true only when the
// builder ended with Done and something was issued; a cancelled run returns false without a
// closing message.
bool TForm1VypuskEdNorma::RunVypuskEdNorma(const std::vector<RegionState::sRayon>& regions,
                                           const std::vector<WKnigaIDSelection::RV>& nodes,
                                           const VypuskEdNormaParams& p, int kind, const QByteArray& oglavId)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const RegionState& current = PartOf<RegionState>(m_form);
    std::optional<QSet<QString>> filter;
    // ReadVypuskFilterFile has already told the user why it failed, so nothing more is shown here.
    if (p.useFileFilter && !(filter = ReadVypuskFilterFile(p.fileFilterName)))
        return false;

    reporttree::VypuskEnd end = reporttree::VypuskEnd::Failed;
    int ukrupDocuments = 0;
    {
        // The block limits the lifetime of the busy cursor, the reader and the progress window:
        // all are gone before the closing messages appear.
        ui::BusyCursor busy;
        WNormBase base(m_form);
        base.SetInstall(state.Install);
        base.SetRayon(current.CurRayon.RAYON, current.CurRayon.RAYON_X, current.CurRayon.POYAS, QString());
        if (!base.Open())
            return false;
        // BaseVypuskSource dereferences both tables in its constructor, so they have to be checked
        // before one is made.
        if (!base.Table(schema::TableId::NTabl) || !base.Table(schema::TableId::OPoz))
            return false;

        CcReportElement root;
        const QString nbIni = QDir(StoredPath::resolve(state.Install.PathNB)).filePath(QStringLiteral("nb.ini"));
        root.SetAttribute(QStringLiteral("RayonsCount"), QString::number(regions.size()));
        root.SetAttribute(QStringLiteral("DateBaseRayon"),
                          VypuskPriceDate(nbIniText(nbIni, "Version", "BaseCostDate"), regions, kind));
        // The names are numbered from 0: two regions give RayonName_0 and RayonName_1, with
        // RayonsCount 2.
        for (size_t i = 0; i < regions.size(); ++i)
            root.SetAttribute(QStringLiteral("RayonName_%1").arg(i), regions[i].Naim);
        // The attribute is the reverse of the setting: p.fullName on writes 0, off writes 1.
        root.SetAttribute(QStringLiteral("FullName"), p.fullName ? QStringLiteral("0") : QStringLiteral("1"));
        root.SetAttribute(QStringLiteral("MoneyUnit"), base.GetMoneyUnit());
        root.SetAttribute(QStringLiteral("NBName"), nbIniText(nbIni, "Version", "Name"));
        root.SetAttribute(QStringLiteral("NBVersion"), nbIniText(nbIni, "Version", "Number"));

        std::vector<QByteArray> ids;
        for (const WKnigaIDSelection::RV& n : nodes)
            ids.push_back(n.ID);

        // The first position of the release: the collection's kind and number.
        bool ukrupnenka = false;
        {
            // Used only to find the first position. It gets no progress window, so its Positions
            // calls do not use up steps of the real run, and no enlarged flag, as that is
            // determined here.
            BaseVypuskSource probe(m_form, base, m_host, m_pricing, p, kind, regions, oglavId, nullptr, false);
            for (const QByteArray& id : ids) {
                const std::vector<PositionKey> keys = probe.Positions(id);
                // Nodes without positions are passed over; the first node that has one decides the
                // type and number for the whole release.
                if (keys.empty())
                    continue;
                const PositionKey& k = keys.front();
                if (state.CommonDll) {
                    const WKnigaIDCodes codes(*state.CommonDll, state.Install.TipNB);
                    const WKnigaIDCodes* kniga = &codes;
                    ukrupnenka = kniga->IsSbornikUkrupnenka(k.tip, k.sbor, k.tabl);
                    // The tests run from top to bottom and the first match names the type. If none
                    // matches, SbornikType is left out. The enlarged flag is kept separately,
                    // since it also goes into the choice of template.
                    const char* type = kniga->IsSbornikMontag(k.tip, k.sbor, k.tabl)             ? "Montag"
                                       : kniga->IsSbornikPuskoNaladka(k.tip, k.sbor, k.tabl)     ? "PuskoNaladka"
                                       : ukrupnenka                                              ? "Ukrupnenka"
                                       : kniga->IsSbornikRemontnoStroitel(k.tip, k.sbor, k.tabl) ? "RemontnoStroitel"
                                       : kniga->IsSbornikRemontOborudovanie(k.tip, k.sbor, k.tabl)
                                           ? "RemontOborudovanie"
                                           : nullptr;
                    if (type)
                        root.SetAttribute(QStringLiteral("SbornikType"), QString::fromLatin1(type));
                }
                if (state.CommonDll)
                    root.SetAttribute(QStringLiteral("SbornikNumber"),
                                      CodePage::fromOem(state.CommonDll->Upacks_r(k.sbor, 6)).trimmed());
                break;
            }
        }
        const std::unique_ptr<ui::Feedback> progress = ui::progress().begin(VypuskCaption(kind), true);
        // One step for each node, taken in Positions.
        progress->setRange(qint64(ids.size()));
        // The source points into `filter`, `progress` and the function's arguments, all of which
        // live longer than it does.
        BaseVypuskSource source(m_form, base, m_host, m_pricing, p, kind, regions, oglavId, filter ? &*filter : nullptr,
                                ukrupnenka, progress.get());
        try {
            end = reporttree::BuildVypuskDocuments(root, source, ids, p, kind);
            // A run that finished without issuing a norm is turned into Failed, so neither closing
            // message follows the bridge's own box.
            if (end == reporttree::VypuskEnd::Done && source.NothingIssued())
                end = reporttree::VypuskEnd::Failed;
            // Fetched here because the source is destroyed at the end of this block, before the
            // count is shown.
            ukrupDocuments = source.UkrupDocuments();
        } catch (const std::exception&) {
            ui::messageBox(vypusk_messages::kVypuskFailed, vypusk_messages::kVypuskCaption, ui::MsgButtons::Ok,
                           ui::MsgIcon::Error);
            end = reporttree::VypuskEnd::Failed;
        }
    }
    // The count is above 0 for kinds 4 and 5 only, so other kinds never show this message.
    if (end == reporttree::VypuskEnd::Done && ukrupDocuments > 0)
        ui::messageBox(vypusk_messages::documentsWritten(
                           ukrupDocuments, QDir::toNativeSeparators(TForm1PrintIndexses::OutFolder(m_form))),
                       VypuskCaption(kind), ui::MsgButtons::Ok, ui::MsgIcon::Information);
    if (end == reporttree::VypuskEnd::Done && p.moreReports)
        ui::messageBox(vypusk_messages::kDone, state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Information, 1,
                       true);
    return end == reporttree::VypuskEnd::Done;
}
