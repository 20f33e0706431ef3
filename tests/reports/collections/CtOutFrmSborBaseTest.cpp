// The base of the printed collection forms through the smallest form over
// it: the 24 flags and their defaults, the estimate-only keys removed, the
// flags read for the texts, and the run's ends (a refused dialog, a
// parameter error) without a document.

#include "reports/collections/CtOutFrmSborBase.h"

#include "core/WIniFile.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using testing_support::u8;

namespace {

// The smallest form that can run: the head hooks do nothing, EditParams() gives the dialog's
// answer from a field, and WriteContent() either puts out one page or throws. Tests set the two
// switches between construction and Run(), and the form under them reads the flags, settings and
// file path as for a real collection.
class TestCollectionForm final : public CtOutFrmSborBase {
public:
    TestCollectionForm(ui::Feedback& feedback, const QString& path) : CtOutFrmSborBase(feedback, path, nullptr)
    {
        // This name is also the settings section. TheFlagsOfTheTextsComeFromTheSettings writes its
        // ini values under the same string, so renaming one without the other would leave that run
        // on the defaults.
        SectionName = "TestCollectionForm";
    }
    bool EditParams() override { return dialogAnswer; }
    void PrintTableHeader() override {}
    void PrepareHeadPage(CtPage&, bool) override {}
    void WriteContent() override
    {
        // Thrown before the first page is output, so the run fails with no body text written.
        if (failParam)
            throw CtFrmParam_Error();
        CtPage page;
        page.CopyFormat(MainPage);
        page.Cell(0, 0).Text() = "BODY";
        OutputPage(page, 0);
    }
    bool dialogAnswer = true;
    bool failParam = false;
};

// The cells of the first row of every page output, as the writers made them.
struct Line {
    struct Cell {
        QString text;
        // Widths are in twips. Font sizes are in half-points, so 24 stands for 12 points.
        int width = 0, size = 0, horizontal = 0;
        bool bold = false, italic = false;
        QString borders; // "L", "R", "T", "B" of those on
    };
    std::vector<Cell> cells;
    bool keepWithNext = false, tableRow = true;
};

// Runs a test's script in place of the content and notes what goes through OutputPage() before the
// base writes it. The fields below are set before Run() and read by the overrides during it, while
// lines and textWidth are read by the test afterwards.
class CapturingForm final : public CtOutFrmSborBase {
public:
    CapturingForm(ui::Feedback& feedback, const QString& path) : CtOutFrmSborBase(feedback, path, nullptr)
    {
        SectionName = "CapturingForm";
    }
    void SetParamKeys() override
    {
        // The base goes first so that the key set here is the one left standing. RegisterParams()
        // then registers the show row under the same key.
        CtOutFrmSborBase::SetParamKeys();
        EIShowKey = "00_EI_Show";
    }
    void RegisterParams() override
    {
        CtOutFrmSborBase::RegisterParams();
        Params.Shows().Set(EIShowKey, CtFrmParamRow_Show(EIShowKey, "Единица измерения", eiShown));
        // Only switched on here: when obshChast is false the flag keeps its registered default,
        // which is off.
        if (obshChast)
            Params.Params().Get("SbrnShowObshChast").SetBool(true);
        // These two are written either way, because TablSetkaShowAll is on by default and some
        // cases need it off.
        Params.Params().Get("SbrnShowBracketForResurs").SetBool(bracket);
        Params.Params().Get("TablSetkaShowAll").SetBool(fullGrid);
    }
    // The 1000 twips come back as the width of the empty first cell in the measure line of a table
    // title.
    void PrintTableHeader() override { MainPage.SetColumnWidth(0, 1000); }
    // A norm row (kind 0) and below it the resource row (kind 100), three
    // cells each with a text left from the last row written; both hidden.
    void PrepareHeadPage(CtPage& page, bool) override
    {
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c)
                page.Cell(r, c).Text() = "stale";
            page.Row(r).SetVisible(false);
        }
        SetRowPos(0, 0);
        SetRowPos(100, 1);
        // ColKeys names the name column in every run, while ColumnKeys carries that key only with
        // withNameColumn. Without it column 1 is "02a_Zones", so a search for "02_Naim" finds no
        // column.
        ColKeys[1] = "02_Naim";
        ColumnKeys.SetValue(0, "01_KodOKP");
        ColumnKeys.SetValue(1, withNameColumn ? "02_Naim" : "02a_Zones");
        ColumnKeys.SetValue(2, "03_EI");
    }
    void WriteContent() override { script(*this); }
    // Notes the row first, then passes the same arguments to the base, so the run still writes a
    // real document.
    void OutputPage(CtPage& page, int mode, nsBaseFormWord::CtEmptyRow before = {},
                    nsBaseFormWord::CtEmptyRow after = {}) override
    {
        Line line;
        // The first row shown (the pages of the lines show only one).
        int shown = 0;
        // Stops at the last row even if that one is hidden too, so the index stays within the
        // page. With the norm row hidden and the resource row shown, it ends at 1.
        while (shown + 1 < page.RowCount() && !page.GetRow(shown).GetVisible())
            ++shown;
        const CtRow& row = page.GetRow(shown);
        line.keepWithNext = row.GetKeepWithNext();
        line.tableRow = row.GetTableRow();
        for (int c = 0; c < row.CellCount(); ++c) {
            const CtCell& cell = row.GetCell(c);
            // The values are matched to the fields of Line::Cell by position. Bold and italic are
            // both bool, so swapping them would compile and give wrong results.
            Line::Cell out{cell.Text(),
                           cell.GetWidth(),
                           cell.Font().GetSize(),
                           cell.Alignment().GetHorizontal(),
                           cell.Font().GetBold(),
                           cell.Font().GetItalic(),
                           QString()};
            // The position of a letter is the border's index in the cell: 0 left, 1 right, 2 top,
            // 3 bottom. Expected strings must keep this order, so a cell open at the bottom reads
            // "LRT" and one with right and bottom reads "RB".
            const char* sides = "LRTB";
            for (int b = 0; b < 4; ++b)
                if (cell.Borders().Get(b).on)
                    out.borders += QLatin1Char(sides[b]);
            line.cells.push_back(out);
        }
        lines.push_back(line);
        // Overwritten by every page, so after the run it holds the text width of the last one.
        textWidth = int(page.GetTextWidth());
        CtOutFrmSborBase::OutputPage(page, mode, before, after);
    }
    // Must be set before Run(): calling an empty std::function throws std::bad_function_call.
    std::function<void(CapturingForm&)> script;
    std::vector<Line> lines;
    int textWidth = 0;
    bool eiShown = false;
    bool obshChast = false;
    bool bracket = false, fullGrid = true, withNameColumn = true;
};

