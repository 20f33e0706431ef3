// Typed codes into stored keys on the kinds G, M and 4, with the library of
// the build's program folder.

#include "domain/ResursKodParser.h"

#include "core/TCommonDLL.h"
#include "platform/commondll/CodeBytes.h"

#include <gtest/gtest.h>

using commondll_test::hex;
using commondll_test::oem;

namespace {

struct StageProgramDir {
    StageProgramDir() { TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_TEST_PROGRAM_DIR)); }
    ~StageProgramDir() { TCommonDLL::SetProgramDir(QString()); }
};

class ResursKodParserTest : public ::testing::Test {
protected:
    std::optional<QByteArray> key(char kind, const QString& code, const QString& baseType = QString())
    {
        const auto parts =
            kod::ParseResursKod(dll, code, kind, baseType.isEmpty() ? QString(QChar::fromLatin1(kind)) : baseType);
        if (!parts)
            return std::nullopt;
        EXPECT_EQ(parts->tip.size(), 1) << code.toStdString();
        EXPECT_EQ(parts->sbor.size(), 3) << code.toStdString();
        EXPECT_EQ(parts->tabl.size(), 3) << code.toStdString();
        EXPECT_EQ(parts->poz.size(), 3) << code.toStdString();
        return parts->joined();
    }

    StageProgramDir programDir;
    TCommonDLL dll;
};

} // namespace

TEST_F(ResursKodParserTest, CanonicalCodesBecomeTheirKeys)
{
    struct Case {
        char kind;
        QString code;
        QByteArray key;
    };
    const Case cases[] = {
        {'G', "З1000-0001", oem("З") + hex("11 65 55 11 11 20 55 56 20")},
        {'G', "с999-1000-п", oem("с") + hex("11 1E EE 65 55 20 11 11 AF")},
        {'G', "С12.3-45.67-0001", oem("С") + hex("11 67 48 9A 4B 37 55 56 20")},
        {'G', "Х12-34.56", oem("Х") + hex("11 11 67 89 4A 36 11 11 20")},
        {'G', "Е01-01-001-01", oem("Е") + hex("11 11 56 56 55 31 11 56 20")},
        {'G', "У05-12-003", oem("У") + hex("11 11 5A 67 55 33 11 11 20")},
        // A missing leading zero is another code with a key of its own.
        {'G', "З1000-1", oem("З") + hex("11 65 55 11 11 20 11 16 20")},
        {'G', "Е1-01-001-01", oem("Е") + hex("11 11 16 56 55 31 11 56 20")},
        {'M', "Е1.23", oem("Е") + hex("16 11 78 11 11 20 11 11 20")},
        {'M', "С1.99-1-1", oem("С") + hex("16 11 EE 11 16 20 11 16 20")},
        {'M', "с1.99-100-п", oem("с") + hex("16 11 EE 16 55 20 11 11 AF")},
        {'M', "У5.12-3-4", oem("У") + hex("1A 11 67 11 18 20 11 19 20")},
        {'4', "Е5", oem("Е") + hex("11 11 1A 20 11 11 11 11 20")},
        {'4', "Е5-а", oem("Е") + hex("11 11 1A A0 11 11 11 11 20")},
        {'4', "Е5-Б-12-3", oem("Е") + hex("11 11 1A 81 11 67 11 18 20")},
        {'4', "Е05", oem("Е") + hex("11 11 5A 20 11 11 11 11 20")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(key(c.kind, c.code), std::optional(c.key)) << c.kind << ' ' << c.code.toStdString();
}

TEST_F(ResursKodParserTest, CodesNotInTheirCanonicalFormAreRefused)
{
    struct Case {
        char kind;
        QString code;
    };
    const Case cases[] = {
        {'G', "Е01 "},          // a trailing blank
        {'G', " Е01"},          // a leading blank
        {'G', "З1000 -0001"},   // a blank inside
        {'G', "С101-0001-"},    // a trailing dash
        {'G', "С101-1234-"},    // a table printed with its dash
        {'G', "Т03-22-01-001"}, // a norm letter only in the 2022 mode
        {'G', ""},
        {'M', "С199-1-1"},
        {'M', "С1.99-1-1-"},
        {'M', "С1.99-1-1 "},
        {'4', "Е5-"},
        {'4', "Е5 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(key(c.kind, c.code), std::nullopt) << c.kind << " '" << c.code.toStdString() << "'";
}

TEST_F(ResursKodParserTest, NameProductAndAbcCodesAreNeverRefused)
{
    const QByteArray blanks = QByteArray(6, ' ');
    struct Case {
        char kind;
        QString baseType;
        QString code;
        QByteArray key;
    };
    const Case cases[] = {
        // "н": the collection right-aligned and packed, blank table and position,
        // the letter's case kept.
        {'G', "G", "н123", oem("н") + hex("11 16 78") + blanks},
        {'G', "G", "Н123", oem("Н") + hex("11 16 78") + blanks},
        {'M', "M", "н11", oem("н") + hex("11 11 66") + blanks},
        {'4', "4", "н11", oem("н") + hex("11 11 66") + blanks},
        {'G', "G", "н", oem("н") + hex("11 11 11") + blanks},
        // Only the first six characters after the letter count.
        {'G', "G", "н12345678", oem("н") + hex("67 89 AB") + blanks},
        // "а" is an ABC code only when the open base is of type "4", whatever
        // the kind of the code's base.
        {'4', "4", "А004512", oem("А") + hex("55 9A 67") + blanks},
        {'G', "4", "а004512", oem("а") + hex("55 9A 67") + blanks},
        {'4', "G", "А004512", oem("А") + hex("55 9A 67 20 11 11 11 11 20")},
        // "о": the first ten digits, filled with "0" to fourteen.
        {'G', "G", "о1234567", oem("о") + hex("67 89 AB C5 55 55 55 11 11")},
        {'M', "M", "О123456789012", oem("О") + hex("67 89 AB CD E5 55 55 11 11")},
        {'4', "4", "о123", oem("о") + hex("67 85 55 55 55 55 55 11 11")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(key(c.kind, c.code, c.baseType), std::optional(c.key))
            << c.kind << ' ' << c.baseType.toStdString() << ' ' << c.code.toStdString();
}

TEST_F(ResursKodParserTest, AStarKeyIsTakenAsItStands)
{
    for (const char kind : {'G', 'M', '4'})
        EXPECT_EQ(key(kind, "*ABCDEFGHI"), std::optional(QByteArray("*ABCDEFGHI"))) << kind;
}

TEST(ResursKodKeys, LookAlikesBecomeCyrillicAndTheCommaAPoint)
{
    const QString typed = QStringLiteral("EeTtOoPpAaMmHhKkXxCcBb{[Jj,");
    const QString wanted = QStringLiteral("ЕеТтОоРрАаМмНнКкХхСсВвХхОо.");
    for (int i = 0; i < typed.size(); ++i)
        EXPECT_EQ(kod::ConvertKodChar(typed[i]), wanted[i]) << i;
    for (const QChar c : QStringLiteral("Dd1-.;Ж* "))
        EXPECT_EQ(kod::ConvertKodChar(c), c);
}
