#pragma once
// WNormBaseInfo: the kind of a normative base from its base type code.
// Each predicate compares the whole code exactly, case included.

#include <QString>

class WNormBaseInfo {
public:
    WNormBaseInfo();

    QString Description;

    static bool IsMtsn(const QString& baseType);     // "M"
    static bool IsGesn(const QString& baseType);     // "G"
    static bool IsBase4(const QString& baseType);    // "4"
    static bool IsBase1or9(const QString& baseType); // "1" or "9"
};
