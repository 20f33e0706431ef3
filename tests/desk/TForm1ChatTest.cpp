/*
 * Drives the chat commands of the main form: the settings dialog, starting and stopping the
 * messenger, and the menu item that shows its window. TForm1Chat works on state shared through the
 * form, so the tests look at `MainWindowState`, at the ini file and at what the recording view was
 * told. Dialogs and windows are replaced by a scripted service, while the messenger is real and
 * opens a UDP port on loopback.
 */
#include "desk/TForm1Chat.h"

#include "ChatFixture.h"
#include "desk/ServiceDialogPort.h"
#include "desk/WSnow.h"
#include "desk/WThreadMessager.h"
#include "ground/MainWindowState.h"
#include "ground/RecordingView.h"
#include "ground/StateParts.h"
#include "openbase/TForm1Shutdown.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSignalSpy>

#include <deque>

using namespace testing_support;

namespace {

// Answers the chat settings dialog from a queue; records the windows made.
struct ScriptedService : ServiceDialogPort {
    struct Answer {
        bool accept;
        bool useChat;
        QString port;
    };
    // Each run of the dialog takes one answer from the front. A test must queue one before every
    // click, as taking the front of an empty deque is undefined.
    std::deque<Answer> answers;
    QList<QPair<bool, QString>> shown; // what the dialog was given
    int windows = 0;

    bool runChatSettingsDialog(bool& useChat, QString& portText) override
    {
        // Recorded before the answer overwrites the arguments, so it holds what the caller
        // offered.
        shown.append({useChat, portText});
        const Answer a = answers.front();
        answers.pop_front();
        // On cancel the caller's variables stay untouched, whatever the answer holds.
        if (!a.accept)
            return false;
        useChat = a.useChat;
        portText = a.port;
        return true;
    }
    // A plain object stands in for the window; the tests need just the count of windows made.
    std::unique_ptr<QObject> createChatWindow(WThreadMessager&) override
    {
        ++windows;
        return std::make_unique<QObject>();
    }
    void runSysInfoDialog() override {}
    void runCalculatorDialog() override {}
    void runCalendarDialog() override {}
};

struct ChatCommand : ::testing::Test {
    void SetUp() override
    {
        ensureCoreApp();
        QDir().mkpath(dir.file("bin/Kalmora"));
        // Binding to loopback keeps the chat of a test off the network.
        chat.BindAddress = QHostAddress::LocalHost;
    }
    TempDir dir;
    TForm1Ptr madeForm = MakeTForm1(dir.file("bin"));
    // The order of these members matters: `chat` is built from `form` and `view`, so both must be
    // declared above it.
    TForm1& form = *madeForm;
    RecordingView view;
    ScopedScriptedUi ui;
    ScriptedService service;
    TForm1Chat chat{form, view};
};

// Three runs of the dialog in a row: switch on, change the port, switch off. Each checks the
// stored settings apart from the running messenger, because the two may differ: a new port is
// stored at once, but the chat already running is not restarted for it.
TEST_F(ChatCommand, SettingsStoreTheSwitchAndPortAndStartAndStopTheChat)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const int port = freeLoopbackPort();
    service.answers.push_back({true, true, QString::number(port)});
    chat.ChatSettingsItem1Click(service);
    EXPECT_EQ(service.shown.at(0), qMakePair(false, QStringLiteral("2000"))) << "defaults";
    const TForm1Settings::Chat stored = TForm1Settings(state.IniFileName).ReadChat();
    EXPECT_TRUE(stored.UseChat);
    EXPECT_EQ(stored.Port, port);
    ASSERT_TRUE(state.Messager);
    EXPECT_TRUE(state.Messager->isRunning());
    EXPECT_EQ(state.Messager->Port(), port);
    EXPECT_EQ(service.windows, 1);
    EXPECT_TRUE(view.enabled.value("KlmChatItem1"));

