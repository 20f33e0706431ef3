/*
 * Checks what becomes of an exception that leaves an event handler: it goes to the hook set on the
 * application, or to a message box when there is none. A small object throws the chosen exception
 * out of its event(), and the event is sent through Qt so that the application stands between the
 * throw and the test. One application made in main serves every test, so a hook left behind would
 * act in the next one.
 */
#include "window/KalmoraApplication.h"

#include "app/CompositionRoot.h"
#include "core/CcExc.h"
#include "platform/base/Exceptions.h"
#include "support/TestUi.h"
#include "window/TForm1Window.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QTimer>

#include <functional>
#include <stdexcept>

using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

// An object whose event handler throws what the test gives it.
class Thrower : public QObject {
public:
    // Must be set before deliver(): an empty std::function throws std::bad_function_call instead
    // of the exception under test.
    std::function<void()> raise;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            raise();
        return QObject::event(e);
    }
};

void deliver(Thrower& target)
{
    // sendEvent runs the handler before it returns, so the event can live on the stack. Calling
    // event() directly would bypass the application's notify() and let the exception reach the
    // test.
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&target, &e);
}

TEST(KalmoraApplication, EscapingExceptionsReachTheHook)
{
    auto* app = KalmoraApplication::instance();
    ASSERT_NE(app, nullptr);
    int caught = 0;
    app->setExceptionHook([&](std::exception_ptr error) {
        ++caught;
        EXPECT_THROW(std::rethrow_exception(error), std::logic_error);
    });
    Thrower t;
    t.raise = [] { throw std::logic_error("broken"); };
    deliver(t);
    deliver(t);
    EXPECT_EQ(caught, 2) << "the program goes on after each";
    // The lambda holds a reference to the local counter, so it must be gone before the test
    // returns.
    app->setExceptionHook(nullptr);
}

TEST(KalmoraApplication, WithoutAHookTheStandardBoxShowsIt)
{
    ScopedScriptedUi ui;
    // The box adds the final stop: the exception's text has none.
    ui.messages.expect("Нет доступа к файлу.");
    Thrower t;
    t.raise = [] { throw EBaseLocExcept("Нет доступа к файлу"); };
    deliver(t);
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

TEST(KalmoraApplication, MainWindowHookShowsCalculationErrorsWithItsCaption)
{
    ScopedScriptedUi ui;
    TempDir dir;
    ASSERT_TRUE(testing_support::writeFile(dir.file("SM_R/instal.dbf"), "x"));
    ASSERT_TRUE(QDir().mkpath(dir.file("bin")));
    {
        TForm1Window window(dir.file("bin"));
        InstallSubsystems(window);
        ASSERT_TRUE(window.FormCreate());
        window.setCaption("Редактор нормативных баз 1.3: \"Демо\"");

        Thrower t;
        t.raise = [] { throw CcExc_RoundSetOutOfRange(); };
        ui.messages.expect("Ошибка в расчетном модуле!\nНе задан параметр округления.");
        deliver(t);
        ASSERT_EQ(ui.messages.shown().size(), 1);
        EXPECT_EQ(ui.messages.shown()[0].caption, "Редактор нормативных баз 1.3: \"Демо\"");
        EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Warning);

        t.raise = [] { throw EAbort(); };
        deliver(t);
        // No message was expected for EAbort, so the count stays at the one from the calculation
        // error.
        EXPECT_EQ(ui.messages.shown().size(), 1) << "EAbort stays silent";

        // Stands for work cut short by an error: handling it must bring the busy level back to 0.
        ui.cursor.setBusy();
        t.raise = [] { throw std::runtime_error("disk full"); };
        ui.messages.expect("disk full.");
        deliver(t);
        EXPECT_EQ(ui.cursor.level(), 0);
        EXPECT_EQ(ui.messages.shown().size(), 2);
    }
    // Cleared after the inner block has destroyed the window, so no later test meets a hook tied
    // to it.
    KalmoraApplication::instance()->setExceptionHook(nullptr);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this comes first; a value the
    // caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KalmoraApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
