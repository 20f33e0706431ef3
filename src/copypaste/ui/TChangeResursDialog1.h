#pragma once
// "Замена/удаление ресурса": the old and the new resource code, how each
// counts in the rate, the range of collections and the protocol switch of the
// replacement command. Settings (section ChangeResurs of the settings file)
// are loaded on activation and written only on acceptance.

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TChangeResursDialog1 : public QDialog {
    Q_OBJECT
public:
    struct Params {
        QString OldKod, NewKod; // trimmed; an empty new code deletes
        int OldMode = 0;        // 0 accounted, 1 not accounted, 3 all
        int NewMode = 2;        // 0 accounted, 1 not accounted, 2 as the old resource
        int Range = 0;          // 0 the current collection, 1 all
        bool MakeProtocol = false;
    };
    // validate: the code parser with its messages; false keeps the dialog open.
    TChangeResursDialog1(std::function<bool(const QString& code)> validate, QWidget* parent = nullptr);

    void SetParams(const QString& iniFile, const QString& tipNb);
    Params GetParams() const;
    void FormActivate();
    void OkButton1Click();

    QLineEdit *OldResursEdit1, *NewResursEdit1;
    QRadioButton *UchtenResursRadioButton1, *NeUchtenResursRadioButton1, *AllResursRadioButton1;
    QRadioButton *TekSbornikRadioButton1, *AllSbornikRadioButton1;
    QRadioButton *UchtenResursRadioButton2, *NeUchtenResursRadioButton2, *KakOldResursRadioButton1;
    QCheckBox* MakeProtocolCheckBox1;
    QPushButton *OkButton1, *CancelButton1, *HelpButton1;

    // The Cyrillic letter typed in place of a Latin one on the same key or of the same shape; 0: none.
    static QChar CyrillicFor(QChar latin);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OldResursEdit1Change();

    std::function<bool(const QString&)> m_validate;
    QString m_iniFile, m_tipNb;
};