// GoogleTest builds a new fixture for each test, so a document written by one test is not found by
// the next. This matters where the absence of a file is what is checked.
class SborBase : public ::testing::Test {
protected:
    QString doc() const { return dir.file("sbor.rtf"); }
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
};

} // namespace

TEST_F(SborBase, TheFlagsOfACollectionAndTheKeysRemoved)
{
    TestCollectionForm form(feedback, doc());
    ASSERT_TRUE(form.Run());
    // In RTF the control word that ends a cell follows its text, so this match shows the body text
    // as the content of a cell, not merely somewhere in the file.
    EXPECT_TRUE(testing_support::readFile(doc()).contains("BODY\\cell"));
    EXPECT_EQ(form.Title, u8("Сборник"));
    EXPECT_EQ(form.Section, u8("TestCollectionForm"));
    // Defaults with no settings file given. The full grid is on while the partial one is off, yet
    // the partial grid's vertical and horizontal flags are on by themselves.
    const struct {
        const char* key;
        bool value;
    } flags[] = {{"OrientPortrait", true},
                 {"OrientLandScape", false},
                 {"TablSetkaHide", false},
                 {"TablSetkaShowAll", true},
                 {"TablSetkaShowPart", false},
                 {"TablSetkaShowPartVert", true},
                 {"TablSetkaShowPartHoriz", true},
                 {"SbrnShowEIFromLines", false},
                 {"SbrnDelimeterEIComa", true},
                 {"SbrnSelectEIBracket", false},
                 {"SbrnShowObshChast", false},
                 {"SbrnNoShowC999", false},
                 {"SbrnShowBracketForResurs", false},
                 {"SbrnShowItalicForResurs", false},
                 {"SbrnShowDeficeInsteadtZero", false},
                 {"TablUpperCase", false},
                 {"ObshChastBold", false},
                 {"ShifrDeatatchName", false},
                 {"Add1WithSpace", false},
                 {"Delete1WithSpace", true},
                 {"NotChangedIzmeritel", false},
                 {"NeuchtResFontAdj", false},
                 {"ResShowDeficeInsteadtZero", false},
                 {"ShowFirstElementBeforeTable", false}};
    // The loop checks just the rows listed, so a row lost from the table would pass unnoticed
    // without this count. It does not notice a flag added to the form.
    EXPECT_EQ(std::size(flags), 24u);
    for (const auto& f : flags) {
        // An ASSERT, so that a missing key ends the test here and Get() is not called for it.
        ASSERT_TRUE(form.Params.Params().Contains(f.key)) << f.key;
        EXPECT_EQ(form.Params.Params().Get(f.key).AsBool(), f.value) << f.key;
    }
    for (const char* gone :
         {"TablSetkaShowPartHorizForNorma", "GraySmetaKonzLS", "UseKS2Shapka", "ShowObiemFormula", "UseGESNKodes",
          "ShowPrcInfoNRSPSmetaKonzPP", "HideNormaIfZeroSaveNums", "KonzShowNRSPofZPR", "AutoEnlargePriceColumnWidth",
          "KonzHideIfZeroValue", "PodpisShowProveril"})
        EXPECT_FALSE(form.Params.Params().Contains(gone)) << gone;
    // These keys exist per paper format, the format being the suffix, as in "MergeWithNaimA4PT":
    // four formats by six keys give 24 names.
    for (const char* format : {"A4PT", "A4LS", "A3PT", "A3LS"})
        for (const char* key : {"MergeWithNaim", "MergeWithNaimShifr", "MergeWithNaimEI", "MergeWithNaimEIBreakLF",
                                "MergeWithNaimEIBreakStr", "MergeWithNaimEIBreakString"})
            EXPECT_FALSE(form.Params.Params().Contains(Str::CStr(key) + format)) << key << format;
    EXPECT_TRUE(form.Params.Params().Contains("FontSizeBasic")) << "the frame's own stay";
    // The member holds the name of the flag, not its value.
    EXPECT_EQ(form.Delete1WithSpace, u8("Delete1WithSpace"));
}

