/*
 * Gathers the price of each position in scope for a list of regions, hands the rows to a
 * comparison given by the caller and shows the outcome. CheckCenaResursForMPS drives the run:
 * dialogs first, then the protocol with its heading, then ReadRows, the comparison, and a message
 * or the protocol view. The helpers at the top turn one read of a position into one price. The
 * order of the region list binds the steps together, since a price is found in its row by its
 * region's place in that list.
 */
#include "pricechecks/ResursPriceRun.h"

#include "basefiles/TForm1Normativ.h"
#include "checks/CheckProtocol.h"
#include "collections/Protocols.h"
#include "core/CStr.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "pricechecks/RegionPriceScope.h"

#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

QString vid(int vidCena)
{
    return vidCena == 1 ? QStringLiteral("сметных ") : QStringLiteral("отпускных ");
}

// A price as its text gives it back: six decimals at most, none below 1e-8.
long double asText(long double v)
{
    return std::strtold(SPrintfL("%f", v).toLatin1().constData(), nullptr);
}

// The estimate (vidCena 1) or release price of a kind letter from a read.
long double priceOf(int vidCena, char kind, const PositionRecords::stNormativRead& read)
{
    const auto& v = read.Values;
    if (vidCena == 1) {
        // The null test has to come first: strchr also finds the terminator of the list, so '\0'
        // would pass as a known kind.
        if (!kind || !std::strchr("lcpxt", kind))
            return 0;
        long double value = v[6];
        if (kind == 't') {
            const auto& e = read.Normativ.EdRaszenka;
            // Kind 't' is summed from its parts instead of taken from v[6]. A part below 1e-8,
            // negatives included, counts as 0: parts 10, -2, 3, 0 and 1 give 14.
            value = 0;
            for (long double x : {v[1], v[2], v[4], e.NR_R, e.SP_R})
                value += x < 1e-8L ? 0 : x;
        }
        // Tested by absolute value, so a negative v[6] is kept here, while a release price has to
        // be above 0. A value such as 0.0000002 passes the test and still becomes 0 in the
        // six-decimal text.
        return std::fabs(double(value)) >= 1e-8 ? asText(value) : 0;
    }
    // Kind 't' is not in this list, so its release price is 0, as for an unknown kind.
    if (!kind || !std::strchr("lcpx", kind))
        return 0;
    return v[7] > 0 ? asText(v[7]) : 0;
}

// The integer at the start of a trimmed text (0 without digits).
bool percentAccepted(const QString& text)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+"));
    const QRegularExpressionMatch m = integer.match(text.trimmed());
    // Text without leading digits, an empty one included, is accepted.
    if (!m.hasMatch())
        return true;
    bool ok = false;
    const long long value = m.captured(0).toLongLong(&ok);
    // ok is false when the digits overflow, so an overlong number is refused just like -1 or 101.
    return ok && value >= 0 && value <= 100;
}

} // namespace

QString ResursPriceRun::Heading(Mode mode, int vidCena, const RegionState::sRayon& reference)
{
    // The mean check names neither the price kind nor the reference region; both arguments are
    // ignored in this mode.
    if (mode == Mode::Mean)
        return QStringLiteral("Протокол проверки соответствия цен ресурсов среднее арифметически.");
    return QStringLiteral("Протокол проверки соответствия ") + vid(vidCena) +
           QStringLiteral("цен ресурсов у соседних в оглавлении позиций по эталонному району ") +
           reference.RAYON.trimmed() + QStringLiteral(" - ") + reference.Naim.trimmed() + QStringLiteral(".");
}

QString ResursPriceRun::Done(Mode mode, int vidCena, const RegionState::sRayon& reference)
{
    if (mode == Mode::Mean)
        return QStringLiteral(
            "Проверка соответствия цен ресурсов по среднему арифметическому для выбранных районов успешно закончена.");
    return QStringLiteral("Проверка соответствия ") + vid(vidCena) +
           QStringLiteral("цен ресурсов у соседних в оглавлении позиций по эталонному району ") +
           reference.RAYON.trimmed() + QStringLiteral("-") + reference.Naim.trimmed() +
           QStringLiteral(" успешно закончена.");
}

