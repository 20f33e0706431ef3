/*
 * Both runs here work on the material price table that TForm1Normativ hands out. SplitPrices
 * gathers the material keys first, then walks them region by region and leaves the arithmetic to
 * CalcTrZsrMaterial. StorePercents walks the positions directly for the current region and does
 * its own division, with SnapZsrPercent choosing the value to store. The question, the table
 * checks and the protocol file come before RunCommand, so leaving early changes no price. Findings
 * collect in a string list and reach the protocol after the run. The outcome stays NotStarted on
 * an early return or when RunCommand reports failure.
 */
#include "correspondence/MaterialPriceParts.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/PositionKey.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/ProtocolFile.h"
#include "regions/TForm1CenaResursRayon.h"
#include "regions/model/RayonFields.h"
#include "schema/Schema.h"
#include "transport/TransportSources.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

const QString kSplitCaption = QStringLiteral("4.1.2 Составные показатели материалов");
const QString kPercentCaption = QStringLiteral("9. Расчитать и внести в НБ процент ЗСР");

// The key as stored, each part at its width.
PositionKey keyOf(dbf::Table& t)
{
    // A SBOR read as "5" becomes "5" and two blanks, so the parts given to FindKey line up with
    // fixed-width keys. leftJustified pads but does not cut: a longer value would pass at its full
    // length.
    return {
        t.FieldByName("TIP").AsString().leftJustified(1, ' '), t.FieldByName("SBOR").AsString().leftJustified(3, ' '),
        t.FieldByName("TABL").AsString().leftJustified(3, ' '), t.FieldByName("POZ").AsString().leftJustified(3, ' ')};
}

bool yes(TForm1& form, const QString& question)
{
    // Yes alone counts as consent; with No or Cancel the callers return before they touch a
    // protocol or a price.
    return ui::messageBox(question, PartOf<MainWindowState>(form).ProgramTitle, ui::MsgButtons::YesNoCancel,
                          ui::MsgIcon::Question, 1, true) == ui::MsgResult::Yes;
}

// The protocol's lines written and the file closed; a box names it when a
// write fell short.
void finishProtocol(QFile& protocol, const QStringList& lines, const QString& title)
{
    // The result is held until the file is closed, so the file is not kept open while the box
    // waits. The failure is told to the user alone: the callers get no value and report their
    // outcome as usual.
    const bool written = WriteProtocolLines(protocol, lines);
    protocol.close();
    if (!written)
        ui::messageBox(QStringLiteral("Не удалось записать протокол: ") + protocol.fileName(), title,
                       ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
}

// A price of the material's row in a region: 0 without the field.
struct Prices {
    // StorePercents fills c from C5_R, t from TN5_R, z from STORE_R and r from TR_R. The zeros
    // matter: a material without a price row keeps them and is then treated like a row whose parts
    // are empty.
    long double c = 0, t = 0, z = 0, r = 0;
};

} // namespace

// The windows run from 0.13 to 1.37 and from 1.38 to 2.62, so they do not overlap and the order of
// the tests is free. 1.1 gives 0.75 and 1.5 gives 2, while 1.375 lies in the gap and 3 above both,
// so they give no value. The eps keeps a percent such as 1.3700000001, pushed past an end by
// rounding, inside its window.
std::optional<long double> SnapZsrPercent(long double p)
{
    const double span = 0.62, eps = 1e-9;
    if (p >= 0.75 - span - eps && p <= 0.75 + span + eps)
        return 0.75L;
    if (p >= 2 - span - eps && p <= 2 + span + eps)
        return 2.0L;
    return std::nullopt;
}

