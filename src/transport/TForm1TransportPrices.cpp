/*
 * Computes prices and transport costs for the materials of the open base in the chosen regions and
 * stores them in the price file. The menu handler collects settings and regions, and Run opens and
 * checks everything needed, lists the materials and handles them one by one inside a single
 * command. For each material CalcCenaMaterial reads all regions, asks the transport sources for a
 * cost, derives the missing price and writes the row once. Settings, regions and the mark that
 * something was written are members shared by these steps; the line counter passes through all of
 * them and becomes the result.
 */
#include "transport/TForm1TransportPrices.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "collections/Protocols.h"
#include "core/OpenBase.h"
#include "core/Rounding.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/ProtocolFile.h"
#include "regions/TrCalcIds.h"
#include "regions/model/RayonFields.h"
#include "secondbase/WNormBase.h"
#include "transport/TransportBaseLookups.h"
#include "transport/TransportDialogPort.h"
#include "transport/TransportSources.h"
#include "undo/RunCommand.h"

#include <QFile>

#include <cmath>

using transport::TransportCalcSettings;

namespace {

// Amounts below this bound count as zero, so the noise of floating-point sums is not taken for a
// price.
constexpr long double kRunPositive = 1e-10L;

// One field of a region to write.
struct StagedField {
    // The full name of the column, made for one region, not the bare component name.
    QByteArray field;
    long double value;
};

// Lines end in "\n" as the sources make them; the file takes CR LF.
void writeProtocolLines(QFile& file, QStringList& lines)
{
    for (QString& line : lines) {
        if (line.endsWith(u'\n'))
            line.chop(1);
        file.write(CodePage::toAnsi(line) + "\r\n");
    }
    // The caller uses the same list for the next material, so it must be empty again or lines
    // would be written twice.
    lines.clear();
}

} // namespace

// What one run holds open.
struct TForm1TransportPrices::RunTables {
    dbf::Table* prices = nullptr;
    // The reader is built on this record and fills it at every read. It is declared before the
    // reader, so it is destroyed after it.
    PositionRecords::stNormativRead read;
    std::optional<TForm1Normativ> reader;
    std::optional<TForm1KodNormativa> codes;
};

// Gives the text of the first obstacle, or an empty string when every needed column exists. It
// relies on m_settings being set and the price table being open, both of which Run sees to first.
QString TForm1TransportPrices::MissingField(const std::vector<RegionState::sRayon>& regions) const
{
    dbf::Table* prices = TForm1Normativ(m_form).PriceTable('c');
    for (const RegionState::sRayon& region : regions) {
        if (const QString error = prices::RayonFieldNameError(region); !error.isEmpty())
            return error;
        for (const char* component : {"C5_R", "TN5_R"}) {
            // TN5_R is written only when the selling price is derived (VidCena 2); otherwise it is
            // just read, so its absence does not stop the run.
            if (m_settings.VidCena != 2 && QByteArrayView(component) == "TN5_R")
                continue;
            const QByteArray name = prices::RegionFieldName(region, component);
            if (!prices->FindField(QLatin1String(name)))
                return QStringLiteral("В файле z_poz_c.dbf нет поля %1 (район %2).")
                    .arg(QString::fromLatin1(name), region.RAYON.trimmed());
        }
    }
    return {};
}

