/*
 * Decides, from the check boxes alone, which controls of the parameters dialog are usable, and
 * checks the tolerance text on acceptance. EnabledControls works from the outside in: the kind
 * boxes enable the comparisons, and a comparison both checked and enabled enables its details.
 * Nothing is kept between calls, so the whole result is computed anew for each state.
 */
#include "comparison/CompareParamsRules.h"

CompareParamsEnabled EnabledControls(const CompareSettings& c)
{
    CompareParamsEnabled e;
    e.kindPicture = {c.CheckEdRaszenka, c.CheckMaterials, c.CheckMech, c.CheckZatTruda, c.CheckPreskurant};
    const bool anyKind = c.CheckEdRaszenka || c.CheckMaterials || c.CheckMech || c.CheckZatTruda || c.CheckPreskurant;
    e.materialsCxxx9xxx = c.CheckMaterials;
    // Has to precede the "on" values below, which read these flags: with no kind checked, a ticked
    // CompareName does not enable its cleaning.
    e.ok = e.compareCena = e.compareSost = e.compareName = e.compareEdIzm = e.compareOpred = e.compareKodOKP =
        e.compareAlterSourceKod = e.compareVersion = e.outputResursNotInOthersNB = e.inputInProtocolZeroCena =
            e.addDeleteVedZeroInKod = e.useFileSootEtal = e.noUsedKorzina = e.noUsedZayavka = e.checkVersion = anyKind;
    // "On": checked and enabled.
    const bool nameOn = c.CompareName && e.compareName;
    const bool edIzmOn = c.CompareEdIzm && e.compareEdIzm;
    const bool cenaOn = c.CompareCena && e.compareCena;
    const bool sostOn = c.CompareSost && e.compareSost;
    e.chistkaName = nameOn;
    e.chistkaEdIzm = e.noUchetKratnyeEdIzm = e.noUseLastComma = edIzmOn;
    e.compareSostavRabot = e.compareTableName = c.CheckEdRaszenka;
    e.chistkaSostavRabot = c.CompareSostavRabot && e.compareSostavRabot;
    // Contents comparison does not depend on the kinds, so it enables table cleaning even when
    // none is checked.
    e.chistkaTable = (c.bCompareTableName && e.compareTableName) || c.bCompareOglavl;
    e.version = anyKind && c.CheckVersion;
    const bool anyComparison = c.CompareCena || c.CompareSost || c.CompareName || c.CompareEdIzm ||
                               c.CompareSostavRabot || c.CompareOpred || c.CompareKodOKP || c.CompareAlterSourceKod ||
                               c.CompareVersion || c.OutputResursNotInOthersNB || c.bCompareTableName ||
                               c.bCompareOglavl;
    // A kind alone gives nothing to compare: with only CheckMech set, ok turns from true to false.
    // Options such as InputInProtocolZeroCena do not count as comparisons.
    if (anyKind && !anyComparison)
        e.ok = false;
    e.compareKodGSMMasine = c.CheckMech && sostOn;
    e.compareRublSost = sostOn;
    e.tolerance = cenaOn || sostOn;
    e.compareOnlyC1 = cenaOn && (c.CheckEdRaszenka || c.CheckMaterials || c.CheckMech);
    return e;
}

QString ToleranceWarning(const QString& text, ToleranceItem item)
{
    // Text without a leading number reads as 0, which passes as a percentage but fails as a
    // coefficient; 1 fails there too, 1.05 passes. With no kind chosen any text is accepted.
    const long double n = ToleranceNumber(text.trimmed());
    if (item == ToleranceItem::Percent && (n < -1e-8L || n > 100))
        return QStringLiteral("Значение процента должно быть больше или равно 0 и меньше или равно 100!");
    if (item == ToleranceItem::Coefficient && n <= 1)
        return QStringLiteral("Значение коэффициента должно быть больше 1!");
    return QString();
}
