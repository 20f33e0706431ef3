/*
 * Checks what happens when the main form starts: adjusting the registry, finding the installation,
 * refusing a second program and reporting exceptions. The AdjustRegistry tests seed a registry
 * file in a temporary folder, run the adjustment on that file and read the values back through
 * readText and readNumber. The fixture tests drive Construct, FormCreate and AppException one at a
 * time and compare the result with what the scripted message boxes and the recording view have
 * collected. A box that a test counts on is announced with expect before the call that shows it.
 */
#include "openbase/TForm1Startup.h"

#include "core/CcExc.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/RecordingView.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "platform/base/Exceptions.h"
#include "platform/registry/Registry.h"
#include "support/TestProgramFolder.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <optional>

using registry::Registry;
using registry::Root;
using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

const QString kBde = QStringLiteral("Software\\BORLAND\\DATABASE ENGINE\\SETTINGS\\SYSTEM\\INIT");
const QString kExcel = QStringLiteral("Software\\Microsoft\\Office\\15.0\\Excel\\Security");

struct Value {
    std::optional<QString> text;
    std::optional<qint32> number;
};

// Opens the key without creating it, so looking never changes the file under test. A missing key
// and a missing value both give nullopt, which keeps "not there" apart from a stored empty text.
std::optional<QString> readText(const QString& file, Root root, const QString& key, const QString& name)
{
    Registry reg(file);
    reg.setRootKey(root);
    if (!reg.openKey(key, false) || !reg.valueExists(name))
        return std::nullopt;
    return reg.readString(name);
}

// Asks valueExists before reading because readInteger on a missing value fails; the tests need
// nullopt there to compare with their "after" column.
std::optional<qint32> readNumber(const QString& file, Root root, const QString& key, const QString& name)
{
    Registry reg(file);
    reg.setRootKey(root);
    if (!reg.openKey(key, false) || !reg.valueExists(name))
        return std::nullopt;
    return reg.readInteger(name);
}

