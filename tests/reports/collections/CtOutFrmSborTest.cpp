// The forms "Sbornik" and "MultiSbornik" over collections that TMakeSbor
// reads from release text files written here (1251, fields by tabs; the
// united file's norm lines end with their regions, "77, 50, "). The heads,
// rows, merges and zone texts expected are worked by hand from those lines
// (widths: cm × 567 twips, cut).

#include "reports/collections/CtOutFrmSbor.h"
#include "reports/collections/CtOutFrmSborWithRazd.h"

#include "platform/ui/Feedback.h"
#include "regions/RegionFixture.h"
#include "reportengine/RayonsFromFile.h"
#include "support/TestUi.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using testing_support::u8;
using namespace nsPrintSbor;

namespace tree_forms {

struct TreeCell {
    QString text;
    int vmerge = 0;
    bool bold = false;
    int width = 0;
    bool bottom = false;
};
struct TreeLine {
    std::vector<TreeCell> cells;
    bool header = false, keep = false;
    QString texts() const
    {
        QStringList t;
        for (const TreeCell& c : cells)
            t << c.text;
        return t.join(u'|');
    }
};

// The form with its shown lines caught as they are written, and show keys
// or flags set before the run.
template <class Form> class Caught final : public Form {
public:
    using Form::Form;
    void RegisterParams() override
    {
        Form::RegisterParams();
        for (const QString& key : shows)
            if (this->Params.Shows().Contains(key))
                this->Params.Shows().Get(key).SetShown(true);
        for (const QString& key : hides)
            if (this->Params.Shows().Contains(key))
                this->Params.Shows().Get(key).SetShown(false);
        for (const QString& key : flags)
            this->Params.Params().Get(key).SetText("1");
    }
    void OutputPage(CtPage& page, int mode, nsBaseFormWord::CtEmptyRow before = {},
                    nsBaseFormWord::CtEmptyRow after = {}) override
    {
        for (int r = 0; r < page.RowCount(); ++r) {
            const CtRow& row = page.GetRow(r);
            if (row.GetVisible() && row.GetPageBreak()) {
                lines.push_back({{{"<page>"}}});
                continue;
            }
            if (!row.GetVisible() || !row.GetTableRow())
                continue;
            TreeLine line;
            line.header = row.GetHeaderRow();
            line.keep = row.GetKeepWithNext();
            for (int c = 0; c < row.CellCount(); ++c) {
                const CtCell& cell = row.GetCell(c);
                line.cells.push_back({cell.Text(), int(cell.GetVMerge()), cell.Font().GetBold(), cell.GetWidth(),
                                      cell.Borders().Get(3).on});
            }
            lines.push_back(line);
        }
        Form::OutputPage(page, mode, before, after);
    }
    std::size_t indexOf(const QString& first) const
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].cells.empty() && lines[i].cells[0].text == first)
                return i;
        return lines.size();
    }
    QStringList shows, hides, flags;
    std::vector<TreeLine> lines;
};

// Kind 1 (mounting): a heading, a table with its measure, a norm with a
// labour line and the equipment line "С999-9999", a norm without lines.
const char* const kMounting[] = {
    "A\tСБОРНИК 1",
    "K\tТАБЛИЦА 01-01-001. Монтаж насосов",
    "#\t\tИзмеритель: 1 шт",
    "P\tЕ01-01-001-1\tНасос <центробежный>\tшт\t100.00\t10.00\t80.00\t5.00\t10.00\t0\t1.5\t0.5",
    "R\tС101-100\tРабочие\tчел.-ч\t\t\t\t\t2",
    "R\tС999-9999\tОборудование\t\t\t\t\t\t1,5",
    "P\tЕ01-01-001-2\tНасос\tшт\t200.00",
};
// A united file of kind 0: one code over three zone lines, then another.
const char* const kZones[] = {
    "K\tТАБЛИЦА 01-01-001. Разработка грунта",
    "P\tЕ01-01-001-1\tРазработка\t1000 м3\t100.00\t10.00\t80.00\t5.00\t10.00\t0\t1.5\t0.5\t1, ",
    "P\tЕ01-01-001-1\tРазработка\t1000 м3\t110.00\t11.00\t81.00\t5.00\t10.00\t0\t1.5\t0.5\t77, 50, ",
    "P\tЕ01-01-001-1\tРазработка\t1000 м3\t120.00\t12.00\t82.00\t5.00\t10.00\t0\t1.5\t0.5\tIII, ",
    "P\tЕ01-01-001-2\tЗасыпка\t1000 м3\t200.00\t20.00\t0\t0\t0\t0\t2\t0\t2, ",
    "R\tС101-100\tРабочие\tчел.-ч\t\t\t\t\t2\t\t\t\t",
};

class TreeForms : public ::testing::Test {
protected:
    // The text file in 1251 and, for kinds 1 and 2, info.txt (866) naming
    // a price book ("Ценник") of that kind.
    TSbornik& read(const char* const* lines, std::size_t n, int kind)
    {
        QByteArray text;
        for (std::size_t i = 0; i < n; ++i)
            text += Str::CStr(u8(lines[i])).toAnsi() + "\r\n";
        QFile f(dir.file("T.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        if (kind) {
            QFile info(dir.file("info.txt"));
            EXPECT_TRUE(info.open(QIODevice::WriteOnly));
            info.write(QByteArray("9. x\r\n\x96\xA5\xAD\xAD\xA8\xAA\r\n10. y\r\n") + (kind == 2 ? "100" : "5") +
                       "\r\n");
        }
        reader = std::make_unique<TMakeSbor>(dir.file("T.txt"), true);
        EXPECT_TRUE(reader->Ok());
        EXPECT_EQ(reader->GetSbornik().GetKind(), kind);
        return reader->GetSbornik();
    }
    template <std::size_t N> TSbornik& read(const char* const (&lines)[N], int kind) { return read(lines, N, kind); }
    QString doc() const { return dir.file("sbor.rtf"); }

    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    std::unique_ptr<TMakeSbor> reader;
};

QString rowTexts(const TreeLine& l)
{
    return l.texts();
}

} // namespace tree_forms

