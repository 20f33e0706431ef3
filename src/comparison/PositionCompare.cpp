/*
 * Compares two records of one position and writes what differs to the protocol; Compare itself
 * returns nothing. The price step runs first and can end the whole comparison for a code of no
 * known group. Names, units, work composition and the other text fields follow, and the physical
 * step comes last. Money goes through CompareCenaParam with the tolerance and kind of the
 * settings, while quantities and percentages need only differ by more than kPriceEps. A
 * correspondence rescales one side, the same one for prices and for units.
 */
#include "comparison/PositionCompare.h"

#include "comparison/ContentsCompare.h"
#include "core/Rounding.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"

#include <cmath>
#include <cstdio>

namespace {

// Serves both as the limit below which a price counts as zero and as the largest gap at which two
// quantities are still equal.
constexpr long double kPriceEps = 1e-10L;

QString fixed2(long double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2Lf", v);
    return QString::fromLatin1(buf);
}

// Gives six significant digits without trailing zeros: 0.125 stays 0.125, while 1234567 becomes
// 1.23457e+06.
QString general(long double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%Lg", v);
    return QString::fromLatin1(buf);
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// Cuts every trailing character up to and including the blank, so tabs and line ends go too; a
// no-break space stays.
QString rtrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] <= u' ')
        --n;
    return text.left(n);
}

QString trim(const QString& text)
{
    qsizetype b = 0;
    const QString r = rtrim(text);
    while (b < r.size() && r[b] <= u' ')
        ++b;
    return r.mid(b);
}

// A leading "1 " taken off a text of at least two characters.
QString withoutOne(const QString& text)
{
    return text.size() >= 2 && text.startsWith(QStringLiteral("1 ")) ? text.mid(2) : text;
}

bool numbersDiffer(long double a, long double b)
{
    return std::fabs(a - b) > kPriceEps;
}

} // namespace

// The protocol and the settings are held by reference and must outlive this object. The tolerance
// is taken once here, so a later change of the settings reaches the switches but not m_t.
PositionCompare::PositionCompare(ComparisonProtocol& protocol, const CompareSettings& settings, UnitFactor unitFactor)
    : m_protocol(protocol), m_s(settings), m_factor(std::move(unitFactor)), m_t(settings.Tolerance())
{
}

void PositionCompare::line(const QString& kod, const QString& text)
{
    m_protocol.Line(QStringLiteral("Норматив ") + kod + text);
}

bool PositionCompare::CompareCenaParam(const QString& kod, const QString& label, long double a, long double b,
                                       long double t, int kind)
{
    // Two zero prices agree, whatever the tolerance.
    if (std::fabs(a) < kPriceEps && std::fabs(b) < kPriceEps)
        return true;
    // A zero tolerance turns the comparison off, the zero-price lines included, and keeps b / t
    // below from dividing by zero.
    if (std::fabs(t) < kPriceEps)
        return true;
    const QString quotedLabel = QStringLiteral(" в значении параметра \"") + label + u'"';
    // A price that is zero on one side only is settled here, before the percentage divides by b
    // and the ratio texts divide by a or b.
    if (std::fabs(a) < kPriceEps) {
        line(kod, QStringLiteral(" текущей базы имеет нулевую цену") + quotedLabel);
        return false;
    }
    if (std::fabs(b) < kPriceEps) {
        line(kod, QStringLiteral(" исходной базы имеет нулевую цену") + quotedLabel);
        return false;
    }
    const QString head = QStringLiteral(" (") + label + QStringLiteral("): ");
    if (kind == 0) {
        // The deviation is relative to the second base: 110 against 100 is 10%, but 100 against
        // 110 is 9.09%. A deviation equal to t still passes.
        const long double d = std::fabs((a - b) / b) * 100.0L;
        if (d > t) {
            line(kod, head + QStringLiteral("отклонение цен ") + fixed2(a) + QStringLiteral(" и ") + fixed2(b) +
                          QStringLiteral(" на ") + fixed2(d) + u'%');
            return false;
        }
    } else if (kind == 1) {
        // Here t is a ratio and both bounds are inclusive: with t = 2 and b = 100, a price of 50
        // or less, or of 200 or more, is reported. Only a t above 1 leaves a band of accepted
        // prices between the two tests.
        if (a <= b / t) {
            line(kod, head + QStringLiteral("цена ") + fixed2(a) + QStringLiteral(" меньше ") + fixed2(b) +
                          QStringLiteral(" в ") + fixed2(b / a) + QStringLiteral(" раз"));
            return false;
        }
        if (a >= b * t) {
            line(kod, head + QStringLiteral("цена ") + fixed2(a) + QStringLiteral(" больше ") + fixed2(b) +
                          QStringLiteral(" в ") + fixed2(a / b) + QStringLiteral(" раз"));
            return false;
        }
    }
    return true;
}

