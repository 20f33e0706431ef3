/*
 * Asks for one code and remembers the accepted one between runs in a settings file. Execute loads
 * the stored code through FormActivate and shows the dialog; OkButton1Click saves it. SetIniFile
 * has to come before the first Execute, because the code is read just once.
 */
#include "positions/ui/TRabochieToEdRazryadDialog1.h"

#include "core/WIniFile.h"
#include "platform/ui/DialogRunner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRabochieToEdRazryadDialog1::TRabochieToEdRazryadDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("RabochieToEdRazryadDialog1"));
    setWindowTitle(QStringLiteral("Выбор кода единого разряда"));
    KodEdit1 = new QLineEdit(QStringLiteral("З1-1040"), this);
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    OkButton1->setDefault(true);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    connect(OkButton1, &QPushButton::clicked, this, &TRabochieToEdRazryadDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // OK is disabled while the text is blank, so a click cannot store an empty code.
    connect(KodEdit1, &QLineEdit::textChanged, this,
            [this](const QString& text) { OkButton1->setEnabled(!text.trimmed().isEmpty()); });
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Код единого разряда:"), this));
    row->addWidget(KodEdit1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OkButton1, HelpButton1, CancelButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

QString TRabochieToEdRazryadDialog1::GetKod() const
{
    return KodEdit1->text().trimmed();
}

void TRabochieToEdRazryadDialog1::FormActivate()
{
    // Later runs of the same dialog keep the text as the user left it, even after a cancel.
    if (m_activated)
        return;
    m_activated = true;
    QString kod = QStringLiteral("З1-1040");
    WIniFile().ReadString(m_iniFile, QStringLiteral("RabochieToEdRazryadDialog"), QStringLiteral("Kod"), kod);
    KodEdit1->setText(kod);
    // setText signals a change only if the text differs; a stored code equal to the default,
    // "З1-1040", gives no signal, so the button is set explicitly.
    OkButton1->setEnabled(!kod.trimmed().isEmpty());
}

int TRabochieToEdRazryadDialog1::Execute()
{
    FormActivate();
    return ui::execDialog(*this);
}

void TRabochieToEdRazryadDialog1::OkButton1Click()
{
    WIniFile().WriteString(m_iniFile, QStringLiteral("RabochieToEdRazryadDialog"), QStringLiteral("Kod"), GetKod());
    accept();
}
