// The parameter dialogs of the resource replacement and of the opening and
// closing of resources, through the modal runner: defaults without settings,
// settings written on acceptance only, codes checked by the parser, the
// deletion question, the Latin letters typed as Cyrillic ones.

#include "copypaste/ui/ResursDialogs.h"

#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// Runs the dialogs against a form with a settings file in a temporary folder. Each test starts
// without settings, and what a dialog has written is read back from the file through read().
class ResursDialogsTest : public testing::Test {
protected:
    ResursDialogsTest() : owned(MakeTForm1(dir.file("bin"))), form(*owned)
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        state.IniFileName = dir.file("kalmora.ini");
        state.Install.TipNB = QStringLiteral("G");
        // The support library parses the codes typed; a bad one is named in a box.
        TCommonDLL::SetProgramDir(program.path);
        state.CommonDll = std::make_unique<TCommonDLL>();
    }
    // The program folder is a static setting that outlives the fixture, so it is emptied again for
    // the tests that follow.
    ~ResursDialogsTest() override { TCommonDLL::SetProgramDir(QString()); }
    QString read(const char* section, const char* key)
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        // A key that was not written leaves v empty, which is how the tests see that nothing was
        // stored.
        QString v;
        WIniFile().ReadString(state.IniFileName, QString::fromLatin1(section), QString::fromLatin1(key), v);
        return v;
    }
    // The members are built in this order: the temporary folder, the program folder inside it,
    // then the form that is made on that folder. The scripted widgets and the dialogs come last
    // because dialogs needs the form.
    TempDir dir;
    testing_support::TestProgramFolder program{dir.file("bin"), false};
    TForm1Ptr owned;
    TForm1& form;
    ScopedScriptedWidgets ui;
    ResursDialogs dialogs{form, nullptr};
};

// Sends the text as one key press per character, so that the edit's key handling sees them;
// setText would go past it. A character is inserted here only if its event was handled but left
// unaccepted.
void type(QLineEdit* edit, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        if (QCoreApplication::sendEvent(edit, &press) && !press.isAccepted())
            edit->insert(QString(c));
    }
}

} // namespace

TEST_F(ResursDialogsTest, ChangeResursWithoutSettingsAndTheDeletionQuestion)
{
    ui.dialogs.expect("TChangeResursDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TChangeResursDialog1&>(dialog);
        EXPECT_EQ(d.OldResursEdit1->text(), QString());
        EXPECT_EQ(d.NewResursEdit1->text(), QString());
        EXPECT_TRUE(d.UchtenResursRadioButton1->isChecked());
        EXPECT_TRUE(d.UchtenResursRadioButton2->isChecked());
        EXPECT_TRUE(d.TekSbornikRadioButton1->isChecked());
        EXPECT_FALSE(d.MakeProtocolCheckBox1->isChecked());
        EXPECT_FALSE(d.OkButton1->isEnabled());
        // The c typed here is Latin and the one expected back is Cyrillic. The two look alike but
        // are different characters, so a comparison with the Latin text would fail.
        type(d.OldResursEdit1, QStringLiteral("c1"));
        EXPECT_EQ(d.OldResursEdit1->text(), QStringLiteral("с1")) << "a Cyrillic с";
        EXPECT_TRUE(d.OkButton1->isEnabled());
        d.OkButton1->click(); // empty new code: the question, answered No
        EXPECT_EQ(d.result(), 0) << "stays open";
        d.OkButton1->click(); // answered Yes
        return d.result();
    });
    // The two answers are used up in this order: No for the first click, which leaves the dialog
    // open, and Yes for the second, which accepts. Both texts hold the Cyrillic letter, so the
    // question has to name the code after the conversion.
    ui.messages.expect(QStringLiteral("Удалить ресурс с1 из ресурсной части расценок?"), ui::MsgResult::No);
    ui.messages.expect(QStringLiteral("Удалить ресурс с1"), ui::MsgResult::Yes);
    TChangeResursDialog1::Params p;
    ASSERT_TRUE(dialogs.runChangeResursDialog(p));
    EXPECT_EQ(p.OldKod, QStringLiteral("с1"));
    EXPECT_EQ(p.NewKod, QString());
    EXPECT_EQ(p.OldMode, 0);
    EXPECT_EQ(p.NewMode, 0);
    EXPECT_EQ(read("ChangeResurs", "KodOldResurs"), QStringLiteral("с1"));
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(ResursDialogsTest, ChangeResursChecksBothCodesAndWritesOnlyOnAcceptance)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    // No new code is stored, so the dialog has to fall back on the old one. Mode 3 and range 1
    // each match a radio button; 7 matches none and must leave the preset button checked.
    WIniFile().WriteString(state.IniFileName, "ChangeResurs", "KodOldResurs", QStringLiteral("С101"));
    WIniFile().WriteInteger(state.IniFileName, "ChangeResurs", "ModeOldResurs", 3);
    WIniFile().WriteInteger(state.IniFileName, "ChangeResurs", "ModeNewResurs", 7);
    WIniFile().WriteInteger(state.IniFileName, "ChangeResurs", "VidDiapason", 1);
    ui.dialogs.expect("TChangeResursDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TChangeResursDialog1&>(dialog);
        EXPECT_EQ(d.NewResursEdit1->text(), QStringLiteral("С101")) << "the old code as the default";
        EXPECT_TRUE(d.AllResursRadioButton1->isChecked());
        EXPECT_TRUE(d.KakOldResursRadioButton1->isChecked()) << "another value keeps the form's choice";
        EXPECT_TRUE(d.AllSbornikRadioButton1->isChecked());
        // The outer blanks are cut before the check, as the message names the code without them.
        // The hyphen at the end stays and makes the code a bad one.
        d.NewResursEdit1->setText(QStringLiteral("  С101-0001- "));
        d.OkButton1->click();
        EXPECT_EQ(d.result(), 0) << "a bad new code keeps it open";
        // Ends the run as a cancelled one, after which the settings file must still have no new
        // code.
        return int(QDialog::Rejected);
    });
    ui.messages.expect(QStringLiteral("Код ресурса С101-0001- задан неправильно!"));
    TChangeResursDialog1::Params p;
    EXPECT_FALSE(dialogs.runChangeResursDialog(p));
    EXPECT_EQ(read("ChangeResurs", "KodNewResurs"), QString()) << "nothing written";

    // The second run starts from the same stored settings. The old mode 3 and the range 1 are not
    // touched in the dialog and come back from the file, while the new mode 1 comes from the
    // button checked here.
    ui.dialogs.expect("TChangeResursDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TChangeResursDialog1&>(dialog);
        d.NewResursEdit1->setText(QStringLiteral(" Х91 "));
        d.NeUchtenResursRadioButton2->setChecked(true);
        d.MakeProtocolCheckBox1->setChecked(true);
        d.OkButton1->click();
        return d.result();
    });
    ASSERT_TRUE(dialogs.runChangeResursDialog(p));
    EXPECT_EQ(p.NewKod, QStringLiteral("Х91"));
    EXPECT_EQ(p.OldMode, 3);
    EXPECT_EQ(p.NewMode, 1);
    EXPECT_EQ(p.Range, 1);
    EXPECT_TRUE(p.MakeProtocol);
    EXPECT_EQ(read("ChangeResurs", "KodNewResurs"), QStringLiteral("Х91"));
    EXPECT_EQ(read("ChangeResurs", "ModeNewResurs"), QStringLiteral("1"));
}

