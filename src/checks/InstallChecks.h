#pragma once
// The base checks' commands: the engine run for a number, its result shown
// through the port Protocols.

#include "checks/CheckPorts.h"

class Installation;
class TForm1;

// The ports the checks cannot work without, declared by their install.
void RequireCheckPorts(Installation& in);

// "Пр&оверка"'s numbered check: the engine over the registry's check.
void RunCheckItem(TForm1& form, const CheckPorts& ports, int number);

// A check of the base as a whole, its result shown through the port Protocols.
using BaseCheckCommand = void (*)(TForm1& form, Protocols* protocols);
void RunBaseCheckItem(TForm1& form, const CheckPorts& ports, BaseCheckCommand command);

// The numbered checks run by number from another subsystem's menu; the
// checks' install provides it.
class NumberedChecks {
public:
    virtual ~NumberedChecks() = default;
    virtual void RunCheckNB(int number) = 0;
};
