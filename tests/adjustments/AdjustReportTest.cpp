// What the reports print of one adjustment: the report tree's element with
// its rows, and the cell texts of the RTF table. The codes are printed by a
// stand-in that names the parts, so each case shows which bound went where.

#include "adjustments/AdjustReport.h"
#include "adjustments/CtOutFrmAdjust.h"
#include "core/CStr.h"
#include "core/CcReportElement.h"
#include "platform/ui/Feedback.h"
#include "reportengine/CtPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace BasAdjust;

namespace {

// Fills parts 1 and 2 alone, the two that printed() reads. Dashes inside the second argument stay
// plain text, so code("01", "02-003-01") holds two parts and prints as "01-02-003-01" behind its
// prefix.
CcKodSplit code(const char* tip, const char* rest)
{
    CcKodSplit c;
    c.SetPart(1, Str::CStr(tip));
    c.SetPart(2, Str::CStr(rest));
    return c;
}

// "N:" or "R:" and the parts joined by "-": "N:01-02-003-01".
QString printed(const CcKodSplit& c, bool resource)
{
    // A code with no parts prints as nothing, without prefix or dash. The new codes of full() stay
    // unset, so this is why the tree expects "ResCodeNew=" and the table expects bare line breaks
    // in the column of new codes.
    if (c.Count() == 0)
        return {};
    return (resource ? QStringLiteral("R:") : QStringLiteral("N:")) + QString(c.GetPartText(1)) + u'-' +
           QString(c.GetPartText(2));
}

// The old code takes "С" as its first part and the new code is left unset, so a row made here
// prints as "R:С-101" with an empty replacement. The unit gets a name but no code.
TResource resource(const char* old, double c1, double c2, char sign, const char* formula)
{
    TResource r;
    r.mCodeOld = code("С", old);
    r.mC1 = c1;
    r.mC2 = c2;
    r.mSign = sign;
    r.mFormula = Str::CStr::fromUtf8(formula);
    r.mEI.mName = Str::CStr("м3");
    return r;
}

// Two ranges, three resources, two accruals, NR 0 from ОЗП, SP not set.
TAdjustment full()
{
    TAdjustment a;
    a.mDescript.mId = 7;
    a.mDescript.mCode = Str::CStr("П-7");
    a.mDescript.mName = Str::CStr("Поправка");
    a.mDescript.mRange.mRanges = {{code("01", "02-003-01"), code("01", "02-003-09")},
                                  {code("01", "05-001-01"), code("01", "05-001-04")}};
    // The prices cover the special values as well as plain ones: -2 is the base's price, -1 is not
    // set, 0 is a real number, and the two tiny values show how each report rounds. The blank sign
    // with an empty formula in the second resource must leave the formula out.
    a.mBody.mResources = {resource("101", 1.5, -2, '*', "1.2"), resource("102", -1, 0, ' ', ""),
                          resource("103", 0.0000001, 0.00000004, '=', "2")};
    // Accrual 3 is entered before accrual 1 on purpose. Both reports are expected to list 1 first,
    // so the order comes from the accrual numbers and not from the order of filling.
    a.mBody.mNach[3].mValue = Str::CStr("2.5");
    a.mBody.mNach[1].mValue = Str::CStr("1.1");
    TGeneral& g = a.mBody.mGeneral;
    // A rate of 0 differs from the default -1: the tree prints it as "NR=0", while the RTF column
    // leaves it empty. The base of the rate, type 2, shows up as "от ОЗП" on the tree's second
    // row.
    g.mNR = 0;
    g.mNRType = 2;
    g.mAdjName = Str::CStr("с доплатой");
    g.mAdjNameMode = 1;
    g.mEI.mName = Str::CStr("100 м3");
    g.mPrice[3] = Str::CStr("12.40");
    g.mPoprav[1] = Str::CStr("1.1");
    return a;
}

// The element's rows as "name=value" lists, row 0 the element, each in the
// order the tree gives its attributes (by their names' bytes).
std::vector<QStringList> rowsOf(const CcReportElement& e)
{
    // Walking the attributes goes through non-const calls that keep a reading position, hence the
    // cast. The reset puts that position at the first attribute, so a second walk over the same
    // element gives the same list.
    const auto attributes = [](const CcReportElement& x) {
        auto& element = const_cast<CcReportElement&>(x);
        QStringList out;
        std::string name, value;
        element.ResetAttributes();
        while (element.NextAttribute(name, value))
            out << Str::CStr::fromAnsi(QByteArrayView(name)) + u'=' + Str::CStr::fromAnsi(QByteArrayView(value));
        return out;
    };
    std::vector<QStringList> rows{attributes(e)};
    for (int i = 0; i < e.ChildCount(); ++i) {
        // Rows below the element are expected to carry no tag. Checking it here covers each case
        // that compares a tree, and the loop goes one level deep: children of children are not
        // looked at.
        EXPECT_EQ(e.Child(i).Tag(), QString());
        rows.push_back(attributes(e.Child(i)));
    }
    return rows;
}

// Rows written in the order they are set, put in the order of their names (all Latin).
std::vector<QStringList> byName(std::vector<QStringList> rows)
{
    // Sorting looks at the text before the first "=" and nothing else, so "AdjName==" sorts as
    // AdjName with the value "=". Without this step the expected rows would have to be typed in
    // the tree's own attribute order.
    for (QStringList& row : rows)
        std::stable_sort(row.begin(), row.end(), [](const QString& a, const QString& b) {
            return a.section(u'=', 0, 0) < b.section(u'=', 0, 0);
        });
    return rows;
}

TEST(AdjustReportTree, AnAdjustmentsListsTakeItsRows)
{
    CcReportElement e;
    FillReportElement(full(), e, printed);
    // The lists share rows by position: the element takes the first entry of each list and child k
    // the next ones. So the first child has range 2, resource 2 and accrual 3, and the second
    // child has resource 3 alone, the other lists having ended. The name adjustment and the
    // overhead also use two rows, the sign or rate above and the text or base below. The tree
    // prints -2 and -1 as numbers.
    const std::vector<QStringList> expected = {
        {"ID=7", "Code=П-7", "Name=Поправка", "Note=", "OtDo=N:01-02-003-01 - N:01-02-003-09", "Ot=N:01-02-003-01",
         "Do=N:01-02-003-09", "AdjName==", "AdjUnit=100 м3", "NR=0", "ResCodeOld=R:С-101", "ResCodeNew=", "C1=1.5",
         "C2=-2", "ResUnit=м3", "Formula=*1.2", "Nachisl=Н1 = 1.1", "Poprav=П1 = 1.1", "Price=С3 = 12.40"},
        {"OtDo=N:01-05-001-01 - N:01-05-001-04", "Ot=N:01-05-001-01", "Do=N:01-05-001-04", "AdjName=с доплатой",
         "NR=от ОЗП", "ResCodeOld=R:С-102", "ResCodeNew=", "C1=-1", "C2=0", "ResUnit=м3", "Nachisl=Н3 = 2.5"},
        {"ResCodeOld=R:С-103", "ResCodeNew=", "C1=1e-07", "C2=4e-08", "ResUnit=м3", "Formula==2"},
    };
    EXPECT_EQ(rowsOf(e), byName(expected));
}

TEST(AdjustReportTree, WhatIsNotSetWritesNothing)
{
    struct Case {
        const char* what;
        std::function<void(TGeneral&)> set;
        std::vector<QStringList> rows;
    };
    // Five attributes are written even when empty: ID, Code, Name, Note and AdjUnit. The rest
    // appear when they are set. SP of 12.5 with no base type still opens a second row holding an
    // empty "SP=", because rate and base are a pair; a determinant with a letter but no name
    // writes nothing.
    const Case cases[] = {
        {"nothing set", [](TGeneral&) {}, {{"ID=0", "Code=", "Name=", "Note=", "AdjUnit="}}},
        {"a name adjustment added",
         [](TGeneral& g) { g.mAdjName = Str::CStr("доп."); },
         {{"ID=0", "Code=", "Name=", "Note=", "AdjName=+", "AdjUnit="}, {"AdjName=доп."}}},
        {"SP without its base",
         [](TGeneral& g) { g.mSP = 12.5; },
         {{"ID=0", "Code=", "Name=", "Note=", "AdjUnit=", "SP=12.5"}, {"SP="}}},
        {"a determinant with no text",
         [](TGeneral& g) { g.mOpred.mLetter = 'A'; },
         {{"ID=0", "Code=", "Name=", "Note=", "AdjUnit="}}},
    };
    for (const Case& c : cases) {
        // A new adjustment for each case keeps the rates at their default of -1, so an attribute
        // such as NR can come into the rows from the case's own setting and from nowhere else.
        TAdjustment a;
        c.set(a.mBody.mGeneral);
        CcReportElement e;
        FillReportElement(a, e, printed);
        EXPECT_EQ(rowsOf(e), byName(c.rows)) << c.what;
    }
    // The base names are picked by index 0 to 3. An index past the last gives an empty text
    // instead of failing, which lets a caller pass a type it does not know.
    EXPECT_EQ(GetNRSPTypeName(0), QStringLiteral("от ФОТ"));
    EXPECT_EQ(GetNRSPTypeName(3), QStringLiteral("от ЗПМ"));
    EXPECT_EQ(GetNRSPTypeName(4), QString());
}

TEST(AdjustReportTexts, EachColumnOfAFullAndOfAnEmptyAdjustment)
{
    const TAdjustment a = full();
    // The two printers differ in the second flag alone. With it set, the text before the first "-"
    // of each code is cut, so "N:01-02-003-01" becomes "02-003-01" and the prefix goes with the
    // collection.
    const AdjustReportTexts t(printed, false), noSbornik(printed, true);
    struct Case {
        const char* column;
        QString text;     // of the full adjustment
        QString expected; // by hand from full()
    };
    // List columns join their entries with line breaks and end with one blank, so three empty new
    // codes give "\n\n ". The line breaks keep the entries of neighbouring columns on the same
    // line, which is why an entry with nothing to show still takes its line. In C1 the unset -1
    // prints as a blank, as -2 does in C2.
    const Case cases[] = {
        {"02_Kod", t.TextKod(a), "П-7"},
        {"03_NAME", t.TextName(a), "Поправка"},
        {"04_NameAdj", t.TextNameAdj(a), "\t=\nс доплатой"},
        {"05_PrimAdj", t.TextPrimAdj(a), ""},
        {"06_Range", t.TextRange(a), "N:01-02-003-01 - N:01-02-003-09\nN:01-05-001-01 - N:01-05-001-04 "},
        // without what stands before the first "-"
        {"06_Range no sbornik", noSbornik.TextRange(a), "02-003-01 - 02-003-09\n05-001-01 - 05-001-04 "},
        {"07_KodesOldRes", t.TextKodesOldRes(a), "R:С-101\nR:С-102\nR:С-103 "},
        {"08_KodesNewRes", t.TextKodesNewRes(a), "\n\n "},
        {"09_EdIzmRes", t.TextEdIzmRes(a), "м3\nм3\nм3 "},
        {"10_FormulaRashRes", t.TextFormulaRashRes(a), "*1.2\n\n=2 "},
        {"11_C1Res", t.TextC1Res(a), "1.5\n \n0.0000001 "},
        {"12_C2Res", t.TextC2Res(a), " \n\n0 "}, // -2 a blank, 0 empty, 0.00000004 rounds to 0
        {"13_Nachisl", t.TextNachisl(a), "H1 = 1.1\nH3 = 2.5 "},
        {"14_EdIzmAdj", t.TextEdIzmAdj(a), "100 м3"},
        {"15_ZCHRAdj", t.TextZCHRAdj(a), "C3 = 12.40 "},
        {"16_PoprAdj", t.TextPoprAdj(a), "C1 : 1.1 "},
        {"17_OprAdj", t.TextOprAdj(a), ""},
        {"18_NaklAdj", t.TextNaklAdj(a), ""}, // 0
        {"19_SmetAdj", t.TextSmetAdj(a), ""}, // -1
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected) << c.column;

    // An empty list gives a wholly empty text, without the closing blank that a filled list ends
    // with. The name adjustment and the overhead rate of -1 are empty as well.
    const TAdjustment empty;
    for (const QString& text :
         {t.TextRange(empty), t.TextKodesOldRes(empty), t.TextKodesNewRes(empty), t.TextEdIzmRes(empty),
          t.TextFormulaRashRes(empty), t.TextC1Res(empty), t.TextC2Res(empty), t.TextNachisl(empty),
          t.TextZCHRAdj(empty), t.TextPoprAdj(empty), t.TextNameAdj(empty), t.TextNaklAdj(empty)})
        EXPECT_EQ(text, QString());

    TAdjustment b;
    b.mBody.mGeneral.mNR = 12.5;
    b.mBody.mGeneral.mAdjName = Str::CStr("доп.");
    // Mode 0 puts "+" on a line above the text and mode 1 puts "=" there; mode 2 prints the text
    // with no sign line. The cast is needed because the mode is stored in an unsigned char.
    for (const auto& [mode, expected] : {std::pair{0, "\t+\nдоп."}, std::pair{1, "\t=\nдоп."}, std::pair{2, "доп."}}) {
        b.mBody.mGeneral.mAdjNameMode = static_cast<unsigned char>(mode);
        EXPECT_EQ(AdjustReportTexts::TextNameAdj(b), QString::fromUtf8(expected)) << mode;
    }
    EXPECT_EQ(AdjustReportTexts::TextNaklAdj(b), QStringLiteral("12.5"));
}

} // namespace

