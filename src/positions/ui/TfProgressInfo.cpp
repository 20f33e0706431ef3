/*
 * Shows a job's stages as a growing text above a bar and answers each report with whether to go
 * on. Stage, Progress and Step update the widgets first and then end in goOn, which handles
 * waiting events before it reads the flag, so a click on the button counts at once. The job must
 * heed the answer.
 */
#include "positions/ui/TfProgressInfo.h"

#include "core/WMessage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

TfProgressInfo::TfProgressInfo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("fProgressInfo"));
    setWindowTitle(QStringLiteral("Модификация/формирование оглавлений"));
    imgLabel = new QLabel(this);
    memInfo = new QPlainTextEdit(this);
    memInfo->setReadOnly(true);
    prbStatus = new QProgressBar(this);
    prbStatus->setRange(0, 100);
    bbtCancel = new QPushButton(QStringLiteral("Отменить"), this);
    connect(bbtCancel, &QPushButton::clicked, this, &TfProgressInfo::bbtCancelClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(imgLabel);
    layout->addWidget(memInfo, 1);
    layout->addWidget(prbStatus);
    layout->addWidget(bbtCancel, 0, Qt::AlignRight);
    resize(420, 300);
}

bool TfProgressInfo::goOn()
{
    WMessage::ProcessMessages();
    return !m_cancelled;
}

void TfProgressInfo::Reset()
{
    memInfo->clear();
    prbStatus->setValue(prbStatus->minimum());
}

bool TfProgressInfo::Stage(const QString& caption)
{
    QString text = memInfo->toPlainText();
    if (!text.isEmpty()) {
        QStringList lines = text.split(u'\n');
        // The four characters are the " ..." added by the previous call: "A ..." becomes "A"
        // before "B ..." follows. The last line must still end in that mark.
        lines.last().chop(4);
        text = lines.join(u'\n') + u'\n';
    }
    memInfo->setPlainText(text + caption + QStringLiteral(" ..."));
    return goOn();
}

bool TfProgressInfo::Progress(int maximum, int position)
{
    prbStatus->setMaximum(maximum);
    // QProgressBar ignores a value above its maximum, so 12 of 10 is cut to 10; the maximum has to
    // be set first.
    prbStatus->setValue(std::min(position, maximum));
    return goOn();
}

bool TfProgressInfo::Step()
{
    prbStatus->setValue(std::min(prbStatus->value() + 1, prbStatus->maximum()));
    return goOn();
}
