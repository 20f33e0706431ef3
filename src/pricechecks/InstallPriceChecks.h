#pragma once
// The price checks' commands and the ports they cannot work without.

class CenaOptionsPort;
class Installation;
class TForm1;
class ViewDialogPort;

void RequirePriceCheckPorts(Installation& in);

// A price-file check of `kind`, its result shown through the port Protocols.
void RunCenaFileCheck(TForm1& form, int kind, ViewDialogPort& files, CenaOptionsPort& options);
