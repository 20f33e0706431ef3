/*
 * Asks for a second base, lets the user choose it and opens it, recording its name and region for
 * the check. Each refusal of the current base leads back to the first question, and the settings
 * are written only after a different base has been chosen.
 */
#include "checks/ControlBase.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "secondbase/SecondBase.h"
#include "secondbase/SecondBaseChooser.h"

namespace {

// A base folder as compared: separators alike, no trailing one, case ignored.
QString folderOf(QString path)
{
    path.replace(u'\\', u'/');
    while (path.endsWith(u'/'))
        path.chop(1);
    return path.toUpper();
}

} // namespace

int ControlBase::Connect(TForm1& form, SecondBaseChooser& chooser)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    // Clears what an earlier run left, since the early returns below set none of these.
    connected = false;
    name.clear();
    kod.clear();
    naim.clear();
    {
        ui::BusyCursor busy;
        base = std::make_unique<WNormBase>(form);
    }
    SecondBase second;
    for (;;) {
        const ui::MsgResult answer =
            ui::messageBox(QStringLiteral("Подключить для проверки эталонную базу?"), state.ProgramTitle,
                           ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true);
        // The base object already exists here but is not opened, so callers go by connected, not
        // by the pointer.
        if (answer == ui::MsgResult::No)
            return 0;
        if (answer != ui::MsgResult::Yes)
            return -1;
        // Read anew in each round, so a choice refused below does not carry over.
        second = SecondBase::Read(state.GetIniFileName());
        if (!chooser.chooseSecondBase(second))
            return -1;
        // The open base against itself tells nothing.
        if (folderOf(second.base.PathNB) != folderOf(state.Install.PathNB))
            break;
        ui::messageBox(QStringLiteral("Выбрана текущая нормативная база. Для проверки выберите другую эталонную базу."),
                       state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    }
    second.Write(state.GetIniFileName());
    name = second.base.NameNB.trimmed();
    kod = second.rayon.KOD_RAYON;
    naim = second.rayon.Naim;
    // Path and region are set before Open(), which uses what the object has been given.
    base->SetPath(second.base.PathNB, second.base.TipNB, second.base.PathDop);
    base->SetRayon(second.rayon.RAYON, second.rayon.RAYON_X, second.rayon.POYAS, QString());
    if (!base->Open())
        return -1;
    connected = true;
    return 1;
}
