// The union of region files, on files written here in code page 866 (the
// letter Н written as 0xCD, as the release program does) against united files
// worked out by hand (code page 1251, every field followed by a tab).

#include "reports/collections/TUnionRegion.h"

#include "regions/RegionFixture.h"
#include "reportengine/RayonsFromFile.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace nsPrintSbor;
using testing_support::u8;

namespace {

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray takeFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

// "Насос" in 866 with Н as 0xCD, and in 1251.
#define NASOS_866 "\xCD\xA0\xE1\xAE\xE1"
#define NASOS_1251 "\xCD\xE0\xF1\xEE\xF1"

const QByteArray kHead = "A\tSBORNIK 1\r\nE\tTABLE 1\r\n#\t\t1000 m3\r\n";
const QByteArray kNorm1 = "P\t01-001\t" NASOS_866 "\tm3\t100.00\t10.00\t80.00\t5.00\t10.00\t0\t1.5\t0.5\r\n";
const QByteArray kRes = "R\t1-100\tW\r\n";
const QByteArray kTable2 = "E\tTABLE 2\r\nP\t02-001\tC\tm3\t1\t1\t1\t1\t1\t0\t1\t1\r\n";

// Region 1: three norms; region 2: the first equal, a norm of its own after
// it, the second with other direct costs.
const QByteArray kFile1 =
    kHead + kNorm1 + kRes + "P\t01-002\tB\tm3\t200.00\t20.00\t150.00\t8.00\t30.00\t0\t2.5\t0.8\r\n" + kTable2;
const QByteArray kFile2 = kHead + kNorm1 + kRes + "P\t01-001A\tX\tm3\t5\t5\t5\t5\t5\t0\t5\t5\r\n" +
                          "P\t01-002\tB\tm3\t210.00\t20.00\t150.00\t8.00\t30.00\t0\t2.5\t0.8\r\n" + kTable2;

// The united file for region texts a (file 1), b (file 2) and, when given, c
// (a third file equal to file 1).
QByteArray united(const QByteArray& a, const QByteArray& b, const QByteArray& c, bool unite)
{
    const QByteArray n1 = "P\t01-001\t" NASOS_1251 "\tm3\t100.00\t10.00\t80.00\t5.00\t10.00\t0\t1.5\t0.5\t";
    const QByteArray n2a = "P\t01-002\tB\tm3\t200.00\t20.00\t150.00\t8.00\t30.00\t0\t2.5\t0.8\t";
    const QByteArray n2b = "P\t01-002\tB\tm3\t210.00\t20.00\t150.00\t8.00\t30.00\t0\t2.5\t0.8\t";
    const QByteArray n3 = "P\t02-001\tC\tm3\t1\t1\t1\t1\t1\t0\t1\t1\t";
    const QByteArray own = "P\t01-001A\tX\tm3\t5\t5\t5\t5\t5\t0\t5\t5\t" + b + ", \t\r\n";
    const auto each = [&](const QByteArray& line, QList<QByteArray> regions) {
        QByteArray out;
        if (unite) {
            QByteArray all;
            for (const QByteArray& r : regions)
                all += r + ", ";
            return line + all + "\t\r\n";
        }
        for (const QByteArray& r : regions)
            out += line + r + ", \t\r\n";
        return out;
    };
    QList<QByteArray> abc{a, b}, ac{a};
    if (!c.isEmpty()) {
        abc << c;
        ac << c;
    }
    QByteArray out = kHead + each(n1, abc) + kRes + own;
    if (unite)
        out += each(n2a, ac) + each(n2b, {b});
    else
        out += each(n2a, {a}) + each(n2b, {b}) + (c.isEmpty() ? QByteArray() : each(n2a, {c}));
    return out + "E\tTABLE 2\r\n" + each(n3, abc);
}

class Union : public ::testing::Test {
protected:
    // The regions 01 and 02 of a base whose print codes are 77 and 50.
    RayonsFromFile& regions()
    {
        if (!rayons.IsEmpty())
            return rayons;
        region_fixture::writeRayon(dir.file("base"), {{"01", "01", "01", u8("Москва"), "77", "", "", ""},
                                                      {"02", "02", "02", u8("Тверь"), "50", "", "", ""}});
        rayons.Load(testing_support::baseTable(dir.file("base"), schema::TableId::Rayon));
        return rayons;
    }
    QString sbor() const { return dir.file("SBOR_PRN"); }
    QString file(const char* name) const { return sbor() + u'/' + QString::fromLatin1(name); }

    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    RayonsFromFile rayons;
    void SetUp() override { QDir().mkpath(sbor()); }
};

} // namespace

