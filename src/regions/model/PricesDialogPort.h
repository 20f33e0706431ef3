#pragma once
// The dialogs the region and price commands run. The Qt dialogs implement it
// in ui/; tests script it.

class PricesDialogPort {
public:
    virtual ~PricesDialogPort() = default;

    // The region chooser SelectRayonDialog1 over the base in TForm1::Install:
    // 1 chosen (CurRayon set), 0 Back, -1 Cancel (CurRayon unchanged).
    virtual int runSelectRayonDialog() = 0;
    // The zone chooser SelectZonaDialog1 of that base (CurRayon already set):
    // 1 chosen (ZonaState set, or emptied when the base has no zones listed),
    // 0 Back, -1 Cancel.
    virtual int runSelectZonaDialog() = 0;
};
