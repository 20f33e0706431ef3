// The walk the collection forms over the print model share: the contents
// levels and their fonts, the contents lines with their table-of-contents
// entries, when the table head is written, page breaks and blank lines, and
// the general names joined into the norm names.

#include "reports/collections/CtOutFrmSborModelBase.h"

#include "SborFixture.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using testing_support::u8;
using namespace PrintSbor;

namespace {

// The rows shown of every page output.
struct Shown {
    QString text;
    // In half-points, as the cell's font gives it; the level fonts in the parameters are in
    // points.
    int size = 0;
    bool bold = false, italic = false, tableRow = true, pageBreak = false;
    int horizontal = 0;
    QString borders;
    int tocLevel = -1; // -1: no entry
    QString tocText;
};

// Replaces the table head and the tables by one-line markers, so the order of the walk can be
// compared as a plain list of strings. Contents lines, spacers and page breaks still come from the
// base and are caught in OutputPage().
class WalkForm final : public CtOutFrmSborModelBase {
public:
    WalkForm(ui::Feedback& feedback, const QString& path, const CBaseSbornik& model)
        : CtOutFrmSborModelBase(feedback, path, model)
    {
        SectionName = "WalkForm";
    }
    void RegisterParams() override
    {
        CtOutFrmSborModelBase::RegisterParams();
        // Set after the base has registered its own parameters, so these values are the ones that
        // stay. The fields must therefore be given their values before Run().
        Params.Params().Set("ShowHeaderFirstOnly", CtFrmParam("ShowHeaderFirstOnly", firstOnly));
        Params.Params().Set("ShowKolontitul", CtFrmParam("ShowKolontitul", runningHead));
    }
    void WriteTableHead() override
    {
        write("HEAD");
        // An override of the head has to keep this state itself: a head has been written, and no
        // contents line has come after it.
        HeadWritten = true;
        OglavSinceHead = false;
    }
    void WriteTable(const CTable& table) override { write("TABLE " + table.GetKod()); }
    void OutputPage(CtPage& page, int mode, nsBaseFormWord::CtEmptyRow before = {},
                    nsBaseFormWord::CtEmptyRow after = {}) override
    {
        // Notes every visible row of the page, but just its first cell; the other cells don't
        // reach the test.
        for (int r = 0; r < page.RowCount(); ++r) {
            const CtRow& row = page.GetRow(r);
            if (!row.GetVisible())
                continue;
            const CtCell& cell = row.GetCell(0);
            // Matched to the fields of Shown by position. The last two values mean "no entry" and
            // are replaced below if the cell has one.
            Shown s{cell.Text(),
                    int(cell.Font().GetSize()),
                    cell.Font().GetBold(),
                    cell.Font().GetItalic(),
                    row.GetTableRow(),
                    row.GetPageBreak(),
                    cell.Alignment().GetHorizontal(),
                    QString(),
                    -1,
                    QString()};
            const char* sides = "LRTB";
            for (int b = 0; b < 4; ++b)
                if (cell.Borders().Get(b).on)
                    s.borders += QLatin1Char(sides[b]);
            // A null pointer means that the cell has no contents entry, and tocLevel stays -1.
            if (const CtItemTableOfContents* toc = cell.FindTocItem()) {
                s.tocLevel = int(toc->GetLevel());
                s.tocText = toc->Text();
            }
            lines.push_back(s);
        }
        CtOutFrmSborModelBase::OutputPage(page, mode, before, after);
    }
    // The texts of the lines, spacers as "~".
    QStringList texts() const
    {
        QStringList out;
        // A "~" needs all three: not a table row, not a page break, and no text. A row of bare
        // line feeds has text and is therefore listed as it is.
        for (const Shown& s : lines)
            out << (s.tableRow || s.pageBreak || !s.text.isEmpty() ? s.text : QStringLiteral("~"));
        return out;
    }
    bool firstOnly = false, runningHead = false;
    std::vector<Shown> lines;

private:
    void write(const Str::CStr& text)
    {
        CtPage page;
        page.CopyFormat(MainPage);
        page.Cell(0, 0).Text() = text;
        OutputPage(page, 0);
    }
};

class ModelWalk : public ::testing::Test {
protected:
    QString doc() const { return dir.file("sbor.rtf"); }
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    // Members are built in the order of declaration, and the builder is given the model, so the
    // model must stand first.
    CSbornik model;
    sbor_fixture::Builder b{model};
};

} // namespace