TEST_F(Union, TwoRegionsByTheBasesRegions)
{
    for (bool unite : {true, false}) {
        SCOPED_TRACE(unite ? "equal prices united" : "a line a region");
        putFile(file("T01.txt"), kFile1);
        putFile(file("T02.txt"), kFile2);
        TUnionRegion u(sbor(), false, unite, &regions());
        ASSERT_TRUE(u.Ok());
        EXPECT_EQ(u.UnitedPath(), file("T.txt"));
        EXPECT_EQ(takeFile(file("T.txt")), united("77", "50", {}, unite));
        EXPECT_TRUE(ui.messages.shown().isEmpty());
    }
}

TEST_F(Union, DirectoryModeNamesRegionsByNumber)
{
    // A stale T.txt and a file whose second character is a letter are no region files.
    putFile(file("T.txt"), "stale\r\n");
    putFile(file("Tab12.txt"), "P\t01-001\tZ\tm3\t9\t9\t9\t9\t9\t0\t9\t9\r\n");
    putFile(file("T01.txt"), kFile1);
    putFile(file("T02.txt"), kFile2);
    putFile(file("t03.TXT"), kFile1);
    TUnionRegion u(sbor(), false, true, nullptr);
    ASSERT_TRUE(u.Ok());
    EXPECT_EQ(takeFile(file("T.txt")), united("1", "2", "3", true));
}

TEST_F(Union, ASingleRegionFileGetsItsRegionField)
{
    putFile(file("T05.txt"), kHead + kNorm1);
    TUnionRegion u(sbor(), false, true, nullptr);
    ASSERT_TRUE(u.Ok());
    EXPECT_EQ(takeFile(file("T.txt")),
              kHead + "P\t01-001\t" NASOS_1251 "\tm3\t100.00\t10.00\t80.00\t5.00\t10.00\t0\t1.5\t0.5\t5, \t\r\n");
}

TEST_F(Union, AlreadyConvertedLinesAreTakenAsTheyAre)
{
    putFile(file("T01.txt"), "P\t01-001\t" NASOS_1251 "\tm3\t1\t1\t1\t1\t1\t0\t1\t1\r\n");
    TUnionRegion u(sbor(), true, true, &regions());
    ASSERT_TRUE(u.Ok());
    EXPECT_EQ(takeFile(file("T.txt")), QByteArray("P\t01-001\t" NASOS_1251 "\tm3\t1\t1\t1\t1\t1\t0\t1\t1\t77, \t\r\n"));
}

TEST_F(Union, FailuresStopTheUnionAndLeaveNoUnitedFile)
{
    // No region file: the box, and the stale united file gone.
    putFile(file("T.txt"), "stale\r\n");
    ui.messages.expect(u8("Нет файлов, соответствующих шаблону"));
    {
        TUnionRegion u(sbor(), false, true, nullptr);
        EXPECT_FALSE(u.Ok());
    }
    EXPECT_FALSE(QFile::exists(file("T.txt")));
    // A region code that cannot name a file is named.
    region_fixture::writeRayon(dir.file("bad"), {{"0/", "01", "01", u8("Москва"), "77", "", "", ""}});
    RayonsFromFile bad;
    bad.Load(testing_support::baseTable(dir.file("bad"), schema::TableId::Rayon));
    ASSERT_FALSE(bad.IsEmpty());
    putFile(file("T01.txt"), kFile1);
    ui.messages.expect(u8("Недопустимый код района для имени файла: 0/ 77"));
    TUnionRegion u(sbor(), false, true, &bad);
    EXPECT_FALSE(u.Ok());
    EXPECT_FALSE(QFile::exists(file("T.txt")));
    EXPECT_EQ(ui.messages.pending(), 0);
}
