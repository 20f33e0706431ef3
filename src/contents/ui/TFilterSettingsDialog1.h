#pragma once
// "Настройка фильтра книги (вариант 2)": the filter mode and the five groups
// of the book filter. The "..." of the transport calculation picks a number
// from the book (when the transport calculations are installed), the "..." of
// the edition picks from "Выбор версий" over the base folder (when the support
// library is given); the chooser of the representative resource is not here
// yet (disabled); typed values are taken.

#include "contents/KnigaOglavlSettings.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCommonDLL;
class TransportServices;

class TFilterSettingsDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TFilterSettingsDialog1(QWidget* owner = nullptr);

    void SetParams(const QString& baseFolder, const QString& baseType, bool mode, const KnigaFilterSettings& s);
    void GetParams(bool& mode, KnigaFilterSettings& s) const;
    // Each group's controls on while the mode and the group's own box are on.
    void UpdateControls();
    // The picker of a calculation number; null leaves "..." disabled.
    void SetTransportServices(TransportServices* services);
    void NumberTransportCalcButton1Click();
    // The unpacker of the edition numbers; null leaves the edition's "..." disabled.
    void SetCommonDll(const TCommonDLL* dll);
    // "Выбор версий" with the edit's text checked; on OK the checked editions
    // replace the text (the edit keeps its four characters).
    void SelectVersionButton1Click();

    QCheckBox* SetFilterCheckBox1 = nullptr;
    QCheckBox* ClassGruzaFilterCheckBox1 = nullptr;
    QCheckBox* ClassGruza1CheckBox1 = nullptr;
    QCheckBox* ClassGruza2CheckBox1 = nullptr;
    QCheckBox* ClassGruza3CheckBox1 = nullptr;
    QCheckBox* ClassGruza4CheckBox1 = nullptr;
    QCheckBox* NoClassGruzaCheckBox1 = nullptr;
    QCheckBox* TransportCalcFilterCheckBox1 = nullptr;
    QLabel* KTRLabel1 = nullptr;
    QLineEdit* KTRNumberEdit1 = nullptr;
    QPushButton* NumberTransportCalcButton1 = nullptr;
    QCheckBox* MassaBruttoFilterCheckBox1 = nullptr;
    QRadioButton* YesMassaBruttoRadioButton1 = nullptr;
    QRadioButton* NoMassaBruttoRadioButton1 = nullptr;
    QCheckBox* VersionCheckBox1 = nullptr;
    QLabel* VersionLabel1 = nullptr;
    QLineEdit* VersionEdit1 = nullptr;
    QPushButton* SelectVersionButton1 = nullptr;
    QCheckBox* ResPredstavitelCheckBox1 = nullptr;
    QLabel* ResPredstavitelLabel1 = nullptr;
    QLineEdit* ResPredstavitelEdit1 = nullptr;
    QPushButton* RepKodButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    QString m_baseFolder, m_baseType;
    TransportServices* m_transport = nullptr;
    const TCommonDLL* m_dll = nullptr;
};