bool PositionCompare::CompareResursSost(const QString& kod, const QString& label, bool codes, bool prices,
                                        long double t, int kind, const FuelPart& current, const FuelPart& second)
{
    // No test returns early, so one component can give up to four lines; same only records whether
    // there was one.
    bool same = true;
    // Codes are compared exactly as they stand, whereas the units below ignore trailing blanks.
    if (codes && current.kod != second.kod) {
        line(kod, QStringLiteral(" (") + label + QStringLiteral(" код представителя): ") + quoted(current.kod) +
                      QStringLiteral(" и ") + quoted(second.kod));
        same = false;
    }
    if (rtrim(current.edIzm) != rtrim(second.edIzm)) {
        line(kod, QStringLiteral(" (") + label + QStringLiteral(" ед. изм.): ") + quoted(current.edIzm) +
                      QStringLiteral(" и ") + quoted(second.edIzm));
        same = false;
    }
    if (numbersDiffer(current.rash, second.rash)) {
        line(kod, QStringLiteral(" (") + label + QStringLiteral(" расход): ") + general(current.rash) +
                      QStringLiteral(" и ") + general(second.rash));
        same = false;
    }
    if (prices && !CompareCenaParam(kod, label + QStringLiteral(" затраты"), current.cost, second.cost, t, kind))
        same = false;
    return same;
}

void PositionCompare::SplitEdIzm(const QString& text, QString& count, QString& rest)
{
    // Digits, points and commas are taken in any mix, with no check that they form a number. The
    // blank after the count stays in the rest: "100 м2" gives "100" and " м2".
    qsizetype n = 0;
    while (n < text.size() && (text[n].isDigit() || text[n] == u'.' || text[n] == u','))
        ++n;
    // count is written before rest is cut from text, so text must not be the same string as count.
    count = text.left(n);
    rest = text.mid(n);
    // The added blank makes this rest look like one that followed a count: "м2" gives "1" and "
    // м2", which matches the rest of "100 м2".
    if (count.isEmpty()) {
        count = QStringLiteral("1");
        rest = u' ' + text;
    }
}

