#include "pricechecks/InstallPriceChecks.h"

#include "checks/InstallChecks.h"
#include "collections/Protocols.h"
#include "ground/Installation.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "pricechecks/CenaFileCheck.h"

void RequirePriceCheckPorts(Installation& in)
{
    in.require<Protocols>();
    in.require<NumberedChecks>();
}

void RunCenaFileCheck(TForm1& form, int kind, ViewDialogPort& files, CenaOptionsPort& options)
{
    CenaFileCheck(form).CheckCenaFiles(kind, files, options, &PartOf<PortTable>(form).Get<Protocols>());
}
