/*
 * Carries resource prices from a second base into the current region of the open base. Run opens
 * the correspondence file, the source, an optional reference and a second reading of the open
 * base, and collects the positions before it writes. For each resource it finds the source
 * position, compares units and names, asks the user where they differ, and writes through
 * TForm1CenaResursRayon. STATUS in the correspondence file records how far a resource got, which
 * is what lets a later run continue. The tariff grid is recalculated at the end, inside the same
 * command.
 */
#include "correspondence/PriceTransfer.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "contents/NameCompare.h"
#include "core/OpenBase.h"
#include "core/Rounding.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "correspondence/PriceTransferStep.h"
#include "correspondence/UnitMatch.h"
#include "domain/PositionKey.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1PositionServices.h"
#include "positions/TForm1PozNames.h"
#include "priceimport/SootFileList.h"
#include "regions/ProtocolFile.h"
#include "regions/TForm1CenaResursRayon.h"
#include "regions/TForm1TarifGrid.h"
#include "regions/model/RayonFields.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"
#include "transport/TransportSources.h"
#include "undo/RunCommand.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

const QString PriceTransfer::kFreshCaption = QStringLiteral("2.1 Внести цены заново...");
const QString PriceTransfer::kContinueCaption = QStringLiteral("2.2 Продолжить внесение цен...");

namespace {

QString rightTrimmed(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// The path and the region must be set before Open. On failure the object is destroyed here and the
// caller gets null.
std::unique_ptr<WNormBase> openBase(TForm1& form, const SecondBase& b)
{
    auto base = std::make_unique<WNormBase>(form);
    base->SetPath(b.base.PathNB, b.base.TipNB, b.base.PathDop);
    base->SetRayon(b.rayon.RAYON, b.rayon.RAYON_X, b.rayon.POYAS, QString());
    if (!base->Open())
        return nullptr;
    return base;
}

// Value 5 and 6 of the current position's price record; zeros without one.
WNormBase::CenaArray pricesOf(WNormBase& base)
{
    // The base must already stand on a position, so callers use FindPoz first. The array is
    // cleared beforehand so that a position without a price record reads as zeros; the overheads,
    // profit and texts that GetCenaPoz also returns are dropped.
    WNormBase::CenaArray values;
    ClearCenaValues(values);
    long double nr = 0, sp = 0;
    QString t1, t2, t3, t4;
    base.GetCenaPoz(values, nr, sp, t1, t2, t3, t4);
    return values;
}

soot::TransferBase lineOf(const MainWindowState::stInstall& base, const RegionState::sRayon& rayon)
{
    return {base.NameNB.trimmed(), rayon.KOD_RAYON.trimmed(), rayon.Naim.trimmed()};
}

} // namespace

PriceTransfer::Result PriceTransfer::Run(const SootBases& bases, const CompareNameParams& o, bool continueRun,
                                         const QString& protocolPath, ui::Feedback& progress,
                                         const std::function<Answer(Pair&)>& ask)
{
    Result result;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // A copy, so the region stays the same for the whole run whatever happens to the window's
    // current one.
    const RegionState::sRayon region = PartOf<RegionState>(m_form).CurRayon;
    const TCommonDLL& dll = *state.CommonDll;
    const QString baseFolder = state.Base.BaseFolder().str();

    // The correspondence file.
    WDbfFile::TablePtr soot;
    // Without this option soot stays null. The tests of soot further down rely on that: there is
    // then no key translation, no stored coefficient and no mark.
    if (o.useFileSoot) {
        const QString path = state.Base.BaseFile(soot::kBaseFile).str();
        if (!QFileInfo::exists(path)) {
            ui::messageBox(QStringLiteral("В текущей НБ не найден файл соответствия ресурсов: ") + path,
                           state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
            return result;
        }
        // TSTP_IND orders the file by the open base's key and is the tag chosen at opening, so the
        // FindKey in the walk goes from a resource of the open base to its old key in the source.
        const QList<WDbfFile::IndexDefinition> tags = {
            {QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"), QStringLiteral("TIP")},
            {QStringLiteral("TSTPOLDIND"), QStringLiteral("TIP_OLD+SBOR_OLD+TABL_OLD+POZ_OLD"),
             QStringLiteral("TIP_OLD")}};
        if (!WDbfFile().OpenEx(soot, path, 1, true, tags, QStringLiteral("TSTP_IND")))
            return result;
    }
    // Closes the correspondence file on every return below. It is declared before the base closer,
    // so it runs after the bases are closed.
    struct Closer {
        WDbfFile::TablePtr& t;
        ~Closer()
        {
            if (t)
                WDbfFile().Close(t);
        }
    } closeSoot{soot};

    // The base rows of the positions, read first: the walk writes only prices
    // and marks.
    struct Row {
        PositionKey key;
        bool baseRow;
    };
    // Rows that are not base rows are kept too; they count towards the progress total and are
    // skipped in the walk.
    std::vector<Row> rows;
    {
        WDbfFile::TablePtr positions;
        OpenBase::Options opts;
        opts.index = QStringLiteral("TSTPR_IND");
        if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), opts))
            return result;
        const QByteArray baseRow = CodePage::toOem(u"А");
        for (positions->First(); !positions->Eof(); positions->Next())
            rows.push_back({PositionKey(positions->FieldByName("TIP").Bytes(), positions->FieldByName("SBOR").Bytes(),
                                        positions->FieldByName("TABL").Bytes(), positions->FieldByName("POZ").Bytes()),
                            positions->FieldByName("ROST").Bytes() == baseRow});
        WDbfFile().Close(positions);
    }

