// The readers of the release program's files on a tiny exchange folder written
// here byte by byte: oglavl.txt (1251) of three levels and two tables, one
// region's text file (866, Н written as 0xCD), info.txt and info.ini. The
// expected collections are worked out by hand from those lines.

#include "reports/collections/ReleaseReaders.h"

#include "support/TestUi.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace nsPrintSbor;
using testing_support::u8;

namespace {

void plant(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// clang-format off
const QByteArray kText =
    "A\t\x91\x81\x8E\x90\xCD\x88\x8A 1\r\n"
    "K\t\x92\x80\x81\x8B\x88\x96\x80 01-01-001. \x90\xA0\xA7\xE0\xA0\xA1\xAE\xE2\xAA\xA0 \xA3\xE0\xE3\xAD\xE2\xA0\r\n"
    "#\t\t\x88\x87\x8C\x85\x90\x88\x92\x85\x8B\x9C: 1000 \xAC" "3 \xA3\xE0\xE3\xAD\xE2\xA0\r\n"
    "$\t\t\x9D\xAA\xE1\xAA\xA0\xA2\xA0\xE2\xAE\xE0\r\n"
    "P\t01-01-001-1\t\xCD\xA0\xE1\xAE\xE1\t1000 \xAC" "3\t100.00\t10.00\t80.00\t5.00\t10.00\t0\t1.5\t0.5\r\n"
    "R\t1-100\t\x90\xA0\xA1\xAE\xE7\xA8\xA5\t\xE7\xA5\xAB.-\xE7\r\n"
    "R\t999-9999\t\x8E\xA1\xAE\xE0\xE3\xA4\xAE\xA2\xA0\xAD\xA8\xA5\t\t\t\t\t\t1,5\r\n"
    "P\t01-01-001-2\tB\t1000 \xAC" "3\t200.00\r\n"
    "P\t01-01-001-2\tB\t1000 \xAC" "3\t210.00\r\n"
    "K\t\x92\x80\x81\x8B\x88\x96\x80 01-01-002. \x8F\xAB\xA0\xAD\xA8\xE0\xAE\xA2\xAA\xA0\r\n"
    "$\t\t\x81\xE3\xAB\xEC\xA4\xAE\xA7\xA5\xE0\r\n"
    "P\t01-01-002-1\tC\t1000 \xAC" "2\t1\r\n";
const QByteArray kOglav =
    "S \xD1\xE1\xEE\xF0\xED\xE8\xEA 1. \xC7\xE5\xEC\xEB\xFF\xED\xFB\xE5 \xF0\xE0\xE1\xEE\xF2\xFB\r\n"
    "R \xD0\xE0\xE7\xE4\xE5\xEB 1. \xD0\xE0\xE7\xF0\xE0\xE1\xEE\xF2\xEA\xE0 \xE3\xF0\xF3\xED\xF2\xE0\r\n"
    "T \xD2\xE0\xE1\xEB\xE8\xF6\xE0 01-01-001\r\n"
    "N 01-01-001-1\r\n"
    "N 01-01-001-2\r\n"
    "; \xEF\xF0\xE8\xEC\xE5\xF7\xE0\xED\xE8\xE5\r\n"
    "T \xD2\xE0\xE1\xEB\xE8\xF6\xE0 01-01-002\r\n"
    "N 01-01-002-1\r\n"
    "N 01-01-002-9\r\n";
// info.txt: item 9 "Ценник", item 10 with the value given (866).
QByteArray info(const char* value)
{
    return QByteArray("9. x\r\n\x96\xA5\xAD\xAD\xA8\xAA\r\n10. y\r\n") + value + "\r\n";
}
// clang-format on

class ReleaseFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        plant(dir.file("T01.txt"), kText);
        plant(dir.file("oglavl.txt"), kOglav);
        // "Земляные работы" in 1251.
        plant(dir.file("info.ini"),
              "[Sbornik]\r\nName=\xC7\xE5\xEC\xEB\xFF\xED\xFB\xE5 \xF0\xE0\xE1\xEE\xF2\xFB\r\nNumber=1\r\n");
    }
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
};

QString at(const TValues& v, int key)
{
    const auto it = v.find(key);
    return it == v.end() ? QStringLiteral("(none)") : QString(it->second);
}

} // namespace

