/*
 * Runs one price-file check on a temporary CenaFileCheck, passing the protocols by address.
 */
#include "pricechecks/InstallPriceChecks.h"

#include "pricechecks/CenaFileCheck.h"

void RunCenaFileCheck(TForm1& form, int kind, ViewDialogPort& files, CenaOptionsPort& options, Protocols& protocols)
{
    CenaFileCheck(form).CheckCenaFiles(kind, files, options, &protocols);
}
