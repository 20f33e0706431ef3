/*
 * Collects which resources of a norm to switch, to which state and in which collections. SetParams
 * must run before FormActivate, which loads the controls from the settings path kept there;
 * OkButton1Click writes the same keys back. UpdateControls ties the code field and the OK button
 * to the choice between one code and all resources. GetParams reads the controls directly and
 * serves both the saving and the caller.
 */
#include "copypaste/ui/TOpenCloseNormaDialog1.h"

#include "copypaste/ui/RangeChoice.h"
#include "core/WIniFile.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kOpenCloseSection = QStringLiteral("OpenCloseNorma");

} // namespace

// Starts with one resource by code, accounted, in the current collection. The signals are
// connected last, once the controls UpdateControls touches exist.
TOpenCloseNormaDialog1::TOpenCloseNormaDialog1(std::function<bool(const QString& code)> validate, QWidget* parent)
    : QDialog(parent), m_validate(std::move(validate))
{
    setObjectName(QStringLiteral("TOpenCloseNormaDialog1"));
    setWindowTitle(QStringLiteral("Открыть/закрыть ресурсы"));
    ResursRadioButton1 = ui::named(new QRadioButton(QStringLiteral("Шифр ресурса:")), "ResursRadioButton1");
    ResursRadioButton1->setChecked(true);
    KodResursEdit1 = ui::named(new QLineEdit, "KodResursEdit1");
    // The field's visible caption is the radio button beside it, so the name is given separately
    // for assistive tools.
    KodResursEdit1->setAccessibleName(QStringLiteral("Шифр ресурса"));
    AllResursRadioButton1 = ui::named(new QRadioButton(QStringLiteral("Все ресурсы")), "AllResursRadioButton1");
    ui::Choice(this, {ResursRadioButton1, AllResursRadioButton1});
    copypaste_ui::MakeRangeChoice(this, TekSbornikRadioButton1, AllSbornikRadioButton1);
    MakeProtocolCheckBox1 = ui::named(new QCheckBox(QStringLiteral("Формировать протокол")), "MakeProtocolCheckBox1");
    UchtenResursRadioButton1 =
        ui::named(new QRadioButton(QStringLiteral("учтенным(и) (С, Х, З)")), "UchtenResursRadioButton1");
    UchtenResursRadioButton1->setChecked(true);
    NeUchtenResursRadioButton1 =
        ui::named(new QRadioButton(QStringLiteral("не учтенным(и) (с, х, з)")), "NeUchtenResursRadioButton1");
    ui::Choice(this, {UchtenResursRadioButton1, NeUchtenResursRadioButton1});

    auto* layout = new QVBoxLayout(this);
    auto* which = new QGroupBox(QStringLiteral("Выбор ресурса(ов) в расценке"));
    auto* whichLayout = new QVBoxLayout(which);
    auto* kodRow = new QHBoxLayout;
    kodRow->addWidget(ResursRadioButton1);
    kodRow->addWidget(KodResursEdit1);
    whichLayout->addLayout(kodRow);
    whichLayout->addWidget(AllResursRadioButton1);
    layout->addWidget(which);
    auto* range = new QGroupBox(QStringLiteral("Диапазон сборников: "));
    auto* rangeLayout = new QVBoxLayout(range);
    rangeLayout->addWidget(TekSbornikRadioButton1);
    rangeLayout->addWidget(AllSbornikRadioButton1);
    layout->addWidget(range);
    layout->addWidget(MakeProtocolCheckBox1);
    auto* mode = new QGroupBox(QStringLiteral("Сделать ресурс(ы) в расценке: "));
    auto* modeLayout = new QVBoxLayout(mode);
    modeLayout->addWidget(UchtenResursRadioButton1);
    modeLayout->addWidget(NeUchtenResursRadioButton1);
    layout->addWidget(mode);
    layout->addLayout(
        ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1, [this] { OkButton1Click(); }));
    // Matches the starting state: choice by code with an empty field.
    OkButton1->setEnabled(false);
    // toggled fires both when the button is checked and when it is unchecked, so one connection
    // covers a change in either direction.
    connect(ResursRadioButton1, &QRadioButton::toggled, this, &TOpenCloseNormaDialog1::UpdateControls);
    connect(KodResursEdit1, &QLineEdit::textChanged, this, &TOpenCloseNormaDialog1::UpdateControls);
}

