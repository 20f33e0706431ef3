/*
 * Hooks the reference book windows into the main window. Some are put into its installation as
 * services that other code asks for by interface, the rest are bound to menu items by item name.
 * The handlers build their dialogs on the stack for one run, so nothing of such a window outlives
 * its closing except what it wrote.
 */
#include "references/ui/InstallReferences.h"

#include "core/TCommonDLL.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "references/TNormDoc.h"
#include "references/ui/TABCCodf.h"
#include "references/ui/TABC_KOD_Dialog1.h"
#include "references/ui/TExtendedBookResursDialog1.h"
#include "references/ui/TKodSRODialog1.h"
#include "references/ui/TOKPD2BookDialog1.h"
#include "references/ui/TfEditRes.h"
#include "references/ui/UnitBooks.h"
#include "window/TForm1Window.h"

#include <memory>

void ProvideReferenceBooks(TForm1Window& window)
{
    window.installation().provide<WorkKindCodes>(std::make_unique<KodSRODialogs>(window.form(), &window));
    window.installation().provide<OKPD2Book>(std::make_unique<OKPD2BookDialogs>(window.form(), &window));
}

void InstallReferencesWindow(TForm1Window& window, const ReferencesPorts& ports)
{
    window.installation().provide<ExtendedResursBook>(
        std::make_unique<ExtendedBookDialogs>(window.form(), &window, ports));
    // The menu handler below keeps a reference to this object, so the installation has to hold it
    // for as long as the item can be clicked.
    auto& closing = window.installation().provide<ClosingTasks>(std::make_unique<OkpResursClosing>(window.form()));
    window.connectItem(QStringLiteral("ResursOKP1"), [&window, &closing] {
        ResursOKP1Click(window.form(), window.view(), window.controls(), OkpResursOfGrid(*window.StringGridResurs1),
                        closing, &window);
    });
    window.connectItem(QStringLiteral("EdIzmItem1"), [&window] { EdIzmItem1Click(window.form(), &window); });
    window.connectItem(QStringLiteral("IzmeritelItem1"), [&window] { IzmeritelItem1Click(window.form(), &window); });
    window.connectItem(QStringLiteral("ExtentionItem1"), [&window] { ExtentionItem1Click(window.form(), &window); });
    window.connectItem(QStringLiteral("KodABCItem1"), [&window] {
        TABC_KOD_Dialog1 book(window.form(), &window);
        // The ini file has to be known before the run: the book reads its sort order from it when
        // shown and writes it back when closed.
        book.SetIniFileName(PartOf<MainWindowState>(window.form()).GetIniFileName());
        ui::execDialog(book);
    });
    window.connectItem(QStringLiteral("MestnyeMaterialsItem1"), [&window] {
        TABCCodf editor(window.form(), &window);
        // Filling comes before the run, so the window opens with its rows; without a chosen zone
        // it opens empty.
        editor.OpenZoneFile();
        ui::execDialog(editor);
    });
    window.connectItem(QStringLiteral("NormDoc1"), [] { NormDoc::NormDoc1Click(TCommonDLL::ProgramDir()); });
}
