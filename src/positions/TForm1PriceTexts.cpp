/*
 * Turns the prices of one position into the C1 and C2 texts: the type letter gives a price kind,
 * the normative reader fills a record, and a static step picks or sums the slots and formats the
 * result. The Get methods do the reading and hand over to the static ones, which repeat the kind
 * test because they also serve records already read.
 */
#include "positions/TForm1PriceTexts.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "domain/KeyParts.h"
#include "ground/PositionRecords.h"

#include <cmath>
#include <cstring>

namespace {

// Value slots of the reader: C1..C6 at 0..5, the resource's two prices at 6, 7.
constexpr size_t kC2 = 1, kC3 = 2, kC5 = 4, kR1 = 6, kR2 = 7;

} // namespace

char TForm1PriceTexts::PriceKind(QByteArrayView tip) const
{
    // Only a one-letter answer counts as a kind; an empty or longer one becomes 0, which the
    // callers turn into an empty text.
    const QByteArray kind = TForm1Normativ(m_form).PriceKind(tip);
    return kind.size() == 1 ? kind[0] : '\0';
}

QString TForm1PriceTexts::GetC1Text(const PositionKey& key, long double& value, PositionRecords::stNormativRead& read)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    value = 0;
    const char kind = PriceKind(tip);
    // strchr also finds the closing zero of the string, so kind 0 needs its own test first.
    if (!kind || !std::strchr("lcpxt", kind))
        return {};
    PositionRecords::stNormativRead scratch;
    scratch.Values[kR1] = -1;
    TForm1Normativ(m_form, scratch).ReadNormativ({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, true);
    const QString text = C1TextOf(kind, scratch, value);
    read = std::move(scratch);
    return text;
}

QString TForm1PriceTexts::C1TextOf(char kind, PositionRecords::stNormativRead& read, long double& value)
{
    value = 0;
    if (!kind || !std::strchr("lcpxt", kind))
        return {};
    auto& v = read.Values;
    if (kind == 't') {
        auto& e = read.Normativ.EdRaszenka;
        // The comparison is signed, so a negative part drops out too: 10, -1, 0, 2 and 1 add up to
        // 13.
        for (long double* x : {&v[kC2], &v[kC3], &v[kC5], &e.NR_R, &e.SP_R})
            if (*x < 1e-8L)
                *x = 0;
        value = v[kC2] + v[kC3] + v[kC5] + e.NR_R + e.SP_R;
    } else {
        value = v[kR1];
    }
    return std::fabs(double(value)) >= 1e-8 ? TForm1Texts::FloatToStr2(value) : QString();
}

QString TForm1PriceTexts::GetC2Text(const PositionKey& key, long double& value, PositionRecords::stNormativRead& read)
{
    const auto& [tip, sbor, tabl, poz, rost] = key;
    value = 0;
    const char kind = PriceKind(tip);
    if (!kind || !std::strchr("lcpx", kind))
        return {};
    // A second price the reader does not fill stays -1, which gives an empty text; `value` is then
    // -1, not 0.
    read.Values[kR2] = -1;
    TForm1Normativ(m_form, read).ReadNormativ({tip, KeyPart3(sbor), KeyPart3(tabl), KeyPart3(poz)}, true);
    return C2TextOf(kind, read, value);
}

QString TForm1PriceTexts::C2TextOf(char kind, const PositionRecords::stNormativRead& read, long double& value)
{
    value = 0;
    if (!kind || !std::strchr("lcpx", kind))
        return {};
    value = read.Values[kR2];
    return value > 0 ? TForm1Texts::FloatToStr2(value) : QString();
}
