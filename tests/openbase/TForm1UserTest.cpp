/*
 * Covers the user's identity and what is done with it: the name and e-mail kept in the settings
 * file, letters and web pages opened from the program, and the stamp that marks a changed
 * position. The fixture works on a form in a temporary folder with a fixed logon name, and most
 * tests write a settings file, call one TForm1User method and inspect the file, the table or the
 * recorded desktop. The later tests need no form: they check the stamp's text and its zone part
 * with fixed moments. Environment, clock and desktop are shared by the whole process, so what a
 * test replaces there is put back at its end.
 */
#include "openbase/TForm1User.h"
#include "basefiles/ChangeStamp.h"
#include "core/TDateTimeStr.h"

#include "platform/base/CodePage.h"

#include "ground/MainWindowState.h"
#include "ground/PositionsFixture.h"
#include "ground/RecordingView.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "platform/ui/Desktop.h"
#include "support/ScriptedDialogs.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using testing_support::TempDir;

namespace {

class UserFixture : public ::testing::Test {
protected:
    // The logon name is taken from USER, so it is set to a known value here and the old one is
    // kept for the destructor.
    UserFixture() : form(MakeTForm1(dir.file("bin"))), state(PartOf<MainWindowState>(*form)), user(*form, view)
    {
        EXPECT_TRUE(QDir().mkpath(dir.file("bin/Kalmora")));
        m_oldUser = qgetenv("USER");
        qputenv("USER", "builder");
    }
    ~UserFixture() override { qputenv("USER", m_oldUser); }

