/*
 * Keeps the estimate price of a local material as a coefficient in the zone table and works it out
 * against the region's base price in the prices table. Both tables are sought by the same pair,
 * the ABC type and the packed code, and a successful seek leaves the table on the row that the
 * next read or write uses. A typed value that is not empty has its comma turned into a point and
 * passes Refusal before anything is written.
 */
#include "references/TZoneAbcPrices.h"

#include "core/Rounding.h"
#include "core/TCommonDLL.h"
#include "core/TypedNumber.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <cmath>

namespace {

// The filler of fields that hold no value; Add also compares a stored base price with it before
// unpacking that price.
const QByteArray kZoneEmpty("\x11\x11\x11", 3);

QByteArray abcTip()
{
    return CodePage::toOem(QStringLiteral("А"));
}

QString unexpected()
{
    return QStringLiteral("непредвиденная ошибка");
}

} // namespace

QByteArray TZoneAbcPrices::pack(const QString& text) const
{
    return PackFieldText(m_dll, text, kWidth);
}

QString TZoneAbcPrices::unpack(const QByteArray& packed) const
{
    return QString::fromLatin1(m_dll.Upacks_r(packed, kWidth)).trimmed();
}

// "А57" and "57" give the same key: the letter is dropped and the digits become "    57" before
// packing, the padded form by which both tables are sought.
QByteArray TZoneAbcPrices::Key(const QString& visible) const
{
    QString digits = visible.trimmed();
    if (digits.startsWith(u'А') || digits.startsWith(u'а'))
        digits = digits.mid(1).trimmed();
    return m_dll.Upacks_u(digits.rightJustified(kWidth, u' ').toLatin1());
}

QString TZoneAbcPrices::VisibleCode() const
{
    return QStringLiteral("А") + unpack(m_zone.FieldByName("SBOR").AsString());
}

bool TZoneAbcPrices::seekZone(const QByteArray& key) const
{
    return m_zone.FindKey({abcTip(), key});
}

bool TZoneAbcPrices::seekPrices(const QByteArray& key) const
{
    return m_prices.FindKey({abcTip(), key});
}

QString TZoneAbcPrices::Coefficient() const
{
    return unpack(m_zone.FieldByName("INDEX_1").AsString());
}

// Moves the prices table to the key. A missing row and a table without this region's column both
// give an empty text, and EstimatePrice is then empty too.
QString TZoneAbcPrices::BasePrice(const QByteArray& key) const
{
    if (!seekPrices(key) || !m_prices.FindField(priceField()))
        return {};
    return unpack(m_prices.FieldByName(priceField()).AsString());
}

QString TZoneAbcPrices::EstimatePrice() const
{
    const QString base = BasePrice(m_zone.FieldByName("SBOR").AsString());
    if (base.isEmpty())
        return {};
    const long double price = WString::StrToFloat(Coefficient()) * WString::StrToFloat(base);
    return WString::FloatToStr(rounding::halfAwayBinary(price, 2)).left(kWidth);
}

// A price of 150 over a base of 120 gives 1.25, and 8.35 over 10 gives 0.835, which becomes 0.84.
// The base is tested before the division, so zero is not divided by.
QString TZoneAbcPrices::CoefficientOf(long double price, const QString& basePrice)
{
    const long double base = WString::StrToFloat(basePrice);
    if (basePrice.trimmed().isEmpty() || base == 0)
        return {};
    // A quotient like 0.835 just under its half still goes up.
    return WString::FloatToStr(rounding::halfAwayNudged(price / base, 2));
}

QString TZoneAbcPrices::Refusal(const QString& typed, const QString& field)
{
    const QString t = QString(typed).replace(u',', u'.').trimmed();
    // Six characters of a text, as typed: no rounding.
    TypedNumber rule;
    rule.field = field;
    try {
        rule.Check(t);
    } catch (const ETypedNumber& e) {
        return e.Message();
    }
    if (t.size() > kWidth)
        return ETypedNumber(field, t, ETypedNumber::Why::TooLong).Message();
    return {};
}

