#pragma once
// The generic one-line input box: a caption, a prompt and a value the caller
// gives; Enter or "Принять" closes with OK, Esc or "Отменить" cancels.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TInputBoxDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TInputBoxDialog1(QWidget* owner = nullptr);

    void SetParams(const QString& caption, const QString& prompt, const QString& value);
    // The text of Edit1, untrimmed.
    QString GetValue() const;
    // Activation: the caption, the prompt followed by four blanks, the edit
    // right after it, the form as wide as the edit's right edge and 20 pixels,
    // at least 370; the focus in the edit.
    void FormActivate();
    // FormActivate and the modal run; the dialog's result.
    int Execute();

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    QString m_caption, m_prompt, m_value;
};
