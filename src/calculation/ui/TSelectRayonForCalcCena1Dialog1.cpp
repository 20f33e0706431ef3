/*
 * Lets the user name one reference region for a price calculation and hands it back to the caller.
 * SetParams comes first, because the nested chooser reads its regions from the folder stored
 * there. Each run of that chooser decides anew whether the dialog can be accepted, and a single
 * pick is copied into sRayonEtal. After an accepted run the caller takes the result through
 * GetEtalRayon.
 */
#include "calculation/ui/TSelectRayonForCalcCena1Dialog1.h"

#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/RegionState.h"
#include "platform/ui/MessageService.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A sunken label serving as a read-only field. The owner is its Qt parent and deletes it.
QLabel* panel(QWidget* owner, const QString& name)
{
    auto* p = new QLabel(owner);
    p->setObjectName(name);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setMinimumWidth(360);
    return p;
}

} // namespace

TSelectRayonForCalcCena1Dialog1::TSelectRayonForCalcCena1Dialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SelectRayonForCalcCena1Dialog1"));
    setWindowTitle(QStringLiteral("Выбор районов"));
    Label1 = new QLabel(QStringLiteral("Формула расчета текущей сметной цены для текущего района:"), this);
    Panel3 = panel(this, QStringLiteral("Panel3"));
    Panel3->setText(QStringLiteral(" CЦтек. текущего района = СЦтек. эталонного района * (СЦбаз. текущего района / "
                                   "СЦбаз. эталонного района)"));
    Label2 = new QLabel(QStringLiteral("Текущий район:"), this);
    TekRayonPanel1 = panel(this, QStringLiteral("TekRayonPanel1"));
    TekRayonPanel1->setAccessibleName(QStringLiteral("Текущий район"));
    Label3 = new QLabel(QStringLiteral("Эталонный район:"), this);
    EtalRayonPanel1 = panel(this, QStringLiteral("EtalRayonPanel1"));
    EtalRayonPanel1->setAccessibleName(QStringLiteral("Эталонный район"));
    SelectEtalRayonButton1 = new QPushButton(QStringLiteral("Выбор >>"), this);
    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    // sRayonEtal is still empty here, so accepting has to wait for a valid choice.
    OkButton1->setEnabled(false);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    for (QPushButton* b : {SelectEtalRayonButton1, OkButton1, CancelButton1, HelpButton1})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(TekRayonPanel1, 0, 1);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(EtalRayonPanel1, 1, 1);
    grid->addWidget(SelectEtalRayonButton1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OkButton1, CancelButton1, HelpButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Panel3);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The window follows the layout's size hint, so a long region name widens it; the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(SelectEtalRayonButton1, &QPushButton::clicked, this, [this] { SelectEtalRayonButton1Click(); });
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelectRayonForCalcCena1Dialog1::SetParams(const QString& pathNB, const QString& tekRayonName)
{
    sPathNB = pathNB;
    TekRayonPanel1->setText(u' ' + tekRayonName);
}

void TSelectRayonForCalcCena1Dialog1::SelectEtalRayonButton1Click()
{
    TSelectRayonsDialog1 chooser(this);
    chooser.SetParams(sPathNB, true, QString(), true);
    const bool accepted = chooser.Execute();
    // Withdrawn after every run of the chooser, a cancelled one included. The panel and sRayonEtal
    // keep the earlier region, but accepting it takes a new choice.
    OkButton1->setEnabled(false);
    if (!accepted)
        return;
    // The reference points into the local chooser, so the region is copied out before this method
    // returns.
    const std::vector<RegionState::sRayon>& chosen = chooser.Chosen();
    // One region is taken; two or more bring the warning; none leaves the button disabled without
    // a message.
    if (chosen.size() == 1) {
        OkButton1->setEnabled(true);
        sRayonEtal = chosen.front();
        EtalRayonPanel1->setText(u' ' + sRayonEtal.Naim.trimmed());
    } else if (chosen.size() > 1) {
        ui::messageBox(QStringLiteral("Необходимо выбрать только один эталонный район!"), windowTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    }
}
