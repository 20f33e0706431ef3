/*
 * Connects menu items, found by name, to handlers that build a command object for each click. The
 * handlers share one dialogs object and the form, so both have to last as long as the connections.
 */
#include "indices/ui/InstallIndexes.h"

#include "calculation/CalculationDialogPort.h"
#include "indices/IndexLevels.h"
#include "indices/TForm1CalcSredCena.h"
#include "indices/TForm1CalcTekIndexCommand.h"
#include "indices/TForm1CompareIndexses.h"
#include "indices/TForm1PrintIndexses.h"
#include "indices/ui/IndexesDialogs.h"
#include "window/TForm1Window.h"

void InstallIndexesWindow(TForm1Window& w, const IndicesPorts& ports)
{
    TForm1& form = w.form();
    // Handed to the window to keep, because the handlers below hold a reference to it after this
    // function returns.
    auto& dialogs = w.keep(std::make_unique<IndexesDialogs>(form, &w));
    for (const indices::IndexPrintLevel& l : indices::PrintLevels()) {
        const auto level = static_cast<unsigned char>(l.level);
        w.connectItem(QString::fromLatin1(l.item), [&form, &dialogs, level] {
            // A fresh copy for each click: the method takes the level by non-const reference, and
            // the captured one is const.
            unsigned char chosen = level;
            TForm1PrintIndexses(form).PrintIndexsesSelectFile(chosen, dialogs);
        });
    }
    w.connectItem(QStringLiteral("PrintIndexsesCustomItem1"), [&form, &dialogs, &library = ports.library] {
        TForm1PrintIndexses(form).PrintIndexsesCustomItem1Click(dialogs, library);
    });
    // `ports` is captured by value, as the parameter may be gone when the item is clicked.
    w.connectItem(QStringLiteral("CompareFileIndexsesItem1"), [&form, &dialogs, ports] {
        TForm1CompareIndexses(form).CompareFileIndexsesItem1Click(dialogs, ports);
    });
    w.connectItem(QStringLiteral("CalcTekIndexItem1"),
                  [&form, &dialogs, ports] { TForm1CalcTekIndexCommand(form).CalcTekIndexItem1Click(dialogs, ports); });
    w.connectItem(QStringLiteral("TekIndexDocItem1"), [&form] { TForm1PrintIndexses(form).TekIndexDocItem1Click(); });
    // The handler keeps a reference to `c`, so Commands() has to give a table that outlives this
    // loop.
    for (const TForm1CalcSredCena::Command& c : TForm1CalcSredCena::Commands()) {
        w.connectWritingItem(QString::fromLatin1(c.item), [&w, &form, &c, ports] {
            TForm1CalcSredCena(form, w.view()).CalcSredCenaItemClick(c, ports.calcDialogs, ports.protocols);
        });
    }
}