namespace {

// One set of parameters and the borders it must give. The position goes to the grid alone: -1
// drops no line, 0 drops the bottom line and 1 the top one.
struct BorderCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> params; // over the defaults
    int position;
    // left, right, top, bottom as "on/width", "-" for off
    QStringList grid;
    QStringList header;
};

// Sides are read by index in the order left, right, top, bottom. The width of a side that is off
// is not compared, since it has no effect on what is drawn.
QStringList describe(const CtBorders& b)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        out << (b.Get(i).on ? QString::number(b.Get(i).width) : QStringLiteral("-"));
    return out;
}

} // namespace

TEST(AdjustReportForm, TheGridAndTheHeaderLinesFollowTheParameters)
{
    const QStringList none{"-", "-", "-", "-"}, thin{"1", "1", "1", "1"};
    // HeaderLineWidth is a choice and not a width: "1" gives lines of width 2, while "2" and "-1"
    // give none. For the grid, TablSetkaHide beats the other switches, and the vertical and
    // horizontal switches count under TablSetkaShowPart, which draws nothing when neither is set.
    const BorderCase cases[] = {
        {"the defaults: no grid, thin caption lines", {}, -1, none, thin},
        {"the whole grid, thick caption lines",
         {{"TablSetkaHide", "0"}, {"TablSetkaShowAll", "1"}, {"HeaderLineWidth", "1"}},
         -1,
         thin,
         {"2", "2", "2", "2"}},
        {"the grid hidden wins over the whole grid",
         {{"TablSetkaShowAll", "1"}, {"HeaderLineWidth", "2"}},
         -1,
         none,
         none},
        {"vertical lines only",
         {{"TablSetkaHide", "0"}, {"TablSetkaShowPart", "1"}, {"TablSetkaShowPartVert", "1"}},
         -1,
         {"1", "1", "-", "-"},
         thin},
        {"horizontal lines, position 0 drops the bottom one",
         {{"TablSetkaHide", "0"}, {"TablSetkaShowPart", "1"}, {"TablSetkaShowPartHoriz", "1"}},
         0,
         {"-", "-", "1", "-"},
         thin},
        {"the whole grid, position 1 drops the top one",
         {{"TablSetkaHide", "0"}, {"TablSetkaShowAll", "1"}, {"HeaderLineWidth", "-1"}},
         1,
         {"1", "1", "-", "1"},
         none},
        {"a part of the grid with neither direction",
         {{"TablSetkaHide", "0"}, {"TablSetkaShowPart", "1"}},
         -1,
         none,
         thin},
    };
    ui::SilentFeedback feedback;
    const std::vector<TAdjustment> adjustments;
    for (const BorderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own form, as the parameters are kept in it. The order is keys,
        // registration, then the texts of the case laid over the registered defaults; a parameter
        // not named by the case keeps its default.
        BasAdjust::CtOutFrmAdjust form(feedback, QString(), adjustments, {});
        form.SetParamKeys();
        form.RegisterParams();
        for (const auto& [key, value] : c.params)
            form.Params.Params().Get(QString::fromLatin1(key)).SetText(QString::fromLatin1(value));
        CtBorders grid, header;
        form.ApplyGridBorders(grid, c.position);
        form.ApplyHeaderLineWidth(header);
        EXPECT_EQ(describe(grid), c.grid);
        EXPECT_EQ(describe(header), c.header);
    }
}
