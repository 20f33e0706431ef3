#pragma once
// "Модификация/формирование оглавлений": the progress window of the
// maintenance jobs, shown without waiting. Each report lets pending events
// run once and answers whether to go on; "Отменить" only sets the flag the
// next report sees (Reset does not clear it).

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TfProgressInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfProgressInfo(QWidget* owner = nullptr);

    void Reset();
    // A stage line "<caption> ..."; the " ..." of the previous line goes.
    bool Stage(const QString& caption);
    bool Progress(int maximum, int position);
    bool Step();
    void bbtCancelClick() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }

    QPlainTextEdit* memInfo = nullptr;
    QProgressBar* prbStatus = nullptr;
    QPushButton* bbtCancel = nullptr;
    QLabel* imgLabel = nullptr;

private:
    bool goOn();
    bool m_cancelled = false;
};