TEST_F(SborBase, TheFlagsOfTheTextsComeFromTheSettings)
{
    const QString ini = dir.file("kalmora.ini");
    // Both values are the reverse of the defaults, so the checks below can't pass unless the file
    // was read. The comma and full-grid flags are left out of the file and must keep their default
    // of true.
    WIniFile().WriteString(ini, "TestCollectionForm", "TablUpperCase", "1");
    WIniFile().WriteString(ini, "TestCollectionForm", "Delete1WithSpace", "0");
    TestCollectionForm form(feedback, doc());
    form.SetParamFiles(ini, ini);
    ASSERT_TRUE(form.Run());
    const nsPrintSbor::SborFormTexts::TFlags f = form.Flags();
    EXPECT_TRUE(f.TablUpperCase);
    EXPECT_FALSE(f.Delete1WithSpace);
    EXPECT_TRUE(f.SbrnDelimeterEIComa);
    EXPECT_TRUE(f.TablSetkaShowAll);
    // A name that was not registered reads as false instead of raising an error.
    EXPECT_FALSE(form.Flag("NoSuchFlag"));
}

TEST_F(SborBase, ARunThatStopsLeavesNoDocument)
{
    {
        // The inner block destroys the refused form before the next one is made for the same path.
        TestCollectionForm refused(feedback, doc());
        refused.dialogAnswer = false;
        EXPECT_FALSE(refused.Run());
        EXPECT_FALSE(QFile::exists(doc()));
    }
    TestCollectionForm broken(feedback, doc());
    broken.failParam = true;
    // The message has to be announced before the run that shows it. The pending count of 0
    // afterwards proves that it did appear.
    ui.messages.expect(u8("Ошибка параметра выпуска формы!"));
    EXPECT_FALSE(broken.Run()) << "a parameter error is no success";
    EXPECT_EQ(ui.messages.pending(), 0);
    // Looks for any .rtf in the directory, so a document left under another name would be caught
    // as well.
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.rtf"}, QDir::Files).isEmpty());
}

