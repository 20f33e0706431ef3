// Source and alternative codes: the rules by collection type, the series
// prefixes by edition, the ministry form of codes.

#include "edits/EditingFixture.h"

#include "edits/TForm1SourceKod.h"
#include "ground/StateParts.h"

using namespace testing_support;

namespace {

// Adds nothing to EditingFixture, whose form the converter is built on. The tests are lists of
// inputs with the codes expected for them and write no tables of their own.
class SourceKod : public EditingFixture {};

} // namespace

TEST_F(SourceKod, SourceCodesByCollectionType)
{
    // No collection type is passed in: it follows from the code and decides the rule. The leading
    // letter is dropped in all the rules listed, and a code that cannot be split gives an empty
    // text, not the input.
    const struct {
        const char16_t* code;
        const char16_t* source;
    } cases[] = {
        {u"Х12-3456", u"123456"},            // type 3: the dash at the 3rd place goes
        {u"Х123-456", u"123-456"},           // type 3, the dash elsewhere
        {u"Ц123-45", u"23-45"},              // type 8: "1" and the dash at the 4th place
        {u"Ц141-45", u"41-45"},              // type 8
        {u"Е123-45", u"23-45"},              // type 15
        {u"Е01-01-001-01", u"01-01-001-01"}, // type 5: as it is
        {u"З1000-0001", u"2"},               // type 9
        {u"З000-1005-7", u"5.7"},            // type 9
        {u"З000-10057", u"000-10057"},       // type 9, 9 characters
        {u"", u""},
        {u"???", u""}, // cannot be split
    };
    TForm1SourceKod codes(*form, false);
    for (const auto& c : cases) {
        const QString code = QString::fromUtf16(c.code);
        EXPECT_EQ(codes.MakeSourceKod(code, QStringLiteral("G"), false), QString::fromUtf16(c.source))
            << code.toStdString();
    }
}

TEST_F(SourceKod, AGesnBaseWithKodAlterTakesTheMinistryForm)
{
    TForm1SourceKod codes(*form, false);
    // The letter goes and the first dash turns into a dot, while the dash before the last four
    // digits stays.
    EXPECT_EQ(codes.MakeSourceKod(QStringLiteral("С01.1-01.01-0001"), QStringLiteral("G"), true),
              QStringLiteral("01.1.01.01-0001"));
    // With the flag false the same code gives 123456 by the rule of type 3.
    EXPECT_EQ(codes.MakeSourceKod(QStringLiteral("Х12-3456"), QStringLiteral("G"), true), QStringLiteral("Х12-3456"))
        << "whatever its collection type; no form fits: the whole code";
}

TEST_F(SourceKod, SeriesPrefixByTypeAndEdition)
{
    // The type selects the ending and the thousands of e the series, so many rows sit on a border:
    // for type 5, 999 gives ГЭСН and 1000 ОЭСН. With mode set, an edition of 0 is treated like one
    // in the 4000s, but -5 and 10000 still give nothing. Type 11 has one prefix for the values
    // below 10000 listed here, and types 0, 9 and 12 have none.
    const struct {
        int type, e;
        bool mode;
        const char16_t* prefix;
    } cases[] = {
        {4, 4500, false, u"ФССЦ"},  {4, 9500, false, u"ССЦ"},    {4, 0, false, u""},
        {4, 0, true, u"ФССЦ"},      {4, 5000, false, u"ОССЦ"},   {4, 8999, false, u"ТССЦ"},
        {3, 1, false, u"СЭМ"},      {3, 4000, false, u"ФСЭМ"},   {10, 7000, false, u"ТССЦпг"},
        {5, 999, false, u"ГЭСН"},   {5, 1000, false, u"ОЭСН"},   {6, 2500, false, u"ТЭСНр"},
        {7, 3999, false, u"ИЭСНм"}, {8, 4999, false, u"ФЕРп"},   {15, 6999, false, u"ОЕРрр"},
        {16, 7000, false, u"ТЕРэ"}, {17, 9999, false, u"ИЕРмр"}, {19, 0, true, u"ФЕРмр"},
        {5, 0, false, u""},         {5, -5, true, u""},          {5, 10000, false, u""},
        {11, 0, false, u"ВрСНиРс"}, {11, -5, false, u"ВрСНиРс"}, {11, 9999, false, u"ВрСНиРс"},
        {11, 10000, false, u""},    {9, 4500, true, u""},        {12, 4500, false, u""},
        {0, 4500, false, u""},      {4, 10000, true, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1SourceKod::SeriesPrefix(c.type, c.e, c.mode), QString::fromUtf16(c.prefix))
            << c.type << " " << c.e << " " << c.mode;
}

TEST_F(SourceKod, AlternativeCodesJoinPrefixAndSource)
{
    TForm1SourceKod codes(*form, false);
    QString src, alt;
    // The blank after 4500 must not keep the edition from being read as a number.
    codes.MakeSrcAndAlterKod(QStringLiteral("С101-1234"), QStringLiteral("4500 "), src, alt);
    EXPECT_EQ(src, QStringLiteral("101-1234"));
    EXPECT_EQ(alt, QStringLiteral("ФССЦ 101-1234"));
    codes.MakeSrcAndAlterKod(QStringLiteral("С101-1234"), QStringLiteral("10000"), src, alt);
    EXPECT_EQ(alt, QStringLiteral("101-1234")) << "no prefix: the source alone";
    // src and alt still hold the results of the call before, so empty texts show that both are
    // overwritten and that the prefix is not written alone.
    codes.MakeSrcAndAlterKod(QStringLiteral("???"), QStringLiteral("4500"), src, alt);
    EXPECT_EQ(src, QString());
    EXPECT_EQ(alt, QString());
}
