/*
 * Asks for one of two save scopes with a pair of radio buttons and exchanges the answer as a
 * number, 1 or 2. The caller may preset it with SetVid, runs Execute and reads GetVid; the state
 * lives in the buttons alone.
 */
#include "positions/ui/TSelectVidSaveSostavRabotDialog1.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSelectVidSaveSostavRabotDialog1::TSelectVidSaveSostavRabotDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SelectVidSaveSostavRabotDialog1"));
    setWindowTitle(QStringLiteral("Состав работ"));
    TekNormaRadioButton1 = new QRadioButton(QStringLiteral("Сохранить состав работ только для текущей нормы"), this);
    TableRadioButton1 = new QRadioButton(QStringLiteral("Сохранить состав работ для всей таблицы."), this);
    ui::Choice(this, {TekNormaRadioButton1, TableRadioButton1});
    TekNormaRadioButton1->setChecked(true);
    Label1 = new QLabel(QStringLiteral("При этом, если другие нормы таблицы имеют"), this);
    Label2 = new QLabel(QStringLiteral("индивидуальные составы работ, они будут утеряны."), this);
    // The labels continue the warning that belongs to the second choice, so a click on them must
    // reach eventFilter and select that choice.
    for (QLabel* l : {Label1, Label2})
        l->installEventFilter(this);
    QHBoxLayout* buttons = ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TekNormaRadioButton1);
    layout->addWidget(TableRadioButton1);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addLayout(buttons);
}

// Only 1 selects the current norm. Any other value selects the whole table, so after SetVid(0)
// GetVid returns 2.
void TSelectVidSaveSostavRabotDialog1::SetVid(int vid)
{
    (vid == 1 ? TekNormaRadioButton1 : TableRadioButton1)->setChecked(true);
}

int TSelectVidSaveSostavRabotDialog1::GetVid() const
{
    return TekNormaRadioButton1->isChecked() ? 1 : 2;
}

int TSelectVidSaveSostavRabotDialog1::Execute()
{
    return ui::execDialog(*this);
}

bool TSelectVidSaveSostavRabotDialog1::eventFilter(QObject* watched, QEvent* event)
{
    // The press is consumed here; other events of the labels go on to the base class.
    if ((watched == Label1 || watched == Label2) && event->type() == QEvent::MouseButtonPress) {
        TableRadioButton1->setChecked(true);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
