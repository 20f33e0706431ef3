#pragma once
// The headless half of the transport calculations: the book as a picker of
// a calculation number for the contents filter (TransportServices), over the
// subsystem's dialogs.

class Installation;
class TransportDialogPort;

void InstallTransport(Installation& in, TransportDialogPort& dialogs);