void PositionCompare::ConvertEdIzmByKoeff(QString& current, QString& second, bool direct, long double k, bool multiples,
                                          const UnitFactor& factor)
{
    // A coefficient of practically zero cannot divide a count, so both units are left exactly as
    // they came, untrimmed.
    if (std::fabs(k) <= 1e-7L)
        return;
    QString counts[2], rests[2];
    SplitEdIzm(current, counts[0], rests[0]);
    SplitEdIzm(second, counts[1], rests[1]);
    // self is the side whose count is rescaled: the second when direct, the current otherwise. The
    // other side is only trimmed at the end.
    const int self = direct ? 1 : 0, other = 1 - self;
    QString count = counts[self];
    count.replace(u',', u'.');
    // This leaves before either string is written, so a fractional count on the rescaled side
    // keeps both units unchanged. It also means that the conversion below sees digits only.
    if (count.contains(u'.'))
        return;
    // With direct set, a second unit of "100 м" and k = 10 becomes "10 м". The result is written
    // back as the nearest whole number, halves away from zero, so 25 / 10 gives 3.
    long double v = count.toDouble() / k;
    // When the names differ beyond letter case, the factor restates the rescaled side in the other
    // side's unit: a count of 1 and a factor of 1000 give 1000 of the other unit. A factor of
    // practically zero leaves the count alone, yet the name is still replaced. Without a match the
    // side keeps its own name.
    if (multiples && rests[self].compare(rests[other], Qt::CaseInsensitive) != 0) {
        long double f = 0;
        if (factor && factor(rests[self], rests[other], f)) {
            if (std::fabs(f) > 1e-7L)
                v *= f;
            rests[self] = rests[other];
        }
    }
    (direct ? second : current) = QString::number(static_cast<qlonglong>(std::llround(v))) + rests[self];
    // Both sides lose a leading "1 ", so that "1 м" and a plain "м" come out equal. The rescaled
    // side needs this because SplitEdIzm gives it a count even where none was written.
    current = withoutOne(rtrim(current));
    second = withoutOne(rtrim(second));
}

QString PositionCompare::OpredNumber(const QString& opred)
{
    if (opred.isEmpty())
        return QString();
    // The number rests on the code of the character in the ANSI code page, not on its Unicode
    // value. A conversion that yields nothing counts as code 0.
    const QByteArray bytes = CodePage::toAnsi(QStringView(opred).left(1));
    const int code = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
    // The sum wraps at 256 and is then read as signed: code 194 gives 257, hence 1, while code 65
    // gives 128, hence -128.
    return QString::number(static_cast<signed char>(static_cast<unsigned char>((code + 63) % 256)));
}

bool PositionCompare::differ(const QString& a, const QString& b, const CleaningSet& set) const
{
    return CleanedDiffer(a, b, set);
}

