#pragma once
// The control base of checks 21 and 25: a second normative base, only read,
// that the open base is tested against. The choice is asked each run
// ("Подключить для проверки эталонную базу?"), the base and region chosen
// last are offered again (settings sections Install2 and Rayon2, written
// after the chooser's OK, before the base opens). The open base itself is
// refused and the question asked again.
//
// May call: secondbase (WNormBase, SecondBase, the port SecondBaseChooser).

#include "secondbase/WNormBase.h"

#include <QString>

#include <memory>

class SecondBaseChooser;
class TForm1;

struct ControlBase {
    std::unique_ptr<WNormBase> base; // open only when connected
    bool connected = false;
    QString name, kod, naim; // the chosen base's name, its region code and name; empty unless connected

    // 1: the control base is open; 0: declined (the check runs without it);
    // -1: cancelled, or the base did not open (its box said why).
    int Connect(TForm1& form, SecondBaseChooser& chooser);
    // A check's set-up: false (nothing kept open) when Connect() gives -1.
    bool SetUp(TForm1& form, SecondBaseChooser& chooser)
    {
        if (Connect(form, chooser) >= 0)
            return true;
        base.reset();
        return false;
    }
};
