// "Forma1", the price list of one region: the price texts as a table worked by
// hand, and documents of small trees of materials, machines and labour read
// back from the RTF (the texts of the cells in their order).

#include "reports/pricelists/CtOutFrmVypusk.h"

#include "reports/pricelists/RtfText.h"

#include "platform/base/CodePage.h"
#include "platform/ui/Feedback.h"
#include "reportengine/TextMeasurer.h"
#include "support/TestUi.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace LocalSmetaCalculation;
using pricelist_test::ascending;
using pricelist_test::documentText;
using pricelist_test::positions;

namespace {

// Takes the heading by rvalue reference so that a temporary can be passed; it lives until the end
// of the calling statement, so its address is valid during AddElement. A level of -1 stands for a
// heading without a level.
void addHeading(CcSbornik& tree, CcSbornikElement&& heading, const char* name, int level)
{
    heading.SetNaim(name);
    heading.SetLevel(level);
    tree.AddElement(&heading);
}

// One region with code "01". The number and the mass are the same for every resource, so the tests
// tell rows apart by code, name and prices.
void addResource(CcSbornik& tree, const char* kod, const char* name, long double c1, long double c2,
                 bool marked = false)
{
    CcSbornikResource res(&tree);
    res.SetKod(kod);
    res.SetNaim(name);
    res.SetEdIzm("т");
    res.SetNomerPP("7");
    res.SetMassa("1000");
    CcRayon rayon;
    rayon.GetPrices().SetValue(1, c1);
    rayon.GetPrices().SetValue(2, c2);
    rayon.SetKod("01");
    res.GetRayons().Set(0, rayon);
    if (marked)
        res.SetMarked();
    tree.AddElement(&res);
}

// One printed document with its own temporary folder and message log. doc is initialised from dir,
// so dir has to stay declared before it. Tests that print twice use a second PriceListRun, which
// keeps the files and the messages apart.
struct PriceListRun {
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    QString doc = dir.file("forma1.rtf");

    // Writes the settings to an ini file, runs the form with it and returns the text of the
    // resulting document. Without settings the file is still made but is empty, which gives the
    // form's defaults.
    QString print(const CcSbornik& tree, const QByteArray& settings = {})
    {
        const QString ini = dir.file("kalmora.ini");
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(settings);
        // Closing flushes the settings to disk; the form opens the file by its name and could
        // otherwise find it empty.
        f.close();
        CtOutFrmVypusk form(feedback, doc, tree, ini);
        EXPECT_TRUE(form.Run());
        return documentText(doc);
    }
};

} // namespace

