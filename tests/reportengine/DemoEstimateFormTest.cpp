// Estimate forms over an estimate of demo base G: its first rates priced as
// the position pricing prices them (region 01) and put into one estimate
// with the pricing's settings, calculated, with the resource calculation of
// its norms. The preparation binds a recalculated copy in its order and
// keeps the date parameters; the resource list prints its kinds in order.

#include "TestEstimateForm.h"

#include "basefiles/TForm1Lookups.h"
#include "calculation/PricingCore.h"
#include "core/WEdIzm.h"
#include "domain/PositionKey.h"
#include "ground/MainWindowState.h"
#include "platform/ui/Feedback.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"
#include "support/DemoBaseFixture.h"
#include "support/RateInputs.h"

#include "OfficeConversion.h"
#include "support/TestUi.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "support/RequiredTool.h"
#include <memory>

namespace {

using namespace LocalSmetaCalculation;
using namespace testing_support;

class DemoEstimateForm : public DemoBaseFixture {
protected:
    // The first rates of the base, priced, as the elements of one estimate
    // with the first rate's settings; its resource calculation filled.
    void makeEstimate(int count)
    {
        open('G');
        std::vector<std::pair<QByteArray, QString>> norms;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm)
                norms.emplace_back(p.key, p.code);
        const std::vector<RateKey> rates = OrdinaryRates(norms);
        ASSERT_GE(int(rates.size()), count);
        RateInputsLoader loader(*form);
        for (int i = 0; i < count; ++i) {
            const RateInput in = loader.LoadOne(rates[size_t(i)]);
            // The rate with its resource part, as the position pricing builds it.
            CcSmeta settings;
            CcNorma norma(&settings);
            PricingResult built;
            PricingCore::Build(in.input, settings, norma, built);
            if (named) {
                QByteArray kei;
                bool found = false;
                const PositionKey key(rates[size_t(i)].key.left(1), rates[size_t(i)].key.mid(1, 3),
                                      rates[size_t(i)].key.mid(4, 3), rates[size_t(i)].key.mid(7, 3));
                const QString name = TForm1Lookups(*form).GetPositionNaim(key, kei, found);
                norma.Set(rates[size_t(i)].kod, in.input.split,
                          WEdIzm::GetEdIzmName(part<MainWindowState>().ED_IZM_Table.get(), kei), 1, name, false);
            }
            if (!smeta) {
                smeta = std::make_unique<CcSmeta>(settings);
                smeta->ClearElements();
            }
            smeta->InsertElement(norma);
        }
        smeta->GetSmetaInfo().SmetaNaim = "E";
        smeta->Calc(true);
        // The calculation takes the estimate's settings and price types itself.
        smeta->CalcPotreb(resCalc, false);
    }

    std::unique_ptr<CcSmeta> smeta;
    CcResCalc resCalc;
    // The norms get the code, name and unit of their rate.
    bool named = false;
};

class DemoRecordingForm final : public TestEstimateForm {
public:
    using TestEstimateForm::TestEstimateForm;
    void PrepareEstimate() override { calls << "PrepareEstimate", CtBaseForm::PrepareEstimate(); }
    void RemoveDateParams() override { calls << "RemoveDateParams", CtBaseForm::RemoveDateParams(); }
    void ApplyDateParams() override { calls << "ApplyDateParams", CtBaseForm::ApplyDateParams(); }
    void ApplyCodeAndLevelParams() override
    {
        calls << "ApplyCodeAndLevelParams", CtBaseForm::ApplyCodeAndLevelParams();
    }
};

TEST_F(DemoEstimateForm, PrepareParamsBindsARecalculatedCopyInItsOrder)
{
    makeEstimate(3);
    ASSERT_EQ(smeta->GetBaseType(), CcBaseType('G'));
    ASSERT_EQ(smeta->GetPriceLevelCount(), 1);
    ASSERT_GT(resCalc.Count(), 0);
    ui::Feedback feedback;
    DemoRecordingForm form(feedback, QString(), smeta.get(), &resCalc);
    form.askParams = true;
    form.InitFormInfo();
    ASSERT_TRUE(form.PrepareParams());
    EXPECT_EQ(form.calls, (QStringList{"PrepareEstimate", "RemoveDateParams", "EditParams", "ApplyDateParams",
                                       "ApplyCodeAndLevelParams"}));
    ASSERT_EQ(form.Smeta, &form.OwnSmeta);
    EXPECT_EQ(form.OwnSmeta.GetElements().Count(), 3);
    EXPECT_TRUE(form.OwnSmeta.IsCalculated());
    EXPECT_EQ(form.OwnSmeta.GetPriceLevelCount(), 2);
    EXPECT_TRUE(form.bCurrentPrices && form.bCalcMethod2);
    for (const char* key : {"DateCurrent", "DateDefine", "DateDefineMonth", "DateDefineYear",
                            "ShapkaKonzPriceLevelAuto", "ShapkaKonzPriceLevelBasic", "ShapkaKonzPriceLevelCurrent"})
        EXPECT_TRUE(form.Params.Params().Contains(key)) << key << ": current prices of base G keep it";
    // The caller's estimate is left at one level.
    EXPECT_EQ(smeta->GetPriceLevelCount(), 1);
    EXPECT_EQ(smeta->GetResCalc(), nullptr);
}