void PositionCompare::prices(const QString& kod, const ComparedSide& current, const ComparedSide& second,
                             const SootState& soot, bool& stop)
{
    const int kind = m_s.VidKoeffPrc;
    // Codes of this group are compared by their cost fields and leave before the correspondence is
    // applied, so k never touches them. stop keeps the caller's false, and Compare goes on to the
    // other fields.
    if (WResurs::IsKodGroupE(kod)) {
        if (m_s.bCompareOnlyC1) {
            // c4 is left out of the sum: its label below presents it as a part of another cost, so
            // adding it would count it twice.
            CompareCenaParam(kod, QStringLiteral("прямые затраты"),
                             current.c2 + current.c3 + current.c5 + current.nr + current.sp,
                             second.c2 + second.c3 + second.c5 + second.nr + second.sp, m_t, kind);
        } else {
            CompareCenaParam(kod, QStringLiteral("основная заработная плата"), current.c2, second.c2, m_t, kind);
            CompareCenaParam(kod, QStringLiteral("стоимость эксплуатации машин"), current.c3, second.c3, m_t, kind);
            CompareCenaParam(kod, QStringLiteral("в том числе оплата труда механизаторов"), current.c4, second.c4, m_t,
                             kind);
            CompareCenaParam(kod, QStringLiteral("стоимость материалов"), current.c5, second.c5, m_t, kind);
        }
        return;
    }
    // Row 0 is the current side and row 1 the second. These are copies, so the rescaling below
    // leaves the records as they were read.
    long double p[2][2] = {{current.price1, current.price2}, {second.price1, second.price2}};
    if (soot.used) {
        long double* side = p[soot.direct ? 1 : 0];
        // A coefficient of practically zero makes the side's prices zero instead of dividing by
        // it, which leads into the zero-price branch below.
        if (std::fabs(soot.k) < 1e-7L) {
            side[0] = side[1] = 0;
        } else if (soot.k != 1.0L) {
            // Rescaled prices are rounded to two decimals: 100 / 3 becomes 33.33. With k exactly 1
            // the prices are compared unrounded.
            side[0] = rounding::halfAwayBinary(side[0] / soot.k, 2);
            side[1] = rounding::halfAwayBinary(side[1] / soot.k, 2);
        }
    }
    const bool trud = WResurs::IsTrud(kod), mashina = WResurs::IsMashina(kod), material = WResurs::IsMaterial(kod),
               preskurant = WResurs::IsKodP(kod);
    // Only the main price decides, and a negative one counts as zero too.
    const bool zero0 = p[0][0] < kPriceEps, zero1 = p[1][0] < kPriceEps;
    // A zero main price on either side ends the price comparison, second price included. The
    // setting governs whether a one-sided zero is written; two zeros give no line.
    if (zero0 || zero1) {
        if (zero0 && !zero1 && m_s.InputInProtocolZeroCena)
            line(kod, QStringLiteral(" текущей базы имеет нулевую цену"));
        else if (zero1 && !zero0 && m_s.InputInProtocolZeroCena)
            line(kod, QStringLiteral(" исходной базы имеет нулевую цену"));
    } else if (trud) {
        CompareCenaParam(kod, QStringLiteral("затраты труда"), p[0][0], p[1][0], m_t, kind);
    } else if (mashina) {
        CompareCenaParam(kod, QStringLiteral("ст-ть экспл. машин"), p[0][0], p[1][0], m_t, kind);
        if (!m_s.bCompareOnlyC1)
            CompareCenaParam(kod, QStringLiteral("в т.ч. з/п маш."), p[0][1], p[1][1], m_t, kind);
    } else if (material) {
        CompareCenaParam(kod, QStringLiteral("сметная цена"), p[0][0], p[1][0], m_t, kind);
        if (!m_s.bCompareOnlyC1)
            CompareCenaParam(kod, QStringLiteral("отпускная цена"), p[0][1], p[1][1], m_t, kind);
    } else if (preskurant) {
        CompareCenaParam(kod, QStringLiteral("прейскуранты"), p[0][0], p[1][0], m_t, kind);
    }
    // A code in none of the four resource groups makes Compare return without looking at names,
    // units or anything else. This is decided even when the zero-price branch was taken.
    stop = !(trud || mashina || material || preskurant);
}

