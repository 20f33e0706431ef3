/*
 * Wires the protocol pages, protocol dialogs and search results of the main window to their
 * commands. Menu items and event filters call small lambdas, most of which build a TForm1Protocol
 * on demand and hand it the shared dialogs object and the jump callbacks. The check page works on
 * a text editor loaded from the protocol file and jumps from the code at the caret, while the
 * search page works on a table and jumps from column 0 of the current row. The handlers hold
 * references to the window, search and library, which must therefore outlive them. Settings from
 * the INI file are applied in a first-activation hook, not during installation.
 */
#include "navigation/ui/InstallProtocols.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"
#include "ground/TForm1Settings.h"
#include "navigation/TForm1FindResursInNorma.h"
#include "navigation/TForm1Navigation.h"
#include "navigation/ui/ProtocolDialogs.h"
#include "navigation/ui/WordSearchServices.h"
#include "openbase/Navigator.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1Version.h"
#include "protocols/InstallProtocols.h"
#include "protocols/TForm1Protocol.h"
#include "protocols/ui/ProtocolEditor.h"
#include "protocols/ui/TProtokolDialog1.h"
#include "protocols/ui/TViewProtocolInStringGridDialog1.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Section and key are shared by the menu command that writes the panel's state and the
// first-activation hook that reads it back, so both must go on using the same pair.
const QString kNamePanelSection = QStringLiteral("ProtocolNamePanel");
const QString kNamePanelKey = QStringLiteral("Checked");

// Enter and Ctrl/Alt-click in the "Проверка" page's editor.
class GotoFilter : public QObject {
public:
    GotoFilter(QObject* parent, std::function<void()> gotoKod) : QObject(parent), m_goto(std::move(gotoKod)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Enter is consumed, since the editor would otherwise put a line break into the protocol
        // text.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_goto();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The jump waits for the release because the press has by then moved the caret to the
            // clicked place, which is where the handler looks for a code. The event is passed on,
            // so that the editor can finish its own mouse handling.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                m_goto();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_goto;
};

// Keeps the menu item's check mark and the panel's visibility in step. Both the menu command and
// the start of the window go through here.
void applyNamePanel(TForm1Window& w, bool on)
{
    w.view().setChecked(QStringLiteral("ProtocolNamePanelItem1"), on);
    w.ProtocolNameRichEdit1->setVisible(on);
}

} // namespace

// Replaces the editor's text with the protocol file of the form. The editor is cleared before
// loading, so a failed load does not leave the previous protocol on show. With message false both
// outcomes are silent.
void ShowProtocolFile(TForm1Window& w, bool message)
{
    const QString file = TForm1Protocol::ProtocolFile(w.form());
    bool loaded = false;
    {
        // The inner block ends the busy cursor's life before a message box can open.
        ui::BusyCursor busy;
        w.ProtocolRichEdit1->clear();
        loaded = ProtocolEditor::Load(*w.ProtocolRichEdit1, file);
    }
    if (!loaded) {
        if (message) // the check has just written it: its absence is an error
            ui::messageBox(QStringLiteral("Не удается открыть файл \"%1\".").arg(file),
                           PartOf<MainWindowState>(w.form()).ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Error);
        return;
    }
    if (message)
        ui::showMessage(QStringLiteral("Проверка успешно закончена."));
}

// Prepares the menu in a fixed order. The selection is tested first, before the caret moves to the
// clicked point, and the code is read last, because KodAtCaret depends on the new caret. GotoItem2
// later reads the code at that same caret.
void ProtocolPopupMenu2Popup(TForm1Window& w, const QPoint& viewportPos)
{
    QTextEdit& edit = *w.ProtocolRichEdit1;
    w.action(QStringLiteral("CopyItem2"))->setEnabled(edit.textCursor().hasSelection());
    ProtocolEditor::SetCaretToMouse(edit, viewportPos);
    bool enabled = false;
    const QString caption = TForm1Protocol(w.form(), w.view()).GotoCaption(ProtocolEditor::KodAtCaret(edit), &enabled);
    QAction* go = w.action(QStringLiteral("GotoItem2"));
    go->setText(caption);
    go->setEnabled(enabled);
}

