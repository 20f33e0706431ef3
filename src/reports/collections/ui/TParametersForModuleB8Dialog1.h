#pragma once
// "Параметры для выпуска сборников единичных расценок": the parameters of a
// release through the collection release program (TModuleB8Settings). Activation
// fills the interval of tables of the collection and reads the settings
// section; the choices enable the controls (ModuleB8Controls); "Принять"
// refuses a percent that is not a number and a release by contents without a
// chosen node ("Не выбрано оглавление!"), then writes the section. The
// version and contents choosers are the caller's.

#include "reports/collections/ModuleB8Params.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TParametersForModuleB8Dialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TParametersForModuleB8Dialog1(QWidget* owner = nullptr);

    void SetParams(const QString& baseFolder, const QString& typeNB, const QByteArray& tip, const QByteArray& sbor,
                   const QString& iniFile);
    // Whether a contents node is chosen, and its caption.
    void SetOglavlenie(bool chosen, const QString& caption);
    // The values after "Принять".
    bool GetParams(nsPrintSbor::TModuleB8Params& out) const;

    // The choosers: the versions (true with the new text), the contents node
    // (true with its caption). Unset, their buttons do nothing.
    std::function<bool(QString& versions)> ChooseVersions;
    std::function<bool(QString& caption)> ChooseOglavl;
    nsPrintSbor::TablePrinter PrintTable;

    void FormActivate();
    bool FormCloseQuery();
    void RefreshControls();

    QPushButton *AddButton1 = nullptr, *CancelButton1 = nullptr, *HelpButton1 = nullptr;
    QRadioButton *CalcNormaWithResursRadioButton1 = nullptr, *EdNormaRadioButton1 = nullptr,
                 *EdNormaLorvikRadioButton1 = nullptr;
    QCheckBox* UnionZonaCheckBox1 = nullptr;
    QRadioButton *ResursPartyRadioButton1 = nullptr, *EdPokazatelRadioButton1 = nullptr;
    QLabel* ProcentLabel1 = nullptr;
    QLineEdit* ProcentEdit1 = nullptr;
    QRadioButton *TekSbornikRadioButton1 = nullptr, *OglavlRadioButton1 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr;
    QLineEdit *TablStartEdit1 = nullptr, *TablEndEdit1 = nullptr;
    QPushButton* OglavlSpeedButton1 = nullptr;
    QLabel* OglavlenieNamePanel1 = nullptr;
    QCheckBox *NoPrintFirstPosition = nullptr, *AddDvoetochieCheckBox1 = nullptr, *CheckVersionCheckBox1 = nullptr,
              *InputDefisPriCenaZeroCheckBox1 = nullptr;
    QLineEdit* VersionEdit1 = nullptr;
    QPushButton* VersionButton1 = nullptr;

private:
    nsPrintSbor::TModuleB8Settings fromControls() const;
    void toControls(const nsPrintSbor::TModuleB8Settings& s);

    QString m_baseFolder, m_typeNB, m_iniFile;
    QByteArray m_tip, m_sbor;
    bool m_oglavl = false;
};
