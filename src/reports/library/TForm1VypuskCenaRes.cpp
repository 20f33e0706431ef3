/*
 * Turns the resource positions of a norm base into a priced list and hands it over as a report.
 * VypuskCenaRes gathers the choices from the dialogs and the ini file; MakeVypuskCenaResReport
 * opens the base, pairs the chosen regions with their base regions and fills a report tree. The
 * tree builders pull their data from BasePriceListSource, which lists keys from an index range
 * first and then looks each key up for its texts and prices. The source works on the base's own
 * tables, so index, range and current row are shared state, and the order of calls matters.
 */
#include "reports/library/TForm1VypuskCenaRes.h"

#include "basefiles/TForm1Normativ.h"
#include "contents/ContentsKeys.h"
#include "contents/WKnigaIDCodes.h"
#include "contents/WKnigaIDNavigation.h"
#include "core/CcReportElement.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "ground/TForm1View.h"
#include "indices/TForm1PrintIndexses.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1PriceTexts.h"
#include "positions/TForm1ResursPredstavitel.h"
#include "reports/library/ReportBridge.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"

#include <QDir>

#include <algorithm>
#include <exception>
#include <map>

using reporttree::PriceListPosition;
using reporttree::PriceListPrices;
using reporttree::VypuskTekCenaResParams;

namespace {

// The name must match exactly. An unknown name gives an empty key, which the caller passes on as
// empty text.
QByteArray categoryKey(const char16_t* name)
{
    for (const WKnigaIDCodes::Category& c : WKnigaIDCodes::Categories())
        if (c.Name == QStringView(name))
            return c.Key;
    return {};
}

// Sub-regions and belts share RAYON: the reads are keyed by all three.
QString rayonKey(const RegionState::sRayon& r)
{
    // The separators keep the three parts apart: "1", "23", "" gives "1|23|", while "12", "3", ""
    // gives "12|3|". Trimming makes padded and unpadded fields give the same key.
    return r.RAYON.trimmed() + u'|' + r.RAYON_X.trimmed() + u'|' + r.POYAS.trimmed();
}

QString nbIniText(const QString& nbIni, const char* key)
{
    QString text;
    WIniFile().ReadString(nbIni, QStringLiteral("Version"), QString::fromLatin1(key), text);
    return text;
}

// Keeps references and bare pointers to the form, base, filter and progress, so all of them must
// outlive it. The regions are copied into its own map.
class BasePriceListSource final : public reporttree::PriceListSource {
public:
    // Both tables are dereferenced here, so the base must already be open and have them;
    // MakeVypuskCenaResReport checks this first.
    BasePriceListSource(TForm1& form, WNormBase& base, const std::vector<RegionState::sRayon>& regions,
                        const QSet<QString>* filter, bool predstavitel, ui::Feedback* progress)
        : m_form(form), m_base(base), m_filter(filter), m_predstavitel(predstavitel), m_progress(progress),
          m_state(PartOf<MainWindowState>(form)), m_contents(*base.Table(schema::TableId::NTabl)),
          m_positions(*base.Table(schema::TableId::OPoz))
    {
        // emplace keeps the first record of a key. The caller lists the chosen regions before the
        // base ones, so a chosen record wins when both share a key.
        for (const RegionState::sRayon& r : regions)
            m_regions.emplace(rayonKey(r), r);
    }

    // Without a progress object the run cannot be cancelled.
    bool Cancelled() override { return m_progress && m_progress->isCanceled(); }

    reporttree::PriceListNode Node(const QString& nodeId) override
    {
        reporttree::PriceListNode node;
        const QByteArray id = CodePage::toOem(nodeId);
        // The lookup below uses a two-part key, ID and growth letter, so this index has to be in
        // force before FindKeyBytes.
        kniga::IndexSwitch index(m_contents, QStringLiteral("IDR_IND"));
        node.name = WKnigaIDCodes::GetNaimByID(m_contents, id);
        if (m_contents.FindKeyBytes({kniga::fieldKey(m_contents, "ID", id), m_state.RowLetterFirst})) {
            // Keeps two cases apart: a table without the field gives nullopt, a blank field gives
            // an empty text.
            const auto text = [&](const char* field) -> std::optional<QString> {
                if (!m_contents.FindField(QLatin1String(field)))
                    return std::nullopt;
                return CodePage::fromOem(kniga::chopBlanks(m_contents.FieldByName(field).AsString()));
            };
            node.id = text("ID");
            node.ded = text("DED");
            node.vid = text("VID").value_or(QString()).trimmed();
            return node;
        }
        // A category of the book has no row of its own: its name, no kind.
        for (const WKnigaIDCodes::Category& c : WKnigaIDCodes::Categories())
            if (c.Key == id)
                node.name = c.Name;
        // Only id and name are set for such a node; ded stays unset and vid empty.
        node.id = nodeId;
        return node;
    }

