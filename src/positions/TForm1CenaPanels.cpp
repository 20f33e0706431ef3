/*
 * Fills the stored and calculated price rows of the card and colours the calculated figures by how
 * far they depart from the stored ones. ReadNormativ first loads the position into the shared
 * PositionState; the base row is written from it, then the pricing engine supplies the calculated
 * row. Trud2_Panel comes last, from values kept before pricing or from the resource grid, which
 * must already show the same rate. Most comparisons parse the text of the panels themselves, so
 * both panels of a pair must be written before they are marked.
 */
#include "positions/TForm1CenaPanels.h"

#include "core/Rounding.h"
#include "domain/KeyParts.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursParty.h"
#include "basefiles/TForm1Texts.h"
#include "core/CStr.h"
#include "core/NumberText.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "positions/PositionPricing.h"
#include "positions/TForm1ResursGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Index i stands for C(i+1) and matches CurValues[i]. The first five entries of kCalc follow the
// same order, which the hint methods rely on.
const char* const kBase[] = {"C1_Panel", "C2_Panel", "C3_Panel", "C4_Panel", "C5_Panel"};
const char* const kCalc[] = {"C1_CalcPanel", "C2_CalcPanel",    "C3_CalcPanel", "C4_CalcPanel",
                             "C5_CalcPanel", "Trud2_CalcPanel", "NR_CalcPanel", "SP_CalcPanel"};

// A stored value is absent when the reader marked it -1.
bool absent(long double value)
{
    // Exact comparison works because -1 is a marker and has an exact binary form. A stored 0 is a
    // real value and does not count as absent.
    return value == -1.0L;
}

} // namespace

// The engine is looked up once here and may be null, so its users test the pointer before calling
// it.
TForm1CenaPanels::TForm1CenaPanels(TForm1& form, TForm1View& view)
    : m_form(form), m_pricing(PartOf<PortTable>(form).Find<PositionPricing>()), m_view(view)
{
}

int TForm1CenaPanels::GetUkrupRoundDigits() const
{
    return PartOf<CalcState>(m_form).CalcParams.CalcUkrupWithHiPrecisionRound ? 8 : 2;
}

// Picks the source of Trud2_Panel by base kind: the stored text, a value of the record, or labour
// worked out from the grid. A base of any other kind leaves the panel blank. The masses go into
// the record here too, from the copy taken by keep().
void TForm1CenaPanels::finishBaseRow(const PositionKey& key, const Kept& kept)
{
    PositionState& position = PartOf<PositionState>(m_form);
    const QString& type = PartOf<MainWindowState>(m_form).Install.TipNB;
    QString trud2;
    if (WNormBaseInfo::IsBase4(type) || WNormBaseInfo::IsMtsn(type))
        trud2 = kept.trud2Text.trimmed();
    else if (WNormBaseInfo::IsGesn(type)) {
        if (CodePage::fromOem(KeyBytes(key.tip, 0, 1)) == u"Х")
            trud2 = WString::FloatToStr(kept.trud4);
        else
            trud2 = machinistsLabour(key);
    }
    m_view.setText(QStringLiteral("Trud2_Panel"), trud2);
    position.Normativ.MasNetto = kept.masNetto;
    position.Normativ.MasBrutto = kept.masBrutto;
}

QString TForm1CenaPanels::machinistsLabour(const PositionKey& key)
{
    PositionPricing* pricing = m_pricing;
    const QString grid = QString::fromLatin1(TForm1ResursGrid::kGrid);
    const QString kod = TForm1KodNormativa(m_form).MakeKodNormativa(key);
    // The grid names the rate it shows; one left from another rate (an
    // enlarged rate with the resource panel hidden) gives nothing.
    if (!pricing || m_view.hint(grid) != kod)
        return {};
    // A negative row count becomes 0. The engine gets a plain text copy of six columns a row, so
    // it needs no access to the view.
    std::vector<std::vector<QString>> cells(size_t(std::max(0, m_view.rowCount(grid))));
    for (size_t r = 0; r < cells.size(); ++r)
        for (int c = 0; c < 6; ++c)
            cells[r].push_back(m_view.cellText(grid, c, int(r)));
    return pricing->CalcZTMFromResursGrid(cells, kod);
}

// Both spellings of the code are passed, with a capital and a small first letter, so a part
// written either way can match. This does not use the pricing engine, so the panel can be filled
// even when ShowCalcRow returns early.
void TForm1CenaPanels::ShowTrud2CalcPanel(const PositionKey& key)
{
    const QString text =
        TForm1ResursParty(m_form).ReadRashodTextOf(key, {QStringLiteral("З1000-0001"), QStringLiteral("з1000-0001")});
    m_view.setText(QStringLiteral("Trud2_CalcPanel"), text);
}

