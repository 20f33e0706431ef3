/*
 * Tests how the support library is found, loaded and called through TCommonDLL. The fixture points
 * the static program folder at the staged library before each test and clears it afterwards; the
 * failure tests point it elsewhere before they bind. There are two ways to bind: constructing an
 * object, which reports failure by an exception, and BindMainWindow, which shows a message box and
 * returns null. The scripted UI records the boxes and the busy cursor, and the mode flags are
 * shared by all bindings, so tests that change them also put them back.
 */
#include "core/TCommonDLL.h"

#include "platform/base/CodePage.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QUuid>

using testing_support::ScopedScriptedUi;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

QString stageProgramDir()
{
    return QStringLiteral(KALMORA_TEST_PROGRAM_DIR);
}

QString fixture(const char* folder)
{
    return QStringLiteral(KALMORA_DLL_FIXTURES "/") + QLatin1String(folder);
}

// The path as the messages print it: the folder "/opt/klm" gives "/opt/klm/DLL/common.so".
QString libraryIn(const QString& folder)
{
    return QDir::toNativeSeparators(folder + QStringLiteral("/DLL/common.so"));
}

class TCommonDLLTest : public ::testing::Test {
protected:
    void SetUp() override { TCommonDLL::SetProgramDir(stageProgramDir()); }
    // The folder is static and would carry over into the next test; an empty one drops the
    // override.
    void TearDown() override { TCommonDLL::SetProgramDir(QString()); }

    // The text of the exception the object binding throws, empty when it binds.
    static QString objectBindingError()
    {
        try {
            // The constructor does the binding, so the object is made only to see whether it
            // throws.
            TCommonDLL dll;
            return {};
        } catch (const ELocException& e) {
            return e.Message();
        }
    }

    // Fresh for each test. A box a test provokes is announced with expect() before the call that
    // shows it.
    ScopedScriptedUi ui;
};

} // namespace

TEST_F(TCommonDLLTest, BindsTheLibraryOfTheProgramFolder)
{
    TCommonDLL dll;
    // The level shows that the busy cursor was released again, the count that it was raised at all
    // during the binding.
    EXPECT_EQ(ui.cursor.level(), 0);
    EXPECT_GE(ui.cursor.busyCount(), 1);
    // Two characters go into one byte, the first in the high half. The blank packs as 1, "0" as 5
    // and "1" as 6, so two blanks give 11, "10" gives 65 and "00" gives 55.
    EXPECT_EQ(dll.Upacks_u("  1000"), QByteArray::fromHex("116555"));
    EXPECT_EQ(dll.Upacks_r(QByteArray::fromHex("116555"), 6), "  1000");
    // Two bytes unpack to four characters; blanks fill the rest of the requested six.
    EXPECT_EQ(dll.Upacks_r(QByteArray::fromHex("1165"), 6), "  10  ");
    EXPECT_EQ(dll.ConvertApostrof("a'b"), "a''b");
    EXPECT_EQ(dll.ConvertDoubleApostrof("a\"b"), "a\"\"b");
    EXPECT_EQ(dll.TIP_fail(CodePage::toAnsi(u"у")), "u");
    EXPECT_EQ(dll.TIP_fail("N"), "");
    EXPECT_FALSE(dll._var_UPAK().isEmpty());

    QByteArray subtype;
    const QByteArray decomposed = dll.razl_NORM(CodePage::toOem(u"З1000-0001"), subtype, 'G');
    EXPECT_EQ(subtype, "R3");
    const QByteArray key = dll.upak_NORM(decomposed, 'G');
    ASSERT_EQ(key.size(), 10);
    // The key starts with the type letter in the OEM code page, but Sbor_NORM_up is given that
    // letter in ANSI. Only the first byte is exchanged, as the others are packed data and not
    // text.
    const QByteArray ansiKey = CodePage::toAnsi(u"З") + key.mid(1);
    EXPECT_EQ(CodePage::fromOem(dll.Sbor_NORM_up(ansiKey, 'G')), u"З1000-0001");
    // The decomposed text is cut into fields of 1, 6, 5 and 5 characters, at offsets 0, 1, 7 and
    // 12. Joining the unpacked fields must give the same code as unpacking the key.
    EXPECT_EQ(CodePage::fromOem(
                  dll.sbor_NORM(key.left(1), decomposed.mid(1, 6), decomposed.mid(7, 5), decomposed.mid(12, 5), 'G')),
              u"З1000-0001");

    // The subtype still holds "R3" from the first call, so this shows that a text that is no valid
    // code clears it.
    dll.razl_NORM(CodePage::toOem(u"З1000-0001 x"), subtype, 'G');
    EXPECT_TRUE(subtype.isEmpty());
}

