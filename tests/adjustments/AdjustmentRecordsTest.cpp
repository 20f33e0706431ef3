// The records of an adjustment, the parameter block the editor shares with
// its driver, and the number texts of the editor.

#include "adjustments/Adjustment.h"
#include "adjustments/NumberTexts.h"
#include "adjustments/TAdjustGlobalParametrs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace BasAdjust;

namespace {

// Rates start at -1 because 0 is a valid rate that a user can enter. Code that tests a rate for
// "set" has to compare with -1; a test for zero would lose an overhead of 0.
TEST(AdjustmentRecords, DefaultsAreNotSetNotZero)
{
    const TAdjustment a;
    EXPECT_EQ(a.mDescript.mId, 0);
    EXPECT_TRUE(a.mDescript.mCode.isEmpty() && a.mDescript.mName.isEmpty() && a.mDescript.mNote.isEmpty());
    EXPECT_EQ(a.mDescript.mRange.Count(), 0);
    EXPECT_TRUE(a.mBody.mResources.empty());
    EXPECT_TRUE(a.mBody.mNach.empty());
    const TGeneral& g = a.mBody.mGeneral;
    for (double v : {g.mNR, g.mSP, g.mZimTrud, g.mZimMat})
        EXPECT_EQ(v, -1.0);
    EXPECT_EQ(g.mNRType, -1);
    EXPECT_EQ(g.mSPType, -1);
    EXPECT_EQ(g.mAdjNameMode, 0);
    EXPECT_EQ(g.mAdjNoteMode, 0);
    EXPECT_EQ(g.mOpred.mLetter, 0);
    const TResource r;
    // An unset sign is a blank character and not a null one, and the formula counts as present
    // once the sign is something else. A record that starts with a null sign would therefore read
    // as having a formula.
    EXPECT_EQ(r.mSign, ' ');
    EXPECT_FALSE(r.HasFormula()) << "a blank sign and no formula";
    EXPECT_EQ(r.mC1, -1.0);
}

// Each container of the copy is changed in two ways, by altering an entry it shares in content
// with the source and by adding a new one. If the copy shared storage with the source, one of the
// checks on the source would fail.
TEST(AdjustmentRecords, ACopyIsDeep)
{
    TAdjustment source;
    source.mDescript.mCode = QStringLiteral("П-1");
    TRangeBody range;
    range.mBegin.SetPart(1, QStringLiteral("Е"));
    range.mEnd = range.mBegin;
    source.mDescript.mRange.mRanges.push_back(range);
    source.mBody.mResources.push_back(TResource());
    source.mBody.mNach[3].mValue = QStringLiteral("1.5");

    TAdjustment copy = source;
    copy.mDescript.mRange.mRanges[0].mBegin.SetPart(2, QStringLiteral("01"));
    copy.mDescript.mRange.mRanges.push_back(range);
    copy.mBody.mResources[0].mFormula = QStringLiteral("2*x");
    copy.mBody.mNach[3].mValue = QStringLiteral("9");
    copy.mBody.mNach[4].mValue = QStringLiteral("1");

    EXPECT_EQ(source.mDescript.mRange.Count(), 1);
    // Part 2 was set on the copied range alone. The source's lower bound must still hold just part
    // 1, which shows that the parts inside a code are copied too and not only the list of ranges.
    EXPECT_FALSE(source.mDescript.mRange.Begin(0).Contains(2));
    EXPECT_TRUE(source.mBody.mResources[0].mFormula.isEmpty());
    EXPECT_EQ(source.mBody.mNach.size(), 1u);
    EXPECT_EQ(source.mBody.mNach[3].mValue, QStringLiteral("1.5"));

    // Self-assignment must not empty the lists before it reads them. The copy still has its two
    // ranges: the one it came with and the one appended above.
    copy = copy; // assignment to itself changes nothing
    EXPECT_EQ(copy.mDescript.mRange.Count(), 2);
}

TEST(AdjustmentRecords, ClearReturnsToTheDefaults)
{
    TAdjustment a;
    a.mDescript.mId = 7;
    a.mDescript.mNote = QStringLiteral("примечание");
    a.mDescript.mRange.mRanges.resize(2);
    // The reference stays bound to the same general part through Clear(), so the checks below read
    // the cleared record itself. Two of the rates are set to 0 first, to tell a reset to -1 from
    // one that merely zeroes the numbers.
    TGeneral& g = a.mBody.mGeneral;
    g.mNR = 0;
    g.mSP = 12.5;
    g.mZimTrud = 0;
    g.mZimMat = 3;
    g.mNRType = 2;
    g.mAdjNameMode = 1;
    g.mPrice[1] = QStringLiteral("10");
    g.mEI = {QStringLiteral("01"), QStringLiteral("м")};
    g.mOpred = {'a', QStringLiteral("определитель")};
    a.mBody.mResources.resize(3);
    a.Clear();
    EXPECT_EQ(a.mDescript.mId, 0);
    EXPECT_TRUE(a.mDescript.mNote.isEmpty());
    EXPECT_EQ(a.mDescript.mRange.Count(), 0);
    EXPECT_TRUE(a.mBody.mResources.empty());
    for (double v : {g.mNR, g.mSP, g.mZimTrud, g.mZimMat})
        EXPECT_EQ(v, -1.0) << "not 0";
    EXPECT_EQ(g.mNRType, -1);
    EXPECT_EQ(g.mAdjNameMode, 0);
    EXPECT_TRUE(g.mPrice.empty());
    EXPECT_TRUE(g.mEI.mCode.isEmpty() && g.mEI.mName.isEmpty());
    EXPECT_EQ(g.mOpred.mLetter, 0);
}

TEST(AdjustmentRecords, UnitsAreEqualByTheirKey)
{
    struct Case {
        TEI a, b;
        bool equal;
    };
    // The code alone decides and the name is ignored: "м" and "метр" under "01" are one unit.
    // Codes compare exactly, so "01" and "01 " differ, and a code read from a padded field has to
    // be trimmed before it is compared.
    const Case cases[] = {
        {{"01", "м"}, {"01", "метр"}, true},
        {{"01", "м"}, {"02", "м"}, false},
        {{"", ""}, {"", "м"}, true},
        {{"01", "м"}, {"01 ", "м"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.mCode.toStdString() << " / " << c.b.mCode.toStdString();
}

TEST(AdjustmentRecords, ResourcePricesKeepTheBasePriceApartFromNotSet)
{
    TResource r;
    // The marker -2 stands for the base's price and -1 for a price that is not set, so the two
    // must stay distinct. Setting the sign is enough for HasFormula(), even while the formula text
    // is empty.
    r.mC1 = -2.0;
    EXPECT_NE(r.mC1, r.mC2);
    r.mSign = '*';
    EXPECT_TRUE(r.HasFormula());
}

TEST(AdjustGlobalParametrs, TheKindChoosesTheTableOfGlobalParameters)
{
    struct Case {
        char kind;
        const char* table;
    };
    // Two kinds have a table of their own, '4' and 'G'. The others tried here, the unknown 'X'
    // among them, fall to the table of 'M', so an unknown kind raises no error.
    const Case cases[] = {{'4', "DOP\\h00_loc.dbf"},
                          {'G', "DOP\\h00_gesn.dbf"},
                          {'M', "DOP\\h00_mtsn.dbf"},
                          {'1', "DOP\\h00_mtsn.dbf"},
                          {'X', "DOP\\h00_mtsn.dbf"}};
    for (const Case& c : cases) {
        TAdjustGlobalParametrs p;
        // The folder has to be known before the kind, because SetTypeNB() builds the path of the
        // global table from it. The name is appended as it stands, backslash included, so the
        // folder must end with its own separator.
        p.SetPathToSMD(QStringLiteral("/nb/SMD/"));
        p.SetTypeNB(c.kind);
        EXPECT_EQ(p.GetTypeNB(), c.kind);
        EXPECT_EQ(p.GetPathToGlobal(), QStringLiteral("/nb/SMD/") + QString::fromLatin1(c.table)) << c.kind;
    }
}

TEST(AdjustGlobalParametrs, AKindWithoutDictionariesIsAnErrorAfterItIsTaken)
{
    TAdjustGlobalParametrs p;
    EXPECT_EQ(p.GetTypeNB(), 'G') << "a fresh block";
    EXPECT_TRUE(p.GetPathToNB().isEmpty() && p.GetNach().empty() && p.GetEI().empty() && p.GetOpred().empty());
    EXPECT_FALSE(p.GetAddRecord());
    // A recognisable value is put in first, so the check after the error can tell an untouched
    // path from one that was cleared or half built.
    p.SetPathToGlobal(QStringLiteral("before"));
    try {
        p.SetTypeNB('4');
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Module: GlobalParametr\nfunction:TAdjustGlobalParametrs::SetTypeNB\nline:68\n"
                                 "Нет значения mPathToSMD!"));
    }
    // The kind is assigned before the folder is looked at. After the error the block therefore
    // holds the new kind '4' beside the old path, and a caller that goes on has to set the folder
    // and the kind again.
    EXPECT_EQ(p.GetTypeNB(), '4');
    EXPECT_EQ(p.GetPathToGlobal(), QStringLiteral("before"));
}

TEST(AdjustGlobalParametrs, ListsAreReplacedWhole)
{
    TAdjustGlobalParametrs p;
    p.SetNach({{9, {}}});
    // The second call replaces the first list instead of merging into it: number 9 is gone and 1
    // to 3 are there. Handing over an empty list, as done for the units, clears what was held.
    p.SetNach({{1, {"НР", "1", ""}}, {2, {"СП", "2", ""}}, {3, {"Зим", "3", ""}}});
    ASSERT_EQ(p.GetNach().size(), 3u);
    EXPECT_EQ(p.GetNach().count(9), 0u);
    p.SetEI({{"01", "м"}});
    p.SetEI({});
    EXPECT_TRUE(p.GetEI().empty());
    p.SetOpred({{'a', "А"}, {'b', "Б"}});
    ASSERT_EQ(p.GetOpred().size(), 2u);
    EXPECT_EQ(p.GetOpred()[1].mLetter, 'b');
    // Both calls return the same object, so what one user of the block sets stays visible to the
    // next one. The lists that a driver fills while binding can be read here after its editor has
    // closed.
    EXPECT_EQ(&GetAdjustGlobalParametrs(), &GetAdjustGlobalParametrs()) << "one block a process";
}

TEST(AdjustNumberTexts, NumbersHaveOneSeparatorAndNoBlanks)
{
    struct Case {
        const char* text;
        bool number;
        double value; // TextToDouble with the default -7
    };
    // A number is an optional sign, at least one digit and at most one separator, which may be a
    // comma or a point and may stand first or last. Exponents and blanks are refused. The default
    // of -7 is not the value of any accepted text, so a refusal cannot be mistaken for a result.
    const Case cases[] = {
        {"-5", true, -5},     {"1,5", true, 1.5}, {".5", true, 0.5}, {"5.", true, 5},
        {"7", true, 7},       {"+3", true, 3},    {"", false, -7},   {"+", false, -7},
        {"1.2.3", false, -7}, {"1e5", false, -7}, {" 5", false, -7}, {"5 ", false, -7},
        {"1,2.3", false, -7}, {"x", false, -7},   {"-", false, -7},  {"12,25", true, 12.25},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(IsNumberText(text), c.number) << c.text;
        EXPECT_EQ(TextToDouble(text, -7), c.value) << c.text;
    }
    QString t = QStringLiteral("1,2,3");
    // Each comma is replaced, in place, with no check of the outcome: "1,2,3" becomes "1.2.3",
    // which IsNumberText() refuses. Converting a text does not make it a number.
    CommaToPoint(t);
    EXPECT_EQ(t, QStringLiteral("1.2.3"));
    EXPECT_TRUE(IsDigitChar(u'0') && IsDigitChar(u'9') && !IsDigitChar(u'a'));
}

} // namespace