TEST_F(SborBase, HeadingLinesByTheirLetters)
{
    CapturingForm form(feedback, doc());
    form.script = [](CapturingForm& f) {
        f.WriteTableHeader(u'A', {{1, u8("СБОРНИК 1")}});
        f.WriteTableHeader(u'B', {{1, u8("Отдел 1")}});
        f.WriteTableHeader(u'C', {{1, u8("Раздел 1")}});
    };
    ASSERT_TRUE(form.Run());
    ASSERT_EQ(form.lines.size(), 3u);
    // Italic stands before bold here, the other way round from Line::Cell. The first entry thus
    // means 16 points, italic, not bold.
    const struct {
        int size;
        bool italic, bold;
    } expected[] = {{32, true, false}, {26, true, true}, {42, false, false}};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(form.lines[i].cells.size(), 1u);
        const Line::Cell& c = form.lines[i].cells[0];
        EXPECT_EQ(c.size, expected[i].size) << i;
        EXPECT_EQ(c.italic, expected[i].italic) << i;
        EXPECT_EQ(c.bold, expected[i].bold) << i;
        EXPECT_EQ(c.horizontal, 1) << "centred";
        EXPECT_EQ(c.width, form.textWidth) << "full width";
        EXPECT_TRUE(form.lines[i].keepWithNext);
    }
}

TEST_F(SborBase, ATableTitleWithItsMeasureAndGeneralName)
{
    CapturingForm form(feedback, doc());
    form.script = [](CapturingForm& f) {
        // Planted to show that a title clears the name held from an earlier table.
        // SbrnShowObshChast is off in this run, so the new general name is printed as a line and
        // not held.
        f.PendingGeneralName = "left over";
        // Key 1 is the title, 1035 the measure and 1036 the general name. In the title the
        // capitals of the first word are lowered, the "N" before the number goes and "~" becomes a
        // full stop.
        f.WriteTableHeader(u'K', {{1, u8("ТАБЛИЦА N01-01 Разработка~грунта")},
                                  {1035, u8("Измеритель: 1 м3")},
                                  {1036, u8("@@12 Экскаватор <ЭО>")}});
    };
    ASSERT_TRUE(form.Run());
    EXPECT_TRUE(form.PendingGeneralName.isEmpty());
    ASSERT_EQ(form.lines.size(), 3u);
    const Line::Cell& title = form.lines[0].cells.at(0);
    EXPECT_EQ(title.text, u8("Таблица 01-01 Разработка.грунта"));
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.horizontal, 0);
    EXPECT_EQ(title.borders, u8("LRT"));
    // The measure: the caption once, the "1 " gone with its blank (Delete1WithSpace).
    ASSERT_EQ(form.lines[1].cells.size(), 3u);
    EXPECT_EQ(form.lines[1].cells[0].text, QString());
    EXPECT_EQ(form.lines[1].cells[0].width, 1000);
    EXPECT_EQ(form.lines[1].cells[0].borders, u8("LB"));
    EXPECT_EQ(form.lines[1].cells[1].text, u8("Измеритель:"));
    // 2.5 cm is 1417 twips. The first cell has the 1000 of column 0, and the last takes what
    // remains of the text width, which the sum below checks.
    EXPECT_EQ(form.lines[1].cells[1].width, TwipsFromCm(2.5L));
    EXPECT_EQ(form.lines[1].cells[2].text, u8("м3"));
    EXPECT_TRUE(form.lines[1].cells[2].bold);
    EXPECT_EQ(form.lines[1].cells[2].borders, u8("RB"));
    EXPECT_EQ(form.lines[1].cells[0].width + form.lines[1].cells[1].width + form.lines[1].cells[2].width,
              form.textWidth);
    // The general name: quotes for the angle brackets, the "@@" number cut.
    ASSERT_EQ(form.lines[2].cells.size(), 2u);
    EXPECT_EQ(form.lines[2].cells[1].text, u8("Экскаватор \"ЭО\""));
    EXPECT_FALSE(form.lines[2].cells[1].bold);
    EXPECT_EQ(form.lines[2].cells[0].borders, u8("LTB"));
    EXPECT_EQ(form.lines[2].cells[1].borders, u8("RTB"));
}

