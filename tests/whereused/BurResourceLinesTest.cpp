// The resource lines of an enlarged rate read into codes and quantities: one
// table of lines in order (the running quantity passes from line to line),
// each stored resource and each protocol text worked by hand from the rules
// of the lines' first column; a quantity that is no number.
#include "whereused/BurResourceLines.h"

#include "platform/base/Exceptions.h"

#include <gtest/gtest.h>

namespace {

using Line = TNormForDornelReader::CsNorm::CsResource;

Line line(const char16_t* c1, const char16_t* c2, const char16_t* c4)
{
    return {QString::fromUtf16(c1), QString::fromUtf16(c2), QString(), QString::fromUtf16(c4)};
}

TEST(BurResourceLines, CodesAndQuantitiesByTheFirstColumn)
{
    const std::vector<Line> lines = {
        line(u"1", u"Затраты труда рабочих", u"12,5"),   // the labour quantity runs: 12.5
        line(u"1.1", u"Средний разряд работы", u"3,8"),  // з1-1038 with 12.5
        line(u"91-01-001", u"Экскаватор", u"20,1"),      // "-" third: х
        line(u"1-100-38", u"Затраты труда", u"5"),       // "-" second: з
        line(u"101-0001", u"Материал", u""),             // "-" fourth: с; empty: "П"
        line(u"12-34", u"Короткий код", u"2"),           // five characters, last a digit
        line(u"1.1", u"Средний разряд работы", u"4"),    // nothing runs after a rejected line
        line(u"2", u"Затраты  труда\nмашинистов", u"0"), // compressed name; zero: "0"
        line(u"1.1", u"средний разряд рабочих", u"4"),   // after a stored resource: its "0"; 4 -> 4.0
        line(u"400001", u"Машина", u"1"),                // no "-": х and a "-" before the third
        line(u"Н01", u"Неучтенный ресурс", u"2"),
        line(u"Н", u"Неучтенный ресурс", u"3"), // one character: nothing
        line(u"", u"Пустой код", u"7"),
        line(u"2", u"Прочие затраты", u"1"),
        line(u"1", u"Прочие затраты", u"1"),
        line(u"123А", u"Код с буквой", u"3"), // digits but the last: no "-", х
        line(u"1-2-3-4-5", u"Длинный код", u"1"),
        line(u"12345-6", u"Поздний дефис", u"1"), // first "-" sixth
        line(u"-12345", u"Дефис первым", u"1"),
        line(u"1.1", u"Средний разряд работы", u"3,85"), // no grade of that form
    };
    const BurResourceLines read = ReadBurResourceLines(lines);
    EXPECT_EQ(read.resources, (std::vector<BurResource>{
                                  {QStringLiteral("з1-1038"), QStringLiteral("12.5")},
                                  {QStringLiteral("х91-01-001"), QStringLiteral("20.1")},
                                  {QStringLiteral("з1-100-38"), QStringLiteral("5")},
                                  {QStringLiteral("с101-0001"), QStringLiteral("П")},
                                  {QStringLiteral("З1000-0001"), QStringLiteral("0")},
                                  {QStringLiteral("з1-1040"), QStringLiteral("0")},
                                  {QStringLiteral("х40-0001"), QStringLiteral("1")},
                                  {QStringLiteral("Н01"), QStringLiteral("2")},
                                  {QStringLiteral("х12-3А"), QStringLiteral("3")},
                                  {QStringLiteral("з1-2-3-4-5"), QStringLiteral("1")},
                              }));
    const QString notStored = QStringLiteral(" [РЕСУРС НЕ ВНЕСЕН В РЕСУРСНУЮ ЧАСТЬ]");
    EXPECT_EQ(read.log, (QStringList{
                            QStringLiteral("недопустимый код ресурса  12-34") + notStored,
                            QStringLiteral("не идентифицирован ресурс 1.1") + notStored,
                            QStringLiteral("не идентифицирован ресурс 2") + notStored,
                            QStringLiteral("не идентифицирован ресурс 1") + notStored,
                            QStringLiteral("недопустимый код ресурса  12345-6") + notStored,
                            QStringLiteral("недопустимый код ресурса  -12345") + notStored,
                            QStringLiteral("не идентифицирован ресурс 1.1") + notStored,
                        }));
}

TEST(BurResourceLines, AQuantityThatIsNoNumberIsRefused)
{
    EXPECT_THROW(ReadBurResourceLines({line(u"91-01-001", u"Экскаватор", u"1x2")}), EBaseLocExcept);
    // No digits at all reads as empty.
    EXPECT_EQ(ReadBurResourceLines({line(u"91-01-001", u"Экскаватор", u"-")}).resources,
              (std::vector<BurResource>{{QStringLiteral("х91-01-001"), QStringLiteral("П")}}));
}

} // namespace
