// "Forma1_Gorizont" as a workbook: the categories and price texts as tables,
// and workbooks of small trees read back by an XML parser (sheets, rows,
// cells with their index, merges, type and style).

#include "reports/pricelists/CtExcelOutFrmVypuskWithRayonHoriz.h"
#include "reports/pricelists/WorkbookText.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>

#include <functional>

#include <gtest/gtest.h>

using namespace LocalSmetaCalculation;
using pricelist_test::cellTexts;
using pricelist_test::readBook;
using pricelist_test::XBook;
using pricelist_test::XCell;
using pricelist_test::XSheet;
using testing_support::u8;

namespace {

// One region of a test resource. c1 is stored under price key 1 and c2 under key 2; for materials
// key 1 is the estimate price and key 2 the release price, for machines key 2 is the machinists'
// wage.
struct BookRegion {
    const char* code;
    long double c1, c2;
};

// Adds one resource whose regions are stored at indexes 0, 1, ... in the order of the list, so
// that order decides the region columns the tests expect. Resources get no letter here: the first
// letter of kod decides the sheet.
void addBookResource(CcSbornik& tree, const char* kod, const char* name, std::initializer_list<BookRegion> regions,
                     bool marked = false)
{
    CcSbornikResource res(&tree);
    res.SetKod(u8(kod));
    res.SetNaim(u8(name));
    // The blanks around the unit and the mass, and the comma in the mass, are deliberate input:
    // the sheet is expected to show "т" and "1.5".
    res.SetEdIzm(" т ");
    res.SetNomerPP("3");
    res.SetMassa(" 1,5 ");
    int i = 0;
    for (const BookRegion& r : regions) {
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

// The letter ties a heading to one category of resources, so a heading is written on the sheet of
// that category and on no other.
void addBookHeading(CcSbornik& tree, CcSbornikElement&& heading, const char* name, unsigned char letter)
{
    heading.SetNaim(u8(name));
    heading.SetLetter(letter);
    tree.AddElement(&heading);
}

// The form with its parameter step replaced: EditParams lets the test change Params and then
// returns answer, so a run needs no user input.
class BookForm final : public CtExcelOutFrmVypuskWithRayonHoriz {
public:
    using CtExcelOutFrmVypuskWithRayonHoriz::CtExcelOutFrmVypuskWithRayonHoriz;
    bool EditParams() override
    {
        // Calling an empty std::function throws std::bad_function_call, and print() passes an
        // empty one by default.
        if (edit)
            edit(Params);
        return answer;
    }
    std::function<void(CtFrmParameters&)> edit;
    bool answer = true;
};

// Switches one display parameter for the four page formats at once, so a test need not know which
// format the form is using. The format is the tail of the key: "04_Massa_Show" becomes
// "04_Massa_ShowA4PT", "04_Massa_ShowA4LS" and so on.
void setBookShown(CtFrmParameters& params, const char* key, bool on)
{
    for (const char* f : {"A4PT", "A4LS", "A3PT", "A3LS"})
        params.Shows().Get(QString::fromLatin1(key) + QString::fromLatin1(f)).SetShown(on);
}

// Surroundings of one printed workbook: a temporary folder, scripted messages and a scripted
// desktop that records what is opened. The forms hold on to feedback and the folder's path while
// they run, so a BookRun has to outlive the form made from it.
struct BookRun {
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::ScriptedDesktop desktop;
    ui::Feedback feedback;
    RayonsFromFile rayons;
    BookRun() { ui::installDesktop(&desktop); }
    // The destructor's body runs before the members are destroyed, so the installed pointer is
    // cleared while desktop still exists.
    ~BookRun() { ui::installDesktop(nullptr); }

    // Runs the form on the tree and parses the workbook it wrote. The name given to the form ends
    // in .rtf, so the path to read is taken from WrittenFile and not from that name.
    XBook print(const CcSbornik& tree, const std::function<void(CtFrmParameters&)>& edit = {})
    {
        BookForm form(feedback, dir.file("forma.rtf"), tree, nullptr, false);
        form.edit = edit;
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a function that returns an XBook.
        EXPECT_TRUE(form.Run());
        return readBook(form.WrittenFile);
    }
};

// Two regions, materials with both price rows.
CcSbornik& mixed(CcSbornik& tree)
{
    // The shared tree has one resource for each of the four sheets, in the order materials,
    // machines, labour, others. That differs from the expected sheet order, so a sheet order
    // copied from the tree would be noticed. Several tests count rows from this content; adding an
    // element here changes their numbers.
    tree.SetLetter(kLetterMaterials);
    tree.SetRayonCount(2);
    addBookHeading(tree, CcSbornikRazdel(&tree), "Раздел материалов", kLetterMaterials);
    addBookHeading(tree, CcSbornikSubRazdel(&tree), "Подраздел материалов", kLetterMaterials);
    // Region 02 has an estimate price of 0, which gives the "-" in the upper price row, and the
    // resource is marked, which gives the grey fill.
    addBookResource(tree, "С101-0001", "Цемент", {{"01", 12345.6L, 1000.0L}, {"02", 0.0L, 7.0L}}, true);
    addBookHeading(tree, CcSbornikRazdel(&tree), "Раздел машин", kLetterMachines);
    addBookResource(tree, "Х021101", "Краны", {{"01", 150.5L, 40.0L}, {"02", 1.0L, 0.0L}});
    addBookResource(tree, "З1-100", "Рабочий", {{"01", 9.62L, 0.0L}, {"02", 10.0L, 0.0L}});
    addBookResource(tree, "П1-100", "Прочий", {{"01", 2.0L, 0.0L}, {"02", 3.0L, 0.0L}});
    return tree;
}

} // namespace

TEST(FormaExcel, CategoriesSheetNamesAndPriceTexts)
{
    // The category letters are Cyrillic. "С101" with the Cyrillic letter is a material, while the
    // look-alike "C101" with a Latin one has no category, as does a code that begins with a digit
    // or is empty.
    const struct {
        const char* code;
        unsigned char letter;
    } categories[] = {{"З1-100", kLetterLabour}, {"С101", kLetterMaterials}, {"Х0211", kLetterMachines},
                      {"C101", kLetterNone},     {"1-100", kLetterNone},     {"", kLetterNone}};
    for (const auto& c : categories)
        EXPECT_EQ(CtExcelOutFrmVypuskWithRayonHoriz::GetResourceCategory(u8(c.code)), c.letter) << c.code;
    // The dash stands for an exact zero and is decided before rounding: 0.004 is not zero, so it
    // is printed as "0,00".
    const struct {
        long double value;
        const char* text;
    } prices[] = {
        {12345.6L, "12 345,60"}, {0.0L, "-"}, {0.004L, "0,00"}, {1234567.891L, "1 234 567,89"}, {7.0L, "7,00"}};
    for (const auto& c : prices)
        EXPECT_EQ(CtExcelOutFrmVypuskWithRayonHoriz::PriceCellText(c.value), u8(c.text)) << double(c.value);
}

// Headings alone do not make a price list. The constructor itself throws, before Run could be
// called, so the expected exception has to be caught around the construction.
TEST(FormaExcel, ATreeWithoutResourcesIsRefused)
{
    CcSbornik tree;
    tree.SetLetter(kLetterMaterials);
    addBookHeading(tree, CcSbornikRazdel(&tree), "Раздел", kLetterMaterials);
    ui::Feedback feedback;
    try {
        CtExcelOutFrmVypuskWithRayonHoriz form(feedback, "x.rtf", tree, nullptr, false);
        FAIL() << "made";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), u8("Не найдено ни одного ресурса!"));
    }
}

