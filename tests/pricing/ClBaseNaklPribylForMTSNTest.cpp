#include "pricing/ClBaseNaklPribylForMTSN.h"

#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

namespace {

using testing_support::u8;

QByteArray oem(const char* utf8)
{
    return CodePage::toOem(QString::fromUtf8(utf8));
}

// A coefficient as a base of this program stores it: its text packed.
QByteArray packed(const char* text)
{
    return commondll::upacksU(commondll::setDlina(text, 6));
}

struct RangeRow {
    const char* from; // letter|collection|table|position, letters in UTF-8
    const char* to;
    const char* k; // K2 K3 K4 K5 as one text
};

// The coefficient file with the collection field `sborWidth` wide; the rows
// in the order given (the tag puts them in code order).
void makeKoefFile(const QString& path, const QList<RangeRow>& rows, int sborWidth = 3,
                  const std::function<QByteArray(QByteArray)>& store = {})
{
    QList<dbf::FieldDef> defs;
    for (const auto& [name, width] : std::initializer_list<std::pair<const char*, int>>{{"TIP", 1},
                                                                                        {"SBOR", sborWidth},
                                                                                        {"TABL", 3},
                                                                                        {"POZ", 3},
                                                                                        {"TIP_DO", 1},
                                                                                        {"SBOR_DO", sborWidth},
                                                                                        {"TABL_DO", 3},
                                                                                        {"POZ_DO", 3},
                                                                                        {"K2", 3},
                                                                                        {"K3", 3},
                                                                                        {"K4", 3},
                                                                                        {"K5", 3}}) {
        dbf::FieldDef d;
        d.name = QString::fromLatin1(name);
        d.width = width;
        defs.append(d);
    }
    dbf::createTable(path, defs);
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const RangeRow& r : rows) {
        const QList<QByteArray> a = QByteArray(r.from).split('|');
        const QList<QByteArray> b = QByteArray(r.to).split('|');
        const QList<QByteArray> k = QByteArray(r.k).split(' ');
        t.Append();
        const char* names[] = {"TIP", "SBOR", "TABL", "POZ"};
        for (int i = 0; i < 4; ++i) {
            t.FieldByName(names[i]).SetAsString(i == 0 ? oem(a[0].constData()) : a[i]);
            t.FieldByName(QByteArray(names[i]) + "_DO").SetAsString(i == 0 ? oem(b[0].constData()) : b[i]);
        }
        const char* ks[] = {"K2", "K3", "K4", "K5"};
        for (int i = 0; i < 4; ++i) {
            const QByteArray p = packed(k[i].constData());
            t.FieldByName(ks[i]).SetAsString(store ? store(p) : p);
        }
        t.Post();
    }
}

struct Koefs {
    bool found = false;
    long double k2 = -1, k3 = -1, k4 = -1, k5 = -1;
};

class MtsnKoefsTest : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.file(name); }
    // code: letter|collection|table|position, the letter in UTF-8.
    Koefs get(const char* code)
    {
        const QList<QByteArray> p = QByteArray(code).split('|');
        Koefs k;
        k.found = koefs.GetKoefs(oem(p[0].constData()), p[1], p[2], p[3], k.k2, k.k3, k.k4, k.k5);
        return k;
    }
    Koefs find(const char* code) const
    {
        const QList<QByteArray> p = QByteArray(code).split('|');
        ClBaseNaklPribylForMTSN::SIndex e;
        const bool found = koefs.Find(oem(p[0].constData()), p[1], p[2], p[3], e);
        return {found, e.k2, e.k3, e.k4, e.k5};
    }
    std::string key(const char* code) const
    {
        const QList<QByteArray> p = QByteArray(code).split('|');
        return (oem(p[0].constData()) + commondll::setDlina(p[1], 3) + commondll::setDlina(p[2], 3) +
                commondll::setDlina(p[3], 3))
            .toStdString();
    }

    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ClBaseNaklPribylForMTSN koefs;
};

// Three ranges of С (the second's last code ends the letter's rows: Т follows),
// stored out of order.
const QList<RangeRow> kRanges = {
    {"Т|1|1|1", "Т|1|9|9", "0.85 0.90 0.95 1.00"},
    {"С|1|1|1", "С|1|1|50", "1.05 1.10 1.15 1.20"},
    {"С|1|3|1", "С|1|3|9", "1.25 1.24 1.23 1.22"},
    {"С|5|1|1", "С|5|1|9", "0.91 0.92 0.93 0.94"},
};

