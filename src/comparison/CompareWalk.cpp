/*
 * Builds the heading text of the protocol and decides for one base row whether the comparison
 * takes it. Both functions work from their arguments alone and keep no state. The filter tests run
 * in a fixed order, from type letter through version, material and status to the switch of the
 * row's kind, and the first one that applies decides.
 */
#include "comparison/CompareWalk.h"

#include "core/WResurs.h"

QString ComparisonHeading(const HeadingBase& current, const HeadingBase& second, const CompareSettings& s)
{
    QString heading = QStringLiteral("Протокол проверки значений параметров соответствующих нормативов\n");
    heading += QStringLiteral("текущей НБ ") + current.name.trimmed() + QStringLiteral(" район ") + current.rayonKod +
               QStringLiteral(": ") + current.rayonName + u'\n';
    heading += QStringLiteral("по исходной НБ ") + second.name.trimmed() + QStringLiteral(" район ") + second.rayonKod +
               QStringLiteral(": ") + second.rayonName + u'\n';
    // The tolerance only when one was given.
    if ((s.CompareCena || s.CompareSost) && !s.ProcentCena.trimmed().isEmpty()) {
        heading += s.VidKoeffPrc == 0 ? QStringLiteral("с процентом расхождения цен: ") + s.ProcentCena + u'%'
                                      : QStringLiteral("с коэффициентом: ") + s.ProcentCena;
    }
    return heading + QStringLiteral("\n\n");
}

bool PassesFilters(const WalkRow& row, const CompareSettings& s, const QStringList& versions, const QString& baseType)
{
    // The type letter is tested here but the display code further down, so a row of an accepted
    // type whose code fits none of the five kinds reaches the last line and is compared whatever
    // the kind switches say.
    if (!(WResurs::IsKodGroupE(row.tip) || WResurs::IsTrud(row.tip) || WResurs::IsMaterial(row.tip) ||
          WResurs::IsMashina(row.tip) || WResurs::IsKodP(row.tip)))
        return false;
    if (s.CheckVersion && !VersionPasses(versions, row.version))
        return false;
    if (s.CheckMaterialsCxxx_9xxx && WResurs::IsGesnMaterial9(row.kod, baseType))
        return false;
    // Trimmed, so that a status padded with blanks still equals the single letter.
    const QString status = row.status.trimmed();
    if (s.NoUsedKorzina && status == QStringLiteral("К"))
        return false;
    if (s.NoUsedZayavka && status == QStringLiteral("З"))
        return false;
    if (WResurs::IsKodGroupE(row.kod))
        return s.CheckEdRaszenka;
    if (WResurs::IsMaterial(row.kod))
        return s.CheckMaterials;
    if (WResurs::IsTrud(row.kod))
        return s.CheckZatTruda;
    if (WResurs::IsMashina(row.kod))
        return s.CheckMech;
    if (WResurs::IsKodP(row.kod))
        return s.CheckPreskurant;
    return true;
}
