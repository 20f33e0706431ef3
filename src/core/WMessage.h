#pragma once
// WMessage: message pumping and a few small system services — closing the
// active window, the warning beep, the computer and user names, the clipboard.
//
// Pumping is Qt's event processing. Closing a window and the clipboard need
// the windowing layer: the application installs them with
// installWMessageServices() (core/ui/WMessageServices.h); without it closing
// does nothing and CopyToClipboard returns false.

#include <QString>

#include <functional>

class WMessage {
public:
    WMessage();

    QString Description;

    // Handles every pending event of the thread, until none is left.
    static void ProcessMessages();
    // Closes the active window, as Alt+F4 does.
    static void CloseActiveWindow();
    // Our message boxes never sound the warning beep: nothing to switch off.
    static void BeepOff();
    // Empty when the system cannot tell.
    static QString GetComputerName();
    // The logon name: $USER when set, else the account of the process.
    static QString GetUserName();
    // Puts the text on the clipboard as plain text; false when there is none.
    static bool CopyToClipboard(const QString& text);

    struct WindowHooks {
        std::function<void()> closeActiveWindow;
        std::function<bool(const QString&)> copyToClipboard;
    };
    static void SetWindowHooks(WindowHooks hooks);
};