    // Collects all keys before reading any position, because positions() looks rows up through the
    // base that owns this table. The range is cancelled and the index block left before that
    // starts.
    std::vector<PriceListPosition> NodePositions(const QString& nodeId) override
    {
        std::vector<PositionKey> keys;
        {
            kniga::IndexSwitch index(m_positions, QStringLiteral("DEDRPR_IND"));
            const QList<QByteArray> range{kniga::fieldKey(m_positions, "DED", CodePage::toOem(nodeId)),
                                          m_state.RowLetterFirst};
            // The same key at both ends limits the walk to rows with exactly this DED and growth
            // letter.
            m_positions.SetRange(range, range);
            collect(keys);
            m_positions.CancelRange();
        }
        return positions(keys);
    }

    std::vector<PriceListPosition> KindPositions(const QStringList& letters) override
    {
        // One range a type letter, in the order of the index.
        QList<QByteArray> tips;
        // Converted before the sort, so that the order is that of the stored bytes and not of the
        // Unicode text.
        for (const QString& l : letters)
            tips << CodePage::toOem(l);
        // Letters given as "C", "A" are read as "A", "C". Repeats are not removed: each entry gets
        // its own range, so the caller should pass a letter once.
        std::sort(tips.begin(), tips.end());
        std::vector<PositionKey> keys;
        {
            kniga::IndexSwitch index(m_positions, QStringLiteral("TSTPR_IND"));
            for (const QByteArray& tip : tips) {
                const QList<QByteArray> range{tip};
                m_positions.SetRange(range, range);
                collect(keys, true);
                m_positions.CancelRange();
            }
        }
        return positions(keys);
    }

    // The result has one entry per entry of rayons, in the same order. One call is one progress
    // step.
    std::vector<PriceListPrices> Prices(const PriceListPosition& position, const QStringList& rayons) override
    {
        if (m_progress)
            m_progress->step();
        std::vector<RegionState::sRayon> list;
        // A code missing from the map still adds a default record, so that list[i], out[i] and
        // rayons[i] stay the same region.
        for (const QString& code : rayons) {
            const auto it = m_regions.find(code);
            list.push_back(it == m_regions.end() ? RegionState::sRayon{} : it->second);
        }
        const PositionKey key = keyOf(position);
        // Equipment is priced as a material (its C1 text would be empty).
        char kind = TForm1PriceTexts(m_form).PriceKind(key.tip);
        if (kind == 'o')
            kind = 'c';
        // Sized beforehand because the callback writes by index; an entry it is not called for
        // keeps its default values.
        std::vector<PriceListPrices> out(list.size());
        PositionRecords::stNormativRead read;
        // One read record serves all regions, so the callback must copy what it needs before the
        // next region is read.
        TForm1Normativ(m_form, read).ReadNormativRayons(key, TForm1Normativ::Depth::Full, list, [&](size_t i, int) {
            PriceListPrices& p = out[i];
            p.c1Text = TForm1PriceTexts::C1TextOf(kind, read, p.c1);
            // Only the text of C2 is kept; the number is a scratch output, unlike p.c1, which is
            // stored.
            long double c2 = 0;
            p.c2Text = TForm1PriceTexts::C2TextOf(kind, read, c2);
            const auto& m = read.Normativ.Material;
            p.storeVal = m.STORE_R;
            p.transpVal = m.TR_R;
            p.transpPrc = m.TR_PRC_R;
            const auto& x = read.Normativ.Mashine;
            // Filled by position, so the order is part of the contract. The last five follow the
            // same energy order as the array in positions().
            p.machine = {x.AMORT_X, x.RTO_X,    x.ZAMENA_X, x.SMAZKA_X, x.ZPB_X,   x.NR_X,  x.NR_PRC_X,
                         x.SP_X,    x.SP_PRC_X, x.BENZ.X,   x.DT.X,     x.ELECT.X, x.AIR.X, x.HYDRA.X};
        });
        return out;
    }

    // Without a filter every position passes. Only the code is trimmed here, so the entries of the
    // set must already be without padding.
    bool InFileFilter(const QString& displayCode) override
    {
        return !m_filter || m_filter->contains(displayCode.trimmed());
    }

