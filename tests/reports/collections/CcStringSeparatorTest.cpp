/*
 * Checks how a list of names is cut into consecutive blocks, each with a head of shared leading
 * words and the remainders of its names. The nested result is mostly flattened to one string a
 * block, so that expectations read as plain text. A table of cases shows what the settings change,
 * and random lists show that no name is lost, moved or altered. The remaining tests cover the word
 * helpers, loading settings from a file and using one splitter twice. Settings go in before
 * Separate, which takes the names and fills a result owned by the caller.
 */
#include "reports/collections/CcStringSeparator.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using PrintSbor::CcStringSeparator;
using PrintSbor::SeparatorError;

namespace {

// A result as text: "first|head: index=text; index=text" a block.
std::vector<std::string> Blocks(const CcStringSeparator::Result& result)
{
    std::vector<std::string> out;
    for (const auto& block : result) {
        // A block without a head still prints its bar and colon, and the last name also ends with
        // a semicolon: "0|: 0=А б; 1=В г;".
        QString line = QString::number(block.First) + "|" + block.Head + ":";
        for (const auto& name : block.Names)
            line += " " + QString::number(name.Index) + "=" + name.Text + ";";
        out.push_back(line.toStdString());
    }
    return out;
}

// Each call makes its own splitter, so no setting leaks from one case into the next.
std::vector<std::string> Split(const std::vector<Str::CStr>& names, const QStringList& settings = {})
{
    CcStringSeparator s;
    s.ApplySettings(settings);
    CcStringSeparator::Result result;
    s.Separate(names, result);
    return Blocks(result);
}

// Every name once, in list order.
void ExpectListOrder(const CcStringSeparator::Result& result, int count)
{
    // The counter runs on across blocks and is not restarted, so a skipped, repeated or swapped
    // name breaks the sequence.
    int next = 0;
    for (const auto& block : result) {
        // Has to come before front(), which is undefined on an empty list. A failed ASSERT leaves
        // only this helper; the calling test goes on.
        ASSERT_FALSE(block.Names.empty());
        EXPECT_EQ(block.First, block.Names.front().Index);
        for (const auto& name : block.Names)
            ASSERT_EQ(name.Index, next++);
    }
    EXPECT_EQ(next, count);
}

using V = std::vector<std::string>;

} // namespace

TEST(CcStringSeparator, WorkedExampleOfDefaultSettings)
{
    CcStringSeparator s;
    CcStringSeparator::Result result;
    std::vector<int> progress;
    s.Separate({"Бетон тяжелый класс B15", "Бетон тяжелый класс B20", "Бетон легкий", "Раствор цементный М100",
                "Раствор цементный М150", "Щебень", "Песок"},
               result, [&](int i) { progress.push_back(i); });
    // The first three names share "Бетон", but only the first two share "Бетон тяжелый класс", so
    // the third gets a block of its own. A lone name has no head and keeps its full text.
    EXPECT_EQ(Blocks(result), (V{"0|Бетон тяжелый класс: 0=B15; 1=B20;", "2|: 2=Бетон легкий;",
                                 "3|Раствор цементный: 3=М100; 4=М150;", "5|: 5=Щебень;", "6|: 6=Песок;"}));
    // The first index of each run or name of the whole list, then the count.
    EXPECT_EQ(progress, (std::vector<int>{0, 3, 5, 6, 7}));
}

// Settings are written as lines of a key, a blank and a value, and the expected blocks in the form
// that Blocks gives.
struct Case {
    const char* what;
    std::vector<Str::CStr> names;
    QStringList settings;
    V expected;
};

class SeparatorCases : public testing::TestWithParam<Case> {};

TEST_P(SeparatorCases, GiveTheBlocks)
{
    // The description is streamed because the generated test names carry only a case number.
    EXPECT_EQ(Split(GetParam().names, GetParam().settings), GetParam().expected) << GetParam().what;
}

