#pragma once
// TProgressBar1: the progress window of long commands. It is the feedback
// object of the run it shows: the command sets the number of steps and the
// steps done, checks CancelFlag(), and the window moves its bar whenever the
// whole percentage done grows (so at most 100 times a run), letting pending
// events through each time.
//
// Cancel and Esc ask "Отменить текущую операцию?"; Yes sets the cancel flag,
// which only a new run (Start, reset) clears, so a reused window never stops
// the next job. installProgressWindow() makes it the window of ui::progress().

#include "platform/ui/Feedback.h"

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

class TProgressBar1 : public QWidget, public ui::Feedback {
    Q_OBJECT

public:
    explicit TProgressBar1(QWidget* parent = nullptr);

    QFrame* ProgressPanel1 = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

    bool CancelFlag() const { return isCanceled(); }

    // A new run of `steps` steps: cancel flag cleared, bar at 0; the window
    // is made tall enough to show the cancel button when `cancellable` (a run
    // that cannot be cancelled ignores Esc), put on top and shown.
    void Start(qint64 steps, bool cancellable = true);

    // The cancel question.
    void CancelButton1Click();
    // Esc (27) runs the cancel question.
    void FormKeyDown(int key);

    void setRange(qint64 total) override;
    void setValue(qint64 done) override;
    void setText(const QString& text) override;
    void reset() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int percentDone() const;

    bool m_escCancels = true;
    int m_shownPercent = 0;
};

// Makes TProgressBar1 the window of ui::progress(); a window is created for
// each run and freed at its end.
void installProgressWindow();
