// The templates (declared in the schema, laid out by the generator) and the
// demo catalogue of the runnable tree, made in a private installation and
// read back through the catalogue's own classes.

#include "corrections/DemoCatalogue.h"
#include "corrections/WMDSPopravkiTreeView.h"
#include "corrections/WPopravkiMDS.h"
#include "tools/BaseGenerator.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The templates are laid out first, then the demo writer fills the catalogue, and the tree and
// folder classes read it back. Opening a catalogue fails when its contents template is missing, so
// the reads depend on that first step.
TEST(DemoCatalogue, TwoFoldersOfTypeGAndOneOfTypeMWithTheirSectionsAndCorrections)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The program folder sits one level down in the temporary directory because the catalogue root
    // is made beside it.
    const QString program = dir.path() + "/Kalmora";
    basegen::writeTemplates(program);
    ASSERT_TRUE(corrections::WriteDemoCatalogue(program));
    const QString root = WPopravkiMDS::GetRootDir(program);
    EXPECT_TRUE(root.startsWith(dir.path() + "/NormDoc/")) << "beside the program folder";

    struct Expected {
        const char* tip;
        QStringList subdirs;
        QList<QStringList> codes; // per folder, in PORYADOK order
    };
    // The outer list of codes runs parallel to subdirs: for G, codes[0] = {1.1, 1.2} belongs to
    // MDS81-35 and codes[1] = {2.1} to MDS81-36. Type 4 has no folder, yet its opening must still
    // succeed with an empty list.
    const Expected cases[] = {
        {"G", {"MDS81-35", "MDS81-36"}, {{"1.1", "1.2"}, {"2.1"}}},
        {"M", {"MTSN"}, {{"1"}}},
        {"4", {}, {}},
    };
    WMDSPopravkiTreeView tree;
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.tip);
        QList<WMDSPopravkiTreeView::stContent> list;
        ASSERT_TRUE(tree.Open(root, program, QString::fromLatin1(e.tip), list));
        QStringList subdirs;
        for (const auto& c : list)
            subdirs << c.SUBDIR;
        EXPECT_EQ(subdirs, e.subdirs);
        for (int i = 0; i < subdirs.size(); ++i) {
            WPopravkiMDS mds;
            // GetPopravki is given no folder, so GetRazdels must run first on the same object to
            // choose it.
            const QList<WPopravkiMDS::stOglavl> sections = mds.GetRazdels(root, WPopravkiMDS::kTopID, subdirs[i]);
            ASSERT_EQ(sections.size(), 1);
            QStringList codes;
            for (const auto& p : mds.GetPopravki(true, WPopravkiMDS::kTopID)) {
                codes << p.CODE;
                EXPECT_FALSE(p.FullName.isEmpty());
                EXPECT_EQ(p.Koeffs.size(), 1);
                EXPECT_EQ(p.ID_PARENT, sections[0].ID);
            }
            EXPECT_EQ(codes, e.codes[i]);
        }
        tree.Close();
    }
    QList<WMDSPopravkiTreeView::stContent> list;
    // CheckMethods works on an open tree, and the loop left this one closed.
    ASSERT_TRUE(tree.Open(root, program, QStringLiteral("G"), list));
    QStringList names;
    EXPECT_TRUE(tree.CheckMethods(names)) << "no demo folder is under order 421";
}

} // namespace
