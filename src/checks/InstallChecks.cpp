#include "checks/InstallChecks.h"

#include "checks/CheckEngine.h"
#include "collections/Protocols.h"
#include "ground/TForm1.h"

void RunCheckItem(TForm1& form, int number)
{
    CheckEngine(form).RunCheckNB(number, form.Ports.Find<Protocols>());
}