TEST_F(ReleaseFolder, TheSectionedCollectionInContentsOrder)
{
    plant(dir.file("info.txt"), info("105"));
    TMakeSborRazd maker(dir.file("T01.txt"), false);
    ASSERT_TRUE(maker.Ok());
    const TRazdSbornik& s = maker.GetSbornik();
    EXPECT_EQ(s.Kind, 2);
    EXPECT_EQ(s.Info.Name, u8("Земляные работы"));
    EXPECT_EQ(s.Info.Number, u8("1"));

    const struct {
        int kind;
        int key;
        const char* value;
    } rows[] = {
        {3, 1, "Сборник 1. Земляные работы"},
        {6, 1, "Раздел 1. Разработка грунта"},
        {2, 1, "ТАБЛИЦА 01-01-001. Разработка грунта"},
        {1, 2, "Насос"},
        {13, 1, "1-100"},
        {13, 1, "999-9999"},
        {1, 4, "200.00"},
        {1, 4, "210.00"},
        {2, 1, "ТАБЛИЦА 01-01-002. Планировка"},
        {1, 1, "01-01-002-1"},
    };
    ASSERT_EQ(s.size(), std::size(rows));
    for (size_t i = 0; i < s.size(); ++i) {
        EXPECT_EQ(int(s[i].Kind), rows[i].kind) << i;
        EXPECT_EQ(at(s[i].Values, rows[i].key), u8(rows[i].value)) << i;
    }
    // The table's measure and common name; the second has no measure.
    EXPECT_EQ(at(s[2].Values, MeasureKey), u8("ИЗМЕРИТЕЛЬ: 1000 м3 грунта"));
    EXPECT_EQ(at(s[2].Values, CommonNameKey), u8("Экскаватор"));
    EXPECT_EQ(at(s[8].Values, MeasureKey), u8("(none)"));
    EXPECT_EQ(at(s[8].Values, CommonNameKey), u8("Бульдозер"));
    // The norm's fields keep their numbers; the mass of "999-9999" goes on the
    // norm and its resource lines, not on the next norm.
    EXPECT_EQ(at(s[3].Values, 11), u8("0.5"));
    for (size_t i : {3, 4, 5})
        EXPECT_EQ(at(s[i].Values, MassKey), u8("1,5")) << i;
    EXPECT_EQ(at(s[6].Values, MassKey), u8("(none)"));
    EXPECT_EQ(at(s[5].Values, 3), u8("\t")) << "an empty field reads as a tab";
    // Levels met in their order, 0 for the comment; the ranges without norms.
    EXPECT_EQ(s.LevelsMet, (std::vector<EType>{EType(3), EType(6), eTable, eNorma, eNone}));
    EXPECT_EQ(s.Ranges.IsEmpty(), 3);
    EXPECT_EQ(s.Ranges.IndexOf(eTable), 3);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(ReleaseFolder, ATableHeadMissingFromTheFileStopsTheReader)
{
    plant(dir.file("oglavl.txt"), kOglav + "T x\r\nN 09-09-009-1\r\n");
    ui.messages.expect(u8("нет заголовка таблицы 09-09-009"));
    TMakeSborRazd maker(dir.file("T01.txt"), false);
    EXPECT_FALSE(maker.Ok());
    EXPECT_TRUE(maker.GetSbornik().empty()) << "no partial collection";
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(ReleaseFolder, MissingFilesAreNamed)
{
    for (const char* missing : {"oglavl.txt", "T01.txt"}) {
        SCOPED_TRACE(missing);
        SetUp();
        QFile::remove(dir.file(missing));
        ui.messages.expect(QString::fromLatin1(missing));
        TMakeSborRazd razd(dir.file("T01.txt"), false);
        EXPECT_FALSE(razd.Ok());
        EXPECT_EQ(ui.messages.pending(), 0);
    }
    ui.messages.expect(u8("T02.txt"));
    TMakeSbor tree(dir.file("T02.txt"), false);
    EXPECT_FALSE(tree.Ok());
}

TEST_F(ReleaseFolder, TheTreeOfTheTextFile)
{
    plant(dir.file("info.txt"), info("12")); // equipment mounting: the mass rule applies
    TMakeSbor maker(dir.file("T01.txt"), false);
    ASSERT_TRUE(maker.Ok());
    TSbornik& s = maker.GetSbornik();
    EXPECT_EQ(s.GetKind(), 1);
    ASSERT_EQ(s.GetNodes().size(), 1u);
    const TNode* node = s.GetNodes()[0].get();
    EXPECT_EQ(at(node->GetValues(), 1), u8("СБОРНИК 1"));
    // B to J are fillers; J holds the two tables.
    for (char16_t letter = u'B'; letter <= u'J'; ++letter) {
        ASSERT_EQ(node->GetChildren().size(), 1u);
        node = node->GetChildren()[0].get();
        EXPECT_EQ(node->GetLetter(), letter);
        EXPECT_EQ(at(node->GetValues(), 1), u8("#EMPTY#"));
    }
    ASSERT_EQ(node->GetChildren().size(), 2u);
    const TNode* table = node->GetChildren()[0].get();
    EXPECT_EQ(table->GetLetter(), u'K');
    EXPECT_EQ(at(table->GetValues(), MeasureKey), u8("ИЗМЕРИТЕЛЬ: 1000 м3 грунта"));
    EXPECT_EQ(at(table->GetValues(), CommonNameKey), u8("Экскаватор"));
    EXPECT_EQ(at(node->GetChildren()[1]->GetValues(), CommonNameKey), u8("Бульдозер"));
    // L to O fillers, then the three norm lines under O.
    const TNode* o = table;
    for (int i = 0; i < 4; ++i)
        o = o->GetChildren()[0].get();
    EXPECT_EQ(o->GetLetter(), u'O');
    ASSERT_EQ(o->GetChildren().size(), 3u);
    const TNode* norm = o->GetChildren()[0].get();
    EXPECT_EQ(at(norm->GetValues(), 2), u8("Насос"));
    EXPECT_EQ(at(norm->GetValues(), MassKey), u8("1,5"));
    EXPECT_EQ(at(o->GetChildren()[1]->GetValues(), MassKey), u8("(none)"));
    // The resources under a filler Q.
    ASSERT_EQ(norm->GetChildren().size(), 1u);
    EXPECT_EQ(norm->GetChildren()[0]->GetLetter(), u'Q');
    EXPECT_EQ(norm->GetChildren()[0]->GetChildren().size(), 2u);
}

TEST_F(ReleaseFolder, TheMassRuleOfTheTreeNeedsMountingWorks)
{
    plant(dir.file("info.txt"), info("105"));
    TMakeSbor maker(dir.file("T01.txt"), false);
    ASSERT_TRUE(maker.Ok());
    const TNode* o = maker.GetSbornik().GetNodes()[0].get();
    for (int i = 0; i < 14; ++i) // B to O
        o = o->GetChildren()[0].get();
    ASSERT_EQ(o->GetLetter(), u'O');
    EXPECT_EQ(at(o->GetChildren()[0]->GetValues(), MassKey), u8("(none)"));
}

TEST(ReleaseTree, LinesAboveTheTopLevelAndLeadingAttributes)
{
    TSbornik first;
    first.AddLine(u8("#\tfirst")); // the first line is a node whatever its letter
    ASSERT_EQ(first.GetNodes().size(), 1u);
    EXPECT_EQ(first.GetNodes()[0]->GetLetter(), u'#');

    TSbornik s;
    s.AddLine(u8("C\tc"));
    s.AddLine(u8("A\ta"));          // above the current top level: a new top-level node
    s.AddLine(u8("$\t\t\tcommon")); // an attribute of the node made last
    s.AddLine(u8("$\t\tsecond"));   // the first value stays
    ASSERT_EQ(s.GetNodes().size(), 2u);
    EXPECT_EQ(s.GetNodes()[0]->GetLetter(), u'C');
    EXPECT_EQ(s.GetNodes()[1]->GetLetter(), u'A');
    EXPECT_EQ(s.GetNodes()[1]->GetValues().at(CommonNameKey), u8("common"));
}

TEST(ReleaseTree, TheCutNote)
{
    EXPECT_EQ(TMakeSborRazd::m_CutNote(u8("$\t\tтекст\t\tещё")), u8("текст\t\tещё"));
    EXPECT_EQ(TMakeSborRazd::m_CutNote(u8("$\tтекст")), u8("$\tтекст"));
}
