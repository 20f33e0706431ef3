/*
 * Splits the fixed labour code into key parts, using the first letter of the state's TipNB, and
 * looks that position up for its unit and presence.
 */
#include "priceimport/MachinistLabour.h"

#include "basefiles/TForm1Lookups.h"
#include "core/ClGetKod.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

const QString MachinistLabour::kKod = QStringLiteral("З1000-0001");

MachinistLabour MachinistLabour::Of(TForm1& form)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    MachinistLabour m;
    const QString& type = state.Install.TipNB;
    ClGetKod::Parts parts;
    // A code that does not split returns the defaults: an empty key and inBase false, with no
    // lookup.
    if (!TForm1KodNormativa(form).ParseKod(kKod, type.isEmpty() ? 0 : type.at(0).toLatin1(), false, parts))
        return m;
    m.key = PositionKey(parts.tip, parts.sbor, parts.tabl, parts.poz);
    TForm1Lookups(form).GetPositionNaim(m.key, m.kei, m.inBase);
    return m;
}
