#pragma once
// The price checks' commands.

class CenaOptionsPort;
class Protocols;
class TForm1;
class ViewDialogPort;

// A price-file check of `kind`, its result shown through `protocols`.
void RunCenaFileCheck(TForm1& form, int kind, ViewDialogPort& files, CenaOptionsPort& options, Protocols& protocols);