TEST_F(ResursDialogsTest, OpenCloseAllResourcesNeedsNoCode)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    ui.dialogs.expect("TOpenCloseNormaDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TOpenCloseNormaDialog1&>(dialog);
        EXPECT_FALSE(d.MakeProtocolCheckBox1->isChecked());
        EXPECT_TRUE(d.ResursRadioButton1->isChecked());
        EXPECT_FALSE(d.OkButton1->isEnabled()) << "a code is needed";
        // With a single resource chosen, any text enables OK and the parser judges it on the
        // click, so the dialog stays open with a message.
        d.KodResursEdit1->setText(QStringLiteral("bad"));
        d.OkButton1->click();
        EXPECT_EQ(d.result(), 0);
        d.AllResursRadioButton1->setChecked(true);
        EXPECT_FALSE(d.KodResursEdit1->isEnabled());
        // The edit is emptied to show that OK no longer depends on a code once all resources are
        // chosen.
        d.KodResursEdit1->setText(QString());
        EXPECT_TRUE(d.OkButton1->isEnabled());
        d.NeUchtenResursRadioButton1->setChecked(true);
        d.OkButton1->click();
        return d.result();
    });
    ui.messages.expect(QStringLiteral("Код ресурса bad задан неправильно!"));
    TOpenCloseNormaDialog1::Params p;
    ASSERT_TRUE(dialogs.runOpenCloseNormaDialog(p));
    // The choice of all resources is returned as 3 and that of one resource as 2, the value the
    // second run below gets.
    EXPECT_EQ(p.Which, 3);
    EXPECT_EQ(p.Mode, 1);
    // p.Kod merely receives the text here. The check is on the returned flag, which tells a key
    // stored with an empty code from a key that is absent.
    bool written = WIniFile().ReadString(state.IniFileName, "OpenCloseNorma", "KodResurs", p.Kod);
    EXPECT_TRUE(written) << "the code is written also when all resources are chosen";
    EXPECT_EQ(read("OpenCloseNorma", "VidDiapasonInNorma"), QStringLiteral("3"));

    // The first run was accepted, so this one must open with its choices. It then goes back to one
    // resource, and the code " С1 " comes out without its blanks.
    ui.dialogs.expect("TOpenCloseNormaDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TOpenCloseNormaDialog1&>(dialog);
        EXPECT_TRUE(d.AllResursRadioButton1->isChecked()) << "kept";
        EXPECT_TRUE(d.NeUchtenResursRadioButton1->isChecked());
        d.ResursRadioButton1->setChecked(true);
        d.KodResursEdit1->setText(QStringLiteral(" С1 "));
        d.OkButton1->click();
        return d.result();
    });
    ASSERT_TRUE(dialogs.runOpenCloseNormaDialog(p));
    EXPECT_EQ(p.Which, 2);
    EXPECT_EQ(p.Kod, QStringLiteral("С1"));
}
