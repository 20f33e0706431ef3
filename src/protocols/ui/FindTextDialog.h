#pragma once
// The find dialog of a text editor: the text, match case and whole word; it
// always searches down. "Найти далее" closes it with OK.

#include <QDialog>

class QCheckBox;
class QLineEdit;

class FindTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindTextDialog(QWidget* owner = nullptr);

    QLineEdit* FindEdit1 = nullptr;
    QCheckBox* MatchCaseCheckBox1 = nullptr;
    QCheckBox* WholeWordCheckBox1 = nullptr;
};
