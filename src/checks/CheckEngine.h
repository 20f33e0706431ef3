#pragma once
// The engine of the numbered checks: the common set-up questions, the walk
// over ZEN\o_poz.dbf in TSTPR_IND order (the first row of each position, one
// counter step a record, progress and cancel at each new whole percentage),
// the type filter, the protocol and the display of the result. The window's
// current record, resource rows and region are as they were afterwards.

#include "checks/BaseCheck.h"
#include "checks/CheckPorts.h"

#include <QByteArrayView>

class Protocols;
class TForm1;

class CheckEngine {
public:
    CheckEngine(TForm1& form, const CheckPorts& ports) : m_form(form), m_ports(ports) {}

    // How a run ended.
    enum class Outcome { NotStarted, Failed, Cancelled, Success, Text, Grid };
    // Runs a check and shows its result through `protocols` (none: nothing shown).
    Outcome Run(BaseCheck& check, Protocols* protocols);
    // Runs the check of a number from the registry; NotStarted for an unknown one.
    Outcome RunCheckNB(int number, Protocols* protocols);

    // The end of a run that wrote a text protocol: the success note when it
    // found nothing, else the text (nothing shown without `protocols`).
    static Outcome Show(const CheckProtocol& protocol, Protocols* protocols);

    // The title of the findings grid of a check: its protocol's heading line
    // without the closing period.
    static QString GridCaption(const QString& phrase);

    // Whether a position of a type letter (OEM, as stored) is examined.
    static bool Passes(CheckFilter filter, QByteArrayView tipOem, bool transport, bool asksTransport);

private:
    TForm1& m_form;
    CheckPorts m_ports;
};
