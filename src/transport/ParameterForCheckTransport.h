#pragma once
// The options of check 23 of the base checks (materials whose transport
// parameters are incomplete): which gaps go into its protocol. Kept in the
// settings section ParameterForCheckTransport, one key a call.
//
// May call: WIniFile.

#include <QString>

class TransportDialogPort;

struct ParameterForCheckTransport {
    static const QString kSection; // "ParameterForCheckTransport"

    bool bCheckKTR = true;                         // no transport calculation number
    bool bCheckClassGruza = true;                  // no cargo class
    bool bCheckMassaBrutto = true;                 // no gross mass
    bool bCheckMassaBrutto_KodPredstavitel = true; // neither gross mass nor representative
    bool bNoUsedCxxx_9xxx = false;                 // resources "Сххх-9ххх" passed over

    // A missing key keeps the value it had.
    void Read(const QString& iniFile);
    void Write(const QString& iniFile) const;
    // The dialog's OK: at least one kind of protocol line asked for.
    bool AnyLine() const
    {
        return bCheckKTR || bCheckClassGruza || bCheckMassaBrutto || bCheckMassaBrutto_KodPredstavitel;
    }
    bool operator==(const ParameterForCheckTransport&) const = default;
};

// The options read from the settings file, shown in the options dialog and,
// when it is confirmed, written back; false (the settings unchanged) when not.
bool AskParameterForCheckTransport(TransportDialogPort& dialogs, const QString& iniFile,
                                   ParameterForCheckTransport& values);