bool ResursPriceRun::ReadRows(int vidCena, bool useNodes, const std::vector<QByteArray>& nodes,
                              std::span<const RegionState::sRayon> regions, std::vector<CenaResRow>& rows,
                              bool& cancelled)
{
    cancelled = false;
    std::vector<PriceScopeRow> scope;
    if (!RegionPriceScope(m_form).ReadRows(useNodes, nodes, scope))
        return false;
    // One buffer serves all the reads: the reader is bound to it, and the callback below takes the
    // price out of it region by region.
    PositionRecords::stNormativRead read;
    TForm1Normativ reader(m_form, read);
    std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString(), true);
    progress->setRange(qint64(scope.size()));
    rows.clear();
    rows.reserve(scope.size());
    for (size_t r = 0; r < scope.size(); ++r) {
        if (progress->isCanceled()) {
            cancelled = true;
            return false;
        }
        progress->setValue(qint64(r));
        const PositionKey& key = scope[r].key;
        const QByteArray kindText = reader.PriceKind(key.tip);
        // A kind text that is not exactly one character becomes '\0', which priceOf turns into a
        // price of 0.
        const char kind = kindText.size() == 1 ? kindText[0] : '\0';
        // Prices start at 0, so a region where the position is not found looks the same to a
        // comparison as one where its price is 0.
        CenaResRow row{key, scope[r].ded, std::vector<long double>(regions.size(), 0)};
        // The sum for kind 't' also uses NR_R and SP_R of the record, hence the deeper read; the
        // other cases need the values alone.
        const auto depth = vidCena == 1 && kind == 't' ? TForm1Normativ::Depth::Full : TForm1Normativ::Depth::Prices;
        try {
            reader.ReadNormativRayons(key, depth, regions, [&](size_t i, int found) {
                if (found)
                    row.cena[i] = priceOf(vidCena, kind, read);
            });
        } catch (const dbf::DbfError& e) {
            // One failed read ends the whole run. The rows read so far stay in the list, so a
            // caller must go by the result and not by the rows.
            RegionPriceScope::Incomplete(QStringLiteral("цены позиции"), QString::fromUtf8(e.what()));
            return false;
        }
        rows.push_back(std::move(row));
    }
    return true;
}

ResursPriceRun::Outcome ResursPriceRun::CheckCenaResursForMPS(Mode mode, int vidCena, bool useNodes,
                                                              const std::vector<QByteArray>& nodes,
                                                              RegionPricesDialogPort& dialogs,
                                                              const Comparison& compare, Protocols* protocols)
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Copied before the region dialog opens, so the reference is the region that was current when
    // the command started.
    const RegionState::sRayon reference = PartOf<RegionState>(m_form).CurRayon;
    const std::vector<RegionState::sRayon> chosen = dialogs.runSelectRayons();
    if (chosen.empty())
        return Outcome::NotStarted;
    // Stays 0 in neighbour mode, and the comparison receives it all the same.
    long double share = 0;
    if (mode == Mode::Mean) {
        if (chosen.size() < 3) {
            ui::messageBox(kThreeRayons, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
            return Outcome::NotStarted;
        }
        QString text = QStringLiteral("20");
        WIniFile ini;
        ini.ReadString(state.GetIniFileName(), kProcentSection, QStringLiteral("Procent"), text);
        do {
            if (!dialogs.runPercentInput(text))
                return Outcome::NotStarted;
        } while (!percentAccepted(text));
        // Stored only once accepted, so leaving the input by cancel keeps the former setting. An
        // entry of 20 gives a share of 0.2.
        ini.WriteString(state.GetIniFileName(), kProcentSection, QStringLiteral("Procent"), text);
        share = pricechecks::LeadingNumber(text) * 0.01L;
    }

    ui::BusyCursor busy;
    CheckProtocol protocol(state.ProtocolFile());
    // Opened before any price is read, so a protocol that cannot be created ends the run ahead of
    // the long part.
    if (!protocol.OpenHeading(Heading(mode, vidCena, reference))) {
        ui::messageBox(
            QStringLiteral("Не удается создать файл протокола \"%1\": %2").arg(protocol.path(), protocol.errorString()),
            ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error, 1, true);
        return Outcome::Failed;
    }
    // The reference must go first: this puts its price in cena[0] and shifts the chosen regions by
    // one. If it is also among the chosen, it is read for both places.
    std::vector<RegionState::sRayon> regions{reference};
    regions.insert(regions.end(), chosen.begin(), chosen.end());
    std::vector<CenaResRow> rows;
    bool cancelled = false;
    if (!ReadRows(vidCena, useNodes, nodes, regions, rows, cancelled))
        return cancelled ? Outcome::Cancelled : Outcome::Failed;
    const bool clean = compare(protocol, rows, chosen, share);
    // Closed before the viewer is given the same file by its path.
    protocol.Close();
    if (clean) {
        ui::showMessage(Done(mode, vidCena, reference));
        return Outcome::Success;
    }
    if (protocols)
        protocols->ViewProtocolFile(state.ProtocolFile());
    return Outcome::Text;
}

bool ResursPriceRun::HasNodes(bool useNodes, const std::vector<QByteArray>& nodes)
{
    // A run without nodes passes whatever the list holds. CheckCenaResursForMPS does not make this
    // test itself, so it belongs before that call.
    if (!useNodes || !nodes.empty())
        return true;
    ui::messageBox(RegionPriceScope::kNoNodes, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1,
                   true);
    return false;
}

void ResursPriceRun::WriteCount(CheckProtocol& protocol, int count)
{
    if (count <= 0)
        return;
    protocol.Unnumbered(QString());
    protocol.Unnumbered(QStringLiteral("Количество несоответствующих ресурсов: %1").arg(count));
}