using namespace tree_forms;

TEST(TreeZoneText, TheLastFieldAsPrintedTable)
{
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    region_fixture::writeRayon(dir.file("base"), {{"01", "01", "01", u8("Москва"), "77", "", "", ""},
                                                  {"02", "02", "02", u8("Тверь"), "50", "", "", ""}});
    RayonsFromFile rayons;
    rayons.Load(testing_support::baseTable(dir.file("base"), schema::TableId::Rayon));
    ASSERT_FALSE(rayons.IsEmpty());
    RayonsFromFile none;
    const struct {
        TValues values;
        bool withRegions;
        QString text;
        bool bold;
    } cases[] = {
        {{{0, "P"}, {1, "x"}, {12, "1, "}}, true, "77", false},           // "1" as written fails, "01" names 77
        {{{0, "P"}, {12, "1, "}}, false, "1", false},                     // no regions: trimmed only
        {{{0, "P"}, {12, "3, "}}, true, "", false},                       // no region 03: empty
        {{{0, "P"}, {12, "12, "}}, true, "12", false},                    // two digits: no look-up
        {{{0, "P"}, {12, "77, 50, "}}, true, "77, 50", false},            // two names
        {{{0, "P"}, {12, u8("Ф1, \r\n")}}, true, u8("Ф1"), true},         // "Ф…" bold
        {{{0, "P"}, {12, "III, "}}, true, "III", true},                   // "III" bold
        {{{0, "P"}, {12, "III, "}}, false, "III", false},                 // bold only with regions
        {{{0, "P"}, {12, "III, "}, {MassKey, "1,5"}}, true, "III", true}, // keys from 1000 up ignored
        {{{MassKey, "1,5"}, {CommonNameKey, "xy"}}, true, "x", false},    // none below 1000: the smallest key
        {{}, true, "", false},
        // A line without the union's field: its largest field below 1000.
        {{{1, "x"}, {10, "1.5"}, {11, "0.5"}, {MassKey, "2"}}, true, "0.", false},
    };
    for (const auto& c : cases) {
        const TZoneText z = ZoneText(c.values, c.withRegions ? &rayons : &none);
        EXPECT_EQ(QString(z.Text), c.text) << c.text.toStdString();
        EXPECT_EQ(z.Bold, c.bold) << c.text.toStdString();
    }
    EXPECT_EQ(QString(ZoneText({{12, "1, "}}, nullptr).Text), "1") << "no region list at all";
}

namespace {

const char* const kCode1 = "Номера расценок";
const char* const kNameBuild = "Наименование и характеристика строительных работ и конструкций";
const char* const kNameMount = "Наименование и характеристика монтажных работ и оборудования";
const char* const kNameKind2 = "Наименование и техническая характеристика оборудования";
const char* const kCode3 = "Коды неучтенных материалов";
const char* const kName3 = "Наименование и характеристика неучтенных расценками материалов, единица измерения";
const char* const kZonesHead = "Территориальные районы и подрайоны";
const char* const kPZ2 = "Прямые затраты\n(оплта труда пусконаладочного персонала), руб.";

QString join(std::initializer_list<const char*> parts)
{
    QStringList t;
    for (const char* p : parts)
        t << u8(p);
    return t.join(u'|');
}

} // namespace

