/*
 * Routes dialogs through an installed runner or, without one, through a real modal loop. The
 * scripted runner instead plays queued callbacks in order and records each dialog it is given.
 */
#include "platform/ui/DialogRunner.h"
#include "platform/ui/ModalRun.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>

namespace ui {
namespace {

class ExecRunner final : public DialogRunner {
public:
    int exec(QDialog& dialog) override { return execModal(dialog); }
};

DialogRunner* g_runner = nullptr;

} // namespace

DialogRunner& dialogs()
{
    static ExecRunner runner;
    return g_runner ? *g_runner : runner;
}

void installDialogs(DialogRunner* runner)
{
    g_runner = runner;
}

int execModal(QDialog& dialog)
{
    // A guarded pointer, because the owner may be destroyed while the dialog's event loop runs.
    const QPointer<QWidget> owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    // Where no window manager gives the activation back, the window the dialog
    // stood over would take no shortcut until it is clicked.
    if (owner && owner->isVisible() && !QApplication::activeWindow())
        owner->activateWindow();
    return result;
}

int execDialog(QDialog& dialog)
{
    return dialogs().exec(dialog);
}

void ScriptedDialogs::expect(const QString& className, Script script)
{
    m_queue.emplace_back(className, std::move(script));
}

int ScriptedDialogs::exec(QDialog& dialog)
{
    const QString cls = QString::fromLatin1(dialog.metaObject()->className());
    m_shown.append(cls);
    // A mismatch leaves the expected entry queued, so pending() still counts it, and the dialog
    // ends as rejected.
    if (m_queue.empty() || (m_queue.front().first != cls && m_queue.front().first != dialog.objectName())) {
        if (onUnexpected)
            onUnexpected(QStringLiteral("unexpected dialog %1").arg(cls));
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a dialog opened inside the script meets the next
    // entry.
    Script script = std::move(m_queue.front().second);
    m_queue.pop_front();
    dialog.setResult(QDialog::Rejected);
    const int r = script(dialog);
    // The script's return value wins over a result the dialog set through accept() or done()
    // meanwhile.
    dialog.setResult(r);
    dialog.hide();
    return r;
}

} // namespace ui
