#include "desk/CalcFormulas.h"

#include "platform/base/CodePage.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

TEST(CalcFormulas, Evaluates)
{
    const struct {
        const char* expression;
        const char* result;
    } cases[] = {{"2+2*2", "6"}, {"2^10", "1024"}, {"(1+2)*3", "9"}, {"-2.5+1", "-1.5"}, {"7/2", "3.5"}};
    for (const auto& c : cases) {
        const calc::Result r = calc::Evaluate(QString::fromLatin1(c.expression));
        EXPECT_TRUE(r.ok) << c.expression;
        EXPECT_EQ(r.text, QString::fromLatin1(c.result)) << c.expression;
    }
    const calc::Result third = calc::Evaluate("1/3");
    ASSERT_TRUE(third.ok);
    EXPECT_TRUE(third.text.startsWith("0.33333333333333")) << third.text.toStdString();
}

TEST(CalcFormulas, AnOpenBracketIsAnErrorWithItsPlace)
{
    const calc::Result r = calc::Evaluate("2*(3+4");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.errorText.isEmpty());
    EXPECT_GE(r.errorPos, 0);
    EXPECT_LT(r.errorPos, 6);
    EXPECT_GT(r.errorLen, 0);
}

TEST(CalcFormulas, LoadsLinesOf1251WithLineBreaks)
{
    TempDir dir;
    const QString file = dir.file("calc.cfg");
    EXPECT_TRUE(calc::LoadFormulas(file).isEmpty()) << "no file";
    const QByteArray longLine(300, '1');
    ASSERT_TRUE(writeFile(file, "1+1\r\n" + CodePage::toAnsi(u"2*х") + "\r\n\r\n" + longLine + "\r\n3+3\n4+4"));
    const QStringList f = calc::LoadFormulas(file);
    ASSERT_EQ(f.size(), 6);
    EXPECT_EQ(f[0], "1+1");
    EXPECT_EQ(f[1], "2*х");
    EXPECT_EQ(f[2], "");
    EXPECT_EQ(f[3], QString(298, u'1')) << "a long line comes in pieces";
    EXPECT_EQ(f[4], "11");
    EXPECT_EQ(f[5], "3+3") << "the last line without a line break is not taken";
}

TEST(CalcFormulas, SavesANewFormulaOnce)
{
    TempDir dir;
    const QString file = dir.file("Kalmora/calc.cfg");
    ASSERT_TRUE(QDir().mkpath(dir.file("Kalmora")));
    EXPECT_TRUE(calc::SaveFormula(file, "2*(а+1)"));
    EXPECT_FALSE(calc::SaveFormula(file, "2*(А+1)")) << "another letter case is the same formula";
    EXPECT_TRUE(calc::SaveFormula(file, "3+3"));
    EXPECT_EQ(readFile(file), CodePage::toAnsi(u"2*(а+1)\r\n3+3\r\n"));
    EXPECT_EQ(calc::LoadFormulas(file), (QStringList{"2*(а+1)", "3+3"}));
    EXPECT_FALSE(calc::SaveFormula(dir.file("missing/calc.cfg"), "1")) << "cannot be written";
}

} // namespace
