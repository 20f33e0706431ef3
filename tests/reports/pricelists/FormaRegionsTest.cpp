// The price lists of several regions, "Forma1_Gorizont" (regions across) and
// "Forma1_Vertical" (regions down): the key and price texts as tables worked
// by hand, and documents of small trees read back from the RTF row by row;
// last, one tree through these and "Forma1" for what each does of its own.

#include "reports/pricelists/CtOutFrmVypusk.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayon.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayonHoriz.h"
#include "reports/pricelists/RtfText.h"

#include "core/WDbfFile.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <QFile>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace LocalSmetaCalculation;
using pricelist_test::rowWith;
using pricelist_test::RtfCell;
using pricelist_test::tableRows;
using pricelist_test::texts;
using testing_support::u8;

namespace {

using Rows = std::vector<std::vector<RtfCell>>;

// One region of a resource: its code and the prices stored under keys 1 and 2. The tests expect
// key 1 in the estimate columns and key 2 in the release columns, so swapping c1 and c2 in a table
// changes which caption a number falls under.
struct Region {
    const char* code;
    long double c1, c2;
};

// Fills a complete resource before handing it to the tree. The regions take the indexes 0, 1, 2 in
// the order of the list, and the caller sets the tree's region count separately, so the count and
// the length of the list have to agree.
void addResource(CcSbornik& tree, const char* kod, const char* name, std::initializer_list<Region> regions,
                 bool marked = false)
{
    CcSbornikResource res(&tree);
    res.SetKod(kod);
    res.SetNaim(name);
    // Unit and mass are stored with blanks around them, while the expected cell texts are written
    // without.
    res.SetEdIzm(" т ");
    // A fixed number for all resources separates the two forms: regions down prints this stored
    // "7", while regions across counts for itself and prints "1", then "2".
    res.SetNomerPP("7");
    res.SetMassa(" 1000 ");
    int i = 0;
    for (const Region& r : regions) {
        CcRayon rayon;
        rayon.GetPrices().SetValue(1, r.c1);
        rayon.GetPrices().SetValue(2, r.c2);
        rayon.SetKod(r.code);
        res.GetRayons().Set(i++, rayon);
    }
    if (marked)
        res.SetMarked();
    tree.AddElement(&res);
}

// Takes an rvalue of the base class, so a test can pass a temporary of whichever heading kind it
// needs. Inside the function the parameter has a name, which is what allows its address to be
// taken for AddElement.
void addHeading(CcSbornik& tree, CcSbornikElement&& heading, const char* name)
{
    heading.SetNaim(name);
    tree.AddElement(&heading);
}

// A rayon.dbf of (RAYON, KOD_RAYON) records.
void writeRayons(const QString& path, const QList<std::pair<const char*, const char*>>& records)
{
    // The table has to exist on disk before it can be opened. Its two field names are the ones the
    // loop below looks up.
    dbf::createTable(path, {{QStringLiteral("RAYON"), 'C', 10, 0, 0}, {QStringLiteral("KOD_RAYON"), 'C', 10, 0, 0}});
    WDbfFile::TablePtr table;
    // ASSERT_TRUE returns from this helper alone, not from the test that called it. On a failed
    // open the test is marked as failed but carries on without the records.
    ASSERT_TRUE(WDbfFile().Open(table, path, 0));
    for (auto [rayon, kod] : records) {
        table->Append();
        table->FieldByName("RAYON").SetAsText(u8(rayon));
        table->FieldByName("KOD_RAYON").SetAsText(u8(kod));
        table->Post();
    }
    WDbfFile().Close(table);
}

// A form whose parameter dialog changes the live set before the page format is chosen.
template <class Form> class Edited final : public Form {
public:
    using Form::Form;
    // Stands in for the dialog, so a test can look at the form's parameters or change them while
    // Run is under way. The form's own Params are changed, not a copy.
    bool EditParams() override
    {
        // An empty std::function throws when called, and print passes an empty one when a test has
        // nothing to change.
        if (edit)
            edit(this->Params);
        return answer;
    }
    std::function<void(CtFrmParameters&)> edit;
    // What the form gets back as the outcome of the dialog; true lets the run go on.
    bool answer = true;
};

// Sets a visibility parameter in every page format.
void setShown(CtFrmParameters& params, const char* key, bool on)
{
    // Parameter keys end in the page format, so "05_PrcOtpusknaya" becomes "05_PrcOtpusknayaA4PT"
    // and so on. All four are set because the format has not been chosen yet when the edit
    // callback runs.
    for (const char* f : {"A4PT", "A4LS", "A3PT", "A3LS"})
        params.Shows().Get(QString::fromLatin1(key) + QString::fromLatin1(f)).SetShown(on);
}

// The surroundings of one printed document. The order of the members matters: doc is initialised
// from dir, so dir has to be declared before it.
struct Printing {
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    QString doc = dir.file("forma.rtf");
    RayonsFromFile rayons;

