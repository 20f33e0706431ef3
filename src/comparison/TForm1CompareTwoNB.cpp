/*
 * Walks the open base position by position, finds the counterpart of each in a second base and
 * writes the differences to a protocol. The command first collects what it needs from the user,
 * then opens the readers and the protocol, and only then starts the walk. Finding a counterpart
 * moves the second reader onto it, and ReadComparedSide then reads whatever position a reader
 * stands on, so the search must come right before the reading. Leaving the loop for any reason
 * leads through one closing sequence that decides what is shown and returned.
 */
#include "comparison/TForm1CompareTwoNB.h"

#include "collections/Protocols.h"
#include "collections/TablesOfSbornik.h"
#include "comparison/CompareWalk.h"
#include "comparison/ComparisonDialogPort.h"
#include "comparison/ContentsCompare.h"
#include "comparison/MatchOrder.h"
#include "comparison/VedZeroKey.h"
#include "core/ClGetKod.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "indices/TForm1EdIzmKoef.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/PercentSteps.h"
#include "priceimport/TForm1FileSoot.h"
#include "schema/Schema.h"
#include "secondbase/SecondBase.h"
#include "secondbase/WNormBase.h"

#include <QFileInfo>

#include <memory>
#include <optional>
#include <vector>

const QString TForm1CompareTwoNB::kNoSoot =
    QStringLiteral("Файл соответствия ресурсов не выбран или не найден! Продолжить сравнение?");

namespace {

// The unit's code is held as text here, while GetEdIzm is given OEM bytes.
QString edIzm(WNormBase& base, const QString& kei)
{
    return base.GetEdIzm(CodePage::toOem(kei));
}

FuelPart fuel(WNormBase& base, const PositionRecords::stNormativ::stMashine::stEnergy& e)
{
    return {e.KOD, edIzm(base, e.KEI), e.RASH, e.X};
}

// The names of a node's chain from itself up; empty without one.
QStringList chain(WNormBase& base, const QByteArray& ded)
{
    std::vector<WKnigaIDNavigation::stOV> list;
    QStringList names;
    // When the chain cannot be read, the list stays empty and the node compares as having no
    // parents.
    if (base.GetParentsOV(ded, list))
        for (const WKnigaIDNavigation::stOV& node : list)
            names << node.Naim;
    return names;
}

// A table that is not there counts as lacking the field.
bool hasField(WNormBase& base, const char* name)
{
    dbf::Table* t = base.Table(schema::TableId::OPoz);
    return t && t->FindField(name);
}

} // namespace

// None of the reader's calls here takes a key, so the caller must have placed the reader on a
// position. The same function fills both sides, which keeps them comparable field by field.
ComparedSide ReadComparedSide(WNormBase& base)
{
    ComparedSide side;
    side.name = base.GetNamePoz();
    side.edIzm = base.GetEdIzmPoz();
    side.sostav = base.GetSostavPoz();
    side.opred = base.GetOpredPoz();
    side.kodOkp = QString::fromLatin1(base.GetKodOkpPoz());
    side.version = base.GetRedPoz();
    side.alt = base.GetAltNorma();
    side.src = base.GetSrcNorma();

    WNormBase::CenaArray values;
    // The array is cleared before the call, so a value that GetCenaPoz leaves alone does not hold
    // leftover memory.
    ClearCenaValues(values);
    QString masN, masB, x, y;
    base.GetCenaPoz(values, side.nr, side.sp, masN, masB, x, y);
    side.c2 = values[1];
    side.c3 = values[2];
    side.c4 = values[WNormBase::kC4];
    side.c5 = values[WNormBase::kC5];
    side.price1 = values[WNormBase::kCena1];
    side.price2 = values[WNormBase::kCena2];
    side.machinists = values[WNormBase::kTrud4];

    const WNormBase::stNormativ n = base.GetNormativ();
    side.mass = n.EdRaszenka.MAS;
    side.massEdIzm = edIzm(base, n.EdRaszenka.MAS_KEI);
    side.massName = n.EdRaszenka.MAS_NAIM;
    side.k2 = n.ZatratyTruda.K2_R;
    const auto& m = n.Mashine;
    side.amort = m.AMORT_X;
    side.rto = m.RTO_X;
    side.zamena = m.ZAMENA_X;
    side.smazka = m.SMAZKA_X;
    side.zpb = m.ZPB_X;
    // The order is fixed, so an index names the same fuel on both sides of a comparison.
    side.fuels = {fuel(base, m.BENZ), fuel(base, m.DT), fuel(base, m.ELECT), fuel(base, m.AIR), fuel(base, m.HYDRA)};
    side.nrX = m.NR_X;
    side.nrPrc = m.NR_PRC_X;
    side.spX = m.SP_X;
    side.spPrc = m.SP_PRC_X;
    const auto& r = n.Material;
    side.cargoClass = r.CLASS;
    side.tr = r.TR_R;
    side.trPrc = r.TR_PRC_R;
    side.store = r.STORE_R;
    side.storePrc = r.STORE_PRC;
    side.masN = masN;
    // The two masses were read with the prices above, but their units come from the material part:
    // MAS_N_KEI goes with masN and MAS_KEI with masB.
    side.masNEdIzm = edIzm(base, r.MAS_N_KEI);
    side.masB = masB;
    side.masBEdIzm = edIzm(base, r.MAS_KEI);
    side.volume = r.VOLUME;
    side.volumeEdIzm = edIzm(base, r.VOLUME_KEI);
    side.area = r.AREA;
    side.areaEdIzm = edIzm(base, r.AREA_KEI);
    side.length = r.LEN;
    side.lengthEdIzm = edIzm(base, r.LEN_KEI);
    return side;
}