// Neighbouring cases often repeat the same names with one setting changed, so that the difference
// in the blocks shows that setting alone. For the two cable names the shared words are "Кабель
// 3х2,5"; by default the head steps back to "Кабель", and only with the number test off does it
// keep the number. Keep such pairs together when changing a rule. Where a head would use up a
// whole name, as with two equal names "А Б В", it gives back the last word.
INSTANTIATE_TEST_SUITE_P(
    Rules, SeparatorCases,
    testing::Values(
        Case{"empty list", {}, {}, {}},
        Case{"no shared first word: one block without a head", {"А б", "В г", "Д"}, {}, {"0|: 0=А б; 1=В г; 2=Д;"}},
        Case{"runs below the minimum size are not split",
             {"А б", "А в", "Г"},
             {"MinBlockSize 3"},
             {"0|: 0=А б; 1=А в; 2=Г;"}},
        Case{"one run reaches the minimum size: every run of two becomes a block",
             {"А б", "А в", "А г", "Д е", "Д ж"},
             {"MinBlockSize 3"},
             {"0|А: 0=б; 1=в; 2=г;", "3|Д: 3=е; 4=ж;"}},
        Case{"differ in the last word only", {"А б в г", "А б в д"}, {}, {"0|А б в: 0=г; 1=д;"}},
        Case{"identical names keep a word", {"А Б В", "А Б В"}, {}, {"0|А Б: 0=В; 1=В;"}},
        Case{"a head does not end with a number",
             {"Кабель 3х2,5 в трубе", "Кабель 3х2,5 на лотке"},
             {},
             {"0|Кабель: 0=3х2,5 в трубе; 1=3х2,5 на лотке;"}},
        Case{"TestNumbers off",
             {"Кабель 3х2,5 в трубе", "Кабель 3х2,5 на лотке"},
             {"TestNumbers Yes"},
             {"0|Кабель 3х2,5: 0=в трубе; 1=на лотке;"}},
        Case{"a last word ends the search",
             {"Укладка в траншею 1 м", "Укладка в траншею 2 м"},
             {"LastWord в"},
             {"0|Укладка: 0=в траншею 1 м; 1=в траншею 2 м;"}},
        Case{"without the last word",
             {"Укладка в траншею 1 м", "Укладка в траншею 2 м"},
             {},
             {"0|Укладка в траншею: 0=1 м; 1=2 м;"}},
        Case{"a last word is lower-cased",
             {"Укладка в траншею 1 м", "Укладка в траншею 2 м"},
             {"LastWord В"},
             {"0|Укладка: 0=в траншею 1 м; 1=в траншею 2 м;"}},
        Case{"a last word counts only for short remainders",
             {"Укладка в траншею 1 м", "Укладка в траншею 2 м"},
             {"LastWord в", "LastWordsCount 3"},
             {"0|Укладка в траншею: 0=1 м; 1=2 м;"}},
        Case{"a last symbol ties the head to its clause",
             {"Бетон тяжелый, класс B15", "Бетон тяжелый, класс B20"},
             {"LastSymbol ,"},
             {"0|Бетон тяжелый,: 0=класс B15; 1=класс B20;"}},
        Case{"without the last symbol",
             {"Бетон тяжелый, класс B15", "Бетон тяжелый, класс B20"},
             {},
             {"0|Бетон тяжелый, класс: 0=B15; 1=B20;"}},
        Case{"an empty last symbol line is ignored",
             {"Бетон тяжелый, класс B15", "Бетон тяжелый, класс B20"},
             {"LastSymbol"},
             {"0|Бетон тяжелый, класс: 0=B15; 1=B20;"}},
        Case{"block type true cuts a block of one run and one lone name",
             {"А б в", "А б г", "А д", "Е"},
             {},
             {"0|А б: 0=в; 1=г;", "2|: 2=А д;", "3|: 3=Е;"}},
        Case{"block type false leaves it whole",
             {"А б в", "А б г", "А д", "Е"},
             {"BlockType False"},
             {"0|А: 0=б в; 1=б г; 2=д;", "3|: 3=Е;"}},
        Case{"blanks are normalised", {"  А   б ", "А\tб  в"}, {}, {"0|: 0=А б; 1=А\tб в;"}},
        Case{"an empty name keeps its place",
             {"А б", "", "А в", "А г"},
             {},
             {"0|: 0=А б;", "1|: 1=;", "2|А: 2=в; 3=г;"}},
        Case{"a one-word first name of a run stays at its place",
             {"Бетон", "Бетон тяжелый М1", "Бетон тяжелый М2", "Бетон легкий"},
             {},
             {"0|: 0=Бетон;", "1|Бетон тяжелый: 1=М1; 2=М2;", "3|: 3=Бетон легкий;"}}));

TEST(CcStringSeparator, EveryNameOnceInListOrder)
{
    // Names from a few shared words, so that runs, heads and lone names mix.
    const QStringList words{"А", "Б", "В", "1", "в", "к,", ""};
    // The fixed seed gives the same lists on each run, so a failure can be repeated.
    std::mt19937 random(20261229);
    // Used in turn by round number, 750 rounds each; the empty entry keeps the defaults.
    const QStringList settings[] = {{}, {"BlockType False"}, {"LastSymbol ,", "LastWord в"}, {"MinBlockSize 3"}};
    for (int round = 0; round < 3000; ++round) {
        std::vector<Str::CStr> names;
        const int count = int(random() % 10);
        for (int i = 0; i < count; ++i) {
            QStringList name;
            // Zero words give an empty name. The first two words come from "А" and "Б" alone,
            // which makes shared beginnings frequent; later ones come from the whole list, where
            // the empty word leaves doubled or trailing blanks.
            const int length = int(random() % 5);
            for (int w = 0; w < length; ++w)
                name << words[int(random() % (w < 2 ? 2 : words.size()))];
            names.push_back(name.join(' '));
        }
        CcStringSeparator s;
        s.ApplySettings(settings[round % 4]);
        CcStringSeparator::Result result;
        s.Separate(names, result);
        // Puts the input list into the message of a failure below, also of one inside
        // ExpectListOrder.
        SCOPED_TRACE(QStringList(names.begin(), names.end()).join(" | ").toStdString());
        ExpectListOrder(result, count);
        // Each name comes back whole: its block's head, a blank, its remainder
        // (empty when the head took a one-word name).
        for (const auto& block : result)
            for (const auto& name : block.Names) {
                // Trimming also drops the leading blank that an empty head leaves. The input is
                // normalised before comparing because the splitter returns names with their blanks
                // already reduced.
                QString whole = (block.Head + " " + name.Text).trimmed();
                EXPECT_EQ(whole.toStdString(),
                          CcStringSeparator::NormalizeSpaces(names[size_t(name.Index)]).toStdString());
            }
    }
}