std::optional<int> TForm1TransportPrices::Run(const TransportCalcSettings& settings,
                                              const std::vector<RegionState::sRayon>& regions, ui::Feedback& feedback)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Kept as members because MissingField and CalcCenaMaterial read them; m_wrote starts afresh,
    // so a former run cannot count as a change of this one.
    m_settings = settings;
    m_regions = regions;
    m_wrote = false;
    ui::BusyCursor busy;
    auto warn = [](const QString& text) {
        ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    };
    RunTables run;
    run.prices = TForm1Normativ(m_form).PriceTable('c');
    if (!run.prices || !run.prices->Active()) {
        warn(QStringLiteral("Не открыт файл z_poz_c.dbf."));
        return std::nullopt;
    }

    WDbfFile::TablePtr scan, groups, ktr;
    const QString positions = state.Base.File(schema::TableId::OPoz).str();
    OpenBase::Options byKey;
    byKey.index = QStringLiteral("TSTPR_IND");
    OpenBase::Options byNode;
    byNode.index = QStringLiteral("DEDR_IND");
    // The positions by contents node only for the variant of the sixth source
    // that reads them: an older table has no DED.
    const bool byGroups = settings.UseProcentTR && settings.VidProcent == 1;
    if (!OpenBase::OpenFile(scan, positions, byKey) || (byGroups && !OpenBase::OpenFile(groups, positions, byNode)))
        return std::nullopt;
    // Three of the sources read the calculation book; it is opened if at least one of them is
    // switched on, and its failure ends the run before anything is written.
    if ((settings.UseKTR || settings.UseTRFromPredstavitel || settings.UseMassaBForEdIzm) &&
        !OpenKtrForLookup(m_form, ktr))
        return std::nullopt;
    // The reference base only for the variant that reads it, as type "G".
    std::optional<WNormBase> reference;
    if (settings.UseProcentTR && settings.VidProcent == 0) {
        reference.emplace(m_form);
        reference->SetPath(settings.aPathForEtalBase, QStringLiteral("G"), state.Install.PathDop);
        reference->SetRayon(settings.aEtalRayon, settings.aEtalRayon_X, settings.aEtalPoyas, QString());
        if (!reference->Open())
            return std::nullopt;
    }
    // All columns are checked before the protocol is created, so a refusal up to here leaves the
    // former protocol untouched.
    if (const QString missing = MissingField(regions); !missing.isEmpty()) {
        warn(missing);
        return std::nullopt;
    }

    QFile protocol(state.ProtocolFile());
    if (!NewProtocolFile(protocol, kHeading, true)) {
        ui::messageBox(
            QStringLiteral("Не удалось создать файл протокола %1: %2").arg(protocol.fileName(), protocol.errorString()),
            ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return std::nullopt;
    }
    int counter = 0;
    QStringList lines;
    // Without the storage percentage no price can be computed. This is reported as the one line of
    // the protocol, and the result 1 makes the caller show it.
    if (!run.prices->FindField("STORE_PRC")) {
        lines << QString::number(++counter) + QStringLiteral(": В файле z_poz_c.dbf нет поля STORE_PRC.");
        writeProtocolLines(protocol, lines);
        return counter;
    }

    std::vector<Material> materials;
    {
        const QList<QByteArray> letter{CodePage::toOem(u"С")};
        // Equal bounds on the first part of the key limit the walk to the type letter "С". The
        // range ends with this block, before the lookups are given the same table.
        KeyRangeScope range(*scan, letter, letter);
        const dbf::Field& tip = scan->FieldByName("TIP");
        const dbf::Field& sbor = scan->FieldByName("SBOR");
        const dbf::Field& tabl = scan->FieldByName("TABL");
        const dbf::Field& poz = scan->FieldByName("POZ");
        const dbf::Field& rost = scan->FieldByName("ROST");
        const dbf::Field& kei = scan->FieldByName("KEI");
        // These two columns may be missing; an empty text then stands for the value, and the walk
        // goes on.
        const dbf::Field* ded = scan->FindField("DED");
        const dbf::Field* status = scan->FindField("STATUS");
        for (scan->First(); !scan->Eof(); scan->Next())
            if (rost.AsString() == state.RowLetterFirst)
                materials.push_back({PositionKey(tip.AsString(), KeyPart3(sbor.AsString()), KeyPart3(tabl.AsString()),
                                                 KeyPart3(poz.AsString())),
                                     kei.AsString(), ded ? ded->AsString() : QByteArray(),
                                     status ? CodePage::fromOem(status->AsString()).trimmed() : QString()});
    }

    // Built only now, after all early returns; both live as long as the run and serve every
    // material.
    run.reader.emplace(m_form, run.read);
    run.codes.emplace(m_form);
    transport::BaseTransportLookups lookups(m_form, *scan, groups.get(), ktr.get(), reference ? &*reference : nullptr);
    const qint64 n = qint64(materials.size());
    feedback.setText(kProgressText);
    feedback.setRange(n);
    const bool done = RunCommand(m_form, kCaption, [&] {
        TagScope tag(*run.prices, QStringLiteral("TSTP_IND"));
        qint64 shown = 0;
        // The display and the cancel question come only when the whole percent grows: with 500
        // materials at every fifth, with 50 at every one after the first. With no materials the
        // loop is not entered, so n is never a zero divisor.
        for (qint64 i = 0; i < n; ++i) {
            const qint64 percent = i * 100 / n;
            if (percent > shown) {
                shown = percent;
                if (feedback.isCanceled()) {
                    // The count gives way to -1, the sign of a cancel for the caller. The loop is
                    // left without an exception, and materials finished before still raise
                    // ChangeCount below through m_wrote.
                    counter = -1;
                    break;
                }
                feedback.setValue(i);
            }
            CalcCenaMaterial(materials[size_t(i)], run, lookups, lines, counter);
            // Written after each material, so the lines of those already handled are in the
            // protocol when the run is cancelled.
            writeProtocolLines(protocol, lines);
        }
    });
    protocol.close();
    if (!done)
        return std::nullopt;
    if (m_wrote)
        ++state.ChangeCount;
    return counter;
}

