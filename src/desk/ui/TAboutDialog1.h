#pragma once
// "О программе": the program's title, its version with the release date, the
// computer it runs on and the contact details, whose address labels are links.

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutDialog1 : public QDialog {
    Q_OBJECT
public:
    // computerName: the name shown after "Пользователь: ".
    TAboutDialog1(QString computerName, QWidget* owner = nullptr);

    void SetVersion(const QString& version);

    // "Версия <version>  от DD-MM-20YYг." from the last six characters (YYMMDD).
    static QString VersionLine(const QString& version);

    QLabel* Panel3 = nullptr;
    QLabel* VersionLabel1 = nullptr;
    QLabel* UserLabel1 = nullptr;
    QLabel* InternetLabel1 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* EMailLabel1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void EMailLabel1Click();
    void InternetLabel1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_version;
    QString m_computerName;
};
