#include "desk/ui/TChatSettingsDialog1.h"

#include "platform/ui/ButtonRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TChatSettingsDialog1::TChatSettingsDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ChatSettingsDialog1"));
    setWindowTitle(QStringLiteral("Настройки чата"));

    UseChatCheckBox1 = new QCheckBox(QStringLiteral("Включить режим чата"), this);
    UseChatCheckBox1->setObjectName(QStringLiteral("UseChatCheckBox1"));
    PortLabel1 = new QLabel(QStringLiteral("Порт:"), this);
    PortLabel1->setObjectName(QStringLiteral("PortLabel1"));
    PortEdit1 = new QLineEdit(this);
    PortEdit1->setObjectName(QStringLiteral("PortEdit1"));
    PortEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), this));
    PortLabel1->setBuddy(PortEdit1);

    ui::MakeAcceptCancelHelp(this, OkButton1, CancelButton1, HelpButton1);
    HelpButton1->setToolTip(QStringLiteral("Справка"));

    auto* portRow = new QHBoxLayout;
    portRow->addWidget(PortLabel1);
    portRow->addWidget(PortEdit1);
    QHBoxLayout* buttons = ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(UseChatCheckBox1);
    layout->addLayout(portRow);
    layout->addLayout(buttons);

    connect(UseChatCheckBox1, &QCheckBox::toggled, this, &TChatSettingsDialog1::UpdateControls);
    connect(PortEdit1, &QLineEdit::textChanged, this, &TChatSettingsDialog1::UpdateControls);
    connect(OkButton1, &QPushButton::clicked, this, [this] {
        if (!UseChatCheckBox1->isChecked() || IsPort(PortEdit1->text()))
            accept();
    });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    UpdateControls();
}

void TChatSettingsDialog1::SetParams(const Params& params)
{
    UseChatCheckBox1->setChecked(params.UseChat);
    PortEdit1->setText(params.Port);
    UpdateControls();
}

TChatSettingsDialog1::Params TChatSettingsDialog1::GetParams() const
{
    return {UseChatCheckBox1->isChecked(), PortEdit1->text()};
}

bool TChatSettingsDialog1::IsPort(const QString& text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port >= 1 && port <= 65535;
}

void TChatSettingsDialog1::UpdateControls()
{
    const bool on = UseChatCheckBox1->isChecked();
    PortLabel1->setEnabled(on);
    PortEdit1->setEnabled(on);
    OkButton1->setEnabled(!on || IsPort(PortEdit1->text()));
}

void TChatSettingsDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    UpdateControls();
}
