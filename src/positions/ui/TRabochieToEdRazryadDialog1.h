#pragma once
// "Выбор кода единого разряда": the code of the unified worker grade, kept in
// the settings (section RabochieToEdRazryadDialog, key Kod, "З1-1040").

#include <QDialog>

class QLineEdit;
class QPushButton;

class TRabochieToEdRazryadDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TRabochieToEdRazryadDialog1(QWidget* owner = nullptr);

    void SetIniFile(const QString& path) { m_iniFile = path; }
    // The code, trimmed.
    QString GetKod() const;
    // The first activation reads the stored code.
    void FormActivate();
    int Execute();
    // Stores the trimmed code and closes with OK.
    void OkButton1Click();

    QLineEdit* KodEdit1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

private:
    QString m_iniFile;
    bool m_activated = false;
};