    QString BaseType() override { return m_state.Install.TipNB; }

private:
    // Reverses the conversions positions() makes: tip goes through the OEM code page, the other
    // three parts through Latin-1. Change both places together, or Prices will look up a different
    // key.
    static PositionKey keyOf(const PriceListPosition& p)
    {
        return PositionKey(CodePage::toOem(p.tip), p.sbor.toLatin1(), p.tabl.toLatin1(), p.poz.toLatin1());
    }

    // The keys of the range's base rows (the growth letter tested when the
    // range does not hold it).
    void collect(std::vector<PositionKey>& keys, bool testRost = false)
    {
        // Bound once before the loop; it reads the current row as the table moves on.
        const dbf::Field& rost = m_positions.FieldByName("ROST");
        for (m_positions.First(); !m_positions.Eof(); m_positions.Next())
            if (!testRost || rost.AsString() == m_state.RowLetterFirst)
                keys.emplace_back(m_positions.FieldByName("TIP").Bytes(), m_positions.FieldByName("SBOR").Bytes(),
                                  m_positions.FieldByName("TABL").Bytes(), m_positions.FieldByName("POZ").Bytes());
    }

    // Reads the full record of each key, in the order given. Keys the base does not find are
    // skipped, so the result can be shorter than keys.
    std::vector<PriceListPosition> positions(const std::vector<PositionKey>& keys)
    {
        if (m_progress) {
            // The total grows with each list: 40 keys and then 25 set the range to 40 and then to
            // 65. The steps themselves are made in Prices.
            m_listed += qint64(keys.size());
            m_progress->setRange(m_listed);
        }
        std::vector<PriceListPosition> out;
        out.reserve(keys.size());
        // The value is computed before the field is tested, so the getter runs even when the
        // result is nullopt.
        const auto optional = [&](const char* field, const QString& value) -> std::optional<QString> {
            return m_positions.FindField(QLatin1String(field)) ? std::optional<QString>(value) : std::nullopt;
        };
        for (const PositionKey& key : keys) {
            // A cancel returns the part read so far, which looks like a full list; the caller has
            // to ask Cancelled() itself.
            if (Cancelled())
                break;
            // Must come before the Get calls without a key below, which read the position found
            // here.
            if (!m_base.FindPoz(key))
                continue;
            PriceListPosition p;
            p.tip = CodePage::fromOem(key.tip);
            p.sbor = QString::fromLatin1(key.sbor);
            p.tabl = QString::fromLatin1(key.tabl);
            p.poz = QString::fromLatin1(key.poz);
            p.displayCode = m_base.GetKodPoz();
            p.ded = optional("DED", CodePage::fromOem(kniga::chopBlanks(m_base.GetDedPoz())));
            p.altNorm = optional("ALT_NORM", m_base.GetAltNorma());
            p.srcNorm = optional("SRC_NORM", m_base.GetSrcNorma());
            p.nn = m_base.GetNomerPP();
            p.status = m_base.GetStatusPoz();
            p.edition = m_base.GetRedPoz();
            p.edIzm = m_base.GetEdIzmPoz();
            // kei and found are outputs the call requires; they are not used afterwards.
            QByteArray kei;
            bool found = false;
            p.name = m_base.GetPositionNaim(key, kei, found, &p.nameBegin, &p.nameEnd);
            // Tested for each position only when the run needs it; otherwise the field keeps its
            // default.
            if (m_predstavitel)
                p.predstavitel = TForm1ResursPredstavitel(m_form).IsResursPredstavitel(key);
            // The masses and the kind's values as the current region gives them.
            PositionRecords::stNormativRead read;
            TForm1Normativ(m_form, read).ReadNormativ(key, true);
            const auto& m = read.Normativ.Material;
            p.massaBrutto = read.MassBrutto;
            p.massaNetto = read.MassNetto;
            p.massaBruttoEdIzm = m_base.GetEdIzm(m.MAS_KEI.toLatin1());
            p.massaNettoEdIzm = m_base.GetEdIzm(m.MAS_N_KEI.toLatin1());
            p.classGruza = m.CLASS;
            p.ktr = m.KTR;
            p.repKodTr = m.REP_KOD_TR;
            p.storePrc = m.STORE_PRC;
            p.trud4 = read.Values[9];
            const auto& x = read.Normativ.Mashine;
            // The index in energyKod, energyKei and energyRash follows this order, so reordering
            // it shifts all three.
            const PositionRecords::stNormativ::stMashine::stEnergy* energy[5] = {&x.BENZ, &x.DT, &x.ELECT, &x.AIR,
                                                                                 &x.HYDRA};
            for (size_t i = 0; i < 5; ++i) {
                p.energyKod[i] = energy[i]->KOD;
                p.energyKei[i] = m_base.GetEdIzm(energy[i]->KEI.toLatin1());
                p.energyRash[i] = energy[i]->RASH;
            }
            out.push_back(std::move(p));
        }
        return out;
    }

