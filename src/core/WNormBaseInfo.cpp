#include "core/WNormBaseInfo.h"

WNormBaseInfo::WNormBaseInfo() : Description(QStringLiteral("Класс WNormBaseInfo")) {}

bool WNormBaseInfo::IsMtsn(const QString& baseType)
{
    return baseType == u"M";
}

bool WNormBaseInfo::IsGesn(const QString& baseType)
{
    return baseType == u"G";
}

bool WNormBaseInfo::IsBase4(const QString& baseType)
{
    return baseType == u"4";
}

bool WNormBaseInfo::IsBase1or9(const QString& baseType)
{
    return baseType == u"1" || baseType == u"9";
}