void InstallProtocolsWindow(TForm1Window& w, std::function<void(const QString& kod)> gotoKod,
                            std::function<void(const QString& kod)> gotoKodInKniga, WordSearchServices& search,
                            ReportLibrary& library, const KnigaPorts& kniga)
{
    Navigator& navigator = kniga.navigator;
    TForm1& form = w.form();
    TForm1View& view = w.view();
    // The window keeps this object because the handlers below hold a reference to it long after
    // this function has returned.
    auto& dialogs = w.keep(std::make_unique<ProtocolDialogs>(form, &w, library));
    // The name passed in is ignored: the file shown is the one ProtocolFile gives for the form at
    // that moment.
    dialogs.ShowCheck = [&w](const QString&) { ShowProtocolFile(w, true); };
    // A fresh TForm1Protocol is made for each command, so no command can rely on members set by an
    // earlier one.
    auto protocol = [&form, &view] { return TForm1Protocol(form, view); };
    // The row of the resource from row 1 (row 0 holds the norm), compared
    // trimmed and in lower case; the grid takes the focus.
    const auto selectResurs = [&w](const QString& resurs) {
        QTableWidget* grid = w.StringGridResurs1;
        if (!grid->isVisible())
            return;
        const QString wanted = resurs.trimmed().toLower();
        // Only the first matching row is selected. When nothing matches, the selection and the
        // focus stay as they were.
        for (int row = 1; row < grid->rowCount(); ++row)
            if (QTableWidgetItem* cell = grid->item(row, 0); cell && cell->text().trimmed().toLower() == wanted) {
                grid->selectRow(row);
                grid->setFocus();
                break;
            }
    };
    // kniga is captured by value, since the caller's object may be gone when a protocol row is
    // used. The navigation object is again built for each jump.
    const auto gotoKnigaID = [&w, kniga](const QString& kod) {
        TForm1Navigation(w.form(), w.view(), w.controls(), kniga).GotoPositionInKnigaID(kod);
    };
    // Other subsystems reach the protocol grid through this callback. They supply just the kind,
    // and the jump and selection callbacks are bound here, so their lists behave like those opened
    // from the window's own menu.
    InstallProtocols(w.installation(), navigator, dialogs,
                     [protocol, &dialogs, gotoKod, gotoKnigaID, selectResurs](int kind) {
                         protocol().ViewProtocolInGrid(kind, dialogs, gotoKod, gotoKnigaID, selectResurs);
                     });

    // The factory stores the new window in the global pointer as well as returning it, so that
    // code using the global and the window's registration refer to the same object.
    w.registerLongLivedDialog("TViewProtocolInStringGridDialog1", [&form, &library](QWidget* owner) -> QWidget* {
        ViewProtocolInStringGridDialog1 = new TViewProtocolInStringGridDialog1(form, &library, owner);
        return ViewProtocolInStringGridDialog1;
    });
    // The INI file name is read when the factory runs, not at installation, so it must be set in
    // the state by then.
    w.registerLongLivedDialog("TProtokolDialog1", [&form, &w](QWidget* owner) -> QWidget* {
        ProtokolDialog1 =
            new TProtokolDialog1({PartOf<MainWindowState>(form).IniFileName,
                                  [&form](const QString& k) { return TForm1Protocol::KodExistsIn(form, k); },
                                  [&w] { w.ProtocolRichEdit1->clear(); }},
                                 owner);
        return ProtokolDialog1;
    });

    w.connectWritingItem(QStringLiteral("MakeVersion1"),
                         [&form, &view, &dialogs] { TForm1Version(form, view).MakeVersion1Click(dialogs); });
    w.connectWritingItem(QStringLiteral("DeleteVersion1"),
                         [&form, &view, &dialogs] { TForm1Version(form, view).DeleteVersion1Click(dialogs); });
    w.connectItem(QStringLiteral("ViewStringGridProtocol1"), [protocol, &dialogs, gotoKod, gotoKnigaID, selectResurs] {
        protocol().ViewStringGridProtocol1Click(dialogs, gotoKod, gotoKnigaID, selectResurs);
    });
    w.connectItem(QStringLiteral("ViewProtocol1"), [&w, protocol, &dialogs, gotoKod] {
        protocol().ViewProtocolFile(TForm1Protocol::ProtocolFile(w.form()), dialogs, gotoKod);
    });

    // The resource search; its last values are kept for the run.
    auto& lastFind = w.keep(std::make_unique<ProtocolDialogPort::FindNorma>());
    w.connectItem(QStringLiteral("FindResursInNormaItem1"), [&w, &navigator, protocol, &dialogs, &lastFind, gotoKod,
                                                             gotoKnigaID, selectResurs] {
        TForm1FindResursInNorma::Actions actions;
        // This jump goes straight to the navigator, unlike the gotoKod passed in from outside,
        // which the list of findings below uses.
        actions.gotoKod = [&navigator](const QString& kod) { navigator.GotoKod(kod, 1); };
        // Differs from selectResurs above: row 0 is searched too, and the caller's predicate gets
        // the cell text untouched, so trimming and letter case are its own affair.
        actions.selectResurs = [&w](const std::function<bool(const QString&)>& matches) {
            QTableWidget* grid = w.StringGridResurs1;
            if (!grid->isVisible())
                return;
            for (int row = 0; row < grid->rowCount(); ++row)
                if (QTableWidgetItem* cell = grid->item(row, 0); cell && matches(cell->text())) {
                    grid->selectRow(row);
                    grid->setFocus();
                    break;
                }
        };
        actions.showFindings = [protocol, &dialogs, gotoKod, gotoKnigaID, selectResurs] {
            protocol().ViewProtocolInGrid(0, dialogs, gotoKod, gotoKnigaID, selectResurs);
        };
        // True only while the first tab, index 0, of KnigaPageControl1 is active. It is worked out
        // at each click, as the user may have changed tabs.
        const bool sbornikAllowed = w.view().activePage(QStringLiteral("KnigaPageControl1")) == 0;
        TForm1FindResursInNorma(w.form()).FindResursInNormaItem1Click(dialogs, lastFind, sbornikAllowed, actions);
    });

    // The "Проверка" page.
    QTextEdit* edit = w.ProtocolRichEdit1;
    // Shared by Enter, the modified click and the GotoItem2 command. Text at the caret that is not
    // an existing code is ignored, and so is the jump when no callback was given.
    const auto gotoAtCaret = [&w, gotoKod] {
        const QString kod = ProtocolEditor::KodAtCaret(*w.ProtocolRichEdit1);
        if (TForm1Protocol::KodExistsIn(w.form(), kod) && gotoKod)
            gotoKod(kod);
    };
    // Key presses arrive at the editor itself but mouse events at its viewport, so each needs a
    // filter.
    edit->installEventFilter(new GotoFilter(edit, gotoAtCaret));
    edit->viewport()->installEventFilter(new GotoFilter(edit, gotoAtCaret));
    w.connectItem(QStringLiteral("CopyItem2"), [edit] { edit->copy(); });
    w.connectItem(QStringLiteral("SelectAllItem2"), [edit] { edit->selectAll(); });
    w.connectItem(QStringLiteral("GotoItem2"), gotoAtCaret);
    // The text is removed only when ClearProtocol returns true; otherwise the page keeps what it
    // shows.
    w.connectItem(QStringLiteral("ClearProtocolItem2"), [&w, protocol, edit] {
        if (protocol().ClearProtocol(TForm1Protocol::ProtocolFile(w.form()),
                                     PartOf<MainWindowState>(w.form()).ProgramTitle))
            edit->clear();
    });
    w.connectItem(QStringLiteral("SaveProtocolInFileItem2"), [&w, edit] { ProtocolEditor::SaveAs(*edit, &w); });
    w.connectItem(QStringLiteral("PrintProtocoltem2"),
                  [&w, edit] { ProtocolEditor::PrintWithDialog(*edit, w.windowTitle(), &w); });
    if (QMenu* menu = qobject_cast<QMenu*>(w.control(QStringLiteral("ProtocolPopupMenu2"))))
        QObject::connect(menu, &QMenu::aboutToShow, &w,
                         [&w, edit] { ProtocolPopupMenu2Popup(w, edit->viewport()->mapFromGlobal(QCursor::pos())); });
    // The test is made at each page change and looks at the editor, not at a flag. An editor still
    // empty after an earlier visit is therefore filled on a later one, once the file exists.
    if (auto* pages = qobject_cast<QTabWidget*>(w.control(QStringLiteral("ProtocolPageControl1"))))
        QObject::connect(pages, &QTabWidget::currentChanged, &w, [&w, pages](int index) {
            // First showing of the page: an empty editor gets the protocol, silently.
            if (pages->widget(index)->objectName() == QStringLiteral("ProtocolProverkaTabSheet1") &&
                w.ProtocolRichEdit1->document()->isEmpty() && QFile::exists(TForm1Protocol::ProtocolFile(w.form())))
                ShowProtocolFile(w, false);
        });

    // The "Поиск" page.
    QTableWidget* grid = w.ProtocolStringGrid1;
    // Does nothing without a current row (currentRow is then -1), without an item in column 0 or
    // with a blank code. Otherwise TIP of the form's shared CurSbornik is emptied before the jump
    // is made.
    const auto gotoRow = [grid, &form, gotoKodInKniga] {
        const int row = grid->currentRow();
        const QTableWidgetItem* cell = row >= 0 ? grid->item(row, 0) : nullptr;
        if (!cell || cell->text().trimmed().isEmpty())
            return;
        PartOf<SbornikState>(form).CurSbornik.TIP.clear();
        if (gotoKodInKniga)
            gotoKodInKniga(cell->text());
    };
    w.connectItem(QStringLiteral("GotoPositionItem1"), gotoRow);
    QObject::connect(grid, &QTableWidget::cellDoubleClicked, &w, gotoRow);
    w.connectItem(QStringLiteral("ClearProtocolItem1"), [&w, grid] {
        // Any answer but Yes, closing included, keeps the results.
        if (ui::messageBox(QStringLiteral("Очистить протокол?"), PartOf<MainWindowState>(w.form()).ProgramTitle,
                           ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
            return;
        // One blank row remains after clearing. Its cells have no items, so gotoRow stops at its
        // null check there.
        grid->clearContents();
        grid->setRowCount(1);
    });
    w.connectItem(QStringLiteral("SaveProtocolInFileItem1"), [&w, grid, &search] { search.SaveResults(*grid, &w); });
    // The name panel shows the name of the current row.
    QObject::connect(grid, &QTableWidget::currentCellChanged, &w,
                     [&w, grid, &search] { search.ShowFoundText(*w.ProtocolNameRichEdit1, *grid); });
    // The new state is saved first and then applied. The text is set here as well, because showing
    // the panel does not change the current cell and so would not trigger the handler above.
    // Without a current row the panel is emptied.
    w.connectItem(QStringLiteral("ProtocolNamePanelItem1"), [&w] {
        const bool on = w.view().isChecked(QStringLiteral("ProtocolNamePanelItem1"));
        WIniFile().WriteBool(PartOf<MainWindowState>(w.form()).IniFileName, kNamePanelSection, kNamePanelKey, on);
        applyNamePanel(w, on);
        const int row = w.ProtocolStringGrid1->currentRow();
        const QTableWidgetItem* name = row >= 0 ? w.ProtocolStringGrid1->item(row, 1) : nullptr;
        w.ProtocolNameRichEdit1->setPlainText(name ? name->text() : QString());
    });
    if (QMenu* menu = qobject_cast<QMenu*>(w.control(QStringLiteral("ProtocolPopupMenu1"))))
        QObject::connect(menu, &QMenu::aboutToShow, &w, [&w, grid] {
            // Only while the keyword search is available.
            const bool search = w.FindButton1 && w.FindButton1->isEnabled();
            const int row = grid->currentRow();
            // The same test for a non-blank code as in gotoRow, so the item is not offered for a
            // row it would ignore.
            const QTableWidgetItem* cell = row >= 0 ? grid->item(row, 0) : nullptr;
            w.action(QStringLiteral("GotoPositionItem1"))
                ->setEnabled(search && cell && !cell->text().trimmed().isEmpty());
        });
    // Deferred to the first activation, when the INI file name is looked up. The value starts as
    // false, and applyNamePanel then sets both the check mark and the panel from whatever was
    // read.
    PartOf<TForm1Hooks>(form).FirstActivation.push_back([&w, &search] {
        search.DrawResultCells(*w.ProtocolStringGrid1);
        bool on = false;
        WIniFile().ReadBool(PartOf<MainWindowState>(w.form()).IniFileName, kNamePanelSection, kNamePanelKey, on);
        applyNamePanel(w, on);
    });
}
