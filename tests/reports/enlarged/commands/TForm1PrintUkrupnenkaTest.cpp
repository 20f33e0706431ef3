// The printing of enlarged-rate collections over demo base G (seed 7): the
// model of a table node of enlarged norms, checked against the base's plan
// (codes, names, node) and the way the base was made (C1 = C2 + C3 + C5,
// overheads 95 % and profit 50 % of C2), the labour of workers and
// machinists as the rate inputs of the pricing tests price them (RateInputs,
// PricingRate, the calculation's first set); the kinds of the lines
// by their codes; skip-first and an empty list; then the two commands
// through a scripted dialog: the document, the kept choice, the cancel, and
// the region and position as they were.
#include "reports/enlarged/commands/TForm1PrintUkrupnenka.h"

#include "calculation/PricingCore.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "platform/ui/Desktop.h"
#include "reports/enlarged/PrintSborEnlarged.h"
#include "reports/issue/TableMeasures.h"
#include "schema/Schema.h"
#include "support/DemoBaseFixture.h"
#include "support/RateInputs.h"

#include <QDir>
#include <QFile>
#include <QHash>

using namespace PrintSbor;

namespace {

// A component of the second set the pricing goldens give a rate of demo base
// G in region 01 (1 the direct cost, 5 the materials), which the rate
// stores; -1 when none.
double goldenComponent(const QString& kod, int k)
{
    QFile file(testing_support::sourceDir() + QStringLiteral("/tests/pricing/golden/golden_G.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString prefix = kod + QStringLiteral(" 01 second ");
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (line.startsWith(prefix))
            for (const QString& part : line.mid(prefix.size()).split(u' '))
                if (part.startsWith(QString::number(k) + u'='))
                    return part.mid(part.indexOf(u'=') + 1).toDouble();
    return -1;
}

class ScriptedEnlargedDialog final : public EnlargedDialogPort {
public:
    bool runPrintUkrupnenka(const QString& iniFile, Oglavl& choice, bool& skipFirst) override
    {
        ++runs;
        shownWith = choice;
        ini = iniFile;
        if (!accept)
            return false;
        if (next)
            choice = *next;
        skipFirst = skip;
        return true;
    }
    bool accept = true;
    bool skip = false;
    std::optional<Oglavl> next;
    Oglavl shownWith;
    QString ini;
    int runs = 0;
};

// Records the busy cursor's level when a document is opened.
class CursorAtOpen final : public ui::DesktopService {
public:
    explicit CursorAtOpen(const ui::ScriptedCursor& cursor) : m_cursor(cursor) {}
    bool openUrl(const QUrl&) override
    {
        levels.push_back(m_cursor.level());
        return true;
    }
    std::vector<int> levels;

private:
    const ui::ScriptedCursor& m_cursor;
};

class EnlargedPrint : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        ui::installDesktop(&desktop);
    }
    void TearDown() override
    {
        ui::installDesktop(nullptr);
        DemoBaseFixture::TearDown();
    }
    // The first table node of two or more enlarged norms ("У").
    int enlargedNode() const
    {
        QHash<int, int> rates;
        for (const basegen::Position& p : plan.positions)
            if (p.node >= 0 && p.role == basegen::Role::Norm && p.code.startsWith(u'У'))
                ++rates[p.node];
        for (int i = 0; i < int(plan.nodes.size()); ++i)
            if (plan.nodes[size_t(i)].vid == 'T' && rates.value(i) >= 2)
                return i;
        return -1;
    }
    std::vector<const basegen::Position*> positionsOf(int node) const
    {
        std::vector<const basegen::Position*> out;
        for (const basegen::Position& p : plan.positions)
            if (p.node == node)
                out.push_back(&p);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->key < b->key; });
        return out;
    }
    QString fullName(const basegen::Position& p) const
    {
        return ((p.common >= 0 ? plan.commonNames[p.common] + u' ' : QString()) + p.name).simplified();
    }
    // The full name of the plan's position of a display code in either
    // letter case; empty when the plan has none.
    QString nameOfCode(const QString& kod) const
    {
        const QString upper = kod.left(1).toUpper() + kod.mid(1);
        for (const basegen::Position& p : plan.positions)
            if (p.code == upper)
                return fullName(p);
        return {};
    }
    EnlargedDialogPort::Oglavl choiceOf(int node) const
    {
        const basegen::Node& n = plan.nodes[size_t(node)];
        EnlargedDialogPort::Oglavl o;
        o.Chosen = true;
        o.ID = n.id;
        o.Nodes = {{1, n.id, n.ded, 0}};
        o.Caption = u' ' + n.name;
        o.Hint = n.name;
        return o;
    }
    QStringList documents() const { return QDir(root + QStringLiteral("/SM_R/RAB/DOC")).entryList(QDir::Files); }
    ui::ScriptedDesktop desktop;
};

} // namespace

