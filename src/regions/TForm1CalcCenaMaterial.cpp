/*
 * Computes material prices of the current region from the ratios of other regions. A menu command
 * asks its questions and gives a pass to RunPass, which runs it as one command; the pass calls
 * Walk, which gathers the material keys and calls back for each one. The callback reads the prices
 * of several regions through PriceReads and writes one price through a MaterialPrices writer.
 * Regions are known there by position alone: the order given to PriceReads is the index used on
 * its result, and within a Cena 0 is C1 and 1 is C2.
 */
#include "regions/TForm1CalcCenaMaterial.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursCena.h"
#include "calculation/CalculationDialogPort.h"
#include "core/OpenBase.h"
#include "core/Rounding.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/model/TForm1Rayon.h"
#include "undo/RunCommand.h"

#include <cmath>

namespace {

// Prices smaller than this in size count as absent, so a tiny remainder neither blocks filling a
// price nor serves as a divisor.
constexpr long double kZero = 1e-8L;

bool isZero(long double v)
{
    return std::fabs(v) < kZero;
}

bool usable(long double v)
{
    return std::fabs(v) > kZero;
}

} // namespace

// Members are initialised in the order of declaration: m_out takes its size from m_regions, as the
// parameter has been moved from by then, and m_read must stand before m_reader, which is given it.
TForm1CalcCenaMaterial::PriceReads::PriceReads(TForm1& form, std::vector<RegionState::sRayon> regions)
    : m_regions(std::move(regions)), m_reader(form, m_read), m_out(m_regions.size())
{
}

const std::vector<TForm1CalcCenaMaterial::Cena>& TForm1CalcCenaMaterial::PriceReads::Read(const PositionKey& key)
{
    // m_read is shared by all the regions, so the two prices are taken out inside the callback,
    // before the next region overwrites them. The vector returned is reused as well: a result must
    // be used before the next Read.
    m_reader.ReadNormativRayons(key, TForm1Normativ::Depth::Prices, m_regions, [&](size_t i, int result) {
        m_out[i] = result == 1
                       ? Cena{m_read.Values[TForm1ResursCena::kReadC1], m_read.Values[TForm1ResursCena::kReadC2]}
                       : Cena{0, 0};
    });
    return m_out;
}

bool TForm1CalcCenaMaterial::MaterialKeys(std::vector<PositionKey>& keys) const
{
    keys.clear();
    const dbf::Table* window = m_state.O_POZ_Table2.get();
    if (!window || !window->Active())
        return false;
    // A table of its own is opened on the same path, so the range and the walk do not move the
    // window's cursor; the window's table only supplies the path.
    WDbfFile::TablePtr table;
    OpenBase::Options options;
    options.index = QStringLiteral("TSTPR_IND");
    if (!OpenBase::OpenFile(table, window->FilePath(), options))
        return false;
    // Converted to OEM, the encoding the table's key bytes are stored in.
    const QList<QByteArray> material = {CodePage::toOem(u"С")};
    table->SetRange(material, material);
    const dbf::Field& tip = table->FieldByName("TIP");
    const dbf::Field& sbor = table->FieldByName("SBOR");
    const dbf::Field& tabl = table->FieldByName("TABL");
    const dbf::Field& poz = table->FieldByName("POZ");
    const dbf::Field& rost = table->FieldByName("ROST");
    for (table->First(); !table->Eof(); table->Next())
        if (rost.AsString() == m_state.RowLetterFirst)
            keys.emplace_back(tip.AsString(), KeyPart3(sbor.AsString()), KeyPart3(tabl.AsString()),
                              KeyPart3(poz.AsString()));
    return true;
}

