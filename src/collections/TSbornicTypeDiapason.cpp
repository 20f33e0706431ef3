/*
 * Turns built-in code ranges, written as Unicode literals, into rows of code page 1251 bytes and
 * hands them out by base kind. Two sets are flat tables converted row by row; the third is
 * assembled in code because its part codes come in numbered runs. The first SbornicTypeRows call
 * builds all three lists, and the spans it returns look into that static storage, so they stay
 * valid until exit. Row order is carried from source to result, since lookup takes the first hit.
 * A separate switch gives the series letters of a type.
 */
#include "collections/TSbornicTypeDiapason.h"

#include "platform/base/CodePage.h"

#include <QString>

namespace {

struct Literal {
    const char16_t* lower;
    const char16_t* upper;
    uint8_t type;
};

// Kind "G".
const Literal kSetG[] = {
    {u"Е80", u"Е80", 11},     {u"Е0", u"Е50", 5},       {u"Е81", u"Е100", 5},     {u"Е131", u"Е299", 5},
    {u"Е350", u"Е399", 5},    {u"Е550", u"Е999999", 5}, {u"Е51", u"Е79", 6},      {u"Р0", u"Р9999", 6},
    {u"К0", u"К9999", 6},     {u"Ц0", u"Ц40", 7},       {u"Ц50", u"Ц99", 7},      {u"Ц151", u"Ц999999", 7},
    {u"Ц100", u"Ц150", 8},    {u"Е101", u"Е130", 15},   {u"Ц41", u"Ц49", 17},     {u"У0", u"У999999", 12},
    {u"Э0", u"Э999999", 16},  {u"З0", u"З999999", 9},   {u"С0", u"С400", 4},      {u"С500", u"С599", 4},
    {u"С601", u"С999999", 4}, {u"С401", u"С499", 4},    {u"С600", u"С600", 4},    {u"Ж0", u"Ж999999", 4},
    {u"П0", u"П999999", 13},  {u"Х0", u"Х299", 3},      {u"Х550", u"Х999999", 3}, {u"Х300", u"Х549", 10},
    {u"Е300", u"Е349", 10},   {u"Е400", u"Е549", 10},   {u"Т0", u"Т999999", 10},  {u"*0", u"*яяяяяяяяя", 21},
    {u"Б0", u"Б999999", 19},
};

// Kind "M".
const Literal kSetM[] = {
    {u"Е3.0", u"Е3.9999", 5},    {u"Е6.0", u"Е6.9999", 6},    {u"Ц4.0", u"Ц4.9999", 7},    {u"Ц5.0", u"Ц5.9999", 8},
    {u"Е7.0", u"Е7.9999", 15},   {u"Е14.0", u"Е14.9999", 17}, {u"Ц14.0", u"Ц14.9999", 17}, {u"У0.0", u"У99.9999", 12},
    {u"Е16.0", u"Е16.9999", 12}, {u"Ц16.0", u"Ц16.9999", 12}, {u"Э0.0", u"Э99.9999", 16},  {u"З0.0", u"З99.9999", 9},
    {u"С0.0", u"С99.9999", 4},   {u"Ж0.0", u"Ж99.9999", 4},   {u"П0.0", u"П99.9999", 13},  {u"Х2.0", u"Х2.9999", 3},
    {u"Х15.0", u"Х15.9999", 10}, {u"Т0.0", u"Т99.9999", 10},
};

// Both bounds pass through the same conversion, so literals must be typed with Cyrillic letters: a
// Latin E in place of Е would become a different byte and the range would no longer meet its
// codes.
SbornicTypeRow row(const QString& lower, const QString& upper, uint8_t type)
{
    return {CodePage::toAnsi(lower), CodePage::toAnsi(upper), type};
}

// QString::fromUtf16 gets no length and reads up to the terminating zero, which the string
// literals supply.
std::vector<SbornicTypeRow> rowsOf(std::span<const Literal> literals)
{
    std::vector<SbornicTypeRow> rows;
    for (const Literal& l : literals)
        rows.push_back(row(QString::fromUtf16(l.lower), QString::fromUtf16(l.upper), l.type));
    return rows;
}

// Every other kind: parts of a collection ("Е5-Р", "Ц3-П", "Е7-А") run
// through "ЯЯЯ" after their letter.
std::vector<SbornicTypeRow> otherRows()
{
    std::vector<SbornicTypeRow> rows;
    auto add = [&rows](const QString& lower, const QString& upper, uint8_t type) {
        rows.push_back(row(lower, upper, type));
    };
    // Я is the last capital letter in code page 1251, so under bytewise order "Е5-Р" to "Е5-РЯЯЯ"
    // takes in the bare code and its endings in digits, as in "Е5-Р12".
    auto part = [&add](const QString& code, uint8_t type) { add(code, code + QStringLiteral("ЯЯЯ"), type); };
    add(QStringLiteral("Е0"), QStringLiteral("Е999999"), 5);
    add(QStringLiteral("Р0"), QStringLiteral("Р9999"), 6);
    // Both ends count, so this adds 25 ranges, "Е0-Р" to "Е24-Р".
    for (int n = 0; n <= 24; ++n)
        part(QStringLiteral("Е%1-Р").arg(n), 6);
    add(QStringLiteral("Е2201-Р"), QStringLiteral("Е2218-РЯЯЯ"), 6);
    add(QStringLiteral("Ц0"), QStringLiteral("Ц999999"), 7);
    for (int n = 0; n <= 9; ++n)
        part(QStringLiteral("Ц%1-П").arg(n), 8);
    part(QStringLiteral("Ц26-П"), 8);
    part(QStringLiteral("Ц300-М"), 8);
    for (int n = 0; n <= 25; ++n)
        part(QStringLiteral("Е%1-А").arg(n), 15);
    // Equal bounds admit just the one code.
    add(QStringLiteral("Ц41"), QStringLiteral("Ц41"), 17);
    add(QStringLiteral("У0"), QStringLiteral("У999999"), 12);
    add(QStringLiteral("Э0"), QStringLiteral("Э999999"), 16);
    add(QStringLiteral("З0"), QStringLiteral("З999999"), 9);
    add(QStringLiteral("С0"), QStringLiteral("С999999"), 4);
    // Same type as the row above, so the order of these two does not affect a result.
    add(QStringLiteral("С140"), QStringLiteral("С149"), 4);
    add(QStringLiteral("Ж0"), QStringLiteral("Ж999999"), 4);
    add(QStringLiteral("П0"), QStringLiteral("П999999"), 13);
    add(QStringLiteral("Х200"), QStringLiteral("Х200-ЯЯЯЯ"), 3);
    part(QStringLiteral("Х0-М"), 10);
    part(QStringLiteral("Х1-М"), 10);
    add(QStringLiteral("Х25-М"), QStringLiteral("Х25-М"), 10);
    add(QStringLiteral("Х44-М"), QStringLiteral("Х44-М"), 10);
    add(QStringLiteral("Х310"), QStringLiteral("Х310-ЯЯЯЯ"), 10);
    return rows;
}

} // namespace

std::span<const SbornicTypeRow> SbornicTypeRows(char kind)
{
    // Built once, on the first call, even when that call asks for kind 0.
    static const std::vector<SbornicTypeRow> g = rowsOf(kSetG);
    static const std::vector<SbornicTypeRow> m = rowsOf(kSetM);
    static const std::vector<SbornicTypeRow> other = otherRows();
    if (kind == 0)
        return {};
    if (kind == 'G')
        return g;
    if (kind == 'M')
        return m;
    // The tests are case-sensitive: 'g' lands here too.
    return other;
}

const char* SbornicSeriesSuffix(int type)
{
    // An empty suffix and nullptr differ: the first is a valid answer, the second must be tested
    // for before text is made of it.
    switch (type) {
    case kSbornicStroy:
        return "";
    case kSbornicRemont:
        return "р";
    case kSbornicMontazh:
        return "м";
    case kSbornicPuskonaladka:
        return "п";
    case kSbornicRestavr:
        return "рр";
    case kSbornicTehExpl:
        return "э";
    // Two types share these letters, so a suffix cannot be turned back into one type.
    case kSbornicTOiR:
    case kSbornicRemontOborud:
        return "мр";
    default:
        return nullptr;
    }
}