TEST(FormatPriceText, GroupedByThreeWithACommaAndNothingForZero)
{
    // With -1 decimals the value shows as many as it has: 12.5 gives "12,5" and 1000 gives "1 000"
    // without a comma. Zero is empty in both modes, and the minus stands before the first group.
    const struct {
        long double value;
        int decimals;
        const char* text;
    } cases[] = {
        {1234.5L, 2, "1 234,50"}, {0.0L, 2, ""},          {1234567.891L, 2, "1 234 567,89"},
        {0.07L, 2, "0,07"},       {999.0L, 2, "999,00"},  {-1234.5L, 2, "-1 234,50"},
        {12.5L, -1, "12,5"},      {1000.0L, -1, "1 000"}, {1234.125L, -1, "1 234,125"},
        {0.0L, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPriceText(c.value, c.decimals), QString(c.text)) << double(c.value);
}

TEST(FormaOne, MaterialsWithHeadingsOfThreeLevels)
{
    CcSbornik tree;
    tree.SetLetter(kLetterMaterials);
    addHeading(tree, CcSbornikRazdel(&tree), "Раздел 1. Бетоны", 1);
    addHeading(tree, CcSbornikSubRazdel(&tree), "Подраздел 1.1", 2);
    addHeading(tree, CcSbornikGroup(&tree), "Группа 1.1.1", 3);
    addResource(tree, "101-0001", "Цемент М400", 1234.5L, 1000.0L);
    addResource(tree, "101-0002", "Песок", 0.0L, 35.25L);
    // No resource follows this group before the next heading of level 3, so it is replaced while
    // it waits and never reaches the document.
    addHeading(tree, CcSbornikGroup(&tree), "Группа 1.1.2", 3);
    addHeading(tree, CcSbornikGroup(&tree), "Группа 1.1.3", 3);
    addResource(tree, "101-0003", "Щебень", 10.0L, 20.0L);
    addHeading(tree, CcSbornikRazdel(&tree), "Раздел 2. После всех", 1);

    PriceListRun run;
    const QString text = run.print(tree);
    // Materials: release price is key 2, estimate price key 1.
    EXPECT_TRUE(
        ascending(positions(text, {"№ п/п", "Код ОКП, код отраслевой", "Строительные материалы, изделия и конструкции",
                                   "Единица измерения", "Масса брутто, кг", "Цена на 01.01.2000г., руб.", "Отпускная",
                                   "Сметная", "Раздел 1. Бетоны", "Подраздел 1.1", "Группа 1.1.1", "Цемент М400",
                                   "1 000,00", "1 234,50", "Песок", "35,25\\cell}", "Группа 1.1.3", "Щебень"})))
        << text.toStdString();
    // The sand's estimate price of 0 is the next cell, empty.
    const qsizetype sand = text.indexOf("35,25\\cell}");
    // 11 is the length of "35,25\cell}": five characters of price, five of the control word and
    // the brace. What follows is the next cell.
    const QString next = text.mid(sand + 11).trimmed();
    // The next cell must close at once, either bare or inside a group of its own; any text before
    // \cell would be a printed price.
    EXPECT_TRUE(next.startsWith("\\cell") || next.startsWith("{\\cell }")) << text.mid(sand, 80).toStdString();
    // The workbook form prints "-" for zero, while this one leaves the cell empty.
    EXPECT_FALSE(text.contains("-\\cell")) << "no dash for a price of 0";
    EXPECT_EQ(text.count("Раздел 1. Бетоны"), 2)
        << "a heading is written once (its cell and its contents entry), before its first resource";
    EXPECT_FALSE(text.contains("Группа 1.1.2")) << "the same level again replaces the queued heading";
    EXPECT_FALSE(text.contains("Раздел 2. После всех")) << "headings after the last resource are not written";
    EXPECT_TRUE(run.ui.messages.shown().isEmpty());
}

// Without levels a later heading cannot be judged to replace or nest in an earlier one, so both
// must appear, each before its resource. The font then follows the kind of element, section or
// group.
TEST(FormaOne, HeadingsWithoutLevelsAreAllWrittenInTheirElementFonts)
{
    CcSbornik tree;
    tree.SetLetter(kLetterMaterials);
    addHeading(tree, CcSbornikRazdel(&tree), "Раздел без уровня", -1);
    addResource(tree, "1", "Первый", 1.0L, 1.0L);
    addHeading(tree, CcSbornikGroup(&tree), "Группа без уровня", -1);
    addResource(tree, "2", "Второй", 1.0L, 1.0L);

    PriceListRun run;
    const QString text = run.print(tree);
    EXPECT_TRUE(ascending(positions(text, {"Раздел без уровня", "Первый", "Группа без уровня", "Второй"})));
    EXPECT_TRUE(run.ui.messages.shown().isEmpty()) << "no heading lost with a box";
    // 01_Razdel is 12 pt and 03_Group 10 pt: half-points in the document.
    const qsizetype razdel = text.indexOf("Раздел без уровня"), group = text.indexOf("Группа без уровня");
    // The last font size set before the heading is the one in force there. If it is also the last
    // \fs24, no other size was set between that and the text.
    EXPECT_EQ(text.lastIndexOf("\\fs", razdel), text.lastIndexOf("\\fs24", razdel));
    EXPECT_EQ(text.lastIndexOf("\\fs", group), text.lastIndexOf("\\fs20", group));
}

TEST(FormaOne, MachinesAndLabourAtTheirDefaults)
{
    CcSbornik machines;
    machines.SetLetter(kLetterMachines);
    // For machines key 1 is the cost of a machine hour and key 2 the machinists' wage within it,
    // so 150,50 is printed before 40,00.
    addResource(machines, "021101", "Краны башенные", 150.5L, 40.0L);
    PriceListRun run;
    QString text = run.print(machines);
    EXPECT_TRUE(ascending(positions(text, {"Код ОКП, код отраслевой", "Наименование машин", "Сметная стоимость маш.-ч",
                                           "в т.ч. оплата труда машинистов", "Краны башенные", "150,50", "40,00"})))
        << text.toStdString();
    EXPECT_FALSE(text.contains("№ п/п")) << "number and unit hidden by default";
    EXPECT_FALSE(text.contains("Единица измерения"));
    EXPECT_FALSE(text.contains("Отпускная"));

    CcSbornik labour;
    labour.SetLetter(kLetterLabour);
    addResource(labour, "1-100-20", "Рабочий строитель", 9.62L, 0.0L);
    PriceListRun second;
    text = second.print(labour);
    EXPECT_TRUE(ascending(
        positions(text, {"Код ресурса", "Наименование", "Стоимость чел.-час в рублях", "Рабочий строитель", "9,62"})));
    // Labour has one price column; the key 2 value of the resource must not bring the wage column
    // back.
    EXPECT_FALSE(text.contains("в т.ч. оплата"));
}

TEST(FormaOne, MarkedResourcesAreGreyWithTheColourMarker)
{
    CcSbornik tree;
    tree.SetLetter(kLetterLabour);
    addResource(tree, "1", "Отмеченный", 1.0L, 0.0L, true);
    addResource(tree, "2", "Обычный", 2.0L, 0.0L);
    // In RTF a row's cell definitions follow \trowd and come before the cell texts. The stretch
    // from the last \trowd to the name therefore holds this row's definitions, and \clcbpat among
    // them sets a background.
    const auto shaded = [](const QString& text, const char* name) {
        const qsizetype at = text.indexOf(name);
        const qsizetype row = text.lastIndexOf("\\trowd", at);
        return text.mid(row, at - row).contains("\\clcbpat");
    };
    PriceListRun on;
    // The shading needs both the mark on the resource and this setting: here the unmarked row
    // stays plain, and below the marked one does too, once the setting is gone.
    QString text = on.print(tree, "[PrintSbornik]\r\nColorMarker=1\r\n");
    EXPECT_TRUE(shaded(text, "Отмеченный"));
    EXPECT_FALSE(shaded(text, "Обычный"));
    PriceListRun off;
    text = off.print(tree);
    EXPECT_FALSE(shaded(text, "Отмеченный")) << "no marker without ColorMarker";
}

TEST(FormaOne, ALongCodeWidensTheCodeColumnInTheHeaderAndEveryRow)
{
    // 100 twips a character, whatever the font.
    struct Fixed final : TextMeasurer {
        // A fixed width per character makes the result independent of the fonts installed on the
        // machine.
        double TextWidthTwips(const CtFont&, const QString& text) override { return 100.0 * text.size(); }
    } measurer;
    installTextMeasurer(&measurer);
    CcSbornik tree;
    tree.SetLetter(kLetterMaterials);
    addResource(tree, "ABCDEFGHIJKLMNOPQRST", "Длинный код", 1.0L, 1.0L);
    addResource(tree, "1", "Короткий", 1.0L, 1.0L);
    PriceListRun run;
    const QString text = run.print(tree);
    // The installed pointer refers to a local object, so it is withdrawn right after printing,
    // before an ASSERT below can leave the test.
    installTextMeasurer(nullptr);
    // 20 characters and the cell's indents of 30 twips each: 2060 twips, 3.63 cm in the engine's
    // two decimals, less 0.2 cm = 3.43 cm = 1944 twips (truncated); the default 2.0 cm would be 1134.
    QList<int> second;
    // Takes the rest of the line after \trowd, so it relies on a row's cell edges being written on
    // that same line.
    static const QRegularExpression row(QStringLiteral("\\\\trowd([^\\n]*)"));
    // The second cell's width: its right edge less the first's.
    static const QRegularExpression edge(QStringLiteral("\\\\cellx(\\d+)"));
    // \cellx gives the right edge measured from the start of the row, not a width. Edges of 500
    // and 2444, for example, make the second cell 1944 wide. A row with a single edge adds
    // nothing.
    for (auto r = row.globalMatch(text); r.hasNext();) {
        const QString line = r.next().captured(1);
        auto e = edge.globalMatch(line);
        const int first = e.hasNext() ? e.next().captured(1).toInt() : 0;
        if (e.hasNext())
            second << e.next().captured(1).toInt() - first;
    }
    // The loop below would pass on an empty list, so a minimum number of rows is required first.
    ASSERT_GE(second.size(), 4) << "two header rows, the column numbers and the resource rows";
    for (int w : second)
        EXPECT_EQ(w, 1944);
}
