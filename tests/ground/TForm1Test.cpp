/*
 * Checks what a new form and its record types hold before a base is opened: the markers for absent
 * values, the paths derived from the program folder and the table that describes the columns of
 * the rates grid. Each test builds its own form from a folder string, or a bare record, and
 * compares the fields directly.
 */
#include "ground/TForm1.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(TForm1, FreshWindowHoldsNoBase)
{
    TForm1 form("/opt/kalmora/bin");
    EXPECT_EQ(form.Install.InstalDbf, "");
    EXPECT_EQ(form.Install.TipNB, "");
    EXPECT_EQ(form.Install.PathNB, "");
    EXPECT_EQ(form.Install.NameNB, "");
    EXPECT_EQ(form.Install.SubTypeNB, "0");
    EXPECT_EQ(form.Install.RowBookmark, 0);
    EXPECT_TRUE(form.CurSbornik.TIP.isEmpty());
    // -1 and an empty TIP are the state before a collection is chosen.
    EXPECT_EQ(form.CurSbornik.Number1, -1);
    EXPECT_EQ(form.ChangeCount, 0);
    EXPECT_FALSE(form.FirstActivationDone);
    for (int size : form.PanelSizes)
        EXPECT_EQ(size, -1);
    EXPECT_TRUE(form.GridChanged);
    EXPECT_EQ(form.MoneyUnitText, "руб.");
    EXPECT_EQ(form.ProgramTitle, "Редактор нормативных баз 1.3");
    EXPECT_EQ(form.ProgramVersion, "1.3.240402");
    // The folder is given without a closing slash, and the joined path must still have one between
    // its parts.
    EXPECT_EQ(form.IniFileName, "/opt/kalmora/bin/Kalmora/kalmora.ini");
    EXPECT_EQ(form.GetIniFileName(), form.IniFileName);
}

TEST(TForm1, GrowthLettersAreStoredInTheOemCodePage)
{
    TForm1 form("/p/bin/");
    // The letters А and Я as single bytes of code page 866.
    EXPECT_EQ(form.RowLetterFirst, QByteArray("\x80"));
    EXPECT_EQ(form.RowLetterLast, QByteArray("\x9F"));
}

TEST(TForm1, RecordDefaultsMarkAbsentValues)
{
    const TForm1::stNormativ n;
    EXPECT_EQ(n.EdRaszenka.MAS_KEI, "!");
    // The factors start at 1.0, so one that was never filled in leaves a product unchanged.
    EXPECT_EQ(n.EdRaszenka.NR_KF_R, 1.0L);
    EXPECT_EQ(n.EdRaszenka.K3PRCR_R, 1.0L);
    EXPECT_EQ(n.EdRaszenka.TEXEKPOK, 1.0L);
    EXPECT_EQ(n.ZatratyTruda.K2_R, 1.0L);
    EXPECT_EQ(n.Material.VOLUME_KEI, "");
    const TForm1::RV rv;
    EXPECT_EQ(rv.K, 1.0L);
    EXPECT_EQ(rv.KPrivText, "1.0");
    const TForm1::stFindResursParams find;
    EXPECT_EQ(find.Number2, 1);
    const TForm1::stResursOrder order;
    EXPECT_EQ(order.PosZatratyTruda, 0);
    EXPECT_EQ(order.PosMaterials, 2);
    EXPECT_EQ(order.PosMashine, 1);
    EXPECT_EQ(order.PosOKP, 3);
}

TEST(TForm1, ProgramRootIsTheParentOfTheProgramFolder)
{
    // The last step of the path is dropped whether or not a slash follows it, and the result ends
    // in one slash. For /bin that leaves the root itself.
    const struct {
        const char* folder;
        const char* root;
    } cases[] = {
        {"/home/user/kalmora/bin", "/home/user/kalmora/"},
        {"/home/user/kalmora/bin/", "/home/user/kalmora/"},
        {"/a/b/c/d/e/f/bin", "/a/b/c/d/e/f/"},
        {"/bin", "/"},
    };
    for (const auto& c : cases) {
        TForm1 form(QString::fromLatin1(c.folder));
        EXPECT_EQ(form.ProgramRoot, QString::fromLatin1(c.root)) << c.folder;
    }
}

TEST(TForm1, ColumnTableOfTheRatesGrid)
{
    TForm1 form("/p/bin");
    const auto& t = form.ColumnTable;
    ASSERT_EQ(t.size(), 91u);

    // A set drops repeats, so its size equals the number of rows only when no key occurs twice.
    std::set<QString> keys;
    for (const auto& row : t)
        keys.insert(row[TForm1::eColKey]);
    EXPECT_EQ(keys.size(), 91u) << "column keys must be unique: other parts find a column by its key";

    const std::set<QString> groups = {"48", "-59", "-45", "-47", "-43", "-57", "83"};
    for (int c = 0; c < 91; ++c) {
        const auto& row = t[c];
        EXPECT_TRUE(groups.count(row[TForm1::eColGroup])) << c;
        // Rows 85 to 90 are the service columns. Group 83, width -1 and an empty caption go
        // together there, and the comparisons below also fail if another row has one of them.
        const bool service = c >= 85;
        EXPECT_EQ(row[TForm1::eColGroup] == u"83", service) << c;
        EXPECT_EQ(row[TForm1::eColWidth] == u"-1", service) << c;
        EXPECT_EQ(row[TForm1::eColCaption].isEmpty(), service) << c;
    }

    // Colours are blue * 65536 + green * 256 + red.
    EXPECT_EQ(t[0][TForm1::eColColor], "16752448");  // A: red 64, green 159, blue 255
    // By the formula: 128 * 65536 + 128 * 256 + 0 = 8388608 + 32768 = 8421376.
    EXPECT_EQ(t[3][TForm1::eColColor], "8421376");   // B: red 0, green 128, blue 128
    EXPECT_EQ(t[20][TForm1::eColColor], "6001151");  // D: red 255, green 145, blue 91
    EXPECT_EQ(t[37][TForm1::eColColor], "11447904"); // F: red 96, green 174, blue 174

    EXPECT_EQ(t[1][TForm1::eColKey], "eRaszenkiKodAlter");
    EXPECT_EQ(t[1][TForm1::eColCaption], "Альтер.|код");
    EXPECT_EQ(t[90][TForm1::eColKey], "eRaszenkiRazdelLine");
}

} // namespace
