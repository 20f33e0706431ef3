#include "platform/ui/QtServices.h"

#include "platform/ui/DialogRunner.h"
#include "platform/ui/Documents.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace ui {
namespace {

QMessageBox::StandardButton toQt(MsgResult r)
{
    switch (r) {
    case MsgResult::Ok: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Abort: return QMessageBox::Abort;
    case MsgResult::Retry: return QMessageBox::Retry;
    case MsgResult::Ignore: return QMessageBox::Ignore;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    case MsgResult::None: break;
    }
    return QMessageBox::NoButton;
}

MsgResult fromQt(int b)
{
    switch (b) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

QMessageBox::Icon toQt(MsgIcon i)
{
    switch (i) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

class ProgressWindow final : public QWidget {
public:
    ProgressWindow(const QString& caption, bool cancellable, Feedback& feedback)
        : QWidget(QApplication::activeWindow(), Qt::Dialog | Qt::WindowStaysOnTopHint), m_feedback(feedback)
    {
        setWindowTitle(caption);
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        m_label = new QLabel(this);
        m_bar = new QProgressBar(this);
        m_bar->setRange(0, 0);
        layout->addWidget(m_label);
        layout->addWidget(m_bar);
        if (cancellable) {
            auto* button = new QPushButton(QStringLiteral("Отмена"), this);
            connect(button, &QPushButton::clicked, this, [this] { askCancel(); });
            layout->addWidget(button, 0, Qt::AlignHCenter);
        }
        m_cancellable = cancellable;
        resize(420, sizeHint().height());
        show();
        QApplication::processEvents();
    }

    void update(bool force)
    {
        if (!force && m_clock.isValid() && m_clock.elapsed() < 50)
            return;
        m_clock.restart();
        const qint64 total = m_feedback.total();
        if (total > 0) {
            // QProgressBar holds ints: scale large totals.
            const double scale = total > 1'000'000 ? 1'000'000.0 / double(total) : 1.0;
            m_bar->setRange(0, int(double(total) * scale));
            m_bar->setValue(int(double(std::min(m_feedback.value(), total)) * scale));
        } else {
            m_bar->setRange(0, 0);
        }
        m_label->setText(m_feedback.text());
        QApplication::processEvents();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape && m_cancellable)
            askCancel();
        else
            QWidget::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore();
        if (m_cancellable)
            askCancel();
    }

private:
    void askCancel()
    {
        if (messageBox(QStringLiteral("Отменить текущую операцию?"), windowTitle(), MsgButtons::YesNo,
                       MsgIcon::Question) == MsgResult::Yes)
            m_feedback.cancel();
    }

    Feedback& m_feedback;
    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
    QElapsedTimer m_clock;
    bool m_cancellable = true;
};

class WindowFeedback final : public Feedback {
public:
    WindowFeedback(const QString& caption, bool cancellable) : m_window(caption, cancellable, *this) {}
    void setRange(qint64 total) override
    {
        Feedback::setRange(total);
        m_window.update(true);
    }
    void setValue(qint64 done) override
    {
        Feedback::setValue(done);
        m_window.update(false);
    }
    void setText(const QString& text) override
    {
        Feedback::setText(text);
        m_window.update(true);
    }

private:
    ProgressWindow m_window;
};

}  // namespace

MsgResult QtMessages::show(const MessageRequest& request)
{
    cursor().reset();
    QMessageBox box(toQt(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const QList<MsgResult> buttons = buttonsOf(request.buttons);
    for (MsgResult b : buttons)
        box.addButton(toQt(b));
    box.setDefaultButton(toQt(defaultAnswer(request)));
    if (request.taskModal)
        box.setWindowModality(Qt::ApplicationModal);
    const int r = box.exec();
    // Closing the box with Esc or the title bar answers Cancel when there is one.
    if (r == QMessageBox::NoButton || !buttons.contains(fromQt(r)))
        return buttons.contains(MsgResult::Cancel) ? MsgResult::Cancel : buttons.back();
    return fromQt(r);
}

std::unique_ptr<Feedback> QtProgress::begin(const QString& caption, bool cancellable)
{
    return std::make_unique<WindowFeedback>(caption, cancellable);
}

void QtCursor::setBusy()
{
    ++m_level;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtCursor::restore()
{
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
    return QDesktopServices::openUrl(url);
}

void installQtServices()
{
    static QtDesktop desktopImpl;
    installDesktop(&desktopImpl);
    static QtMessages messagesImpl;
    static QtProgress progressImpl;
    static QtCursor cursorImpl;
    installMessages(&messagesImpl);
    installProgress(&progressImpl);
    installCursor(&cursorImpl);
    installDialogs(nullptr);
    installDocumentHandler([](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
}

}  // namespace ui