TEST(FormaExcel, OneSheetACategoryInTheByteOrderOfTheirNames)
{
    CcSbornik tree;
    mixed(tree);
    BookRun run;
    const XBook book = run.print(tree);
    QStringList names;
    for (const XSheet& s : book.sheets)
        names << s.name;
    // The third letter settles the two middle names: "Мат..." comes before "Маш..." because т
    // precedes ш. З sorts before М, and П after it.
    EXPECT_EQ(names, QStringList({"Заработная плата", "Материалы", "Машины и механизмы", "Прочие"}));
    for (const XSheet& s : book.sheets) {
        EXPECT_TRUE(s.landscape) << "A4 landscape by default";
        EXPECT_EQ(s.header, u8("&Л&\"Times New Roman,обычный\"&UОСБСЦ-РФ-2001 Часть 1"));
    }
    EXPECT_EQ(run.desktop.opened.size(), 1) << "the workbook is opened";
}

TEST(FormaExcel, TheMaterialsSheetWithBothPriceRows)
{
    CcSbornik tree;
    mixed(tree);
    BookRun run;
    const XBook book = run.print(tree);
    ASSERT_EQ(book.sheets.size(), 4);
    const XSheet& m = book.sheets[1];
    // Widths: trunc(cm x 0.3937 x 100): 1.2 -> 47, 2.1 -> 82, 4.0 -> 157, 1.5 -> 59, 1.8 -> 70, 2.0 -> 78.
    EXPECT_EQ(m.widths, QList<int>({47, 82, 157, 59, 70, 78, 78}));
    // Five header rows, then the section and the subsection, then two price rows for the single
    // material. The machines heading and the other resources must add nothing here.
    ASSERT_EQ(m.rows.size(), 5 + 2 + 2);
    EXPECT_EQ(cellTexts(m.rows[0]),
              QStringList({"№ п.п.", "Код ОКП, код отраслевой", u8("Строительные материалы, изделия и конструкции"),
                           "Единица измерения", "Масса нетто, кг", "Цена (руб.) по районам"}));
    // Merge counts are the additional cells: 3 down covers four rows, the title, the region codes
    // and the two price names. The row of column numbers stays outside the merge.
    EXPECT_EQ(m.rows[0][0].mergeDown, 3);
    // Two regions give one additional column.
    EXPECT_EQ(m.rows[0][5].mergeAcross, 1);
    EXPECT_EQ(cellTexts(m.rows[1]), QStringList({"01", "02"})) << "codes without a region list";
    // The five columns to the left are covered by the cells merged down from the first row, so
    // this row's first cell has to name its column: five fixed columns, then the regions from
    // column 6.
    EXPECT_EQ(m.rows[1][0].index, 6);
    EXPECT_EQ(cellTexts(m.rows[2]), QStringList({"Сметная", "Сметная"}));
    EXPECT_EQ(cellTexts(m.rows[3]), QStringList({"Отпускная", "Отпускная"}));
    EXPECT_EQ(cellTexts(m.rows[4]), QStringList({"", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(cellTexts(m.rows[5]), QStringList({"", "Раздел материалов"}));
    // The heading starts in column 2 and covers five more, which reaches column 7, the last one
    // (five fixed and two regions).
    EXPECT_EQ(m.rows[5][1].mergeAcross, 5);
    EXPECT_TRUE(book.style(m.rows[5][1]).bold);
    EXPECT_EQ(book.style(m.rows[5][1]).size, 12);
    EXPECT_EQ(cellTexts(m.rows[6]), QStringList({"", "Подраздел материалов"})) << "a section and its subsection";
    EXPECT_EQ(book.style(m.rows[6][1]).size, 11);
    // The code is written without its category letter, and the price texts are those of key 1 for
    // both regions.
    EXPECT_EQ(cellTexts(m.rows[7]), QStringList({"3", "101-0001", "Цемент", "т", "1.5", "12 345,60", "-"}));
    EXPECT_EQ(m.rows[7][4].type, QString("Number"));
    // The name is merged over the second price row, which therefore holds nothing but prices.
    EXPECT_EQ(m.rows[7][2].mergeDown, 1);
    // The upper price is underlined and has no bottom border, and the lower one has no top border,
    // so the pair looks like a fraction in one cell.
    EXPECT_TRUE(book.style(m.rows[7][5]).underline);
    EXPECT_FALSE(book.style(m.rows[7][5]).bottom);
    EXPECT_EQ(cellTexts(m.rows[8]), QStringList({"1 000,00", "7,00"}));
    EXPECT_EQ(m.rows[8][0].index, 6);
    EXPECT_FALSE(book.style(m.rows[8][0]).top);
    for (const auto& row : {m.rows[7], m.rows[8]})
        for (const XCell& c : row)
            EXPECT_EQ(book.style(c).interior, QString("#B2B2B2")) << "the marked resource, prices too";
}

TEST(FormaExcel, MachinesLabourAndOthers)
{
    CcSbornik tree;
    mixed(tree);
    BookRun run;
    const XBook book = run.print(tree);
    ASSERT_EQ(book.sheets.size(), 4);
    const XSheet& l = book.sheets[0];
    // A single price needs no rows for price names: two header rows, the column numbers and one
    // resource. The headings of the other categories are left out.
    ASSERT_EQ(l.rows.size(), 4);
    EXPECT_EQ(cellTexts(l.rows[0]), QStringList({"№ п.п.", "Код ресурса", "Наименование", "Единица измерения",
                                                 "Стоимость чел.-час в рублях"}));
    EXPECT_EQ(l.rows[0][0].mergeDown, 1);
    // Without a mass column there are four fixed columns, so the regions begin at column 5 here
    // and on the machines sheet.
    EXPECT_EQ(l.rows[1][0].index, 5);
    EXPECT_EQ(cellTexts(l.rows[2]), QStringList({"", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(cellTexts(l.rows[3]), QStringList({"3", "1-100", "Рабочий", "т", "9,62", "10,00"})) << "key 1, no mass";
    // The grey fill belongs to the marked material and must not carry over to the sheets of
    // unmarked resources.
    EXPECT_TRUE(book.style(l.rows[3][4]).interior.isEmpty());

    const XSheet& x = book.sheets[2];
    ASSERT_EQ(x.rows.size(), 5 + 1 + 2);
    EXPECT_EQ(x.rows[0][0].mergeDown, 3);
    EXPECT_EQ(cellTexts(x.rows[2]), QStringList({"Базисная цена/руб.", "Базисная цена/руб."}));
    EXPECT_EQ(cellTexts(x.rows[3]).front(), u8("Оплата труда рабочих, управляющих машинами"));
    EXPECT_EQ(cellTexts(x.rows[5]), QStringList({"", "Раздел машин"}));
    // Column 2 and four more: the machines sheet is six columns wide, one less than the materials
    // sheet.
    EXPECT_EQ(x.rows[5][1].mergeAcross, 4);
    EXPECT_EQ(cellTexts(x.rows[6]), QStringList({"3", "021101", "Краны", "т", "150,50", "1,00"}));
    // The second row holds key 2, the wage: 40 for region 01 and 0, hence the dash, for region 02.
    EXPECT_EQ(cellTexts(x.rows[7]), QStringList({"40,00", "-"}));
    EXPECT_EQ(x.rows[7][0].index, 5);

    const XSheet& o = book.sheets[3];
    EXPECT_TRUE(o.widths.isEmpty()) << "no columns on the others sheet";
    // Resources of the others category get neither a header nor column numbers, just one row with
    // the key 1 prices.
    ASSERT_EQ(o.rows.size(), 1);
    EXPECT_EQ(cellTexts(o.rows[0]), QStringList({"3", "1-100", "Прочий", "т", "2,00", "3,00"}));
}

TEST(FormaExcel, OnePriceRowOfMaterials)
{
    // With one price shown the sheet has a single price row. If both are switched off the key 1
    // price is still printed, but the title over the regions is empty.
    const struct {
        bool release, estimate;
        const char* title;
        const char* price;
    } cases[] = {
        {true, false, "Отпускные цены по районам и подрайонам (руб.)", "1 000,00"},
        {false, true, "Сметные цены по районам и подрайонам (руб.)", "12 345,60"},
        {false, false, "", "12 345,60"},
    };
    for (const auto& c : cases) {
        CcSbornik tree;
        tree.SetLetter(kLetterMaterials);
        tree.SetRayonCount(2);
        addBookResource(tree, "С101-0001", "Цемент", {{"01", 12345.6L, 1000.0L}, {"02", 0.0L, 7.0L}});
        BookRun run;
        const XBook book = run.print(tree, [&](CtFrmParameters& p) {
            setBookShown(p, "05_PrcOtpusknaya", c.release);
            setBookShown(p, "06_PrcSmetnaya", c.estimate);
            setBookShown(p, "04_Massa_Show", false);
        });
        ASSERT_EQ(book.sheets.size(), 1);
        const XSheet& m = book.sheets[0];
        // Two header rows, the column numbers and one resource row. Were the price pair still
        // printed, there would be more.
        ASSERT_EQ(m.rows.size(), 4) << c.title;
        EXPECT_EQ(m.rows[0].back().text, u8(c.title));
        EXPECT_EQ(m.rows[0][0].mergeDown, 1);
        // The price of region 01 stays at position 5 although the mass is switched off, because
        // the mass cell is still written and its column is hidden. Hidden columns are keyed from
        // 0, so the mass is number 4.
        EXPECT_EQ(m.rows[3][5].text, u8(c.price)) << c.title;
        EXPECT_EQ(m.rows[3][5].mergeDown, 0);
        EXPECT_FALSE(book.style(m.rows[3][5]).underline);
        EXPECT_EQ(m.hidden.value(4), true) << "the mass column hidden";
    }
}

// Headings wait for a resource. "Пустой раздел" is replaced by the next section before any
// resource follows it, and "Группа материалов" is dropped because its letter is not that of the
// labour resource.
TEST(FormaExcel, RegionNamesAHeadingOfAnotherLetterAndTwoOfAKind)
{
    CcSbornik tree;
    tree.SetLetter(kLetterLabour);
    tree.SetRayonCount(2);
    addBookHeading(tree, CcSbornikRazdel(&tree), "Пустой раздел", kLetterLabour);
    addBookHeading(tree, CcSbornikRazdel(&tree), "Раздел труда", kLetterLabour);
    addBookHeading(tree, CcSbornikGroup(&tree), "Группа материалов", kLetterMaterials);
    addBookHeading(tree, CcSbornikGroup(&tree), "Группа труда", kLetterLabour);
    addBookResource(tree, "З1-100", "Рабочий", {{"01", 1.0L, 0.0L}, {"51", 2.0L, 0.0L}});
    BookRun run;
    // The form is built directly because print() passes no region list, and this case needs a list
    // that exists but is empty.
    BookForm form(run.feedback, run.dir.file("forma.rtf"), tree, &run.rayons, false);
    ASSERT_TRUE(form.Run());
    const XBook before = readBook(form.WrittenFile);
    ASSERT_EQ(before.sheets.size(), 1);
    const XSheet& l = before.sheets[0];
    QStringList sections;
    // Heading rows are recognised by their two cells, an empty one and the text; a resource row
    // has six here. The search starts after the header because the row of region codes has two
    // cells as well.
    for (qsizetype i = 3; i < l.rows.size(); ++i)
        if (l.rows[i].size() == 2)
            sections << l.rows[i][1].text;
    EXPECT_EQ(sections, QStringList({"Раздел труда", "Группа труда"}));
    // This loop would check nothing if the row were absent; the comparison of sections above has
    // already required it.
    for (const auto& row : l.rows)
        if (row.size() == 2 && row[1].text == u8("Группа труда")) {
            EXPECT_TRUE(before.style(row[1]).italic);
        }
    EXPECT_EQ(cellTexts(l.rows[1]), QStringList({"01", "51"})) << "an empty region list: the codes";
    // Element 4 is the resource, after four headings. The form works out its category from the
    // code but must not store that in the caller's tree.
    EXPECT_EQ(tree.GetElements().At(4)->GetLetter(), kLetterNone) << "the tree is only read";
}

TEST(FormaExcel, ACancelInTheMiddleWritesNothing)
{
    // Cancels from inside the progress call, which puts the cancel at a fixed point of the work
    // instead of depending on timing. The comparison is exact, so the form has to report the value
    // 3 on its way.
    struct CancelAt final : ui::Feedback {
        void setValue(qint64 done) override
        {
            Feedback::setValue(done);
            if (done == 3)
                cancel();
        }
    };
    CcSbornik tree;
    mixed(tree);
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    CancelAt feedback;
    CtExcelOutFrmVypuskWithRayonHoriz form(feedback, dir.file("forma.rtf"), tree, nullptr, false);
    EXPECT_FALSE(form.Run());
    ui::installDesktop(nullptr);
    // Neither a finished workbook nor a partly written file may remain after the cancel.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST(FormaExcel, AMassThatIsNoNumberStaysText)
{
    CcSbornik tree;
    tree.SetLetter(kLetterMaterials);
    tree.SetRayonCount(1);
    // A mass with a decimal comma is trimmed and written with a point, as a number cell needs.
    // Text that does not read as a number, the empty one included, stays a String cell.
    const struct {
        const char* mass;
        const char* text;
        const char* type;
    } cases[] = {{" 1,5 ", "1.5", "Number"}, {"2400", "2400", "Number"}, {"", "", "String"}, {"н/д", "н/д", "String"}};
    for (const auto& c : cases) {
        CcSbornikResource res(&tree);
        res.SetKod(u8("С101-0001"));
        res.SetNaim(u8(c.mass));
        res.SetMassa(u8(c.mass));
        CcRayon rayon;
        rayon.GetPrices().SetValue(1, 1.0L);
        rayon.SetKod("01");
        res.GetRayons().Set(0, rayon);
        tree.AddElement(&res);
    }
    BookRun run;
    const XBook book = run.print(tree);
    ASSERT_EQ(book.sheets.size(), 1);
    const XSheet& m = book.sheets[0];
    ASSERT_EQ(m.rows.size(), 5 + 2 * 4) << "two rows a resource with both prices";
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Resource i starts at row 5 + 2i, since five header rows come first and the tree has no
        // headings: the last case, i = 3, is read from row 11. Position 4 is the mass.
        const XCell& mass = m.rows[qsizetype(5 + 2 * i)][4];
        EXPECT_EQ(mass.text, u8(cases[i].text)) << cases[i].mass;
        EXPECT_EQ(mass.type, QString(cases[i].type)) << cases[i].mass;
    }
}
