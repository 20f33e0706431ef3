#pragma once
// TProgressBarPlanPrForm: the progress window of a report form's run, the
// ui::Feedback the form was given. Modal to the application while it is
// shown, so no other command starts in the middle of a document; it lets
// pending events through when the bar moves, so its Cancel button and Esc
// work during the run.
//
// Cancel and Esc ask "Отменить текущую операцию?"; Yes cancels the run.
// reset() (the form's ShowProgress) clears the cancel, so the window serves
// the next run of the same form.

#include "platform/ui/Feedback.h"

#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

class TProgressBarPlanPrForm : public QDialog, public ui::Feedback {
    Q_OBJECT

public:
    explicit TProgressBarPlanPrForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QFrame* ProgressPanel1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

    void CancelButton1Click();
    // Esc (27) asks as the Cancel button does.
    void FormKeyDown(int key);

    void setRange(qint64 total) override;
    void setValue(qint64 done) override;
    void setText(const QString& text) override;
    void reset() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override {}

private:
    void pump();
};