TEST_F(EnlargedPrint, ATableNodeOfEnlargedNorms)
{
    const int node = enlargedNode();
    ASSERT_GE(node, 0);
    const basegen::Node& n = plan.nodes[size_t(node)];
    const std::vector<const basegen::Position*> expected = positionsOf(node);
    RegionState& rs = part<RegionState>();
    const RegionState::sRayon current = rs.CurRayon;
    const PositionRecords::stNormativ record = part<PositionState>().Normativ;
    std::vector<TForm1PrintSbornik::RV> entries{{1, n.id, n.ded, 0}};
    CSbornikE model;
    ASSERT_TRUE(TForm1FillPrintSbornikEnlarge(*form).FillPrintSbornikEnlarge(entries, {current}, false, model));
    ASSERT_EQ(model.GetRayons().size(), 1u);
    EXPECT_EQ(model.GetRayons().at(0).Kod, current.KOD_RAYON.trimmed());
    ASSERT_EQ(model.GetElements().size(), 1u);
    const auto* table = dynamic_cast<const CTableE*>(model.GetElements()[0]);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetName().trimmed(), n.name.trimmed());
    // The measure of the node's KEI_0, KEI_1 and KEI_2 in ei_1.dbf and ei_2.dbf.
    const QString measure =
        testing_support::tableMeasures(root + QStringLiteral("/NB/DEMO_G")).value(testing_support::nodeId(n.id));
    EXPECT_FALSE(measure.isEmpty());
    EXPECT_EQ(QString(table->GetIzmeritel()), measure);
    QString head;
    size_t k = 0, lines = 0;
    for (const CBaseTableElement* e : table->GetElements()) {
        if (e->GetType() == 2) {
            head = e->GetName();
            continue;
        }
        const auto* norm = dynamic_cast<const CNormaE*>(e);
        ASSERT_NE(norm, nullptr);
        ASSERT_LT(k, expected.size());
        const basegen::Position& p = *expected[k++];
        SCOPED_TRACE(p.code.toStdString());
        EXPECT_EQ(norm->GetKod(), p.code);
        EXPECT_EQ((head + u' ' + norm->GetName()).simplified(), fullName(p)) << "the name on its own code";
        const CPrice prices = norm->GetRegionPricesCopy(0);
        ASSERT_EQ(prices.size(), 7u);
        const auto at = [&prices](int t) { return double(prices.at(EPriceType(t))); };
        EXPECT_GT(at(1), 0);
        // C1 is the rate's direct cost as the pricing gives it (its other
        // expenses too, so above C2 + C3 + C5).
        EXPECT_NEAR(at(0), goldenComponent(p.code, 1), 0.005);
        EXPECT_GT(at(0), at(1) + at(2) + at(4));
        const TPriceVals vals = norm->GetPercentPrices(0);
        EXPECT_DOUBLE_EQ(vals.GetNR().GetPercent(), 95);
        EXPECT_NEAR(vals.GetNR().GetValue(), at(1) * 0.95, 0.0051);
        EXPECT_DOUBLE_EQ(vals.GetSP().GetPercent(), 50);
        EXPECT_NEAR(vals.GetSP().GetValue(), at(1) * 0.5, 0.0051);
        // The lines: every row of the resource part, of the kind of its code.
        for (const CResourceE& line : norm->GetResourcesE()) {
            ++lines;
            const QString kod = line.GetKod();
            const QChar first = kod.isEmpty() ? QChar() : kod.at(0).toLower();
            const int kind = first == u'з'                                     ? 3
                             : first == u'х'                                   ? 1
                             : first == u'с' || first == u'ж' || first == u'п' ? 2
                                                                               : 0;
            EXPECT_EQ(line.GetResKind(), kind) << kod.toStdString();
            const TPriceResE price = line.GetRegionPriceCopy(0);
            EXPECT_NEAR(double(price.Cost), double(price.Price * line.GetRashod().toDouble()), 1e-6)
                << kod.toStdString();
        }
        testing_support::RateInput rate = testing_support::RateInputsLoader(*form).LoadOne({p.key, p.code});
        ASSERT_EQ(rate.input.rows.size(), norm->GetResourcesE().size());
        for (size_t j = 0; j < rate.input.rows.size(); ++j) {
            const CResourceE& line = norm->GetResourcesE()[j];
            EXPECT_EQ(line.GetKod(), rate.input.rows[j].rv.Kod);
            // The name the base gives the resource.
            const QString name = nameOfCode(line.GetKod());
            EXPECT_FALSE(name.isEmpty()) << line.GetKod().toStdString();
            EXPECT_EQ(line.GetName().simplified(), name) << line.GetKod().toStdString();
            EXPECT_EQ(line.GetRashod(), rate.input.rows[j].rv.RashodText);
            EXPECT_EQ(double(line.GetRegionPriceCopy(0).Price), double(rate.input.rows[j].rv.Cena1));
        }
        PricingRate priced(rate.input);
        const PricingResult r = priced.Price(rate.input);
        // The first set, which for an enlarged norm holds the labour stored
        // with the rate (TRUD_2, TRUD_4), not the resource part's sum.
        EXPECT_NEAR(at(5), double(r.prices[0].GetValue(8)), 0.00005) << "the workers' labour";
        // No line "З1000-0001" in these norms: the machinists' labour.
        EXPECT_NEAR(at(6), double(r.prices[0].GetValue(10)), 0.00005);
    }
    EXPECT_EQ(k, expected.size());
    EXPECT_GT(lines, 0u);
    EXPECT_EQ(rs.CurRayon.RAYON, current.RAYON);
    EXPECT_EQ(part<PositionState>().Normativ.TIP, record.TIP);
    EXPECT_EQ(part<PositionState>().Normativ.POZ, record.POZ);
}