// The heads of both forms by kind, with the show keys at their defaults and
// all on; each row's cell texts as the header table gives them.
TEST_F(TreeForms, HeadsByKindAndShowKeys)
{
    const QStringList allOn{"00_EI_ShowA4PT", "01_PrZtm_ShowA4PT", "02_MassA4PT"};
    const struct {
        bool multi;
        int kind;
        bool all;
        std::vector<QString> rows;
    } cases[] = {
        {false,
         0,
         false,
         {join({kCode1, kNameBuild, "Прямые затраты, руб.", "В том числе, руб.",
                "Затраты труда рабочих-строителей, чел.-ч"}),
          join({"", "", "", "Оплата труда рабочих", "Эксплуатация машин", "Материалы", ""}),
          join({kCode3, kName3, "", "", "всего", "в т.ч. оплата труда машинистов", "Расход неучтенных материалов",
                ""})}},
        // Kind 0 never prints the mass, whatever "02_Mass" says.
        {false,
         0,
         true,
         {join({kCode1, kNameBuild, "Единица измерения", "Прямые затраты, руб.", "В том числе, руб.",
                "Затраты труда рабочих-строителей, чел.-ч", "Затраты труда ма-шинистов,чел.-ч"}),
          join({"", "", "", "", "Оплата труда рабочих", "Эксплуатация машин", "Материалы", "", ""}),
          join({kCode3, kName3, "", "", "", "всего", "в т.ч. оплата труда машинистов", "Расход неучтенных материалов",
                "", ""})}},
        // Kind 1 shows the mass by default.
        {false,
         1,
         false,
         {join({kCode1, kNameMount, "Прямые затраты, руб.", "В том числе, руб.",
                "Затраты труда рабочих-монтажников, чел.-ч", "Масса оборудования, т"}),
          join({"", "", "", "Оплата труда рабочих", "Эксплуатация машин", "Материалы", "", ""}),
          join({kCode3, kName3, "", "", "всего", "в т.ч. оплата труда машинистов", "Расход неучтенных материалов", "",
                ""})}},
        {false, 2, true, {join({"Шифр расценки", kNameKind2, kPZ2, "Затраты труда, чел.-ч"})}},
        {true,
         0,
         false,
         {join({kCode1, kNameBuild, kZonesHead, "Прямые затраты, руб", "В том числе, руб.",
                "Затраты труда рабочих-строителей, чел.-ч"}),
          join({"", "", "", "", "оплата труда рабочих", "эксплуатация машин", "материалы", ""}),
          join({kCode3, kName3, "", "", "", "всего", "в т.ч. оплата труда машинистов", "расход неучтенных материалов",
                ""})}},
        // Twelve columns.
        {true,
         1,
         true,
         {join({kCode1, kNameMount, "Единица измерения", kZonesHead, "Прямые затраты, руб", "В том числе, руб.",
                "Затраты труда рабочих-монтажников, чел.-ч", "Затраты труда ма-шинистов,чел.-ч",
                "Масса оборудования, т"}),
          join({"", "", "", "", "", "оплата труда рабочих", "эксплуатация машин", "материалы", "", "", ""}),
          join({kCode3, kName3, "", "", "", "", "всего", "в т.ч. оплата труда машинистов",
                "расход неучтенных материалов", "", "", ""})}},
        // Five columns, one row, no show key registered.
        {true, 2, true, {join({"Шифр расценки", kNameKind2, kZonesHead, kPZ2, "Затраты труда, чел.-ч"})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.multi) + " kind " + std::to_string(c.kind) + " all " + std::to_string(c.all));
        TSbornik& s = read(kZones, c.kind);
        std::vector<TreeLine> lines;
        if (c.multi) {
            Caught<CtOutFrmSborMultiZon> form(feedback, doc(), s, nullptr);
            if (c.all)
                form.shows = allOn;
            ASSERT_TRUE(form.Run());
            EXPECT_EQ(form.Params.Params().Get("SbrnNoShowC999").GetSection(), u8("CtOutFrmSborMultiZon"));
            lines = form.lines;
        } else {
            Caught<CtOutFrmSbor> form(feedback, doc(), s);
            if (c.all)
                form.shows = allOn;
            ASSERT_TRUE(form.Run());
            EXPECT_EQ(form.Params.Params().Get("SbrnNoShowC999").GetSection(), u8("CtOutFrmSbor"));
            lines = form.lines;
        }
        ASSERT_GE(lines.size(), c.rows.size() + 1);
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(lines[r].texts(), c.rows[r]) << "row " << r + 1;
        // The column numbers follow the head, one per printed column.
        EXPECT_EQ(lines[c.rows.size()].cells.size(), lines[c.rows.size() - 1].cells.size());
        EXPECT_EQ(lines[c.rows.size()].cells[0].text, "1");
        QFile::remove(dir.file("info.txt"));
    }
}

TEST_F(TreeForms, HeadMergesAndWidths)
{
    Caught<CtOutFrmSbor> form(feedback, doc(), read(kZones, 0));
    ASSERT_TRUE(form.Run());
    ASSERT_GE(form.lines.size(), 3u);
    const TreeLine &r1 = form.lines[0], &r2 = form.lines[1], &r3 = form.lines[2];
    EXPECT_EQ(r1.cells[0].vmerge, 1);
    EXPECT_EQ(r2.cells[0].vmerge, 2);
    EXPECT_EQ(r3.cells[0].vmerge, 0) << "row 3 has a text of its own";
    EXPECT_EQ(r1.cells[3].vmerge, 0) << "\"В том числе\" opens no block";
    EXPECT_EQ(r2.cells[4].vmerge, 1) << "\"Эксплуатация машин\"";
    // A4 portrait: wages 1.7, machines 1.5, machinists 1.5, materials 1.6 cm.
    EXPECT_EQ(r1.cells[3].width, 963 + 850 + 850 + 907);
    EXPECT_EQ(r2.cells[4].width, 850 + 850);
    // The name takes what code 2.4, direct costs 1.7 and labour 1.3 cm leave.
    const int others = 1360 + 963 + 963 + 850 + 850 + 907 + 737;
    EXPECT_EQ(r3.cells[1].width, int(form.MainPage.GetTextWidth()) - others);
    EXPECT_EQ(form.MainPage.GetColumnWidth(1), int(form.MainPage.GetTextWidth()) - others);
    EXPECT_FALSE(r1.header) << "no repeat asked";

    Caught<CtOutFrmSbor> repeated(feedback, dir.file("again.rtf"), read(kZones, 0));
    repeated.flags = {"ShowOnPagesHeader"};
    ASSERT_TRUE(repeated.Run());
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(repeated.lines[r].header) << r;
}

// "Sbornik" of a mounting collection: the mass from the "С999-9999" line, the
// unit after a resource name, the heading and the measure, the rules.
TEST_F(TreeForms, SbornikRowsOfAMountingCollection)
{
    TSbornik& s = read(kMounting, 1);
    Caught<CtOutFrmSbor> form(feedback, doc(), s);
    ASSERT_TRUE(form.Run());
    // Columns: code, name, direct costs, wages, machines, machinists, materials, labour, mass.
    std::size_t at = form.indexOf(u8("СБОРНИК 1"));
    ASSERT_LT(at, form.lines.size()) << "the 'A' heading";
    at = form.indexOf(u8("01-01-001-1"));
    ASSERT_LT(at + 2, form.lines.size());
    EXPECT_EQ(form.lines[at - 1].texts(), u8("|Измеритель:|шт")) << "the measure line, its leading \"1 \" dropped";
    const TreeLine& norm = form.lines[at];
    EXPECT_EQ(norm.texts(), u8("01-01-001-1|Насос \"центробежный\"|100,00|10,00|80,00|5,00|10,00|1,5|1,5"));
    EXPECT_TRUE(norm.keep) << "it has lines";
    const TreeLine& labour = form.lines[at + 1];
    EXPECT_EQ(labour.texts(), u8("101-100|Рабочие, чел.-ч|||||2||"));
    EXPECT_FALSE(labour.keep);
    // "С999-9999" prints no row; the next norm has no lines: ruled under.
    const TreeLine& last = form.lines[at + 2];
    EXPECT_EQ(last.texts(), u8("01-01-001-2|Насос|200,00||||||"));
    EXPECT_FALSE(last.keep);
    EXPECT_TRUE(last.cells[0].bottom);
    EXPECT_TRUE(last.cells[8].bottom);
    EXPECT_EQ(at + 3, form.lines.size());
    // The tree is left as it was.
    EXPECT_EQ(QString(s.GetNodes()[0]->GetValues().at(1)), u8("СБОРНИК 1"));
}

