/*
 * Registers a factory that sets the global pointer of the resource-line dialog when it runs, and
 * builds the name dictionary at once, resetting that dialog's global pointer to null when it is
 * destroyed.
 */
#include "editor/ui/InstallEditor.h"

#include "editor/InstallEditor.h"
#include "editor/ui/TDictonaryDialog1.h"
#include "editor/ui/TEditResursDialog3.h"
#include "window/TForm1Window.h"

void InstallEditorWindow(TForm1Window& w)
{
    TForm1& form = w.form();
    InstallEditor(w.installation());
    w.registerLongLivedDialog("TEditResursDialog3", [&form](QWidget* owner) -> QWidget* {
        EditResursDialog3 = new TEditResursDialog3(form, owner);
        return EditResursDialog3;
    });
    auto& names = w.keep(std::make_unique<TDictonaryDialog1>(form, &w));
    DictonaryDialog1 = &names;
    QObject::connect(&names, &QObject::destroyed, [] { DictonaryDialog1 = nullptr; });
}