// The resource list of the estimate's resource calculation: each kind that
// has resources (counted independently over the calculation) once, in the
// order of the kinds.
TEST_F(DemoEstimateForm, TheResourceListByKind)
{
    makeEstimate(5);
    TempDir dir;
    ScopedScriptedUi ui;
    ui::Feedback feedback;
    const QString doc = dir.file("r.rtf");
    TestEstimateForm form(feedback, doc, smeta.get(), &resCalc);
    form.resourceList = true;
    form.flagsOff << "RazdelShowIfEmpty";
    ASSERT_TRUE(form.Run());
    QStringList groups, expected;
    for (const QString& call : form.calls)
        if (call.startsWith("Group:"))
            groups << call.section(':', 1, 1);
    const CcDefPriceTypes& types = resCalc.GetDefPriceTypes();
    for (int kind = 1; kind <= 5; ++kind) {
        int n = 0;
        for (const auto& [split, resource] : resCalc.items())
            n += resource.GetPriceType() == types.Get(kind);
        if (n > 0)
            expected << QString::number(types.Get(kind));
    }
    EXPECT_GE(expected.size(), 2) << "labour and materials at least";
    EXPECT_EQ(groups, expected);
}

} // namespace

namespace {

// The table rows of a flat ODF text as LibreOffice reads them, each as its
// cells' texts (the page header and footer left out).
QList<QStringList> demoTableRows(const QString& xml)
{
    QList<QStringList> rows;
    QXmlStreamReader r(xml);
    int cellDepth = 0;
    bool inBody = false;
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.qualifiedName();
        if (name == u"office:body")
            inBody = r.isStartElement();
        if (!inBody)
            continue;
        if (r.isStartElement() && name == u"table:table-row")
            rows.append(QStringList());
        else if (r.isStartElement() && name == u"table:table-cell" && !rows.isEmpty()) {
            rows.last().append(QString());
            ++cellDepth;
        } else if (r.isStartElement() && name == u"text:p" && cellDepth > 0 && !rows.last().last().isEmpty())
            rows.last().last() += u' ';
        else if (r.isEndElement() && name == u"table:table-cell")
            --cellDepth;
        else if (r.isCharacters() && cellDepth > 0 && !rows.isEmpty() && !rows.last().isEmpty())
            rows.last().last() += r.text();
    }
    return rows;
}

