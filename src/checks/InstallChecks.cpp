/*
 * Declares the ports the checks need, then runs a numbered check through a CheckEngine made for
 * that one call, or a whole-base check through its function pointer, which must not be null.
 */
#include "checks/InstallChecks.h"

#include "calculation/CalculationDialogPort.h"
#include "checks/CheckEngine.h"
#include "collections/Protocols.h"
#include "ground/Installation.h"
#include "secondbase/SecondBaseChooser.h"
#include "transport/TransportDialogPort.h"

void RequireCheckPorts(Installation& in)
{
    in.require<Protocols>();
    in.require<CalculationDialogPort>();
    in.require<TransportDialogPort>();
    in.require<SecondBaseChooser>();
}

void RunCheckItem(TForm1& form, const CheckPorts& ports, int number)
{
    CheckEngine(form, ports).RunCheckNB(number, &ports.protocols);
}

void RunBaseCheckItem(TForm1& form, const CheckPorts& ports, BaseCheckCommand command)
{
    command(form, &ports.protocols);
}
