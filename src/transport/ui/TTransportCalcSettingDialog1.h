#pragma once
// "Параметры расчета цен материалов": which price the calculation computes,
// which of the seven sources of transport costs it tries, how the sixth finds
// its percent (the reference base is chosen with the base and region
// choosers), and the run's options. It edits a copy of the settings; the
// caller writes them on "Принять".

#include "transport/TransportCalcSettings.h"

#include "transport/ui/TransportDialog.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TTransportCalcSettingDialog1 : public TransportDialog {
    Q_OBJECT
public:
    // A reference base and its region chosen (false: the former one stays).
    struct EtalChoice {
        QString path, name, rayon, rayonX, poyas;
    };
    using ChooseEtal = std::function<bool(EtalChoice& chosen)>;

    explicit TTransportCalcSettingDialog1(ChooseEtal chooseEtal, QWidget* owner = nullptr);

    void SetParams(const transport::TransportCalcSettings& settings);
    transport::TransportCalcSettings GetParams() const;

    void FormActivate();
    void UpdateControls();
    // The single percent, when in use, is a number (core/ui/NumberBox.h);
    // then the dialog closes with OK.
    void OkButton1Click();
    void SelectEtalBaseButton1Click();

    QRadioButton* C1RadioButton1 = nullptr;
    QRadioButton* C2RadioButton1 = nullptr;
    QCheckBox* ReplaceZeroCenaCheckBox1 = nullptr;
    QCheckBox* NoUsedCxxx_9xxxCheckBox1 = nullptr;
    QCheckBox* NoUsedKorzinaCheckBox1 = nullptr;
    QCheckBox* UseTRTekResursCheckBox1 = nullptr;
    QCheckBox* UseKTRCheckBox1 = nullptr;
    QCheckBox* UseTRFromPredstavitelCheckBox1 = nullptr;
    QCheckBox* UseMassaBForEdIzmCheckBox1 = nullptr;
    QCheckBox* UseProcentFromTekResursCheckBox1 = nullptr;
    QCheckBox* UseProcentTRCheckBox1 = nullptr;
    QRadioButton* ProcentTR_00_RadioButton1 = nullptr;
    QLabel* UseEtalBasePanel1 = nullptr;
    QToolButton* SelectEtalBaseButton1 = nullptr;
    QRadioButton* ProcentTRGroupRadioButton1 = nullptr;
    QCheckBox* UseUserProcentTRCheckBox1 = nullptr;
    QLineEdit* ProcentTREdit1 = nullptr;
    QCheckBox* CalcCenaIfTRZeroCheckBox1 = nullptr;
    QCheckBox* SaveTrPrcInNBCheckBox1 = nullptr;
    QCheckBox* SaveInProtocolZeroTRCheckBox1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showEtal();
    ChooseEtal m_chooseEtal;
    EtalChoice m_etal;
};