// The document of the test form over the first four ordinary rates of demo
// base G, priced by the engine at base prices with their cost rows: its
// norm rows as LibreOffice reads them equal golden/demo_estimate_g.txt,
// worked out from the base's tables by golden/demo_estimate.py (the cost
// rows from the rates' stored C2, C3, C4 and their resource lines priced);
// the bytes equal golden/estimate_demo_g.rtf (written by the code with
// KALMORA_WRITE_GOLDEN=1, a guard against change). Given the resource
// calculation, the form prints a copy of the estimate recalculated by
// method 2 at the basic level, whose materials are the resource lines
// priced: for Е01-01-001-01 the closed materials (С) 634 141.69 + the open
// materials (с) 725.81 + the equipment (О, C5_O) 101 833.57 = 736 701.07,
// where the rate stores C5_R01 634 141.69.
TEST_F(DemoEstimateForm, ThePricedRatesOfBaseGPrintTheFiguresOfTheirTables)
{
    named = true;
    makeEstimate(4);
    TempDir dir;
    ScopedScriptedUi ui;
    ui::Feedback feedback;
    const QString doc = dir.file("demo.rtf");
    TestEstimateForm form(feedback, doc, smeta.get(), &resCalc);
    form.fullDocument = true;
    form.ProgramVersion = "1.3.240402";
    form.flagsOn << "ShapkaKonzPriceLevelBasic"
                 << "ShowZPR"
                 << "ShowMash"
                 << "ShowZPM"
                 << "ShowMater";
    form.flagsOff << "UseGESNKodes";
    ASSERT_TRUE(form.Run());
    const QByteArray bytes = readFile(doc);
    const QString golden = sourceDir() + QStringLiteral("/tests/reportengine/golden/");
    if (qEnvironmentVariableIsSet("KALMORA_WRITE_GOLDEN")) {
        ASSERT_TRUE(writeFile(golden + "estimate_demo_g.rtf", bytes));
    }
    EXPECT_EQ(bytes, readFile(golden + "estimate_demo_g.rtf"));

    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    QString error;
    const QStringList xml = office::convert({doc}, "fodt", dir.file("out"), error);
    ASSERT_EQ(xml.size(), 1) << error.toStdString();
    // A norm: its row and the cost rows under it, the non-empty cells in order.
    QList<QStringList> norms;
    for (const QStringList& row : demoTableRows(xml[0])) {
        QStringList cells;
        for (const QString& c : row)
            if (!c.trimmed().isEmpty())
                cells << c.simplified();
        if (cells.isEmpty() || cells == QStringList{"HEADER"})
            continue;
        if (cells.front() == u8("Составил:"))
            break; // the signatures
        bool number = false;
        cells.front().toInt(&number);
        if (number && cells.size() >= 6)
            norms << cells;
        else if (!norms.isEmpty())
            norms.last() << cells;
    }
    QStringList expected = QString::fromUtf8(readFile(golden + "demo_estimate_g.txt")).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(norms.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(norms[i].join(u'\t'), expected[i]) << "norm " << i + 1;
}

// Without the resource calculation the form prints the estimate as it was
// calculated, by method 1: a rate's materials are its stored C5 and its open
// lines. For Е01-01-001-01: C5_R01 634 141.69 + the open materials (с)
// 725.81 = 634 867.50; the equipment stays out.
TEST_F(DemoEstimateForm, WithoutTheResourceCalculationTheMaterialsAreTheStoredOnesAndTheOpenLines)
{
    named = true;
    makeEstimate(1);
    ASSERT_EQ(smeta->GetPriceLevelCount(), 1);
    TempDir dir;
    ScopedScriptedUi ui;
    ui::Feedback feedback;
    const QString doc = dir.file("method1.rtf");
    TestEstimateForm form(feedback, doc, smeta.get(), nullptr);
    form.fullDocument = true;
    form.flagsOn << "ShapkaKonzPriceLevelBasic"
                 << "ShowZPR"
                 << "ShowMash"
                 << "ShowZPM"
                 << "ShowMater";
    form.flagsOff << "UseGESNKodes";
    ASSERT_TRUE(form.Run());
    const QByteArray bytes = readFile(doc);
    EXPECT_TRUE(bytes.contains("634 867.50"));
    EXPECT_FALSE(bytes.contains("736 701.07"));
}

// The tables of a flat ODF text, each as its rows' cell texts.
QList<QList<QStringList>> demoTables(const QString& xml)
{
    QList<QList<QStringList>> tables;
    QXmlStreamReader r(xml);
    int depth = 0;
    bool inBody = false;
    QString* cell = nullptr;
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.qualifiedName();
        if (name == u"office:body")
            inBody = r.isStartElement();
        if (!inBody)
            continue;
        if (name == u"table:table") {
            if (r.isStartElement() && depth++ == 0)
                tables.append(QList<QStringList>());
            else if (r.isEndElement())
                --depth;
        } else if (depth == 1 && name == u"table:table-row" && r.isStartElement()) {
            tables.last().append(QStringList());
        } else if (depth == 1 && name == u"table:table-cell") {
            if (r.isStartElement()) {
                tables.last().last().append(QString());
                cell = &tables.last().last().last();
            } else if (cell) {
                *cell = cell->simplified(); // the file's own line breaks and indents between elements
                cell = nullptr;
            }
        } else if (cell && r.isCharacters()) {
            *cell += r.text();
        }
    }
    return tables;
}

