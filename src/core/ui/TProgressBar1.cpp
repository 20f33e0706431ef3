/*
 * Shows the progress of a long command and lets the user ask to stop it. Start prepares and shows
 * the window; the command then reports through setRange and setValue, which moves the bar and runs
 * pending events only when the whole percentage grows. The button, Esc and closing the window all
 * lead to one question, and Yes merely sets the cancel flag, which the command has to test itself.
 */
#include "core/ui/TProgressBar1.h"

#include "core/WMessage.h"
#include "platform/ui/MessageService.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

constexpr int kWidth = 488;
constexpr int kHeight = 62; // the cancel button lies below this
constexpr int kHeightWithButton = 98;

} // namespace

TProgressBar1::TProgressBar1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Обработка"));
    setWindowModality(Qt::ApplicationModal);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 128));
    setPalette(pal);

    Label1 = new QLabel(QStringLiteral("Обработка файлов. Ждите..."), this);
    QFont font = Label1->font();
    font.setBold(true);
    font.setPixelSize(14);
    Label1->setFont(font);
    QPalette labelPal = Label1->palette();
    labelPal.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(labelPal);
    Label1->setFixedHeight(25);

    ProgressPanel1 = new QFrame(this);
    ProgressPanel1->setFixedHeight(18);
    ProgressBar1 = new QProgressBar(ProgressPanel1);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    auto* panelLayout = new QHBoxLayout(ProgressPanel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(ProgressBar1);

    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    CancelButton1->setFixedSize(105, 28);
    connect(CancelButton1, &QPushButton::clicked, this, [this] { CancelButton1Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 7, 4);
    layout->setSpacing(2);
    layout->addWidget(Label1);
    layout->addWidget(ProgressPanel1);
    layout->addWidget(CancelButton1, 0, Qt::AlignHCenter);
    layout->addStretch();

    CancelButton1->hide();
    // The layout puts the button last, so the lower height leaves room for the label and bar
    // alone; Start picks the height for each run.
    setFixedSize(kWidth, kHeight);
}

void TProgressBar1::Start(qint64 steps, bool cancellable)
{
    // Clears the cancel flag and the percentage of an earlier run before the window is shown and
    // events are processed.
    reset();
    m_escCancels = cancellable;
    CancelButton1->setVisible(cancellable);
    setFixedSize(kWidth, cancellable ? kHeightWithButton : kHeight);
    setRange(steps);
    show();
    raise();
    activateWindow();
    repaint();
    WMessage::ProcessMessages();
}

void TProgressBar1::CancelButton1Click()
{
    if (ui::messageBox(QStringLiteral("Отменить текущую операцию?"), windowTitle(), ui::MsgButtons::YesNo,
                       ui::MsgIcon::Warning, 1, true) == ui::MsgResult::Yes)
        cancel();
}

void TProgressBar1::FormKeyDown(int key)
{
    if (key == 27 && m_escCancels)
        CancelButton1Click();
}

// Whole percents, rounded down, with done held between 0 and the total: 50 of 200 gives 25, 199 of
// 200 gives 99. A total of zero or less gives 0, which also avoids dividing by zero.
int TProgressBar1::percentDone() const
{
    if (m_total <= 0)
        return 0;
    const qint64 done = std::clamp<qint64>(m_done, 0, m_total);
    // done * 100 may overflow for huge totals: divide first there.
    if (done > std::numeric_limits<qint64>::max() / 100)
        return int(done / (m_total / 100));
    return int(done * 100 / m_total);
}

void TProgressBar1::setRange(qint64 total)
{
    Feedback::setRange(total);
    m_shownPercent = 0;
    ProgressBar1->setValue(0);
}

void TProgressBar1::setValue(qint64 done)
{
    Feedback::setValue(done);
    const int percent = percentDone();
    // Skips steps that do not raise the percentage: with 1000 steps, 11 to 19 all stay at 1 and
    // cost no repaint. A smaller value never moves the bar back.
    if (percent <= m_shownPercent)
        return;
    // Stored before events run, so a setValue called from one of them with the same percentage
    // returns at once.
    m_shownPercent = percent;
    WMessage::ProcessMessages();
    // The events just processed may have set the cancel flag; the bar then stays where it was.
    if (isCanceled())
        return;
    ProgressBar1->setValue(percent);
    ProgressBar1->repaint();
    WMessage::ProcessMessages();
}

void TProgressBar1::setText(const QString& text)
{
    Feedback::setText(text);
    Label1->setText(text);
    Label1->repaint();
}

void TProgressBar1::reset()
{
    Feedback::reset();
    m_shownPercent = 0;
    ProgressBar1->setValue(0);
}

void TProgressBar1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        FormKeyDown(27);
    else
        QWidget::keyPressEvent(event);
}

void TProgressBar1::closeEvent(QCloseEvent* event)
{
    // The run owns the window: closing it only asks to cancel.
    event->ignore();
    // Takes the same path as Esc, so in a run that cannot be cancelled a close request has no
    // effect.
    FormKeyDown(27);
}

namespace {

class ProgressWindowService final : public ui::ProgressService {
public:
    // The caller owns the window returned, and destroying it ends the display. An empty caption
    // keeps the default title and label.
    std::unique_ptr<ui::Feedback> begin(const QString& caption, bool cancellable) override
    {
        auto window = std::make_unique<TProgressBar1>();
        if (!caption.isEmpty()) {
            window->setWindowTitle(caption);
            window->Label1->setText(caption);
        }
        // The number of steps is not known yet; with a total of 0 the bar stays at 0 until the
        // command calls setRange.
        window->Start(0, cancellable);
        return window;
    }
};

} // namespace

void installProgressWindow()
{
    // Static because installProgress is given only its address, so the object has to outlive this
    // call.
    static ProgressWindowService service;
    ui::installProgress(&service);
}
