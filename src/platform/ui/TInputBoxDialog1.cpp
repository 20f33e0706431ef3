/*
 * Shows a caption, a prompt and an edit in a dialog whose controls are placed by hand. SetParams
 * only stores the three texts; Execute has FormActivate copy them into the controls and lay these
 * out, then runs the dialog. SetParams therefore comes before Execute, and GetValue after it.
 */
#include "platform/ui/TInputBoxDialog1.h"

#include "platform/ui/DialogRunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TInputBoxDialog1::TInputBoxDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("InputBoxDialog1"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edit1, &QLineEdit::returnPressed, this, &QDialog::accept);
    Label1->move(8, 16);
    Edit1->resize(200, Edit1->sizeHint().height());
    setFixedHeight(100);
}

void TInputBoxDialog1::SetParams(const QString& caption, const QString& prompt, const QString& value)
{
    m_caption = caption;
    m_prompt = prompt;
    m_value = value;
}

QString TInputBoxDialog1::GetValue() const
{
    // Reads the control, not m_value, so the text is available until the dialog is destroyed,
    // whichever way it closed.
    return Edit1->text();
}

void TInputBoxDialog1::FormActivate()
{
    setWindowTitle(m_caption);
    Label1->setText(m_prompt + QStringLiteral("    "));
    Label1->adjustSize();
    Edit1->move(Label1->x() + Label1->width(), Label1->y() - 3);
    Edit1->setText(m_value);
    // An edit at x 100 needs 320 and gets 370; at x 250 it needs 470 and gets that.
    const int width = std::max(370, Edit1->x() + Edit1->width() + 20);
    setFixedWidth(width);
    const int top = Edit1->y() + Edit1->height() + 12;
    int right = width - 8;
    // Placed from the right edge leftwards, so on screen the order is the reverse of this list,
    // with 6 pixels between buttons.
    for (QPushButton* b : {HelpButton1, CancelButton1, OkButton1}) {
        b->adjustSize();
        right -= b->width();
        b->move(right, top);
        right -= 6;
    }
    Edit1->setFocus();
}

int TInputBoxDialog1::Execute()
{
    FormActivate();
    return ui::execDialog(*this);
}