TEST(AdjustRegistry, FileHandlesAreRaisedToAtLeast150)
{
    // The number at the start of the text decides. "149" is below the limit and becomes "150",
    // while "abc" and "" hold no number and are treated as too low. " 300 handles" counts as 300
    // and stays exactly as written, blank and words included.
    const struct {
        std::optional<QString> before;
        QString after;
    } cases[] = {
        {std::nullopt, "150"},   {QString("48"), "150"},    {QString("abc"), "150"},
        {QString(""), "150"},    {QString("149"), "150"},   {QString("150"), "150"},
        {QString("200"), "200"}, {QString("1000"), "1000"}, {QString(" 300 handles"), " 300 handles"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const QString file = dir.file("registry.reg");
        // Without a "before" nothing is written, so that case also shows that the key is created
        // when it is missing. The Registry object lives only in this block and is gone before
        // AdjustRegistry opens the same file.
        if (c.before) {
            Registry reg(file);
            reg.setRootKey(Root::LocalMachine);
            reg.openKey(kBde, true);
            reg.writeString("MAXFILEHANDLES", *c.before);
        }
        EXPECT_TRUE(TForm1Startup::AdjustRegistry(file));
        EXPECT_EQ(readText(file, Root::LocalMachine, kBde, "MAXFILEHANDLES"), c.after)
            << c.before.value_or("missing").toStdString();
    }
}

TEST(AdjustRegistry, LocalShareTrueBecomesFalse)
{
    // Only the word TRUE, in any letter case, is rewritten. Other texts, the empty one included,
    // stay as they are, and a missing value is not added, unlike MAXFILEHANDLES.
    const struct {
        std::optional<QString> before;
        std::optional<QString> after;
    } cases[] = {
        {QString("TRUE"), QString("FALSE")},  {QString("true"), QString("FALSE")}, {QString("True"), QString("FALSE")},
        {QString("FALSE"), QString("FALSE")}, {QString(""), QString("")},          {QString("yes"), QString("yes")},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const QString file = dir.file("registry.reg");
        if (c.before) {
            Registry reg(file);
            reg.setRootKey(Root::LocalMachine);
            reg.openKey(kBde, true);
            reg.writeString("LOCAL SHARE", *c.before);
        }
        EXPECT_TRUE(TForm1Startup::AdjustRegistry(file));
        EXPECT_EQ(readText(file, Root::LocalMachine, kBde, "LOCAL SHARE"), c.after)
            << c.before.value_or("missing").toStdString();
    }
}

TEST(AdjustRegistry, VbaProjectAccessOfExcel)
{
    // Only 0 is raised to 1; a 2 is left alone. Without the key there is nothing to do and the
    // result is true, but a key that lacks the value makes the whole adjustment return false.
    const struct {
        bool keyExists;
        std::optional<qint32> before;
        std::optional<qint32> after;
        bool result;
    } cases[] = {
        {true, 0, 1, true},
        {true, 1, 1, true},
        {true, 2, 2, true},
        {true, std::nullopt, std::nullopt, false}, // reading a missing value fails
        {false, std::nullopt, std::nullopt, true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const QString file = dir.file("registry.reg");
        if (c.keyExists) {
            Registry reg(file);
            reg.setRootKey(Root::CurrentUser);
            reg.openKey(kExcel, true);
            if (c.before)
                reg.writeInteger("AccessVBOM", *c.before);
        }
        EXPECT_EQ(TForm1Startup::AdjustRegistry(file), c.result);
        EXPECT_EQ(readNumber(file, Root::CurrentUser, kExcel, "AccessVBOM"), c.after);
        // A fresh object and keyExists are used here because opening the key with creation allowed
        // would make the check meaningless.
        Registry reg(file);
        reg.setRootKey(Root::CurrentUser);
        EXPECT_EQ(reg.keyExists(kExcel), c.keyExists) << "the Excel key is never created";
    }
}

// Fixes the order of the two steps: the database engine settings come first, and a failure there
// ends the run. Had the Excel step still been reached, the 0 stored below would have become 1.
TEST(AdjustRegistry, AFailureOfTheBdeStepLeavesExcelAlone)
{
    TempDir dir;
    const QString file = dir.file("registry.reg");
    {
        Registry reg(file);
        reg.setRootKey(Root::LocalMachine);
        reg.openKey(kBde, true);
        reg.writeInteger("MAXFILEHANDLES", 10); // not a text: reading it fails
        // One object writes under both roots, so the root has to be switched before the Excel key
        // is opened; otherwise the key would land under LocalMachine, where readNumber below does
        // not look.
        reg.setRootKey(Root::CurrentUser);
        reg.openKey(kExcel, true);
        reg.writeInteger("AccessVBOM", 0);
    }
    EXPECT_FALSE(TForm1Startup::AdjustRegistry(file));
    EXPECT_EQ(readNumber(file, Root::CurrentUser, kExcel, "AccessVBOM"), 0);
}

TEST(AdjustRegistry, UnwritableRegistryReportsFalse)
{
    TempDir dir;
    // "bin" is a plain file, so no registry file can be made beneath it. The failure has to come
    // back as false and not as an exception.
    ASSERT_TRUE(testing_support::writeFile(dir.file("bin"), "not a folder"));
    EXPECT_FALSE(TForm1Startup::AdjustRegistry(dir.file("bin/registry.reg")));
}

// Members are built in the order of their declaration: dir gives the form its path, state refers
// into the form, and startup needs form, view and controls. Moving a member up or down can leave a
// reference to something not yet built.
class StartupFixture : public ::testing::Test {
protected:
    // The program folder lies deep enough for its parent, nested/deeper, where SM_R is looked for,
    // to stay inside the temporary folder.
    StartupFixture()
        : form(MakeTForm1(dir.file("nested/deeper/bin"))), state(PartOf<MainWindowState>(*form)), controls(*form, view),
          startup(*form, view, controls)
    {
    }

    TempDir dir;
    ScopedScriptedUi ui;
    RecordingView view;
    TForm1Ptr form;
    MainWindowState& state;
    TForm1Controls controls;
    TForm1Startup startup;
};

TEST_F(StartupFixture, MissingInstallationTableEndsTheProgram)
{
    // The expectation holds just the beginning of the message; the full text with the path is
    // compared below.
    ui.messages.expect("Не найден файл: ");
    EXPECT_FALSE(startup.FormCreate());
    ASSERT_EQ(ui.messages.shown().size(), 1);
    const ui::MessageRequest& box = ui.messages.shown().front();
    // With no folder on disk to take the spelling from, the message names the path in its default
    // form, SM_R/instal.dbf, next to the program folder.
    EXPECT_EQ(box.text, "Не найден файл: " + dir.file("nested/deeper/SM_R/instal.dbf") + "!");
    EXPECT_EQ(box.caption, "Редактор нормативных баз 1.3");
    EXPECT_EQ(box.icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(box.taskModal);
    EXPECT_FALSE(view.hookInstalled);
    // The default of true makes this fail when DBGrid1 was never touched. A recorded false shows
    // that the controls are switched off even when FormCreate then gives up.
    EXPECT_FALSE(view.visible.value("DBGrid1", true)) << "base controls are switched off first";
}

TEST_F(StartupFixture, InstallationFolderIsFoundWhateverItsLetterCase)
{
    // The letter case of both names differs from the default SM_R/instal.dbf, and the paths kept
    // in the state follow the spelling on disk. One byte is no valid table, so at this stage the
    // presence of the file is enough.
    ASSERT_TRUE(testing_support::writeFile(dir.file("nested/deeper/sm_r/INSTAL.DBF"), "x"));
    EXPECT_TRUE(startup.FormCreate());
    EXPECT_EQ(state.SmrDir, dir.file("nested/deeper/sm_r/"));
    EXPECT_EQ(state.Install.InstalDbf, dir.file("nested/deeper/sm_r/INSTAL.DBF"));
    EXPECT_EQ(PartOf<CopyPasteState>(*form).UndoState.UndoRoot, dir.file("nested/deeper/sm_r/RAB/NULL/UNDO_NB"));
    for (int c = 7; c <= 12; ++c)
        EXPECT_EQ(view.columnWidth("StringGridResurs1", c), -1) << c;
    EXPECT_EQ(view.columnWidth("ZamenaResursStringGrid1", 8), -1);
    EXPECT_EQ(view.columnWidth("ZamenaResursStringGrid1", 9), -1);
    EXPECT_FALSE(view.visible.value("ZamenaResursTabSheet1", true));
    EXPECT_TRUE(view.hookInstalled);
}

TEST_F(StartupFixture, ConstructionBindsTheLibraryAndAdjustsTheRegistry)
{
    testing_support::TestProgramFolder program(state.ProgramFolder);
    // Construct looks for running copies by this name, so it has to be in the state before the
    // call.
    state.ProgramFileName = program.programName;
    EXPECT_TRUE(startup.Construct());
    // An assertion that ends the test, because the next line goes through the pointer.
    ASSERT_NE(state.CommonDll, nullptr);
    EXPECT_EQ(state.CommonDll->TIP_fail("Е"), "e") << "the bound functions work";
    // Nothing was written to the registry beforehand, so "150" can only come from Construct having
    // run AdjustRegistry on the form's registry file.
    EXPECT_EQ(readText(TForm1Startup::RegistryFile(*form), Root::LocalMachine, kBde, "MAXFILEHANDLES"), "150");
}

TEST_F(StartupFixture, MissingSupportLibraryEndsTheProgram)
{
    // The folder is there but empty, so it is the missing library file that stops Construct, not a
    // missing folder.
    ASSERT_TRUE(QDir().mkpath(state.ProgramFolder));
    ui.messages.expect("Не найден файл:\n");
    EXPECT_FALSE(startup.Construct());
    EXPECT_EQ(state.CommonDll, nullptr);
    EXPECT_FALSE(QFileInfo::exists(TForm1Startup::RegistryFile(*form))) << "construction goes no further";
}

TEST_F(StartupFixture, SecondRunningCopyIsRefused)
{
    testing_support::TestProgramFolder program(state.ProgramFolder);
    state.ProgramFileName = program.programName;
    // Stands in for another instance by holding the program's name with ".exe" for as long as this
    // object lives. The assertion on took makes sure the name was really obtained; without it a
    // refusal would prove nothing.
    testing_support::RunningCopy first(program.programName + ".exe");
    ASSERT_TRUE(first.took);
    ui.messages.expect("Программа уже выполняется!");
    EXPECT_FALSE(startup.Construct());
    const ui::MessageRequest& box = ui.messages.shown().back();
    EXPECT_EQ(box.text, "Программа уже выполняется!");
    EXPECT_EQ(box.caption, "Редактор нормативных баз 1.3");
    EXPECT_EQ(box.icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(box.taskModal);
    // The refusal comes before the registry step, so a second copy leaves the settings alone.
    EXPECT_FALSE(QFileInfo::exists(TForm1Startup::RegistryFile(*form)));
}

TEST_F(StartupFixture, RunningProgramOfTheFamilyIsRefused)
{
    testing_support::TestProgramFolder program(state.ProgramFolder);
    state.ProgramFileName = program.programName;
    const QString other = program.programName + "-smeta";
    ASSERT_TRUE(
        testing_support::writeFile(state.ProgramFolder + "list_exe.cfg", ("# family\n" + other + "\n").toUtf8()));
    {
        // The block frees the name at its end. The second Construct then succeeds on the same
        // startup object, so a refusal leaves nothing behind that blocks another try.
        testing_support::RunningCopy smeta(other);
        ASSERT_TRUE(smeta.took);
        ui.messages.expect("Одна из программ \"КЛМ\" уже выполняется!");
        EXPECT_FALSE(startup.Construct());
    }
    EXPECT_TRUE(startup.Construct()) << "once the other program has ended";
}

TEST_F(StartupFixture, ExceptionHook)
{
    // The window caption and the application title are made different so that the cases can tell
    // which of them a box uses: the calculation error takes the caption, the others the title.
    view.setCaption("Редактор нормативных баз 1.3: \"Демо\".  Район: Москва");
    ui::setApplicationTitle("Редактор нормативных баз 1.3");
    // A text without closing punctuation gets a full stop, while one ending in "!" or "." stays as
    // it is. EAbort is silent, and a thrown value that is no exception object, such as 42, gives
    // the general text.
    const struct {
        std::exception_ptr error;
        QString text; // empty: no box
        QString caption;
        ui::MsgIcon icon;
    } cases[] = {
        {std::make_exception_ptr(CcExc_RoundSetOutOfRange()),
         "Ошибка в расчетном модуле!\nНе задан параметр округления.", view.caption(), ui::MsgIcon::Warning},
        {std::make_exception_ptr(EAbort()), "", "", ui::MsgIcon::None},
        {std::make_exception_ptr(EBaseLocExcept("Не удалось открыть таблицу")), "Не удалось открыть таблицу.",
         "Редактор нормативных баз 1.3", ui::MsgIcon::Error},
        {std::make_exception_ptr(EBaseLocExcept("Нет места на диске!")), "Нет места на диске!",
         "Редактор нормативных баз 1.3", ui::MsgIcon::Error},
        {std::make_exception_ptr(std::runtime_error("disk full.")), "disk full.", "Редактор нормативных баз 1.3",
         ui::MsgIcon::Error},
        {std::make_exception_ptr(42), "Неизвестная ошибка.", "Редактор нормативных баз 1.3", ui::MsgIcon::Error},
    };
    for (const auto& c : cases) {
        // Each case gets its own collector, so the count of boxes starts at zero.
        ui::ScriptedMessages messages;
        ui::installMessages(&messages);
        // Raises the cursor level so that the 0 expected below means something; it is checked for
        // the silent EAbort too.
        ui.cursor.setBusy();
        startup.AppException(c.error);
        EXPECT_EQ(ui.cursor.level(), 0) << "the cursor is reset first";
        if (c.text.isEmpty()) {
            EXPECT_TRUE(messages.shown().isEmpty());
        } else {
            ASSERT_EQ(messages.shown().size(), 1) << c.text.toStdString();
            EXPECT_EQ(messages.shown()[0].text, c.text);
            EXPECT_EQ(messages.shown()[0].caption, c.caption);
            EXPECT_EQ(messages.shown()[0].icon, c.icon);
        }
    }
    // The collector of the last case no longer exists, so the fixture's own has to be put back
    // before anything else shows a message.
    ui::installMessages(&ui.messages);
}

} // namespace
