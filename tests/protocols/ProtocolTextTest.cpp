// The text of a protocol: the code at a caret, Latin letters, the TXT and RTF
// forms of a protocol file, and the pairs lists.

#include "protocols/ProtocolText.h"
#include "platform/base/CodePage.h"
#include "protocols/ProtocolList.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Checks the functions behind the protocol windows without showing a window. File bytes become
// text through FromFile, the caret and Latin-letter searches give places in that text, and ToTxt
// and ToRtf turn it back into bytes. On the list side, found items go through Fill to become
// pairs, which are then saved, copied or built into a report tree. Results are compared exactly,
// down to blanks and line ends.
TEST(ProtocolText, CodeAtTheCaret)
{
    const QString text = QStringLiteral("Проверка\n12: е101-0102 найдено\n13:\tС101-0001:x\nХ03-0101");
    // The first line and its break take 9 places, so line2 is 9 and code2 is 13; line2 + 3 is the
    // blank at 12, and code2 + 5 is still inside the code.
    const int line2 = int(text.indexOf(u"12"));
    const int code2 = int(text.indexOf(u"е101"));
    const int tab3 = int(text.indexOf(u"С101"));
    const struct {
        int caret;
        bool selection;
        const char16_t* code;
        int start;
    } cases[] = {
        {line2, false, u"12", line2}, // in the running number: the number alone
        {line2 + 1, false, u"12", line2},
        {line2 + 3, false, u"12", line2},    // on the blank after the colon: the word before it
        {code2, false, u"Е101-0102", code2}, // first letter upper-cased
        {code2 + 5, false, u"Е101-0102", code2},
        {tab3 + 2, false, u"С101-0001", tab3},                        // after a tab, ends at the colon
        {int(text.size()), false, u"Х03-0101", int(text.size()) - 8}, // the last word of the text is whole
        {0, false, u"Проверка", 0},                                   // the first word too
        {code2, true, u"", -1},                                       // nothing while text is selected
    };
    for (const auto& c : cases) {
        const ProtocolText::Word w = ProtocolText::KodAtCaret(text, c.caret, c.selection);
        EXPECT_EQ(w.code, QString::fromUtf16(c.code)) << c.caret;
        EXPECT_EQ(w.start, c.start) << c.caret;
    }
}

TEST(ProtocolText, LatinLettersAreFoundOnceEach)
{
    // The Latin letters are at 3 and 12; the Cyrillic "а" at 8 looks the same and must not be
    // reported.
    EXPECT_EQ(ProtocolText::LatinLetters(QStringLiteral("Пр A ов а и a, Я")), (QList<int>{3, 12}));
    EXPECT_TRUE(ProtocolText::LatinLetters(QStringLiteral("Только кириллица 123")).isEmpty());
    EXPECT_EQ(ProtocolText::LatinLetters(QStringLiteral("zZ")), (QList<int>{0, 1}));
}

TEST(ProtocolText, TxtKeepsTheFileByteForByte)
{
    // Double blanks, an empty line and an end without a line break are there because a round trip
    // could easily lose or add them.
    const QByteArray file = CodePage::toAnsi(u"Протокол\r\n1:  С101-0001  нет цены\r\n\r\nконец");
    EXPECT_EQ(ProtocolText::FromFile(file), QStringLiteral("Протокол\n1:  С101-0001  нет цены\n\nконец"));
    EXPECT_EQ(ProtocolText::ToTxt(ProtocolText::FromFile(file)), file);
}

TEST(ProtocolText, RtfColoursTheGivenLetters)
{
    const QString text = QStringLiteral("Аb{\\}\n\tЯ");
    // The places to colour are given by the caller. Place 1 is the "b", which alone gets the
    // colour group; Cyrillic letters become hex escapes of code page 1251, and braces and the
    // backslash are escaped.
    const QByteArray rtf = ProtocolText::ToRtf(text, {1});
    const QByteArray golden = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Courier New;}}\r\n"
                              "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                              "\\f0\\fs20 \\'c0{\\cf1 b}\\{\\\\\\}\\par\r\n\\tab \\'df\r\n}";
    EXPECT_EQ(rtf, golden);
}