    // Only the port changed: stored, the running chat keeps its port.
    const int other = freeLoopbackPort();
    service.answers.push_back({true, true, QString::number(other)});
    chat.ChatSettingsItem1Click(service);
    EXPECT_EQ(TForm1Settings(state.IniFileName).ReadChat().Port, other);
    EXPECT_EQ(state.Messager->Port(), port);
    EXPECT_EQ(service.windows, 1);

    // A weak pointer does not keep the messenger alive, so `expired` shows that no other owner is
    // left after the stop.
    std::weak_ptr<WThreadMessager> running = state.Messager;
    service.answers.push_back({true, false, QString::number(other)});
    chat.ChatSettingsItem1Click(service);
    EXPECT_FALSE(TForm1Settings(state.IniFileName).ReadChat().UseChat);
    EXPECT_FALSE(state.Messager);
    EXPECT_TRUE(running.expired()) << "stopped and freed";
    EXPECT_FALSE(view.enabled.value("KlmChatItem1", true));
}

TEST_F(ChatCommand, CancelChangesNothingAndABadPortKeepsThePrevious)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    service.answers.push_back({false, true, "2100"});
    chat.ChatSettingsItem1Click(service);
    // Even the file is not created, so cancelling writes no defaults either.
    EXPECT_FALSE(QFileInfo::exists(state.IniFileName));
    EXPECT_FALSE(state.Messager);

    // Empty, not a number, and outside 1 to 65535 on both sides. The switch is off in each answer
    // so that no chat starts. Nothing was stored before, so the port that stays is the default,
    // 2000.
    for (const char* bad : {"", "abc", "0", "65536", "-5"}) {
        service.answers.push_back({true, false, QString::fromLatin1(bad)});
        chat.ChatSettingsItem1Click(service);
        EXPECT_EQ(TForm1Settings(state.IniFileName).ReadChat().Port, 2000) << bad;
    }
}

TEST_F(ChatCommand, APortThatCannotBeOpenedIsReportedAndLeavesNoMessenger)
{
    QUdpSocket holder;
    // Port 0 lets the system pick a free port. The socket keeps it to the end of the test, so the
    // messenger cannot bind it.
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
    const QString port = QString::number(holder.localPort());
    ui.messages.expect("Не удалось открыть порт " + port + " для чата.");
    service.answers.push_back({true, true, port});
    chat.ChatSettingsItem1Click(service);
    EXPECT_FALSE(PartOf<MainWindowState>(form).Messager);
    // The window is made only once the port is open; a failed start leaves neither window nor
    // messenger, and the menu item is off.
    EXPECT_EQ(service.windows, 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_FALSE(view.enabled.value("KlmChatItem1", true));
}

TEST_F(ChatCommand, TheDestroyEventStopsTheChatAndFreesTheAnimation)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    ASSERT_TRUE(chat.StartChat(freeLoopbackPort(), service));
    std::weak_ptr<WThreadMessager> running = state.Messager;
    // The form is destroyed without a call to StopChat, so the shutdown itself must release the
    // messenger and the animation. It must also bear being run twice.
    TForm1Shutdown(form, view).FormDestroy();
    EXPECT_FALSE(state.Messager);
    EXPECT_TRUE(running.expired());
    EXPECT_FALSE(state.Snow);
    TForm1Shutdown(form, view).FormDestroy(); // nothing left to stop
}

TEST_F(ChatCommand, TheChatMenuItemOnlyActsWhileTheChatRuns)
{
    chat.KlmChatItem1Click(); // no messenger: nothing
    chat.Service1Click();
    // The fallback is true, so a false result means that Service1Click really switched the item
    // off and did not just leave it unset.
    EXPECT_FALSE(view.enabled.value("KlmChatItem1", true));
    ASSERT_TRUE(chat.StartChat(freeLoopbackPort(), service));
    QSignalSpy shown(PartOf<MainWindowState>(form).Messager.get(), &WThreadMessager::showRequested);
    chat.KlmChatItem1Click();
    EXPECT_EQ(shown.size(), 1);
    chat.StopChat();
}

} // namespace
