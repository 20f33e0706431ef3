#include "priceimport/TForm1PriceUnits.h"

#include "core/ClGetKod.h"
#include "ground/TForm1.h"
#include "positions/TForm1PozNames.h"

QString TForm1PriceUnits::GetEdIzmByKod(const QString& code)
{
    QString kod = code.trimmed();
    if (kod.isEmpty() || !m_form.CommonDll)
        return {};
    kod[0] = kod[0].toUpper();
    const QString& baseType = m_form.Install.TipNB;
    ClGetKod::Parts parts;
    if (!ClGetKod(*m_form.CommonDll, baseType)
             .SplitKod(kod, baseType.isEmpty() ? '\0' : baseType.at(0).toLatin1(), false, parts))
        return {};
    return TForm1PozNames(m_form).GetEdIzmPoz({parts.tip, parts.sbor, parts.tabl, parts.poz});
}