MaterialPriceParts::Result MaterialPriceParts::SplitPrices(const QList<RegionState::sRayon>& regions,
                                                           const QString& protocolPath, ui::Feedback& progress)
{
    Result result;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1Normativ reader(m_form);
    dbf::Table* prices = reader.PriceTable('c');
    if (regions.isEmpty() || !prices || !prices->Active())
        return result;
    if (!yes(m_form, QStringLiteral("Рассчитать составные показатели цен материальных ресурсов?")))
        return result;

    // The base rows of the materials, read first: the walk writes only prices.
    std::vector<PositionKey> keys;
    {
        WDbfFile::TablePtr positions;
        OpenBase::Options opts;
        opts.index = QStringLiteral("TSTPR_IND");
        if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), opts))
            return result;
        // Field bytes are compared raw, so both letters are brought to OEM once before the walk.
        const QByteArray material = CodePage::toOem(u"С"), baseRow = CodePage::toOem(u"А");
        for (positions->First(); !positions->Eof(); positions->Next())
            if (positions->FieldByName("TIP").Bytes() == material && positions->FieldByName("ROST").Bytes() == baseRow)
                keys.push_back(keyOf(*positions));
        WDbfFile().Close(positions);
    }

    QFile protocol(protocolPath);
    const QString heading =
        QStringLiteral("В результате определения заготовительно-складских расходов обратным счётом,\r\n"
                       "из-за промежуточных округлений, данная величина может оказаться отличной от неё же,\r\n"
                       "определённой прямым счётом. Чтобы избежать данного математического коллапса,\r\n"
                       "в указанных ниже позициях была пересчитана сметная цена, а за основу взята величина ЗСР,\r\n"
                       "получаемая при расчёте в прямом направлении (от отпускной к сметной).");
    // The protocol is made only after the positions were read, so a base whose positions cannot be
    // opened leaves the earlier protocol alone. The file then stays open until finishProtocol.
    if (!NewProtocolFile(protocol, heading, true)) {
        ui::messageBox(QStringLiteral("Не удалось создать протокол: ") + protocolPath, state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
        return result;
    }

    // The type is trimmed and upper-cased first, so "g " counts as "G". For types outside this
    // list the split receives a release price of 0.
    const bool releasePrices = QStringList{QStringLiteral("G"), QStringLiteral("9"), QStringLiteral("1")}.contains(
        state.Install.TipNB.trimmed().toUpper());
    const TForm1CenaResursRayon::TrSplit split = &transport::CalcTRFromProcent;
    QStringList lines;
    int counter = 0;
    bool cancelled = false;
    const qint64 total = qint64(regions.size()) * qint64(keys.size());
    progress.setRange(total);
    // Starting at -1 lets step 0, at 0 percent, move the bar and ask for Cancel before the first
    // material is handled. Later both happen only when the whole percent grows.
    int shown = -1;
    const bool ran = RunCommand(m_form, kSplitCaption, [&] {
        TForm1CenaResursRayon writer(m_form);
        // The break on Cancel leaves only the inner loop; the flag in this condition keeps the
        // next region from starting.
        for (qsizetype i = 0; i < regions.size() && !cancelled; ++i) {
            const RegionState::sRayon& region = regions[i];
            // The names depend on the region alone, so they are built once for it. The views
            // passed to ReadFloatFieldDef point into these arrays, which must outlive the inner
            // loop.
            const QByteArray c5 = prices::RegionFieldName(region, "C5_R");
            const QByteArray tn5 = prices::RegionFieldName(region, "TN5_R");
            for (size_t j = 0; j < keys.size(); ++j) {
                // Steps count on across regions: with 2 regions and 500 keys, key 250 of the
                // second region is step 750 of 1000, or 75 percent.
                const qint64 step = qint64(i) * qint64(keys.size()) + qint64(j);
                const int percent = total ? int(step * 100 / total) : 0;
                if (percent > shown) {
                    shown = percent;
                    progress.setValue(step);
                    if (progress.isCanceled()) {
                        cancelled = true;
                        break;
                    }
                }
                const PositionKey& key = keys[j];
                TagScope tag(*prices, QStringLiteral("TSTP_IND"));
                // A material without a price row is passed over with no finding.
                if (!prices->FindKey({key.tip, key.sbor, key.tabl, key.poz}))
                    continue;
                const long double c = reader.ReadFloatFieldDef(*prices, QLatin1StringView(c5), 0, true);
                const long double t =
                    releasePrices ? reader.ReadFloatFieldDef(*prices, QLatin1StringView(tn5), 0, true) : 0;
                writer.CalcTrZsrMaterial(*prices, key, region, c, t, split, counter, &lines);
            }
        }
    });
    // Runs before the check of ran, so the findings gathered so far are written after Cancel or a
    // failed run as well.
    finishProtocol(protocol, lines, state.ProgramTitle);
    if (!ran)
        return result;
    result.lines = int(lines.size());
    result.outcome = cancelled ? Outcome::Cancelled : Outcome::Done;
    return result;
}