// The show keys and flags of the rows of "Sbornik" as a table.
TEST_F(TreeForms, SbornikRowsByShowKeysAndFlags)
{
    const struct {
        QStringList shows, hides, flags;
        QString norm, labour, equipment;
    } cases[] = {
        // The mass hidden: "С999-9999" prints as a line, no mass column.
        {{},
         {"02_MassA4PT"},
         {},
         u8("01-01-001-1|Насос \"центробежный\"|100,00|10,00|80,00|5,00|10,00|1,5"),
         u8("101-100|Рабочие, чел.-ч|||||2|"),
         u8("999-9999|Оборудование, |||||1,5|")},
        // The unit column: nothing appended to a line's name.
        {{"00_EI_ShowA4PT"},
         {},
         {},
         u8("01-01-001-1|Насос \"центробежный\"|шт|100,00|10,00|80,00|5,00|10,00|1,5|1,5"),
         u8("101-100|Рабочие|чел.-ч|||||2||"),
         {}},
        {{}, {}, {"SbrnSelectEIBracket"}, {}, u8("101-100|Рабочие (чел.-ч)|||||2||"), {}},
        {{}, {"02_MassA4PT"}, {"SbrnNoShowC999"}, {}, u8("101-100|Рабочие, чел.-ч|||||2|"), {}},
        {{}, {}, {"SbrnShowBracketForResurs"}, {}, u8("(101-100)|Рабочие, чел.-ч|||||(2)||"), {}}, // the code too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.shows + c.hides + c.flags).join(u' ').toStdString());
        Caught<CtOutFrmSbor> form(feedback, doc(), read(kMounting, 1));
        form.shows = c.shows;
        form.hides = c.hides;
        form.flags = c.flags;
        ASSERT_TRUE(form.Run());
        const std::size_t at = form.indexOf(u8("01-01-001-1"));
        ASSERT_LT(at + 2, form.lines.size());
        if (!c.norm.isEmpty()) {
            EXPECT_EQ(form.lines[at].texts(), c.norm);
        }
        EXPECT_EQ(form.lines[at + 1].texts(), c.labour);
        if (!c.equipment.isEmpty()) {
            EXPECT_EQ(form.lines[at + 2].texts(), c.equipment);
        } else {
            EXPECT_EQ(form.lines[at + 2].cells[0].text, u8("01-01-001-2")) << "the marked line prints no row";
        }
    }
}

TEST_F(TreeForms, SbornikUnitOnALineOfItsOwn)
{
    Caught<CtOutFrmSbor> form(feedback, doc(), read(kMounting, 1));
    form.flags = {"SbrnShowEIFromLines"};
    form.hides = {"02_MassA4PT"};
    ASSERT_TRUE(form.Run());
    const std::size_t at = form.indexOf(u8("101-100"));
    ASSERT_LT(at + 3, form.lines.size());
    EXPECT_EQ(form.lines[at].texts(), u8("101-100|Рабочие|||||2|"));
    EXPECT_TRUE(form.lines[at].keep) << "kept with its unit";
    EXPECT_EQ(form.lines[at + 1].texts(), u8("|чел.-ч||||||"));
    EXPECT_EQ(form.lines[at + 2].texts(), u8("999-9999|Оборудование|||||1,5|"));
    EXPECT_EQ(form.lines[at + 3].cells.size(), 8u) << "the unit row of the last line";
}

// "MultiSbornik": three zone lines of one code then another; the zone
// cells by the base's regions (01 → 77, 02 → 50).
TEST_F(TreeForms, MultiSbornikGroupsTheZoneLinesOfANorm)
{
    region_fixture::writeRayon(dir.file("base"), {{"01", "01", "01", u8("Москва"), "77", "", "", ""},
                                                  {"02", "02", "02", u8("Тверь"), "50", "", "", ""}});
    RayonsFromFile rayons;
    rayons.Load(testing_support::baseTable(dir.file("base"), schema::TableId::Rayon));
    TSbornik& s = read(kZones, 0);
    Caught<CtOutFrmSborMultiZon> form(feedback, doc(), s, &rayons);
    ASSERT_TRUE(form.Run());
    // Columns: code, name, zones, direct costs, wages, machines, machinists, materials, labour.
    const std::size_t at = form.indexOf(u8("01-01-001-1"));
    ASSERT_LT(at + 4, form.lines.size());
    const TreeLine &first = form.lines[at], &second = form.lines[at + 1], &third = form.lines[at + 2];
    EXPECT_EQ(first.texts(), u8("01-01-001-1|Разработка|77|100,00|10,00|80,00|5,00|10,00|1,5"));
    EXPECT_EQ(second.texts(), u8("||77, 50|110,00|11,00|81,00|5,00|10,00|"));
    EXPECT_EQ(third.texts(), u8("||III|120,00|12,00|82,00|5,00|10,00|"));
    // Code, name and labour merged down; zones and prices their own.
    for (int c : {0, 1, 8}) {
        EXPECT_EQ(first.cells[c].vmerge, 1) << c;
        EXPECT_EQ(second.cells[c].vmerge, 2) << c;
        EXPECT_EQ(third.cells[c].vmerge, 2) << c;
    }
    for (int c : {2, 3, 7}) {
        EXPECT_EQ(first.cells[c].vmerge, 0) << c;
        EXPECT_EQ(third.cells[c].vmerge, 0) << c;
    }
    EXPECT_TRUE(first.keep);
    EXPECT_TRUE(second.keep);
    EXPECT_FALSE(third.keep) << "the group ends: a page may break after it";
    // "III": the zone and the five prices bold, not the labour.
    EXPECT_TRUE(third.cells[2].bold);
    for (int c = 3; c <= 7; ++c)
        EXPECT_TRUE(third.cells[c].bold) << c;
    EXPECT_FALSE(third.cells[8].bold);
    EXPECT_FALSE(first.cells[3].bold);
    // A group of one keeps with its next row; zone "2" names 50.
    const TreeLine& single = form.lines[at + 3];
    EXPECT_EQ(single.texts(), u8("01-01-001-2|Засыпка|50|200,00|20,00||||2"));
    EXPECT_EQ(single.cells[0].vmerge, 1);
    EXPECT_TRUE(single.keep);
    EXPECT_EQ(form.lines[at + 4].texts(), u8("101-100|Рабочие, чел.-ч||||||2|"));
    // The tree is left as it was: a further line keeps its code.
    const TNode* table = s.GetNodes()[0].get();
    const TNode* filler = table->GetChildren()[0].get();
    while (filler->GetLetter() < u'O')
        filler = filler->GetChildren()[0].get();
    EXPECT_EQ(QString(filler->GetChildren()[1]->GetValues().at(1)), u8("Е01-01-001-1"));
}

