/*
 * Reads the first-grade labour rate of the current region and recomputes the prices of the other
 * labour grades from it. RecalcWithProtocol prepares the protocol file and passes it to
 * RecalcTarifGridC1, which takes the rate from GetCenaTarifZ0_0001, collects the labour keys, and
 * then reads, computes and writes them one at a time. Each read fills a local record, so the old
 * price is at hand for the comparison after the new one is written.
 */
#include "regions/TForm1TarifGrid.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "core/Rounding.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/MessageService.h"
#include "regions/TForm1CenaResursRayon.h"

#include <QFile>

#include <array>
#include <cmath>
#include <vector>

namespace {

// The labour price of a position read by the reader: its C1.
constexpr size_t kPrice = 6;

const QString kRateCode = QStringLiteral("З0-0001");
const QString kMachinistsCode = QStringLiteral("З1000-0001");

char baseKind(const TForm1& form)
{
    const MainWindowState& state = PartOf<MainWindowState>(form);
    return state.Install.TipNB.isEmpty() ? '\0' : state.Install.TipNB.at(0).toLatin1();
}

// A null protocol turns the call into nothing, so the recalculation runs the same way with and
// without a file.
void writeLine(QIODevice* protocol, const QString& line)
{
    if (protocol)
        protocol->write(CodePage::toAnsi(line) + "\r\n");
}

} // namespace

// The return value 0 is ambiguous, as a stored price can be 0 too; found is cleared first and set
// only after a successful read, so callers that must know pass it.
long double TForm1TarifGrid::GetCenaTarifZ0_0001(bool* found) const
{
    if (found)
        *found = false;
    ClGetKod::Parts parts;
    if (!TForm1KodNormativa(m_form).ParseKod(kRateCode, baseKind(m_form), false, parts))
        return 0;
    PositionRecords::stNormativRead read;
    if (TForm1Normativ(m_form, read)
            .ReadNormativ({parts.tip, KeyPart3(parts.sbor), KeyPart3(parts.tabl), KeyPart3(parts.poz)}, false) != 1)
        return 0;
    if (found)
        *found = true;
    return read.Values[kPrice];
}

bool TForm1TarifGrid::RecalcTarifGridC1(QIODevice* protocol)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    bool found = false;
    const long double rate = GetCenaTarifZ0_0001(&found);
    if (!found) {
        // A missing rate would zero every grade.
        writeLine(protocol,
                  QStringLiteral("Код %1 тарифной сетки не найден в НБ: цены не пересчитаны.").arg(kRateCode));
        return false;
    }
    if (!state.O_POZ_Table2)
        return false;

    // The main rows of the labour positions, collected before the writes.
    std::vector<std::array<QByteArray, 4>> keys;
    {
        dbf::Table& positions = *state.O_POZ_Table2;
        TagScope tag(positions, QStringLiteral("TSTPR_IND"));
        const QList<QByteArray> labour = {CodePage::toOem(u"З")};
        // A range left on the shared table would hide rows, so it is dropped before the new one is
        // set and the new one is dropped after the walk. The tag is selected earlier because the
        // range applies to the active index.
        positions.CancelRange();
        positions.SetRange(labour, labour);
        // With the same key at both ends the range holds only the labour rows; the ROST test then
        // keeps one row for each position.
        for (positions.First(); !positions.Eof(); positions.Next())
            if (positions.FieldByName("ROST").AsString() == state.RowLetterFirst)
                keys.push_back({positions.FieldByName("TIP").AsString(),
                                KeyPart3(positions.FieldByName("SBOR").AsString()),
                                KeyPart3(positions.FieldByName("TABL").AsString()),
                                KeyPart3(positions.FieldByName("POZ").AsString())});
        positions.CancelRange();
    }

    bool changed = false;
    int line = 0;
    const RegionState::sRayon region = PartOf<RegionState>(m_form).CurRayon;
    for (const auto& [tip, sbor, tabl, poz] : keys) {
        const QString kod = TForm1KodNormativa(m_form).MakeKodNormativa({tip, sbor, tabl, poz});
        // The rate is the source of the calculation and the machinists' code is kept out of the
        // grid, so neither is overwritten.
        if (kod == kRateCode || kod == kMachinistsCode)
            continue;
        PositionRecords::stNormativRead read;
        const bool hasRow = TForm1Normativ(m_form, read).ReadNormativ({tip, sbor, tabl, poz}, true) == 1;
        // For example, a rate of 9.62 and a K2_R of 1.085 give 10.4377, written as 10.44.
        const long double price = rounding::halfAwayTolerant(rate * read.Normativ.ZatratyTruda.K2_R, 2);
        // The write is tried only when the price row was read. If either fails, the grade gets a
        // protocol line and the walk goes on with the next one; it does not count as a change.
        if (!hasRow || !TForm1CenaResursRayon(m_form).WriteCenaResursRayon({tip, sbor, tabl, poz}, region, price)) {
            writeLine(protocol,
                      QStringLiteral("%1: для кода %2 тарифной сетки нет строки в файле цен").arg(++line).arg(kod));
            continue;
        }
        const long double old = read.Values[kPrice];
        // The price has been written by now in any case; the comparison only decides whether it is
        // reported and counted as changed.
        if (std::fabs(double(old - price)) > 1e-8) {
            changed = true;
            writeLine(protocol, QStringLiteral("%1: для кода %2 тарифной сетки цена С1=%3 пересчитана в С1=%4")
                                    .arg(++line)
                                    .arg(kod, TForm1Texts::FloatToStr2(old), TForm1Texts::FloatToStr2(price)));
        }
    }
    return changed;
}

bool TForm1TarifGrid::RecalcWithProtocol(QString& path)
{
    path = PartOf<MainWindowState>(m_form).ProtocolTarifFile();
    QFile file(path);
    if (QFile::exists(path))
        QFile::remove(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ui::messageBox(QStringLiteral("Не удалось создать файл протокола %1: %2").arg(path, file.errorString()),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        path.clear();
        // The recalculation does not depend on the protocol. Its own result is dropped here, so
        // the answer is false and path is empty even if prices moved.
        RecalcTarifGridC1(nullptr);
        return false;
    }
    writeLine(&file, QStringLiteral("Протокол проверки тарифной сетки"));
    writeLine(&file, QString());
    return RecalcTarifGridC1(&file);
}
