#pragma once
// "Информация о пользователе": the user's name and e-mail address. It offers
// no way to cancel: it is left through "Принять" once the values are
// acceptable (a name, and an e-mail of at least 5 characters with "@").

#include <QDialog>

class QLineEdit;
class QPushButton;

class TUserNameDialog1 : public QDialog {
    Q_OBJECT
public:
    struct UserInfo {
        QString name;
        QString email;
    };

    explicit TUserNameDialog1(QWidget* owner = nullptr);

    void SetUserInfo(const UserInfo& info);
    // Both texts trimmed.
    UserInfo GetUserInfo() const;
    void UpdateOkButton();

    // Whether the values may be accepted.
    static bool IsAcceptable(const QString& name, const QString& email);

    QLineEdit* UsernameEdit1 = nullptr;
    QLineEdit* EmailEdit1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

public slots:
    void reject() override; // Esc and the title bar do not leave the dialog

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
