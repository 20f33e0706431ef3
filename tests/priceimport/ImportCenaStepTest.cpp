// The import step of one price line on demo base G: the protection of prices
// already there, the coefficient of a correspondence table in both
// directions, several targets, and the lines skipped without a count.

#include "ImportFixture.h"
#include "SootFiles.h"

#include "priceimport/TForm1FileSoot.h"
#include "priceimport/TForm1ImportCena.h"

#include "core/OpenBase.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "regions/model/RayonFields.h"

using namespace priceimport_test;

namespace {

// Checks the import step for a single price line, below the level of sheets, questions and closing
// boxes. setMain() puts a known price in place, openSoot() writes and opens a correspondence table
// when one is wanted, and import() runs the step inside a command and returns its count. Results
// are mostly read as stored text, which tells a blank price from a zero. The step works on the
// fixture's two open tables, so these must outlive each call.
class ImportCenaStep : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        OpenBase::Options o;
        o.index = QStringLiteral("TSTPR_IND");
        // import() dereferences `positions`, so a failed opening has to be fatal here; the test
        // body is then not run.
        ASSERT_TRUE(OpenBase::OpenFile(positions, part<MainWindowState>().Base.File(schema::TableId::OPoz).str(), o));
    }

    // The stored text of a material's price field of the current region, unpacked.
    QString stored(const QString& kod, const char* component)
    {
        dbf::Table& t = regions_test::priceTable(*form, 'c');
        const PositionKey k = keyOf(kod);
        // The search also moves the table to the material's record, and the field bytes read below
        // belong to that record.
        EXPECT_TRUE(t.FindKey({k.tip, k.sbor, k.tabl, k.poz}));
        const dbf::Field& f =
            t.FieldByName(QLatin1String(prices::RegionFieldName(part<RegionState>().CurRayon, component)));
        // The field is stored packed, so the unpacking is given twice its size in bytes as the
        // length. Trimming turns a blank field into an empty string.
        return QString::fromLatin1(part<MainWindowState>().CommonDll->Upacks_r(f.Bytes(), 2 * f.Size())).trimmed();
    }
    // The main price of a material set as a text (empty: blank).
    void setMain(const QString& kod, const QString& text)
    {
        // Writing a text and not a number lets a case store values such as 0.000000005. The
        // release price is blanked with it, which is why TN5_R reads "" wherever the step keeps
        // the old price.
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
            TForm1CenaWriter::CenaTexts t;
            t.c1 = text;
            t.c2 = QString();
            TForm1CenaWriter(*form).WriteCenaNormativa(keyOf(kod), t, 2);
        }));
    }
    // The step over one line in a guard; its count.
    int import(const QString& kod, long double c1, long double c2, bool overwrite,
               std::optional<TForm1ImportCena::Soot> soot = std::nullopt)
    {
        // No case expects -1, so a command that never ran its body cannot pass for a line that
        // wrote nothing.
        int count = -1;
        EXPECT_TRUE(RunCommand(*form, QStringLiteral("test"), [&] {
            count = TForm1ImportCena(*form, *positions, overwrite, soot).ImportCena(kod, c1, c2);
        }));
        return count;
    }
    // The base's correspondence table of the rows, opened as the import opens it.
    TForm1ImportCena::Soot openSoot(const QList<SootRow>& rows, bool reverse)
    {
        const QString path = part<MainWindowState>().Base.BaseFile(u"sootetal.dbf").str();
        writeSoot(*form, path, rows);
        scripted.soot = path;
        scripted.sootReverse = reverse;
        bool add = false, rev = false;
        // Opening goes through the scripted chooser, so the path and direction set above must be
        // in place first. The table handle lands in `soot`, the direction in `rev`.
        EXPECT_TRUE(TForm1FileSoot(*form).OpenFileSoot(scripted, soot, add, rev));
        EXPECT_EQ(rev, reverse);
        // The result holds a plain pointer into `soot`, so the fixture must keep that table open
        // until the step has run.
        return {soot.get(), rev};
    }

    WDbfFile::TablePtr positions;
    WDbfFile::TablePtr soot;
};