    TForm1& m_form;
    WNormBase& m_base;
    // Not owned; null means no filter.
    const QSet<QString>* m_filter;
    bool m_predstavitel;
    // Not owned; null means neither progress nor cancelling.
    ui::Feedback* m_progress;
    MainWindowState& m_state;
    dbf::Table& m_contents;
    dbf::Table& m_positions;
    // Chosen and base regions together, by rayonKey.
    std::map<QString, RegionState::sRayon> m_regions;
    qint64 m_listed = 0;
};

} // namespace

// Keeps filter and progress as pointers, so the caller must hold them as long as the source lives;
// regions may go after the call.
std::unique_ptr<reporttree::PriceListSource> MakeBasePriceListSource(TForm1& form, WNormBase& base,
                                                                     const std::vector<RegionState::sRayon>& regions,
                                                                     const QSet<QString>* filter, bool predstavitel,
                                                                     ui::Feedback* progress)
{
    return std::make_unique<BasePriceListSource>(form, base, regions, filter, predstavitel, progress);
}

// currentPrices is tested first, so lorvikForm has no effect on the caption of a current price
// run.
QString VypuskCenaResCaption(bool currentPrices, bool lorvikForm)
{
    if (currentPrices)
        return QStringLiteral("Выпуск текущих цен ресурсов");
    return lorvikForm ? QStringLiteral("Выпуск сборников ресурсов (специальная форма Лорвик)")
                      : QStringLiteral("Выпуск сборников ресурсов");
}

TForm1VypuskCenaRes::TForm1VypuskCenaRes(TForm1& form, TForm1View& view, ReportActionHost& host)
    : m_form(form), m_view(view), m_host(host)
{
}

void TForm1VypuskCenaRes::VypuskCenaRes(bool currentPrices, bool lorvikForm, VypuskCenaResDialogPort& dialogs,
                                        VypuskOglavlChoice& last)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // When the book supplied a choice, VidPrint is set to 1 ahead of the dialog; a vidPrint of 1
    // is what makes the report go by nodes.
    if (TakeBookChoice(m_form, m_view, last))
        WIniFile().WriteInteger(state.GetIniFileName(), QString::fromLatin1(VypuskTekCenaResParams::Section()),
                                QStringLiteral("VidPrint"), 1);
    // The dialog gets a copy, so what the user changes there does not reach last.
    VypuskOglavlChoice choice = last;
    if (!dialogs.runVypuskTekCenaResDialog(choice, currentPrices))
        return;
    // The parameters come from the ini file and not from choice, so they are read only after the
    // dialog was accepted.
    VypuskTekCenaResParams p = VypuskTekCenaResParams::Read(state.GetIniFileName());
    if (!currentPrices)
        p.checkC1Tek = false;

    std::vector<RegionState::sRayon> regions;
    const bool accepted = dialogs.runSelectRayonsDialog(state.Install.PathNB, currentPrices, regions);
    // No region stops the run, and several need the dialog to be accepted. A single region goes
    // ahead even when accepted is false.
    if (regions.empty() || (regions.size() > 1 && !accepted))
        return;
    MakeVypuskCenaResReport(regions, choice.nodes, p, currentPrices, lorvikForm);
}