void PositionCompare::Compare(const QString& kod, const QString& tip, const ComparedSide& current,
                              const ComparedSide& second, const SootState& soot, const CurrentFields& fields)
{
    // The early return exists only under this switch: with price comparison off, a code of no
    // known group still goes through the steps below.
    if (m_s.CompareCena) {
        bool stop = false;
        prices(kod, current, second, soot, stop);
        if (stop)
            return;
    }
    if (m_s.CompareName && differ(current.name, second.name, m_s.Name))
        line(kod, QStringLiteral(" (наименование):\n     ") + quoted(current.name) + QStringLiteral(" и\n     ") +
                      quoted(second.name));
    if (m_s.CompareEdIzm) {
        // The adjustments work on copies, so a reported line quotes both units as they were read.
        QString u1 = current.edIzm, u2 = second.edIzm;
        if (m_s.bNoUseLastComma) {
            // One closing point is dropped before the conversion, so that "шт." and "шт" reach it
            // as the same unit name and need no factor.
            for (QString* u : {&u1, &u2}) {
                *u = rtrim(*u);
                if (u->endsWith(u'.'))
                    u->chop(1);
            }
        }
        if (soot.used)
            ConvertEdIzmByKoeff(u1, u2, soot.direct, soot.k, m_s.NoUchetKratnyeEdIzm, m_factor);
        bool report = rtrim(u1) != rtrim(u2);
        // Repeats the comparison without a leading "1 ". It matters when no correspondence is used
        // or when the conversion left early, since otherwise the count of one is already gone.
        if (report && m_s.ChistkaEdIzm)
            report = rtrim(withoutOne(rtrim(u1))) != rtrim(withoutOne(rtrim(u2)));
        if (report)
            line(kod, QStringLiteral(" (ед. изм.): ") + quoted(current.edIzm) + QStringLiteral(" и ") +
                          quoted(second.edIzm));
    }
    // The group is tested on tip here, while the price and physical steps test kod.
    if (m_s.CompareSostavRabot && WResurs::IsKodGroupE(tip) && differ(current.sostav, second.sostav, m_s.SostavRabot))
        line(kod, QStringLiteral(" (Состав работ):\n     ") + quoted(current.sostav) + QStringLiteral(" и\n     ") +
                      quoted(second.sostav));
    if (m_s.CompareOpred) {
        // Only the first characters count: determinants that differ further on give the same
        // number and no line.
        const QString a = OpredNumber(current.opred), b = OpredNumber(second.opred);
        if (a != b)
            line(kod, QStringLiteral(" (определитель): ") + a + QStringLiteral(" и ") + b);
    }
    if (m_s.CompareKodOKP && rtrim(current.kodOkp) != rtrim(second.kodOkp))
        line(kod, QStringLiteral(" (код ОКП): ") + quoted(rtrim(current.kodOkp)) + QStringLiteral(" и ") +
                      quoted(rtrim(second.kodOkp)));
    if (m_s.CompareAlterSourceKod) {
        // The flags describe the current side. When it lacks the field, the comparison is skipped,
        // since an empty value would otherwise be reported against every filled one.
        if (fields.hasAlt && rtrim(current.alt) != rtrim(second.alt))
            line(kod, QStringLiteral(" (альтернативный код): ") + quoted(current.alt) + QStringLiteral(" и ") +
                          quoted(second.alt));
        if (fields.hasSrc && rtrim(current.src) != rtrim(second.src))
            line(kod, QStringLiteral(" (исходный код): ") + quoted(current.src) + QStringLiteral(" и ") +
                          quoted(second.src));
    }
    if (m_s.CompareVersion && rtrim(current.version) != rtrim(second.version))
        line(kod, QStringLiteral(" (номер версии): ") + quoted(current.version) + QStringLiteral(" и ") +
                      quoted(second.version));
    if (m_s.CompareSost)
        physical(kod, current, second);
}

