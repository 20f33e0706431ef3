#pragma once
// New resource codes for lines of the converter: the mask dialog (the code
// start and the digits of the numbered block, kept in the settings file,
// section "GetKodResursForDiapasonDialog", key "LastBlockSymbolCount",
// default 4), then the capacity ranges of the open base after that start,
// the codes handed out already counted as used.

#include "attributes/TGetEmkosti.h"

#include <QString>

#include <vector>

class PriceImportDialogPort;
class TForm1;

class TForm1ResursKods {
public:
    using stTSTP = TGetEmkosti::stTSTP;

    TForm1ResursKods(TForm1& form, PriceImportDialogPort& port) : m_form(form), m_port(port) {}

    // Up to n codes of the run the user takes, appended to result, each with
    // its display code; kod becomes the trimmed start the user typed. The
    // number appended: 0 after a cancelled dialog or an empty start.
    int GenerateResursKods(QString& kod, int n, const std::vector<stTSTP>& taken, std::vector<stTSTP>& result);

private:
    TForm1& m_form;
    PriceImportDialogPort& m_port;
};