    // Regions with these names (RAYON, KOD_RAYON) for the form; none when empty.
    void names(const QList<std::pair<const char*, const char*>>& records)
    {
        const QString path = dir.file("rayon.dbf");
        writeRayons(path, records);
        rayons.Load(path);
    }

    // Runs the form with the given edit, then reads the finished file back as table rows. A failed
    // Run is recorded by EXPECT_TRUE without stopping, so the tests assert the row count before
    // they index.
    template <class Form> Rows print(const CcSbornik& tree, const std::function<void(CtFrmParameters&)>& edit = {})
    {
        // With no names loaded the form gets a null list instead of an empty one; the tests that
        // skip names() expect region codes in place of names.
        Edited<Form> form(feedback, doc, tree, rayons.IsEmpty() ? nullptr : &rayons);
        form.edit = edit;
        EXPECT_TRUE(form.Run());
        return tableRows(pricelist_test::documentText(doc));
    }
};

// What a form prints of a tree with the whole grid asked for, and whether the
// footer's phone switch stays in its parameters.
struct FormRun {
    Rows rows;
    bool phoneSwitch = false;
};

// Extra is a template parameter because the fourth constructor argument differs: a QString for the
// one-region form, a pointer to the region list for the other two.
template <class Form, class Extra> FormRun runForm(const CcSbornik& tree, Extra extra)
{
    Printing run;
    Edited<Form> form(run.feedback, run.doc, tree, extra);
    // Both grid switches are set explicitly, so a border missing from the result comes from the
    // form itself and not from a default that hides the grid.
    form.edit = [](CtFrmParameters& p) {
        p.Params().Get("TablSetkaHide").SetBool(false);
        p.Params().Get("TablSetkaShowAll").SetBool(true);
    };
    EXPECT_TRUE(form.Run());
    // The switch is looked up after Run, when the form has finished with its parameters. The rows
    // are read out here as well, while the temporary directory owned by run still exists.
    return {tableRows(pricelist_test::documentText(run.doc)), form.Params.Params().Contains("KolontitulShowTelFax")};
}

// The same tree through the one-region form, regions across and regions down.
std::vector<std::pair<const char*, FormRun>> everyForm(const CcSbornik& tree)
{
    // The typed null makes Extra deduce as a pointer to the region list; both region forms then
    // run without names.
    const RayonsFromFile* none = nullptr;
    return {{"Forma1", runForm<CtOutFrmVypusk>(tree, QString())},
            {"Forma1_Gorizont", runForm<CtOutFrmVypuskWithRayonHoriz>(tree, none)},
            {"Forma1_Vertical", runForm<CtOutFrmVypuskWithRayon>(tree, none)}};
}

// Two resources in three regions, with zeros placed on purpose: region 02 has no price at all for
// the first resource and lacks just key 2 for the second. Returns its argument so that the call
// can be nested in another one.
CcSbornik& materials(CcSbornik& tree)
{
    tree.SetLetter(kLetterMaterials);
    tree.SetRayonCount(3);
    addResource(tree, "С101-0001", "Цемент", {{"01", 1234.5L, 1000.0L}, {"02", 0.0L, 0.0L}, {"51", 12.0L, 10.0L}});
    addResource(tree, "С101-0002", "Песок", {{"01", 35.25L, 30.0L}, {"02", 36.0L, 0.0L}, {"51", 1.0L, 2.0L}});
    return tree;
}

} // namespace

// The number in key and caption is the index plus 6. The key puts a "0" before it up to index 4,
// even where the number already has two digits: index 4 gives "010_Rayon", index 5 gives
// "11_Rayon". The caption has no such zero.
TEST(FormaGorizont, RegionKeysAndCaptions)
{
    const struct {
        int index;
        const char* key;
        const char* caption;
    } cases[] = {
        {0, "06_Rayon", "6. Район"},   {1, "07_Rayon", "7. Район"},  {3, "09_Rayon", "9. Район"},
        {4, "010_Rayon", "10. Район"}, {5, "11_Rayon", "11. Район"}, {79, "85_Rayon", "85. Район"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CtOutFrmVypuskWithRayonHoriz::RayonKey(c.index), QString(c.key)) << c.index;
        EXPECT_EQ(CtOutFrmVypuskWithRayonHoriz::RayonCaption(c.index), u8(c.caption)) << c.index;
    }
}

