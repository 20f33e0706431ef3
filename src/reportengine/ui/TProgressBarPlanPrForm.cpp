/*
 * Shows a run's progress in a fixed-width dialog and turns the button and Esc into a cancel
 * question. Each Feedback override calls the base first and then updates the widgets. setText and
 * setValue end by running pending events, so clicks and keys are handled inside those calls and
 * the question can open in the middle of either.
 */
#include "reportengine/ui/TProgressBarPlanPrForm.h"

#include "platform/ui/MessageService.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

TProgressBarPlanPrForm::TProgressBarPlanPrForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Обработка"));
    setWindowModality(Qt::ApplicationModal);
    Label1 = new QLabel(QStringLiteral("Обработка файлов. Ждите..."), this);
    ProgressPanel1 = new QFrame(this);
    ProgressBar1 = new QProgressBar(ProgressPanel1);
    // With a range of 0 to 0 Qt would show a busy indicator instead of an empty bar.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    auto* panel = new QHBoxLayout(ProgressPanel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(ProgressBar1);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    CancelButton1->setAccessibleName(CancelButton1->text());
    connect(CancelButton1, &QPushButton::clicked, this, [this] { CancelButton1Click(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressPanel1);
    layout->addWidget(CancelButton1, 0, Qt::AlignHCenter);
    setFixedWidth(488);
}

void TProgressBarPlanPrForm::CancelButton1Click()
{
    if (ui::messageBox(QStringLiteral("Отменить текущую операцию?"), windowTitle(), ui::MsgButtons::YesNo,
                       ui::MsgIcon::Warning, 1, true) == ui::MsgResult::Yes)
        cancel();
}

void TProgressBarPlanPrForm::FormKeyDown(int key)
{
    if (key == 27)
        CancelButton1Click();
}

// Esc is taken before QDialog sees it, which would answer with reject(), empty in this class.
void TProgressBarPlanPrForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        FormKeyDown(27);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TProgressBarPlanPrForm::setRange(qint64 total)
{
    Feedback::setRange(total);
    // The bar counts in int, so a larger total is capped, and a total of 0 becomes 1 to avoid the
    // busy indicator.
    ProgressBar1->setRange(0, int(std::clamp<qint64>(total, 1, std::numeric_limits<int>::max())));
}

void TProgressBarPlanPrForm::setValue(qint64 done)
{
    Feedback::setValue(done);
    // QProgressBar ignores a value outside its range, so done is clamped to the maximum that
    // setRange last set.
    ProgressBar1->setValue(int(std::clamp<qint64>(done, 0, ProgressBar1->maximum())));
    pump();
}

void TProgressBarPlanPrForm::setText(const QString& text)
{
    Feedback::setText(text);
    Label1->setText(text);
    if (!isVisible())
        show();
    pump();
}

void TProgressBarPlanPrForm::reset()
{
    Feedback::reset();
    ProgressBar1->setValue(0);
}

void TProgressBarPlanPrForm::pump()
{
    QCoreApplication::processEvents();
}
