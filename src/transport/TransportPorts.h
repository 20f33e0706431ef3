#pragma once
// The ports the transport calculations are handed by the composition root.

class PricesDialogPort;
class Protocols;
class ResursChooser;
class SecondBaseChooser;

struct TransportPorts {
    SecondBaseChooser& secondBase; // the reference base of the two-base checks
    Protocols& protocols;          // the checks' and the price run's protocols
    PricesDialogPort& regions;     // the region of the settings' reference base
    ResursChooser& resources;      // the representative and the carriage norm chosen from the book
};