// Returns false when the filter cannot be read, the base or a table is not available, the user
// cancels or an exception is caught; otherwise the result is that of CreateReportFromDLL.
bool TForm1VypuskCenaRes::MakeVypuskCenaResReport(const std::vector<RegionState::sRayon>& regions,
                                                  const std::vector<WKnigaIDSelection::RV>& nodes,
                                                  const VypuskTekCenaResParams& p, bool currentPrices, bool lorvikForm)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    std::optional<QSet<QString>> filter;
    // Assigns and tests at once: a filter that gives no value ends the run before the base is
    // opened. An empty set does count as a filter and lets no position through.
    if (p.useFileFilter && !(filter = ReadVypuskFilterFile(p.fileFilterName)))
        return false;

    ui::BusyCursor busy;
    WNormBase base(m_form);
    base.SetInstall(state.Install);
    if (!base.Open() || !base.Table(schema::TableId::NTabl) || !base.Table(schema::TableId::OPoz))
        return false;

    try {
        reporttree::PriceListRun run;
        run.level = currentPrices ? reporttree::PriceLevel::Current : reporttree::PriceLevel::Base;
        // Holds the chosen regions first, then the base region of each: A, B becomes A, B, base of
        // A, base of B. The source needs both, as a key it does not know is priced with a default
        // record.
        std::vector<RegionState::sRayon> read = regions;
        for (const RegionState::sRayon& r : regions) {
            const RegionState::sRayon b = VypuskBaseRayon(m_form, r);
            // The chooser's records carry no period: the window's list has it.
            QString period = r.PERIOD_W;
            // Testing period here keeps one the record already has and otherwise takes the first
            // non-empty period of a matching region. With no match it stays empty.
            for (const RegionState::sRayon& listed : PartOf<RegionState>(m_form).RayonList)
                if (period.isEmpty() && SameVypuskRayon(listed, r))
                    period = listed.PERIOD_W;
            // Filled by position: own key, name and code, then the base region's key, then own
            // period and base period.
            run.rayons.push_back({rayonKey(r), r.Naim, r.KOD_RAYON, rayonKey(b), period, b.PERIOD_W});
            read.push_back(b);
        }
        // Needs the complete region list, so it follows the loop; the template choice below uses
        // it again.
        run.singleBasePrice = reporttree::PriceListSingleBasePrice(run.rayons, run.level);
        for (const WKnigaIDSelection::RV& n : nodes)
            run.nodes << CodePage::fromOem(n.ID);

        CcReportElement root;
        const QString nbIni = QDir(StoredPath::resolve(state.Install.PathNB)).filePath(QStringLiteral("nb.ini"));
        reporttree::SetPriceListRootAttributes(root, p, run,
                                               {nbIniText(nbIni, "BaseCostDate"), base.GetMoneyUnit(),
                                                nbIniText(nbIni, "Name"), nbIniText(nbIni, "Number")});

        // Asks for the extra lookup per position only if the selection or the status marker uses
        // it. With marker and versionMarker both on, the second condition is false.
        const bool predstavitel = (p.selectPosition == 1 && p.checkResursPredstavitel) ||
                                  (p.marker && !p.versionMarker && p.statusMarker && p.statusIndex == 2);
        // Declared before source, so it is destroyed after it; source holds the bare pointer.
        const std::unique_ptr<ui::Feedback> progress =
            ui::progress().begin(VypuskCenaResCaption(currentPrices, lorvikForm), true);
        const std::unique_ptr<reporttree::PriceListSource> source =
            MakeBasePriceListSource(m_form, base, read, filter ? &*filter : nullptr, predstavitel, progress.get());
        // Stays Other when the list goes by nodes but no node was chosen.
        reporttree::PriceListKind kind = reporttree::PriceListKind::Other;
        if (p.vidPrint == 1) {
            reporttree::AddPriceListByNodes(root, *source, p, run);
            if (!nodes.empty()) {
                // Only the first chosen node decides the kind, even when nodes of several
                // categories are listed. An empty chain is passed on as empty text.
                const std::vector<QByteArray> chain =
                    WKnigaIDNavigation::GetParentChain(*base.Table(schema::TableId::NTabl), nodes.front().ID);
                const auto text = [](const QByteArray& key) { return CodePage::fromOem(key); };
                kind = reporttree::PriceListKindByNodes(chain.empty() ? QString() : text(chain.front()),
                                                        text(categoryKey(u"Материалы, изделия и конструкции")),
                                                        text(categoryKey(u"Оборудование")),
                                                        text(categoryKey(u"Эксплуатация машин")));
            }
        } else {
            reporttree::AddPriceListByKinds(root, *source, p, run);
            kind = reporttree::PriceListKindByKinds(p);
        }
        // Cancelling leaves the tree partly filled, so this test must stand before the report is
        // made.
        if (source->Cancelled())
            return false;

        const QString out = TForm1PrintIndexses::OutFolder(m_form);
        // The template depends on the price level, the single base price, the form and the kind,
        // so all four must be settled by now. The output folder fills the last two places.
        const ReportFolders folders{TForm1PrintIndexses::ReportLibraryFile(m_form),
                                    TForm1PrintIndexses::ReportTemplatesFolder(m_form),
                                    reporttree::PriceListTemplate(run.level, run.singleBasePrice, lorvikForm, kind),
                                    TForm1PrintIndexses::GetTabulonIniDir(m_form),
                                    out,
                                    out};
        return CreateReportFromDLL(m_host, &root, folders);
    } catch (const std::exception&) {
        // The box shows a fixed text, not the exception's own. Exceptions not derived from
        // std::exception pass through to the caller.
        ui::messageBox(vypusk_messages::kVypuskFailed, vypusk_messages::kVypuskCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Error);
        return false;
    }
}
