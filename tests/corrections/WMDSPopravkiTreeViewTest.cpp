// The catalogue's contents table and its folders on disk: an installation
// laid out by the tests (program folder "Kalmora" with the templates, the
// catalogue root beside it under NormDoc).

#include "corrections/WMDSPopravkiTreeView.h"

#include "corrections/WPopravkiMDS.h"

#include "CatalogueLayout.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace corrections_test;
using testing_support::ScopedScriptedUi;
using Content = WMDSPopravkiTreeView::stContent;

// Whole files are compared through this, so a table counts as unchanged only if its header is the
// same too, not just its rows.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lays out the templates only. The catalogue root is computed but not made, since making it is the
// work of the first opening.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.path() + "/Kalmora";
        // The name appears twice in the path: the templates lie in a subfolder of the program
        // folder that has the same name.
        shablon = program + "/Kalmora/Shablon/MDSPop";
        QDir().mkpath(shablon);
        // The contents template has only the first five fields.
        dbf::createTable(shablon + "/content.dbf",
                         {C("VID", 1), C("NAME", 80), C("FILENAME", 60), C("SUBDIR", 12), C("TIP_NB", 1)});
        // The tables of a single folder lie beside the contents template; MakeFolder copies them
        // from here.
        layFolder(shablon);
        // The root ends with a slash, so the tests add file and folder names to it directly.
        root = WPopravkiMDS::GetRootDir(program);
    }
    bool open(QList<Content>& list, const QString& tip = QStringLiteral("G"))
    {
        return tree.Open(root, program, tip, list);
    }
    // Gives only the fields a row needs to be listed. The flags and the registration data keep
    // their defaults unless a test sets them.
    Content folder(const char* subdir, const char* tip, const char* name)
    {
        Content c;
        c.VID = QStringLiteral("B");
        c.SUBDIR = QString::fromUtf8(subdir);
        c.TIP_NB = QString::fromLatin1(tip);
        c.NAME = QString::fromUtf8(name);
        return c;
    }
    QStringList subdirs(const QList<Content>& list)
    {
        QStringList out;
        for (const Content& c : list)
            out << c.SUBDIR;
        return out;
    }

    // Declared before the tree and so destroyed after it: the tree is gone before the files under
    // it are removed.
    QTemporaryDir dir;
    QString program, shablon, root;
    WMDSPopravkiTreeView tree;
};

// The contents table is made from its five-field template and then widened. The added fields
// follow the template's own, in a fixed order, and the rest of the class relies on them for the
// flags and registration data.
TEST_F(Catalogue, TheFirstOpeningMakesTheRootAndTheContentsWithTheNineAddedFields)
{
    ASSERT_FALSE(QDir(root).exists());
    QList<Content> list;
    ASSERT_TRUE(open(list));
    EXPECT_TRUE(list.isEmpty());
    // The tree lets go of the table before the test opens the same file by itself.
    tree.Close();
    dbf::Table t;
    t.SetTableName(root + "content.dbf");
    t.Open();
    QStringList layout;
    for (const dbf::FieldDef& f : t.FieldDefs())
        layout << QStringLiteral("%1 %2%3").arg(f.name).arg(QChar::fromLatin1(f.type)).arg(f.width);
    t.Close();
    EXPECT_EQ(layout, QStringList({"VID C1", "NAME C80", "FILENAME C60", "SUBDIR C12", "TIP_NB C1", "B_421_MDS C1",
                                   "SUBVER_MDS C2", "BIM C1", "RIM C1", "RM C1", "ORDER_ C90", "REGTYPE C30",
                                   "REGDATE C8", "REGNUM C4"}));
    // A table that has them all is left as it is.
    const QByteArray before = bytesOf(root + "content.dbf");
    WMDSPopravkiTreeView again;
    ASSERT_TRUE(again.Open(root, program, QStringLiteral("G"), list));
    // A second opening must find the fields and not add or rewrite anything, which the equal bytes
    // prove.
    EXPECT_EQ(bytesOf(root + "content.dbf"), before);
}

TEST_F(Catalogue, AMissingTemplateIsNamedAndNothingOpens)
{
    // The root has no contents table yet, so the opening cannot do without the template.
    QFile::remove(shablon + "/content.dbf");
    ScopedScriptedUi ui;
    ui.messages.expect(QStringLiteral("Не найден шаблон: "));
    QList<Content> list;
    EXPECT_FALSE(open(list));
    EXPECT_EQ(ui.messages.pending(), 0);
    // value(0) gives an empty string when no box was shown, so the check fails instead of reading
    // past the list.
    EXPECT_TRUE(ui.messages.texts().value(0).endsWith(QStringLiteral("MDSPop/content.dbf!")));
    EXPECT_FALSE(tree.IsOpen());
}