int TForm1CalcCenaMaterial::Walk(ui::Feedback& feedback, const std::function<bool(const PositionKey&)>& each)
{
    // The keys are gathered in full before the first write, which also gives the progress its
    // total.
    std::vector<PositionKey> keys;
    if (!MaterialKeys(keys))
        return 0;
    const qint64 n = qint64(keys.size());
    feedback.setText(kProgressText);
    feedback.setRange(n);
    int count = 0;
    qint64 shown = -1;
    for (qint64 i = 0; i < n; ++i) {
        // The window is touched, and a cancel noticed, only when the whole percent grows: with
        // 1000 keys at every tenth, with 50 at every one. Without keys the loop does not start, so
        // there is no division by zero. A cancel keeps the rows already written and their count.
        const qint64 percent = i * 100 / n;
        if (percent > shown) {
            shown = percent;
            feedback.setValue(i);
            if (feedback.isCanceled())
                break;
        }
        if (each(keys[size_t(i)]))
            ++count;
    }
    return count;
}

int TForm1CalcCenaMaterial::pairRatio(int baseIndex, bool overwrite, ui::Feedback& feedback, size_t target)
{
    // The negative test must come first, since the cast would turn -1 into a huge number.
    if (baseIndex < 0 || size_t(baseIndex) >= m_regions.RayonList.size())
        return 0;
    const size_t other = 1 - target;
    PriceReads reads(m_form, {m_regions.CurRayon, m_regions.RayonList[size_t(baseIndex)]});
    TForm1ResursCena::MaterialPrices writer(m_form,
                                            target == 0 ? TForm1ResursCena::Cena::C1 : TForm1ResursCena::Cena::C2);
    return Walk(feedback, [&](const PositionKey& key) {
        const std::vector<Cena>& p = reads.Read(key);
        const Cena& current = p[0];
        const Cena& base = p[1];
        // Without `overwrite` only an absent price is filled; a position skipped here is not
        // counted.
        if (!overwrite && !isZero(current[target]))
            return false;
        // For target C2 with base prices C1 100 and C2 80 the ratio is 0.8, so a current C1 of 150
        // gives 120.00. For target C1 it is 100 / 80 = 1.25, and a current C2 of 120 gives 150.00.
        // Where the base lacks the other price, the ratio 1 carries the current region's other
        // price over as it is.
        const long double ratio = usable(base[other]) ? base[target] / base[other] : 1;
        return writer.Write(key, rounding::halfAwayTolerant(current[other] * ratio, 2));
    });
}

int TForm1CalcCenaMaterial::CalcCena2ByBaseRatio(int baseIndex, bool overwrite, ui::Feedback& feedback)
{
    return pairRatio(baseIndex, overwrite, feedback, 1);
}

int TForm1CalcCenaMaterial::CalcCena1ByCena2Ratio(int baseIndex, bool overwrite, ui::Feedback& feedback)
{
    return pairRatio(baseIndex, overwrite, feedback, 0);
}

int TForm1CalcCenaMaterial::CalcCena1ByEtalRayon(const RegionState::sRayon& etal, bool overwrite,
                                                 ui::Feedback& feedback)
{
    const std::vector<RegionState::sRayon>& list = m_regions.RayonList;
    if (list.empty())
        return 0;
    const TForm1Rayon rayons(m_form);
    // A negative index becomes a huge size_t here, so the one test against the list size refuses
    // it too.
    const size_t baseOfCurrent = size_t(rayons.GetBaseRayonIndex(m_regions.CurRayon.RAYON));
    const size_t baseOfEtal = size_t(rayons.GetBaseRayonIndex(etal.RAYON));
    if (baseOfCurrent >= list.size() || baseOfEtal >= list.size())
        return 0;
    PriceReads reads(m_form, {m_regions.CurRayon, list[baseOfCurrent], etal, list[baseOfEtal]});
    TForm1ResursCena::MaterialPrices writer(m_form, TForm1ResursCena::Cena::C1);
    return Walk(feedback, [&](const PositionKey& key) {
        const std::vector<Cena>& p = reads.Read(key);
        const long double c1c = p[0][0], c1bc = p[1][0], c1q = p[2][0], c1bq = p[3][0];
        if (!overwrite && !isZero(c1c))
            return false;
        // The reference price is scaled by the two base prices: 110 in the reference region, 90 in
        // the current region's base and 100 in the reference's base give 110 * 90 / 100 = 99.
        // Without a price in the reference's base the current price is written back.
        const long double c1 = usable(c1bq) ? c1q * c1bc / c1bq : c1c;
        return writer.Write(key, c1);
    });
}

