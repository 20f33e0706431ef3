/*
 * Checks how paths stored in Windows form, with drive letters, backslashes and any letter case,
 * are turned into paths of the real file system. A drive is replaced by its mapped root, then each
 * component is matched with the names on disk regardless of case. The drive map is static state,
 * so the fixture sets it up and clears it around each test. Paths from outside go through a
 * stricter call that refuses whatever could leave its folder.
 */
#include "platform/base/StoredPath.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDir>

using testing_support::TempDir;
using testing_support::writeFile;

namespace {

class StoredPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The names on disk deliberately mix cases, even within an extension and in Cyrillic, so
        // that a result shows the spelling found on disk and not the one asked for.
        ASSERT_TRUE(writeFile(dir.file("nb/zen/o_poz.dbf"), "x"));
        ASSERT_TRUE(writeFile(dir.file("nb/zen/extra.DBF"), "y"));
        ASSERT_TRUE(writeFile(dir.file(QString::fromUtf8("База/Справочник.dbf")), "z"));
        // The drive is mapped by its small letter; the cases below use both C: and c:.
        StoredPath::setDriveRoot(u'c', dir.path());
    }
    // Without this, drive C would still point at a deleted test's folder in the next test.
    void TearDown() override { StoredPath::clearDriveMap(); }
    TempDir dir;
};

TEST_F(StoredPathTest, ResolvesEveryComponentWithoutRegardToCase)
{
    struct Case {
        QString stored;
        QString expected; // relative to the temp folder
    };
    const Case cases[] = {
        {QStringLiteral("C:\\NB\\ZEN\\O_POZ.DBF"), QStringLiteral("nb/zen/o_poz.dbf")},
        {QStringLiteral("c:/nb/zen/o_poz.dbf"), QStringLiteral("nb/zen/o_poz.dbf")},
        {QStringLiteral("C:\\nb\\ZEN\\EXTRA.dbf"), QStringLiteral("nb/zen/extra.DBF")},
        {QString::fromUtf8("C:\\БАЗА\\справочник.DBF"), QString::fromUtf8("База/Справочник.dbf")},
        // Missing components are kept as given.
        {QStringLiteral("C:\\NB\\ZEN\\NEW.DBF"), QStringLiteral("nb/zen/NEW.DBF")},
        {QStringLiteral("C:\\NB\\NEWDIR\\SUB\\A.DBF"), QStringLiteral("nb/NEWDIR/SUB/A.DBF")},
        // A trailing separator stays.
        {QStringLiteral("C:\\NB\\ZEN\\"), QStringLiteral("nb/zen/")},
    };
    // From the first component not found, the rest keeps its given case and just the separators
    // change: NEWDIR\SUB\A.DBF becomes NEWDIR/SUB/A.DBF below nb.
    for (const Case& c : cases)
        EXPECT_EQ(StoredPath::resolve(c.stored), dir.path() + u'/' + c.expected) << c.stored.toStdString();
}

TEST_F(StoredPathTest, ResolvesAbsoluteUnixPathsToo)
{
    EXPECT_EQ(StoredPath::resolve(dir.path() + QStringLiteral("/NB/ZEN/O_POZ.DBF")),
              dir.path() + QStringLiteral("/nb/zen/o_poz.dbf"));
}

TEST_F(StoredPathTest, UnmappedDriveGoesToRoot)
{
    // toNative changes the form alone, so these files need not exist. "C:x.dbf" has no separator
    // after the colon and is still placed directly under the drive's root.
    EXPECT_EQ(StoredPath::toNative(QStringLiteral("D:\\x\\y.dbf")), QStringLiteral("/x/y.dbf"));
    EXPECT_EQ(StoredPath::toNative(QStringLiteral("C:x.dbf")), dir.path() + QStringLiteral("/x.dbf"));
}

TEST_F(StoredPathTest, OutsideInputStaysInsideItsFolder)
{
    const QString base = dir.file("nb");
    // value_or turns a refusal into an empty string, so it shows up as a failed comparison rather
    // than an exception.
    EXPECT_EQ(StoredPath::resolveInside(base, QStringLiteral("ZEN\\O_POZ.DBF")).value_or(QString()),
              dir.path() + QStringLiteral("/nb/zen/o_poz.dbf"));
    // Refused are steps to the parent, rooted paths with either separator, drive letters with or
    // without one, and empty or blank input. "zen/../../x" goes down one level and up two, so
    // checking the first component would not be enough.
    const QString refused[] = {
        QStringLiteral("..\\secret.dbf"),
        QStringLiteral("zen/../../x"),
        QStringLiteral("/etc/passwd"),
        QStringLiteral("\\x.dbf"),
        QStringLiteral("C:\\x.dbf"),
        QStringLiteral("c:x.dbf"),
        QString(),
        QStringLiteral("  "),
    };
    for (const QString& r : refused)
        EXPECT_FALSE(StoredPath::resolveInside(base, r).has_value()) << r.toStdString();
}