QStringList TZoneAbcPrices::SetPrice(const QByteArray& key, const QString& typed)
{
    // Taken before Refusal, because here an empty text is a request to clear the coefficient and
    // not a number to be checked.
    if (typed.trimmed().isEmpty()) {
        const QString why = storeCoefficient(key, QString());
        return why.isEmpty() ? QStringList() : QStringList{why};
    }
    if (const QString why = Refusal(typed); !why.isEmpty())
        return {why};
    QStringList boxes;
    if (!seekPrices(key))
        boxes << unexpected();
    const QString coefficient = CoefficientOf(WString::StrToFloat(QString(typed).replace(u',', u'.')), BasePrice(key));
    if (coefficient.isEmpty())
        return boxes << QStringLiteral("Значение не найдено");
    // The quotient goes through the check of a typed coefficient as well, so one whose text is
    // longer than six characters is refused and the old coefficient stays.
    const QString why = SetCoefficient(key, coefficient);
    return why.isEmpty() ? QStringList() : QStringList{why};
}

QString TZoneAbcPrices::SetCoefficient(const QByteArray& key, const QString& typed)
{
    const QString value = QString(typed).replace(u',', u'.').trimmed();
    if (const QString why = Refusal(value, QStringLiteral("Коэффициент")); !why.isEmpty())
        return why;
    return storeCoefficient(key, value);
}

// Stores the value unchecked: SetCoefficient has checked it by then, and SetPrice passes an empty
// text to clear the field.
QString TZoneAbcPrices::storeCoefficient(const QByteArray& key, const QString& value)
{
    if (!seekZone(key))
        return unexpected();
    m_zone.Edit();
    m_zone.FieldByName("INDEX_1").SetAsString(pack(value));
    m_zone.Post();
    return {};
}

QString TZoneAbcPrices::Add(const QByteArray& key, const QString& price)
{
    const QString value = QString(price).replace(u',', u'.').trimmed();
    if (const QString why = Refusal(value); !why.isEmpty())
        return why;
    // Duplicates are turned away before the prices table is touched, so a refused code leaves no
    // base price behind.
    if (seekZone(key))
        return QStringLiteral("Такое значение уже есть");
    QString coefficient = QStringLiteral("1.0");
    if (seekPrices(key)) {
        dbf::Field& base = m_prices.FieldByName(priceField());
        // A base price that is filler, blank or zero cannot be divided by, so the typed price
        // becomes the base and the coefficient stays 1.0. With a base of 120 a typed 150 leaves
        // the base alone and gives 1.25.
        if (base.AsString() == kZoneEmpty || unpack(base.AsString()).isEmpty() ||
            WString::StrToFloat(unpack(base.AsString())) == 0) {
            m_prices.Edit();
            m_prices.FieldByName(priceField()).SetAsString(pack(value));
            m_prices.Post();
        } else {
            coefficient = CoefficientOf(WString::StrToFloat(value), unpack(base.AsString()));
        }
    } else {
        m_prices.Append();
        m_prices.FieldByName("TIP").SetAsString(abcTip());
        m_prices.FieldByName("SBOR").SetAsString(key);
        // Takes TIP and SBOR to be the first two fields. The rest get the filler, cut to the
        // field's size, and this region's price is written over it afterwards.
        for (int i = 2; i < m_prices.FieldCount(); ++i)
            m_prices.Fields(i)->SetAsString(kZoneEmpty.left(m_prices.Fields(i)->Size()));
        m_prices.FieldByName(priceField()).SetAsString(pack(value));
        m_prices.Post();
    }
    m_zone.Append();
    m_zone.FieldByName("TIP").SetAsString(abcTip());
    m_zone.FieldByName("SBOR").SetAsString(key);
    m_zone.FieldByName("SBOR_DO").SetAsString(kZoneEmpty);
    m_zone.FieldByName("INDEX_1").SetAsString(pack(coefficient));
    m_zone.Post();
    return {};
}

bool TZoneAbcPrices::Delete(const QByteArray& key)
{
    if (!seekZone(key))
        return false;
    m_zone.Delete();
    return true;
}
