#pragma once
// The capacity-range dialog of the open base behind F9 of the new-rate code
// box and of the position editor: a fresh TGetEmkostiDialog1 a run, over
// the dialog that asked.

#include "collections/CapacityRanges.h"

class QWidget;
class TForm1;

class CapacityRangeDialogs : public CapacityRanges {
public:
    CapacityRangeDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}

    bool GetEmkosti(const QString& startKod, QString& kod) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
