/*
 * Connects the menu item to a handler that lets the user pick a fragment folder and then shows the
 * brand books window on it. The handler ends quietly at the first step that yields nothing: no
 * base folder, a chooser not accepted, or a window that fails to activate.
 */
#include "references/brands/ui/InstallBrandBooks.h"

#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "references/brands/ui/BrandBookDialogsUi.h"
#include "references/brands/ui/TSelectFolderDialog1.h"
#include "references/brands/ui/TSpecificForm1.h"
#include "window/TForm1Window.h"

#include <memory>

namespace {

void SpecificItem1Click(TForm1Window& w, FragmentClipboard& clipboard, Protocols& protocols, Navigator& navigator)
{
    TForm1& form = w.form();
    MainWindowState& state = PartOf<MainWindowState>(form);
    if (state.Base.BaseFolder().isEmpty())
        return;
    const QString base = state.Base.BaseFolder().withSlash();
    const QString spc = base + QStringLiteral("SPC/");
    TSelectFolderDialog1 folders(spc, &w);
    if (ui::execDialog(folders) != QDialog::Accepted)
        return;
    FragmentParams params;
    params.baseFolder = base;
    params.baseType = state.Install.TipNB;
    params.dictionaries = state.Base.DictFolder().withSlash();
    // With base "D:/B/" and the chosen folder "Set1" this gives "D:/B/SPC/Set1/".
    params.setFolder = spc + folders.GetFolderName() + u'/';
    params.iniFile = state.IniFileName;
    // Declared before the window that takes it by reference, so it is destroyed after that window.
    BrandBookDialogsUi dialogs(form, w.installation().view(), w.installation().controls(), protocols, navigator, &w);
    TSpecificForm1 window(form, params, dialogs, clipboard, &w);
    if (!window.FormActivate())
        return;
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    ui::execDialog(window);
}

} // namespace

void InstallBrandBooks(TForm1Window& w, Protocols& protocols, Navigator& navigator)
{
    // The brands copied last, kept from one opening of the books to the next.
    auto clipboard = std::make_shared<FragmentClipboard>();
    // The handler holds its own share of the clipboard, which keeps it alive after this function
    // returns; w, protocols and navigator are held by reference and must outlive the connection.
    w.connectItem(QStringLiteral("SpecificItem1"),
                  [&w, clipboard, &protocols, &navigator] { SpecificItem1Click(w, *clipboard, protocols, navigator); });
}
