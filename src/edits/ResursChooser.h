#pragma once
// The resource chooser TResursDialog1 the commands open to pick a position
// of a base by code or by name; the norm attribute dialogs (attributes/ui)
// provide it. Without a provider nothing is chosen.

#include <QString>

// What the chooser is prepared with (SetParams): the base it reads, the
// letters it offers and the code it opens on.
struct ResursDialogParams {
    QString BaseFolder; // with a trailing separator; the table is ZEN/o_poz.dbf there
    QString TipNB;
    bool TipC = true; // С and П
    bool TipX = true;
    bool TipZ = true;
    QString IniFileName;
    bool TipT = false;
    QString Search; // the initial code; blank: none
};

class ResursChooser {
public:
    virtual ~ResursChooser() = default;
    // True on OK with the chosen display code.
    virtual bool ResursDialog(const ResursDialogParams& params, QString& kod) = 0;
};
