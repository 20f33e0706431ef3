// The texts of the estimate forms: codes in the published notation, the name
// cell with merged columns, totals' titles, quarters and printed values.

#include "reportengine/CtBaseForm.h"

#include "platform/ui/Feedback.h"
#include "pricing/CcSmetaElement.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using testing_support::u8;

namespace {

// Supplies the two overrides so that a form can be built and its text methods called without a
// dialog or a document.
class EstimateForm final : public CtBaseForm {
public:
    using CtBaseForm::CtBaseForm;
    bool EditParams() override { return true; }
    bool Run() override { return false; }
};

struct Element : LocalSmetaCalculation::CcSmetaElement {
    using CcSmetaElement::SetEdIzmText;
    using CcSmetaElement::SetKodText;
};

} // namespace

TEST(EstimateTexts, CodesInThePublishedNotation)
{
    // In a three-part code that begins З000, the middle group loses its leading 1 and zeros and
    // the last group follows a dot: 1025-5 gives 25.5 and 1000-0 gives 0.0. A Х code also loses
    // its dashes, so 02-01-029 becomes 0201029.
    const struct {
        const char* code;
        const char* gesn;
    } cases[] = {
        {"С101-0001", "101-0001"},
        {"Х020129", "020129"},
        {"Х02-01-029", "0201029"},
        {"З000-0001", "1"},
        {"З1000-0001;", "2"},
        {"З1000-0001", "2"},
        {"З000-0002", "02"}, // o has no dash: kept as it stands
        {"З1000-0002", "1000-0002"},
        {"З000-1000-0", "0.0"},
        {"З000-1010-0", "10.0"},
        {"З000-1001-0", "1.0"},
        {"З000-1025-5", "25.5"},
        {"З1-100-20", "1-100-20"},
        {"З0-0001", ""}, // o is empty
        {"З0", ""},
        {"М-01", "-01"}, // another kind: the first character off
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CtBaseForm::GetGESNKod(u8(c.code)), u8(c.gesn)) << c.code;
    // З, С and Х come back as themselves; another letter, here М, and an empty code give the Latin
    // N.
    EXPECT_EQ(CtBaseForm::GetResKind(u8("З1")), u8("З"));
    EXPECT_EQ(CtBaseForm::GetResKind(u8("С1")), u8("С"));
    EXPECT_EQ(CtBaseForm::GetResKind(u8("Х1")), u8("Х"));
    EXPECT_EQ(CtBaseForm::GetResKind(u8("М1")), QStringLiteral("N"));
    EXPECT_EQ(CtBaseForm::GetResKind(QString()), QStringLiteral("N"));
}

TEST(EstimateTexts, TotalsTitlesAndQuarters)
{
    ui::SilentFeedback silent;
    EstimateForm form(silent);
    const Str::CStr title = u8("ИТОГО ПО СМЕТЕ");
    // The number 3 picks the section title. With -1 the flags decide: the first one true replaces
    // the title, and the second then chooses act or plan.
    EXPECT_EQ(form.MakeTotalTitle(title, false, false, 3), u8("ИТОГО ПО РАЗДЕЛУ 3"));
    EXPECT_EQ(form.MakeTotalTitle(title, true, true, -1), u8("ИТОГО ПО АКТУ"));
    EXPECT_EQ(form.MakeTotalTitle(title, true, false, -1), u8("ИТОГО ПО ПЛАНУ ПРОИЗВОДСТВА"));
    EXPECT_EQ(form.MakeTotalTitle(title, false, false, -1), title);

    // Periods 13 to 16 are quarters 1 to 4, so 15 gives 3. The text passed in is replaced, as "x"
    // is for 15; period 12 leaves it alone and 17 empties it.
    const struct {
        int period;
        const char* before;
        const char* after;
    } quarters[] = {{15, "x", "3-го квартала "},
                    {13, "", "1-го квартала "},
                    {16, "", "4-го квартала "},
                    {12, "kept", "kept"},
                    {17, "x", ""}};
    for (const auto& q : quarters) {
        Str::CStr result = u8(q.before);
        CtBaseForm::MakeQuarterText(result, q.period, "", u8("-го"), u8(" квартала "));
        EXPECT_EQ(result,
                  q.period == 15 || q.period == 13 || q.period == 16 ? u8(q.after).prepend(QString()) : u8(q.after))
            << q.period;
    }
    Str::CStr enclosed;
    CtBaseForm::MakeQuarterText(enclosed, 14, u8("за "), u8("-й"), u8(" квартал"));
    EXPECT_EQ(enclosed, u8("за 2-й квартал"));
}