void TOpenCloseNormaDialog1::SetParams(const QString& iniFile, const QString& tipNb)
{
    m_iniFile = iniFile;
    m_tipNb = tipNb;
}

void TOpenCloseNormaDialog1::FormActivate()
{
    WIniFile ini;
    // Starting values if the reads leave them alone: 0 for which is not 3 and so selects the
    // choice by code, and 0 for mode selects "accounted".
    int which = 0, mode = 0;
    QString kod;
    ini.ReadInteger(m_iniFile, kOpenCloseSection, QStringLiteral("VidDiapasonInNorma"), which);
    ini.ReadString(m_iniFile, kOpenCloseSection, QStringLiteral("KodResurs"), kod);
    ini.ReadInteger(m_iniFile, kOpenCloseSection, QStringLiteral("ModeResurs"), mode);
    (which == 3 ? AllResursRadioButton1 : ResursRadioButton1)->setChecked(true);
    // The code is shown even when all resources are chosen, so it is there again if the user
    // switches back.
    KodResursEdit1->setText(kod);
    (mode == 0 ? UchtenResursRadioButton1 : NeUchtenResursRadioButton1)->setChecked(true);
    // The range over collections has its own key, VidDiapasonInNB; VidDiapasonInNorma above holds
    // the choice within a norm. Swapping them would mix up two unrelated numbers.
    copypaste_ui::ReadRangeAndProtocol(m_iniFile, kOpenCloseSection, QStringLiteral("VidDiapasonInNB"),
                                       TekSbornikRadioButton1, AllSbornikRadioButton1, MakeProtocolCheckBox1);
    // The setters above emit signals only on a real change, so loading values equal to the present
    // ones would not refresh the controls.
    UpdateControls();
}

// Disabling the field does not clear it. OK is blocked only for a choice by code with nothing but
// blanks: with "  " typed it is off, and switching to all resources turns it on with the same
// text.
void TOpenCloseNormaDialog1::UpdateControls()
{
    const bool byCode = ResursRadioButton1->isChecked();
    KodResursEdit1->setEnabled(byCode);
    OkButton1->setEnabled(!(byCode && KodResursEdit1->text().trimmed().isEmpty()));
}

TOpenCloseNormaDialog1::Params TOpenCloseNormaDialog1::GetParams() const
{
    Params p;
    // Only 2 and 3 are produced here. FormActivate tests for 3 alone, so a stored 2 comes back as
    // the choice by code.
    p.Which = AllResursRadioButton1->isChecked() ? 3 : 2;
    // Filled whichever choice is made, so a caller must look at Which before using the code.
    p.Kod = KodResursEdit1->text().trimmed();
    p.Mode = UchtenResursRadioButton1->isChecked() ? 0 : 1;
    p.Range = copypaste_ui::RangeOf(TekSbornikRadioButton1);
    p.MakeProtocol = MakeProtocolCheckBox1->isChecked();
    return p;
}

// Stores the settings and closes only after the code has passed; a refusal leaves the dialog open
// and the settings file unchanged.
void TOpenCloseNormaDialog1::OkButton1Click()
{
    KodResursEdit1->setText(KodResursEdit1->text().trimmed());
    // The code is checked only when it is going to be used. With all resources chosen, an empty or
    // unfinished code doesn't hold the dialog back; by code, a missing validator refuses.
    if (ResursRadioButton1->isChecked() && (!m_validate || !m_validate(KodResursEdit1->text())))
        return;
    const Params p = GetParams();
    WIniFile ini;
    // The keys and numbers must stay in step with FormActivate. All resources, not accounted, is
    // stored as 3 and 1, and the next activation checks the same two buttons.
    ini.WriteInteger(m_iniFile, kOpenCloseSection, QStringLiteral("VidDiapasonInNorma"), p.Which);
    ini.WriteString(m_iniFile, kOpenCloseSection, QStringLiteral("KodResurs"), p.Kod);
    ini.WriteInteger(m_iniFile, kOpenCloseSection, QStringLiteral("ModeResurs"), p.Mode);
    copypaste_ui::WriteRangeAndProtocol(m_iniFile, kOpenCloseSection, QStringLiteral("VidDiapasonInNB"), p.Range,
                                        p.MakeProtocol);
    accept();
}
