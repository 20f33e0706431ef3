#pragma once
// The ports the calculation front end is handed by the composition root.

class PricesDialogPort;
class Protocols;

struct CalculationPorts {
    PricesDialogPort& regions; // the average price dialog's region chooser
    Protocols& protocols;      // the protocols of the opening and closing of rates
};