TEST_F(TreeForms, MultiSbornikOfKindTwoHasFiveColumns)
{
    Caught<CtOutFrmSborMultiZon> form(feedback, doc(), read(kZones, 2), nullptr);
    form.shows = {"00_EI_ShowA4PT"};
    ASSERT_TRUE(form.Run());
    const std::size_t at = form.indexOf(u8("01-01-001-1"));
    ASSERT_LT(at + 2, form.lines.size());
    EXPECT_EQ(form.lines[at].texts(), u8("01-01-001-1|Разработка|1|100,00|1,5")) << "no region list: trimmed";
    EXPECT_EQ(form.lines[at + 1].texts(), u8("||77, 50|110,00|"));
    EXPECT_EQ(form.lines[at + 2].texts(), u8("||III|120,00|"));
    EXPECT_FALSE(form.lines[at + 2].cells[2].bold) << "bold only by the base's regions";
    // code 2.4, zones 1.0, direct costs 2.0, labour 1.5 cm.
    EXPECT_EQ(form.lines[0].cells[2].width, 567);
    EXPECT_EQ(form.lines[0].cells[1].width, int(form.MainPage.GetTextWidth()) - (1360 + 567 + 1134 + 850));
}

// The sectioned forms over exchange folders written here: oglavl.txt (1251),
// the united T.txt (1251), info.ini and, for mounting works, info.txt.
namespace {

const char* const kContentsA[] = {
    "S Сборник 1. Земляные работы", "T Таблица 01-01-001", "N Е01-01-001-1", "N Е01-01-001-2", "@ 3", "#",
    "T Таблица 01-01-002",          "N Е01-01-002-1",
};
const char* const kTextA[] = {
    "K\tТАБЛИЦА Е01-01-001. Разработка грунта",
    "#\t\tИзмеритель: 1000 м3 грунта",
    "P\tЕ01-01-001-1\tРазработка\t1000 м3\t100.00\t10.00\t80.00\t5.00\t10.00\t0\t1.5\t0.5\t77, ",
    "R\tС101-100\tРабочие\tчел.-ч\t\t\t\t\t2",
    "R\tС999-0001\tБетон\tм3\t\t\t\t\t1.5",
    "P\tЕ01-01-001-2\tЗасыпка\t1000 м3\t200.00\t20.00\t0\t0\t0\t0\t2\t0\t77, ",
    "R\tС999-0002\tПесок\tм3\t\t\t\t\t0.2",
    "K\tТАБЛИЦА Е01-01-002. Планировка",
    "P\tЕ01-01-002-1\tПланировка\t1000 м2\t1\t\t\t\t\t\t\t\t77, ",
};
// Mounting works in three zones, resources after the last zone line.
const char* const kContentsB[] = {"T Таблица 01-02-001", "N Е01-02-001-1", "N Е01-02-001-2"};
const char* const kTextB[] = {
    "K\tТАБЛИЦА Е01-02-001. Монтаж насосов",
    "P\tЕ01-02-001-1\tНасос\tшт\t100.00\t10.00\t80.00\t5.00\t10.00\t0\t1.5\t0.5\t77, ",
    "P\tЕ01-02-001-1\tНасос\tшт\t110.00\t11.00\t81.00\t5.00\t10.00\t0\t1.5\t0.5\t50, ",
    "P\tЕ01-02-001-1\tНасос\tшт\t120.00\t12.00\t82.00\t5.00\t10.00\t0\t1.5\t0.5\tФ1, ",
    "R\tС101-100\tРабочие\tчел.-ч\t\t\t\t\t2",
    "R\tС999-9999\tОборудование\tт\t\t\t\t\t0.7",
    "P\tЕ01-02-001-2\tКлапан\tшт\t50.00\t\t\t\t\t\t1\t\t77, 50, ",
};

QByteArray ansiLines(const char* const* lines, std::size_t n)
{
    QByteArray out;
    for (std::size_t i = 0; i < n; ++i)
        out += Str::CStr(u8(lines[i])).toAnsi() + "\r\n";
    return out;
}

} // namespace

