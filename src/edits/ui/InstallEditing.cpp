/*
 * Connects the editing menu items of the main window to their commands. Each handler builds a
 * fresh command object from the window's form, and mostly its view, runs it and drops it, so no
 * command state survives between clicks. What does persist is one EditingDialogs object kept by
 * the window, the ports copied into the handlers, and the late ports, which are read through a
 * reference at click time. Commands that edit resource lines get a LineEditingDialogs made for
 * that click. An event filter on the name box adds editing of a resource name in place.
 */
#include "edits/ui/InstallEditing.h"

#include "edits/TForm1Attributes.h"
#include "edits/TForm1ChangeZamena.h"
#include "edits/TForm1CloseTransport.h"
#include "edits/TForm1KodKSR.h"
#include "edits/TForm1ModifRash.h"
#include "edits/TForm1NormResSwitch.h"
#include "edits/TForm1ProchieResurs.h"
#include "edits/TForm1RabochieRazryad.h"
#include "edits/TForm1ResourceJobs.h"
#include "edits/TForm1ResursCommands.h"
#include "edits/TForm1ResursTools.h"
#include "edits/TForm1SourceKod.h"
#include "edits/ui/EditingDialogs.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "window/TForm1Window.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

// The name box under the resource grid: editable on entering it for an
// equipment row of a base of kind "M", read-only on leaving, Enter saves.
class NameBoxFilter : public QObject {
public:
    // The window is the parent and so deletes the filter; that is why the plain new at
    // installation needs no matching delete.
    NameBoxFilter(TForm1Window& w) : QObject(&w), m_w(w) {}

protected:
    // Returning false lets the box process the event as usual. Only an Enter that was used to save
    // returns true.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QPlainTextEdit* box = m_w.ResursNameMemo1;
        if (watched != box)
            return false;
        TForm1ResursTools tools(m_w.form(), m_w.view());
        switch (event->type()) {
        case QEvent::FocusIn: {
            // Row 0 and a negative row both count as no resource: the code then stays empty, and
            // the decision is left to NameBoxEditable.
            const int row = m_w.view().currentRow(QStringLiteral("StringGridResurs1"));
            const QString code = row > 0 ? m_w.view().cellText(QStringLiteral("StringGridResurs1"), 0, row) : QString();
            // The answer has three states. True or false sets the box, while an empty optional
            // leaves its read-only flag as it is.
            if (const std::optional<bool> editable =
                    TForm1ResursTools::NameBoxEditable(PartOf<MainWindowState>(m_w.form()).Install.TipNB, code))
                box->setReadOnly(!*editable);
            return false;
        }
        case QEvent::FocusOut:
            // Locking on every focus loss means the box has to be judged again for the row that is
            // current when it is next entered.
            box->setReadOnly(true);
            return false;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Enter saves only while the box is editable; in a read-only box it passes through.
            // Both the main and the keypad key count, and modifiers are not looked at, so
            // Shift+Enter saves as well.
            if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || box->isReadOnly())
                return false;
            tools.ResursNameMemo1Enter(m_w.view().currentRow(QStringLiteral("StringGridResurs1")), box->toPlainText());
            // Consuming the key keeps the text box from also inserting a line break into the name.
            return true;
        }
        default:
            return false;
        }
    }

private:
    TForm1Window& m_w;
};

} // namespace