// Copies by value, so that later changes to PositionState during pricing cannot alter what
// finishBaseRow shows.
TForm1CenaPanels::Kept TForm1CenaPanels::keep() const
{
    PositionState& position = PartOf<PositionState>(m_form);
    return {position.Trud2Text, position.CurValues[9], position.MassNetto, position.MassBrutto};
}

void TForm1CenaPanels::ShowCenaPanels(const PositionKey& key)
{
    PositionState& position = PartOf<PositionState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    TForm1Normativ(m_form).ReadNormativ({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, true);
    // Must follow ReadNormativ, which loads the values, and precede ShowCalcRow, which runs the
    // pricing.
    const Kept kept = keep();
    const auto& v = position.CurValues;
    const int digits = GetUkrupRoundDigits();
    for (int i = 0; i < 5; ++i)
        m_view.setText(QString::fromLatin1(kBase[i]),
                       absent(v[size_t(i)]) ? QString() : TForm1Texts::ResultText(v[size_t(i)], digits));
    m_view.setText(QStringLiteral("Trud2_Panel"), QString());
    m_view.setText(QStringLiteral("NR_Panel"), WString::FloatToStr(position.Normativ.EdRaszenka.NR_R));
    m_view.setText(QStringLiteral("SP_Panel"), WString::FloatToStr(position.Normativ.EdRaszenka.SP_R));
    // ShowCalcRow may return without writing anything, so the former position's results are
    // removed beforehand.
    for (const char* panel : kCalc)
        m_view.setText(QString::fromLatin1(panel), QString());
    // With the calculated row hidden its panels stay empty in their colours.
    const bool calculated = m_view.isDown(QStringLiteral("CalcResPanelSpeedButton1"));
    if (calculated) {
        ShowCalcRow(key);
        ShowTrud2CalcPanel(key);
    }
    finishBaseRow(key, kept);
    // Done after finishBaseRow, since the comparison reads the text that call puts into
    // Trud2_Panel.
    if (calculated)
        MarkCalcPanelDifference(QStringLiteral("Trud2_Panel"), QStringLiteral("Trud2_CalcPanel"));
}

void TForm1CenaPanels::ShowCalcRow(const PositionKey& key)
{
    PositionPricing* pricing = m_pricing;
    const QString letter = CodePage::fromOem(KeyBytes(key.tip, 0, 1));
    if (!pricing || letter.isEmpty() || WResurs::IsTrud(letter) || WResurs::IsMaterial(letter) ||
        WResurs::IsMashina(letter) || WResurs::IsKodP(letter))
        return;
    const QString kod = TForm1KodNormativa(m_form).MakeKodNormativa(key);
    PositionPricing::Row row;
    // With nothing selected in the combo box a negative index becomes 0, the first variant.
    pricing->CalcCardRow(key, kod, std::max(0, m_view.itemIndex(QStringLiteral("Cena_ComboBox1"))), row);
    const char* const calc[] = {"C1_CalcPanel", "C2_CalcPanel", "C3_CalcPanel", "C4_CalcPanel",
                                "C5_CalcPanel", "NR_CalcPanel", "SP_CalcPanel"};
    // Both name lists follow the order of the texts in the row and must stay parallel; each needs
    // at least TextCount entries. Trud2 is not among them, as it is filled and marked separately.
    const char* const base[] = {"C1_Panel", "C2_Panel", "C3_Panel", "C4_Panel", "C5_Panel", "NR_Panel", "SP_Panel"};
    const auto& stored = PartOf<PositionState>(m_form).CurValues;
    for (int i = 0; i < PositionPricing::TextCount; ++i) {
        m_view.setText(QString::fromLatin1(calc[i]), row[size_t(i)]);
        if (i == 0 && absent(stored[0])) {
            // A rate's price file stores no C1: it is C2 + C3 + C5.
            long double sum = 0;
            // C4 is left out because it is already part of C3. With C2 = 100, C3 = 50, C4 = 20 and
            // C5 absent, the sum is 150, and the calculated C1 is marked against that rather than
            // against a blank panel.
            for (size_t c : {size_t(1), size_t(2), size_t(4)})
                sum += absent(stored[c]) ? 0 : stored[c];
            MarkCalcPanelAgainst(sum, QString::fromLatin1(calc[i]));
        } else {
            MarkCalcPanelDifference(QString::fromLatin1(base[i]), QString::fromLatin1(calc[i]));
        }
    }
}

void TForm1CenaPanels::ShowCenaPanelsBase(const PositionKey& key)
{
    PositionState& position = PartOf<PositionState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    TForm1Normativ(m_form).ReadNormativ({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, true);
    const auto& v = position.CurValues;
    for (int i = 0; i < 5; ++i) {
        const long double value = v[size_t(i)];
        // The -1 marker fails both tests, so absent values come out blank. A stored 0 gives a
        // blank C1 but "0.00" in C2 to C5.
        const bool shown = i == 0 ? value > 0 : value >= 0;
        m_view.setText(QString::fromLatin1(kBase[i]), shown ? SPrintfL("%.2f", value) : QString());
    }
    m_view.setText(QStringLiteral("Trud2_Panel"), QString());
    m_view.setText(QStringLiteral("NR_Panel"), WString::FloatToStr(position.Normativ.EdRaszenka.NR_R));
    m_view.setText(QStringLiteral("SP_Panel"), WString::FloatToStr(position.Normativ.EdRaszenka.SP_R));
    // No pricing runs in this method, so the values can be kept at the point of use.
    finishBaseRow(key, keep());
}

// Every branch must return five entries, C1 to C5 in order, because SetCenaPanelHints indexes 0 to
// 4 unchecked. An empty entry removes the hint of a panel that has no meaning for that kind.
QStringList TForm1CenaPanels::CenaPanelHints(const QString& code)
{
    const QString c1 = QStringLiteral("С1 - прямые затраты");
    const QString c2 = QStringLiteral("С2 - основная заработная плата (оплата труда основных рабочих)");
    const QString c3 = QStringLiteral("С3 - стоимость эксплуатации машин");
    const QString c4 = QStringLiteral("С4 - в том числе оплата труда механизаторов");
    if (WResurs::IsMaterial(code))
        return {c1, {}, {}, QStringLiteral("С4 - отпускная цена"), QStringLiteral("С5 - сметная цена")};
    if (WResurs::IsMashina(code))
        return {c1, {}, c3, c4, {}};
    if (WResurs::IsTrud(code))
        return {c1, c2, {}, {}, {}};
    return {c1, c2, c3, c4, QStringLiteral("С5 - стоимость материалов")};
}

void TForm1CenaPanels::SetCenaPanelHints(const QString& code)
{
    const QStringList hints = CenaPanelHints(code);
    for (int i = 0; i < 5; ++i) {
        m_view.setHint(QString::fromLatin1(kBase[i]), hints[i]);
        m_view.setHint(QString::fromLatin1(kCalc[i]), hints[i]);
    }
}

void TForm1CenaPanels::ClearCenaPanelHints()
{
    for (int i = 0; i < 5; ++i) {
        m_view.setHint(QString::fromLatin1(kBase[i]), QString());
        m_view.setHint(QString::fromLatin1(kCalc[i]), QString());
    }
}

// Compares with the figure as displayed, not the stored number, so digits rounded away in the base
// panel play no part in the colour.
void TForm1CenaPanels::MarkCalcPanelDifference(const QString& basePanel, const QString& calcPanel)
{
    MarkCalcPanelAgainst(
        rounding::halfAwayTolerant(NumberText::readFloatPrefix(QStringView(m_view.text(basePanel)).trimmed()), 8),
        calcPanel);
}

void TForm1CenaPanels::MarkCalcPanelAgainst(long double stored, const QString& calcPanel)
{
    auto number = [this](const QString& control) {
        return rounding::halfAwayTolerant(NumberText::readFloatPrefix(QStringView(m_view.text(control)).trimmed()), 8);
    };
    const long double a = rounding::halfAwayTolerant(stored, 8);
    const long double c = number(calcPanel);
    const long double tolerance = number(QStringLiteral("ResCalcParamEdit1"));
    // Rounding to 8 places drops binary noise before the test. For 10.01 against 10.00 with a
    // tolerance of 0.01, the raw difference may land just above 0.01; rounded, it equals the
    // tolerance and the panel stays cream.
    const long double d = rounding::halfAwayTolerant(std::fabs(a - c), 8);
    if (d <= tolerance)
        m_view.setColors(calcPanel, clBlack, clCream);
    else
        m_view.setColors(calcPanel, clWhite, clRed);
}

void TForm1CenaPanels::Cena_ComboBox1Change()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1Settings(state.IniFileName).WriteComboBoxItemIndex(m_view.itemIndex(QStringLiteral("Cena_ComboBox1")));
    if (state.O_POZ_Table.Active())
        state.O_POZ_Table->RunAfterScroll();
    // Focus moves after the refresh because the card's scroll handler tests whether the tree has
    // focus and may then return early.
    if (m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0)
        m_view.setFocus(QStringLiteral("DBGrid1"));
    else
        m_view.setFocus(QStringLiteral("KnigaIDTreeView1"));
}
