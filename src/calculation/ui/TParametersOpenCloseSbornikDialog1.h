#pragma once
// "Параметры закрытия сборников" / "Параметры открытия сборников": what the
// open or close command processes (the current rate, the current collection
// or every unit-rate collection) and how. The answers are kept per mode in
// the settings file (ParametersCloseSbornik, ParametersOpenSbornik): read
// when the dialog is first shown, written by "Принять". Closing always
// starts on the current collection. "Параметры расчета >>" runs the
// calculation settings for this run only.

#include "calculation/ui/ParamsDialog.h"

#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TParametersOpenCloseSbornikDialog1 : public ParamsDialog {
    Q_OBJECT
public:
    explicit TParametersOpenCloseSbornikDialog1(QWidget* owner = nullptr);

    void SetParams(const QString& kodPosition, const QString& kodSbornik, const QString& iniFile, bool close,
                   bool rayonBase);
    // choice: 0 the current collection, 1 all collections, 2 the current rate.
    void GetParams(int& choice, bool& uchetResurs, bool& prinuditOtkrSbor, bool& invertOtkrResurs) const;

    // FormActivate, then the modal run.
    int Execute();
    void FormActivate();
    void OkButton1Click();

    QString sIniFile;
    bool bClose = false;
    bool bRayonBase = false;
    // What "Параметры расчета >>" runs.
    std::function<void()> onCalcParams;

    QRadioButton* TekPositionRadioButton1 = nullptr;
    QRadioButton* TekSbornikRadioButton1 = nullptr;
    QRadioButton* AllSbornikRadioButton1 = nullptr;
    QCheckBox* UchetResursCheckBox1 = nullptr;
    QCheckBox* PrinuditOtkrSborCheckBox1 = nullptr;
    QCheckBox* InvertOtkrResursCheckBox1 = nullptr;
    QPlainTextEdit* WarningMemo1 = nullptr;
    QPushButton* CalcParamButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString section() const;
    int choice() const;
    bool m_filled = false;
};