TEST_F(MtsnKoefsTest, CodesAreLookedUpByTheRangeThatHoldsThem)
{
    makeKoefFile(file("K98_9801.dbf"), kRanges);
    ASSERT_TRUE(koefs.OpenKoefFile(file("K98_9801.dbf")));
    struct Case {
        const char* code;
        bool found;
        long double k2, k5;
    } const cases[] = {
        {"С|1|1|1", true, 1.05L, 1.20L},  // the first code of a range
        {"С|1|1|50", true, 1.05L, 1.20L}, // its last code
        {"С|1|1|2", true, 1.05L, 1.20L},  // inside
        {"с|1|1|2", true, 1.05L, 1.20L},  // a lower-case letter is upper-cased
        {"С|1|3|5", true, 1.25L, 1.22L},  // inside the last range of С but one
        {"С|5|1|9", true, 0.91L, 0.94L},  // the last code of the last range of С (Т follows)
        {"С|5|1|4", true, 0.91L, 0.94L},  // inside it: the backward walk starts before the nearest row
        {"С|05|1|4", false, 0, 0},        // 05 is not 5: parts are blank-filled on the right
        {"С|1|2|1", false, 0, 0},         // between two ranges of its letter
        {"С|9|1|1", false, 0, 0},         // after every range of С, before Т
        {"Т|1|5|5", true, 0.85L, 1.00L},  // the last row of the file
        {"Т|2|1|1", false, 0, 0},         // past the last range
        {"М|1|1|1", false, 0, 0},         // a letter without ranges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const Koefs got = get(c.code);
        EXPECT_EQ(got.found, c.found);
        EXPECT_EQ(got.k2, c.k2);
        EXPECT_EQ(got.k5, c.k5);
        const Koefs shared = find(c.code);
        EXPECT_EQ(shared.found, c.found);
        EXPECT_EQ(shared.k2, c.k2);
        EXPECT_EQ(shared.k5, c.k5);
    }
    const Koefs all = get("С|1|3|1");
    EXPECT_EQ(all.k3, 1.24L);
    EXPECT_EQ(all.k4, 1.23L);
}

TEST_F(MtsnKoefsTest, TheLetterOIsNeitherSearchedNorCached)
{
    makeKoefFile(file("K98_9801.dbf"), {{"О|1|1|1", "О|9|9|9", "1.10 1.10 1.10 1.10"}});
    ASSERT_TRUE(koefs.OpenKoefFile(file("K98_9801.dbf")));
    for (const char* code : {"О|1|1|1", "о|1|1|1"}) {
        const Koefs k = get(code);
        EXPECT_FALSE(k.found) << code;
        EXPECT_EQ(k.k2, 0);
        EXPECT_EQ(k.k5, 0);
        EXPECT_FALSE(find(code).found);
    }
    EXPECT_EQ(koefs.CachedCount(), 0u);
}

TEST_F(MtsnKoefsTest, AnAnswerOnceGivenComesFromTheCache)
{
    makeKoefFile(file("K98_9801.dbf"), kRanges);
    ASSERT_TRUE(koefs.OpenKoefFile(file("K98_9801.dbf")));
    EXPECT_FALSE(get("С|1|2|1").found);
    ASSERT_TRUE(koefs.HasKoef(key("С|1|2|1")));
    EXPECT_TRUE(koefs.GetKoef(key("С|1|2|1")).searched);
    // Were the ranges read again, the code would still be in none.
    ClBaseNaklPribylForMTSN::SIndex& entry = koefs.GetKoef(key("С|1|2|1"));
    entry.found = true;
    entry.k2 = 7;
    EXPECT_TRUE(get("С|1|2|1").found);
    EXPECT_EQ(get("С|1|2|1").k2, 7);
    EXPECT_EQ(koefs.CachedCount(), 1u);
    EXPECT_FALSE(koefs.AddKoef(key("С|1|2|1"), {}));
}

TEST_F(MtsnKoefsTest, ReopeningLeavesNoStaleAnswer)
{
    makeKoefFile(file("a.dbf"), {{"С|1|1|1", "С|1|1|9", "1.05 1.05 1.05 1.05"}});
    makeKoefFile(file("b.dbf"), {{"С|1|1|1", "С|1|1|9", "1.25 1.25 1.25 1.25"}});
    makeKoefFile(file("period.dbf"), {});
    ASSERT_TRUE(koefs.OpenKoefFile(file("a.dbf")));
    EXPECT_EQ(get("С|1|1|5").k2, 1.05L);

    ASSERT_TRUE(koefs.OpenKoefFile(file("b.dbf"))); // reopened without closing
    EXPECT_EQ(get("С|1|1|5").k2, 1.25L);

    koefs.CloseFiles();
    EXPECT_EQ(koefs.CachedCount(), 0u);
    Koefs closed;
    EXPECT_FALSE(koefs.GetKoefs(oem("С"), "1", "1", "5", closed.k2, closed.k3, closed.k4, closed.k5));
    EXPECT_EQ(closed.k2, -1); // untouched
    EXPECT_FALSE(find("С|1|1|5").found);

    ASSERT_TRUE(koefs.OpenPeriodFile(file("period.dbf")));
    ASSERT_TRUE(koefs.OpenKoefFile(file("a.dbf")));
    EXPECT_EQ(get("С|1|1|5").k2, 1.05L);
}

