// Delta and K of the resources of enlarged norms.

#include "attributes/SideTablesFixture.h"
#include "basefiles/WResursDeltaK.h"
#include "schema/Schema.h"
#include "tools/TableWriter.h"

namespace {

using namespace testing_support;

// The norm key is fixed and the rows differ only in POZ_R, DELTA and K, so a test picks a row by
// its resource position alone. Each test writes the table first and only then opens WResursDeltaK
// over the same base.
class DeltaK : public SideTablesFixture {
protected:
    // A table of the earlier layout with rows (resource POZ_R, DELTA, K).
    void write(const std::vector<std::tuple<const char*, const char*, const char*>>& rows)
    {
        const QString path = file(QStringLiteral("UKRUP/ResDeltK.dbf"));
        // A table left in the base by the fixture would otherwise add rows of its own to the ones
        // listed here.
        QFile::remove(path);
        basegen::TableWriter w(path, schema::table(schema::TableId::ResDeltK).fieldsFor(u"G", false));
        for (const auto& [poz, delta, k] : rows) {
            w.append();
            w.set("TIP", norm.tip);
            w.set("SBOR", norm.sbor);
            w.set("TABL", norm.tabl);
            w.set("POZ", norm.poz);
            // Key parts are stored as OEM bytes; these three constants have to stay equal to those
            // in resurs(), or no row is found.
            w.set("TIP_R", "\x91"); // С
            w.set("SBOR_R", "101");
            w.set("TABL_R", "001");
            w.set("POZ_R", poz);
            w.set("DELTA", delta);
            w.set("K", k);
            w.post();
        }
    }
    PositionKey resurs(const char* poz) { return {"\x91", "101", "001", poz}; }
    PositionKey norm = {"\x93", "001", "001", "001"};
};

// Stored K values come back as their own text, while zero, empty and a missing row all give the
// text "1.0".
TEST_F(DeltaK, ReadsTheRowOfAResourceWithKOneWhenEmptyOrZero)
{
    // K is "0" for 002 and blank for 003; 004 stands twice with different values, and 005 has no
    // row at all.
    write({{"001", "5", "0.5"}, {"002", "6", "0"}, {"003", "7", ""}, {"004", "8", "2"}, {"004", "9", "3"}});
    WResursDeltaK deltaK(base);
    ASSERT_TRUE(deltaK.Open());
    // The earlier layout gained the two fields.
    EXPECT_EQ(deltaK.Table()->FieldByName("DELTA_MAT").Size(), 12);
    EXPECT_EQ(deltaK.Table()->FieldByName("DELTA_ZPM").Size(), 12);
    struct Case {
        const char* poz;
        bool found;
        const char* delta;
        const char* k;
    };
    const Case cases[] = {{"001", true, "5", "0.5"},
                          {"002", true, "6", "1.0"},
                          {"003", true, "7", "1.0"},
                          {"004", true, "8", "2"}, // the first of two
                          {"005", false, "", "1.0"}};
    for (const Case& c : cases) {
        // Fresh strings for each case, so that an answer left by the previous one cannot pass for
        // this one.
        QString delta, k, mat, zpm;
        EXPECT_EQ(deltaK.ReadDelta(norm, resurs(c.poz), delta, k, mat, zpm), c.found) << c.poz;
        EXPECT_EQ(delta, QLatin1String(c.delta)) << c.poz;
        EXPECT_EQ(k, QLatin1String(c.k)) << c.poz;
    }
    // Both rows of 004 have to go: if only the first were deleted, the read below would find the
    // second with "9" and "3".
    deltaK.DeleteResurs(norm, resurs("004"));
    QString delta, k, mat, zpm;
    EXPECT_FALSE(deltaK.ReadDelta(norm, resurs("004"), delta, k, mat, zpm));
    EXPECT_TRUE(deltaK.ReadDelta(norm, resurs("001"), delta, k, mat, zpm));

    // Closed and opened again: the same rows.
    deltaK.CloseTable(false);
    // The argument of CloseTable is the state wanted, so false closes the table and true opens it
    // again. While it is closed a read returns false.
    EXPECT_FALSE(deltaK.ReadDelta(norm, resurs("001"), delta, k, mat, zpm));
    // The row of 001 is still found after reopening, which shows that this call changed nothing.
    deltaK.DeleteResurs(norm, resurs("001")); // nothing without a table
    deltaK.CloseTable(true);
    EXPECT_TRUE(deltaK.ReadDelta(norm, resurs("001"), delta, k, mat, zpm));
    // The index has to be selected again on reopening, not just the file opened.
    EXPECT_EQ(deltaK.Table()->IndexName(), QStringLiteral("TSTP_R_IND"));
}

// SetActive(false) closes the table and SetActive(true) brings it back on the same object without
// another call of Open; reads in between return false.
TEST_F(DeltaK, DeactivatedBeforeAPackAndActiveAgainAfter)
{
    write({{"001", "5", "0.5"}});
    WResursDeltaK deltaK(base);
    ASSERT_TRUE(deltaK.Open());
    QString delta, k, mat, zpm;
    deltaK.SetActive(false);
    EXPECT_FALSE(deltaK.IsOpen());
    EXPECT_FALSE(deltaK.ReadDelta(norm, resurs("001"), delta, k, mat, zpm));
    deltaK.SetActive(true);
    ASSERT_TRUE(deltaK.IsOpen());
    EXPECT_TRUE(deltaK.ReadDelta(norm, resurs("001"), delta, k, mat, zpm));
    EXPECT_EQ(delta, QStringLiteral("5"));
    EXPECT_EQ(k, QStringLiteral("0.5"));
}

} // namespace
