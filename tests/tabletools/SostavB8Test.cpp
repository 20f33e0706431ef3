// The grouping of work compositions for the release program: the position
// runs as a table of cases worked by hand ("1-4,6,7,9", "5,5а-5в", "7,8"),
// and a planted exchange folder of kind G turned into its s.dbf and s2.dbf,
// the records read back against what is worked out by hand below; a code
// that does not pack, a list too long for NORM, s.dbf without NORM.

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "support/DemoBaseFixture.h"
#include "tabletools/TSostavB8.h"

#include <gtest/gtest.h>

namespace {

using testing_support::u8;

struct Line {
    const char* table; // the table's code as unloaded
    const char* rost;
    const char* norm;
    const char* text;
};

void plantS(const QString& folder, const QList<Line>& lines, bool norm = true, int textWidth = 10)
{
    QList<dbf::FieldDef> fields{{QStringLiteral("TABL"), 'C', 3}, {QStringLiteral("ROST"), 'C', 1}};
    if (norm)
        fields << dbf::FieldDef{QStringLiteral("NORM"), 'C', 20};
    fields << dbf::FieldDef{QStringLiteral("NAIM_W"), 'C', textWidth};
    dbf::createTable(folder + QStringLiteral("/s.dbf"), fields);
    dbf::Table t;
    t.SetTableName(folder + QStringLiteral("/s.dbf"));
    t.Open();
    for (const Line& l : lines) {
        t.Append();
        t.FieldByName("TABL").SetAsString(l.table);
        t.FieldByName("ROST").SetAsString(CodePage::toOem(u8(l.rost)));
        if (norm)
            t.FieldByName("NORM").SetAsString(CodePage::toOem(u8(l.norm)));
        t.FieldByName("NAIM_W").SetAsString(CodePage::toAnsi(u8(l.text)));
        t.Post();
    }
    t.Close();
}

// Each live record of s2.dbf: TABL, ROST, NORM (OEM read as text), text.
QStringList s2(const QString& folder)
{
    QStringList out;
    dbf::Table t;
    t.SetTableName(folder + QStringLiteral("/s2.dbf"));
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(QString::fromLatin1(t.FieldByName("TABL").AsString()),
                        CodePage::fromOem(t.FieldByName("ROST").AsString()),
                        CodePage::fromOem(t.FieldByName("NORM").AsString()).trimmed(),
                        CodePage::fromAnsi(t.FieldByName("NAIM_W").AsString()).trimmed());
    t.Close();
    return out;
}

class SostavB8 : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        folder = exchange.path();
    }
    void run()
    {
        ui::SilentFeedback feedback;
        TSostavB8 job(*part<MainWindowState>().CommonDll, feedback);
        job.Open(folder, 'G');
        job.Run();
    }
    testing_support::TempDir exchange;
    QString folder;
};

} // namespace

TEST(SostavB8Positions, RunsOfThreeOrMoreAreFirstAndLast)
{
    const struct {
        QStringList positions;
        const char* list;
    } cases[] = {
        {{"1", "2", "3", "4", "6", "7", "9"}, "1-4,6,7,9"},
        {{u8("5"), u8("5а"), u8("5б"), u8("5в")}, "5,5а-5в"},
        {{"7", "8"}, "7,8"},
        {{"4"}, "4"},
        {{}, ""},
        {{"1", "2", "3", "5"}, "1-3,5"},
        {{"1", "3", "4", "5"}, "1,3-5"},
        {{u8("12а"), u8("12б"), u8("13а")}, "12а,12б,13а"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(TSostavB8::MakePositionList(c.positions), u8(c.list));
    }
    const struct {
        const char* a;
        const char* b;
        bool next;
    } pairs[] = {{"1", "2", true},   {"2", "1", false},    {"9", "10", true},   {"", "1", false},
                 {"5", "5а", false}, {"5а", "5б", true},   {"5а", "6б", false}, {"15а", "5б", false},
                 {"5а", "5", false}, {"5аб", "5ав", false}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::string(p.a) + " " + p.b);
        EXPECT_EQ(TSostavB8::IsNextPosition(u8(p.a), u8(p.b)), p.next);
    }
}