TEST_F(SborBase, TheMeasureShownInColumnsAndTheGeneralNameHeld)
{
    CapturingForm form(feedback, doc());
    form.eiShown = true;
    form.obshChast = true;
    form.script = [](CapturingForm& f) {
        f.WriteTableCaptions({{1035, u8("100 м")}, {1036, u8("Общая часть")}});
        // An empty name prints nothing and leaves the held one alone: PendingGeneralName still has
        // the text from the captions after the run.
        f.WriteGeneralPartName({});
        // A line that is certain to be output, so the count of one shows that the two calls before
        // it wrote none.
        f.WriteSpacer(8);
    };
    ASSERT_TRUE(form.Run());
    EXPECT_EQ(form.PendingGeneralName, u8("Общая часть"));
    ASSERT_EQ(form.lines.size(), 1u) << "only the spacer";
    EXPECT_FALSE(form.lines[0].tableRow);
    EXPECT_EQ(form.lines[0].cells.at(0).size, 8);
}

TEST_F(SborBase, ANameOnlyResourceRow)
{
    const struct {
        const char* what;
        bool bracket, fullGrid, rule, withNameColumn;
        const char* name;    // the text of the middle cell
        // A bottom border needs both the rule and the full grid; the third case has the rule alone
        // and gets none.
        const char* borders; // of every cell
    } cases[] = {
        {"a rule under the full grid", false, true, true, true, "Щебень", "B"},
        {"in brackets, no rule", true, true, false, true, "(Щебень)", ""},
        {"a rule without the full grid", false, false, true, true, "Щебень", ""},
        {"no name column: only the texts cleared", true, true, false, false, "", ""},
    };
    for (const auto& c : cases) {
        CapturingForm form(feedback, doc());
        form.bracket = c.bracket;
        form.fullGrid = c.fullGrid;
        form.withNameColumn = c.withNameColumn;
        form.script = [&](CapturingForm& f) { f.WriteNameOnlyRow(u8("Щебень"), c.rule); };
        ASSERT_TRUE(form.Run()) << c.what;
        ASSERT_EQ(form.lines.size(), 1u) << c.what;
        const std::vector<Line::Cell>& cells = form.lines[0].cells;
        ASSERT_EQ(cells.size(), 3u) << c.what;
        EXPECT_EQ(cells[0].text, QString()) << c.what;
        EXPECT_EQ(cells[1].text, u8(c.name)) << c.what;
        EXPECT_EQ(cells[2].text, QString()) << c.what;
        // Size and alignment are set along with the name, so they are checked only where a name
        // column exists.
        if (c.withNameColumn) {
            EXPECT_EQ(cells[1].size, 14) << c.what;
            EXPECT_EQ(cells[1].horizontal, 2) << c.what;
        }
        for (const Line::Cell& cell : cells)
            EXPECT_EQ(cell.borders, u8(c.borders)) << c.what;
    }
}