// The handlers run long after this function has returned. They copy ports, but hold w and late by
// reference, so the objects behind both must live as long as the items can be triggered.
void InstallEditing(TForm1Window& w, const EditsPorts& ports, const HandedLater<EditsLatePorts>& late)
{
    TForm1& form = w.form();
    // The window keeps the object, so the handlers may hold a reference to it after this function
    // ends. A plain local here would leave them dangling.
    auto& dialogs = w.keep(std::make_unique<EditingDialogs>(form, &w, ports.books));
    // The commands that edit a norm's lines run the resource-line editor and the other resources' dialog.
    const auto lineDialogs = [&w, ports, &late] {
        // late->editor is read when the lambda is called, that is on a click, because its provider
        // installs after this function. Reading it during installation would be too early.
        return LineEditingDialogs(w.form(), &w, ports.books, {late->editor, ports.prochie});
    };
    w.connectWritingItem(QStringLiteral("InputDopParamForSbornikItem1"), [&w, &dialogs] {
        TForm1Attributes(w.form(), w.view()).InputDopParamForSbornikItem1Click(dialogs);
    });
    w.connectWritingItem(QStringLiteral("InputOpredItem1"),
                         [&w, &dialogs] { TForm1Attributes(w.form(), w.view()).InputOpredItem1Click(dialogs); });
    w.connectWritingItem(QStringLiteral("CloseTransportItem1"),
                         [&w] { TForm1CloseTransport(w.form(), w.view()).CloseTransportItem1Click(); });
    w.connectWritingItem(QStringLiteral("CheckSourceKodItem1"), [&w, ports] {
        // The mode is read from the menu on each click, so a change of the tick applies to the
        // next check without connecting anything again.
        const bool mode = w.view().isChecked(QStringLiteral("ObyazatelAttributModeItem1"));
        TForm1SourceKod(w.form(), mode).CheckSourceKodItem1Click(ports.protocols);
    });
    w.connectItem(QStringLiteral("CheckDoubleResItem1"), [&w, ports] {
        TForm1ResourceJobs(w.form(), ports.jobs, ports.protocols).CheckDoubleResItem1Click();
    });
    w.connectWritingItem(QStringLiteral("ChangeResIdItem1"), [&w, ports] {
        // The base chooser lives for one click. Its caption is set before the command receives it,
        // so the user is told what the base is being chosen for.
        OpenBaseDialogs bases(w.form(), &w);
        bases.Caption = QStringLiteral("Выбор нормативной базы, из которой необходимо импортировать ID ресурсов");
        TForm1ResourceJobs(w.form(), ports.jobs, ports.protocols)
            .ChangeResIdItem1Click(bases, w.view(), w.controls(), {ports.navigator, ports.sborniki});
    });

    // The resource part of the current norm and its replacement history.
    for (const char* item : {"AddResurs1", "AddResurs2"})
        w.connectWritingItem(QString::fromLatin1(item), [&w, lineDialogs] {
            // lineDialogs is itself a local lambda, so the handlers capture it by value. The
            // result gets a name because the command is handed an object that must last for the
            // whole call.
            LineEditingDialogs lines = lineDialogs();
            TForm1ResursCommands(w.form(), w.view()).AddResurs1Click(lines);
        });
    for (const char* item : {"DeleteResurs1", "DeleteResurs2"})
        w.connectWritingItem(QString::fromLatin1(item),
                             [&w] { TForm1ResursCommands(w.form(), w.view()).DeleteResurs1Click(); });
    w.connectWritingItem(QStringLiteral("ChangeFirstResursItem1"), [&w, lineDialogs] {
        LineEditingDialogs lines = lineDialogs();
        TForm1ChangeZamena(w.form(), w.view()).ChangeFirstResursItem1Click(lines);
    });
    w.connectWritingItem(QStringLiteral("ChangeLastResursItem1"), [&w, lineDialogs] {
        LineEditingDialogs lines = lineDialogs();
        TForm1ChangeZamena(w.form(), w.view()).ChangeLastResursItem1Click(lines);
    });
    // The item's name comes from the command class, so that constant has to match the name of the
    // menu item.
    w.connectItem(QString::fromLatin1(TForm1NormResSwitch::kItem), [&w, ports] {
        TForm1NormResSwitch(w.form(), w.view()).ShowInfoResursForEdNormaItem1Click(ports.navigator, ports.views);
    });
    // The consumption fields brought to the template's layout.
    w.connectWritingItem(QStringLiteral("ModifRASHrpozcdbfItem1"),
                         [&w] { TForm1ModifRash(w.form()).ModifRASHrpozcdbfItem1Click(); });
    // Resource name and lookup tools.
    w.ResursNameMemo1->installEventFilter(new NameBoxFilter(w));
    w.connectItem(QStringLiteral("CopyRashAndCenaItem1"),
                  [&w, &dialogs] { TForm1ResursTools(w.form(), w.view()).CopyRashAndCenaItem1Click(dialogs); });
    w.connectItem(QStringLiteral("InputSpisokSborForResursItem1"), [&w, ports] {
        TForm1ResursTools(w.form(), w.view()).InputSpisokSborForResursItem1Click(ports.protocols);
    });
    // The book window is the reference books' (installed later); the menu
    // enables the item by its presence.
    w.connectItem(QStringLiteral("ExtendedBookResursItem1"),
                  [&w, &dialogs] { TForm1ResursTools(w.form(), w.view()).ExtendedBookResursItem1Click(dialogs); });
    w.connectItem(QStringLiteral("GotoExtendedBookItem1"),
                  [&w, &dialogs] { TForm1ResursTools(w.form(), w.view()).GotoExtendedBookItem1Click(dialogs); });
    // Other and price-forming resources of an enlarged norm.
    w.connectWritingItem(QStringLiteral("MakeResursProchieItem1"), [&w, &late] {
        // Like the editor, the pricing port is fetched through late at click time, not copied
        // during installation.
        TForm1ProchieResurs(w.form(), w.view(), late->pricing).MakeResursProchieItem1Click();
    });
    w.connectItem(QStringLiteral("ProchieResursItem1"), [&w, &late, lineDialogs] {
        // This command needs the line-editing variant: the resource-line editor and the list of
        // other resources are implemented in LineEditingDialogs.
        LineEditingDialogs lines = lineDialogs();
        TForm1ProchieResurs(w.form(), w.view(), late->pricing).ProchieResursItem1Click(lines);
    });
    w.connectWritingItem(QStringLiteral("RabochieToEdRazryadItem1"), [&w, &dialogs] {
        TForm1RabochieRazryad(w.form(), w.view()).RabochieToEdRazryadItem1Click(dialogs);
    });
    w.connectWritingItem(QStringLiteral("PrivResursPoKodKSRItem1"),
                         [&w] { TForm1KodKSR(w.form(), w.view()).PrivResursPoKodKSRItem1Click(); });
}