TEST_F(Catalogue, FoldersOfTheBaseTypeAreListedAndMadeFromTheTemplates)
{
    QList<Content> list;
    ASSERT_TRUE(open(list));
    Content g1 = folder("G1", "G", "ГЭСН: монтаж");
    g1.B_421_MDS = true;
    g1.RIM = true;
    g1.REGDATE = QStringLiteral("20240131");
    // The folder of type M is made between the two of type G, so a listing that ignored the type
    // would show it in the middle.
    for (const Content& c : {g1, folder("M1", "M", "МТСН"), folder("Пособие", "G", "МДС 81-35")})
        ASSERT_TRUE(tree.MakeFolder(c, program)) << c.SUBDIR.toStdString();
    // A new folder's tables are exact copies of the templates.
    for (const QString& table : WPopravkiMDS::kTables) {
        EXPECT_EQ(bytesOf(root + "Пособие/" + table), bytesOf(shablon + u'/' + table)) << table.toStdString();
    }
    // The list is emptied before each reading, so that rows from an earlier one cannot pass for
    // new ones.
    list.clear();
    tree.GetContents(QStringLiteral("G"), list);
    EXPECT_EQ(subdirs(list), QStringList({"G1", "Пособие"}));
    EXPECT_TRUE(list[0].B_421_MDS);
    EXPECT_TRUE(list[0].RIM);
    EXPECT_FALSE(list[0].BIM);
    EXPECT_EQ(list[0].REGDATE, "20240131");
    EXPECT_EQ(list[1].NAME, "МДС 81-35");
    list.clear();
    tree.GetContents(QStringLiteral("M"), list);
    EXPECT_EQ(subdirs(list), QStringList{"M1"});

    // The writers find the row by SUBDIR; an unknown one changes nothing.
    tree.SetName(QStringLiteral("Пособие"), QStringLiteral("МДС 81-36"));
    tree.SetRM(QStringLiteral("Пособие"), true);
    tree.SetName(QStringLiteral("нет такой"), QStringLiteral("x"));
    list.clear();
    tree.GetContents(QStringLiteral("G"), list);
    EXPECT_EQ(list[1].NAME, "МДС 81-36");
    EXPECT_TRUE(list[1].RM);
    // The first row keeps its name: neither the change to the other folder nor the one to an
    // unknown folder may touch it.
    EXPECT_EQ(list[0].NAME, "ГЭСН: монтаж");
}

// The name becomes both a directory and the key by which the row is found later. It must therefore
// be a single path component and must not be cut by the field, or the row would no longer name its
// directory.
TEST_F(Catalogue, ANewFolderNameMustBeABareNameThatFitsItsField)
{
    QList<Content> list;
    ASSERT_TRUE(open(list));
    // SUBDIR is 12 wide: "ПапкаПапка12" fits, one more letter does not.
    ASSERT_TRUE(tree.MakeFolder(folder("ПапкаПапка12", "G", "ровно"), program));
    // The bad names are blank ones, the two dot entries, both kinds of separator, an absolute
    // path, one of 13 characters and one with a leading blank. The length counts as stored, one
    // byte a letter: "ПапкаПапка12" is 12 bytes there, though 22 in UTF-8.
    for (const char* bad : {"", " ", "..", ".", "a/b", "a\\b", "/tmp", "ПапкаПапка123", " lead"}) {
        SCOPED_TRACE(bad);
        ScopedScriptedUi ui;
        ui.messages.expect(QStringLiteral("Недопустимое имя папки"));
        EXPECT_FALSE(tree.MakeFolder(folder(bad, "G", "плохая"), program));
        EXPECT_EQ(ui.messages.pending(), 0);
    }
    list.clear();
    tree.GetContents(QStringLiteral("G"), list);
    EXPECT_EQ(subdirs(list), QStringList{"ПапкаПапка12"}) << "no row for a refused name";
    // The disk is checked as well as the table, since a refusal after the directory was made would
    // leave it behind.
    EXPECT_EQ(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"ПапкаПапка12"});
}