void TForm1TransportPrices::CalcCenaMaterial(const Material& material, RunTables& run,
                                             transport::BaseTransportLookups& lookups, QStringList& lines, int& counter)
{
    const QString code = run.codes->MakeKodNormativa(material.key);
    // The two exclusions come before anything is read or numbered, so an excluded material leaves
    // no line in the protocol.
    if (m_settings.NoUsedCxxx_9xxx && WResurs::IsGesnMaterial9(code, PartOf<MainWindowState>(m_form).Install.TipNB))
        return;
    if (m_settings.NoUsedKorzina && material.status == QStringLiteral("К"))
        return;
    auto line = [&](const QString& text) { lines << QString::number(++counter) + QStringLiteral(": ") + text; };
    dbf::Table& prices = *run.prices;
    const PositionKey& key = material.key;
    // A material without a price row gets one line and no calculation, since there is no row to
    // store a result in.
    if (!prices.FindKey({key.tip, key.sbor, key.tabl, key.poz})) {
        line(code + QStringLiteral(" Ресурс не найден в файле z_poz_c.dbf."));
        return;
    }

    // The material's row in every region at once.
    struct Read {
        bool ok = false;
        long double c5 = 0, tn5 = 0, tr0 = 0, p0 = 0;
    };
    std::vector<Read> reads(m_regions.size());
    transport::SourceInput in;
    bool common = false;
    // The record is filled anew for each region, so the callback copies out what is needed. A
    // region whose result is not 1 keeps ok false and zero amounts.
    run.reader->ReadNormativRayons(key, TForm1Normativ::Depth::Full, m_regions, [&](size_t i, int result) {
        if (result != 1)
            return;
        const PositionRecords::stNormativ::stMaterial& m = run.read.Normativ.Material;
        reads[i] = {true, run.read.Values[4], run.read.Values[7], m.TR_R, m.TR_PRC_R};
        // Storage percentage, calculation number and mass are taken once, from the first region
        // read successfully, and used for all regions.
        if (!common) {
            common = true;
            in.s = m.STORE_PRC;
            in.ktr = m.KTR;
            in.mass = WString::StrToFloat(run.read.MassBrutto);
            in.massUnit = lookups.UnitName(CodePage::toOem(m.MAS_KEI));
        }
    });
    in.vidCena = m_settings.VidCena;
    in.unit = lookups.UnitName(material.kei);
    in.key = key;
    in.ded = material.ded;
    in.displayCode = code;
    in.saveTrPrc = m_settings.SaveTrPrcInNB;
    in.vidProcent = m_settings.VidProcent;
    in.procentTR = m_settings.ProcentValue();
    // The switches are filled by position, so their order here must follow the members of
    // SourceSwitches.
    const transport::SourceSwitches on{m_settings.UseTRTekResurs,          m_settings.UseKTR,
                                       m_settings.UseTRFromPredstavitel,   m_settings.UseMassaBForEdIzm,
                                       m_settings.UseProcentFromTekResurs, m_settings.UseProcentTR,
                                       m_settings.UseUserProcentTR};
    const bool estimate = m_settings.VidCena == 1;
    const QString kind = estimate ? QStringLiteral("сметная") : QStringLiteral("отпускная");

    std::vector<StagedField> staged;
    for (size_t i = 0; i < m_regions.size(); ++i) {
        const RegionState::sRayon& region = m_regions[i];
        const QString rayon = region.RAYON.trimmed();
        const Read& r = reads[i];
        long double c5 = r.ok ? r.c5 : 0;
        long double tn5 = r.ok ? r.tn5 : 0;
        // VidCena 1 derives the estimate price from the selling price, VidCena 2 the reverse. A
        // region without the price to start from gets a line, and the next region is tried.
        if (m_settings.VidCena == 1) {
            if (m_settings.ReplaceZeroCena && c5 > kRunPositive)
                break;
            if (std::fabs(tn5) < kRunPositive) {
                line(QStringLiteral("%1 Для района %2 не задана отпускная цена.").arg(code, rayon));
                continue;
            }
        } else if (m_settings.VidCena == 2) {
            if (m_settings.ReplaceZeroCena && tn5 > kRunPositive)
                break;
            if (std::fabs(c5) < kRunPositive) {
                line(QStringLiteral("%1 Для района %2 не задана сметная цена.").arg(code, rayon));
                continue;
            }
        } else {
            break;
        }
        in.c5 = c5;
        in.tn5 = tn5;
        in.tr0 = r.ok ? r.tr0 : 0;
        in.p0 = r.ok ? r.p0 : 0;
        in.region = region;
        in.regionIndex = int(i);
        // The sources get the list and the counter as well, so their remarks stand in the same
        // numbering as the lines made here.
        const transport::FirstSource first = transport::TryTransportSources(in, on, lookups, {&lines, counter});
        // The cost is rounded before it enters the sums, so the price is built from the very
        // amount that is stored in TR_R.
        const long double tr = rounding::halfAwayDecimal(first.result.tr, 2);
        const long double p = first.result.p;
        if (first.source == 0) {
            line(QStringLiteral("%1 Не рассчитаны транспортные расходы и %2 цена для района %3.")
                     .arg(code, kind, rayon));
            break;
        }
        // A zero cost from a source that did answer is only reported, if the settings ask for it;
        // the price is still computed.
        if (tr < kRunPositive && m_settings.SaveInProtocolZeroTR)
            line(QStringLiteral("%1 Расчетное значение транспортных расходов для района %2 равно 0.00 (%3 цена "
                                "расчитана).")
                     .arg(code, rayon, kind));

        const long double s = in.s;
        long double storage = 0;
        auto field = [&](const char* component, long double value) {
            staged.push_back({prices::RegionFieldName(region, component), value});
        };
        if (estimate) {
            // Storage is a percentage of selling price plus transport: tn5 = 100, tr = 10 and s =
            // 2 give 2.20, and the estimate price becomes 112.20.
            storage = rounding::halfAwayDecimal((tn5 + tr) * s * 0.01L, 2);
            c5 = tn5 + tr + storage;
            if (c5 < kRunPositive)
                c5 = 0;
            field("C5_R", rounding::halfAwayDecimal(c5, 2));
        } else {
            // The reverse way: the estimate price already contains storage, so its share is s /
            // (100 + s). From c5 = 112.20, s = 2 and tr = 10 come 2.20 for storage and 100.00 for
            // the selling price.
            const long double storage1 = rounding::halfAwayDecimal(c5 * s / (s + 100), 2);
            tn5 = c5 - tr - storage1;
            if (tn5 < kRunPositive)
                tn5 = 0;
            tn5 = rounding::halfAwayDecimal(tn5, 2);
            // The estimate price is built up again from the rounded selling price, so that the
            // stored parts add up to it. It can change, above all when the selling price was cut
            // to 0: c5 = 5, tr = 10 and s = 2 give storage 0.20 and a new price of 10.20. The old
            // value is kept for the protocol.
            const long double old = c5;
            storage = rounding::halfAwayDecimal((tn5 + tr) * s * 0.01L, 2);
            c5 = tn5 + tr + storage;
            if (c5 < kRunPositive)
                c5 = 0;
            c5 = rounding::halfAwayDecimal(c5, 2);
            // The tolerance keeps mere floating-point differences out of the protocol.
            if (std::fabs(c5 - old) > 1e-7L)
                line(QStringLiteral("У ресурса %1 для района %2 пересчитана сметная цена %3 -> %4.")
                         .arg(code, rayon, TForm1Texts::FloatToStr2(old), TForm1Texts::FloatToStr2(c5)));
            field("C5_R", c5);
            field("TN5_R", tn5);
        }
        field("STORE_R", storage);
        field("TR_R", tr);
        field("TR_PRC_R", p);
    }
    // With no region computed the row is not edited and the run is not marked as having written.
    if (staged.empty())
        return;

    // Edit works on the current record, and the region reads and lookups have run since the first
    // search, so the row is found again.
    if (!prices.FindKey({key.tip, key.sbor, key.tabl, key.poz}))
        return;
    const TForm1CenaWriter writer(m_form);
    prices.Edit();
    try {
        // All regions go into the row with one Post. A column the file lacks is passed over; the
        // price columns that are written were checked by MissingField.
        for (const StagedField& f : staged)
            if (dbf::Field* field = prices.FindField(QLatin1String(f.field)))
                writer.SetPackedNumber(*field, f.value);
        prices.Post();
    } catch (...) {
        // Cancels only an edit still pending, then passes the error on to the command.
        if (prices.State() != dbf::DataSetState::Browse && prices.State() != dbf::DataSetState::Inactive)
            prices.Cancel();
        throw;
    }
    m_wrote = true;
    // A later material may take its transport cost from this one, so what the lookups keep under
    // this key is dropped after the write.
    lookups.Forget(key);
}