const QString TForm1CompareTwoNB::kSameBase =
    QStringLiteral("Вторая база и её район совпадают с открытой базой и текущим районом: выберите для сравнения "
                   "другую нормативную базу или другой район.");

bool TForm1CompareTwoNB::SameFolder(const QString& a, const QString& b)
{
    // canonicalFilePath gives an empty text for a path that does not exist, so two missing folders
    // are not taken for the same one.
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

int TForm1CompareTwoNB::CompareParametersResursTwoNBItem1Click(ComparisonDialogPort& dialogs, Protocols* protocols)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const RegionState& regions = PartOf<RegionState>(f);
    const QString folder = state.Base.BaseFolder().str();
    if (folder.isEmpty() || !state.CommonDll)
        return -1;

    SecondBase second = SecondBase::Read(state.IniFileName);
    if (!dialogs.chooseSecondBase(second))
        return -1;
    // Both the folder and the region must coincide, so one base can still be compared with itself
    // in two regions. The test stands before the write below, so a refused choice is not
    // remembered.
    if (SameFolder(NativePath::fromStored(second.base.PathNB).str(), folder) &&
        second.rayon.RAYON.trimmed() == regions.CurRayon.RAYON.trimmed()) {
        ui::messageBox(kSameBase, state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return -1;
    }
    second.Write(state.IniFileName);

    // The open base, read only, in its current region.
    WNormBase mine(f);
    mine.SetInstall(state.Install);
    mine.SetRayon(regions.CurRayon.RAYON, regions.CurRayon.RAYON_X, regions.CurRayon.POYAS, QString());
    if (!mine.Open())
        return -1;

    CompareSettings s = CompareSettings::Read(state.IniFileName);
    // The two fields are looked up in the open base only. The dialog is told whether both exist,
    // while the comparison gets them separately.
    const CurrentFields fields{hasField(mine, "ALT_NORM"), hasField(mine, "SRC_NORM")};
    if (!dialogs.runParameters(s, fields.hasAlt && fields.hasSrc, folder))
        return -1;
    s.Write(state.IniFileName);

    TForm1FileSoot soot(f);
    WDbfFile::TablePtr sootTable;
    // Tells which way the correspondence table is read; it turns false only when a table was
    // opened as reversed.
    bool direct = true;
    if (s.UseFileSootEtal) {
        bool add = false, reverse = false;
        if (soot.OpenFileSoot(dialogs.sootDialogs(), sootTable, add, reverse))
            direct = !reverse;
        else if (ui::messageBox(kNoSoot, state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1,
                                true) != ui::MsgResult::Yes)
            return -1;
    }
    // Closes the correspondence table on every return from here on, including the early ones when
    // the second base or the protocol cannot be opened.
    struct SootClose {
        WDbfFile::TablePtr& t;
        ~SootClose()
        {
            if (t)
                WDbfFile().Close(t);
        }
    } sootClose{sootTable};

    WNormBase other(f);
    other.SetPath(second.base.PathNB, second.base.TipNB, second.base.PathDop);
    other.SetRayon(second.rayon.RAYON, second.rayon.RAYON_X, second.rayon.POYAS, QString());
    if (!other.Open())
        return -1;

    ComparisonProtocolFile file(state.ProtocolFile());
    if (!file.Create(state.ProgramTitle))
        return -1;
    ComparisonProtocol protocol(file.file());
    protocol.Text(ComparisonHeading({state.Install.NameNB.trimmed(), regions.CurRayon.KOD_RAYON, regions.CurRayon.Naim},
                                    {second.base.NameNB.trimmed(), second.rayon.KOD_RAYON, second.rayon.Naim}, s));

    const QString baseType = state.Install.TipNB;
    // Without a base type the kind falls back to 'G'; otherwise it is the first letter of the
    // type.
    const char kind = baseType.isEmpty() ? 'G' : baseType.at(0).toLatin1();
    const ClGetKod codes(*state.CommonDll, baseType);
    const TForm1KodNormativa kodes(f);
    PositionCompare compare(protocol, s, [](const QString& from, const QString& to, long double& factor) {
        return TForm1EdIzmKoef::GetEdIzmKoef(from, to, factor);
    });
    const QStringList versions = VersionItems(s.StrVersion);
    // Remembers tables and pairs of contents nodes already handled, since many positions share
    // them and each finding should be written once.
    ComparedOnce once;
    // Besides answering, this moves the second reader, so after a match the reader stands on the
    // position to be compared.
    const auto found = [&other](const PositionKey& key) { return other.FindPoz(key); };

    const qint64 n = mine.FirstPoz();
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString(), true);
    progress->setRange(n);
    ui::PercentSteps steps(*progress, n);
    bool stopped = false;
    // The count taken above only sizes the progress and bounds the loop; the walk itself is put
    // back to the start here.
    mine.GoFirstPoz();
    for (qint64 i = 0; i < n && !stopped; ++i, mine.NextPoz()) {
        if (!steps.at(i)) {
            stopped = true;
            break;
        }
        const PositionKey key = mine.CurrentKey();
        // An empty type means that the reader has no position left, so the walk ends even if fewer
        // than n were seen.
        if (key.tip.isEmpty())
            break;
        const QString tip = CodePage::fromOem(key.tip);
        const QString kod = kodes.MakeKodNormativa(key);
        // Filtered positions are skipped before any search in the second base; the loop header
        // still moves the reader on.
        if (!PassesFilters({tip, kod, mine.GetStatusPoz(), mine.GetRedPoz()}, s, versions, baseType))
            continue;
        const bool unitRate = WResurs::IsKodGroupE(tip);

        // The table names are compared before the position search because both use the second
        // reader, and the search must be the last to place it. The tests run from cheap to dear:
        // setting, group, first sight of the table, then the look-up.
        if (s.bCompareTableName && unitRate && once.NewTable(key.tip + key.sbor + key.tabl) &&
            other.FindTabl(key.tip, key.sbor, key.tabl))
            CompareTableName(
                protocol,
                TablesOfSbornik::MakeKodTablicy(*state.CommonDll, baseType, key.tip, key.sbor, key.tabl, kind),
                mine.GetNameTabl(key.tip, key.sbor, key.tabl), other.GetNameTabl(key.tip, key.sbor, key.tabl), s.Table);

        // Stays empty without a correspondence table, so the position is then looked for only
        // under its own key and the variant.
        std::vector<MatchCandidate<PositionKey>> candidates;
        if (sootTable) {
            std::vector<stSootRes> out;
            if (soot.ConvertKodBySoot(*sootTable, key, out, direct))
                for (const stSootRes& c : out)
                    candidates.push_back({PositionKey(c.Tip, c.Sbor, c.Tabl, c.Poz), c.Koef});
        }
        // Set only when the option is on, the position is a unit rate and its code has such a
        // variant.
        std::optional<PositionKey> variant;
        if (s.AddDeleteVedZeroInKod && unitRate)
            if (const std::optional<ClGetKod::Parts> v = ChangeVedZeroInKod(codes, kod, baseType))
                variant = PositionKey(v->tip, v->sbor, v->tabl, v->poz);
        const std::optional<Match<PositionKey>> match = FindMatch(candidates, key, variant, found);
        if (!match) {
            // A position without a counterpart is reported only if the settings ask for it; either
            // way it is not compared further.
            if (s.OutputResursNotInOthersNB)
                protocol.Line(QStringLiteral("Норматив %1 текущей базы не найден в исходной базе").arg(kod));
        } else {
            if (s.bCompareOglavl) {
                const QByteArray ded = mine.GetDedPoz(), otherDed = other.GetDedPoz();
                // The chains are read only for a pair of nodes not met before, so the positions of
                // one section cost one comparison.
                if (once.NewPair(ded, otherDed))
                    CompareContentsChains(protocol, kod, chain(mine, ded), chain(other, otherDed), s.Table);
            }
            compare.Compare(kod, tip, ReadComparedSide(mine), ReadComparedSide(other),
                            SootState{bool(sootTable), match->k, direct}, fields);
        }
        // Once a write has failed, further lines would be lost, so the walk stops and the failure
        // is shown after the readers are closed.
        if (protocol.Failed())
            break;
    }
    // The progress is taken down before any message box or protocol window can appear.
    progress.reset();
    other.Close();
    mine.Close();
    if (protocol.Failed()) {
        file.ShowWriteFailed(state.ProgramTitle);
        file.Close();
        return -1;
    }
    file.Close();
    if (stopped)
        return -1;
    // Without a Protocols object nothing is shown, but the number of findings is still returned.
    if (protocols) {
        if (protocol.Clean())
            protocols->ShowProtocolFile();
        else
            protocols->ViewProtocolFile(file.file().fileName());
    }
    return protocol.Number();
}
