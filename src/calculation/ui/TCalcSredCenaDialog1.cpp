/*
 * Asks which base and region supply the prices for averaging, and keeps the answer in the settings
 * file. SetParams gives the current base's data, Execute loads the stored answers before the modal
 * run, and "Принять" checks, stores and closes; GetParams is meant to be read after that. Two sets
 * of data stand side by side: sRayonBase for the current base, sInstall2 with sRayon2 for the
 * external one. The radio buttons decide which set the labels show and which is returned.
 */
#include "calculation/ui/TCalcSredCenaDialog1.h"

#include "ground/RegionState.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A sunken horizontal separator; the owner deletes it as its Qt parent.
QFrame* line(QWidget* owner)
{
    auto* f = new QFrame(owner);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

} // namespace

TCalcSredCenaDialog1::TCalcSredCenaDialog1(TForm1& form, OpenBaseDialogPort& bases, PricesDialogPort& regions,
                                           QWidget* owner)
    : QDialog(owner), m_form(form), m_bases(bases), m_regions(regions)
{
    setObjectName(QStringLiteral("CalcSredCenaDialog1"));
    setWindowTitle(QStringLiteral("Расчет средних цен на основе индексов"));
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    Label4 = new QLabel(this);
    TekNBRadioButton1 = new QRadioButton(QStringLiteral("Текущая НБ"), this);
    TekNBRadioButton1->setChecked(true);
    SelectRayonButton1 = new QPushButton(QStringLiteral("Район >>"), this);
    ExternalNBRadioButton1 = new QRadioButton(QStringLiteral("Внешняя НБ"), this);
    ui::Choice(this, {TekNBRadioButton1, ExternalNBRadioButton1});
    ExternalNBButton1 = new QPushButton(QStringLiteral("Выбор НБ >>"), this);
    UseIndexForOglavlCheckBox1 = new QCheckBox(
        QStringLiteral("При отсутствии цен в группе использовать индекс от вышестоящих позиций оглавления"), this);
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    // QPushButtons in a dialog are auto-default unless told otherwise, so Enter could start a
    // chooser. With this off and no default set, QDialog has no button to press for Enter.
    for (QPushButton* b : {SelectRayonButton1, ExternalNBButton1, OkButton1, CancelButton1, HelpButton1})
        b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    for (QLabel* l : {Label1, Label2, Label3, Label4})
        layout->addWidget(l);
    layout->addWidget(line(this));
    auto* choice = new QGridLayout;
    choice->addWidget(TekNBRadioButton1, 0, 0);
    choice->addWidget(SelectRayonButton1, 0, 1);
    choice->addWidget(ExternalNBRadioButton1, 1, 0);
    choice->addWidget(ExternalNBButton1, 1, 1);
    layout->addLayout(choice);
    layout->addWidget(line(this));
    layout->addWidget(UseIndexForOglavlCheckBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OkButton1, CancelButton1, HelpButton1})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // Label3 and Label4 change their text while the dialog is open; the fixed constraint makes the
    // window follow their size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked comes only from the user, not from setChecked, so code that checks a radio button
    // must call UpdateLabels itself, as FormActivate does.
    connect(TekNBRadioButton1, &QRadioButton::clicked, this, [this] { UpdateLabels(); });
    connect(ExternalNBRadioButton1, &QRadioButton::clicked, this, [this] { UpdateLabels(); });
    connect(SelectRayonButton1, &QPushButton::clicked, this, [this] { SelectRayonButton1Click(); });
    connect(ExternalNBButton1, &QPushButton::clicked, this, [this] { ExternalNBButton1Click(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

// Must come before Execute, which reads the settings from sIniFile. The third and fourth lines are
// only a start: UpdateLabels rewrites both labels once the stored choice is known.
void TCalcSredCenaDialog1::SetParams(const QString& iniFile, const RegionState::sRayon& rayonBase, const QString& line1,
                                     const QString& line2, const QString& line3, const QString& line4)
{
    sIniFile = iniFile;
    sRayonBase = rayonBase;
    Label1->setText(line1);
    Label2->setText(line2);
    Label3->setText(line3);
    Label4->setText(line4);
    // Label3 is overwritten while the external base is selected; this copy brings the text back
    // when the user returns to the current base.
    sTekNBText = line3;
}

// After "Принять" the region is that of the chosen side, because OkButton1Click copies sRayonBase
// into sRayon2 for the current base. sInstall2 is filled in either case, so the external flag
// tells whether it counts.
TCalcSredCena::Answer TCalcSredCenaDialog1::GetParams() const
{
    return {UseIndexForOglavlCheckBox1->isChecked(), sRayon2, ExternalNBRadioButton1->isChecked(), sInstall2};
}

int TCalcSredCenaDialog1::Execute()
{
    FormActivate();
    return ui::execDialog(*this);
}

// Loads the stored answers once. A second call returns at once and so does not replace choices the
// user has already made.
void TCalcSredCenaDialog1::FormActivate()
{
    if (m_filled)
        return;
    m_filled = true;
    const TCalcSredCena::Stored stored = TCalcSredCena::Read(sIniFile);
    UseIndexForOglavlCheckBox1->setChecked(stored.UseIndexForOglavl);
    (stored.UseExternalNB ? ExternalNBRadioButton1 : TekNBRadioButton1)->setChecked(true);
    sInstall2 = stored.Install2;
    sRayon2 = stored.Rayon2;
    // Needed after the radio button and both external fields are set, since the labels and the
    // enabled buttons depend on all of them.
    UpdateLabels();
}

// Brings labels and buttons in line with the selected base. Only the chooser of the selected side
// is enabled, so the other side's data cannot be changed by a click.
void TCalcSredCenaDialog1::UpdateLabels()
{
    const bool external = ExternalNBRadioButton1->isChecked();
    SelectRayonButton1->setEnabled(!external);
    ExternalNBButton1->setEnabled(external);
    Label3->setText(external ? TCalcSredCena::ExternalNBText(sInstall2) : sTekNBText);
    Label4->setText(TCalcSredCena::RayonBaseText(external ? sRayon2 : sRayonBase));
}

// Only the region can have changed and the button works only for the current base, so Label4 alone
// is rewritten.
void TCalcSredCenaDialog1::SelectRayonButton1Click()
{
    if (TCalcSredCena::ChooseRayonBase(m_form, m_regions, sRayonBase))
        Label4->setText(TCalcSredCena::RayonBaseText(sRayonBase));
}

// Both the base and its region may be new, so both labels are rebuilt. A false result leaves the
// labels alone.
void TCalcSredCenaDialog1::ExternalNBButton1Click()
{
    if (TCalcSredCena::ChooseExternalNB(m_form, m_bases, m_regions, sInstall2, sRayon2))
        UpdateLabels();
}

void TCalcSredCenaDialog1::OkButton1Click()
{
    const bool external = ExternalNBRadioButton1->isChecked();
    // An external base needs to be chosen before it can be accepted; the return keeps the dialog
    // open and the settings unwritten.
    if (external && !TCalcSredCena::ExternalChosen(sInstall2, sRayon2)) {
        ui::messageBox(QStringLiteral("Не выбрана внешняя НБ!"), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return;
    }
    // Written before sRayon2 is replaced below. With the current base accepted, the file thus
    // keeps the region of the external base for the next time, while GetParams returns the current
    // base's region. In the reverse order the stored external base would be paired with a region
    // of the current one.
    TCalcSredCena::Write(sIniFile, {UseIndexForOglavlCheckBox1->isChecked(), external, sInstall2, sRayon2});
    if (!external)
        sRayon2 = sRayonBase;
    accept();
}
