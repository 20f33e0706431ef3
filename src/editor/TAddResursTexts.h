#pragma once
// The two number formats of the cost pages, each empty for a value whose
// magnitude is below 1e-8: short (at least two decimals) for money, long (at
// most seven decimals) for quantities and percentages.

#include "basefiles/TForm1Texts.h"
#include "editor/TAddResursCalc.h"

#include <QString>

#include <cmath>

namespace addresurs {

inline QString ShortText(long double v)
{
    return std::fabs(double(v)) >= 1e-8 ? TForm1Texts::FloatToStr2(v) : QString();
}

inline QString LongText(long double v)
{
    return std::fabs(double(v)) >= 1e-8 ? TAddResursCalc::LongFormat(v) : QString();
}

} // namespace addresurs