TEST_F(Catalogue, AFolderWithAMissingTemplateLeavesNeitherRowNorDirectory)
{
    QList<Content> list;
    ASSERT_TRUE(open(list));
    // Removed only after the opening, which has already succeeded. The other four templates are
    // still there, so the failure must also leave no half-made folder.
    QFile::remove(shablon + "/koeff.dbf");
    ScopedScriptedUi ui;
    ui.messages.expect(QStringLiteral("Не найден шаблон: "));
    EXPECT_FALSE(tree.MakeFolder(folder("G2", "G", "без шаблона"), program));
    tree.GetContents(QStringLiteral("G"), list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(QDir(root + "G2").exists());
}

// The rows are planted past the object: an empty SUBDIR would otherwise
// name the whole catalogue.
TEST_F(Catalogue, DeletingTakesOnlyTheFolderItsRowNames)
{
    QList<Content> list;
    ASSERT_TRUE(open(list));
    ASSERT_TRUE(tree.MakeFolder(folder("G1", "G", "первая"), program));
    ASSERT_TRUE(tree.MakeFolder(folder("G2", "G", "вторая"), program));
    // Closed so that the test can add rows through a table object of its own; the tree is opened
    // again afterwards to read them.
    tree.Close();
    {
        dbf::Table t;
        t.SetTableName(root + "content.dbf");
        t.Open();
        // MakeFolder refuses both names, so they can only be written directly. An empty SUBDIR
        // added to the root gives the root itself, and ".." gives its parent.
        for (const char* planted : {"", ".."}) {
            t.Append();
            // NAME is stored in the ANSI code page because the message checked below must show it
            // readable. The brackets hold the planted value, so each box can be matched to its
            // row.
            t.FieldByName("NAME").SetAsText(QStringLiteral("плохая[") + QString::fromLatin1(planted) + u']',
                                            dbf::TextCodec::Ansi);
            t.FieldByName("SUBDIR").SetAsString(planted);
            t.FieldByName("TIP_NB").SetAsString("G");
            t.Post();
        }
        t.Close();
    }
    ASSERT_TRUE(open(list));
    for (const char* bad : {"", ".."}) {
        SCOPED_TRACE(bad);
        ScopedScriptedUi ui;
        ui.messages.expect(QStringLiteral("Папка \"плохая[") + QString::fromLatin1(bad) +
                           QStringLiteral("]\" не удалена"));
        // A refused deletion shows the row's NAME, returns false and leaves the row in place.
        EXPECT_FALSE(tree.DeleteFolder(QString::fromLatin1(bad)));
        EXPECT_EQ(ui.messages.pending(), 0);
    }
    EXPECT_TRUE(QDir(root + "G1").exists());
    EXPECT_TRUE(QFile::exists(root + "content.dbf"));

    EXPECT_TRUE(tree.DeleteFolder(QStringLiteral("G1")));
    EXPECT_FALSE(QDir(root + "G1").exists());
    EXPECT_TRUE(QDir(root + "G2").exists());
    // A directory already gone: the row still goes.
    ASSERT_TRUE(QDir(root + "G2").removeRecursively());
    EXPECT_TRUE(tree.DeleteFolder(QStringLiteral("G2")));
    list.clear();
    tree.GetContents(QStringLiteral("G"), list);
    // Both planted rows have type G and so are listed, while the rows of G1 and G2 went with their
    // deletion.
    EXPECT_EQ(list.size(), 2) << "only the two planted rows stay";
}

// The tree is opened for type G, but the check must go over the whole contents table.
TEST_F(Catalogue, TheCostMethodsAreCheckedOverEveryBaseType)
{
    QList<Content> list;
    ASSERT_TRUE(open(list));
    struct Case {
        const char* subdir;
        const char* tip;
        bool order421, bim, rim, rm;
    };
    // A folder is listed when it is under order 421 and none of BIM, RIM and RM is set. That holds
    // for A and B; C has RM, E has BIM, and D is not under the order, so its lack of a method does
    // not matter.
    const Case cases[] = {
        {"A", "G", true, false, false, false},  // listed
        {"B", "M", true, false, false, false},  // listed: another type counts too
        {"C", "G", true, false, false, true},   // a method
        {"D", "G", false, false, false, false}, // not under the order
        {"E", "4", true, true, false, false},
    };
    for (const Case& c : cases) {
        Content f = folder(c.subdir, c.tip, c.subdir);
        f.B_421_MDS = c.order421;
        f.BIM = c.bim;
        f.RIM = c.rim;
        f.RM = c.rm;
        ASSERT_TRUE(tree.MakeFolder(f, program));
    }
    // The old entry must disappear: CheckMethods replaces the list and does not add to it.
    QStringList names{QStringLiteral("old")};
    EXPECT_FALSE(tree.CheckMethods(names));
    EXPECT_EQ(names, QStringList({"A", "B"}));
    // One method of the three is enough, and it need not be the same one: RIM settles A and BIM
    // settles B. With nothing left to list the check returns true and empties the names.
    tree.SetRIM(QStringLiteral("A"), true);
    tree.SetBIM(QStringLiteral("B"), true);
    EXPECT_TRUE(tree.CheckMethods(names));
    EXPECT_TRUE(names.isEmpty());
}

} // namespace
