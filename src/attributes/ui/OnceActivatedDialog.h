#pragma once
// A dialog that fills itself at its first showing (or at the first
// FormActivate a test or a caller makes), once.

#include <QDialog>

class OnceActivatedDialog : public QDialog {
public:
    using QDialog::QDialog;

    void FormActivate()
    {
        if (mActivated)
            return;
        mActivated = true;
        Activate();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        FormActivate();
    }
    // The filling itself.
    virtual void Activate() = 0;

    bool mActivated = false;
};