TEST_F(EnlargedPrint, KindsOfLinesByTheirCodes)
{
    const struct {
        const char* code;
        int kind;
    } cases[] = {
        {"З1000-0001", 4},  {"з1000-0001", 4}, {"З1000-0002", 3}, {"з1000-00010", 3},
        {" З1000-0001", 0}, {"з1-0040", 3},    {"х91-01-001", 1}, {"С101-0001", 2},
        {"Ж1-0003", 2},     {"ж1-0003", 2},    {"п1-0003", 2},    {"О3611000002", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1FillPrintSbornikEnlarge::EnlargedResourceKind(QString::fromUtf8(c.code)), c.kind) << c.code;
}

// The first enlarged norm of the node as the base holds it: its C5 the
// closed part the pricing gives its lines, the carriage of materials
// (Ж1-0003) and the price-list materials (п) among the materials
// (У01-01-001-01: 705589,39 stored, the lines 862510,01 with 165,3514 т x
// 947,84 of Ж1-0003), and its limited costs are those of UKRUP\Limit.dbf.
TEST_F(EnlargedPrint, TheLinesAddUpAndTheLimitedCostsAreTheNorms)
{
    const int node = enlargedNode();
    ASSERT_GE(node, 0);
    const basegen::Node& n = plan.nodes[size_t(node)];
    std::vector<TForm1PrintSbornik::RV> entries{{1, n.id, n.ded, 0}};
    CSbornikE model;
    ASSERT_TRUE(TForm1FillPrintSbornikEnlarge(*form).FillPrintSbornikEnlarge(entries, {part<RegionState>().CurRayon},
                                                                             false, model));
    const auto* table = dynamic_cast<const CTableE*>(model.GetElements().at(0));
    ASSERT_NE(table, nullptr);
    const CNormaE* first = nullptr;
    int carriage = 0;
    for (const CBaseTableElement* e : table->GetElements()) {
        const auto* norm = dynamic_cast<const CNormaE*>(e);
        if (!norm)
            continue;
        if (!first)
            first = norm;
        SCOPED_TRACE(norm->GetKod().toStdString());
        const CPrice prices = norm->GetRegionPricesCopy(0);
        long double materials = 0;
        bool equipment = false;
        for (const CResourceE& line : norm->GetResourcesE()) {
            if (line.GetKod().startsWith(u'Ж', Qt::CaseInsensitive) ||
                line.GetKod().startsWith(u'П', Qt::CaseInsensitive)) {
                ++carriage;
                EXPECT_EQ(line.GetResKind(), 2) << line.GetKod().toStdString();
            }
            equipment = equipment || WResurs::IsKodO(line.GetKod());
            if (line.GetResKind() == 2)
                materials += line.GetRegionPriceCopy(0).Cost;
        }
        // The stored C5 is the closed part the pricing gives (the carriage of
        // materials and the open lines aside): at most the lines' costs. (A
        // norm with equipment is left out: its C5 is not of its lines.)
        EXPECT_NEAR(double(prices.at(EPriceType::PrNeuchtMat)), goldenComponent(norm->GetKod(), 5), 0.005);
        if (!equipment)
            EXPECT_LE(double(prices.at(EPriceType::PrNeuchtMat)), double(materials) + 1.0) << "Материальные ресурсы";
    }
    EXPECT_GT(carriage, 0);
    ASSERT_NE(first, nullptr);
    // The norm's rows of UKRUP\Limit.dbf (python3-dbfread), priced one an
    // expense: 0008 2.5 % 2416.7; 0011 the chosen of three, 1.2 % 1160.016;
    // 0014 the chosen of two, 3 % 2900.04; 0019 200 руб. Region 01 is a
    // base-price region: 2.5 + 1.2 + 3 = 6.7 %, and
    // 2416.7 + 1160.016 + 2900.04 + 200 = 6676.756.
    EXPECT_EQ(first->GetKod(), QStringLiteral("У01-01-001-01"));
    const TPercentVal pr = first->GetPercentPrices(0).GetPR();
    EXPECT_NEAR(pr.GetPercent(), 6.7, 1e-9);
    EXPECT_NEAR(pr.GetValue(), 6676.756, 1e-6);
}

TEST(EnlargedLimitedCosts, ThePricedRowsInBaseAndCurrentPrices)
{
    using Row = TLimitZatrat::stLimitZatrat;
    const auto row = [](const char* id, const char* unit, const char* value, const char* calc, const char* valueTek,
                        const char* calcTek, bool chosen) {
        Row r;
        r.ID_LIMIT = QString::fromUtf8(id);
        r.ED_IZ_W = r.EDIZ_TEK_W = QString::fromUtf8(unit);
        r.LIMITVALUE = QString::fromUtf8(value);
        r.LIMIT_CALC = QString::fromUtf8(calc);
        r.LIMVAL_TEK = QString::fromUtf8(valueTek);
        r.LIMCAL_TEK = QString::fromUtf8(calcTek);
        r.chosen = chosen;
        return r;
    };
    // The rows of the first enlarged norm of demo base G.
    const std::vector<Row> rows{
        row("0008", "%", "2.5", "2416.7", "2.5", "10150.14", false),
        row("0011", "%", "1.2", "1160.016", "1.2", "4872.0672", true),
        row("0011", "%", "1.5", "1450.02", "1.5", "6090.084", false),
        row("0011", "%", "1.8", "1740.024", "1.8", "7308.1008", false),
        row("0014", "%", "2", "1933.36", "2", "8120.112", false),
        row("0014", "%", "3", "2900.04", "3", "12180.168", true),
        row("0019", "руб.", "200", "200", "300", "300", false),
    };
    TPercentVal base, current;
    ASSERT_TRUE(TForm1FillPrintSbornikEnlarge::LimitedCosts(rows, false, base));
    EXPECT_NEAR(base.GetPercent(), 6.7, 1e-9);
    EXPECT_NEAR(base.GetValue(), 6676.756, 1e-6);
    ASSERT_TRUE(TForm1FillPrintSbornikEnlarge::LimitedCosts(rows, true, current));
    EXPECT_NEAR(current.GetPercent(), 6.7, 1e-9);
    // 10150.14 + 4872.0672 + 12180.168 + 300
    EXPECT_NEAR(current.GetValue(), 27502.3752, 1e-6);
    TPercentVal none;
    none.SetPercent(2);
    EXPECT_FALSE(TForm1FillPrintSbornikEnlarge::LimitedCosts({}, false, none));
    EXPECT_EQ(none.GetPercent(), 2);
}

TEST_F(EnlargedPrint, SkipFirstWithOneHeadingAndAnEmptyList)
{
    int section = -1;
    for (int i = 0; i < int(plan.nodes.size()) && section < 0; ++i)
        if (plan.nodes[size_t(i)].vid != 'T' && plan.nodes[size_t(i)].vid != ' ')
            section = i;
    ASSERT_GE(section, 0);
    const basegen::Node& s = plan.nodes[size_t(section)];
    const RegionState::sRayon current = part<RegionState>().CurRayon;
    std::vector<TForm1PrintSbornik::RV> one{{1, s.id, s.ded, 0}};
    CSbornikE skipped;
    ASSERT_TRUE(TForm1FillPrintSbornikEnlarge(*form).FillPrintSbornikEnlarge(one, {current}, true, skipped));
    EXPECT_TRUE(skipped.GetElements().empty());
    CSbornikE kept;
    ASSERT_TRUE(TForm1FillPrintSbornikEnlarge(*form).FillPrintSbornikEnlarge(one, {current}, false, kept));
    ASSERT_EQ(kept.GetElements().size(), 1u);
    EXPECT_EQ(static_cast<const COglav*>(kept.GetElements()[0])->GetTypeOglav(), s.vid);

    std::vector<TForm1PrintSbornik::RV> none;
    CSbornikE empty;
    ASSERT_TRUE(TForm1FillPrintSbornikEnlarge(*form).FillPrintSbornikEnlarge(none, {current}, false, empty));
    EXPECT_TRUE(empty.GetElements().empty());
    EXPECT_EQ(empty.GetRayons().size(), 1u);
}

TEST_F(EnlargedPrint, BothCommandsWriteTheirDocumentAndKeepTheChoice)
{
    const int node = enlargedNode();
    ASSERT_GE(node, 0);
    const RegionState::sRayon current = part<RegionState>().CurRayon;
    TForm1PrintUkrupnenka command(*form);
    ScriptedEnlargedDialog dialog;
    dialog.next = choiceOf(node);
    using Result = TForm1PrintUkrupnenka::Result;
    EXPECT_EQ(command.PrintUkrupnenkaResModelItem1Click(dialog), Result::Issued);
    EXPECT_EQ(dialog.ini, part<MainWindowState>().IniFileName);
    ASSERT_EQ(documents().size(), 1);
    EXPECT_TRUE(documents()[0].startsWith(QStringLiteral("SbornikEnlarge_"))) << documents()[0].toStdString();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), command.WrittenFile());
    EXPECT_EQ(ui.cursor.level(), 0);
    EXPECT_GE(ui.cursor.busyCount(), 1);
    QFile rtf(command.WrittenFile());
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rtf.readAll().contains("\\trowd")) << "a table written";

    // The next print starts from the choice kept: "НЦС" over the same node.
    dialog.next.reset();
    EXPECT_EQ(command.PrintUkrupnenkaNCSItem1Click(dialog), Result::Issued);
    EXPECT_EQ(dialog.shownWith.ID, plan.nodes[size_t(node)].id);
    EXPECT_TRUE(dialog.shownWith.Chosen);
    EXPECT_EQ(documents().size(), 2);
    EXPECT_TRUE(command.WrittenFile().contains(QStringLiteral("SbornikEnlarge2_")));

    // Cancelled: nothing printed, the choice kept.
    dialog.accept = false;
    EXPECT_EQ(command.PrintUkrupnenkaSbornik(dialog, QStringLiteral("SbornikEnlarge")), Result::NotRun);
    EXPECT_EQ(documents().size(), 2);
    EXPECT_EQ(command.GetOglavl().ID, plan.nodes[size_t(node)].id);
    // Another form name runs nothing, not even the dialog.
    const int runs = dialog.runs;
    EXPECT_EQ(command.PrintUkrupnenkaSbornik(dialog, QStringLiteral("FormaMech")), Result::NotRun);
    EXPECT_EQ(dialog.runs, runs);
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, current.RAYON);
    command.ClearOglavl();
    EXPECT_FALSE(command.GetOglavl().Chosen);
}

