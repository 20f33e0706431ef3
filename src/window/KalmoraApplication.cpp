/*
 * Wraps event delivery in a catch-all, so an exception from a handler ends in handleException,
 * which also swallows whatever is thrown while showing it.
 */
#include "window/KalmoraApplication.h"

#include "ground/StandardException.h"

KalmoraApplication::KalmoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KalmoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception());
        // The event counts as not handled.
        return false;
    }
}

void KalmoraApplication::handleException(std::exception_ptr error)
{
    try {
        if (m_hook)
            m_hook(error);
        else
            ShowStandardException(error);
    } catch (...) {
        // A failing box must not take the program down.
    }
}

KalmoraApplication* KalmoraApplication::instance()
{
    // Null before the application object exists.
    return qobject_cast<KalmoraApplication*>(QCoreApplication::instance());
}