MaterialPriceParts::Result MaterialPriceParts::StorePercents(const QString& protocolPath)
{
    Result result;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1Normativ reader(m_form);
    dbf::Table* prices = reader.PriceTable('c');
    if (!prices || !prices->Active())
        return result;
    if (!yes(m_form, QStringLiteral("Расчитать и внести в НБ процент ЗСР?")))
        return result;
    // Looked up before the protocol is touched, so a table without the field leaves the previous
    // protocol in place.
    dbf::Field* percentField = prices->FindField("STORE_PRC");
    if (!percentField) {
        ui::messageBox(QStringLiteral("В файле z_poz_c.dbf не найдено поле 'STORE_PRC'!"), state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return result;
    }

    QFile protocol(protocolPath);
    // The old file goes and the folder is made without checking either result; a failure of these
    // steps that matters shows when the file is opened.
    QFile::remove(protocolPath);
    QDir().mkpath(QFileInfo(protocolPath).path());
    if (!protocol.open(QIODevice::WriteOnly)) {
        ui::messageBox(QStringLiteral("Не удалось создать протокол: ") + protocolPath, state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
        return result;
    }

    WDbfFile::TablePtr positions;
    OpenBase::Options opts;
    opts.index = QStringLiteral("TSTPR_IND");
    if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), opts))
        return result;
    const RegionState::sRayon& region = PartOf<RegionState>(m_form).CurRayon;
    const bool releasePrices = QStringList{QStringLiteral("G"), QStringLiteral("9"), QStringLiteral("1")}.contains(
        state.Install.TipNB.trimmed().toUpper());
    auto read = [&](QByteArrayView component) {
        // The field name is built inside the call, so the view over it has to last only until the
        // read returns.
        return reader.ReadFloatFieldDef(*prices, QLatin1StringView(prices::RegionFieldName(region, component)), 0,
                                        true);
    };
    const QByteArray baseRow = CodePage::toOem(u"А");
    QStringList lines;
    const bool ran = RunCommand(m_form, kPercentCaption, [&] {
        TForm1KodNormativa codes(m_form);
        for (positions->First(); !positions->Eof(); positions->Next()) {
            if (positions->FieldByName("ROST").Bytes() != baseRow)
                continue;
            const PositionKey key = keyOf(*positions);
            if (!WResurs::IsMaterial(CodePage::fromOem(key.tip)))
                continue;
            const QString status = CodePage::fromOem(positions->FieldByName("STATUS").AsString()).trimmed();
            // Positions with one of these two STATUS letters are left out without a finding;
            // trimming makes the padding of the field irrelevant.
            if (status == u"З" || status == u"К")
                continue;
            const QString kod = codes.MakeKodNormativa(key);
            TagScope tag(*prices, QStringLiteral("TSTP_IND"));
            const bool found = prices->FindKey({key.tip, key.sbor, key.tabl, key.poz});
            Prices p;
            if (found) {
                p.c = read("C5_R");
                p.t = releasePrices ? read("TN5_R") : 0;
                p.z = read("STORE_R");
                p.r = read("TR_R");
            }
            // For codes that IsGesnMaterial9 accepts, a missing estimate price is not a finding.
            // With a price they go through the same checks as the rest.
            if (WResurs::IsGesnMaterial9(kod, state.Install.TipNB) && p.c <= 1e-10)
                continue;
            // All four parts must be present. This also guards the division below, since t + r
            // cannot be zero once both have passed.
            if (p.c < 1e-10 || p.t < 1e-10 || p.z < 1e-10 || p.r < 1e-10) {
                lines << QStringLiteral("%1: %2 у ресурса не внесен один или несколько составных показателей цен")
                             .arg(lines.size() + 1)
                             .arg(kod);
                continue;
            }
            // With ZSR 1.5, release price 180 and transport 20 this is 150 / 200 = 0.75, stored as
            // it is. ZSR 3 gives 1.5, stored as 2; ZSR 6 gives 3, which has no standard percent
            // and goes to the protocol.
            const long double percent = p.z * 100 / (p.t + p.r);
            const std::optional<long double> snapped = SnapZsrPercent(percent);
            if (!snapped) {
                lines << QStringLiteral("%1: %2 процент ЗСР: %3")
                             .arg(lines.size() + 1)
                             .arg(kod, QString::number(double(percent), 'f', 6));
                continue;
            }
            // The table stands on the right row here: when FindKey failed, the zeros in p have
            // already led to a continue. percentField belongs to this same table, so it writes
            // into the row just found.
            prices->Edit();
            percentField->SetAsString(
                TForm1CenaWriter(m_form).PackFieldText(WString::FloatToStr(*snapped), 2 * percentField->Size()));
            prices->Post();
        }
    });
    // The positions stay open during the run because the walk reads them live; what it writes goes
    // to the price table.
    WDbfFile().Close(positions);
    finishProtocol(protocol, lines, state.ProgramTitle);
    if (!ran)
        return result;
    result.lines = int(lines.size());
    result.outcome = Outcome::Done;
    return result;
}