TEST_F(EnlargedPrint, TheHourglassIsGoneBeforeTheDocumentIsShown)
{
    const int node = enlargedNode();
    ASSERT_GE(node, 0);
    CursorAtOpen atOpen(ui.cursor);
    ui::installDesktop(&atOpen);
    TForm1PrintUkrupnenka command(*form);
    ScriptedEnlargedDialog dialog;
    dialog.next = choiceOf(node);
    EXPECT_EQ(command.PrintUkrupnenkaResModelItem1Click(dialog), TForm1PrintUkrupnenka::Result::Issued);
    ui::installDesktop(&desktop);
    EXPECT_GE(ui.cursor.busyCount(), 1) << "shown while the model was built";
    EXPECT_EQ(atOpen.levels, std::vector<int>{0});
}

TEST_F(EnlargedPrint, ACancelInTheProgressWindowPrintsNothing)
{
    const int node = enlargedNode();
    ASSERT_GE(node, 0);
    const RegionState::sRayon current = part<RegionState>().CurRayon;
    TForm1PrintUkrupnenka command(*form);
    ScriptedEnlargedDialog dialog;
    dialog.next = choiceOf(node);
    ui.progress.cancelNextAt(0);
    EXPECT_EQ(command.PrintUkrupnenkaResModelItem1Click(dialog), TForm1PrintUkrupnenka::Result::Cancelled);
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    EXPECT_EQ(ui.cursor.level(), 0);
    ASSERT_FALSE(ui.progress.runs().isEmpty());
    EXPECT_EQ(ui.progress.runs().front().caption, QStringLiteral("Выпуск сборника"));
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, current.RAYON);
}

