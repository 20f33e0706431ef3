#pragma once
// The settings of "Внести номер версии...": the number, the range of
// collections, which positions get it, the code fragment of the code filter
// and the skip of materials Сxxx-9xxx. Loaded from and, on OK, written to the
// settings file (section "RedaktSettings"); a blank number, or a blank filter
// for the code filter, keeps the dialog open with a warning.

#include "positions/TForm1Version.h"

#include <QDialog>

#include <map>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TRedaktSettingsDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TRedaktSettingsDialog1(const QString& iniFile, QWidget* owner = nullptr);

    void FormActivate();
    void OkButton1Click();
    // The settings the controls hold.
    TForm1Version::Settings Current() const;

    QLineEdit* VersionNumberEdit1 = nullptr;
    QRadioButton* TekSbornikRadioButton1 = nullptr;
    QRadioButton* AllSbornikRadioButton1 = nullptr;
    QRadioButton* ZeroRecordsRadioButton1 = nullptr;
    QRadioButton* FilterRecordsRadioButton1 = nullptr;
    QRadioButton* AllRecordsRadioButton1 = nullptr;
    QRadioButton* NotCenaC1RadioButton1 = nullptr;
    QRadioButton* ExistsC1NotCenaC2RadioButton1 = nullptr;
    QRadioButton* CheckMatMashInResursPartyRadioButton1 = nullptr;
    QLineEdit* FilterEdit1 = nullptr;
    QCheckBox* NoUsedCxxx_9xxxCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

private:
    void updateFilter();
    QString m_iniFile;
    std::map<int, QRadioButton*> m_kinds;
};

// "Диапазон удаления сборников": the current collection (0) or all (1).
class TRedaktDeleteSettings1 : public QDialog {
    Q_OBJECT
public:
    explicit TRedaktDeleteSettings1(QWidget* owner = nullptr);
    int GetRange() const;

    QRadioButton* TekSbornikRadioButton1 = nullptr;
    QRadioButton* AllSbornikRadioButton1 = nullptr;
};
