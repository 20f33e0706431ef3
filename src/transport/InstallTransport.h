#pragma once
// The headless half of the transport calculations: the book as a picker of
// a calculation number for the contents filter and the position editor, and
// the transport costs of a material (TransportServices), over the
// subsystem's dialogs.

class Installation;
class TForm1;
class TransportDialogPort;

void InstallTransport(Installation& in, TransportDialogPort& dialogs, TForm1& form);
