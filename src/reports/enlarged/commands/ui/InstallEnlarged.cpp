/*
 * Ties both menu items to one command object kept by the window, so they share the contents choice
 * stored in it. Each click builds its own dialog port on the stack, which has to live just for
 * that call.
 */
#include "reports/enlarged/commands/ui/InstallEnlarged.h"

#include "contents/WKnigaID.h"
#include "core/BaseNotice.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "reports/enlarged/commands/TForm1PrintUkrupnenka.h"
#include "reports/enlarged/commands/ui/EnlargedDialogs.h"
#include "window/TForm1Window.h"

#include <memory>

void InstallEnlargedWindow(TForm1Window& w, Protocols& protocols)
{
    TForm1& form = w.form();
    auto& command = w.keep(std::make_unique<TForm1PrintUkrupnenka>(form));
    command.SetTopNode([&form](const QByteArray& id) {
        // The book is fetched anew at each call, so the lambda follows whichever one is open at
        // that moment; with none it answers an empty id.
        const std::shared_ptr<WKnigaID> kniga = PartOf<KnigaState>(form).KnigaID;
        return kniga ? kniga->GetTopID(id) : QByteArray();
    });
    // Opening a base forgets the last contents choice.
    w.installation().keep(PartOf<MainWindowState>(form).Base.Subscribe([&command](const BaseNotice& n) {
        if (n.kind == BaseNotice::Kind::Opened)
            command.ClearOglavl();
    }));
    w.connectItem(QStringLiteral("PrintUkrupnenkaResModelItem1"), [&form, &w, &command, &protocols] {
        EnlargedDialogs dialogs(form, &w, protocols);
        command.PrintUkrupnenkaResModelItem1Click(dialogs);
    });
    w.connectItem(QStringLiteral("PrintUkrupnenkaNCSItem1"), [&form, &w, &command, &protocols] {
        EnlargedDialogs dialogs(form, &w, protocols);
        command.PrintUkrupnenkaNCSItem1Click(dialogs);
    });
}
