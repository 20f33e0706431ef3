#pragma once
// "Открыть/закрыть ресурсы": one resource code or all resources of the norms,
// accounted or not, the range of collections and the protocol switch of the
// opening or closing command. Settings (section OpenCloseNorma) are loaded on
// activation and written only on acceptance.

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TOpenCloseNormaDialog1 : public QDialog {
    Q_OBJECT
public:
    struct Params {
        int Which = 2; // 3 all resources of the norms, 2 the typed code
        QString Kod;   // trimmed
        int Mode = 0;  // 0 make accounted, 1 make not accounted
        int Range = 0; // 0 the current collection, 1 all
        bool MakeProtocol = false;
    };
    TOpenCloseNormaDialog1(std::function<bool(const QString& code)> validate, QWidget* parent = nullptr);

    void SetParams(const QString& iniFile, const QString& tipNb);
    Params GetParams() const;
    void FormActivate();
    void UpdateControls();
    void OkButton1Click();

    QRadioButton *ResursRadioButton1, *AllResursRadioButton1;
    QLineEdit* KodResursEdit1;
    QRadioButton *TekSbornikRadioButton1, *AllSbornikRadioButton1;
    QCheckBox* MakeProtocolCheckBox1;
    QRadioButton *UchtenResursRadioButton1, *NeUchtenResursRadioButton1;
    QPushButton *OkButton1, *CancelButton1, *HelpButton1;

private:
    std::function<bool(const QString&)> m_validate;
    QString m_iniFile, m_tipNb;
};
