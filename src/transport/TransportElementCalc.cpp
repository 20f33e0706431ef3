/*
 * Turns the texts of the element editor into a tariff and a transport cost for one unit of the
 * representative. CalcElement checks its input in a fixed order and stops at the first failure,
 * then takes one of three routes: a norm code built from table, class and distance, a code typed
 * by hand, or no tariff at all. The codes built here are only text; whether such a norm exists and
 * what it costs is answered by the lookup the caller passes in. Nothing is kept between calls.
 */
#include "transport/TransportElementCalc.h"

#include "basefiles/TForm1Texts.h"
#include "core/NumberText.h"
#include "core/Rounding.h"

#include <cmath>

namespace transport {
namespace {

const QString kRoad = QStringLiteral("А");
// The same letter is also compared with VID_TIP below, where it selects the Т coding and not the
// tractor category.
const QString kTractor = QStringLiteral("Т");

// Takes the roman numeral in Latin letters or the digit, so "III" and "3" both give 3. The match
// is exact, hence the caller trims first; 0 stands for an unknown class.
int ClassDigit(const QString& text)
{
    static const char* const names[][2] = {{"I", "1"}, {"II", "2"}, {"III", "3"}, {"IV", "4"}};
    for (int i = 0; i < 4; ++i)
        if (text == QLatin1String(names[i][0]) || text == QLatin1String(names[i][1]))
            return i + 1;
    return 0;
}

bool IsXCoding(const QString& vidTip)
{
    // The single blank matters because ReadPerevozki hands on an empty VID_TIP as one blank.
    return vidTip.isEmpty() || vidTip == QStringLiteral(" ") || vidTip == QStringLiteral("Х");
}

// Table "22": bands of 0.1 km below 1 km (the first 0.1), then of 0.5 km up
// to 10 km inclusive.
QString Table22Code(double d, QString& message)
{
    // The last part of the code is the band's upper edge in tenths of a km. The comparisons are
    // strict, so a distance on an edge belongs to the next band: 0.4 km gives 006 and 1.5 km gives
    // 020.
    int end = 0;
    if (d < 0.1)
        end = 1;
    else if (d < 1.0) {
        static const double upper[] = {0.2, 0.4, 0.6, 0.8, 1.0};
        for (double u : upper)
            if (d < u) {
                // Rounded and not cast, since a product such as 0.6 * 10 need not be exact in
                // binary and a cast could lose a tenth.
                end = int(std::lround(u * 10));
                break;
            }
    } else if (d <= 10.0) {
        // Preset for exactly 10 km, which no strict comparison in the loop catches; 9.7 km reaches
        // 100 through half = 20.
        end = 100;
        for (int half = 3; half <= 20; ++half)
            if (d < half * 0.5) {
                end = half * 5;
                break;
            }
    } else {
        message = QStringLiteral("Для данной таблицы перевозок введено недопустимое расстояние!");
        return {};
    }
    return QStringLiteral("Т03-22-01-%1").arg(end, 3, 10, QLatin1Char('0'));
}

} // namespace

std::optional<int> DistanceLimit(const QString& category)
{
    if (category == kRoad)
        return 200;
    if (category == kTractor)
        return 25;
    return std::nullopt;
}

QString NormCodeByDistance(const TariffTableChoice& table, const QString& category, int cargoClass, double km,
                           int distanceWidth, QString& message)
{
    message.clear();
    // A started kilometre counts in full: 12.3 km gives 13, so table 5 with class 2 and width 3
    // becomes Х310-5013-2.
    const long whole = long(std::ceil(km));
    const QString n = table.number.trimmed();
    const QString c = QString::number(cargoClass);
    if (IsXCoding(table.vidTip))
        return QStringLiteral("Х310-") + n + QString::number(whole).rightJustified(distanceWidth, QLatin1Char('0')) +
               QLatin1Char('-') + c;
    if (table.vidTip != kTractor)
        return {};
    const QString k3 = QString::number(whole).rightJustified(3, QLatin1Char('0'));
    // Table 22 has no class in its code and takes the unrounded distance, because its bands are
    // finer than the whole kilometres of k3. It alone sets a message; the other failures return an
    // empty code silently.
    if (category == kRoad)
        return n == QStringLiteral("22")
                   ? Table22Code(km, message)
                   : QStringLiteral("Т03-") + n + QStringLiteral("-0") + c + QLatin1Char('-') + k3;
    if (category == kTractor)
        return QStringLiteral("Т04-") + n + QStringLiteral("-0") + c + QLatin1Char('-') + k3;
    return {};
}

// On false both outputs keep what they held before.
bool NormCodesOverLimit(const TariffTableChoice& table, const QString& category, int cargoClass, QString& base,
                        QString& perKm)
{
    const QString n = table.number.trimmed();
    const QString c = QString::number(cargoClass);
    if (IsXCoding(table.vidTip)) {
        base = QStringLiteral("Х310-") + n + QStringLiteral("200-") + c;
        perKm = QStringLiteral("Х310-") + n + QStringLiteral("201-") + c;
        return true;
    }
    if (table.vidTip != kTractor)
        return false;
    const QString head = (category == kRoad ? QStringLiteral("Т03-") : QStringLiteral("Т04-")) + n +
                         QStringLiteral("-0") + c + QLatin1Char('-');
    if (category == kRoad) {
        base = head + QStringLiteral("200");
        perKm = head + QStringLiteral("201");
        return true;
    }
    if (category == kTractor) {
        base = head + QStringLiteral("025");
        perKm = head + QStringLiteral("026");
        return true;
    }
    return false;
}

ElementResult CalcElement(const ElementInput& in, const NormPriceLookup& price)
{
    ElementResult r;
    auto fail = [&](const QString& message) {
        r.ok = false;
        r.message = message;
        return r;
    };
    // One norm's price, with the message of the first thing wrong.
    auto priced = [&](const QString& code, long double& value) {
        // A failed lookup leaves value alone and only sets the message. r.ok is still false from
        // its default, so the callers can return r as it stands, with the norm code already in it.
        const NormPrice p = price(code);
        switch (p.status) {
        case NormPrice::Found:
            value = p.price;
            return true;
        case NormPrice::BadCode:
            r.message = QStringLiteral("Код перевозки ") + code + QStringLiteral(" задан неправильно!");
            break;
        case NormPrice::NotInBase:
            r.message = QStringLiteral("Код перевозки ") + code + QStringLiteral(" не найден в НБ!");
            break;
        case NormPrice::NoPrice:
            r.message = QStringLiteral("Нет цены норматива перевозки %1 в районе %2!").arg(code, in.rayon.trimmed());
            break;
        }
        return false;
    };

    if (in.group.trimmed().isEmpty())
        return fail(QStringLiteral("Не задана группа!"));
    const int cls = ClassDigit(in.cargoClass.trimmed());
    if (cls == 0)
        return fail(kBadClassMessage);
    const long double mass = NumberText::readFloatPrefix(QStringView(in.mass).trimmed());
    // The tariff is per tonne, so a mass in any unit other than "т" is taken as kilograms.
    const long double divisor = in.massUnit == QStringLiteral("т") ? 1 : 1000;

    long double tarif = 0;
    if (in.choice == ElementInput::Automatic) {
        if (!in.table)
            return fail(QStringLiteral("Не выбрана таблица тарифа!"));
        if (!in.variantChosen)
            return fail(QStringLiteral("Не выбран вариант надбавки!"));
        const long double percent = NumberText::readFloatPrefix(QStringView(in.percent).trimmed());
        const double d = double(NumberText::readFloatPrefix(QStringView(in.distance).trimmed()));
        if (d < 0 || d > 999)
            return fail(QStringLiteral("Расстояние должно быть задано в пределах от 0 км до 999 км!"));
        const std::optional<int> limit = DistanceLimit(in.category);
        if (!limit)
            return fail({});
        long double p = 0;
        // The limit still has a norm of its own: 200 km by road is priced directly, and only a
        // longer distance needs the two norms.
        if (d <= *limit) {
            QString message;
            r.normCode = NormCodeByDistance(*in.table, in.category, cls, d, in.distanceWidth, message);
            if (r.normCode.isEmpty())
                return fail(message);
            if (!priced(r.normCode, p))
                return r;
        } else {
            QString perKmCode;
            if (!NormCodesOverLimit(*in.table, in.category, cls, r.normCode, perKmCode))
                return fail({});
            long double base = 0, perKm = 0;
            if (!priced(r.normCode, base) || !priced(perKmCode, perKm))
                return r;
            // The distance is rounded down here, unlike in the norm code: 203.7 km by road costs
            // the 200 km norm plus 3 times the further km, and 200.5 km costs the same as 200.
            p = base + (long(std::floor(d)) - *limit) * perKm;
        }
        // The extra charge goes on top as a percent: a price of 100 with 10 percent gives 110.00.
        tarif = rounding::halfAwayDecimal((percent * 0.01L + 1) * p, 2);
    } else if (in.choice == ElementInput::ByHand) {
        const QString code = in.handCode.trimmed();
        // Stored before the checks, so that the panel shows the typed code even when pricing
        // fails.
        r.normCode = code;
        if (code.isEmpty())
            return fail(QStringLiteral("Не задан код норматива перевозки!"));
        long double p = 0;
        if (!priced(code, p))
            return r;
        // The typed coefficient multiplies the price directly and no percent is applied; the
        // product itself stays unrounded.
        tarif = NumberText::readFloatPrefix(QStringView(in.koeff).trimmed()) * p;
    }
    // With Neither chosen the tariff is still 0 here, and that counts as a success once group and
    // class have passed.
    r.ok = true;
    r.tarif = tarif;
    // A tariff of 110 and a mass of 250 kg give 110 * 250 / 1000 = 27.50.
    r.perRepresentative = rounding::halfAwayDecimal(tarif * mass / divisor, 2);
    r.perRepresentativeText = TForm1Texts::FloatToStr2(r.perRepresentative);
    r.tarifText = TForm1Texts::FloatToStr2(tarif);
    return r;
}

} // namespace transport