void PositionCompare::physical(const QString& kod, const ComparedSide& c, const ComparedSide& s)
{
    const int kind = m_s.VidKoeffPrc;
    auto units = [&](const char16_t* label, const QString& a, const QString& b) {
        if (rtrim(a) != rtrim(b))
            line(kod, QStringLiteral(" (") + QString::fromUtf16(label) + QStringLiteral("): ") + quoted(a) +
                          QStringLiteral(" и ") + quoted(b));
    };
    auto massText = [&](const char16_t* label, const QString& a, const QString& b) {
        // Masses are held as text but compared by value; the line shows the trimmed text, not the
        // parsed numbers.
        if (numbersDiffer(WString::StrToFloat(trim(a)), WString::StrToFloat(trim(b))))
            line(kod, QStringLiteral(" (") + QString::fromUtf16(label) + QStringLiteral("): ") + trim(a) +
                          QStringLiteral(" и ") + trim(b));
    };
    auto amount = [&](const char16_t* label, long double a, long double b) {
        if (numbersDiffer(a, b))
            line(kod, QStringLiteral(" (") + QString::fromUtf16(label) + QStringLiteral("): ") + general(a) +
                          QStringLiteral(" и ") + general(b));
    };
    auto percent = [&](const char16_t* label, long double a, long double b) {
        if (numbersDiffer(a, b))
            line(kod, QStringLiteral(" (") + QString::fromUtf16(label) + QStringLiteral("): ") +
                          WString::FloatToStr(a) + QStringLiteral("% и ") + WString::FloatToStr(b) + u'%');
    };
    // The result is dropped because CompareCenaParam has already written its line; a difference in
    // one cost does not stop the next.
    auto cena = [&](const char16_t* label, long double a, long double b) {
        CompareCenaParam(kod, QString::fromUtf16(label), a, b, m_t, kind);
    };

    if (WResurs::IsKodGroupE(kod)) {
        if (!m_s.CheckEdRaszenka)
            return;
        massText(u"масса", c.mass, s.mass);
        units(u"ед. изм. массы", c.massEdIzm, s.massEdIzm);
        if (rtrim(c.massName) != rtrim(s.massName))
            line(kod, QStringLiteral(" (наименование массы): ") + quoted(rtrim(c.massName)) + QStringLiteral(" и ") +
                          quoted(rtrim(s.massName)));
    } else if (WResurs::IsTrud(kod)) {
        if (m_s.CheckZatTruda)
            amount(u"тарифный коэф-т", c.k2, s.k2);
    } else if (WResurs::IsMashina(kod)) {
        if (!m_s.CheckMech)
            return;
        // This switch covers amounts of money only. Consumption, the number of machinists and the
        // percentages are compared either way.
        if (m_s.CompareRublSost) {
            cena(u"амортизация", c.amort, s.amort);
            cena(u"ремонт и ТО", c.rto, s.rto);
            cena(u"замена БЧ", c.zamena, s.zamena);
            cena(u"cмаз. материалы", c.smazka, s.smazka); // begins with a Latin c
            cena(u"перебазировка", c.zpb, s.zpb);
        }
        // The labels follow the order of ComparedSide::fuels. A component added or moved there
        // needs the same change here and in the loop bound.
        static const char16_t* const fuels[] = {u"бензин", u"диз. топливо", u"электроэнергия", u"сжатый воздух",
                                                u"гидр. жидкость"};
        for (int i = 0; i < 5; ++i)
            CompareResursSost(kod, QString::fromUtf16(fuels[i]), m_s.CompareKodGSMMasine, m_s.CompareRublSost, m_t,
                              kind, c.fuels[i], s.fuels[i]);
        amount(u"количество машинистов", c.machinists, s.machinists);
        if (m_s.CompareRublSost)
            cena(u"НР", c.nrX, s.nrX);
        percent(u"процент НР", c.nrPrc, s.nrPrc);
        if (m_s.CompareRublSost)
            cena(u"СП", c.spX, s.spX);
        percent(u"процент СП", c.spPrc, s.spPrc);
    } else if (WResurs::IsMaterial(kod)) {
        if (!m_s.CheckMaterials)
            return;
        // The cargo class is compared as text, with blanks ignored at both ends, and is written
        // without quotes.
        if (trim(c.cargoClass) != trim(s.cargoClass))
            line(kod, QStringLiteral(" (класс груза): ") + c.cargoClass + QStringLiteral(" и ") + s.cargoClass);
        if (m_s.CompareRublSost)
            cena(u"транспортные расходы", c.tr, s.tr);
        percent(u"процент транспортных расходов", c.trPrc, s.trPrc);
        if (m_s.CompareRublSost)
            cena(u"заготовительно-складские расходы", c.store, s.store);
        percent(u"процент ЗСР", c.storePrc, s.storePrc);
        // Each measure and its unit are compared separately with no conversion between units: 1000
        // кг against 1 т gives two lines, one for the number and one for the unit.
        massText(u"масса нетто", c.masN, s.masN);
        units(u"ед. изм. массы нетто", c.masNEdIzm, s.masNEdIzm);
        massText(u"масса брутто", c.masB, s.masB);
        units(u"ед. изм. массы брутто", c.masBEdIzm, s.masBEdIzm);
        amount(u"объем", c.volume, s.volume);
        units(u"ед. изм. объема", c.volumeEdIzm, s.volumeEdIzm);
        amount(u"площадь", c.area, s.area);
        units(u"ед. изм. площади", c.areaEdIzm, s.areaEdIzm);
        amount(u"длина", c.length, s.length);
        units(u"ед. изм. длины", c.lengthEdIzm, s.lengthEdIzm);
    }
}
