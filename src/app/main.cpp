// kalmora: the normative-base editor.
#include "app/ProgramEntry.h"
#include "app/ProgramFolder.h"
#include "core/ui/TProgressBar1.h"
#include "core/ui/WMessageServices.h"
#include "platform/ui/QtServices.h"
#include "reportengine/ui/TPrmOutFrm.h"
#include "window/KalmoraApplication.h"

#include <QFileInfo>

int main(int argc, char** argv)
{
    KalmoraApplication app(argc, argv);
    ui::installQtServices();
    ui::installQtTranslations();
    installProgressWindow();
    installWMessageServices();
    // Every form that asks for its parameters shows "Параметры формы".
    installFormParamsDialog();
    ProgramEntryOptions options;
    options.programFolder = ProgramFolder::choose(app.arguments().mid(1), qEnvironmentVariable("KALMORA_HOME"),
                                                  QCoreApplication::applicationDirPath());
    options.programFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The acceptance suite starts the program dozens of times: it shortens the splash's pause.
    bool set = false;
    const int splash = qEnvironmentVariableIntValue("KALMORA_SPLASH_MS", &set);
    if (set && splash >= 0)
        options.splashMilliseconds = splash;
    return WinMain(options);
}
