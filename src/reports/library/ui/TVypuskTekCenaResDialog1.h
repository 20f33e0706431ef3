#pragma once
// "Параметры выпуска сборников ресурсов": the parameters of the release of
// resource collections through the report library, kept in
// [VypuskTekCenaResDialog1] (VypuskTekCenaResParams), and the contents choice
// in memory.
//
// 1. FormActivate reads the section; the price kind switches the index
//    controls and "при наличии текущих цен" / "при нулевом значении С1".
// 2. A contents choice that is cancelled or not accepted leaves the choice as
//    it was (identifier, nodes, panel, flag).
// 3. OK closes only when the release by contents has a choice and the status
//    mode "Выборочно:" has a status ticked (each refusal one box); only then is
//    the section written. Cancel writes nothing.

#include "reports/library/tree/VypuskTekCenaRes.h"
#include "reports/library/ui/VypuskParamsDialog.h"

class QSpinBox;

class TVypuskTekCenaResDialog1 : public VypuskParamsDialog {
    Q_OBJECT
public:
    explicit TVypuskTekCenaResDialog1(QWidget* owner = nullptr);

    void SetOglavlenie(const VypuskOglavlChoice& choice) { setChoice(choice); }
    // The base folder, its type code, the settings file; current prices or base prices.
    void SetParams(const QString& baseFolder, const QString& baseType, const QString& iniFile, bool currentPrices);
    const VypuskOglavlChoice& GetOglavlenie() const { return m_choice; }

    void FormActivate() override;
    void UpdateControls() override;
    void OkButton1Click() override;
    reporttree::VypuskTekCenaResParams Params() const;

    QRadioButton* OglavlRadioButton1 = nullptr;
    QRadioButton* ResursSbornikRadioButton1 = nullptr;
    QCheckBox* C_CheckBox1 = nullptr;
    QCheckBox* X_CheckBox1 = nullptr;
    QCheckBox* Z_CheckBox1 = nullptr;
    QCheckBox* T_CheckBox1 = nullptr;
    QLabel* IndexLabel1 = nullptr;
    QSpinBox* IndexKolZnakEdit1 = nullptr;
    QCheckBox* CheckExtCheckBox1 = nullptr;
    QCheckBox* CheckNppCheckBox1 = nullptr;
    QCheckBox* CheckC1TekCheckBox1 = nullptr;
    QCheckBox* CheckC1BaseCheckBox1 = nullptr;
    QCheckBox* CheckNoC1CheckBox1 = nullptr;
    QCheckBox* NoPrintCxxx_9xxxCheckBox1 = nullptr;
    QRadioButton* AllPositionRadioButton1 = nullptr;
    QRadioButton* SelectPositionRadioButton1 = nullptr;
    QCheckBox* CheckZayavkaCheckBox1 = nullptr;
    QCheckBox* CheckResursPredstavitelCheckBox1 = nullptr;
    QCheckBox* CheckKorzinaCheckBox1 = nullptr;
    QCheckBox* CheckNoStatusCheckBox1 = nullptr;
    QCheckBox* PrintVerticalCheckBox1 = nullptr;

private:
    bool m_currentPrices = false;
};