TEST_F(EnlargedPrint, TheListOfPricesIsDatedByTheBaseAndNotIssuedWithoutItsTables)
{
    const int node = enlargedNode();
    ASSERT_GE(node, 0);
    const QString nbIni = part<MainWindowState>().Base.BaseFile(u"nb.ini").str();
    ASSERT_TRUE(WIniFile().WriteString(nbIni, QStringLiteral("Version"), QStringLiteral("BaseCostDate"),
                                       QStringLiteral("01.01.2024")));
    TForm1PrintUkrupnenka command(*form);
    ScriptedEnlargedDialog dialog;
    dialog.next = choiceOf(node);
    ASSERT_EQ(command.PrintUkrupnenkaNCSItem1Click(dialog), TForm1PrintUkrupnenka::Result::Issued);
    QFile rtf(command.WrittenFile());
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rtf.readAll().contains(" 01.01.2024,")) << "the price column's header";
    rtf.close();

    // The contents table gone: the table layer's box, and no document.
    const QString contents = part<MainWindowState>().Base.File(schema::TableId::NTabl).str();
    ASSERT_TRUE(QFile::rename(contents, contents + QStringLiteral(".away")));
    ui.messages.expect(QStringLiteral("n_tabl"));
    EXPECT_EQ(command.PrintUkrupnenkaNCSItem1Click(dialog), TForm1PrintUkrupnenka::Result::Failed);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(documents().size(), 1);
    EXPECT_TRUE(command.WrittenFile().isEmpty());
    ASSERT_TRUE(QFile::rename(contents + QStringLiteral(".away"), contents));
}