TEST_F(SostavB8, ThePlantedExchangeFolderIsGrouped)
{
    // Table "T1": norms 01, 02, 03, 05 share "Разработка грунта" (two
    // lines), norm 04 has "Погрузка"; table "T2": both norms alike. Every line
    // carries its norm's code, as the unload writes it; records out of order.
    plantS(folder, {{"T1", "Б", "Е01-01-001-05", "грунта"},
                    {"T1", "А", "Е01-01-001-05", "Разработка"},
                    {"T1", "А", "Е01-01-001-01", "Разработка"},
                    {"T1", "Б", "Е01-01-001-01", "грунта"},
                    {"T1", "А", "Е01-01-001-02", "Разработка"},
                    {"T1", "Б", "Е01-01-001-02", "грунта"},
                    {"T1", "Б", "Е01-01-001-03", "грунта"},
                    {"T1", "А", "Е01-01-001-03", "Разработка"},
                    {"T1", "А", "Е01-01-001-04", "Погрузка"},
                    {"T2", "А", "Е01-01-002-02", "Засыпка"},
                    {"T2", "А", "Е01-01-002-01", "Засыпка"}});
    run();
    // The positions read "01" … "05" (the typed leading zero is stored).
    EXPECT_EQ(s2(folder), (QStringList{u8("T1|А|01-03,05|Разработка"), u8("T1|Б||грунта"), u8("T1|А|04|Погрузка"),
                                       u8("T2|А||Засыпка")}));
    dbf::Table t;
    t.SetTableName(folder + QStringLiteral("/s2.dbf"));
    t.Open();
    EXPECT_EQ(t.FindField("POZ"), nullptr);
    EXPECT_EQ(t.FieldByName("NORM").Def().width, 90);
    t.Close();
    t.SetTableName(folder + QStringLiteral("/s.dbf"));
    t.Open();
    EXPECT_EQ(t.FieldByName("NORM").Def().width, 90) << "widened";
    t.First();
    // Е01-01-001-05: position "  05 " packed (docs/FORMATS.md): 11 5A and a blank.
    EXPECT_EQ(t.FieldByName("POZ").AsString(), QByteArray::fromHex("115a"));
    t.Close();
}

TEST_F(SostavB8, ALineFillingItsFieldJoinsTheNextWithoutABlank)
{
    // "abcde" fills a field of 5: "abcde"+"f" and "abcd"+" "+"ef" differ.
    plantS(folder,
           {{"T1", "А", "Е01-01-001-01", "abcde"},
            {"T1", "Б", "Е01-01-001-01", "f"},
            {"T1", "А", "Е01-01-001-02", "abcd"},
            {"T1", "Б", "Е01-01-001-02", "ef"}},
           true, 5);
    run();
    EXPECT_EQ(s2(folder).size(), 4) << "two compositions: both norms kept";
}

TEST_F(SostavB8, FailuresAndAFileWithoutNorm)
{
    plantS(folder, {{"T1", "А", "XYZ", "a"}});
    try {
        run();
        ADD_FAILURE() << "no exception";
    } catch (const ELocException& e) {
        EXPECT_EQ(e.Message(), u8("Ошибка при упаковке кода XYZ"));
    }

    QFile::remove(folder + QStringLiteral("/s.dbf"));
    QFile::remove(folder + QStringLiteral("/s2.dbf"));
    plantS(folder, {{"T1", "А", "", "x"}, {"T1", "Б", "", "y"}}, false);
    run();
    EXPECT_EQ(s2(folder), (QStringList{u8("T1|А||x"), u8("T1|Б||y")})) << "sorted, an empty NORM of 90";

    // Fifty norms of odd positions share one text, norm 02 has another: the
    // list "01,03,05,…,99" is 149 characters, NORM 90.
    QFile::remove(folder + QStringLiteral("/s.dbf"));
    QFile::remove(folder + QStringLiteral("/s2.dbf"));
    QList<Line> many;
    static QList<QByteArray> codes;
    codes.clear();
    for (int i = 1; i <= 99; i += 2)
        codes << QStringLiteral("Е01-01-001-%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
    codes << QByteArray("Е01-01-001-02");
    for (int i = 0; i < codes.size(); ++i)
        many << Line{"T1", "А", codes[i].constData(), i + 1 == codes.size() ? "other" : "odd"};
    plantS(folder, many);
    try {
        run();
        ADD_FAILURE() << "no exception";
    } catch (const ELocException& e) {
        EXPECT_TRUE(e.Message().endsWith(u8(" превышает длину поля [NORM]"))) << e.Message().toStdString();
    }
}
