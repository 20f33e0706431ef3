#include "openbase/ui/TUserNameDialog1.h"

#include "platform/ui/ButtonRow.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Apostrophes and double quotes cannot be typed.
QValidator* noQuotes(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^'\"]*")), parent);
}

} // namespace

TUserNameDialog1::TUserNameDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("UserNameDialog1"));
    setWindowTitle(QStringLiteral("Информация о пользователе"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    UsernameEdit1 = new QLineEdit(this);
    UsernameEdit1->setObjectName(QStringLiteral("UsernameEdit1"));
    UsernameEdit1->setMaxLength(30);
    UsernameEdit1->setValidator(noQuotes(this));
    EmailEdit1 = new QLineEdit(this);
    EmailEdit1->setObjectName(QStringLiteral("EmailEdit1"));
    EmailEdit1->setMaxLength(30);
    EmailEdit1->setValidator(noQuotes(this));

    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    OkButton1->setObjectName(QStringLiteral("OkButton1"));
    OkButton1->setDefault(true);
    OkButton1->setEnabled(false);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    HelpButton1->setObjectName(QStringLiteral("HelpButton1"));
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    CancelButton1->setObjectName(QStringLiteral("CancelButton1"));
    CancelButton1->setVisible(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Имя:"), UsernameEdit1);
    form->addRow(QStringLiteral("E-mail:"), EmailEdit1);
    QHBoxLayout* buttons = ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(UsernameEdit1, &QLineEdit::textChanged, this, &TUserNameDialog1::UpdateOkButton);
    connect(EmailEdit1, &QLineEdit::textChanged, this, &TUserNameDialog1::UpdateOkButton);
    connect(OkButton1, &QPushButton::clicked, this, [this] {
        if (IsAcceptable(UsernameEdit1->text(), EmailEdit1->text()))
            accept();
    });
}

void TUserNameDialog1::SetUserInfo(const UserInfo& info)
{
    UsernameEdit1->setText(info.name);
    EmailEdit1->setText(info.email);
    UpdateOkButton();
}

TUserNameDialog1::UserInfo TUserNameDialog1::GetUserInfo() const
{
    return {UsernameEdit1->text().trimmed(), EmailEdit1->text().trimmed()};
}

bool TUserNameDialog1::IsAcceptable(const QString& name, const QString& email)
{
    return !name.trimmed().isEmpty() && email.trimmed().size() >= 5 && email.contains(u'@');
}

void TUserNameDialog1::UpdateOkButton()
{
    OkButton1->setEnabled(IsAcceptable(UsernameEdit1->text(), EmailEdit1->text()));
}

void TUserNameDialog1::reject() {}

void TUserNameDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    UpdateOkButton();
}

void TUserNameDialog1::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