TEST_F(TCommonDLLTest, LibraryFailuresBecomeExceptions)
{
    TCommonDLL dll;
    QByteArray subtype = "old";
    EXPECT_THROW(dll.razl_NORM("x", subtype, 0), ECommonDll);
    EXPECT_THROW(dll.upak_NORM("12345", 'G'), ECommonDll);
    EXPECT_THROW(dll.Sbor_NORM_up("", 'G'), ECommonDll);
    EXPECT_THROW(dll.Sbor_NORM_up(CodePage::toAnsi(u"Е") + QByteArray(9, '\x11'), 0), ECommonDll);
    EXPECT_THROW(dll.sbor_NORM(" ", "", "", "", 'G'), ECommonDll);
    // Written out instead of EXPECT_THROW because the message is compared too. The staged library
    // does have the function, as the next test calls it, but the object binding does not offer it.
    try {
        dll.SetDlina("1", 3);
        ADD_FAILURE() << "SetDlina is not bound by a TCommonDLL object";
    } catch (const ECommonDll& e) {
        EXPECT_EQ(e.Message(), u"TCommonDLL: Не найдена функция: SetDlina!");
    }
}

TEST_F(TCommonDLLTest, LongResultsCrossTheInterfaceWhole)
{
    // Bound this way because SetDlina is available only through the main-window binding.
    const auto dll = TCommonDLL::BindMainWindow();
    ASSERT_TRUE(dll);
    EXPECT_EQ(dll->SetDlina("1", 3), "1  ");
    EXPECT_EQ(dll->SetDlina("", 3), "   ");
    EXPECT_EQ(dll->SetDlina("abcd", 3), "abc");
    // These results are far longer than their inputs, so a buffer sized by the input would cut
    // them: 1 character becomes 1000, 300 apostrophes double to 600, and 200 packed bytes unpack
    // to 400 blanks and are filled up to 700.
    const QByteArray wide = dll->SetDlina("x", 1000);
    EXPECT_EQ(wide.size(), 1000);
    EXPECT_EQ(wide, "x" + QByteArray(999, ' '));
    EXPECT_EQ(dll->ConvertApostrof(QByteArray(300, '\'')), QByteArray(600, '\''));
    EXPECT_EQ(dll->Upacks_r(QByteArray(200, '\x11'), 700), QByteArray(700, ' '));
}

TEST_F(TCommonDLLTest, ModesAreSharedByEveryBindingAndRestoredByTheScope)
{
    TCommonDLL first;
    const auto second = TCommonDLL::BindMainWindow();
    ASSERT_TRUE(second);
    // Starts from known values, as the flags outlive any single binding; the scope must return to
    // exactly these.
    first.SetKodRemontSbornik_GESN(false);
    first.ClearUseBase2022();

    QByteArray subtype;
    const QByteArray transport = CodePage::toOem(u"Т03-22-01-001");
    {
        TCommonDLL::ModesScope scope(first, true, true);
        EXPECT_TRUE(second->GetKodRemontSbornik_GESN());
        EXPECT_TRUE(second->IsUseBase2022());
        const QByteArray key = first.upak_NORM(first.razl_NORM(transport, subtype, 'G'), 'G');
        EXPECT_EQ(subtype, "G4");
        const QByteArray ansiKey = CodePage::toAnsi(u"Т") + key.mid(1);
        EXPECT_EQ(second->Sbor_NORM_up(ansiKey, 'G'), transport);
        {
            // Set through the other binding, yet the same key now reads differently through the
            // first one. Leaving this block must restore the outer scope's values, not the
            // defaults.
            TCommonDLL::ModesScope inner(*second, false, false);
            EXPECT_NE(first.Sbor_NORM_up(ansiKey, 'G'), transport);
        }
        EXPECT_TRUE(first.IsUseBase2022());
    }
    EXPECT_FALSE(first.GetKodRemontSbornik_GESN());
    EXPECT_FALSE(first.IsUseBase2022());
    first.razl_NORM(transport, subtype, 'G');
    EXPECT_TRUE(subtype.isEmpty()) << "a 2022 code is not one with the mode off";

    first.SetupUseBase2022();
    EXPECT_TRUE(second->IsUseBase2022());
    // The flag would otherwise stay on for later tests in this process.
    first.ClearUseBase2022();
}

TEST_F(TCommonDLLTest, SingleInstanceCheckThroughTheBinding)
{
    TCommonDLL dll;
    const QString name = QStringLiteral("binding-") + QUuid::createUuid().toString(QUuid::Id128);
    EXPECT_FALSE(dll.CheckRunExe(name, QStringLiteral("Title")));
    // The first call took the lock, and a lock held by this process does not count as another
    // copy.
    EXPECT_FALSE(dll.CheckRunExe(name, QStringLiteral("Title")));
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file(QStringLiteral("list_exe.cfg")), name.toUtf8() + "\n"));
    EXPECT_FALSE(dll.CheckListRunExe(dir.file(QStringLiteral("list_exe.cfg")), QStringLiteral("Title")))
        << "this process is no other program of the family";
}