// The test form's document of 20 norms of demo base G whose table heading
// ends with the row of column numbers that ShowOnPagesNum repeats on every
// page (a heading row, \\trhdr).
class DemoColumnNumbers : public DemoEstimateForm {
protected:
    void write()
    {
        named = true;
        makeEstimate(20);
        ui::Feedback feedback;
        TestEstimateForm form(feedback, doc, smeta.get(), &resCalc);
        form.fullDocument = true;
        form.columnNumbers = true;
        form.flagsOn << "ShapkaKonzPriceLevelBasic"
                     << "ShowZPR"
                     << "ShowMash"
                     << "ShowZPM"
                     << "ShowMater"
                     << "ShowColsNums"
                     << "ShowOnPagesNum";
        form.flagsOff << "UseGESNKodes";
        ASSERT_TRUE(form.Run());
    }

    TempDir dir;
    ScopedScriptedUi ui;
    const QString doc = dir.file("numbers.rtf");
    const QStringList numbers = {"1", "2", "3", "4", "5", "6"};
};

// LibreOffice reads the numbers row as the first row of the one table that
// holds every norm row, so a word processor that repeats heading rows
// repeats it on each page the norms take.
TEST_F(DemoColumnNumbers, TheNumbersRowHeadsTheTableOfEveryNorm)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    write();
    QString error;
    const QStringList xml = office::convert({doc}, "fodt", dir.file("odt"), error);
    ASSERT_EQ(xml.size(), 1) << error.toStdString();
    const QList<QList<QStringList>> tables = demoTables(xml[0]);
    qsizetype holder = -1;
    for (qsizetype t = 0; t < tables.size(); ++t)
        if (!tables[t].isEmpty() && tables[t].front() == numbers)
            holder = t;
    ASSERT_GE(holder, 0) << "no table begins with the column numbers";
    int normRows = 0, numberRows = 0;
    for (const QList<QStringList>& table : tables)
        for (const QStringList& row : table) {
            normRows += &table == &tables[holder] && row.size() == 6 && row[1].startsWith(u8("Е01-"));
            numberRows += row == numbers;
        }
    EXPECT_EQ(normRows, 20) << "every norm in the table the numbers head";
    EXPECT_EQ(numberRows, 1) << "the numbers are written once";
}

// The numbers row is a heading row (\\trhdr) at the top of the table of the
// norms, so that a word processor that paginates repeats it on every page;
// the page is the form's landscape A4 with its margins (test_form.ini: top
// 2 cm, left, right and bottom 1 cm; 1 cm = 567 twips; A4 = 16838 x 11906).
TEST_F(DemoColumnNumbers, TheNumbersRowIsTheRepeatedHeadingOfTheNormsTableOnALandscapePage)
{
    write();
    const QByteArray rtf = readFile(doc);
    ASSERT_FALSE(rtf.isEmpty());
    for (const char* word : {"\\paperw16838", "\\paperh11906", "\\margt1134", "\\margl567", "\\margr567", "\\margb567"})
        EXPECT_TRUE(rtf.contains(word)) << word;
    // The rows in order: their control words (a cell's text cannot hold a
    // control word: its backslashes are escaped) and the plain texts of their cells.
    struct Row {
        QByteArray definition;
        QStringList cells;
    };
    QList<Row> rows;
    for (qsizetype at = rtf.indexOf("\\trowd"); at >= 0; at = rtf.indexOf("\\trowd", at + 1)) {
        const qsizetype end = rtf.indexOf("\\row", at + 6);
        ASSERT_GT(end, at);
        const QByteArray body = rtf.mid(at, end - at);
        Row row;
        const qsizetype firstCell = body.indexOf("\\intbl");
        row.definition = body;
        static const QRegularExpression cellEnd(QStringLiteral("\\\\cell(?![a-z])"));
        static const QRegularExpression controls(QStringLiteral("\\\\[a-zA-Z]+-?\\d* ?|[{}]"));
        for (QString cell : QString::fromLatin1(body.mid(firstCell)).split(cellEnd)) {
            cell.remove(controls);
            row.cells << cell.trimmed();
        }
        if (!row.cells.isEmpty() && row.cells.back().isEmpty())
            row.cells.removeLast();
        rows << row;
        at = end;
    }
    qsizetype numbersRow = -1;
    for (qsizetype r = 0; r < rows.size() && numbersRow < 0; ++r)
        if (rows[r].cells == numbers)
            numbersRow = r;
    ASSERT_GE(numbersRow, 0) << "no row of the column numbers";
    EXPECT_TRUE(rows[numbersRow].definition.contains("\\trhdr")) << rows[numbersRow].definition.constData();
    // Heading rows stand only at the top of the table, down to the numbers.
    for (qsizetype r = numbersRow + 1; r < rows.size(); ++r)
        EXPECT_FALSE(rows[r].definition.contains("\\trhdr")) << "row " << r;
}

} // namespace