    const std::unique_ptr<WNormBase> source = openBase(m_form, bases.source);
    if (!source)
        return result;
    std::unique_ptr<WNormBase> reference;
    // The source is closed by hand here and in the next failure branch, because the closer for the
    // bases exists only once all of them are open.
    if (bases.useReference && !(reference = openBase(m_form, bases.reference))) {
        source->Close();
        return result;
    }
    // The open base read as a second base: the current prices without moving
    // the window's current position.
    WNormBase open(m_form);
    open.SetInstall(state.Install);
    open.SetRayon(region.RAYON, region.RAYON_X, region.POYAS, QString());
    if (!open.Open()) {
        source->Close();
        if (reference)
            reference->Close();
        return result;
    }
    // Declared after the bases it points to, so it is destroyed first and the pointers are still
    // valid when it closes them. The reference may be null.
    struct BaseCloser {
        WNormBase* a;
        WNormBase* b;
        WNormBase* c;
        ~BaseCloser()
        {
            for (WNormBase* x : {a, b, c})
                if (x)
                    x->Close();
        }
    } closeBases{source.get(), reference.get(), &open};

    QFile protocol(protocolPath);
    const QString heading =
        soot::TransferProtocolHeading(lineOf(bases.source.base, bases.source.rayon), lineOf(state.Install, region),
                                      lineOf(bases.reference.base, bases.reference.rayon));
    if (!NewProtocolFile(protocol, QString(heading).replace(u'\n', QStringLiteral("\r\n")), true)) {
        ui::messageBox(QStringLiteral("Не удалось создать протокол: ") + protocolPath, state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
        return result;
    }
    bool protocolOk = true;
    int counter = 0;
    auto line = [&](const QString& text) {
        ++counter;
        // The write stands left of the && so that it is still tried after an earlier failure; the
        // other way round, the first failed line would silence the rest.
        protocolOk =
            WriteProtocolLines(
                protocol, {QStringLiteral("%1: %2").arg(counter).arg(text).replace(u'\n', QStringLiteral("\r\n"))}) &&
            protocolOk;
    };

    const bool openRemont = state.Install.KodRemontSbornik_GESN, open2022 = state.Install.KodPerevozki2022;
    const QString sourceFolder = StoredPath::resolve(bases.source.base.PathNB);
    const bool sourceRemont = TForm1PositionServices::ReadNBKodRemontSbornik(sourceFolder) != 0;
    const bool source2022 = TForm1PositionServices::ReadNBKodPerevozki2022(sourceFolder) != 0;
    // Transport and storage costs are taken over only if the option is on and the source's files
    // have the fields for its region; otherwise the split works them out.
    const bool takeTrZsr =
        o.perenosTrZsr && TForm1CenaResursRayon::HasTrStoreFields(sourceFolder, bases.source.rayon.RAYON);
    const soot::EIexTable units = soot::EIexTable::Read(state.Base.DictFolder().str());
    NameCompareOptions names;
    names.bUpper = o.ignoreCase;
    names.bNoSpaces = o.ignoreBlanks;
    names.bNoPunct = o.ignorePunct;
    names.bLatinToCyr = o.latinToCyr;
    const QString openName = state.Install.NameNB.trimmed(), sourceName = bases.source.base.NameNB.trimmed();
    const TForm1CenaResursRayon::TrSplit split = &transport::CalcTRFromProcent;
    const int kvWidth = soot ? soot->FieldByName("KV_").Size() : 0;

    // Works on the record the file stands on, so soot must be open and positioned by FindKey or by
    // a walk.
    auto mark = [&](const QString& status) {
        soot->Edit();
        soot->FieldByName("STATUS").SetAsString(CodePage::toOem(status));
        soot->Post();
    };

    // The source's transport and storage costs times the coefficient into
    // the material's row of the current region.
    auto takeOver = [&](const PositionKey& key, long double koef) {
        // The source must still stand on the position whose prices were just used.
        const WNormBase::stNormativ whole = source->GetNormativ();
        dbf::Table* prices = TForm1Normativ(m_form).PriceTable('c');
        if (!prices || !prices->Active())
            return;
        TagScope tag(*prices, QStringLiteral("TSTP_IND"));
        if (!prices->FindKey({key.tip, key.sbor, key.tabl, key.poz}))
            return;
        prices->Edit();
        const std::pair<const char*, long double> parts[] = {{"STORE_R", whole.Material.STORE_R},
                                                             {"TR_R", whole.Material.TR_R}};
        // A region without one of the two columns still gets the other. The product is rounded
        // half away from zero to two decimals: 2.25 with coefficient 0.5 is 1.125 and is stored as
        // 1.13.
        for (const auto& [component, value] : parts)
            if (dbf::Field* f = prices->FindField(QLatin1StringView(prices::RegionFieldName(region, component))))
                f->SetAsString(TForm1CenaWriter(m_form).PackFieldText(
                    WString::FloatToStr(rounding::halfAwayDecimal(value * koef, 2)), 2 * f->Size()));
        prices->Post();
    };

    int processed = 0, written = 0;
    bool stopped = false;
    const qint64 total = qint64(rows.size());
    progress.setRange(total);
    int shown = 0;
    const QString caption = continueRun ? kContinueCaption : kFreshCaption;
    const bool ran = RunCommand(m_form, caption, [&] {
        // The counts are set at the start of the command body, so they describe the pass that has
        // just been run.
        processed = written = 0;
        stopped = false;
        counter = 0;
        // A fresh run resets the marks of the previous one. STATUS is not part of the index key,
        // so changing it does not disturb the walk; rows already blank are not rewritten.
        if (soot && !continueRun)
            for (soot->First(); !soot->Eof(); soot->Next())
                if (!soot->FieldByName("STATUS").AsString().trimmed().isEmpty())
                    mark(soot::kStatusNone);
        TForm1KodNormativa codes(m_form);
        TForm1CenaResursRayon writer(m_form);
        for (qint64 turn = 0; turn < total; ++turn) {
            // With 5000 rows the percent first reaches 1 at row 50. As shown starts at 0, Cancel
            // is first noticed there.
            const int percent = int(turn * 100 / total);
            if (percent > shown) {
                shown = percent;
                if (progress.isCanceled()) {
                    stopped = true;
                    break;
                }
                progress.setValue(turn);
            }
            const Row& row = rows[size_t(turn)];
            if (!row.baseRow)
                continue;
            const PositionKey& key = row.key;
            const QString tip = CodePage::fromOem(key.tip).toLower();
            // The letter decides which writer is used below: с for materials, х for machines, з
            // for labour. Other types give 0 and are skipped, as are kinds switched off in the
            // options.
            const char kind = tip == u"с" ? 'c' : tip == u"х" ? 'x' : tip == u"з" ? 'l' : 0;
            if (!kind || (kind == 'c' && !o.material) || (kind == 'x' && !o.mashine) ||
                (kind == 'l' && !o.zatratyTruda))
                continue;
            const QString kod = codes.MakeKodNormativaNB(key, state.Install.TipNB, openRemont, open2022).trimmed();
            if (o.cxxx9xxx && WResurs::IsGesnMaterial9(kod, state.Install.TipNB))
                continue;
            // Counted before the lookups, so the total includes resources that are later skipped
            // or refused.
            ++processed;

            long double referencePrice = -1000;
            // With a reference base in use, a resource has to exist there and have a price, or it
            // is listed and skipped. Codes that IsGesnMaterial9 accepts may have a zero price.
            // Without a reference base the pair shown to the user carries -1000.
            if (reference) {
                if (!reference->FindPoz(key)) {
                    line(QStringLiteral("Ресурс %1 не найден в базе Ruvudoduv").arg(kod));
                    continue;
                }
                referencePrice = pricesOf(*reference)[WNormBase::kCena1];
                if (referencePrice < 1e-10L && !WResurs::IsGesnMaterial9(kod, state.Install.TipNB)) {
                    line(QStringLiteral("Ресурс %1 имеет нулевую цену в базе Ruvudoduv").arg(kod));
                    continue;
                }
            }

            // Without a correspondence file the source is searched under the same key. With one, a
            // resource it does not list is skipped with no protocol line, and a continued run also
            // skips those that have a mark.
            PositionKey oldKey = key;
            if (soot) {
                if (!soot->FindKey({key.tip, key.sbor, key.tabl, key.poz}))
                    continue;
                if (continueRun && !soot->FieldByName("STATUS").AsString().trimmed().isEmpty())
                    continue;
                oldKey = PositionKey(soot->FieldByName("TIP_OLD").Bytes(), soot->FieldByName("SBOR_OLD").Bytes(),
                                     soot->FieldByName("TABL_OLD").Bytes(), soot->FieldByName("POZ_OLD").Bytes());
            }

            QByteArray kei;
            bool found = false;
            const QString naim = rightTrimmed(TForm1Lookups(m_form).GetPositionNaim(key, kei, found));
            const QString unit = TForm1PozNames(m_form).GetEdIzmPoz(key);
            const long double price = open.FindPoz(key) ? pricesOf(open)[WNormBase::kCena1] : 0;
            // Leaves before any mark is set, so a continued run looks at this resource again.
            if (o.replaceZeroPrice && price > 1e-8L)
                continue;
            if (!source->FindPoz(oldKey))
                continue;
            const QString sourceUnit = source->GetEdIzmPoz();
            const QString sourceNaim = rightTrimmed(source->GetNamePoz());
            const QString sourceKod =
                codes.MakeKodNormativaNB(oldKey, bases.source.base.TipNB, sourceRemont, source2022).trimmed();
            WNormBase::CenaArray values = pricesOf(*source);
            // A zero source price is not carried over; the mark keeps a continued run from coming
            // back to it.
            if (values[WNormBase::kCena1] < 1e-8L) {
                if (soot)
                    mark(soot::kStatusZeroSource);
                continue;
            }
            const bool unitsSame = units.Same(unit, sourceUnit);
            // With name comparison off the names count as equal, so only different units lead to a
            // question.
            const bool namesSame = !o.compareName || IsSameNaim(naim, sourceNaim, names);
            bool matched = unitsSame && namesSame;
            long double koef = 1;
            // A pair that agrees in unit and name is taken without asking and keeps coefficient 1.
            // Otherwise the user sees the coefficient stored in KV_, or 1 without a correspondence
            // file, and ask may change it in the pair.
            if (!matched) {
                Pair pair{openName,
                          sourceName,
                          kod,
                          sourceKod,
                          unit,
                          sourceUnit,
                          naim,
                          sourceNaim,
                          price,
                          values[WNormBase::kCena1],
                          referencePrice,
                          soot ? soot::ReadKoef(dll, soot->FieldByName("KV_").Bytes(), kvWidth).value : 1};
                const Answer answer = ask(pair);
                // The record is left unmarked, so a continued run puts the same question again.
                // What was written before stays, and the recalculation after the loop still takes
                // place.
                if (answer == Answer::Abort) {
                    stopped = true;
                    break;
                }
                if (answer == Answer::Accept) {
                    matched = true;
                    koef = pair.koef;
                    const auto [p5, p6] =
                        soot::ScaledSourcePrices(values[WNormBase::kCena1], values[WNormBase::kCena2], koef);
                    values[WNormBase::kCena1] = p5;
                    values[WNormBase::kCena2] = p6;
                    if (soot) {
                        // The accepted coefficient is stored so that the next question about this
                        // pair starts from it.
                        soot->Edit();
                        soot->FieldByName("KV_").SetAsString(soot::PackKoef(dll, koef, kvWidth));
                        soot->Post();
                    }
                } else {
                    line(
                        soot::SkipText({sourceKod, sourceNaim, sourceUnit}, {kod, naim, unit}, !namesSame, !unitsSame));
                }
            }
            // Set for refused pairs too, so a continued run does not ask about them again. A
            // successful write replaces it below; after a run this mark therefore means a refusal
            // or a write that returned false.
            if (soot)
                mark(soot::kStatusCompared);
            if (!matched)
                continue;
            bool wrote = false;
            if (kind == 'c') {
                // A null split tells the writer that the costs come from the source. takeOver
                // follows the write, so its values are the last ones put into STORE_R and TR_R.
                wrote = writer.WriteCenaMaterialRayon(key, region, values[WNormBase::kCena1], values[WNormBase::kCena2],
                                                      takeTrZsr ? nullptr : &split);
                if (takeTrZsr)
                    takeOver(key, koef);
            } else if (kind == 'x') {
                wrote = writer.WriteCenaMashineRayon(key, region, values[WNormBase::kCena1], values[WNormBase::kCena2]);
            } else {
                // Labour takes the first price alone; materials and machines take both.
                wrote = writer.WriteCenaResursRayon(key, region, values[WNormBase::kCena1]);
            }
            if (wrote) {
                ++written;
                if (soot)
                    mark(soot::kStatusWritten);
            }
        }
        // Done after a stop as well, since prices may already have changed. The protocol is passed
        // on and therefore has to be open still.
        TForm1TarifGrid(m_form).RecalcTarifGridC1(&protocol);
    });
    protocol.close();
    // Failed protocol writes are reported once, after the run, and do not alter its outcome.
    if (!protocolOk)
        ui::messageBox(QStringLiteral("Не удалось записать протокол: ") + protocolPath, state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
    if (!ran)
        return result;
    result.outcome = stopped ? Outcome::Stopped : Outcome::Done;
    result.processed = processed;
    result.written = written;
    result.lines = counter;
    return result;
}