TEST_F(StoredPathTest, UnmappedDrivesGoToTheDefaultRoot)
{
    EXPECT_EQ(StoredPath::driveRoot(u'K'), "/");
    // The default root is given with a closing slash, which must not be doubled in the result. It
    // serves drives without a mapping, here K; C keeps its own.
    StoredPath::setDefaultDriveRoot(dir.path() + "/nb/");
    EXPECT_EQ(StoredPath::resolve("K:\\ZEN\\O_POZ.DBF"), dir.file("nb/zen/o_poz.dbf"));
    EXPECT_EQ(StoredPath::resolve("C:\\NB\\ZEN\\O_POZ.DBF"), dir.file("nb/zen/o_poz.dbf"))
        << "a mapped drive keeps its root";
    StoredPath::clearDriveMap();
    EXPECT_EQ(StoredPath::driveRoot(u'K'), "/") << "clearing forgets the default too";
}

TEST(StoredPathSlashes, TrailingSeparatorsComeAndGo)
{
    // A closing backslash does not count as a slash when one is added, so "BASE\\" gets a "/"
    // after it, yet removal strips both backslashes. The root "/" is never stripped to nothing,
    // and an empty path stays empty, since a slash would make it the root.
    const struct {
        QString path, with, without;
    } cases[] = {
        {"/nb/base", "/nb/base/", "/nb/base"},
        {"/nb/base/", "/nb/base/", "/nb/base"},
        {"C:\\NB\\BASE\\\\", "C:\\NB\\BASE\\\\/", "C:\\NB\\BASE"},
        {"/", "/", "/"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoredPath::withSlash(c.path), c.with) << c.path.toStdString();
        EXPECT_EQ(StoredPath::withoutSlash(c.path), c.without) << c.path.toStdString();
    }
}

} // namespace

namespace {

TEST_F(StoredPathTest, UnderANativeFolderOnlyTheStoredPartIsResolved)
{
    struct Case {
        QString relative;
        QString expected; // relative to the temp folder
    };
    const Case cases[] = {
        {QStringLiteral("ZEN\\O_POZ.DBF"), QStringLiteral("nb/zen/o_poz.dbf")},
        {QStringLiteral("zen/EXTRA.dbf"), QStringLiteral("nb/zen/extra.DBF")},
        {QStringLiteral("ZEN\\NEW\\A.DBF"), QStringLiteral("nb/zen/NEW/A.DBF")},
        {QStringLiteral("ZEN\\"), QStringLiteral("nb/zen/")},
    };
    // The folder is native and taken as it stands; case matching starts with the part below it.
    for (const Case& c : cases)
        EXPECT_EQ(StoredPath::resolveUnder(dir.file("nb"), c.relative), dir.file(c.expected))
            << c.relative.toStdString();
    // A folder that does not exist takes the rest as given.
    EXPECT_EQ(StoredPath::resolveUnder(dir.file("NB2"), "ZEN\\O_POZ.DBF"), dir.file("NB2/ZEN/O_POZ.DBF"));
}

} // namespace

namespace {

TEST_F(StoredPathTest, ANativePathKeepsABackslashOfANameOnDisk)
{
    // This creates a folder whose single name contains a backslash, which is legal on Unix. A
    // native path must find it instead of splitting the name.
    ASSERT_TRUE(writeFile(dir.file("a\\b/T.dbf"), "t"));
    struct Case {
        QString path;
        QString expected;
    };
    // A component with a backslash is looked up whole first, so A\B finds a\b. No entry is called
    // NB\ZEN\O_POZ.DBF, so there the backslashes separate.
    const Case cases[] = {
        {dir.path() + "/A\\B/t.DBF", dir.path() + "/a\\b/T.dbf"},
        {dir.path() + "/a\\b/", dir.path() + "/a\\b/"},
        // A stored tail joined to a native folder still separates.
        {dir.path() + "/NB\\ZEN\\O_POZ.DBF", dir.path() + "/nb/zen/o_poz.dbf"},
        {dir.path() + "/nb/ZEN\\", dir.path() + "/nb/zen/"},
        {dir.path() + "/nb/new\\x.dbf", dir.path() + "/nb/new/x.dbf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredPath::resolve(c.path), c.expected) << c.path.toStdString();
    // The start of the path decides: after a leading slash the backslash may belong to a name and
    // stays, while a leading backslash marks a stored path and is converted.
    EXPECT_EQ(StoredPath::toNative(dir.path() + "/a\\b"), dir.path() + "/a\\b");
    EXPECT_EQ(StoredPath::toNative("\\NB\\ZEN"), "/NB/ZEN") << "a stored root path is converted";
    // With a drive letter the backslash separates, so the folder a\b is not considered and the
    // unmatched parts keep their capitals.
    EXPECT_EQ(StoredPath::resolve("C:\\A\\B\\T.DBF"), dir.path() + "/A/B/T.DBF") << "in a stored path it separates";
}

} // namespace
