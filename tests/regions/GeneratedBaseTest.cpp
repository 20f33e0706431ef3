// The region commands over generated bases: the region list, the pairing, the
// names of every region's price fields in every price file, and the zones.

#include "core/SchemaTags.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "regions/model/RayonFields.h"
#include "regions/model/TForm1Rayon.h"
#include "regions/model/TForm1Zona.h"
#include "schema/Schema.h"
#include "support/GeneratedBaseOnce.h"
#include "support/TestUi.h"
#include "tools/BaseGenerator.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

// Makes a base of the kind given by the test parameter and points the form's install settings at
// it. The region list is not loaded here, so each test calls LoadRayonList first.
class GeneratedBase : public ::testing::TestWithParam<char> {
protected:
    static void SetUpTestSuite() { installSchemaTagProvider(); }

    GeneratedBase() : owned(MakeTForm1(dir.file("bin")))
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        basegen::Options o;
        // Seed and size are the same for every kind, so the parameter alone makes the bases
        // differ.
        o.seed = 5;
        o.kind = GetParam();
        o.size = {120, 300, 4};
        o.installRoot = dir.path();
        ui::SilentFeedback feedback;
        folder = testing_support::generateBaseOnce(o, feedback).baseFolder;
        // PathNB needs the closing slash, whereas folder is kept without one and the tests add it
        // themselves.
        state.Install.PathNB = folder + u'/';
        state.Install.TipNB = QString(QLatin1Char(GetParam()));
    }

    // The order of the members matters: dir is built before the form that takes a path from it and
    // is destroyed after it, and form may be bound only once owned exists.
    TempDir dir;
    ScopedScriptedUi ui;
    TForm1Ptr owned;
    TForm1& form = *owned;
    QString folder;
};

// Reads the names from the opened table, so the lookups are tested against what the file really
// holds.
prices::FieldNames priceFileFields(const QString& path)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    QList<QByteArray> names;
    for (int i = 0; i < t.FieldCount(); ++i)
        names << t.Fields(i)->FieldName().toLatin1();
    return prices::FieldNamesOf(names);
}

// A region with a RAYON_BASE must lead to the region of that code, and that one must have no base
// of its own, so links are one step deep. Two of the four regions have such a link.
TEST_P(GeneratedBase, RegionsPairWithTheirBasePriceRegions)
{
    RegionState& regions = PartOf<RegionState>(form);
    TForm1Rayon rayon(form);
    ASSERT_EQ(rayon.LoadRayonList(), 4);
    int current = 0;
    for (const RegionState::sRayon& r : regions.RayonList) {
        EXPECT_TRUE(prices::RayonFieldNameError(r).isEmpty()) << r.RAYON.toStdString();
        if (r.RAYON_BASE.isEmpty())
            continue;
        ++current;
        const int base = rayon.GetBaseRayonIndex(r.RAYON);
        EXPECT_EQ(regions.RayonList[size_t(base)].RAYON, r.RAYON_BASE);
        EXPECT_TRUE(regions.RayonList[size_t(base)].RAYON_BASE.isEmpty());
        EXPECT_FALSE(r.PERIOD_W.isEmpty());
    }
    // Without this count, a base with no linked regions would pass.
    EXPECT_EQ(current, 2);
}

// Every region finds the fields of its group in every price file of the base.
TEST_P(GeneratedBase, EveryRegionFindsItsPriceFields)
{
    TForm1Rayon(form).LoadRayonList();
    const QString type = PartOf<MainWindowState>(form).Install.TipNB;
    // Decides the one exception below: in the z file of other kinds, such as 4, C5_R is read from
    // the plain field C5 for every region.
    const bool gm1 = type == "G" || type == "M" || type == "1";
    int checked = 0;
    for (const char kind : QByteArray(schema::priceKinds)) {
        const QString path = folder + QStringLiteral("/ZEN/z_poz_") + QLatin1Char(kind) + QStringLiteral(".dbf");
        // A kind of base need not have every price file, so a missing one is passed over. The
        // count at the end keeps this from hiding an empty run.
        if (!QFileInfo::exists(path))
            continue;
        const prices::FieldNames fields = priceFileFields(path);
        for (const RegionState::sRayon& r : PartOf<RegionState>(form).RayonList) {
            for (const schema::RegionComponent& c : schema::priceTable(kind)->regionGroup) {
                QByteArray expected = prices::RegionFieldName(r, c.component);
                if (kind == 'z' && c.component == "C5_R" && !gm1)
                    expected = "C5";
                // Components of the o file are not compared and do not add to the count.
                if (kind == 'o')
                    continue;
                EXPECT_EQ(prices::PriceField(kind, c.component, r, type, fields), expected)
                    << kind << " " << c.component.constData() << " " << r.RAYON.toStdString();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// Bases of kind "4" divide their regions into zones.
class GeneratedZonedBase : public GeneratedBase {};

// Opens both zones for every region in turn with one TForm1Zona, so each opening has to replace
// the table left by the one before.
TEST_P(GeneratedZonedBase, EachRegionOpensItsZoneFiles)
{
    RegionState& regions = PartOf<RegionState>(form);
    TForm1Rayon(form).LoadRayonList();
    TForm1Zona zona(form);
    for (const RegionState::sRayon& r : regions.RayonList) {
        // OpenZonaTable takes no arguments: region and zone have to be set in the shared state
        // before it is called.
        regions.CurRayon = r;
        for (const char* code : {"Z1", "Z2"}) {
            regions.ZonaState.ZONA = QString::fromLatin1(code);
            ASSERT_TRUE(zona.OpenZonaTable()) << r.RAYON.toStdString() << " " << code;
            EXPECT_GT(regions.ZONA_Table->RecordCount(), 0);
            EXPECT_EQ(regions.ZONA_Table->IndexName(), "TS_INDEX");
        }
    }
    zona.ClearZona();
    // After ClearZona the pointer itself must be empty, not merely the table closed.
    EXPECT_FALSE(regions.ZONA_Table);
}

// The derived fixture is a suite of its own and needs its own line. Its tests run for kind 4 only,
// and the tests of GeneratedBase are not repeated for it.
INSTANTIATE_TEST_SUITE_P(Kinds, GeneratedBase, ::testing::Values('G', 'M', '4'));
INSTANTIATE_TEST_SUITE_P(Kinds, GeneratedZonedBase, ::testing::Values('4'));

} // namespace