TEST_F(ModelWalk, ContentsLevelsTheirFontsAndTheirLines)
{
    // S, R, a table, R, Z, a table: the levels 3, 6, 8, 2 (Z placed after R, where it was first met).
    b.region(u8("Район"), "01")
        .heading('S', u8("Сборник 1"))
        .heading('R', u8("Раздел 1"))
        .table(u8("Е01-01-001"), u8("Разработка"), u8("100 м3"))
        .heading('R', u8("Раздел 2"))
        .heading('Z', u8("Подраздел 1. Грунты"))
        .table(u8("Е01-02-001"), u8("Засыпка"), u8("100 м3"));
    WalkForm form(feedback, doc(), model);
    ASSERT_TRUE(form.Run());
    const nsPrintSbor::TListRangeOglav& levels = form.Levels();
    // IsEmpty() is compared as a number here: the count of levels, not a yes or no.
    ASSERT_EQ(levels.IsEmpty(), 4);
    EXPECT_EQ(levels.IndexOf(nsPrintSbor::eSbornik), 1);
    EXPECT_EQ(levels.IndexOf(nsPrintSbor::eRazdel), 2);
    // Positions count from 1. By first appearance alone the order would be S, R, table, Z; placing
    // Z after R moves the tables from 3 to 4.
    EXPECT_EQ(levels.IndexOf(nsPrintSbor::eSubRazdel), 3);
    EXPECT_EQ(levels.IndexOf(nsPrintSbor::eTable), 4);
    const int sizes[] = {12, 11, 10, 9};
    for (int i = 1; i <= 4; ++i) {
        // arg() replaces both "%1" marks with the same number, giving keys such as "1_Level1".
        const Str::CStr key = QStringLiteral("%1_Level%1").arg(i);
        ASSERT_TRUE(form.Params.FontSizes().Contains(key)) << key.toStdString();
        EXPECT_EQ(form.Params.FontSizes().Get(key).GetFont().GetSize(), sizes[i - 1]) << i;
        EXPECT_EQ(form.Params.FontSizes().Get(key).GetCaption(), QStringLiteral("%1. Уровень").arg(i));
    }
    // The head before the first contents line; the tables follow without another.
    EXPECT_EQ(form.texts(), (QStringList{"HEAD", u8("Сборник 1"), u8("Раздел 1"), u8("TABLE Е01-01-001"),
                                         u8("Раздел 2"), u8("Подраздел 1. Грунты"), u8("TABLE Е01-02-001")}));
    const Shown& s = form.lines[1];
    EXPECT_EQ(s.size, 24) << "12 points";
    EXPECT_FALSE(s.bold);
    EXPECT_EQ(s.horizontal, 1);
    EXPECT_EQ(s.borders, u8("LR")) << "after the head";
    EXPECT_EQ(s.tocLevel, 1);
    // The subsection's font is 10 points, hence 20. Its ". " is kept in the entry, since
    // MakeTocText() widens that only in table titles.
    const Shown& z = form.lines[5];
    EXPECT_EQ(z.size, 20) << "the font of position 3";
    EXPECT_EQ(z.tocLevel, 3);
    EXPECT_EQ(z.tocText, u8("Подраздел 1. Грунты")) << "not a table title";
}

TEST_F(ModelWalk, ANodeOfNoLevelIsPlainWithoutAnEntry)
{
    // The letter 'Q' gets no position among the levels. Its line is still printed after the head,
    // with a size of 13 and no contents entry.
    b.region(u8("Район"), "01").heading('Q', u8("Прочее")).table("T1", "x", "y");
    WalkForm form(feedback, doc(), model);
    ASSERT_TRUE(form.Run());
    ASSERT_EQ(form.texts(), (QStringList{"HEAD", u8("Прочее"), "TABLE T1"}));
    EXPECT_EQ(form.lines[1].size, 13);
    EXPECT_FALSE(form.lines[1].bold);
    EXPECT_EQ(form.lines[1].tocLevel, -1);
}

TEST_F(ModelWalk, WhenTheHeadIsWritten)
{
    const auto build = [](CSbornik& m) {
        sbor_fixture::Builder(m)
            .region(u8("Район"), "01")
            .table("T1", "x", "y")
            .heading('R', u8("Раздел 2"))
            .table("T2", "x", "y")
            .table("T3", "x", "y");
    };
    // With the flag off the head is written once. With it on, a contents line is set off by a
    // spacer on either side and the head comes again before the next table: T2 gets one, T3
    // doesn't, as no contents line lies between them.
    const struct {
        bool firstOnly;
        QStringList texts;
    } cases[] = {
        {false, {"HEAD", "TABLE T1", u8("Раздел 2"), "TABLE T2", "TABLE T3"}},
        {true, {"HEAD", "TABLE T1", "~", u8("Раздел 2"), "~", "HEAD", "TABLE T2", "TABLE T3"}},
    };
    for (const auto& c : cases) {
        CSbornik m;
        build(m);
        WalkForm form(feedback, doc(), m);
        form.firstOnly = c.firstOnly;
        ASSERT_TRUE(form.Run());
        EXPECT_EQ(form.texts(), c.texts) << c.firstOnly;
    }
}

