#pragma once
// The application object. Every exception that escapes an event handler is
// caught here and handed to the exception hook the main window installs
// (before that, the standard exception box shows it); nothing escapes into
// the event loop.

#include <QApplication>

#include <exception>
#include <functional>

class KalmoraApplication : public QApplication {
    Q_OBJECT
public:
    using ExceptionHook = std::function<void(std::exception_ptr)>;

    KalmoraApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    void setExceptionHook(ExceptionHook hook) { m_hook = std::move(hook); }
    // Shows an exception through the hook, or in the standard box without one.
    void handleException(std::exception_ptr error);

    static KalmoraApplication* instance();

private:
    ExceptionHook m_hook;
};