int TForm1CalcCenaMaterial::RunPass(const QString& caption, const std::function<int(ui::Feedback&)>& pass)
{
    int count = 0;
    bool done = false;
    {
        // The inner block ends the busy cursor and the progress window before the caller shows its
        // closing box.
        ui::BusyCursor busy;
        std::unique_ptr<ui::Feedback> feedback = ui::progress().begin(kProgressText);
        done = RunCommand(m_form, caption, [&] { count = pass(*feedback); });
    }
    // The count the pass reached is dropped here, as its writes were put back.
    if (!done)
        return -1;
    if (count > 0)
        ++m_state.ChangeCount;
    return count;
}

QString TForm1CalcCenaMaterial::QuotedName(const QString& name)
{
    return u'"' + name.trimmed() + u'"';
}

void TForm1CalcCenaMaterial::ShowCount(const QString& what, int count)
{
    ui::messageBox(
        QStringLiteral("Расчет закончен.\nКоличество замененных %1 цен у материалов: %2").arg(what).arg(count),
        ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
}

int TForm1CalcCenaMaterial::ratioCommand(bool release)
{
    // An empty region list gives -1 without a box, the same result as a declined question.
    if (m_regions.RayonList.empty())
        return -1;
    const int base = TForm1Rayon(m_form).GetBaseRayonIndex(m_regions.CurRayon.RAYON);
    const QString question =
        (release ? QStringLiteral("Рассчитать отпускные цены материалов для района ")
                 : QStringLiteral("Рассчитать текущие сметные цены материалов для района ")) +
        QuotedName(m_regions.CurRayon.Naim) +
        (release ? QStringLiteral(" по соотношению сметная/отпускная используя район с базисными ценами ")
                 : QStringLiteral(
                       " по соотношению отпускная (тек.)/отпускная (баз.) используя район с базисными ценами ")) +
        QuotedName(m_regions.RayonList[size_t(base)].Naim) + u'?';
    if (ui::messageBox(question, ui::applicationTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return -1;
    // Anything but Yes keeps the non-zero prices and still runs the pass; only the question before
    // this one can call the command off.
    const bool overwrite = ui::messageBox(release ? QStringLiteral("Перезаписывать ненулевые отпускные цены?")
                                                  : QStringLiteral("Перезаписывать ненулевые сметные цены?"),
                                          ui::applicationTitle(), ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1,
                                          true) == ui::MsgResult::Yes;
    const int count =
        release ? RunPass(kCaption2ByBase, [&](ui::Feedback& f) { return CalcCena2ByBaseRatio(base, overwrite, f); })
                : RunPass(kCaption1ByCena2, [&](ui::Feedback& f) { return CalcCena1ByCena2Ratio(base, overwrite, f); });
    // A pass that wrote nothing still reports its 0; only -1 gets no closing box.
    if (count >= 0)
        ShowCount(release ? QStringLiteral("отпускных") : QStringLiteral("сметных"), count);
    return count;
}

int TForm1CalcCenaMaterial::CalcCena2ForMaterialItem1Click()
{
    return ratioCommand(true);
}

int TForm1CalcCenaMaterial::CalcCena1ForMaterialItem2Click()
{
    return ratioCommand(false);
}

int TForm1CalcCenaMaterial::CalcCena1ForMaterialItem1Click(CalculationDialogPort& dialogs)
{
    RegionState::sRayon etal;
    // A cancel in the dialog ends the command before the overwrite question and before any price
    // is read.
    if (!dialogs.runSelectRayonForCalcCena1Dialog(m_state.Install.PathNB, m_regions.CurRayon.Naim.trimmed(), etal))
        return -1;
    const bool overwrite =
        ui::messageBox(QStringLiteral("Перезаписывать ненулевые сметные цены?"), ui::applicationTitle(),
                       ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1, true) == ui::MsgResult::Yes;
    const int count =
        RunPass(kCaption1ByEtal, [&](ui::Feedback& f) { return CalcCena1ByEtalRayon(etal, overwrite, f); });
    if (count >= 0)
        ShowCount(QStringLiteral("сметных"), count);
    return count;
}