void TForm1TransportPrices::RunTransportCalcItem1Click(TransportDialogPort& dialogs, Protocols& protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TransportCalcSettings settings;
    settings.Read(state.IniFileName);
    if (!dialogs.runTransportCalcSetting(settings))
        return;
    // Saved as soon as the settings are confirmed, so they are kept even if no region is chosen
    // afterwards.
    settings.Write(state.IniFileName);
    const std::vector<RegionState::sRayon> regions = dialogs.runSelectRayonsDialog(state.Install.PathNB);
    if (regions.empty())
        return;
    std::optional<int> counter;
    {
        // The block takes the progress display down before a message or the protocol is shown.
        std::unique_ptr<ui::Feedback> feedback = ui::progress().begin(kProgressText);
        counter = Run(settings, regions, *feedback);
    }
    // An empty result means that the run was refused or its command failed; nothing is added here,
    // not even the closing message.
    if (!counter)
        return;
    // The sign decides: -1 is a cancel, a positive count opens the protocol, and 0 leaves just the
    // message that the calculation is done.
    if (*counter < 0) {
        ui::messageBox(QStringLiteral("Прервано пользователем."), ui::applicationTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
    } else if (*counter > 0) {
        protocols.ViewProtocolFile(state.ProtocolFile());
    } else {
        ui::messageBox(QStringLiteral("Расчет цен закончен."), ui::applicationTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Information, 1, true);
    }
}
