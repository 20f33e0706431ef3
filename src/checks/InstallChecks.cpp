#include "checks/InstallChecks.h"

#include "calculation/CalculationDialogPort.h"
#include "checks/CheckEngine.h"
#include "collections/Protocols.h"
#include "ground/Installation.h"
#include "ground/TForm1.h"

void RequireCheckPorts(Installation& in)
{
    in.require<Protocols>();
    in.require<CalculationDialogPort>();
}

void RunCheckItem(TForm1& form, int number)
{
    CheckEngine(form).RunCheckNB(number, &form.Ports.Get<Protocols>());
}

void RunBaseCheckItem(TForm1& form, BaseCheckCommand command)
{
    command(form, &form.Ports.Get<Protocols>());
}
