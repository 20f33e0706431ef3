/*
 * Writes a sample's regions and resources as children of one root. AddSampleRayons gives the
 * region elements and each AddSampleResurs call one resource, whose price children are matched to
 * the regions by position alone.
 */
#include "reports/library/tree/ResourceSample.h"

#include "core/WString.h"

namespace reporttree {

QString SampleRayonDate(const QString& periodW, const QString& rayonBase, const QString& baseCostDate)
{
    // A RAYON_BASE of blanks counts as empty.
    return rayonBase.trimmed().isEmpty() ? baseCostDate : periodW;
}

long double SamplePriceValue(long double value)
{
    // The test has no lower bound, so -5 becomes 0 just as 5e-9 does.
    return value < 1e-8L ? 0 : value;
}

void AddSampleRayons(CcReportElement& root, const std::vector<SampleRayon>& rayons)
{
    root.SetAttribute(QStringLiteral("RayonsCount"), QString::number(rayons.size()));
    for (const SampleRayon& r : rayons) {
        CcReportElement& e = root.AddChild(QString());
        e.SetAttribute(QStringLiteral("Is_Rayon"), QStringLiteral("1"));
        e.SetAttribute(QStringLiteral("Rayon_Name"), r.name);
        e.SetAttribute(QStringLiteral("Rayon_Code"), r.code);
        e.SetAttribute(QStringLiteral("Rayon_Date"), r.date);
    }
}

CcReportElement& AddSampleResurs(CcReportElement& root, const SampleResurs& resurs, const QString& state)
{
    CcReportElement& e = root.AddChild(QString());
    e.SetAttribute(QStringLiteral("Code"), resurs.code);
    e.SetAttribute(QStringLiteral("CodeSrc"), resurs.codeSrc);
    e.SetAttribute(QStringLiteral("CodeAlt"), resurs.codeAlt);
    e.SetAttribute(QStringLiteral("Name"), resurs.name);
    e.SetAttribute(QStringLiteral("EdIzm"), resurs.edIzm);
    if (!state.isEmpty())
        e.SetAttribute(QStringLiteral("State"), state);
    // Prices are written as given, without the cut of SamplePriceValue, and their number is not
    // compared with the number of regions.
    for (const SamplePrice& p : resurs.prices) {
        CcReportElement& c = e.AddChild(QString());
        c.SetAttribute(QStringLiteral("C1"), WString::FloatToStr(p.c1));
        c.SetAttribute(QStringLiteral("C2"), WString::FloatToStr(p.c2));
    }
    return e;
}

} // namespace reporttree
