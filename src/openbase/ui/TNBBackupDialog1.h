#pragma once
// "Резервная копия НБ": the backup mode, the backup root and the number of
// copies above which the user is warned. Edits a copy of the values; on
// "Принять" the copy holds the check box, the trimmed path and the limit.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TNBBackupDialog1 : public QDialog {
    Q_OBJECT
public:
    struct Params {
        bool UseBackupMode = false;
        QString Path;
        int MaxCopyNB = 10;
    };

    explicit TNBBackupDialog1(QWidget* owner = nullptr);

    void SetParams(const Params& params);
    Params GetParams() const { return m_params; }
    // Enables the path and limit controls while the mode is on.
    void UpdateControls();
    void OkButton1Click();
    void BrowseButton1Click();

    QCheckBox* UseBackupModeCheckBox1 = nullptr;
    QLabel* PathLabel1 = nullptr;
    QLabel* MaxCopyNBLabel1 = nullptr;
    QLineEdit* PathEdit1 = nullptr;
    QPushButton* BrowseButton1 = nullptr;
    QSpinBox* MaxCopyNBUpDown1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

private:
    Params m_params;
};
