// Tables opened without an index file take the tags the schema declares for
// their file, resolved against the fields the file really has.

#include "core/SchemaTags.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// The tag provider is a default shared by the whole test process, so each test here installs it
// before opening a table, and TearDown puts an empty one back. Otherwise tables opened by later
// tests in the same run would take schema tags too.
class SchemaTags : public ::testing::Test {
protected:
    void SetUp() override { installSchemaTagProvider(); }
    void TearDown() override { dbf::setDefaultTagProvider({}); }

    // Creates a table of a declared layout under the temporary folder.
    QString create(const QString& relative, const QList<schema::Field>& layout)
    {
        const QString path = dir.file(relative);
        // Paths such as BASE/ZEN/o_poz.dbf name folders that a fresh temporary folder does not
        // have yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QList<dbf::FieldDef> defs;
        for (const schema::Field& f : layout)
            defs.append({QString::fromLatin1(f.name), f.type, f.width, f.decimals, 0});
        dbf::createTable(path, defs);
        return path;
    }

    // Gives each index definition as "name=expression", so one string comparison checks both the
    // tag and the fields it was resolved to.
    QStringList tagsOf(const QString& path)
    {
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        QStringList names;
        for (const dbf::IndexDef& d : t.IndexDefs())
            names << d.name + QLatin1Char('=') + d.expression;
        return names;
    }

    testing_support::TempDir dir;
};

TEST_F(SchemaTags, DeclaredTagsOfTheFileAreUsable)
{
    const QString path =
        create(QStringLiteral("BASE/ZEN/o_poz.dbf"), schema::table(schema::TableId::OPoz).fieldsFor(u"G"));
    const QStringList tags = tagsOf(path);
    EXPECT_TRUE(tags.contains(QStringLiteral("TSTPR_IND=TIP+SBOR+TABL+POZ+ROST")));
    EXPECT_TRUE(tags.contains(QStringLiteral("DEDRPR_IND=DED+ROST+PORYADOK")));

    dbf::Table t;
    t.SetDatabaseName(QFileInfo(path).absolutePath());
    // The file was created as o_poz.dbf; the upper-case name checks that opening does not depend
    // on case.
    t.SetTableName(QStringLiteral("O_POZ.DBF"));
    t.Open();
    EXPECT_NO_THROW(t.SetIndexName(QStringLiteral("TSTPR_IND")));
}

TEST_F(SchemaTags, TagsFollowTheFieldsTheFileHas)
{
    // An older name dictionary without NAIM_W, and an older positions table without DED.
    const QString names =
        create(QStringLiteral("OLD/n_poz.dbf"), schema::table(schema::TableId::NPoz).fieldsFor(u"G", false));
    // Without NAIM_W the tag is kept, but its expression has to be built from fields that are
    // present.
    EXPECT_TRUE(tagsOf(names).contains(QStringLiteral("NR_IND=NAIM+ROST")));
    const QString positions =
        create(QStringLiteral("OLD/ZEN/o_poz.dbf"), schema::table(schema::TableId::OPoz).fieldsFor(u"G", false));
    const QStringList tags = tagsOf(positions);
    EXPECT_TRUE(tags.contains(QStringLiteral("TSTPR_IND=TIP+SBOR+TABL+POZ+ROST")));
    // Names and expressions are joined into one text, so a single search shows that no tag
    // mentions DED: DEDRPR_IND has to be gone, not merely shortened.
    EXPECT_FALSE(tags.join(QLatin1Char(' ')).contains(QStringLiteral("DED")));
    EXPECT_FALSE(tags.join(QLatin1Char(' ')).contains(QStringLiteral("NP0")));
}

TEST_F(SchemaTags, UndeclaredFilesHaveNoTags)
{
    const QString path = create(QStringLiteral("misc/notes.dbf"), {{"TEXT", 'C', 20, 0, schema::Text::Oem, false, {}}});
    EXPECT_TRUE(tagsOf(path).isEmpty());
}

} // namespace