TEST(EstimateTexts, PrintedValues)
{
    // Kind 1 pads to two decimals, while kinds 0 and 2 print 12.5 without the trailing zero. 1e-30
    // under kind 2 gives an empty text, not a dash.
    const struct {
        double value;
        unsigned char kind;
        const char* text;
    } cases[] = {{0, 0, "-"}, {0, 1, "-"},          {12.5, 1, "12,50"}, {12.5, 0, "12,5"},        {12.5, 2, "12,5"},
                 {3, 0, "3"}, {-1.126, 1, "-1,13"}, {1e-30, 2, ""},     {1234.5678, 7, "1234,57"}};
    // The kind goes out as an int because an unsigned char would stream as a raw character.
    for (const auto& c : cases)
        EXPECT_EQ(FormatPrintValue(c.value, c.kind), QString::fromLatin1(c.text)) << c.value << " " << int(c.kind);
}

TEST(EstimateTexts, TheNameCellWithMergedColumns)
{
    ui::SilentFeedback silent;
    EstimateForm form(silent);
    // The order matters: the keys are named, then registered, and the suffix is chosen last from
    // the registered page parameters.
    form.SetParamKeys();
    form.RegisterParams();
    form.ApplyPageFormatSuffix(); // A4 landscape by default
    EXPECT_EQ(form.MergeWithNaim, QStringLiteral("MergeWithNaimA4LS"));
    form.ApplyPageFormatSuffix();
    EXPECT_EQ(form.MergeWithNaimEIBreakString, QStringLiteral("MergeWithNaimEIBreakStringA4LS")) << "once";

    Element norm;
    norm.SetKodText(u8("*01-01-001-01"));
    norm.SetNaim(u8("Разработка грунта"));
    norm.SetEdIzmText(u8("1000 м3"));
    EXPECT_EQ(form.GetNormaKod(norm), u8("01-01-001-01")) << "no asterisk";

    CtPage page;
    CtCell& cell = page.Cell(0, 0);
    // Leftover text shows that the name replaces the cell's content and is not appended to it.
    cell.Text() = "old";
    CtFrmParams& p = form.Params.Params();
    form.MakeNameCellText(norm, cell);
    EXPECT_EQ(cell.Text(), u8("Разработка грунта")) << "nothing merged by default";

    p.Get("MergeWithNaimA4LS").SetBool(true);
    p.Get("MergeWithNaimShifrA4LS").SetBool(true);
    p.Get("MergeWithNaimEIA4LS").SetBool(true);
    // The code keeps a line of its own in each case. A line feed before the unit wins over the
    // separator, so "," is ignored in the first case; otherwise one space parts name and unit, and
    // "; " does not get a second one.
    const struct {
        bool lineFeed;
        const char* between;
        const char* text;
    } cases[] = {
        {true, ",", "01-01-001-01\nРазработка грунта\n1000 м3"},
        {false, ",", "01-01-001-01\nРазработка грунта, 1000 м3"},
        {false, "; ", "01-01-001-01\nРазработка грунта; 1000 м3"},
        {false, "", "01-01-001-01\nРазработка грунта 1000 м3"},
    };
    for (const auto& c : cases) {
        p.Get("MergeWithNaimEIBreakLFA4LS").SetBool(c.lineFeed);
        p.Get("MergeWithNaimEIBreakStringA4LS").SetText(u8(c.between));
        form.MakeNameCellText(norm, cell);
        EXPECT_EQ(cell.Text(), u8(c.text)) << c.between;
    }
    // The last term is 6 keys for 4 formats: they are registered for the other formats too, not
    // just for the A4LS in use.
    EXPECT_EQ(form.Params.Params().Count(), 29 + 82 + 24) << "the frame's 29, the estimate forms' 82, 6 a format";
}