TEST_F(ModelWalk, APageBreakAndBlankLinesBeforeAnElement)
{
    b.region(u8("Район"), "01").table("T1", "x", "y").table("T2", "x", "y");
    auto* second = static_cast<CSbornikElement*>(model.GetElements().back());
    // On T2 the flag asks for a page break and the number for that many blank lines. The break
    // comes first, so the blank lines fall on the new page.
    second->SetFlag(1);
    second->SetNumber(3);
    WalkForm form(feedback, doc(), model);
    ASSERT_TRUE(form.Run());
    // head, T1, spacer, break, spacer, spacer, three line feeds, a paragraph of size 2, T2
    ASSERT_EQ(form.lines.size(), 9u) << form.texts().join('|').toStdString();
    // The break is a row of its own, told from the spacers around it by size 1 against their 2.
    EXPECT_TRUE(form.lines[3].pageBreak);
    EXPECT_EQ(form.lines[3].size, 1);
    for (int spacer : {2, 4, 5})
        EXPECT_EQ(form.lines[size_t(spacer)].size, 2) << spacer;
    EXPECT_EQ(form.lines[6].text, QStringLiteral("\n\n\n"));
    EXPECT_FALSE(form.lines[7].tableRow);
    EXPECT_EQ(form.lines[7].size, 2);
    EXPECT_EQ(form.lines[8].text, QStringLiteral("TABLE T2"));

    // The counterpart: an element whose flag and number were not touched adds neither a break nor
    // a spacer.
    CSbornik none;
    sbor_fixture::Builder(none).region(u8("Район"), "01").table("T1", "x", "y");
    WalkForm plain(feedback, doc(), none);
    ASSERT_TRUE(plain.Run());
    EXPECT_EQ(plain.texts(), (QStringList{"HEAD", "TABLE T1"})) << "no blank lines for 0";
}

TEST(ModelWalkTexts, GeneralNamesJoinedAndTableTitlesWidened)
{
    CSbornik model;
    sbor_fixture::Builder(model)
        .region(u8("Район"), "01")
        .table("T1", "x", "y")
        .norm("E1", u8("до начала"), {})
        .generalName(u8("Труба стальная"))
        .norm("E2", u8("диаметром 50 мм"), {})
        .norm("E3", u8("диаметром 100 мм"), {});
    const CTable& table = *static_cast<const CTable*>(model.GetElements().back());
    // A general name is put before the norms that follow it, here both E2 and E3. The joining
    // blank is added even while there is no general name yet, so E1, which stands before it,
    // becomes " до начала".
    EXPECT_EQ(CtOutFrmSborModelBase::JoinGeneralPartNames(table),
              (std::vector<Str::CStr>{u8(" до начала"), u8("Труба стальная диаметром 50 мм"),
                                      u8("Труба стальная диаметром 100 мм")}));
    // The joined names are returned as a separate list, so E1 in the model has no leading blank.
    EXPECT_EQ(table.GetElements()[0]->GetName(), u8("до начала")) << "the model is left as it is";

    // In a title that begins with "Таблица", in either case of letters, every ". " turns into ten
    // blanks, so the first title is widened twice. The section title has the same ". " and is left
    // alone.
    const struct {
        const char* name;
        const char* toc;
    } titles[] = {{"Таблица 01-01. Разработка. Грунт", "Таблица 01-01          Разработка          Грунт"},
                  {"ТАБЛИЦА 2. Засыпка", "ТАБЛИЦА 2          Засыпка"},
                  {"Раздел 1. Земляные работы", "Раздел 1. Земляные работы"}};
    for (const auto& t : titles)
        EXPECT_EQ(CtOutFrmSborModelBase::MakeTocText(u8(t.name)), u8(t.toc)) << t.name;
}

TEST(ModelWalkTexts, ATableElementOfAnotherKindStopsTheJoin)
{
    CSbornik model;
    sbor_fixture::Builder(model).region(u8("Район"), "01").table("T1", "x", "y");
    auto* table = static_cast<CTable*>(model.GetElements().back());
    // An element of kind 7 is not one the join can handle, and it raises a ModelError instead of
    // being skipped.
    table->GetElements().push_back(new CBaseTableElement(7));
    // Caught by hand and not with EXPECT_THROW, so that the text of the error can be checked too.
    // FAIL() is reached if nothing was thrown.
    try {
        CtOutFrmSborModelBase::JoinGeneralPartNames(*table);
        FAIL() << "no error";
    } catch (const ModelError& e) {
        EXPECT_EQ(e.Text(), u8("Неверный тип элемента таблицы"));
    }
}

TEST_F(ModelWalk, TheRunningHeadOnlyWhenAsked)
{
    b.region(u8("Район"), "01").table("T1", "x", "y");
    // Both runs use the same model and file path; the second document replaces the first, so each
    // is read before the next run.
    for (bool asked : {false, true}) {
        WalkForm form(feedback, doc(), model);
        form.runningHead = asked;
        ASSERT_TRUE(form.Run()) << asked;
        const QByteArray rtf = testing_support::readFile(doc());
        EXPECT_EQ(rtf.contains("{\\header"), asked) << asked;
        EXPECT_FALSE(rtf.contains("< ")) << "the numbers' cell stays empty";
        // The running head goes into the RTF header group and not through the captured lines, so
        // the list is the same in both runs.
        EXPECT_EQ(form.texts(), (QStringList{"HEAD", "TABLE T1"})) << "no line of the body";
    }
}
