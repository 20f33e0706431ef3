#pragma once
// The parameters of the material price calculation: the 21 keys of the
// section "TransportCalc" of the settings file, read and written one key a
// call in this order. A missing key keeps the default.

#include <QString>

namespace transport {

struct TransportCalcSettings {
    static inline const QString kSection = QStringLiteral("TransportCalc");

    int VidCena = 1; // 1 the estimate price from the release price, else the release price
    bool UseTRTekResurs = true;
    bool UseKTR = true;
    bool UseTRFromPredstavitel = false;
    bool UseMassaBForEdIzm = false;
    bool UseProcentFromTekResurs = false;
    bool UseProcentTR = false;
    bool UseUserProcentTR = false;
    int VidProcent = 0; // 0 the reference base, else the contents group
    bool CalcCenaIfTRZero = false;
    QString ProcentTR = QStringLiteral("10");
    bool ReplaceZeroCena = true;
    bool NoUsedCxxx_9xxx = true;
    QString aPathForEtalBase;
    QString aEtalBaseName;
    QString aEtalRayon;
    QString aEtalRayon_X;
    QString aEtalPoyas;
    bool SaveTrPrcInNB = false;
    bool SaveInProtocolZeroTR = false;
    bool NoUsedKorzina = false;

    void Read(const QString& iniFile);
    void Write(const QString& iniFile) const;

    // ProcentTR trimmed, read as a number (an empty or bad text gives 0).
    long double ProcentValue() const;

    bool operator==(const TransportCalcSettings&) const = default;
};

} // namespace transport
