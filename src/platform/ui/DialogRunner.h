#pragma once
// Runs modal dialogs. The application runs them with exec(); tests install
// ScriptedDialogs, whose callbacks drive the dialog's controls and give its
// result, so commands with dialogs run headless.

#include <QString>

#include <deque>
#include <functional>

class QDialog;

namespace ui {

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Shows the dialog modally and returns its result code (QDialog::DialogCode
    // or the value the dialog passed to done()).
    virtual int exec(QDialog& dialog) = 0;
};

DialogRunner& dialogs();
void installDialogs(DialogRunner* runner);

// Shorthand: dialogs().exec(dialog).
int execDialog(QDialog& dialog);

class ScriptedDialogs final : public DialogRunner {
public:
    using Script = std::function<int(QDialog&)>;

    // Queues a script for the next dialog, which must be of the named class
    // (its class name as metaObject() gives it, or its objectName()).
    void expect(const QString& className, Script script);

    int exec(QDialog& dialog) override;

    int pending() const { return static_cast<int>(m_queue.size()); }
    const QStringList& shown() const { return m_shown; }
    std::function<void(const QString&)> onUnexpected;

private:
    std::deque<std::pair<QString, Script>> m_queue;
    QStringList m_shown;
};

} // namespace ui
