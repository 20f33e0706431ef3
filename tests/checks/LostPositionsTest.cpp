// "Проверить наличие потерянных позиций" on demo base G: without faults every
// collection and table has positions; with them the planted collections
// "Е98" and "Е99" (the latter twice in the book) and the table "Е01-01-099"
// (after a deleted record) are reported, against golden/lost_positions.txt.
#include "checks/CheckLostPositions.h"
#include "ground/SbornikState.h"
#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QFile>
#include <QRegularExpression>

namespace {

using testing_support::RecordingProtocols;

// run() answers the one question and runs the check, and bytes() reads back the file it wrote. The
// recorder lives as long as the test, so its counts add up over several runs.
class LostPositions : public testing_support::DemoBaseFixture {
protected:
    CheckEngine::Outcome run(ui::MsgResult transport = ui::MsgResult::No)
    {
        // Queued before the call, because the question comes up while the check is running and
        // there is no chance to answer it afterwards.
        ui.messages.expect(QStringLiteral("Учитывать перевозки (Т)?"), transport);
        return CheckLostPositions(*form, &protocols);
    }
    QByteArray bytes() const
    {
        QFile file(part<MainWindowState>().ProtocolFile());
        // A protocol that can't be opened reads as empty, which fails the comparisons with the
        // heading and with "old".
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QByteArray golden()
    {
        QFile file(testing_support::sourceDir() + QStringLiteral("/tests/checks/golden/lost_positions.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    RecordingProtocols protocols;
};

// Kept in the ANSI bytes of the file, so that comparisons need no decoding. A run without findings
// leaves exactly this.
const QByteArray kLostHeading =
    CodePage::toAnsi(u"Протокол проверки наличия позиций в файле o_poz.dbf для сборников и таблиц\r\n\r\n");

TEST_F(LostPositions, EveryCollectionAndTableOfTheDemoBaseHasPositions)
{
    options.plantFaults = false;
    open('G');
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Yes}) {
        EXPECT_EQ(run(answer), CheckEngine::Outcome::Success);
        EXPECT_EQ(bytes(), kLostHeading);
    }
    // One success note for each of the two answers.
    EXPECT_EQ(protocols.checks, 2);
    EXPECT_TRUE(protocols.shown.isEmpty());
}

TEST_F(LostPositions, ThePlantedOrphansAreReportedOnceEachAndTheWindowStaysWhereItWas)
{
    options.plantFaults = true;
    open('G');
    // A copy taken before the runs, to compare with the live state after both of them.
    const SbornikState::tSbornik sbornik = part<SbornikState>().CurSbornik;
    const auto record = part<MainWindowState>().O_POZ_Table->RecNo();
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Yes}) {
        EXPECT_EQ(run(answer), CheckEngine::Outcome::Text);
        const QByteArray actual = bytes();
        if (actual != golden()) {
            // Opening for writing truncates, so if both answers differ, the file holds the second
            // run's protocol.
            QFile out(QStringLiteral("lost_positions.actual"));
            if (out.open(QIODevice::WriteOnly))
                out.write(actual);
        }
        EXPECT_TRUE(actual == golden()) << CodePage::fromAnsi(actual).toStdString();
    }
    EXPECT_EQ(protocols.shown, QStringList(2, part<MainWindowState>().ProtocolFile()));
    EXPECT_EQ(protocols.checks, 0);
    EXPECT_EQ(part<SbornikState>().CurSbornik.KodSbornika, sbornik.KodSbornika);
    EXPECT_EQ(part<MainWindowState>().O_POZ_Table->RecNo(), record);
}

TEST_F(LostPositions, CancelAtTheTransportQuestionKeepsTheOldProtocol)
{
    options.plantFaults = true;
    open('G');
    QFile old(part<MainWindowState>().ProtocolFile());
    // Opening a file for writing doesn't create its folder.
    QDir().mkpath(QFileInfo(old).absolutePath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closing flushes the text to disk before the check runs and bytes() reads through another
    // handle.
    old.close();
    EXPECT_EQ(run(ui::MsgResult::Cancel), CheckEngine::Outcome::NotStarted);
    EXPECT_EQ(bytes(), QByteArray("old"));
    EXPECT_TRUE(ui.progress.runs().isEmpty());
    EXPECT_TRUE(protocols.shown.isEmpty());
}

TEST_F(LostPositions, CancelInTheTablePassKeepsTheCollectionLinesAndShowsNothing)
{
    options.plantFaults = true;
    open('G');
    ui.progress.cancelNextAt(1);
    EXPECT_EQ(run(), CheckEngine::Outcome::Cancelled);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 0);
    // Stopped in the collection pass, at its first percentage step.
    EXPECT_TRUE(bytes().startsWith(kLostHeading));
    // The heading has this word only in lower case and in another form, so it can't match here.
    EXPECT_FALSE(bytes().contains(CodePage::toAnsi(u"Таблица")));
    // Its last line says so, in the collection pass (the poll notices the
    // cancel of value 1 at its next step).
    const QString text = CodePage::fromAnsi(bytes());
    // %1 becomes the total of the latest progress run, and the escaped parentheses are literal.
    // With a total of 40, "(просмотрено записей: 3 из 40)" captures 3.
    const QRegularExpression last(QStringLiteral("\\r\\nПроверка отменена пользователем при проверке сборников "
                                                 "\\(просмотрено записей: (\\d+) из %1\\)\\.\\r\\n$")
                                      .arg(ui.progress.runs().back().total));
    const QRegularExpressionMatch m = last.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.right(200).toStdString();
    // Only a lower bound, since the count at the stop depends on the size of a progress step.
    EXPECT_GE(m.captured(1).toInt(), 1);
}

} // namespace
