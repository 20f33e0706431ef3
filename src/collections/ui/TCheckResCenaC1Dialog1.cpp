/*
 * Builds a fixed column of check boxes and moves an Options record into them and back out. The
 * constructor leaves the boxes unticked, not at the defaults of Options, so SetOptions has to run
 * before the dialog is shown. GetOptions reports the ticks as they stand, those of disabled boxes
 * included. One box depends on another, and that link is refreshed on the toggle signal, in
 * SetOptions and again on show.
 */
#include "collections/ui/TCheckResCenaC1Dialog1.h"

#include "platform/ui/ButtonRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TCheckResCenaC1Dialog1::TCheckResCenaC1Dialog1(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Проверка наличия цены С1 у ресурсов"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Takes the field by reference, so one call creates the box, stores it in its field and
    // appends it to the layout; the order of the calls is the order on screen.
    auto box = [&](QCheckBox*& b, const char* name, const QString& caption) {
        b = new QCheckBox(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b);
    };
    box(MaterialsCheckBox1, "MaterialsCheckBox1", QStringLiteral("Материалы и оборудование"));
    box(MechCheckBox1, "MechCheckBox1", QStringLiteral("Машины и механизмы"));
    box(ZatTrudaCheckBox1, "ZatTrudaCheckBox1", QStringLiteral("Затраты труда"));
    box(NoUseOtkrResCheckBox1, "NoUseOtkrResCheckBox1", QStringLiteral("Не учитывать открытые ресурсы"));
    box(MaterialsCxxx_9xxxCheckBox1, "MaterialsCxxx_9xxxCheckBox1",
        QStringLiteral("Не учитывать материалы с обобщенными наименованиями"));
    MaterialsCxxx_9xxxCheckBox1->setToolTip(QStringLiteral("Сxxx-9xxx, С*-0000 (абстрактные, неуточненные)"));
    box(TekSbornikCheckBox1, "TekSbornikCheckBox1", QStringLiteral("Проверять только текущий сборник"));
    box(NoUsedKorzinaCheckBox1, "NoUsedKorzinaCheckBox1", QStringLiteral("Не учитывать корзиночные позиции"));
    box(NoUsedZayavkaCheckBox1, "NoUsedZayavkaCheckBox1", QStringLiteral("Не учитывать заявочные позиции"));
    ui::AddAcceptCancelHelp(this, layout, OkButton1, CancelButton1, HelpButton1);
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(MaterialsCheckBox1, &QCheckBox::toggled, this, &TCheckResCenaC1Dialog1::UpdateControls);
}

void TCheckResCenaC1Dialog1::SetOptions(const Options& o, bool tekSbornikEnabled)
{
    MaterialsCheckBox1->setChecked(o.Materials);
    MechCheckBox1->setChecked(o.Mech);
    ZatTrudaCheckBox1->setChecked(o.ZatTruda);
    NoUseOtkrResCheckBox1->setChecked(o.NoUseOtkrRes);
    MaterialsCxxx_9xxxCheckBox1->setChecked(o.MaterialsCxxx_9xxx);
    // The tick needs both flags: with tekSbornikEnabled false the box is cleared as well as
    // greyed, and GetOptions returns TekSbornik false even if true came in.
    TekSbornikCheckBox1->setChecked(tekSbornikEnabled && o.TekSbornik);
    TekSbornikCheckBox1->setEnabled(tekSbornikEnabled);
    NoUsedKorzinaCheckBox1->setChecked(o.NoUsedKorzina);
    NoUsedZayavkaCheckBox1->setChecked(o.NoUsedZayavka);
    // toggled is emitted only on a real change, so the dependent box is refreshed by hand in case
    // the materials tick stayed the same.
    UpdateControls();
}

TCheckResCenaC1Dialog1::Options TCheckResCenaC1Dialog1::GetOptions() const
{
    Options o;
    o.Materials = MaterialsCheckBox1->isChecked();
    o.Mech = MechCheckBox1->isChecked();
    o.ZatTruda = ZatTrudaCheckBox1->isChecked();
    o.NoUseOtkrRes = NoUseOtkrResCheckBox1->isChecked();
    o.MaterialsCxxx_9xxx = MaterialsCxxx_9xxxCheckBox1->isChecked();
    o.TekSbornik = TekSbornikCheckBox1->isChecked();
    o.NoUsedKorzina = NoUsedKorzinaCheckBox1->isChecked();
    o.NoUsedZayavka = NoUsedZayavkaCheckBox1->isChecked();
    return o;
}

void TCheckResCenaC1Dialog1::UpdateControls()
{
    // Only the enabled state follows the materials box. The tick is kept, so GetOptions can return
    // MaterialsCxxx_9xxx true together with Materials false.
    MaterialsCxxx_9xxxCheckBox1->setEnabled(MaterialsCheckBox1->isChecked());
}

void TCheckResCenaC1Dialog1::showEvent(QShowEvent* event)
{
    UpdateControls();
    QDialog::showEvent(event);
}
