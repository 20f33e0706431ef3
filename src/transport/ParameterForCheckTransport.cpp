/*
 * Loads and saves the five check options through one table that pairs each settings key with its
 * field, so reading and writing use the same names. The dialog function runs both around the
 * user's confirmation.
 */
#include "transport/ParameterForCheckTransport.h"

#include "core/WIniFile.h"
#include "transport/TransportDialogPort.h"

const QString ParameterForCheckTransport::kSection = QStringLiteral("ParameterForCheckTransport");

namespace {

struct Key {
    const char* name;
    bool ParameterForCheckTransport::*value;
};

// A new option needs a row here; without one it is neither read nor written.
constexpr Key kKeys[] = {
    {"bCheckKTR", &ParameterForCheckTransport::bCheckKTR},
    {"bCheckClassGruza", &ParameterForCheckTransport::bCheckClassGruza},
    {"bCheckMassaBrutto", &ParameterForCheckTransport::bCheckMassaBrutto},
    {"bCheckMassaBrutto_KodPredstavitel", &ParameterForCheckTransport::bCheckMassaBrutto_KodPredstavitel},
    {"bNoUsedCxxx_9xxx", &ParameterForCheckTransport::bNoUsedCxxx_9xxx},
};

} // namespace

void ParameterForCheckTransport::Read(const QString& iniFile)
{
    for (const Key& k : kKeys)
        WIniFile().ReadBool(iniFile, kSection, QLatin1String(k.name), this->*k.value);
}

void ParameterForCheckTransport::Write(const QString& iniFile) const
{
    for (const Key& k : kKeys)
        WIniFile().WriteBool(iniFile, kSection, QLatin1String(k.name), this->*k.value);
}

bool AskParameterForCheckTransport(TransportDialogPort& dialogs, const QString& iniFile,
                                   ParameterForCheckTransport& values)
{
    // The dialog works on a copy, so a cancel leaves the caller's values as they were. Those
    // values also serve as defaults for keys the settings lack.
    ParameterForCheckTransport shown = values;
    shown.Read(iniFile);
    if (!dialogs.runParameterForCheckTransportDialog(shown))
        return false;
    shown.Write(iniFile);
    values = shown;
    return true;
}
