#include "copypaste/ui/InstallCopyPaste.h"

#include "copypaste/TForm1CopyNorma.h"
#include "copypaste/TForm1DeletePositions.h"
#include "copypaste/TForm1PasteNorma.h"
#include "copypaste/TForm1ProductCodes.h"
#include "copypaste/TForm1ResursLine.h"
#include "copypaste/TForm1ResursOtkrZakr.h"
#include "copypaste/TForm1SmallCommands.h"
#include "copypaste/ui/InputNormaCode.h"
#include "copypaste/ui/TVidNormaDialog1.h"
#include "core/WIniFile.h"
#include "edits/ui/EditingDialogs.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QTableWidget>

void InstallCopyPaste(TForm1Window& w, const EditingBooks& books, UnusedRecordsJob& unused, ResursChooser& chooser,
                      const HandedLater<CopyPastePorts>& ports, const HandedLater<UndoPorts>& undoPorts)
{
    TForm1& form = w.form();
    TForm1Hooks& hooks = PartOf<TForm1Hooks>(form);
    TForm1View& view = w.view();
    TForm1UndoSnapshots& undo = InstallUndo(w.installation(), undoPorts);
    w.connectWritingItem(QStringLiteral("UndoItem1"), [&undo] { undo.UndoItem1Click(); });
    w.connectWritingItem(QStringLiteral("RedoItem1"), [&undo] { undo.RedoItem1Click(); });
    w.connectItem(QStringLiteral("UseUndoItem1"), [&undo] { undo.UseUndoItem1Click(); });
    if (QAction* a = w.action(QStringLiteral("UndoItem1")))
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    if (QAction* a = w.action(QStringLiteral("RedoItem1")))
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    undo.UpdateUndoButtons();
    hooks.FirstActivation.push_back([&form, &view] {
        MainWindowState& state = PartOf<MainWindowState>(form);
        bool on = false;
        WIniFile().ReadBool(state.GetIniFileName(), QStringLiteral("NB"), QStringLiteral("UseUndo"), on);
        view.setChecked(QStringLiteral("UseUndoItem1"), on);
        TForm1SmallCommands(form, view).ReadObyazatelAttributMode();
    });

    auto small = [&form, &view] { return TForm1SmallCommands(form, view); };
    w.connectWritingItem(QStringLiteral("KodOKPItem1"), [&form, small] { small().KodOKPItem1Click(&ui::inputBox); });
    w.connectItem(QStringLiteral("UkrupDocItem1"), [small] { small().UkrupDocItem1Click(); });
    w.connectItem(QStringLiteral("ObyazatelAttributModeItem1"), [small] { small().ObyazatelAttributModeItem1Click(); });
    w.connectWritingItem(QStringLiteral("MakeResursOtkrZakr1"),
                         [&form, &view] { TForm1ResursOtkrZakr(form, view).MakeResursOtkrZakr1Click(); });
    if (QAction* a = w.action(QStringLiteral("MakeResursOtkrZakr1"))) {
        // F5 in the resource grid (Ctrl+F5 is not this command).
        a->setShortcut(QKeySequence(Qt::Key_F5));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        w.StringGridResurs1->addAction(a);
    }

    // Deleting positions: Ctrl+Del in the positions list, the contents tree
    // and the rates grid; all positions of typed editions.
    auto deleting = [&form, &view, &w] { return TForm1DeletePositions(form, view, w.controls()); };
    for (const char* item : {"DeleteResursFromNB1", "DeleteResursFromNB3"})
        w.connectWritingItem(QString::fromLatin1(item), [deleting, &w, &unused, &ports] {
            deleting().DeleteResursFromNB1Click(&unused, ports->paste.navigator);
            w.refreshPositionsList();
        });
    if (QAction* a = w.action(QStringLiteral("DeleteResursFromNB1")))
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    w.connectWritingItem(QStringLiteral("DeleteResursFromNBForVersion1"), [&form, &w, deleting, &ports] {
        const std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QString());
        deleting().DeleteResursFromNBForVersion1Click(
            [&form, &w](TForm1DeletePositions::VersionParams& params) {
                TVidNormaDialog1 dialog(form, &w);
                dialog.SetVidNormaParams(params);
                if (ui::execDialog(dialog) != QDialog::Accepted)
                    return false;
                params = dialog.GetVidNormaParams();
                return true;
            },
            *progress, ports->paste.navigator);
        w.refreshPositionsList();
    });

    // Copying a norm (Ctrl+Insert in the positions list) and pasting it under
    // a code typed in "Ввод новой расценки".
    for (const char* item : {"CopyNorma1", "CopyNorma2"})
        w.connectItem(QString::fromLatin1(item), [&form] { TForm1CopyNorma(form).CopyNorma1Click(); });
    if (QAction* a = w.action(QStringLiteral("CopyNorma2"))) {
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        w.DBGrid1->addAction(a);
    }
    for (const char* item : {"PasteNorma1", "PasteNorma2"})
        w.connectWritingItem(QString::fromLatin1(item), [&form, &view, &w, &ports] {
            TForm1PasteNorma(form, view, w.controls(), ports->paste).PasteNorma1Click(InputNormaCode(form, &w));
        });
    // The menus' state offers the paste once a base is open and a norm was copied.
    for (const char* item : {"PasteNorma1", "PasteNorma2"})
        if (QAction* a = w.action(QString::fromLatin1(item)))
            a->setEnabled(false);

    // The current line of the resource grid: Enter edits it, a double click
    // runs "Редактирование ресурса...", and a resource from the list.
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), w.StringGridResurs1);
    enter->setContext(Qt::WidgetShortcut);
    QObject::connect(enter, &QShortcut::activated, &w,
                     [&form, &view, &ports] { TForm1ResursLine(form, view, ports->editor).EditResursLine(); });
    QObject::connect(w.StringGridResurs1, &QTableWidget::cellDoubleClicked, &w, [&w] {
        if (QAction* a = w.action(QStringLiteral("ChangeResursItem1")); a && a->isEnabled())
            a->trigger();
    });
    for (const char* item : {"AddResursFromKniga1", "AddResursFromKniga2"})
        w.connectWritingItem(QString::fromLatin1(item), [&form, &view, &chooser, &ports] {
            TForm1ResursLine(form, view, ports->editor).AddResursFromKniga1Click(chooser);
        });

    // Product, OKPD2 and work-kind codes.
    auto& codeDialogs = w.keep(std::make_unique<EditingDialogs>(form, &w, books));
    auto codes = [&form, &view] { return TForm1ProductCodes(form, view); };
    // The directory is the norm attribute dialogs', installed later: its
    // items are enabled by whether it is there when the menus show.
    w.connectItem(QStringLiteral("OKP1"), [codes, &codeDialogs] { codes().OKP1Click(codeDialogs); });
    w.connectWritingItem(QStringLiteral("AddOKPFromKniga1"),
                         [codes, &codeDialogs] { codes().AddOKPFromKniga1Click(codeDialogs); });
    // The book is the reference books' (installed later): the menu enables
    // its items by its presence.
    w.connectItem(QStringLiteral("OKPD2BookItem1"),
                  [codes, &codeDialogs] { codes().OKPD2BookItem1Click(codeDialogs); });
    w.connectWritingItem(QStringLiteral("KodOKPD2Item1"),
                         [codes, &codeDialogs] { codes().KodOKPD2Item1Click(codeDialogs); });
    // The work-kind reference is the reference books' (installed later), the
    // menu enables the item by its presence.
    w.connectItem(QStringLiteral("KodVidRabotItem1"),
                  [codes, &codeDialogs] { codes().KodVidRabotItem1Click(codeDialogs); });
    w.connectItem(QStringLiteral("CopyKodResursItem1"), [codes, &codeDialogs, &w] {
        codes().CopyKodResursItem1Click(codeDialogs, w.ZamenaResursStringGrid1->currentColumn());
    });
    if (QAction* a = w.action(QStringLiteral("SpravochnikiItem1")); a && a->menu())
        QObject::connect(a->menu(), &QMenu::aboutToShow,
                         [codes, &codeDialogs] { codes().SpravochnikiItem1Click(codeDialogs); });
}