TEST(CcStringSeparator, WordOperations)
{
    using S = CcStringSeparator;
    EXPECT_EQ(S::WordCount(""), 0);
    EXPECT_EQ(S::WordCount("а б в"), 3);
    // Positions count characters from 1: in "а б в" the second blank is the fourth character. Zero
    // means that there is no such blank, and -1 is handed back.
    EXPECT_EQ(S::BlankPos("а б в", 2), 4);
    EXPECT_EQ(S::BlankPos("а б в", 3), 0);
    EXPECT_EQ(S::BlankPos("а б в", -1), -1);
    EXPECT_EQ(S::FirstWords("а б в", 2), Str::CStr("а б"));
    EXPECT_EQ(S::FirstWords("а б в", 3), Str::CStr("а б в"));
    EXPECT_EQ(S::FirstWords("а б в", -1), Str::CStr());
    EXPECT_EQ(S::TextAfterWords("а б в", 1), Str::CStr("б в"));
    // Zero and -1 are not interchangeable here: zero gives an empty text, -1 the whole text.
    EXPECT_EQ(S::TextAfterWords("а б в", 0), Str::CStr());
    EXPECT_EQ(S::TextAfterWords("а б в", -1), Str::CStr("а б в"));
    EXPECT_EQ(S::LastWordOf("а б в"), Str::CStr("в"));
    EXPECT_EQ(S::WordBeforeLast("а б в"), Str::CStr("б"));
    EXPECT_EQ(S::WordBeforeLast("а б"), Str::CStr());
    EXPECT_TRUE(S::HasWordEndingWith("а, б", u','));
    // The comma starts the second word instead of ending the first, so it does not count.
    EXPECT_FALSE(S::HasWordEndingWith("а ,б", u','));
    // A leading control character goes with the blanks around it, whereas the table above shows
    // that a tab inside a name stays.
    EXPECT_EQ(S::NormalizeSpaces("\x01  а    б  "), Str::CStr("а б"));
}

TEST(CcStringSeparator, SettingsFileInCodePage1251)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("qtran.cfg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // «LastWord ДЛЯ», a line without a value, an unknown key, a bad number.
    file.write(Str::CStr("LastWord ДЛЯ\r\nMinBlockSize x\r\nLastWordsCount 4\r\nBlockType\r\nOther 1\r\n"
                         "TestNumbers True\r\n LastWord не\r\n")
                   .toAnsi());
    // Closing writes out the buffered bytes before LoadSettings opens the same path.
    file.close();
    CcStringSeparator s;
    // These values differ from what is expected after loading, so the checks show that the file
    // replaces earlier settings and does not add to them.
    s.ApplySettings({"MinBlockSize 5", "LastSymbol ;"});
    s.LoadSettings(path);
    const auto& v = s.Settings();
    // The word is stored in lower case, and the line that begins with a blank adds nothing.
    EXPECT_EQ(v.LastWords, (std::set<Str::CStr>{"для"}));
    EXPECT_TRUE(v.LastSymbols.empty());
    // The unreadable number gives 2, not the 5 set before.
    EXPECT_EQ(v.MinBlockSize, 2);
    EXPECT_EQ(v.LastWordsCount, 4);
    // A key without a value turns the option off, although it is on by default.
    EXPECT_FALSE(v.BlockType);
    EXPECT_TRUE(v.TestNumbers);
}

TEST(CcStringSeparator, MissingSettingsFileIsToldAndChangesNothing)
{
    QTemporaryDir dir;
    CcStringSeparator s;
    s.ApplySettings({"LastWord в"});
    // The directory is new and nothing is written to it, so the file cannot exist.
    const QString path = dir.filePath("qtran.cfg");
    try {
        s.LoadSettings(path);
        FAIL() << "no error";
    } catch (const SeparatorError& e) {
        EXPECT_EQ(e.Text(), Str::CStr("Ошибка инициализации. Не найден файл:\n") + path);
    }
    // A successful load drops earlier settings, so the error has to come before anything is
    // cleared.
    EXPECT_EQ(s.Settings().LastWords.size(), 1u);
}

TEST(CcStringSeparator, ReusedSplitterStartsEmpty)
{
    CcStringSeparator s;
    CcStringSeparator::Result result;
    s.Separate({"А б", "А в"}, result);
    std::vector<int> progress;
    // The result still holds the block of the first call and must be emptied even when there are
    // no names. The single 0 reported is the closing count, not the index of a name.
    s.Separate({}, result, [&](int i) { progress.push_back(i); });
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(progress, (std::vector<int>{0}));
}
