#pragma once
// Start-up of the main window: the steps of construction that act on the
// world (registry, single running copy), the creation event, the registry
// adjustment and the application's exception hook.

#include <QString>

#include <exception>

class OpenBaseDialogPort;
struct OpenBasePorts;
class TForm1;
class TForm1Controls;
class TForm1View;

class TForm1Startup {
public:
    TForm1Startup(TForm1& form, TForm1View& view, TForm1Controls& controls)
        : m_form(form), m_view(view), m_controls(controls)
    {
    }

    // The construction steps after the members are built: binds the support
    // library, refuses a second running copy and a running program of the
    // family, adjusts the registry. False when the program must end (a box has
    // told the user why).
    bool Construct();

    // The creation event; it also makes AppException the application's
    // exception hook. False when the program must end.
    bool FormCreate();

    // The first activation (later ones do nothing): restores the view
    // settings, closes the splash window, asks for the user's identity and
    // runs the open-base command with its ports.
    void FormActivate(OpenBaseDialogPort& dialogs, const OpenBasePorts& ports);
    // Raises the BDE file handles and clears LOCAL SHARE under
    // HKEY_LOCAL_MACHINE, allows VBA project access for Excel 15.0 under
    // HKEY_CURRENT_USER. True when both steps ran without a failure; never shows anything.
    static bool AdjustRegistry(const QString& registryFile);

    // The application's exception hook: a calculation error in a warning box
    // captioned with the window's caption, EAbort silently, anything else in
    // the standard exception box.
    void AppException(std::exception_ptr error);

    // The standard exception box (also used by the program's entry).
    static void ShowException(std::exception_ptr error);

    // The registry file of the program.
    static QString RegistryFile(const TForm1& form);

private:
    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
};
