#pragma once
// The ports the region commands cannot work without, handed to the install
// by the composition root once the calculation has installed (the regions
// install before it).

class CalculationDialogPort;
class RayonsPricingPort;

struct PricesPorts {
    CalculationDialogPort& calculation; // the reference region of the estimate prices by ratio
    RayonsPricingPort& rayonsPricing;   // the unit rates priced in every region of the list
};
