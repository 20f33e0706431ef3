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

#include "reports/library/TForm1VypuskEdNorma.h"
#include "reports/library/tree/VypuskTekCenaRes.h"
#include "reports/library/ui/TVypuskEdNormaDialog1.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TVypuskTekCenaResDialog1 : public QDialog {
    Q_OBJECT
public:
    using VersionChooser = TVypuskEdNormaDialog1::VersionChooser;
    using ContentsResult = TVypuskEdNormaDialog1::ContentsResult;
    using ContentsChooser = TVypuskEdNormaDialog1::ContentsChooser;
    using FileChooser = TVypuskEdNormaDialog1::FileChooser;

    explicit TVypuskTekCenaResDialog1(QWidget* owner = nullptr);

    void SetChoosers(VersionChooser versions, ContentsChooser contents, FileChooser files);
    void SetOglavlenie(const VypuskOglavlChoice& choice);
    // The base folder, its type code, the settings file; current prices or base prices.
    void SetParams(const QString& baseFolder, const QString& baseType, const QString& iniFile, bool currentPrices);
    const VypuskOglavlChoice& GetOglavlenie() const { return m_choice; }
    void ResetOglavlenie();
    int Execute();

    void FormActivate();
    void UpdateControls();
    void OkButton1Click();
    void OglavlSpeedButton1Click();
    reporttree::VypuskTekCenaResParams Params() const;

    QRadioButton* OglavlRadioButton1 = nullptr;
    QPushButton* OglavlSpeedButton1 = nullptr;
    QLabel* OglavlenieNamePanel1 = nullptr;
    QRadioButton* ResursSbornikRadioButton1 = nullptr;
    QCheckBox* C_CheckBox1 = nullptr;
    QCheckBox* X_CheckBox1 = nullptr;
    QCheckBox* Z_CheckBox1 = nullptr;
    QCheckBox* T_CheckBox1 = nullptr;
    QLabel* IndexLabel1 = nullptr;
    QSpinBox* IndexKolZnakEdit1 = nullptr;
    QCheckBox* CheckExtCheckBox1 = nullptr;
    QCheckBox* CheckNppCheckBox1 = nullptr;
    QCheckBox* CheckVersionCheckBox1 = nullptr;
    QLineEdit* VersionEdit1 = nullptr;
    QPushButton* VersionButton1 = nullptr;
    QCheckBox* FileFilterCheckBox1 = nullptr;
    QLabel* FileFilterPanel1 = nullptr;
    QPushButton* FileFlterSpeedButton1 = nullptr;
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
    QCheckBox* PrintOglavlCheckBox1 = nullptr;
    QCheckBox* NoPrintFirstPositionOglavlCheckBox1 = nullptr;
    QCheckBox* FullNameCheckBox1 = nullptr;
    QCheckBox* AddDvoetochieCheckBox1 = nullptr;
    QCheckBox* MarkerCheckBox1 = nullptr;
    QRadioButton* ColorMarkerRadioButton1 = nullptr;
    QRadioButton* KodMarkerRadioButton1 = nullptr;
    QLineEdit* KodMarkerEdit1 = nullptr;
    QCheckBox* VersionMarkerCheckBox1 = nullptr;
    QLineEdit* VersionEdit2 = nullptr;
    QPushButton* VersionButton2 = nullptr;
    QCheckBox* StatusMarkerCheckBox1 = nullptr;
    QComboBox* StatusComboBox1 = nullptr;
    QRadioButton* KodKLMRadioButton1 = nullptr;
    QRadioButton* KodGESNRadioButton1 = nullptr;
    QRadioButton* KodSourceRadioButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    void showChoice();

    VypuskOglavlChoice m_choice;
    QString m_baseFolder;
    QString m_baseType = QStringLiteral(" ");
    QString m_iniFile;
    bool m_currentPrices = false;
    VersionChooser m_versions;
    ContentsChooser m_contents;
    FileChooser m_files;
};
