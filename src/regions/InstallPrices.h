#pragma once
// The headless half of the prices by region: the region and zone choosers of
// the open-base wizard over the subsystem's dialogs, and the pricing the
// position editor asks for (the tariff grid of the current region; no norm
// is priced until the calculation front end provides its own). The choosers
// are also provided as PricesDialogPort for the dialogs of other subsystems.
// An opened base of kind "M" without R_KPRIV gets the field here, and the
// window's region list follows every change of rayon.dbf (InstallRegionLists).

class Installation;
class PricesDialogPort;

void InstallPrices(Installation& in, PricesDialogPort& dialogs);

// The region list of the window (TForm1::RayonList) is read again from every
// notice that names rayon.dbf: a command's, an undo's or a redo's.
void InstallRegionLists(Installation& in);
