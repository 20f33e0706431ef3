/*
 * Two unit texts are normalised, split into number and name, and turned into one factor. The ratio
 * of the numbers is the start value; when the names differ, a matching table row multiplies it,
 * and a pair the table lacks ends in false.
 */
#include "indices/TForm1EdIzmKoef.h"

#include "core/AnsiStrings.h"
#include "core/NumberText.h"
#include "platform/base/CodePage.h"

namespace {

struct Multiplier {
    const char16_t* target;
    const char16_t* source;
    long double factor;
};

// Looked up by target and then by source, so each pair stands twice with reciprocal factors: 5000
// per "т" becomes 5 per "кг". The names here must be lower case, since lowered texts are compared
// with them.
const Multiplier kMultipliers[] = {
    {u"кг", u"т", 0.001L},  {u"т", u"кг", 1000},     {u"г", u"т", 0.000001L}, {u"т", u"г", 1000000},
    {u"г", u"кг", 0.001L},  {u"кг", u"г", 1000},     {u"м", u"км", 0.001L},   {u"км", u"м", 1000},
    {u"дм2", u"м2", 0.01L}, {u"м2", u"дм2", 100},    {u"шт.", u"компл.", 1},  {u"компл.", u"шт.", 1},
    {u"пара", u"шт.", 2},   {u"шт.", u"пара", 0.5L}, {u"м", u"п.м", 1},       {u"п.м", u"м", 1},
};

QString lowered(const QString& text)
{
    // Without the trim a leading blank would stop SplitEdIzm before the first digit.
    return CodePage::fromAnsi(AnsiLowerCase(CodePage::toAnsi(text))).trimmed();
}

// The digits read as a number; none, or a value below 1e-10, counts as 1.
long double count(const QString& digits)
{
    const long double value = NumberText::readFloatPrefix(QStringView(digits));
    return value < 1e-10L ? 1 : value;
}

} // namespace

void TForm1EdIzmKoef::SplitEdIzm(const QString& text, QString& number, QString& name)
{
    // The digits end at a point too: "1.5 т" gives the number "1" and the name ".5".
    qsizetype digits = 0;
    while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9')
        ++digits;
    number = text.left(digits).trimmed();
    name = text.mid(digits).trimmed();
    const qsizetype blank = name.indexOf(u' ');
    if (blank >= 0)
        name.truncate(blank);
}

bool TForm1EdIzmKoef::GetEdIzmKoef(const QString& target, const QString& source, long double& factor)
{
    QString targetNumber, targetName, sourceNumber, sourceName;
    SplitEdIzm(lowered(target), targetNumber, targetName);
    SplitEdIzm(lowered(source), sourceNumber, sourceName);
    // count never returns zero, so a source without a number divides by 1.
    factor = count(targetNumber) / count(sourceNumber);
    if (targetName == sourceName)
        return true;
    for (const Multiplier& m : kMultipliers) {
        if (targetName == QStringView(m.target) && sourceName == QStringView(m.source)) {
            factor *= m.factor;
            return true;
        }
    }
    return false;
}
