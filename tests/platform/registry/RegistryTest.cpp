/*
 * Exercises a registry kept in a text file, where keys live under a root and values belong to the
 * key that is open. A root is chosen first where the default does not serve, then a key is opened,
 * then values are read or written; a read after closeKey throws. A second object on the same path
 * shows what reached the file.
 */
#include "platform/registry/Registry.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

using registry::Registry;
using registry::RegistryError;
using registry::Root;
using testing_support::TempDir;

namespace {

const QString kBde = QStringLiteral("Software\\BORLAND\\DATABASE ENGINE\\SETTINGS\\SYSTEM\\INIT");

TEST(Registry, ValuesSurviveReopeningTheFile)
{
    TempDir dir;
    const QString path = dir.file("registry.reg");
    {
        Registry reg(path);
        reg.setRootKey(Root::LocalMachine);
        ASSERT_TRUE(reg.openKey(kBde, true));
        reg.writeString("LOCAL SHARE", "FALSE");
        reg.writeString("Path", "C:\\Program Files\\\"Borland\"");
        reg.writeString("Имя", "Значение");
        reg.writeInteger("Count", -2);
    }
    // The first object is gone by now, so the values must come from the file. Key and value names
    // match whatever their letter case, in Cyrillic too.
    Registry reg(path);
    reg.setRootKey(Root::LocalMachine);
    ASSERT_TRUE(reg.openKey(kBde.toLower(), false));
    EXPECT_EQ(reg.readString("local share"), "FALSE");
    EXPECT_EQ(reg.readString("Path"), "C:\\Program Files\\\"Borland\"");
    EXPECT_EQ(reg.readString("ИМЯ"), "Значение");
    EXPECT_EQ(reg.readInteger("COUNT"), -2);
}

TEST(Registry, RootsAreSeparate)
{
    TempDir dir;
    Registry reg(dir.file("registry.reg"));
    reg.setRootKey(Root::LocalMachine);
    ASSERT_TRUE(reg.openKey("Software\\A", true));
    reg.setRootKey(Root::CurrentUser);
    // The key exists under LocalMachine only, and opening with false must not create it here.
    EXPECT_FALSE(reg.keyExists("Software\\A"));
    EXPECT_FALSE(reg.openKey("Software\\A", false));
}

TEST(Registry, MissingValuesAndTypeMismatch)
{
    TempDir dir;
    Registry reg(dir.file("registry.reg"));
    ASSERT_TRUE(reg.openKey("Software\\A", true));
    reg.writeString("Text", "12");
    reg.writeInteger("Number", 12);

    EXPECT_EQ(reg.readString("Missing"), "");
    EXPECT_FALSE(reg.valueExists("Missing"));
    // A missing value reads as an empty string but throws as an integer. There is no conversion
    // either: the text "12" is refused as a number.
    EXPECT_THROW(reg.readInteger("Missing"), RegistryError);
    EXPECT_THROW(reg.readInteger("Text"), RegistryError);
    EXPECT_THROW(reg.readString("Number"), RegistryError);

    reg.closeKey();
    EXPECT_THROW(reg.readString("Text"), RegistryError);
}

TEST(Registry, ParentsExistThroughSubkeysAndDeleteTakesTheSubtree)
{
    TempDir dir;
    Registry reg(dir.file("registry.reg"));
    ASSERT_TRUE(reg.openKey("Software\\Microsoft\\Office\\15.0\\Excel\\Security", true));
    reg.writeInteger("AccessVBOM", 0);
    EXPECT_TRUE(reg.keyExists("Software\\Microsoft"));
    EXPECT_TRUE(reg.keyExists("\\software\\microsoft\\office\\"));
    // Names match by whole path parts, so a mere prefix of Software\Microsoft is not a key.
    EXPECT_FALSE(reg.keyExists("Software\\Micro"));

    EXPECT_TRUE(reg.deleteKey("Software\\Microsoft\\Office"));
    EXPECT_FALSE(reg.keyExists("Software\\Microsoft\\Office\\15.0\\Excel\\Security"));
    EXPECT_FALSE(reg.deleteKey("Software\\Microsoft\\Office"));

    // The first object is still alive, so the deletion must have reached the file without waiting
    // for its destructor.
    Registry again(reg.filePath());
    EXPECT_FALSE(again.keyExists("Software\\Microsoft\\Office\\15.0\\Excel\\Security"));
}

TEST(Registry, UnwritableFileThrowsAndKeepsTheOldState)
{
    TempDir dir;
    ASSERT_TRUE(testing_support::writeFile(dir.file("file"), "x"));
    Registry reg(dir.file("file/registry.reg")); // its folder is a file
    EXPECT_THROW(reg.openKey("Software\\A", true), RegistryError);
    // The key that could not be saved must not linger in memory.
    EXPECT_FALSE(reg.keyExists("Software\\A"));
}

TEST(Registry, BadLinesAreSkipped)
{
    TempDir dir;
    // A bad line costs only itself. The section with an unknown root loses its values instead of
    // adding them to Software\A above it.
    const QByteArray text = "[HKEY_CURRENT_USER\\Software\\A]\n"
                            "\"Good\"=\"yes\"\n"
                            "\"Broken=\"no\n"
                            "\"Number\"=dword:zz\n"
                            "\"Hex\"=dword:0000002a\n"
                            "[NOT_A_ROOT\\Software\\A]\n"
                            "\"Lost\"=\"x\"\n";
    ASSERT_TRUE(testing_support::writeFile(dir.file("registry.reg"), text));
    Registry reg(dir.file("registry.reg"));
    // No root was set, so the default one must lead to the HKEY_CURRENT_USER section.
    ASSERT_TRUE(reg.openKey("Software\\A", false));
    EXPECT_EQ(reg.readString("Good"), "yes");
    EXPECT_FALSE(reg.valueExists("Broken"));
    EXPECT_FALSE(reg.valueExists("Number"));
    EXPECT_EQ(reg.readInteger("Hex"), 42);
    EXPECT_FALSE(reg.valueExists("Lost"));
}

} // namespace
