/*
 * Finds the unit of a base position by splitting its display code under the open base's rules and
 * looking the parts up.
 */
#include "priceimport/TForm1PriceUnits.h"

#include "core/ClGetKod.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "positions/TForm1PozNames.h"

QString TForm1PriceUnits::GetEdIzmByKod(const QString& code)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    QString kod = code.trimmed();
    if (kod.isEmpty() || !state.CommonDll)
        return {};
    kod[0] = kod[0].toUpper();
    const QString& baseType = state.Install.TipNB;
    ClGetKod::Parts parts;
    // With no base type set, '\0' is passed, because at(0) needs a non-empty string.
    if (!ClGetKod(*state.CommonDll, baseType)
             .SplitKod(kod, baseType.isEmpty() ? '\0' : baseType.at(0).toLatin1(), false, parts))
        return {};
    return TForm1PozNames(m_form).GetEdIzmPoz({parts.tip, parts.sbor, parts.tabl, parts.poz});
}
