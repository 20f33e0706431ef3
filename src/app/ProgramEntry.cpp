/*
 * Starts the program by showing a splash, building the main window and running the message loop.
 * The steps in run depend on their order: the subsystems are installed before the window is
 * constructed, and the long-lived dialogs are created only after FormCreate succeeds. WinMain
 * holds the splash pointer, so it can delete the splash however run ends.
 */
#include "app/ProgramEntry.h"

#include "app/CompositionRoot.h"
#include "app/TSplashForm.h"
#include "ground/MainWindowState.h"
#include "ground/StandardException.h"
#include "ground/StateParts.h"
#include "window/TForm1Window.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

namespace {

void run(const ProgramEntryOptions& options, QPointer<TSplashForm>& splash)
{
    splash = new TSplashForm(MainWindowState::kProgramTitle, MainWindowState::kProgramVersion);
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();
    // The sleep blocks the GUI thread, so the splash has to be repainted and its events processed
    // before it.
    QThread::msleep(static_cast<unsigned long>(options.splashMilliseconds));

    TForm1Window window(options.programFolder);
    PartOf<MainWindowState>(window.form()).ProgramFileName = options.programFileName;
    window.setSplash(splash);
    InstallSubsystems(window);
    if (!window.Construct() || !window.FormCreate())
        return;
    if (options.dialogs.empty())
        createLongLivedDialogs(window.longLivedDialogs(), &window);
    else
        createLongLivedDialogs(options.dialogs, &window);
    window.show();
    if (options.run)
        options.run(window);
    else
        QApplication::exec();
}

} // namespace

int WinMain(const ProgramEntryOptions& options)
{
    // The first activation of the main window closes the splash; whatever
    // ends the run before that closes it here.
    QPointer<TSplashForm> splash;
    try {
        run(options, splash);
    } catch (...) {
        delete splash.data();
        ShowStandardException(std::current_exception());
        return 0;
    }
    delete splash.data();
    return 0;
}
