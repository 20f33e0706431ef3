/*
 * Checks where the installation table is found, how it is opened and moved to another drive, and
 * which H00 template a base gets. The WInstall tests build a temporary folder tree, point the
 * process-wide program folder into it and only then construct WInstall, whose constructor opens
 * the table at once. Dialogs go to a scripted UI, so a warning can be compared. The template cases
 * need no program folder, as they pass the dictionary and base folders as arguments.
 */
#include "core/WInstall.h"
#include "DeclaredTable.h"
#include "core/TCommonDLL.h"
#include "core/WH00_File.h"
#include "core/WIniFile.h"
#include "platform/dbf/DbfFixture.h"

#include <gtest/gtest.h>

using core_test::makeDeclaredTable;
using core_test::oem;
using schema::TableId;
using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

// The program folder <dir>/Prog/Bin for the lifetime of the object.
class ProgramIn {
public:
    // SetProgramDir is static, so this object must exist before WInstall::FileName or a WInstall
    // is used. The Bin level is dropped on the way: the table is looked for in <dir>/Prog/SM_R.
    explicit ProgramIn(const TempDir& dir) { TCommonDLL::SetProgramDir(dir.path() + QStringLiteral("/Prog/Bin")); }
    // Without the reset, the next test would inherit a path into a temporary folder that is
    // already gone.
    ~ProgramIn() { TCommonDLL::SetProgramDir(QString()); }
};

core_test::Row row(const char* vid, const QString& name, const QString& dir)
{
    return {{"VID", vid}, {"NAIM", oem(name)}, {"DIR", oem(dir)}, {"DOP", "G"}};
}

} // namespace

TEST(WInstall, InstallRootIsTheParentOfTheProgramFolder)
{
    // The last path component is cut off, with or without a closing separator, and the separator
    // before it stays. A name with no separator at all, such as "bin", leaves an empty root.
    const std::pair<const char*, const char*> cases[] = {
        {"X:\\Prog\\Bin\\", "X:\\Prog\\"},
        {"X:\\Prog\\Bin", "X:\\Prog\\"},
        {"/opt/kalmora/bin/", "/opt/kalmora/"},
        {"/bin", "/"},
        {"bin", ""},
    };
    for (const auto& [program, root] : cases)
        EXPECT_EQ(WInstall::InstallRoot(program), QString::fromUtf8(root)) << program;
}

TEST(WInstall, OpensTheTableInNameOrder)
{
    TempDir dir;
    ScopedScriptedUi ui;
    ProgramIn program(dir);
    // The file is made as sm_r/INSTAL.DBF but asked for as SM_R/instal.dbf, so opening must not
    // depend on letter case. The rows are stored out of order: by name they come third, first,
    // second.
    makeDeclaredTable(dir.file("Prog/sm_r/INSTAL.DBF"), TableId::Instal,
                      {row("b", "Сметная база", "C:\\B2\\"), row("d", "Справочники", "C:\\DICT\\"),
                       row("b", "Адресная база", "C:\\B1\\")});
    EXPECT_EQ(WInstall::FileName(), dir.path() + QStringLiteral("/Prog/SM_R/instal.dbf"));
    WInstall install;
    ASSERT_TRUE(install.Table && install.Table->Active());
    EXPECT_EQ(install.Table->IndexName(), QStringLiteral("NAIM_IND"));
    QStringList names;
    for (install.Table->First(); !install.Table->Eof(); install.Table->Next())
        names << install.Table->FieldByName("NAIM").AsText();
    EXPECT_EQ(names, QStringList({"Адресная база", "Сметная база", "Справочники"}));
    install.Close();
    EXPECT_FALSE(install.Table);
}

TEST(WInstall, MissingTableIsReported)
{
    TempDir dir;
    ScopedScriptedUi ui;
    ProgramIn program(dir);
    // Must be registered before the constructor runs, because the warning is raised there.
    ui.messages.expect(QStringLiteral("Не найден файл: "));
    WInstall install;
    // A missing file still yields a constructed object; the empty Table is what tells the caller.
    EXPECT_FALSE(install.Table);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].text,
              QStringLiteral("Не найден файл: ") + WInstall::FileName() + QStringLiteral("!"));
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("WInstall: Класс для работы с файлом instal.dbf"));
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(ui.messages.shown()[0].taskModal);
}

