/*
 * Runs the message helpers against a live Qt application, first with empty window hooks, where
 * copying reports false, and then with the installed services.
 */
#include "core/WMessage.h"
#include "core/ui/WMessageServices.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

TEST(WMessage, ProcessMessagesRunsPendingEvents)
{
    int ran = 0;
    QTimer::singleShot(0, [&] { ++ran; });
    // A queued call waits for the event loop even within the same thread, so neither lambda has
    // run before ProcessMessages.
    QMetaObject::invokeMethod(
        qApp, [&] { ++ran; }, Qt::QueuedConnection);
    WMessage::ProcessMessages();
    EXPECT_EQ(ran, 2);
}

TEST(WMessage, ClipboardAndActiveWindowNeedTheServices)
{
    WMessage::SetWindowHooks({});
    EXPECT_FALSE(WMessage::CopyToClipboard(QStringLiteral("x")));
    WMessage::CloseActiveWindow(); // nothing to do

    installWMessageServices();
    EXPECT_TRUE(WMessage::CopyToClipboard(QStringLiteral("Н12 Накладные расходы")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Н12 Накладные расходы"));

    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    WMessage::CloseActiveWindow();
    EXPECT_FALSE(window.isVisible());
    // The hooks are static and would outlast this test, so they are emptied again.
    WMessage::SetWindowHooks({});
}

TEST(WMessage, NamesOfTheSystem)
{
    EXPECT_FALSE(WMessage::GetUserName().isEmpty());
    EXPECT_EQ(WMessage().Description, QStringLiteral("WMessage: Класс для работы с системными сообщениями"));
}
