/*
 * Turns the texts of the cost boxes into amounts and checks a typed estimate price against them,
 * holding no state beyond one constant warning text. Typed numbers pass through ReadNumber, so a
 * comma or a point serves equally as the decimal mark. CheckC1 asks CalcC1 for the expected price,
 * which picks a sum by the first letter of the code and hands tariff labour on to CalcTarifC1. An
 * absent optional means that no rule applies, which callers must keep apart from a price of zero.
 */
#include "editor/TAddResursCalc.h"

#include "basefiles/TForm1Texts.h"
#include "core/Rounding.h"
#include "core/WString.h"

#include <cmath>

const QString TAddResursCalc::kSplitWarning = QStringLiteral(
    "Не удалось рассчитать ЗСР, т.к. расчётная по % величина превышает разницу между сметной и отпускной ценой!");

QString TAddResursCalc::PrepareKod(const QString& code)
{
    QString kod = code.trimmed();
    if (!kod.isEmpty())
        kod[0] = kod[0].toUpper();
    return kod;
}

void TAddResursCalc::SplitUnitText(const QString& unit, QString& number, QString& word)
{
    qsizetype i = 0;
    while (i < unit.size() && unit[i] >= u'0' && unit[i] <= u'9')
        ++i;
    number = unit.left(i).trimmed();
    word = unit.mid(i).trimmed();
    if (const qsizetype blank = word.indexOf(u' '); blank >= 0)
        word.truncate(blank);
}

bool TAddResursCalc::GetUnitFactor(const QString& from, const QString& to, long double& factor)
{
    factor = 1;
    QString aText, aWord, bText, bWord;
    SplitUnitText(from.toLower().trimmed(), aText, aWord);
    SplitUnitText(to.toLower().trimmed(), bText, bWord);
    long double a = WString::StrToFloat(aText), b = WString::StrToFloat(bText);
    // A unit without a leading number reads as 0; taking it as 1 also keeps the division below
    // from dividing by zero.
    if (a < 1e-10L)
        a = 1;
    if (b < 1e-10L)
        b = 1;
    factor = a / b;
    if (aWord == bWord)
        return true;
    // The number ratio is already in factor, so only the mass scale is added: "100 кг" to "т"
    // gives 100 / 1 × 0.001 = 0.1.
    if (aWord == u"кг" && bWord == u"т") {
        factor *= 0.001L;
        return true;
    }
    if (aWord == u"т" && bWord == u"кг") {
        factor *= 1000;
        return true;
    }
    return false;
}

long double TAddResursCalc::ReadNumber(const QString& text)
{
    return WString::StrToFloat(text.trimmed().replace(u',', u'.'));
}

long double TAddResursCalc::GetValueByProcent(long double base, long double percentage)
{
    return rounding::halfAwayTolerant(base * percentage * 0.01L, 2);
}

long double TAddResursCalc::GetZSRByProcent(long double c2, long double transport, long double percentage)
{
    // The forward counterpart of SplitTransportSklad: 90 and 10 at 2 % give 2.
    return rounding::halfAwayTolerant((c2 + transport) * percentage * 0.01L, 2);
}

std::optional<TAddResursCalc::TransportSklad> TAddResursCalc::SplitTransportSklad(long double c1, long double c2,
                                                                                  long double p)
{
    const long double diff = c1 - c2;
    // c1 already includes the storage, so the percentage is taken out of it, not applied to it: c1
    // = 102, c2 = 90, p = 2 give 102 × 0.02 / 1.02 = 2, leaving 12 - 2 = 10 for transport.
    const long double zsr = rounding::halfAwayTolerant(c1 * p * 0.01L / (p * 0.01L + 1), 2);
    // Equality is refused too, so a returned transport is above zero.
    if (!(zsr < diff))
        return std::nullopt;
    return TransportSklad{zsr, diff - zsr};
}

QString TAddResursCalc::LongFormat(long double value)
{
    return TForm1Texts::TrimZeros(WString::FloatToStr(value));
}

QStringList TAddResursCalc::SkladProcentList(long double stored)
{
    QStringList list = {QStringLiteral("0.75"), QStringLiteral("1.2"), QStringLiteral("2")};
    // A tolerance is needed because 1.2 has no exact binary form and a stored value may differ in
    // its last bits.
    const bool listed = std::fabs(double(stored - 0.75L)) <= 1e-8 || std::fabs(double(stored - 1.2L)) <= 1e-8 ||
                        std::fabs(double(stored - 2)) <= 1e-8;
    if (!listed)
        list << LongFormat(stored);
    return list;
}

QStringList TAddResursCalc::KlassGruzaList(const QString& stored)
{
    QStringList list = {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV")};
    if (!list.contains(stored))
        list << stored;
    return list;
}

std::optional<long double> TAddResursCalc::CalcTarifC1(const C1Inputs& in)
{
    if (!in.gesnSubType1 || in.kod.trimmed().toUpper() == u"З1000-0001" || in.tarifKoeff.trimmed().isEmpty())
        return std::nullopt;
    return rounding::halfAwayTolerant(in.tarifZ0 * ReadNumber(in.tarifKoeff), 2);
}

std::optional<long double> TAddResursCalc::CalcC1(const C1Inputs& in)
{
    const QString kod = in.kod.trimmed();
    if (kod.isEmpty())
        return std::nullopt;
    const QChar letter = kod[0].toLower();
    auto n = [](const QString& text) { return ReadNumber(text); };
    auto r2 = [](const QString& text) { return rounding::halfAwayTolerant(ReadNumber(text), 2); };
    if (letter == u'у')
        return in.ukrupnenka;
    if (letter == u'т') {
        // Each part is rounded before adding, which can change the sum: 0.125 + 0.125 gives 0.13 +
        // 0.13 = 0.26. The next group adds its parts unrounded.
        long double c1 = r2(in.c2) + r2(in.c3) + r2(in.c5);
        if (in.vklNRSP)
            c1 += r2(in.ukrNR) + r2(in.ukrSP);
        return c1;
    }
    if (QStringLiteral("ецрэ*кб").contains(letter))
        return n(in.c2) + n(in.c3) + n(in.c5);
    // The kinds below have a rule only in this sub-type; those above are priced in any base.
    if (!in.gesnSubType1)
        return std::nullopt;
    if (letter == u'с')
        return n(in.c2) + n(in.skladRash) + n(in.transportRash);
    if (letter == u'х') {
        long double c1 =
            n(in.c2) + n(in.amort) + n(in.rto) + n(in.zamenaBCh) + n(in.smazMat) + n(in.perebaz) + n(in.nr) + n(in.sp);
        for (const QString& fuel : in.fuel)
            c1 += n(fuel);
        return c1;
    }
    if (letter == u'з')
        return CalcTarifC1(in);
    return std::nullopt;
}

TAddResursCalc::C1Check TAddResursCalc::CheckC1(const C1Inputs& in, const QString& c1, const QString& moneyUnit)
{
    const std::optional<long double> expected = CalcC1(in);
    if (!expected || in.kod.trimmed().startsWith(u'у', Qt::CaseInsensitive))
        return {};
    // Sums of decimal fractions carry binary noise, so exact comparison would flag equal prices.
    if (std::fabs(double(*expected - ReadNumber(c1))) > 1e-7)
        return {true, true,
                QStringLiteral("Рассчитанное значение: ") + TForm1Texts::FloatToStr2(*expected) + u' ' + moneyUnit +
                    QStringLiteral(", не совпадает с базовым.")};
    // apply stays true with an empty hint so that the caller can clear an earlier red mark.
    return {true, false, QString()};
}