// Texts of regions across have a decimal comma, two decimals and a blank between thousands:
// 1234567.891 becomes "1 234 567,89". Zero becomes an empty text, or "-" when the dash is asked
// for; the dash flag leaves other values alone, as 12.3 shows.
TEST(FormaGorizont, PriceTexts)
{
    const struct {
        long double value;
        bool dash;
        const char* text;
    } cases[] = {
        {1234.5L, false, "1 234,50"},
        {1234567.891L, false, "1 234 567,89"},
        {0.07L, false, "0,07"},
        {999.0L, false, "999,00"},
        {0.0L, false, ""},
        {0.0L, true, "-"},
        {12.3L, true, "12,30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            CtOutFrmVypuskWithRayonHoriz::FormatPriceText(CtOutFrmVypuskWithRayonHoriz::PriceText(c.value), c.dash),
            QString(c.text))
            << double(c.value);
    // Feeds the second step directly, without PriceText: surrounding blanks, tabs and line ends
    // are dropped and the point becomes a comma.
    EXPECT_EQ(CtOutFrmVypuskWithRayonHoriz::FormatPriceText(" \t12.30\r\n", false), QString("12,30"));
}

TEST(FormaGorizont, MaterialsOfThreeRegionsAtTheDefaults)
{
    CcSbornik tree;
    materials(tree);
    Printing run;
    run.names({{"01", "Центр"}, {"02", "Север"}, {"51", "01-Т"}});
    const Rows rows = run.print<CtOutFrmVypuskWithRayonHoriz>(tree);
    // Indexes up to 7 are read below: five header rows, two rows for the first resource and the
    // first row of the second.
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(texts(rows[0]),
              QStringList({"№п/п", "Код ОКП, код отраслевой", u8("Строительные материалы, изделия и конструкции"),
                           "Единица измерения", "Масса нетто, кг", "Цена (руб.) по районам"}));
    // The five fixed captions start a vertical merge here and continue it in the next row. The
    // price title stays unmerged, because the row below it splits into one cell per region.
    EXPECT_TRUE(rows[0][0].mergeFirst && rows[0][4].mergeFirst && !rows[0][5].mergeFirst);
    // mid(5) skips the five fixed columns, leaving the region cells.
    EXPECT_EQ(texts(rows[1]).mid(5), QStringList({"Центр", "Север", "01-Т"}));
    EXPECT_TRUE(rows[1][0].mergeNext && rows[1][4].mergeNext);
    EXPECT_EQ(texts(rows[2]).mid(5), QStringList({"Сметная", "Сметная", "Сметная"}));
    EXPECT_EQ(texts(rows[3]).mid(5), QStringList({"Отпускная", "Отпускная", "Отпускная"}));
    EXPECT_EQ(texts(rows[4]), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"})) << "the column numbers";
    // The region cell of the first row spans the three region columns of 1.1 cm (623 twips each).
    EXPECT_EQ(rows[0].back().rightEdge - rows[0][4].rightEdge, 3 * 623);

    const int cement = rowWith(rows, "Цемент");
    ASSERT_EQ(cement, 5);
    // Estimate price (key 1) above the release price (key 2); "" for 0; the code without its category letter.
    EXPECT_EQ(texts(rows[cement]), QStringList({"1", "101-0001", "Цемент", "т", "1000", "1 234,50", "", "12,00"}));
    EXPECT_EQ(texts(rows[cement + 1]).mid(5), QStringList({"1 000,00", "", "10,00"}));
    // The underline is what separates the upper price from the lower one, since both stand in the
    // same region column. It is expected on the upper row alone.
    EXPECT_TRUE(rows[cement][5].underline && !rows[cement + 1][5].underline);
    EXPECT_TRUE(rows[cement][2].mergeFirst && rows[cement + 1][2].mergeNext)
        << "the resource's cells span both of its rows";
    EXPECT_FALSE(rows[cement][5].mergeFirst);
    EXPECT_EQ(texts(rows[cement + 2]).mid(0, 3), QStringList({"2", "101-0002", "Песок"})) << "the counter goes on";
}

// Switching one price off leaves the other: without 05_PrcOtpusknaya the cells show key 1 (1
// 234,50), without 06_PrcSmetnaya key 2 (1 000,00). The title then names the remaining price, so
// the two rows of price captions go and the header shrinks from five rows to three.
TEST(FormaGorizont, ThePriceSwitchesChooseTheRowsAndTheTitle)
{
    const struct {
        const char* off;
        const char* title;
        const char* cementFirstPrice;
    } cases[] = {
        {"05_PrcOtpusknaya", "Сметная цена по районам (руб.)", "1 234,50"},
        {"06_PrcSmetnaya", "Отпускная цена по районам (руб.)", "1 000,00"},
    };
    for (const auto& c : cases) {
        CcSbornik tree;
        materials(tree);
        Printing run;
        const Rows rows =
            run.print<CtOutFrmVypuskWithRayonHoriz>(tree, [&](CtFrmParameters& p) { setShown(p, c.off, false); });
        ASSERT_GE(rows.size(), 4u) << c.off;
        EXPECT_EQ(rows[0].back().text, u8(c.title)) << c.off;
        // names() is not called in this test, so print passes a null list and the stored codes
        // head the columns.
        EXPECT_EQ(texts(rows[1]).mid(5), QStringList({"01", "02", "51"})) << "codes without a region list";
        const int cement = rowWith(rows, "Цемент");
        ASSERT_EQ(cement, 3) << "a two-row header and the column numbers";
        EXPECT_EQ(rows[cement][5].text, u8(c.cementFirstPrice)) << c.off;
        EXPECT_FALSE(rows[cement][5].underline);
        EXPECT_EQ(rows[cement + 1][2].text, QString("Песок")) << "one row a resource";
    }
}

TEST(FormaGorizont, MachinesLabourAndAnotherLetter)
{
    {
        CcSbornik tree;
        tree.SetLetter(kLetterMachines);
        tree.SetRayonCount(1);
        addResource(tree, "Х021101", "Краны", {{"01", 150.5L, 40.0L}});
        Printing run;
        const Rows rows = run.print<CtOutFrmVypuskWithRayonHoriz>(
            tree, [](CtFrmParameters& p) { p.Params().Get("UseGESNKodes").SetBool(false); });
        // Title, region names, two price captions and the column numbers make five rows; the
        // single machine adds two, one for each of its prices.
        ASSERT_EQ(rows.size(), 7u);
        EXPECT_EQ(texts(rows[0]),
                  QStringList({"Код ОКП, код отраслевой", "Наименование машин", "Цена (руб.) по районам"}))
            << "number and unit hidden by default";
        EXPECT_EQ(rows[2].back().text, u8("Сметная стоимость маш.-ч"));
        EXPECT_EQ(rows[3].back().text, u8("в т.ч. оплата труда машинистов"));
        EXPECT_EQ(texts(rows[5]), QStringList({"Х021101", "Краны", "150,50"})) << "the code as stored";
        EXPECT_EQ(texts(rows[6]).back(), QString("40,00"));
    }
    {
        CcSbornik tree;
        tree.SetLetter(kLetterLabour);
        tree.SetRayonCount(2);
        addResource(tree, "З1-100-20", "Рабочий", {{"01", 9.62L, 0.0L}, {"02", 10.0L, 5.0L}});
        addResource(tree, "З1-100-30", "Второй", {{"01", 1.0L, 0.0L}, {"02", 2.0L, 0.0L}});
        Printing run;
        const Rows rows = run.print<CtOutFrmVypuskWithRayonHoriz>(tree);
        // Labour has one price, so three header rows are followed by a single row for each of the
        // two resources.
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(texts(rows[0]), QStringList({"Код ресурса", "Наименование", "Цена (руб.) по районам"}));
        // The second price of region 02, 5.0, must not show up anywhere. The code loses its
        // leading letter but keeps its dashes.
        EXPECT_EQ(texts(rows[3]), QStringList({"1-100-20", "Рабочий", "9,62", "10,00"})) << "price key 1, no unit";
        EXPECT_EQ(texts(rows[4]), QStringList({"1-100-30", "Второй", "1,00", "2,00"}));
    }
    {
        CcSbornik tree;
        tree.SetLetter(kLetterOther);
        tree.SetRayonCount(1);
        addResource(tree, "П101", "Прейскурантный", {{"01", 3.0L, 4.0L}});
        Printing run;
        const Rows rows = run.print<CtOutFrmVypuskWithRayonHoriz>(tree);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(texts(rows[0]), QStringList({"", "", "Цена (руб.) по районам"})) << "code and name untitled";
        // This letter behaves like labour in the rows: the category letter is cut from the code
        // and the price under key 2, here 4.0, is left out.
        EXPECT_EQ(texts(rows[3]), QStringList({"101", "Прейскурантный", "3,00"}));
    }
}

// Six is the smallest region count that reaches both sides of the change in key form: the fifth
// region has index 4 and key "010_Rayon", the sixth has index 5 and key "11_Rayon".
TEST(FormaGorizont, SixRegionsKeyTheFifthWithTheZeroKept)
{
    CcSbornik tree;
    tree.SetLetter(kLetterLabour);
    tree.SetRayonCount(6);
    addResource(tree, "З1-100", "Рабочий",
                {{"01", 1, 0}, {"02", 2, 0}, {"03", 3, 0}, {"51", 4, 0}, {"52", 5, 0}, {"53", 6, 0}});
    Printing run;
    QStringList keys, captions;
    // The edit callback is used here to read, not to change: by the time it runs, the form has
    // already put its region columns into the widths.
    const Rows rows = run.print<CtOutFrmVypuskWithRayonHoriz>(tree, [&](CtFrmParameters& p) {
        for (const char* key : {"06_RayonA4LS", "010_RayonA4LS", "11_RayonA3PT"}) {
            // Checking first means a missing key shows up as a gap in the compared list, without
            // Get being called for it.
            if (p.Widths().Contains(key)) {
                keys << key;
                captions << p.Widths().Get(key).GetCaption();
            }
        }
    });
    EXPECT_EQ(keys, QStringList({"06_RayonA4LS", "010_RayonA4LS", "11_RayonA3PT"}));
    EXPECT_EQ(captions, QStringList({"6. Район", "10. Район", "11. Район"}));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(texts(rows[3]).mid(2), QStringList({"1,00", "2,00", "3,00", "4,00", "5,00", "6,00"}));
}

TEST(FormaGorizont, NamesFallBackToTheCodeAndTheDashForZero)
{
    CcSbornik tree;
    tree.SetLetter(kLetterLabour);
    tree.SetRayonCount(2);
    // Region " 77 " has no entry in the list loaded below, so its own code is printed, without the
    // blanks around it.
    addResource(tree, "З1-100", "Рабочий", {{"01", 0.0L, 0.0L}, {" 77 ", 5.0L, 0.0L}});
    Printing run;
    run.names({{"01", "Центр"}});
    const Rows rows = run.print<CtOutFrmVypuskWithRayonHoriz>(
        tree, [](CtFrmParameters& p) { p.Params().Get("SbrnShowDeficeInsteadtZero").SetBool(true); });
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(texts(rows[1]).mid(2), QStringList({"Центр", "77"}));
    // The dash replaces the zero of the first region; the 5.0 beside it keeps its normal text.
    EXPECT_EQ(texts(rows[3]).mid(2), QStringList({"-", "5,00"}));
}

// Covers the ways a heading can end: replaced by a following one of the same kind, printed before
// its resources, failed with a message, or printed last with no resource after it. A failed
// heading does not end the run, as print still expects Run to succeed.
TEST(FormaGorizont, HeadingsMarkersAndAFailedHeading)
{
    CcSbornik tree;
    tree.SetLetter(kLetterLabour);
    tree.SetRayonCount(1);
    addHeading(tree, CcSbornikRazdel(&tree), "Раздел первый");
    addHeading(tree, CcSbornikRazdel(&tree), "Раздел второй");
    addResource(tree, "З1-101", "Отмеченный", {{"01", 1, 0}}, true);
    addHeading(tree, CcSbornikGroup(&tree), "Группа без шрифта");
    addResource(tree, "З1-102", "Обычный", {{"01", 2, 0}});
    addHeading(tree, CcSbornikSubRazdel(&tree), "Подраздел в конце");
    Printing run;
    // The message has to be announced before the form runs. It is provoked by removing the group's
    // font size, which makes that one heading fail.
    run.ui.messages.expect(u8("Ошибка вывода разделов"));
    const Rows rows =
        run.print<CtOutFrmVypuskWithRayonHoriz>(tree, [](CtFrmParameters& p) { p.FontSizes().Remove("03_Group"); });
    // The first cell of each row is collected both for the check on the dropped heading and as
    // readable output when the order check fails.
    QStringList firsts;
    for (const auto& row : rows)
        firsts << row.front().text;
    EXPECT_FALSE(firsts.join('|').contains("Раздел первый")) << "of two of a kind in a row the second only";
    const int second = rowWith(rows, "Раздел второй"), marked = rowWith(rows, "Отмеченный"),
              plain = rowWith(rows, "Обычный"), last = rowWith(rows, "Подраздел в конце");
    // Rows 0 to 2 are the header, hence second > 2. This also fails when the heading is absent,
    // since rowWith gives -1 then.
    EXPECT_TRUE(second > 2 && second < marked && marked < plain && plain < last) << firsts.join(" | ").toStdString();
    EXPECT_EQ(rowWith(rows, "Группа без шрифта"), -1);
    ASSERT_GE(plain, 0);
    // With one region the cells are code, name and price, so these are the name and the price of
    // the marked resource.
    EXPECT_TRUE(rows[marked][1].shaded && rows[marked][2].shaded);
    EXPECT_FALSE(rows[plain][1].shaded);
}

// Cancels when the progress reaches 2 of five resources, so that printing is interrupted with work
// still to do. Run must then return false and no file may remain at the target path, for both
// region forms.
TEST(FormaGorizont, ACancelInTheMiddleLeavesNoDocument)
{
    struct CancelAt final : ui::Feedback {
        void setValue(qint64 done) override
        {
            Feedback::setValue(done);
            if (done == 2)
                cancel();
        }
    };
    CcSbornik tree;
    tree.SetLetter(kLetterLabour);
    tree.SetRayonCount(1);
    for (int i = 0; i < 5; ++i)
        addResource(tree, "1", "Рабочий", {{"01", 1, 0}});
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    CancelAt feedback;
    const QString doc = dir.file("forma.rtf");
    // Created without the Edited wrapper, so the form's own EditParams is in force here.
    CtOutFrmVypuskWithRayonHoriz across(feedback, doc, tree, nullptr);
    EXPECT_FALSE(across.Run());
    EXPECT_FALSE(QFile::exists(doc));
    CtOutFrmVypuskWithRayon down(feedback, doc, tree, nullptr);
    EXPECT_FALSE(down.Run());
    EXPECT_FALSE(QFile::exists(doc));
}

// Regions down writes a decimal point where regions across writes a comma; the blank between
// thousands and the treatment of zero are the same. PriceText takes the dash flag itself, so there
// is no separate formatting step.
TEST(FormaVertical, PriceTextsAndTheBoldRule)
{
    const struct {
        long double value;
        bool dash;
        const char* text;
    } prices[] = {
        {1234.5L, false, "1 234.50"},
        {0.0L, false, ""},
        {0.0L, true, "-"},
        {1234567.891L, true, "1 234 567.89"},
    };
    for (const auto& c : prices)
        EXPECT_EQ(CtOutFrmVypuskWithRayon::PriceText(c.value, c.dash), QString(c.text)) << double(c.value);
    // The cases fit a rule of two parts: the text is exactly "III", or it begins with "Ф". Nothing
    // is trimmed, so " III" is not bold, and a "Ф" further on, as in "01-Ф", does not count.
    const struct {
        const char* text;
        bool bold;
    } rule[] = {{"III", true},   {"Фрунзе", true}, {"Ф", true},     {"II", false},
                {"IIII", false}, {" III", false},  {"01-Ф", false}, {"", false}};
    for (const auto& c : rule)
        EXPECT_EQ(CtOutFrmVypuskWithRayon::IsBoldRayon(u8(c.text)), c.bold) << c.text;
}

TEST(FormaVertical, MaterialsOfTwoRegionsMergedDownAtTheDefaults)
{
    CcSbornik tree;
    tree.SetLetter(kLetterMaterials);
    tree.SetRayonCount(2);
    addResource(tree, "С101-0001", "Цемент", {{"01", 1234.5L, 1000.0L}, {"51", 0.0L, 2.0L}});
    addResource(tree, "С101-0002", "Песок", {{"01", 3.0L, 4.0L}, {"51", 5.0L, 6.0L}});
    Printing run;
    run.names({{"01", "III"}, {"51", "01-Т"}});
    const Rows rows = run.print<CtOutFrmVypuskWithRayon>(tree);
    ASSERT_EQ(rows.size(), 7u) << "two header rows, the column numbers, two resources of two rows";
    EXPECT_EQ(texts(rows[0]),
              QStringList({"№ п/п", "Код ОКП, код отраслевой", u8("Строительные материалы, изделия и конструкции"),
                           "Единица измерения", "Масса брутто, кг", "Код района", "Цена (руб.)"}));
    // The region caption covers both header rows; the price title does not, because the second row
    // divides it into release and estimate.
    EXPECT_TRUE(rows[0][5].mergeFirst && !rows[0][6].mergeFirst);
    EXPECT_EQ(texts(rows[1]), QStringList({"", "", "", "", "", "", "Отпускная", "Сметная"}));
    EXPECT_TRUE(rows[1][5].mergeNext);
    EXPECT_EQ(texts(rows[2]), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    // Release price (key 2) before the estimate price (key 1); unit and mass untrimmed.
    EXPECT_EQ(texts(rows[3]), QStringList({"7", "101-0001", "Цемент", "т", "1000", "III", "1 000.00", "1 234.50"}));
    // The second region of the same resource: the five fixed cells are empty because they belong
    // to the merge begun in the row above. The zero estimate price stays blank while the release
    // price prints.
    EXPECT_EQ(texts(rows[4]), QStringList({"", "", "", "", "", "01-Т", "2.00", ""}));
    for (int c = 0; c < 5; ++c) {
        EXPECT_TRUE(rows[3][size_t(c)].mergeFirst) << c;
        EXPECT_TRUE(rows[4][size_t(c)].mergeNext) << c;
    }
    EXPECT_FALSE(rows[4][5].mergeNext) << "the region is not merged";
    // Bold follows the region's text and covers the region cell and its prices; the resource's own
    // cells, such as the name, keep the normal weight.
    EXPECT_TRUE(rows[3][5].bold && rows[3][6].bold && rows[3][7].bold) << "region III is bold";
    EXPECT_FALSE(rows[4][5].bold || rows[4][6].bold);
    EXPECT_FALSE(rows[3][2].bold);
    EXPECT_EQ(texts(rows[5]).mid(5), QStringList({"III", "4.00", "3.00"})) << "the next resource fills the same rows";
}

TEST(FormaVertical, TheEstimateOffMachinesAndLabour)
{
    {
        CcSbornik tree;
        tree.SetLetter(kLetterMaterials);
        tree.SetRayonCount(1);
        addResource(tree, "С1", "Цемент", {{"01", 1.0L, 2.0L}});
        Printing run;
        // Without the estimate one price column remains, so the second header row is not needed
        // and the title itself says which price it is.
        const Rows rows =
            run.print<CtOutFrmVypuskWithRayon>(tree, [](CtFrmParameters& p) { setShown(p, "08_PrcSmetnaya", false); });
        ASSERT_EQ(rows.size(), 3u) << "one header row, the column numbers, the resource";
        EXPECT_EQ(rows[0].back().text, u8("Отпускная цена (руб.)"));
        EXPECT_EQ(texts(rows[2]).mid(5), QStringList({"01", "2.00"}));
    }
    {
        CcSbornik tree;
        tree.SetLetter(kLetterMachines);
        tree.SetRayonCount(2);
        // No names are loaded here, so the code "Фрунзе" is printed as the region's text, and the
        // bold rule applies to it just as to a name.
        addResource(tree, "Х02-1101", "Краны", {{"Фрунзе", 150.5L, 40.0L}, {"02", 1.0L, 0.0L}}, true);
        Printing run;
        const Rows rows = run.print<CtOutFrmVypuskWithRayon>(
            tree, [](CtFrmParameters& p) { p.Params().Get("SbrnShowDeficeInsteadtZero").SetBool(true); });
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(texts(rows[0]), QStringList({"Код ОКП, код отраслевой", "Наименование машин", "Код района",
                                               "Сметная стоимость маш.-ч", "в т.ч. оплата труда машинистов"}));
        // The machine code without its letter and dash.
        EXPECT_EQ(texts(rows[2]), QStringList({"021101", "Краны", "Фрунзе", "150.50", "40.00"}));
        EXPECT_EQ(texts(rows[3]), QStringList({"", "", "02", "1.00", "-"}));
        EXPECT_TRUE(rows[2][2].bold && !rows[3][2].bold);
        // One cell is checked in each region row: the first of the upper and the last of the
        // lower.
        EXPECT_TRUE(rows[2][0].shaded && rows[3][4].shaded) << "a marked resource is grey in every cell";
    }
    {
        CcSbornik tree;
        tree.SetLetter(kLetterLabour);
        tree.SetRayonCount(1);
        addResource(tree, "З1-100-20", "Рабочий", {{"01", 9.62L, 3.0L}});
        Printing run;
        const Rows rows = run.print<CtOutFrmVypuskWithRayon>(tree);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(texts(rows[0]),
                  QStringList({"Код ресурса", "Наименование", "Код района", "Стоимость чел.-час в рублях"}));
        // One price column for labour: key 1 gives 9.62, and the 3.0 under key 2 is left out.
        // Unlike the machine code above, this one keeps its dashes.
        EXPECT_EQ(texts(rows[2]), QStringList({"1-100-20", "Рабочий", "01", "9.62"}));
    }
}

TEST(FormaGorizont, ManyRegionsKeepTheNameColumnAtItsLeast)
{
    CcSbornik tree;
    tree.SetLetter(kLetterLabour);
    tree.SetRayonCount(30);
    CcSbornikResource res(&tree);
    res.SetKod("З1-100");
    res.SetNaim("Рабочий");
    // Built by hand because addResource takes its regions as a written-out list. Codes run from 1
    // to 30 and the key 1 prices from 1.0 to 30.0.
    for (int i = 0; i < 30; ++i) {
        CcRayon rayon;
        rayon.GetPrices().SetValue(1, 1.0L + i);
        rayon.SetKod(QString::number(i + 1));
        res.GetRayons().Set(i, rayon);
    }
    tree.AddElement(&res);
    Printing run;
    const Rows rows = run.print<CtOutFrmVypuskWithRayonHoriz>(tree);
    ASSERT_GE(rows.size(), 4u);
    // Code 1.3 cm (737 twips), 30 regions of 1.1 cm (623 twips): wider than the page's text, so the
    // name column keeps the form's least width of 1000 twips and the table runs past the margin.
    const std::vector<RtfCell>& regions = rows[1];
    // Code, name and 30 regions make 32 cells.
    ASSERT_EQ(regions.size(), 32u);
    EXPECT_EQ(regions[0].rightEdge, 737);
    EXPECT_EQ(regions[1].rightEdge - regions[0].rightEdge, 1000);
    // Right edges add up from the left: 737 + 1000 + 18690 = 20427 twips. A region column squeezed
    // to fit the page would make this sum smaller.
    EXPECT_EQ(regions.back().rightEdge, 737 + 1000 + 30 * 623);
    EXPECT_EQ(texts(rows[3]).size(), 32);
}

TEST(PriceListForms, TheHeadingRowHasSideBordersButRegionsDown)
{
    // One-region and regions-across headings take the grid's side borders;
    // regions down keeps the page's own, which has none.
    const struct {
        const char* form;
        bool sides;
    } cases[] = {{"Forma1", true}, {"Forma1_Gorizont", true}, {"Forma1_Vertical", false}};
    CcSbornik tree;
    // The heading goes in before the resources, so it is followed by something to print under it.
    addHeading(tree, CcSbornikRazdel(&tree), "Раздел первый");
    materials(tree);
    const auto runs = everyForm(tree);
    for (const auto& c : cases) {
        // The form name is a const char*, and comparing two of those would compare addresses.
        // Converting one side to QString compares the text.
        const auto run =
            std::find_if(runs.begin(), runs.end(), [&](const auto& r) { return r.first == QString(c.form); });
        ASSERT_NE(run, runs.end()) << c.form;
        const Rows& rows = run->second.rows;
        const int heading = rowWith(rows, u8("Раздел первый"));
        ASSERT_GE(heading, 0) << c.form;
        ASSERT_EQ(rows[heading].size(), 1u) << c.form << ": one full-width cell";
        EXPECT_EQ(rows[heading][0].leftBorder, c.sides) << c.form;
        EXPECT_EQ(rows[heading][0].rightBorder, c.sides) << c.form;
        const int resource = rowWith(rows, u8("Цемент"));
        ASSERT_GE(resource, 0) << c.form;
        // Shows that the grid is on in all three forms, so missing side borders on the heading
        // belong to the heading and not to the whole table.
        EXPECT_TRUE(rows[resource].back().rightBorder) << c.form << ": the resource rows have their grid";
    }
}

TEST(PriceListForms, OnlyRegionsAcrossDropsThePhoneOfTheFooter)
{
    const struct {
        const char* form;
        bool phoneSwitch;
    } cases[] = {{"Forma1", true}, {"Forma1_Gorizont", false}, {"Forma1_Vertical", true}};
    CcSbornik tree;
    // The tree is filled inside the call; everyForm then runs the three forms on that same tree,
    // each with its own directory and parameters.
    const auto runs = everyForm(materials(tree));
    for (const auto& c : cases) {
        const auto run =
            std::find_if(runs.begin(), runs.end(), [&](const auto& r) { return r.first == QString(c.form); });
        ASSERT_NE(run, runs.end()) << c.form;
        // Checks that the switch exists among the form's parameters after the run, not whether it
        // is on or off.
        EXPECT_EQ(run->second.phoneSwitch, c.phoneSwitch) << c.form;
    }
}
