#pragma once
// The ports the checks call, handed to their install by the composition root
// and from there to each run: the required ones as references, the optional
// ones as pointers.

class CalculationDialogPort;
class MaintenanceJobs;
class NrSpFileChoice;
class Protocols;
class SecondBaseChooser;
class TransportDialogPort;

struct CheckPorts {
    Protocols& protocols;              // the result of every check
    CalculationDialogPort& calcParams; // check 17's calculation parameters
    TransportDialogPort& transport;    // check 23's options
    SecondBaseChooser& secondBase;     // the control base of checks 21 and 25
    NrSpFileChoice& nrSpFile;          // check 19's file, asked by checks/ui
    // The maintenance jobs come with contentsjobs; without them "Удалить
    // неиспользуемые записи..." stays disabled and does nothing.
    MaintenanceJobs* maintenance = nullptr;
};
