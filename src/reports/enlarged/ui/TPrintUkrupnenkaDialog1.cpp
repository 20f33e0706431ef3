/*
 * Gathers the contents choice and the check box for a print and closes as accepted only once a
 * choice exists. The settings path must be set before the dialog is shown, because the first show
 * event reads the check box from it; the chooser callback must be there before its button is of
 * use. The choice is held in m_choice, the panel merely displays it, and m_chosen decides whether
 * "Принять" goes through.
 */
#include "reports/enlarged/ui/TPrintUkrupnenkaDialog1.h"

#include "core/WIniFile.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using ui::named;

namespace {

const QString kSection = QStringLiteral("ParametersForModuleB8");
const QString kKey = QStringLiteral("NoPrintFirstPosition");

} // namespace

TPrintUkrupnenkaDialog1::TPrintUkrupnenkaDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PrintUkrupnenkaDialog1"));
    setWindowTitle(QStringLiteral("Параметры для печати сборников"));
    resize(506, 141);
    auto* group = named(new QGroupBox, "GroupBox1");
    OglavlSpeedButton1 = named(new QPushButton(QStringLiteral("Выбор оглавления >>")), "OglavlSpeedButton1");
    OglavlenieNamePanel1 = named(new QLabel, "OglavlenieNamePanel1");
    OglavlenieNamePanel1->setFrameShape(QFrame::Panel);
    OglavlenieNamePanel1->setFrameShadow(QFrame::Sunken);
    OglavlenieNamePanel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    NoPrintFirstPosition =
        named(new QCheckBox(QStringLiteral("Не печатать первую позицию оглавления")), "NoPrintFirstPosition");
    // A provisional state: the first activation replaces it with the stored setting.
    NoPrintFirstPosition->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(OglavlSpeedButton1);
    row->addWidget(OglavlenieNamePanel1, 1);
    auto* inner = new QVBoxLayout(group);
    inner->addLayout(row);
    inner->addWidget(NoPrintFirstPosition);

    AddButton1 = named(new QPushButton(QStringLiteral("Принять")), "AddButton1");
    CancelButton1 = named(new QPushButton(QStringLiteral("Отменить")), "CancelButton1");
    HelpButton1 = named(new QPushButton(QStringLiteral("Справка")), "HelpButton1");
    // Qt makes push buttons in a dialog auto-default, which lets Enter click one; with this off,
    // Enter does not pick any of these four.
    for (QPushButton* b : {AddButton1, CancelButton1, HelpButton1, OglavlSpeedButton1})
        b->setAutoDefault(false);
    QHBoxLayout* buttons = ui::RightAlignedRow({AddButton1, CancelButton1, HelpButton1}, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(OglavlSpeedButton1, &QPushButton::clicked, this, &TPrintUkrupnenkaDialog1::OglavlSpeedButton1Click);
    connect(AddButton1, &QPushButton::clicked, this, &TPrintUkrupnenkaDialog1::AddButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TPrintUkrupnenkaDialog1::SetOglavlenie(const Choice& choice)
{
    m_choice = choice;
    showChoice();
    // The flag is raised here but not lowered, so setting a blank choice later does not undo an
    // earlier one. Trimming matters because captions from the chooser start with a blank.
    if (!OglavlenieNamePanel1->text().trimmed().isEmpty())
        m_chosen = true;
}

void TPrintUkrupnenkaDialog1::showChoice()
{
    OglavlenieNamePanel1->setText(m_choice.Caption);
    OglavlenieNamePanel1->setToolTip(m_choice.Hint);
}

bool TPrintUkrupnenkaDialog1::GetNoPrintFirstPosition() const
{
    return NoPrintFirstPosition->isChecked();
}

void TPrintUkrupnenkaDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TPrintUkrupnenkaDialog1::FormActivate()
{
    // A dialog can be shown more than once; without this guard a second show would overwrite the
    // user's tick with the stored value.
    if (m_activated)
        return;
    m_activated = true;
    bool skip = false;
    WIniFile().ReadBool(m_iniFile, kSection, kKey, skip);
    NoPrintFirstPosition->setChecked(skip);
}

void TPrintUkrupnenkaDialog1::OglavlSpeedButton1Click()
{
    // The chooser fills a local copy, so a refusal, or having no chooser at all, leaves the
    // current choice and the panel alone.
    Choice choice;
    if (!ChooseOglavl || !ChooseOglavl(choice))
        return;
    m_choice = choice;
    m_chosen = true;
    showChoice();
}

bool TPrintUkrupnenkaDialog1::FormCloseQuery()
{
    // Asked by AddButton1Click alone; "Отменить" goes straight to reject and closes without a
    // choice.
    if (m_chosen)
        return true;
    ui::messageBox(QStringLiteral("Не выбрано оглавление!"), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1,
                   true);
    return false;
}

void TPrintUkrupnenkaDialog1::AddButton1Click()
{
    if (!FormCloseQuery())
        return;
    WIniFile().WriteBool(m_iniFile, kSection, kKey, NoPrintFirstPosition->isChecked(), true);
    accept();
}

void TPrintUkrupnenkaDialog1::keyPressEvent(QKeyEvent* event)
{
    // Keys that TakeDialogKey claims stop here, and the rest get the usual QDialog handling.
    if (!ui::TakeDialogKey(*this, *event))
        QDialog::keyPressEvent(event);
}