class SectionedForms : public TreeForms {
protected:
    template <std::size_t C, std::size_t T>
    TRazdSbornik& readRazd(const char* const (&contents)[C], const char* const (&text)[T], int kind)
    {
        const auto plant = [&](const char* name, const QByteArray& bytes) {
            QFile f(dir.file(QString::fromLatin1(name)));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        plant("oglavl.txt", ansiLines(contents, C));
        plant("T.txt", ansiLines(text, T));
        plant("info.ini", Str::CStr(u8("[Sbornik]\r\nName=Земляные работы\r\nNumber=1\r\n")).toAnsi());
        QFile::remove(dir.file("info.txt"));
        if (kind)
            plant("info.txt",
                  QByteArray("9. x\r\n\x96\xA5\xAD\xAD\xA8\xAA\r\n10. y\r\n") + (kind == 2 ? "100" : "5") + "\r\n");
        razd = std::make_unique<TMakeSborRazd>(dir.file("T.txt"), true);
        EXPECT_TRUE(razd->Ok());
        EXPECT_EQ(razd->GetSbornik().Kind, kind);
        return razd->GetSbornik();
    }
    void loadRegions()
    {
        region_fixture::writeRayon(dir.file("base"), {{"01", "01", "01", u8("Москва"), "77", "", "", ""},
                                                      {"02", "02", "02", u8("Тверь"), "50", "", "", ""}});
        rayons.Load(testing_support::baseTable(dir.file("base"), schema::TableId::Rayon));
    }
    std::unique_ptr<TMakeSborRazd> razd;
    RayonsFromFile rayons;
};

TEST_F(SectionedForms, HeadsByKindZonesAndShowKeys)
{
    const struct {
        int kind;
        bool zones;
        QStringList shows;
        std::vector<QString> rows;
    } cases[] = {
        {0,
         true,
         {"01_PrZtm_ShowA4PT"},
         {join({kCode1, kNameBuild, kZonesHead, "Прямые затраты, руб.", "В том числе, руб.",
                "Затраты труда рабочих-строителей, чел.-ч", "Затраты труда ма-шинистов,чел.-ч"}),
          join({"", "", "", "", "Оплата труда рабочих", "Эксплуатация машин", "Материалы", "", ""}),
          join({kCode3, kName3, "", "", "", "всего", "в т.ч. оплата труда машинистов", "Расход неучтенных материалов",
                "", ""})}},
        // The mass shown by default; the unit column after the zones.
        {1,
         false,
         {"00_EI_ShowA4PT"},
         {join({kCode1, kNameMount, "Единица измерения", "Прямые затраты, руб.", "В том числе, руб.",
                "Затраты труда рабочих-монтажников, чел.-ч", "Масса оборудования, т"}),
          join({"", "", "", "", "Оплата труда рабочих", "Эксплуатация машин", "Материалы", "", ""}),
          join({kCode3, kName3, "", "", "", "всего", "в т.ч. оплата труда машинистов", "Расход неучтенных материалов",
                "", ""})}},
        {2, true, {"00_EI_ShowA4PT"}, {join({"Шифр расценки", kNameKind2, kZonesHead, kPZ2, "Затраты труда, чел.-ч"})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        Caught<CtOutFrmSborWithRazd> form(feedback, doc(), readRazd(kContentsA, kTextA, c.kind), c.zones, nullptr);
        form.shows = c.shows;
        ASSERT_TRUE(form.Run());
        EXPECT_EQ(form.Params.Params().Get("ShowHeaderFirstOnly").GetSection(), u8("CtOutFrmSborWithRazd"));
        EXPECT_EQ(form.Params.Widths().Contains("02a_ZonesA3LS"), c.zones);
        const std::size_t head = form.indexOf(u8(c.kind == 2 ? "Шифр расценки" : kCode1));
        ASSERT_LT(head + c.rows.size(), form.lines.size());
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            EXPECT_EQ(form.lines[head + r].texts(), c.rows[r]) << "row " << r + 1;
            EXPECT_TRUE(form.lines[head + r].keep) << "row " << r + 1;
            for (const TreeCell& cell : form.lines[head + r].cells)
                if (c.kind == 2) {
                    EXPECT_EQ(cell.vmerge, 0) << "kind 2 merges nothing";
                }
        }
        EXPECT_EQ(form.lines[head + c.rows.size()].cells[0].text, "1") << "the column numbers";
    }
}

// No zones, kind 0: the walk over headings, tables, norms and resources,
// blank lines and a page break, with the head written once.
TEST_F(SectionedForms, TheWalkOfASectionedCollection)
{
    TRazdSbornik& lines = readRazd(kContentsA, kTextA, 0);
    Caught<CtOutFrmSborWithRazd> form(feedback, doc(), lines, false, nullptr);
    ASSERT_TRUE(form.Run());
    // Columns: code, name, direct costs, wages, machines, machinists, materials, labour.
    QStringList firsts;
    for (const TreeLine& l : form.lines)
        firsts << l.cells[0].text;
    ASSERT_GE(firsts.size(), 1);
    EXPECT_EQ(firsts[0], u8("Сборник 1. Земляные работы")) << "the heading before the head";
    EXPECT_EQ(firsts.count(u8(kCode1)), 1) << "the head once";
    const std::size_t a = form.indexOf(u8("01-01-001-1"));
    ASSERT_LT(a + 6, form.lines.size());
    EXPECT_EQ(form.lines[a - 1].texts(), u8("|Измеритель:|1000 м3 грунта"));
    EXPECT_EQ(form.lines[a].texts(), u8("01-01-001-1|Разработка|100,00|10,00|80,00|5,00|10,00|1,5"));
    EXPECT_TRUE(form.lines[a].keep) << "resource lines follow";
    EXPECT_EQ(form.lines[a].cells[0].vmerge, 1);
    EXPECT_EQ(form.lines[a + 1].texts(), u8("101-100|Рабочие, чел.-ч|||||2|"));
    EXPECT_EQ(form.lines[a + 2].texts(), u8("999-0001|Бетон, м3|||||1,5|"));
    // The next norm's code differs from the line before it: a new block.
    EXPECT_EQ(form.lines[a + 3].texts(), u8("01-01-001-2|Засыпка|200,00|20,00||||2"));
    EXPECT_EQ(form.lines[a + 3].cells[0].vmerge, 1);
    EXPECT_TRUE(form.lines[a + 3].keep);
    EXPECT_EQ(form.lines[a + 4].texts(), u8("999-0002|Песок, м3|||||0,2|"));
    EXPECT_EQ(form.lines[a + 5].texts(), "\n\n\n") << "three blank lines";
    EXPECT_EQ(form.lines[a + 6].texts(), "<page>");
    const std::size_t b = form.indexOf(u8("01-01-002-1"));
    ASSERT_LT(b, form.lines.size());
    EXPECT_EQ(form.lines[b].texts(), u8("01-01-002-1|Планировка|1|||||"));
    EXPECT_FALSE(form.lines[b].keep) << "the last line";
    EXPECT_EQ(b + 1, form.lines.size());
    EXPECT_TRUE(form.lines[b - 1].cells[0].text.contains(u8("01-01-002"))) << "the title, no head before it";
    EXPECT_TRUE(form.HeadWritten);
}

TEST_F(SectionedForms, MarkedLinesAndTheHeadBeforeEveryTable)
{
    {
        Caught<CtOutFrmSborWithRazd> form(feedback, doc(), readRazd(kContentsA, kTextA, 0), false, nullptr);
        form.flags = {"SbrnNoShowC999"};
        ASSERT_TRUE(form.Run());
        const std::size_t a = form.indexOf(u8("01-01-001-2"));
        ASSERT_LT(a + 1, form.lines.size());
        EXPECT_FALSE(form.lines[a].keep) << "its only line is not printed: the norm ends its block";
        EXPECT_EQ(form.lines[a + 1].texts(), "\n\n\n");
        EXPECT_EQ(form.indexOf(u8("999-0001")), form.lines.size());
    }
    Caught<CtOutFrmSborWithRazd> form(feedback, doc(), readRazd(kContentsA, kTextA, 0), false, nullptr);
    form.flags = {"ShowHeaderFirstOnly"};
    ASSERT_TRUE(form.Run());
    int heads = 0;
    for (const TreeLine& l : form.lines)
        if (l.cells[0].text == u8(kCode1)) {
            ++heads;
            EXPECT_TRUE(l.header) << "repeated on each page";
        }
    EXPECT_EQ(heads, 2) << "before each table after a heading or a blank-lines line";
}

// With zones, kind 1: a norm of three zone lines merged into one block, its
// lines after the last zone, the equipment line into the mass column.
TEST_F(SectionedForms, ZoneLinesOfANormAsOneBlock)
{
    loadRegions();
    Caught<CtOutFrmSborWithRazd> form(feedback, doc(), readRazd(kContentsB, kTextB, 1), true, &rayons);
    ASSERT_TRUE(form.Run());
    // Columns: code, name, zones, direct costs, wages, machines, machinists, materials, labour, mass.
    const std::size_t a = form.indexOf(u8("01-02-001-1"));
    ASSERT_LT(a + 4, form.lines.size());
    const TreeLine &z1 = form.lines[a], &z2 = form.lines[a + 1], &z3 = form.lines[a + 2];
    EXPECT_EQ(z1.texts(), u8("01-02-001-1|Насос|77|100,00|10,00|80,00|5,00|10,00|1,5|0,7"));
    EXPECT_EQ(z2.texts(), u8("||50|110,00|11,00|81,00|5,00|10,00||0,7")) << "the mass on every zone line";
    EXPECT_EQ(z3.texts(), u8("||Ф1|120,00|12,00|82,00|5,00|10,00||0,7"));
    for (int c : {0, 1, 8}) {
        EXPECT_EQ(z1.cells[c].vmerge, 1) << c;
        EXPECT_EQ(z2.cells[c].vmerge, 2) << c;
        EXPECT_EQ(z3.cells[c].vmerge, 2) << c;
    }
    EXPECT_EQ(z2.cells[2].vmerge, 0) << "the zones their own";
    EXPECT_TRUE(z1.keep);
    EXPECT_TRUE(z2.keep);
    EXPECT_FALSE(z3.keep) << "the next line has another code";
    EXPECT_TRUE(z3.cells[2].bold) << "zone Ф…";
    EXPECT_TRUE(z3.cells[3].bold);
    EXPECT_FALSE(z2.cells[3].bold);
    EXPECT_EQ(form.lines[a + 3].texts(), u8("101-100|Рабочие, чел.-ч||||||2||")) << "no mass on a line";
    // "С999-9999" prints no row; the next norm starts a block.
    const TreeLine& single = form.lines[a + 4];
    EXPECT_EQ(single.texts(), u8("01-02-001-2|Клапан|77, 50|50,00|||||1|"));
    EXPECT_EQ(single.cells[0].vmerge, 1);
    EXPECT_TRUE(single.keep) << "no next line: the zone keeps";
    EXPECT_EQ(a + 5, form.lines.size());
}

// Lines between two zone lines of one code (a file the union did not
// write): the zone line after them starts a block of its own.
TEST_F(SectionedForms, ResourcesBetweenZoneLinesStartANewBlock)
{
    TRazdSbornik lines;
    lines.Kind = 0;
    const auto norm = [](const char* zone, const char* price) {
        return TLineSbornik{
            eNorma, {{0, "P"}, {1, u8("Е01-01-001-1")}, {2, u8("Разработка")}, {4, price}, {10, "1.5"}, {12, zone}}};
    };
    lines.push_back({eTable, {{1, u8("ТАБЛИЦА Е01-01-001. Грунт")}}});
    lines.push_back(norm("77, ", "100.00"));
    lines.push_back({ResourceKind, {{0, "R"}, {1, u8("С101-100")}, {2, u8("Рабочие")}, {3, u8("чел.-ч")}, {8, "2"}}});
    lines.push_back(norm("50, ", "110.00"));
    lines.push_back(norm("Ф1, ", "120.00"));
    lines.Ranges.Add(eTable);
    Caught<CtOutFrmSborWithRazd> form(feedback, doc(), lines, true, nullptr);
    ASSERT_TRUE(form.Run());
    // Columns: code, name, zones, direct costs, wages, machines, machinists, materials, labour.
    const std::size_t a = form.indexOf(u8("01-01-001-1"));
    ASSERT_LT(a + 3, form.lines.size());
    EXPECT_EQ(form.lines[a].texts(), u8("01-01-001-1|Разработка|77|100,00|||||1,5"));
    EXPECT_TRUE(form.lines[a].keep) << "zone kept, its lines follow";
    EXPECT_EQ(form.lines[a + 1].texts(), u8("101-100|Рабочие, чел.-ч||||||2|"));
    EXPECT_EQ(form.lines[a + 2].texts(), u8("01-01-001-1|Разработка|50|110,00|||||1,5")) << "a new block";
    EXPECT_EQ(form.lines[a + 2].cells[0].vmerge, 1);
    EXPECT_TRUE(form.lines[a + 2].keep) << "the next zone line has its code";
    EXPECT_EQ(form.lines[a + 3].texts(), u8("||Ф1|120,00|||||"));
    EXPECT_EQ(form.lines[a + 3].cells[0].vmerge, 2);
    EXPECT_TRUE(form.lines[a + 3].keep) << "the last line: no next code differs";
}

TEST(SectionedRunningHead, TheTextByTheCollection)
{
    TSbornikInfo info;
    info.Number = "1";
    info.Name = u8("Земляные работы");
    EXPECT_EQ(QString(CtOutFrmSborWithRazd::RunningHeadText(info)), u8("ОЕР-РФ-2001-1 Земляные работы Часть 1."));
    info.Number.clear();
    EXPECT_EQ(QString(CtOutFrmSborWithRazd::RunningHeadText(info)), u8("ОЕР-РФ-2001- Земляные работы Часть 1."));
    EXPECT_EQ(QString(CtOutFrmSborWithRazd::MakeTocText(u8("Таблица 01-01. Грунт. Песок"))),
              u8("Таблица 01-01") + QString(10, u' ') + u8("Грунт") + QString(10, u' ') + u8("Песок"));
    EXPECT_EQ(QString(CtOutFrmSborWithRazd::MakeTocText(u8("Раздел 1. Грунт"))), u8("Раздел 1. Грунт"));
}

// Whole documents of the three forms against golden files, one a case: the
// tree forms of kinds 0, 1 and 2 with the show keys at their defaults and all
// on, the sectioned heads of each kind and its body cases. The files were
// written by the code (KALMORA_WRITE_GOLDEN=1 after a deliberate layout
// change) and read through against the rows worked out above: they guard
// against change; LibreOffice reads the layout in CollectionFormOfficeTest.
TEST_F(SectionedForms, GoldenDocuments)
{
    const QStringList allOn{"00_EI_ShowA4PT", "01_PrZtm_ShowA4PT", "02_MassA4PT", "02_Mass_ShowA4PT"};
    const auto golden = [&](const QString& name) {
        // The bookmark names of the contents entries are the engine's own, new each run.
        QByteArray bytes = testing_support::readFile(doc());
        bytes =
            QString::fromLatin1(bytes).replace(QRegularExpression(QStringLiteral("_Toc[0-9a-f]+")), "_Toc").toLatin1();
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        const QString path = testing_support::sourceDir() + QStringLiteral("/tests/reports/collections/golden/") + name;
        if (qEnvironmentVariableIsSet("KALMORA_WRITE_GOLDEN")) {
            ASSERT_TRUE(testing_support::writeFile(path, bytes));
            return;
        }
        EXPECT_EQ(bytes, testing_support::readFile(path)) << name.toStdString();
    };
    for (int kind : {0, 1, 2})
        for (bool all : {false, true}) {
            // Kind 2 has no show keys: all on prints the same document.
            const QString suffix = QStringLiteral("%1%2.rtf").arg(kind).arg(all && kind != 2 ? "_all" : "");
            {
                Caught<CtOutFrmSbor> form(feedback, doc(), kind == 1 ? read(kMounting, 1) : read(kZones, kind));
                if (all)
                    form.shows = allOn;
                ASSERT_TRUE(form.Run());
                golden("sbornik_" + suffix);
            }
            QFile::remove(dir.file("info.txt"));
            {
                Caught<CtOutFrmSborMultiZon> form(feedback, doc(), read(kZones, kind), nullptr);
                if (all)
                    form.shows = allOn;
                ASSERT_TRUE(form.Run());
                golden("multisbornik_" + suffix);
            }
            QFile::remove(dir.file("info.txt"));
        }
    const struct {
        const char* name;
        bool zonesFile;
        int kind;
        bool zones;
        QStringList shows, flags;
    } cases[] = {
        {"razd_head0.rtf", false, 0, true, {"01_PrZtm_ShowA4PT"}, {}},
        {"razd_head1.rtf", false, 1, false, {"00_EI_ShowA4PT"}, {}},
        {"razd_head2.rtf", false, 2, true, {}, {}},
        {"razd_walk.rtf", false, 0, false, {}, {}},
        {"razd_noc999.rtf", false, 0, false, {}, {"SbrnNoShowC999"}},
        {"razd_every_head.rtf", false, 0, false, {}, {"ShowHeaderFirstOnly"}},
        {"razd_zones.rtf", true, 1, true, {}, {}},
    };
    loadRegions();
    for (const auto& c : cases) {
        TRazdSbornik& lines = c.zonesFile ? readRazd(kContentsB, kTextB, c.kind) : readRazd(kContentsA, kTextA, c.kind);
        Caught<CtOutFrmSborWithRazd> form(feedback, doc(), lines, c.zones, &rayons);
        form.shows = c.shows;
        form.flags = c.flags;
        ASSERT_TRUE(form.Run());
        golden(QString::fromLatin1(c.name));
    }
}