// A region's prices and lines from a made input (no base): C1..C5 with a
// missing value (-1) as 0, the percent parts, components 8 and 10 of the
// calculation's first set, the consumption of "З1000-0001" (exact, first met) for kind 6;
// the lines made once and priced in each region by their place.
TEST(EnlargedRegionPrices, KindsPartsAndLinesFromTheInput)
{
    const auto row = [](const char* kod, long double rashod, long double cena1) {
        PricingRow r;
        r.rv.Kod = QString::fromUtf8(kod);
        r.rv.Naim = r.rv.Kod + QStringLiteral(" имя");
        r.rv.Rashod = rashod;
        r.rv.RashodText = QString::number(double(rashod));
        r.rv.Cena1 = cena1;
        r.rv.EdIzm = QStringLiteral("шт");
        return r;
    };
    PricingInput in;
    in.current.c = {100, 40, -1, 5, 30};
    in.current.ed.NR_PRC_R = 95;
    in.current.ed.NR_R = 38;
    in.current.ed.SP_PRC_R = 50;
    in.current.ed.SP_R = 20;
    in.current.ed.PR_PRC_R = 2;
    in.current.ed.PR_R = 1.5L;
    in.rows = {row("з1-0040", 4, 10), row("з1000-0001 ", 9, 0), row("З1000-0001", 2.5L, 0), row("з1000-0001", 7, 0),
               row("х91-01-001", 0.5L, 300)};
    // The first set is the calculation's result; the second (closing
    // algorithm 3, from the resource part) is not printed.
    PricingResult priced;
    priced.prices[0].SetValue(8, 4);
    priced.prices[0].SetValue(10, 3.25L);
    priced.prices[1].SetValue(8, 111);
    priced.prices[1].SetValue(10, 222);
    CPrice p;
    TPriceVals vals;
    TForm1FillPrintSbornikEnlarge::RegionPrices(in, priced, p, vals);
    const CPrice expected{{EPriceType::PrPZ, 100},      {EPriceType::PrZPR, 40},       {EPriceType::PrEMVsego, 0},
                          {EPriceType::PrEMVTCHZPM, 5}, {EPriceType::PrNeuchtMat, 30}, {EPriceType::PrZtr, 4},
                          {EPriceType::PrZtm, 2.5L}};
    EXPECT_EQ(p, expected);
    EXPECT_EQ(vals.GetNR().GetPercent(), 95);
    EXPECT_EQ(vals.GetNR().GetValue(), 38);
    EXPECT_EQ(vals.GetSP().GetValue(), 20);
    EXPECT_EQ(vals.GetPR().GetPercent(), 2);
    EXPECT_EQ(vals.GetPR().GetValue(), 1.5);
    // Without the line: component 10.
    in.rows.erase(in.rows.begin() + 2, in.rows.begin() + 4);
    CPrice q;
    TForm1FillPrintSbornikEnlarge::RegionPrices(in, priced, q, vals);
    EXPECT_EQ(q.at(EPriceType::PrZtm), 3.25L);

    CNormaE norm;
    TForm1FillPrintSbornikEnlarge::RegionLines(in, 0, true, norm);
    in.rows[0].rv.Cena1 = 12; // region 1 prices the same rows otherwise
    TForm1FillPrintSbornikEnlarge::RegionLines(in, 1, false, norm);
    ASSERT_EQ(norm.GetResourcesE().size(), 3u);
    const CResourceE& labour = norm.GetResourcesE()[0];
    EXPECT_EQ(labour.GetResKind(), 3);
    EXPECT_EQ(labour.GetName(), QStringLiteral("з1-0040 имя"));
    EXPECT_EQ(labour.GetEdIzm(), QStringLiteral("шт"));
    EXPECT_EQ(labour.GetRegionPriceCopy(0).Price, 10);
    EXPECT_EQ(labour.GetRegionPriceCopy(0).Cost, 40);
    EXPECT_EQ(labour.GetRegionPriceCopy(1).Cost, 48);
    EXPECT_EQ(norm.GetResourcesE()[1].GetResKind(), 3) << "a code with a blank is no machinists' line";
    EXPECT_EQ(norm.GetResourcesE()[2].GetRegionPriceCopy(1).Cost, 150);
}

