/*
 * Checks the dialog that asks for the user's name and e-mail, and the about box. The first is
 * tested through its rule for acceptable values, through simulated typing and by trying to leave
 * it without accepting. The about box is tested through its version text and by clicking its links
 * while a scripted desktop records the addresses.
 */
#include "desk/ui/TAboutDialog1.h"
#include "openbase/ui/TUserNameDialog1.h"

#include "platform/ui/Desktop.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

TEST(TUserNameDialog1, AcceptableValues)
{
    const struct {
        const char* name;
        const char* email;
        bool ok;
    } cases[] = {
        {"Иванов", "a@b.c", true},   {"Иванов", "  a@b.c  ", true}, {"Иванов", "a@bc", false},
        {"Иванов", "abcdef", false}, {"   ", "a@b.cd", false},      {"", "a@b.cd", false},
        {"И", "@@@@@", true},        {"Иванов", " @ab ", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TUserNameDialog1::IsAcceptable(QString::fromUtf8(c.name), QString::fromUtf8(c.email)), c.ok)
            << c.name << " / " << c.email;
        // The button of a filled dialog has to follow the same rule as the static function.
        TUserNameDialog1 dialog;
        dialog.SetUserInfo({QString::fromUtf8(c.name), QString::fromUtf8(c.email)});
        EXPECT_EQ(dialog.OkButton1->isEnabled(), c.ok) << c.name << " / " << c.email;
    }
}

TEST(TUserNameDialog1, StartsWithAcceptDisabledAndNoCancel)
{
    TUserNameDialog1 dialog;
    EXPECT_EQ(dialog.windowTitle(), "Информация о пользователе");
    EXPECT_FALSE(dialog.OkButton1->isEnabled());
    EXPECT_TRUE(dialog.OkButton1->isDefault());
    // isVisibleTo is used because the dialog is not shown yet; plain isVisible would be false for
    // any of its controls.
    EXPECT_FALSE(dialog.CancelButton1->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.UsernameEdit1->maxLength(), 30);
    EXPECT_EQ(dialog.EmailEdit1->maxLength(), 30);
}

TEST(TUserNameDialog1, QuotesCannotBeTyped)
{
    TUserNameDialog1 dialog;
    // Simulates key presses so that the text passes through the field's input handling, which
    // drops both kinds of quotes and keeps the rest.
    QTest::keyClicks(dialog.UsernameEdit1, "O'Brien \"Jr\"");
    QTest::keyClicks(dialog.EmailEdit1, "o'b@x.\"org");
    EXPECT_EQ(dialog.UsernameEdit1->text(), "OBrien Jr");
    EXPECT_EQ(dialog.EmailEdit1->text(), "ob@x.org");
    EXPECT_TRUE(dialog.OkButton1->isEnabled()) << "typing updates the button";
}

TEST(TUserNameDialog1, EscapeDoesNotLeaveAndAcceptGivesTrimmedValues)
{
    TUserNameDialog1 dialog;
    dialog.SetUserInfo({"  Петров ", " p@x.org "});
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // The direct call covers ways of closing other than the Escape key; neither may hide the
    // dialog.
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also the value a dialog starts with, so the visibility check above is what shows
    // that it was not left.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    QTest::mouseClick(dialog.OkButton1, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TUserNameDialog1::UserInfo info = dialog.GetUserInfo();
    EXPECT_EQ(info.name, "Петров");
    EXPECT_EQ(info.email, "p@x.org");
}

TEST(TAboutDialog1, VersionLineWithTheReleaseDate)
{
    // The last part of the version is a date as year, month and day: 240402 reads as 02-04-2024.
    // The century is always 20, so 99 becomes 2099.
    EXPECT_EQ(TAboutDialog1::VersionLine("1.3.240402"), "Версия 1.3.240402  от 02-04-2024г.");
    EXPECT_EQ(TAboutDialog1::VersionLine("2.0.991231"), "Версия 2.0.991231  от 31-12-2099г.");
}

TEST(TAboutDialog1, ShowsVersionAndComputerAndOpensItsLinks)
{
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    TAboutDialog1 dialog("workstation-7");
    dialog.SetVersion("1.3.240402");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "О программе");
    EXPECT_EQ(dialog.VersionLabel1->text(), "Версия 1.3.240402  от 02-04-2024г.");
    EXPECT_EQ(dialog.UserLabel1->text(), "Пользователь: workstation-7");

    QTest::mouseClick(dialog.InternetLabel1, Qt::LeftButton);
    QTest::mouseClick(dialog.Label12, Qt::LeftButton);
    QTest::mouseClick(dialog.EMailLabel1, Qt::LeftButton);
    // Ends the test if a click opened nothing, since the lines below index all three entries.
    ASSERT_EQ(desktop.opened.size(), 3);
    EXPECT_EQ(desktop.opened[0], QUrl(dialog.InternetLabel1->text()));
    EXPECT_EQ(desktop.opened[1], desktop.opened[0]) << "both web labels open the same address";
    EXPECT_EQ(desktop.opened[2].toString(), "mailto:" + dialog.EMailLabel1->text());

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    ui::installDesktop(nullptr);
}

} // namespace
