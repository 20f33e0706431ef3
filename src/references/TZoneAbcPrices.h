#pragma once
// The prices of local (ABC) materials in a zone: the zone file
// ZON\<RAYON>-<ZONA>.dbf keeps a coefficient (INDEX_1) per ABC code, by which
// the region's base price in ZEN\z_poz_a.dbf (C5_R<RAYON>) is multiplied.
// Prices and coefficients are texts of at most six characters, packed.

#include <QByteArray>
#include <QString>
#include <QStringList>

class TCommonDLL;

namespace dbf {
class Table;
}

class TZoneAbcPrices {
public:
    // `zone` and `prices` on their tag TS_INDEX (TIP+SBOR).
    TZoneAbcPrices(const TCommonDLL& dll, dbf::Table& zone, dbf::Table& prices, const QString& rayon)
        : m_dll(dll), m_zone(zone), m_prices(prices), m_rayon(rayon)
    {
    }

    static constexpr int kWidth = 6;
    // "А" and the digits of the zone record's SBOR.
    QString VisibleCode() const;
    // The zone record's coefficient, and the base price of its code in the
    // region ("" when there is none); the estimate price is their product.
    QString Coefficient() const;
    QString BasePrice(const QByteArray& key) const;
    QString EstimatePrice() const;

    // The coefficient of a typed estimate price over a base price, rounded
    // half away from zero to two decimals; empty when the base price is
    // empty or zero.
    static QString CoefficientOf(long double price, const QString& basePrice);
    // Why a typed value cannot be stored, in the words of the check of typed
    // numbers (core/TypedNumber.h) naming `field`: not a number, or longer
    // than six characters; empty when it can.
    static QString Refusal(const QString& typed, const QString& field = QStringLiteral("Сметная цена"));

    // Writes the coefficient of the estimate price typed for the zone row of
    // `key`; empty, or the boxes that say why nothing was written: a code
    // without a base price record "непредвиденная ошибка" and "Значение не
    // найдено", one whose base price is empty or zero the second alone. An
    // empty price clears the coefficient (six packed blanks).
    QStringList SetPrice(const QByteArray& key, const QString& typed);
    // The coefficient itself; empty, or why nothing was written (a zone
    // without the row: "непредвиденная ошибка").
    QString SetCoefficient(const QByteArray& key, const QString& typed);
    // Adds the code with its price (a base price written where the region
    // has none, the coefficient then 1.0); empty, or why nothing was written.
    QString Add(const QByteArray& key, const QString& price);
    // The zone row of the key deleted; the base price stays.
    bool Delete(const QByteArray& key);

    // The key of a visible code: the digits after "А", left-padded to six, packed.
    QByteArray Key(const QString& visible) const;

private:
    bool seekZone(const QByteArray& key) const;
    QString storeCoefficient(const QByteArray& key, const QString& value);
    bool seekPrices(const QByteArray& key) const;
    QByteArray pack(const QString& text) const;
    QString unpack(const QByteArray& packed) const;
    QString priceField() const { return QStringLiteral("C5_R") + m_rayon; }

    const TCommonDLL& m_dll;
    dbf::Table& m_zone;
    dbf::Table& m_prices;
    QString m_rayon;
};
