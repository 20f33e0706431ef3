#pragma once
// The tree of a resource sample and of its additions against a previous
// edition: the root's RayonsCount, a region element a region (Is_Rayon "1"),
// then a resource element a line, each with one price child a region, all
// under the empty tag. Pure over the records given.

#include "core/CcReportElement.h"

#include <QString>

#include <vector>

namespace reporttree {

struct SampleRayon {
    QString name, code, date;
};

// A resource's two price components in one region; 0 for none.
struct SamplePrice {
    long double c1 = 0, c2 = 0;
};

struct SampleResurs {
    QString code, codeSrc, codeAlt, name, edIzm;
    std::vector<SamplePrice> prices; // one a region, in the regions' order
};

// A region's date: PERIOD_W for a current-price region (RAYON_BASE not
// blank), else the base's BaseCostDate.
QString SampleRayonDate(const QString& periodW, const QString& rayonBase, const QString& baseCostDate);

// A price component as the sample keeps it: below 1e-8 (the marker of none
// included) 0.
long double SamplePriceValue(long double value);

// RayonsCount and the region elements.
void AddSampleRayons(CcReportElement& root, const std::vector<SampleRayon>& rayons);
// A resource element: Code, CodeSrc, CodeAlt, Name, EdIzm, State when
// given; a child with C1 and C2 a price.
CcReportElement& AddSampleResurs(CcReportElement& root, const SampleResurs& resurs, const QString& state = {});

} // namespace reporttree