    TempDir dir;
    RecordingView view;
    testing_support::ScriptedDialogs dialogs;
    TForm1Ptr form;
    MainWindowState& state;
    TForm1User user;
    QByteArray m_oldUser;
};

TEST_F(UserFixture, StoredNameOrTheLogonName)
{
    // A file without the name, and a name made of blanks alone, count the same as no file: the
    // logon name is used.
    const struct {
        const char* ini; // nullptr: no file
        QString expected;
    } cases[] = {
        {nullptr, "builder"},
        {"[UserParameter]\r\nEmail=a@b.cd\r\n", "builder"},
        {"[UserParameter]\r\nUserName=   \r\n", "builder"},
        {"[UserParameter]\r\nUserName=Петров\r\n", "Петров"},
    };
    for (const auto& c : cases) {
        // Removes the file of the case before, which would otherwise supply its name here.
        QFile::remove(state.IniFileName);
        if (c.ini) {
            // The settings file is kept in the ANSI code page while the literals are UTF-8;
            // without the conversion the Cyrillic name would not come back intact.
            ASSERT_TRUE(testing_support::writeFile(state.IniFileName, CodePage::toAnsi(QString::fromUtf8(c.ini))));
        }
        EXPECT_EQ(user.GetUserName(), c.expected) << (c.ini ? c.ini : "no file");
    }
}

TEST_F(UserFixture, AcceptedIdentityIsStoredTrimmed)
{
    // Plays the user: it sees what the dialog would offer, changes both values through the
    // references and returns true for acceptance.
    dialogs.userDialogAnswer = [](QString& name, QString& email) {
        EXPECT_EQ(name, "builder") << "the dialog offers the logon name";
        EXPECT_EQ(email, "");
        name = "Сидоров";
        email = "sidorov@example.org";
        return true;
    };
    user.UserInformationItem1Click(dialogs);
    const TForm1Settings::User stored = TForm1Settings(state.IniFileName).ReadUser();
    EXPECT_EQ(stored.UserName, "Сидоров");
    EXPECT_EQ(stored.Email, "sidorov@example.org");
    EXPECT_EQ(user.GetUserName(), "Сидоров");
}

TEST_F(UserFixture, RefusedDialogWritesNothing)
{
    // The name is changed although the dialog is refused, so the test would notice if the caller
    // stored the references without looking at the result.
    dialogs.userDialogAnswer = [](QString& name, QString&) {
        name = "changed";
        return false;
    };
    user.UserInformationItem1Click(dialogs);
    EXPECT_FALSE(QFile::exists(state.IniFileName));
}

TEST_F(UserFixture, LetterToTheEditorOfAHistoryRecord)
{
    // Records the addresses instead of opening them. It is a local object, so it has to be
    // uninstalled before the test ends.
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    // The e-mail is base data (a pasted norm brings its source's): only one
    // valid address opens, as a mailto: URL.
    const struct {
        // Blanks around the address are cut off, but one inside it rules it out. So do a second @,
        // a list of addresses, a "?" part, a domain without a dot such as localhost, and a domain
        // that starts with one. Cyrillic letters are accepted and come out as percent-encoded
        // UTF-8, for example %D0%BF for the first letter.
        QString address;
        QByteArray url; // empty: nothing opens
    } cases[] = {
        {"ivanov@example.org", "mailto:ivanov@example.org"},
        {"  ivanov@example.org ", "mailto:ivanov@example.org"},
        {"петров@пример.рф",
         "mailto:%D0%BF%D0%B5%D1%82%D1%80%D0%BE%D0%B2@%D0%BF%D1%80%D0%B8%D0%BC%D0%B5%D1%80.%D1%80%D1%84"},
        {"", ""},
        {"x@y.ru; rm -rf", ""},
        {"a@b.org, c@d.org", ""},
        {"a@b.org?attach=/etc/passwd&body=x", ""},
        {"two words@x.org", ""},
        {"a@b@c.org", ""},
        {"nobody", ""},
        {"a@localhost", ""},
        {"a@.org", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        // The address is read from the grid's current row, in column 7 counted from zero.
        view.grids["ZamenaResursStringGrid1"].currentRow = {"", "", "", "", "", "", "", c.address, "0", "1"};
        // One recorder serves all cases, so what earlier ones opened is cleared first.
        desktop.opened.clear();
        user.SendEMailItem1Click();
        if (c.url.isEmpty()) {
            EXPECT_TRUE(desktop.opened.isEmpty());
            continue;
        }
        ASSERT_EQ(desktop.opened.size(), 1);
        EXPECT_EQ(desktop.opened[0].toEncoded(), c.url);
        EXPECT_EQ(desktop.opened[0].scheme(), "mailto");
        EXPECT_FALSE(desktop.opened[0].hasQuery()) << "nothing of the address becomes headers";
    }
    ui::installDesktop(nullptr);
}

TEST_F(UserFixture, SupportPageOpensOnlyAWebAddress)
{
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    // There are three outcomes. A missing or empty setting, or one in another section, does
    // nothing and stays silent; an http or https address with a host opens; anything else shows a
    // box. Surrounding blanks are dropped, and HTTP in capitals is accepted and comes out in lower
    // case.
    const struct {
        const char* ini; // nullptr: no settings file
        QByteArray url;  // empty: nothing opens
        bool refused;    // a box says the address is no web page
    } cases[] = {
        {nullptr, "", false},
        {"[Program]\r\nInternetNB=\r\n", "", false},
        {"[Program]\r\nInternetNB=  https://support.example.org/nb  \r\n", "https://support.example.org/nb", false},
        {"[Program]\r\nInternetNB=HTTP://example.org\r\n", "http://example.org", false},
        {"[Program]\r\nInternetNB=file:///etc/passwd\r\n", "", true},
        {"[Program]\r\nInternetNB=calc.exe\r\n", "", true},
        {"[Program]\r\nInternetNB=javascript:alert(1)\r\n", "", true},
        {"[Program]\r\nInternetNB=http://\r\n", "", true},
        {"[Other]\r\nInternetNB=https://example.org\r\n", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini ? c.ini : "no file");
        QFile::remove(state.IniFileName);
        if (c.ini) {
            ASSERT_TRUE(testing_support::writeFile(state.IniFileName, QByteArray(c.ini)));
        }
        // A new scripted interface for each case keeps the pending and unexpected boxes of one
        // case out of the next.
        testing_support::ScopedScriptedUi ui;
        // Has to be queued before the click. In the other cases nothing is queued, so a box shown
        // there counts as unexpected and fails the test.
        if (c.refused)
            ui.messages.expect(QStringLiteral("http://"));
        desktop.opened.clear();
        user.InternetNBItem1Click();
        // Zero pending means that the announced box really appeared.
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_TRUE(ui.messages.unexpected().isEmpty());
        if (c.url.isEmpty()) {
            EXPECT_TRUE(desktop.opened.isEmpty());
            continue;
        }
        ASSERT_EQ(desktop.opened.size(), 1);
        EXPECT_EQ(desktop.opened[0].toEncoded(), c.url);
    }
    ui::installDesktop(nullptr);
}

TEST_F(UserFixture, ChangeStampGoesIntoTheMainRowOfThePosition)
{
    const QString path = dir.file("base/ZEN/o_poz.dbf");
    ASSERT_TRUE(QDir().mkpath(dir.file("base/ZEN")));
    // Four rows, three of them parts of the same position 1/2/3. The main row, marked "А", is
    // deliberately not the first, so stamping the first row found would be noticed; the row with "
    // 4" guards against touching the neighbouring position.
    testing_support::makePositions(path, {{"Е", "  1", "  2", "  3", "Б", "конец имени"},
                                          {"Е", "  1", "  2", "  3", "А", "начало имени"},
                                          {"Е", "  1", "  2", "  4", "А", "другая позиция"},
                                          {"Е", "  1", "  2", "  3", "В", "ещё часть"}});
    ASSERT_TRUE(testing_support::writeFile(
        state.IniFileName, CodePage::toAnsi(u"[UserParameter]\r\nUserName=Петров\r\nEmail=p@x.org\r\n")));
    state.O_POZ_Table2.Adopt(testing_support::openPositions(path));
    ASSERT_TRUE(state.O_POZ_Table2 && state.O_POZ_Table2->Active());

    // The key has to match the bytes in the table, so the Cyrillic letter is converted to OEM; the
    // padded digits are the same in either code page.
    user.StampPositionChange({CodePage::toOem(u"Е"), "  1", "  2", "  3"});
    EXPECT_TRUE(state.O_POZ_Table2->IndexName() == "TSTPR_IND");
    // Closed before the table is opened again below, so the checks read what was stored and not
    // what an open table still holds.
    state.O_POZ_Table2.Close();

    WDbfFile::TablePtr t;
    ASSERT_TRUE(WDbfFile().Open(t, path, 0));
    QStringList stamped;
    for (t->First(); !t->Eof(); t->Next()) {
        const QString name = t->FieldByName("NAIM").AsText().trimmed();
        const QByteArray stamp = t->FieldByName("DATETIME").AsString();
        // An empty stamp means the row was left alone.
        if (stamp.trimmed().isEmpty())
            continue;
        stamped.append(name);
        // 14 digits for date and time plus four characters for the bias.
        EXPECT_EQ(stamp.size(), 18);
        EXPECT_EQ(stamp.left(4).toInt(), QDate::currentDate().year());
        EXPECT_EQ(t->FieldByName("USERNAME").AsString().trimmed(), CodePage::toOem(u"Петров")) << "stored in OEM";
        EXPECT_EQ(t->FieldByName("EMAIL").AsString().trimmed(), "p@x.org");
    }
    EXPECT_EQ(stamped, QStringList{"начало имени"}) << "only the main row of the position";
}

TEST_F(UserFixture, ChangeStampWithoutAnOpenTableDoesNothing)
{
    // O_POZ_Table2 was never given a table here. The call has to return quietly, without creating
    // a settings file on the way.
    user.StampPositionChange({"E", "  1", "  2", "  3"});
    EXPECT_FALSE(QFile::exists(state.IniFileName));
}

TEST(LogonUserName, TheAccountWhenTheEnvironmentNamesNone)
{
    const QByteArray old = qgetenv("USER");
    qunsetenv("USER");
    const QString name = TForm1User::LogonUserName();
    // Restored before the checks, so the environment is whole again whatever they report.
    qputenv("USER", old);
    EXPECT_FALSE(name.isEmpty());
    EXPECT_LE(name.size(), 64);
}

TEST(ChangeStamp, LocalTimeAndBias)
{
    const QDateTime t(QDate(2024, 4, 2), QTime(9, 5, 7));
    // The bias is the number of minutes to add to local time to get UTC, hence -180 for three
    // hours east. It is padded on the left to four characters, so 0 becomes "   0" and -840 fills
    // the field; this keeps the stamp at 18 characters.
    const struct {
        int bias;
        QString text;
    } cases[] = {
        {-180, "20240402090507-180"}, {0, "20240402090507   0"},   {300, "20240402090507 300"},
        {-840, "20240402090507-840"}, {-30, "20240402090507 -30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TForm1User::ChangeStampText(t, c.bias), c.text);
        EXPECT_EQ(c.text.size(), 18);
    }
}

TEST(ChangeStamp, BiasIsTheStandardOffsetWithoutDaylightSaving)
{
    const QDateTime summer(QDate(2024, 7, 1), QTime(12, 0), Qt::UTC);
    const QDateTime winter(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(TForm1User::TimeZoneBias(QTimeZone(3 * 3600), summer), -180);
    EXPECT_EQ(TForm1User::TimeZoneBias(QTimeZone::utc(), summer), 0);
    const QTimeZone berlin("Europe/Berlin");
    const QTimeZone newYork("America/New_York");
    if (!berlin.isValid() || !newYork.isValid())
        FAIL() << "no time-zone data";
    // In July Berlin is two hours ahead of UTC, which would give -120, but the bias stays at the
    // winter value of -60. New York likewise gives 300 and not 240.
    EXPECT_EQ(TForm1User::TimeZoneBias(berlin, summer), -60);
    EXPECT_EQ(TForm1User::TimeZoneBias(berlin, winter), -60);
    EXPECT_EQ(TForm1User::TimeZoneBias(newYork, summer), 300);
}

TEST(ChangeStamp, NowIsEighteenCharacters)
{
    const QString stamp = TForm1User::ChangeStamp();
    EXPECT_EQ(stamp.size(), 18);
    EXPECT_EQ(stamp.left(4).toInt(), QDate::currentDate().year());
}

} // namespace

namespace {

// The stamp of a fixed moment in the zone TZ names: the standard bias, never
// the summer one.
TEST(ChangeStamp, TheSystemZoneAtAFixedMoment)
{
    const char* was = std::getenv("TZ");
    // Copies the text, since changing the variable may invalidate the pointer, and keeps an unset
    // TZ apart from an empty one so that each can be restored as it was.
    const std::optional<QByteArray> old = was ? std::optional<QByteArray>(was) : std::nullopt;
    // Fixes "now" to a July moment, so the digits are known and summer time applies where the zone
    // has it.
    TDateTimeStr::SetClock([] { return QDateTime(QDate(2024, 7, 1), QTime(9, 5, 7)); });
    const struct {
        // TZ strings count hours west of Greenwich as positive: "EST5" gives the bias 300 and
        // "MSK-3" gives -180. The zone as shown has the opposite sign, so -180 reads "+03:00", and
        // zero is written without a sign.
        const char* tz;
        const char* stamp;
        const char* zone; // as shown
    } cases[] = {
        {"MSK-3", "20240701090507-180", "+03:00"},
        {"EST5", "20240701090507 300", "-05:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "20240701090507 -60", "+01:00"}, // July: summer time, bias of winter
        {"UTC0", "20240701090507   0", "00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        qputenv("TZ", c.tz);
        // Has to follow the change of TZ, so that the stamp is made with the new zone and not with
        // the one read before.
        TDateTimeStr::ReadZone();
        const QString stamp = TForm1User::ChangeStamp();
        EXPECT_EQ(stamp, QString::fromLatin1(c.stamp));
        EXPECT_EQ(ChangeStamp::ZoneText(stamp), QString::fromLatin1(c.zone));
    }
    TDateTimeStr::SetClock({});
    if (old)
        qputenv("TZ", *old);
    else
        qunsetenv("TZ");
    // Reads the zone again after TZ is back; otherwise later tests would go on with the zone of
    // the last case.
    TDateTimeStr::ReadZone();
}

} // namespace