// A base whose norms with machines have the first-grade machinists' line
// "З1000-0001": the line is of kind 4 and its consumption is the machinists'
// labour (kind 6), the rate inputs' component 10 aside.
class EnlargedPrintFirstGrade : public EnlargedPrint {
protected:
    void SetUp() override
    {
        testing_support::DemoBaseFixture::SetUp();
        options.firstGradeMachinists = true;
        open('G');
        ui::installDesktop(&desktop);
    }
};

TEST_F(EnlargedPrintFirstGrade, TheMachinistsLineGivesTheMachinistsLabour)
{
    const int node = enlargedNode();
    ASSERT_GE(node, 0);
    const basegen::Node& n = plan.nodes[size_t(node)];
    std::vector<TForm1PrintSbornik::RV> entries{{1, n.id, n.ded, 0}};
    CSbornikE model;
    ASSERT_TRUE(TForm1FillPrintSbornikEnlarge(*form).FillPrintSbornikEnlarge(entries, {part<RegionState>().CurRayon},
                                                                             false, model));
    ASSERT_EQ(model.GetElements().size(), 1u);
    int withLine = 0;
    for (const CBaseTableElement* e : static_cast<const CTable*>(model.GetElements()[0])->GetElements()) {
        const auto* norm = dynamic_cast<const CNormaE*>(e);
        if (!norm)
            continue;
        SCOPED_TRACE(norm->GetKod().toStdString());
        const CResourceE* machinists = nullptr;
        bool machines = false;
        for (const CResourceE& line : norm->GetResourcesE()) {
            machines = machines || line.GetResKind() == 1;
            if (line.GetKod() == QStringLiteral("З1000-0001") || line.GetKod() == QStringLiteral("з1000-0001"))
                machinists = &line;
        }
        EXPECT_EQ(machines, machinists != nullptr) << "the line with the machines";
        if (!machinists)
            continue;
        ++withLine;
        EXPECT_EQ(machinists->GetResKind(), kResKindMachinists);
        EXPECT_NEAR(double(norm->GetRegionPricesCopy(0).at(EPriceType::PrZtm)), machinists->GetRashod().toDouble(),
                    1e-9);
    }
    EXPECT_GT(withLine, 0);
}
