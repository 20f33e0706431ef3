/*
 * Edits a ParameterForCheckTransport through five check boxes. SetValues ticks them and Values
 * builds a fresh structure from them, so the boxes are the only place where the dialog keeps its
 * state. UpdateOkButton derives the accept button from that same structure and runs after each
 * change made by a click, by SetValues or by showing the dialog.
 */
#include "transport/ui/TParameterForCheckTransportCalcDialog1.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

TParameterForCheckTransportCalcDialog1::TParameterForCheckTransportCalcDialog1(QWidget* owner) : TransportDialog(owner)
{
    setObjectName(QStringLiteral("TParameterForCheckTransportCalcDialog1"));
    setWindowTitle(QStringLiteral("Параметры протокола"));
    auto* group = new QGroupBox(this);
    const auto box = [group](const char* name, const QString& text) {
        return ui::named(new QCheckBox(text, group), name);
    };
    CheckKTRCheckBox1 = box("CheckKTRCheckBox1",
                            QStringLiteral("Выводить в протокол позиции не имеющие номера транспортной калькуляции"));
    CheckClassGruzaCheckBox1 =
        box("CheckClassGruzaCheckBox1", QStringLiteral("Выводить в протокол позиции не имеющие класс груза"));
    CheckMassaBruttoCheckBox1 =
        box("CheckMassaBruttoCheckBox1", QStringLiteral("Выводить в протокол позиции не имеющие массу брутто"));
    CheckMassaBrutto_KodPredCheckBox1 =
        box("CheckMassaBrutto_KodPredCheckBox1",
            QStringLiteral("Выводить в протокол позиции не имеющие массу брутто и код ресурса представителя"));
    NoUsedCxxx_9xxxCheckBox1 =
        box("NoUsedCxxx_9xxxCheckBox1", QStringLiteral("Не учитывать ресурсы с кодом Сххх-9ххх"));
    auto* line = new QFrame(group);
    line->setFrameShape(QFrame::HLine);
    auto* boxes = new QVBoxLayout(group);
    // The list gives the order from top to bottom, with the line setting the last box apart. The
    // casts are needed because the check boxes and the frame have to share one element type.
    for (QWidget* w :
         {static_cast<QWidget*>(CheckKTRCheckBox1), static_cast<QWidget*>(CheckClassGruzaCheckBox1),
          static_cast<QWidget*>(CheckMassaBruttoCheckBox1), static_cast<QWidget*>(CheckMassaBrutto_KodPredCheckBox1),
          static_cast<QWidget*>(line), static_cast<QWidget*>(NoUsedCxxx_9xxxCheckBox1)})
        boxes->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1));
    // The button row must exist by now, since UpdateOkButton uses OkButton1. The last box is not
    // connected: it leaves resources out and asks for no kind of line, so ticking it does not bear
    // on the accept button.
    for (QCheckBox* b :
         {CheckKTRCheckBox1, CheckClassGruzaCheckBox1, CheckMassaBruttoCheckBox1, CheckMassaBrutto_KodPredCheckBox1})
        connect(b, &QCheckBox::clicked, this, [this] { UpdateOkButton(); });
    // Puts the boxes and the accept button into the state of a default structure, for callers that
    // never call SetValues.
    SetValues({});
}

void TParameterForCheckTransportCalcDialog1::SetValues(const ParameterForCheckTransport& values)
{
    CheckKTRCheckBox1->setChecked(values.bCheckKTR);
    CheckClassGruzaCheckBox1->setChecked(values.bCheckClassGruza);
    CheckMassaBruttoCheckBox1->setChecked(values.bCheckMassaBrutto);
    CheckMassaBrutto_KodPredCheckBox1->setChecked(values.bCheckMassaBrutto_KodPredstavitel);
    NoUsedCxxx_9xxxCheckBox1->setChecked(values.bNoUsedCxxx_9xxx);
    // setChecked does not emit clicked, so the connections do not fire here and the button has to
    // be updated by hand.
    UpdateOkButton();
}

ParameterForCheckTransport TParameterForCheckTransportCalcDialog1::Values() const
{
    // A new field of the structure needs a line here and one in SetValues, or it is lost between
    // the two.
    ParameterForCheckTransport v;
    v.bCheckKTR = CheckKTRCheckBox1->isChecked();
    v.bCheckClassGruza = CheckClassGruzaCheckBox1->isChecked();
    v.bCheckMassaBrutto = CheckMassaBruttoCheckBox1->isChecked();
    v.bCheckMassaBrutto_KodPredstavitel = CheckMassaBrutto_KodPredCheckBox1->isChecked();
    v.bNoUsedCxxx_9xxx = NoUsedCxxx_9xxxCheckBox1->isChecked();
    return v;
}

void TParameterForCheckTransportCalcDialog1::UpdateOkButton()
{
    OkButton1->setEnabled(Values().AnyLine());
}

void TParameterForCheckTransportCalcDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The boxes are public, and a caller may have ticked them directly without a click; the button
    // catches up before the user sees it.
    UpdateOkButton();
}
