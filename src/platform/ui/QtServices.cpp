/*
 * Carries out the UI services with Qt widgets, cursors, processes and sound, and registers them. A
 * message request becomes a QMessageBox through buttonsOf and toQt, runs in execModal, and its
 * result returns through fromQt. Opening a message box also clears the busy cursor, which QtCursor
 * can do because it counts its own overrides. Helper objects that must outlive a call are parented
 * to the application object, so that object has to exist before the services are used.
 */
#include "platform/ui/QtServices.h"

#include "platform/ui/DialogRunner.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TInputBoxDialog1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>

namespace ui {
namespace {

QMessageBox::StandardButton toQt(MsgResult r)
{
    switch (r) {
    case MsgResult::Ok:
        return QMessageBox::Ok;
    case MsgResult::Cancel:
        return QMessageBox::Cancel;
    case MsgResult::Abort:
        return QMessageBox::Abort;
    case MsgResult::Retry:
        return QMessageBox::Retry;
    case MsgResult::Ignore:
        return QMessageBox::Ignore;
    case MsgResult::Yes:
        return QMessageBox::Yes;
    case MsgResult::No:
        return QMessageBox::No;
    case MsgResult::None:
        break;
    }
    return QMessageBox::NoButton;
}

// Takes an int because that is what the modal run returns. An unknown value becomes Cancel, so
// show() still checks that the box has such a button.
MsgResult fromQt(int b)
{
    switch (b) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Abort:
        return MsgResult::Abort;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    case QMessageBox::Ignore:
        return MsgResult::Ignore;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    default:
        return MsgResult::Cancel;
    }
}

QMessageBox::Icon toQt(MsgIcon i)
{
    switch (i) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MsgResult QtMessages::show(const MessageRequest& request)
{
    // The wait cursor would otherwise stay over the box. It is not set again afterwards.
    cursor().reset();
    QMessageBox box(toQt(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<MsgResult> buttons = buttonsOf(request.buttons);
    for (MsgResult b : buttons)
        box.addButton(toQt(b));
    // Must follow the addButton calls, since the default has to be a button the box already holds.
    // defaultAnswer picks from the same list, so it does.
    box.setDefaultButton(toQt(defaultAnswer(request)));
    if (request.taskModal)
        box.setWindowModality(Qt::ApplicationModal);
    // Without a Cancel button, a closed box answers the last button of its set: No for YesNo,
    // Ignore for AbortRetryIgnore.
    const int r = execModal(box);
    // Closing the box with Esc or the title bar answers Cancel when there is one.
    if (r == QMessageBox::NoButton || !buttons.contains(fromQt(r)))
        return buttons.contains(MsgResult::Cancel) ? MsgResult::Cancel : buttons.back();
    return fromQt(r);
}

bool QtInputs::inputBox(const QString& caption, const QString& prompt, QString& value)
{
    TInputBoxDialog1 box(QApplication::activeWindow());
    box.SetParams(caption, prompt, value);
    // On cancel the caller's value stays unchanged.
    if (box.Execute() != QDialog::Accepted)
        return false;
    value = box.GetValue();
    return true;
}

void QtCursor::setBusy()
{
    // Qt keeps override cursors on a stack; the count lets restore() pop no more than setBusy()
    // pushed.
    ++m_level;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtCursor::restore()
{
    // Reached when reset() has already run, for instance because a message box opened during the
    // busy stretch; the caller's later restore() then does nothing.
    if (m_level == 0)
        return;
    --m_level;
    QApplication::restoreOverrideCursor();
}

void QtCursor::reset()
{
    while (m_level > 0)
        restore();
}

bool QtDesktop::openUrl(const QUrl& url)
{
    // Qt hands a file to xdg-open without waiting, so a type with no program
    // would look opened. xdg-open's exit status says whether a program took
    // it; one still running after a while is showing it and is left to run.
    const QString opener = url.isLocalFile() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : QString();
    // Web addresses, and systems without xdg-open, go through Qt.
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    // On the heap and owned by the application, because the program may still be running when this
    // function returns.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(opener, {url.toLocalFile()});
    if (!process->waitForStarted()) {
        // Deleted directly, as the deleteLater connection below is not made yet.
        delete process;
        return QDesktopServices::openUrl(url);
    }
    // finished can be emitted inside waitForFinished; deleteLater only schedules the deletion for
    // the event loop, so the exit status can still be read below.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // Blocks the caller for up to three seconds. After that the program counts as opened, and the
    // connection above cleans up when it ends.
    if (!process->waitForFinished(3000))
        return true;
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

void QtSound::play(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return;
    // One effect serves all calls. The QPointer turns null if the application deletes it, so a
    // dangling pointer is never used here.
    if (!m_effect)
        m_effect = new QSoundEffect(QCoreApplication::instance());
    const QUrl url = QUrl::fromLocalFile(file);
    // Setting the source only on a change spares loading the same file again for each play.
    if (m_effect->source() != url)
        m_effect->setSource(url);
    m_effect->play();
}

bool installQtTranslations()
{
    // Set only after a successful load: later calls then return at once, while a failed load is
    // tried again on the next call.
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    // Tries names from the full locale down to the language, such as qtbase_ru.
    if (!t->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

void installQtServices()
{
    // Function statics live until the program exits, as the install functions keep bare pointers.
    // A second call registers the same objects again.
    static QtSound soundImpl;
    installSound(&soundImpl);
    static QtDesktop desktopImpl;
    installDesktop(&desktopImpl);
    static QtMessages messagesImpl;
    static QtCursor cursorImpl;
    installMessages(&messagesImpl);
    static QtInputs inputsImpl;
    installInputs(&inputsImpl);
    installCursor(&cursorImpl);
    installDialogs(nullptr);
}

} // namespace ui