TEST_F(ImportCenaStep, APresentPriceIsKeptUnlessOverwriteAndTheCoefficientScalesThePair)
{
    const QString target = codeOf('c', 0);
    const QString other = QStringLiteral("С999-9901"); // the other base's code
    const struct {
        const char* name;
        bool overwrite;
        // The protection depends on this value: 0.01 and 5 count as a price, while a blank,
        // 0.000000005 and -1 do not and are replaced even without overwrite.
        const char* main;                // C5_R before
        std::optional<const char*> koef; // none: no correspondence; "" a blank KV_
        bool reverse;
        // Counts resources written, so a kept price gives 0. With overwrite a coefficient of 0
        // still gives 1, because a pair of 0.00 is written.
        int count;
        const char *c5, *tn5; // after
    } cases[] = {
        {"no price", false, "", std::nullopt, false, 1, "10.00", "4.00"},
        {"a price of 0.000000005", false, "0.000000005", std::nullopt, false, 1, "10.00", "4.00"},
        {"a price of 0.01, its release price missing", false, "0.01", std::nullopt, false, 0, "0.01", ""},
        {"a negative price", false, "-1", std::nullopt, false, 1, "10.00", "4.00"},
        {"a price, overwrite", true, "5", std::nullopt, false, 1, "10.00", "4.00"},
        {"coefficient 1", true, "5", "1", false, 1, "10.00", "4.00"},
        {"coefficient 0", true, "5", "0", false, 1, "0.00", "0.00"},
        {"a blank coefficient", true, "5", "", false, 1, "0.00", "0.00"},
        {"coefficient 1e-8", true, "5", "0.00000001", false, 1, "0.00", "0.00"},
        {"coefficient 1e-7", true, "5", "0.0000001", false, 1, "10.00", "4.00"},
        // new = old x KV_: forward the line's price 10 is an old one (10 x 2 = 20), reversed a new one (10 / 2 = 5).
        {"coefficient 2", true, "5", "2", false, 1, "20.00", "8.00"},
        {"coefficient 2, reversed", true, "5", "2", true, 1, "5.00", "2.00"},
        {"coefficient 0, a present price", false, "5", "0", false, 0, "5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own main price and a blank release price, so nothing carries
        // over from the case before.
        setMain(target, QLatin1String(c.main));
        std::optional<TForm1ImportCena::Soot> conversion;
        QString line = target;
        if (c.koef) {
            // A row is old code, new code, coefficient. Forward, the target is the new code;
            // reversed, it is the old one, so the two codes change places.
            const SootRow row = c.reverse ? SootRow{target, other, QLatin1String(*c.koef)}
                                          : SootRow{other, target, QLatin1String(*c.koef)};
            conversion = openSoot({row}, c.reverse);
            // With a table in use the line carries the other base's code, and the target can only
            // be reached through the correspondence row.
            line = other;
        }
        EXPECT_EQ(import(line, 10, 4, c.overwrite, conversion), c.count);
        EXPECT_EQ(stored(target, "C5_R"), QLatin1String(c.c5));
        EXPECT_EQ(stored(target, "TN5_R"), QLatin1String(c.tn5));
        // The table is closed before the next case writes the same file again.
        soot.reset();
    }
}

TEST_F(ImportCenaStep, ALineOfThreeTargetsWritesThreeAndALineWithoutTargetsNone)
{
    const QStringList targets = {codeOf('c', 0), codeOf('c', 1), codeOf('x', 0)};
    const QString other = QStringLiteral("С999-9901");
    // A code that is well formed but absent from the base, so the line fails at the lookup of the
    // resource and not at splitting the code.
    const QString missing = freeCode(codeOf('c', 2));
    ASSERT_FALSE(missing.isEmpty());
    const TForm1ImportCena::Soot conversion = openSoot({{other, targets[0], "1"},
                                                        {other, targets[1], "1"},
                                                        {other, targets[2], "1"},
                                                        {QStringLiteral("С999-9902"), missing, "1"}},
                                                       false);
    // Taken after openSoot(), which itself writes a file into the base. All four skipped lines
    // must leave these bytes unchanged.
    const testing_support::FileBytes before = baseFiles();
    EXPECT_EQ(import(QStringLiteral("XYZ"), 1, 2, true, conversion), 0) << "a code that does not split";
    EXPECT_EQ(import(QStringLiteral("С999-9903"), 1, 2, true, conversion), 0) << "no correspondence";
    EXPECT_EQ(import(QStringLiteral("С999-9902"), 1, 2, true, conversion), 0) << "a target not in the base";
    EXPECT_EQ(import(missing, 1, 2, true), 0) << "not in the base";
    EXPECT_EQ(baseFiles(), before);

    // The count is of targets, not lines: one line with three correspondence rows gives 3. The
    // coefficient is 1, so each target gets the pair unscaled.
    EXPECT_EQ(import(other, 12.5L, 7, true, conversion), 3);
    EXPECT_EQ(cena(targets[0], QStringLiteral("01")), std::pair(12.5L, 7.0L));
    EXPECT_EQ(cena(targets[1], QStringLiteral("01")), std::pair(12.5L, 7.0L));
    EXPECT_EQ(cena(targets[2], QStringLiteral("01")), std::pair(12.5L, 7.0L)) << "a machine's C3_X and C4_X";
}

TEST_F(ImportCenaStep, TheWindowsRecordAndRegionStayAsTheyWere)
{
    PositionState& position = part<PositionState>();
    RegionState& regions = part<RegionState>();
    const QString kod = codeOf('c', 3);
    // A marker put into the open record by hand: if the step loaded another position over it, the
    // value would be lost.
    position.Normativ.MasBrutto = QStringLiteral("9.99");
    // The record, the values and the region are copied, not referenced, so later changes to the
    // state cannot alter what they are compared with.
    const PositionRecords::stNormativ record = position.Normativ;
    const auto values = position.CurValues;
    const RegionState::sRayon current = regions.CurRayon;
    // The step has to write its resource here; a skipped line would leave the state untouched and
    // prove nothing.
    EXPECT_EQ(import(kod, 3, 2, true), 1);
    EXPECT_EQ(position.Normativ.MasBrutto, record.MasBrutto);
    EXPECT_EQ(position.Normativ.TIP, record.TIP);
    EXPECT_EQ(position.CurValues, values);
    EXPECT_EQ(regions.CurRayon.RAYON, current.RAYON);
}

} // namespace