TEST_F(TCommonDLLTest, MissingLibrary)
{
    TempDir dir;
    TCommonDLL::SetProgramDir(dir.path());
    EXPECT_EQ(objectBindingError(), QStringLiteral("TCommonDLL: Библиотека %1 не найдена!").arg(libraryIn(dir.path())));
    // The cursor must be released on the throwing path as well.
    EXPECT_EQ(ui.cursor.level(), 0);

    ui.messages.expect(QStringLiteral("Не найден файл:\n%1!").arg(libraryIn(dir.path())));
    EXPECT_EQ(TCommonDLL::BindMainWindow(), nullptr);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    const ui::MessageRequest& box = ui.messages.shown().front();
    EXPECT_EQ(box.icon, ui::MsgIcon::Warning);
    EXPECT_EQ(box.caption, ui::applicationTitle());
    EXPECT_TRUE(box.taskModal);
}

TEST_F(TCommonDLLTest, LibraryThatDoesNotLoad)
{
    TempDir dir;
    // The file exists, so the check for a missing library passes and the load itself fails, which
    // has its own text in both bindings.
    ASSERT_TRUE(writeFile(dir.file(QStringLiteral("DLL/common.so")), "not a library"));
    TCommonDLL::SetProgramDir(dir.path());
    EXPECT_EQ(objectBindingError(),
              QStringLiteral("TCommonDLL: Ошибка при загрузке библиотеки %1!").arg(libraryIn(dir.path())));
    ui.messages.expect(QStringLiteral("Не возможно загрузить библиотеку:\n%1!").arg(libraryIn(dir.path())));
    EXPECT_EQ(TCommonDLL::BindMainWindow(), nullptr);
}

TEST_F(TCommonDLLTest, MissingFunctionsInEachBindingOrder)
{
    // The two bindings look functions up in different orders and stop at the first one missing, so
    // one library can give two different names. Without SetDlina the object still binds, because
    // it does not need that function.
    struct Case {
        const char* folder;
        QString objectError; // empty: the object binds
        QString mainWindowBox;
    };
    const Case cases[] = {
        {"no_setdlina", QString(), QStringLiteral("Не найдена функция: SetDlina")},
        {"no_sbor", QStringLiteral("TCommonDLL: Не найдена функция: sbor_NORM!"),
         QStringLiteral("Не найдена функция: Sbor_NORM")},
        {"no_getkod_sbor", QStringLiteral("TCommonDLL: Не найдена функция: sbor_NORM!"),
         QStringLiteral("Не найдена функция: GetKodRemontSbornik_GESN")},
        {"no_checkrun", QStringLiteral("TCommonDLL: Не найдена функция: CheckRunExe!"),
         QStringLiteral("Не найдена функция: CheckRunExe")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        TCommonDLL::SetProgramDir(fixture(c.folder));
        EXPECT_EQ(objectBindingError(), c.objectError);
        ui.messages.expect(c.mainWindowBox);
        EXPECT_EQ(TCommonDLL::BindMainWindow(), nullptr);
        // The list of shown boxes grows over the whole loop, so the box of this round is the last
        // one.
        ASSERT_FALSE(ui.messages.shown().isEmpty());
        EXPECT_EQ(ui.messages.shown().back().text, c.mainWindowBox);
        EXPECT_EQ(ui.cursor.level(), 0);
    }
}

TEST_F(TCommonDLLTest, ProgramFolder)
{
    TCommonDLL::SetProgramDir(QStringLiteral("/opt/klm"));
    EXPECT_EQ(TCommonDLL::ProgramDir(), QStringLiteral("/opt/klm"));
    EXPECT_EQ(TCommonDLL::LibraryPath(), QStringLiteral("/opt/klm/DLL/common.so"));

    // With no folder set, KALMORA_HOME decides; without that too, the folder of the running
    // executable does.
    TCommonDLL::SetProgramDir(QString());
    // Kept so that the tests that follow see the environment they were started with.
    const QByteArray saved = qgetenv("KALMORA_HOME");
    qputenv("KALMORA_HOME", "/srv/kalmora");
    EXPECT_EQ(TCommonDLL::ProgramDir(), QStringLiteral("/srv/kalmora"));
    qunsetenv("KALMORA_HOME");
    EXPECT_EQ(TCommonDLL::ProgramDir(),
              QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath());
    if (!saved.isEmpty())
        qputenv("KALMORA_HOME", saved);
}