TEST(ProtocolList, FilterKeepsTheFirstPairOfEachResource)
{
    std::vector<ChecksState::vFind> items;
    // С1 stands at rows 0, 1 and 3, С2 at 2 and 4, so the filter must also drop repeats that are
    // not neighbours.
    for (const auto& [r, n] : {std::pair{"С1", "Е1"}, {"С1", "Е2"}, {"С2", "Е3"}, {"С1", "Е4"}, {"С2", "Е5"}}) {
        ChecksState::vFind f;
        f.Text[0] = QString::fromUtf8(r);
        f.Text[1] = QString::fromUtf8(n);
        items.push_back(f);
    }
    EXPECT_EQ(ProtocolList::Fill(items, false).size(), 5u);
    const auto unique = ProtocolList::Fill(items, true);
    ASSERT_EQ(unique.size(), 2u);
    EXPECT_EQ(unique[0].norma, "Е1");
    EXPECT_EQ(unique[1].norma, "Е3");
    EXPECT_EQ(ProtocolList::FilterCaption(false), "Отфильтровать только уникальные коды ресурсов");
    EXPECT_EQ(ProtocolList::FilterCaption(true), "Отменить фильтрацию уникальных кодов ресурсов");
    EXPECT_EQ(ProtocolList::CopyAllText(unique), "С1\tЕ1\nС2\tЕ3\n");
}

TEST(ProtocolList, SavedLinesArePaddedAndLongCodesWhole)
{
    testing_support::TempDir dir;
    const QString longCode = QString(32, u'9');
    // A 32-character code is longer than the 30-wide column.
    const std::vector<ProtocolList::Pair> pairs = {{"С101-0001", "Е01-01-001-01"}, {longCode, "Т1"}};
    const QString path = dir.file("list.txt");
    QString error;
    ASSERT_TRUE(ProtocolList::Save(path, pairs, &error));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Both columns are filled to 30: 9 + 21 and 13 + 17. The long code is not cut, so its second
    // column starts two places further right. The line number with its colon takes 7.
    const QByteArray expected = "1:     " + CodePage::toAnsi(u"С101-0001") + QByteArray(21, ' ') + "  " +
                                CodePage::toAnsi(u"Е01-01-001-01") + QByteArray(17, ' ') + "\n" +
                                "2:     " + longCode.toLatin1() + "  " + CodePage::toAnsi(u"Т1") + QByteArray(28, ' ') +
                                "\n";
    EXPECT_EQ(f.readAll(), expected);
    EXPECT_FALSE(ProtocolList::Save(dir.file("no/such/folder/list.txt"), pairs, &error));
    EXPECT_EQ(error, "Ошибка при записи в файл:\n" + dir.file("no/such/folder/list.txt"));
}

TEST(ProtocolList, ReportNamesTheFirstResourceAndEveryNorm)
{
    const std::vector<ProtocolList::Pair> pairs = {{"С1", "Е1"}, {"С1", "Е2"}, {"С2", "Е3"}};
    CcReportElement root;
    ProtocolList::BuildReport(root, pairs, [](const QString& code) { return "name of " + code; });
    EXPECT_EQ(root.Attribute("Code"), "С1");
    EXPECT_EQ(root.Attribute("Name"), "name of С1");
    // All three pairs become children, even the one of another resource; the root only takes its
    // code and name from the first pair.
    ASSERT_EQ(root.ChildCount(), 3);
    EXPECT_EQ(root.Child(2).Tag(), "");
    EXPECT_EQ(root.Child(2).Attribute("Code"), "Е3");
    EXPECT_EQ(root.Child(2).Attribute("Name"), "name of Е3");
    CcReportElement empty;
    // With no pairs there is no first resource, and the root gets neither attributes nor children.
    ProtocolList::BuildReport(empty, {}, {});
    EXPECT_EQ(empty.ChildCount(), 0);
    EXPECT_EQ(empty.GetAttributeCount(), 0);
}

} // namespace

namespace {

TEST(ProtocolList, SearchResultsAreSavedAsCodeTwoBlanksName)
{
    testing_support::TempDir dir;
    QString error;
    ASSERT_TRUE(ProtocolList::SaveResults(dir.file("r.txt"), {{"Е01-01", "Разработка"}, {"С101", "Песок"}}, &error));
    QFile f(dir.file("r.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Unlike the pairs file, these lines are not padded and end with a carriage return as well.
    EXPECT_EQ(f.readAll(), CodePage::toAnsi(u"Е01-01  Разработка\r\nС101  Песок\r\n"));
    // Even an empty list fails here, because the file itself cannot be created.
    EXPECT_FALSE(ProtocolList::SaveResults(dir.file("no/r.txt"), {}, &error));
    EXPECT_EQ(error, "Ошибка при записи в файл:\n" + dir.file("no/r.txt"));
}

} // namespace
