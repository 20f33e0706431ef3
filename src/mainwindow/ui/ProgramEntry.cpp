/*
 * Runs the program from splash screen to event loop; refused start, normal end and caught
 * exception all return 0.
 */
#include "mainwindow/ui/ProgramEntry.h"

#include "mainwindow/TForm1Startup.h"
#include "mainwindow/ui/KalmoraApplication.h"
#include "mainwindow/ui/TForm1Window.h"
#include "mainwindow/ui/TSplashForm.h"

#include <QThread>

#include <memory>

int WinMain(KalmoraApplication& app, const ProgramEntryOptions& options)
{
    try {
        auto* splash = new TSplashForm(TForm1::kProgramTitle, TForm1::kProgramVersion);
        splash->show();
        splash->repaint();
        // The sleep below blocks the event loop, so the splash has to be painted before it.
        QCoreApplication::processEvents();
        QThread::msleep(static_cast<unsigned long>(options.splashMilliseconds));

        TForm1Window window(options.programFolder);
        window.setSplash(splash);
        if (!window.Construct() || !window.FormCreate()) {
            delete splash;
            return 0;
        }
        // The dialogs get the window as owner, so it has to be fully set up first.
        createLongLivedDialogs(options.dialogs, &window);
        window.show();
        if (options.run)
            options.run(window);
        else
            app.exec();
    } catch (...) {
        TForm1Startup::ShowException(std::current_exception());
    }
    return 0;
}