TEST_F(MtsnKoefsTest, AMissingFileWarnsAndAFailedPeriodKeepsTheAnswers)
{
    makeKoefFile(file("a.dbf"), {{"С|1|1|1", "С|1|1|9", "1.05 1.05 1.05 1.05"}});
    ASSERT_TRUE(koefs.OpenKoefFile(file("a.dbf")));
    EXPECT_TRUE(get("С|1|1|5").found);

    ui.messages.expect(u8("с индексами не найден!"));
    EXPECT_FALSE(koefs.OpenPeriodFile(file("none.dbf")));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown().front().caption, u8("Накладные и прибыль для МТСН"));
    EXPECT_EQ(ui.messages.shown().front().text, u8("Файл:") + file("none.dbf") + u8("\nс индексами не найден!"));
    EXPECT_FALSE(koefs.IsPeriodFileOpen());
    EXPECT_EQ(koefs.CachedCount(), 1u);

    ui.messages.expect(u8("с индексами не найден!"));
    EXPECT_FALSE(koefs.OpenKoefFile(file("none.dbf")));
    EXPECT_FALSE(koefs.IsKoefFileOpen());
    EXPECT_FALSE(get("С|1|1|5").found);
}

// The seek takes the parts at the widths of the fields, the ranges compare
// them at 3 characters: a collection of 1 in a field of 4.
TEST_F(MtsnKoefsTest, OverlappingRangesInAWideCollectionField)
{
    makeKoefFile(file("K98_9801.dbf"),
                 {{"С|5|3|1", "С|5|3|5", "1.20 1.20 1.20 1.20"}, {"С|5|1|1", "С|5|9|9", "1.10 1.10 1.10 1.10"}}, 4);
    ASSERT_TRUE(koefs.OpenKoefFile(file("K98_9801.dbf")));
    struct Case {
        const char* code;
        bool found;
        long double k2;
    } const cases[] = {
        {"С|5|2|1", true, 1.10L}, // nearest row 5/3/1, walked back to the wide range
        {"С|5|3|1", true, 1.20L}, // found by the exact seek
        {"С|5|3|2", true, 1.20L}, // past every key: the last row holds it
        {"С|5|3|7", false, 0},    // past every key and not in the last row: the forward walk ends there
        {"С|5|1|1", true, 1.10L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const Koefs got = get(c.code);
        EXPECT_EQ(got.found, c.found);
        EXPECT_EQ(got.k2, c.k2);
    }
}

// A stand-in cipher: every stored byte of the coefficients xor 0x5A.
class XorKoefs : public ClBaseNaklPribylForMTSN::KoefDecoder {
public:
    QByteArray Plain(QByteArrayView stored) const override
    {
        QByteArray out = stored.toByteArray();
        for (char& c : out)
            c = char(c ^ 0x5A);
        return out;
    }
};

TEST_F(MtsnKoefsTest, ADecoderTurnsStoredCoefficientsIntoPlainOnes)
{
    const auto cipher = [](QByteArray p) { return XorKoefs().Plain(p); };
    makeKoefFile(file("K98_9801.dbf"), {{"С|1|1|1", "С|1|1|9", "1.05 0.85 1.25 1.10"}}, 3, cipher);
    ASSERT_TRUE(koefs.OpenKoefFile(file("K98_9801.dbf")));
    EXPECT_NE(get("С|1|1|1").k2, 1.05L); // read as plain, the cipher's bytes are no number

    koefs.SetDecoder(std::make_shared<XorKoefs>());
    ASSERT_TRUE(koefs.OpenKoefFile(file("K98_9801.dbf")));
    const Koefs k = get("С|1|1|1");
    EXPECT_EQ(k.k2, 1.05L);
    EXPECT_EQ(k.k3, 0.85L);
    EXPECT_EQ(k.k4, 1.25L);
    EXPECT_EQ(k.k5, 1.10L);
}

} // namespace