TEST(WInstall, ChangeDriveMovesFoldersWithADriveLetter)
{
    TempDir dir;
    ScopedScriptedUi ui;
    ProgramIn program(dir);
    // The drive is replaced only for the kinds a, d, n, i and b, and only where DIR starts with a
    // drive letter. So "c:\NEW\" becomes "E:\NEW\", while the z row and the network and relative
    // folders of kind b stay as they are.
    const std::pair<const char*, const char*> rows[] = {
        {"a", "C:\\ARH\\"},         {"d", "C:\\DICT\\"},        {"n", "c:\\NEW\\"},
        {"i", "D:\\INFO\\Сметы\\"}, {"b", "C:\\BASES\\B1\\"},   {"b", "\\\\server\\share\\B2\\"},
        {"z", "C:\\OTHER\\"},       {"b", "BASES\\RELATIVE\\"},
    };
    const char* expected[] = {"E:\\ARH\\",         "E:\\DICT\\",       "E:\\NEW\\",
                              "E:\\INFO\\Сметы\\", "E:\\BASES\\B1\\",  "\\\\server\\share\\B2\\",
                              "C:\\OTHER\\",       "BASES\\RELATIVE\\"};
    QList<core_test::Row> table;
    for (int i = 0; i < int(std::size(rows)); ++i)
        table << row(rows[i].first, QStringLiteral("База %1").arg(i), QString::fromUtf8(rows[i].second));
    makeDeclaredTable(dir.file("Prog/SM_R/instal.dbf"), TableId::Instal, table);
    {
        WInstall install;
        ASSERT_TRUE(install.Table);
        install.ChangeDrive(QStringLiteral("E:"));
        // ChangeDrive leaves its last filter on, so a later walk over install.Table sees only the
        // rows of kind b.
        EXPECT_EQ(install.Table->Filter(), QByteArray("VID = 'b'"));
        EXPECT_TRUE(install.Table->Filtered());
    }
    // The WInstall is gone by now, so this handle has no filter and shows what really reached the
    // file.
    auto t = dbf_test::open(dir.file("Prog/SM_R/instal.dbf"));
    int i = 0;
    for (t->First(); !t->Eof(); t->Next(), ++i)
        EXPECT_EQ(t->FieldByName("DIR").AsText(), QString::fromUtf8(expected[i])) << i;
    // Without the count, a walk that ended early would pass with rows unchecked.
    EXPECT_EQ(i, int(std::size(expected)));
}

TEST(WH00_File, TemplateOfABase)
{
    struct Case {
        const char* name;
        const char* type;
        const char* h00;        // nullptr: no key
        const char* fileInBase; // a file made in the base folder
        const char* expected;   // "base/..." or "dict/..."
    };
    // A usable H00File key is trimmed, gets ".dbf" if it has no extension, and is tried in the
    // base folder before DOP. A blank key or one that carries a path counts as no key, and the
    // kind then picks the default file.
    const Case cases[] = {
        {"own file in the base", "G", "h00_my", "H00_MY.DBF", "base/h00_my.dbf"},
        {"own file in DOP", "G", "h00_my", nullptr, "dict/DOP\\h00_my.dbf"},
        {"extension kept", "M", " h00_my.DBF ", nullptr, "dict/DOP\\h00_my.DBF"},
        {"GESN", "G", nullptr, nullptr, "dict/DOP\\h00_gesn.dbf"},
        {"MTSN", "M", nullptr, nullptr, "dict/DOP\\h00_mtsn.dbf"},
        {"local", "4", nullptr, nullptr, "dict/DOP\\h00_loc.dbf"},
        {"empty key", "4", "  ", nullptr, "dict/DOP\\h00_loc.dbf"},
        {"leading out of the folder", "M", "..\\..\\h00_x", nullptr, "dict/DOP\\h00_mtsn.dbf"},
        {"absolute", "G", "/etc/h00", nullptr, "dict/DOP\\h00_gesn.dbf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ScopedScriptedUi ui;
        const QString base = dir.path() + QStringLiteral("/base/");
        const QString dict = dir.path() + QStringLiteral("/dict");
        ASSERT_TRUE(testing_support::writeFile(base + "nb.ini", "[Version]\r\nName=x\r\n"));
        if (c.h00) {
            ASSERT_TRUE(WIniFile().WriteString(base + "nb.ini", "Version", "H00File", QString::fromUtf8(c.h00)));
        }
        if (c.fileInBase) {
            ASSERT_TRUE(testing_support::writeFile(base + c.fileInBase, "x"));
        }
        QString expected = QString::fromUtf8(c.expected);
        // The five-character prefix is swapped for the real folder. The base path already ends in
        // a slash, whereas dict does not and is joined with a backslash.
        expected = expected.startsWith(u"base/") ? base + expected.mid(5) : dict + u'\\' + expected.mid(5);
        EXPECT_EQ(WH00_File().GetFileName(dict, QString::fromUtf8(c.type), base), expected);
    }
}
