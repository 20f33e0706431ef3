/*
 * Checks typed numbers against what a field can hold and turns them into the text to store. The
 * factory functions describe a field as a TypedNumber, and Check applies that rule, throwing
 * ETypedNumber with a ready message on refusal. Value builds on Check, while AskTypedNumber
 * repeats the input box until Check accepts the text. The work is done on strings of digits, so
 * rounding brings in no binary floating-point error.
 */
#include "core/TypedNumber.h"

#include "core/NumberText.h"
#include "platform/ui/MessageService.h"

#include <algorithm>

namespace {

QString reasonText(const QString& field, const QString& value, ETypedNumber::Why why)
{
    switch (why) {
    case ETypedNumber::Why::TooLong:
        // The two-argument arg() fills both places in one pass, so a typed "%2" is not itself
        // replaced by the field name.
        return QStringLiteral("Значение \"%1\" не помещается в поле %2").arg(value, field);
    case ETypedNumber::Why::Negative:
        return QStringLiteral("Значение \"%1\" поля %2 не может быть отрицательным").arg(value, field);
    case ETypedNumber::Why::Empty:
        return QStringLiteral("Не задано значение поля %1").arg(field);
    case ETypedNumber::Why::NotWhole:
        return QStringLiteral("Значение \"%1\" поля %2 не является целым числом").arg(value, field);
    case ETypedNumber::Why::NotNumber:
        break;
    }
    return QStringLiteral("Значение \"%1\" поля %2 не является числом").arg(value, field);
}

bool isDigit(QChar c)
{
    // Only ASCII digits pass, unlike QChar::isDigit, because plusOne counts up by character code
    // and carries at '9'.
    return c >= u'0' && c <= u'9';
}

// Adds one to a string of digits ("199" -> "200", "99" -> "100").
QString plusOne(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    // Reached when every digit was 9 and also for an empty string, which becomes "1".
    return u'1' + digits;
}

} // namespace

ETypedNumber::ETypedNumber(const QString& field, const QString& value, Why why)
    : EBaseLocExcept(reasonText(field, value, why)), m_field(field), m_value(value), m_why(why)
{
}

TypedNumber TypedNumber::Packed(const QString& field, int width, bool negative)
{
    TypedNumber n;
    n.field = field;
    n.room = 2 * width;
    n.negative = negative;
    return n;
}

TypedNumber TypedNumber::Numeric(const QString& field, int width, int decimals, bool negative)
{
    TypedNumber n;
    n.field = field;
    n.room = width;
    n.decimals = decimals;
    n.fixedPoint = true;
    n.negative = negative;
    return n;
}

TypedNumber TypedNumber::Price(const QString& field, int width)
{
    // With width 4 the room is 8 characters, so "12345.67" just fits with its cents.
    TypedNumber n = Packed(field, width, true);
    n.heldDecimals = 2;
    return n;
}

TypedNumber TypedNumber::Whole(const QString& field, bool negative)
{
    // The room stays 0, which switches off the length checks.
    TypedNumber n;
    n.field = field;
    n.decimals = 0;
    n.negative = negative;
    return n;
}

QString TypedNumber::Check(const QString& typed) const
{
    QString text = typed.trimmed();
    text.replace(u',', u'.');
    if (text.isEmpty()) {
        if (empty)
            return text;
        throw ETypedNumber(field, typed, ETypedNumber::Why::Empty);
    }
    // Refusals quote the text as typed, not the trimmed one with its comma replaced.
    auto refuse = [&](ETypedNumber::Why why) { return ETypedNumber(field, typed, why); };

    bool minus = text.startsWith(u'-');
    const QString body = minus ? text.mid(1) : text;
    const qsizetype point = body.indexOf(u'.');
    QString whole = point < 0 ? body : body.left(point);
    QString fraction = point < 0 ? QString() : body.mid(point + 1);
    // One side of the point may be empty, but not both, so "." alone is not a number. A second
    // point lands in the fraction and fails the digit test.
    bool digits = !whole.isEmpty() || !fraction.isEmpty();
    for (QChar c : whole + fraction)
        digits = digits && isDigit(c);
    if (!digits)
        throw refuse(ETypedNumber::Why::NotNumber);
    // A minus before a zero ("-0", "-0.00") is no negative number.
    if (minus && std::all_of(body.begin(), body.end(), [](QChar c) { return c == u'0' || c == u'.'; })) {
        minus = false;
        text = body;
    }
    // Tested after the zero case above, so "-0" is accepted even where negatives are not.
    if (minus && !negative)
        throw refuse(ETypedNumber::Why::Negative);
    // "12.00" passes as a whole number; "12.50" is refused rather than rounded.
    if (decimals == 0)
        for (QChar c : fraction)
            if (c != u'0')
                throw refuse(ETypedNumber::Why::NotWhole);

    // What the room leaves for the decimals after the sign, the integer part and the point.
    const int sign = minus ? 1 : 0;
    // A number field keeps the point and all its decimals whatever is typed.
    const int reserved = fixedPoint && decimals > 0 ? decimals + 1 : 0;
    // The integer part is tested here and again after rounding, which can lengthen it. For a
    // number field of width 6 with 2 decimals, 3 characters are reserved, leaving 3 for the sign
    // and integer part.
    auto fits = [&](const QString& w) { return room <= 0 || sign + w.size() + reserved <= room; };
    if (!fits(whole))
        throw refuse(ETypedNumber::Why::TooLong);
    qsizetype keep = fraction.size();
    if (decimals >= 0)
        keep = std::min<qsizetype>(keep, decimals);
    if (room > 0 && !fixedPoint) {
        // The 1 is for the point. An integer part that fills the room would give -1, hence the
        // lower bound of 0.
        const qsizetype left = std::max<qsizetype>(0, room - sign - whole.size() - 1);
        // The value rounded to the decimals the field must hold may need no
        // more than the room leaves (trailing zeros aside).
        if (heldDecimals > left && fraction.size() > left) {
            // Example for a price with room 8: "123456.25" leaves one decimal, but the cents need
            // two, so it is refused. "123456.20" needs only "2" and passes.
            QString held = fraction;
            if (held.size() > heldDecimals) {
                const bool up = held[heldDecimals] >= u'5';
                held.truncate(heldDecimals);
                // A carry into the integer part is dropped here, since only the decimals are being
                // measured: "123456.996" gives "00", which needs no room.
                if (up)
                    held = plusOne(whole + held).right(heldDecimals);
            }
            while (held.endsWith(u'0'))
                held.chop(1);
            if (held.size() > left)
                throw refuse(ETypedNumber::Why::TooLong);
        }
        keep = std::min<qsizetype>(keep, left);
    }
    if (keep < fraction.size()) {
        // The sign is not looked at, so halves move away from zero. The digit must be read before
        // truncate removes it.
        const bool up = fraction[keep] >= u'5';
        fraction.truncate(keep);
        if (up) {
            const QString rounded = plusOne(whole + fraction);
            // The split is counted from the right because a carry can add a digit. With 2
            // decimals, "9.996" becomes "999", then "1000", and splits into "10" and "00".
            whole = rounded.left(rounded.size() - keep);
            fraction = rounded.right(keep);
        }
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
        if (whole.isEmpty())
            whole = QStringLiteral("0");
        // In a field of width 6 with 2 decimals, "999.995" rounds to "1000", which no longer fits
        // beside the reserved decimals.
        if (!fits(whole))
            throw refuse(ETypedNumber::Why::TooLong);
        // Nothing typed after the point is kept: no bare point.
        text = (minus ? QStringLiteral("-") : QString()) + whole + (fraction.isEmpty() ? QString() : u'.' + fraction);
    }
    // Only a bare point, as in "12.", can still be here: other fractions were refused or cut
    // above.
    if (decimals == 0 && text.contains(u'.'))
        text.truncate(text.indexOf(u'.'));
    return text;
}

long double TypedNumber::Value(const QString& typed) const
{
    const QString text = Check(typed);
    // The value is that of the rounded text, so it agrees with what is stored: with 2 decimals
    // "1.005" gives 1.01. An empty text gets this far only if the rule allows it, and counts as 0.
    return text.isEmpty() ? 0 : NumberText::readFloatPrefix(QStringView(text));
}

bool RefusedTypedNumber(const QString& caption, const std::function<void()>& check)
{
    try {
        check();
        // Exceptions of other types pass through to the caller.
        return false;
    } catch (const ETypedNumber& e) {
        ui::messageBox(e.Message(), caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return true;
    }
}

std::optional<QString> AskTypedNumber(const QString& caption, const QString& prompt, QString& text,
                                      const TypedNumber& rule)
{
    for (;;) {
        if (!ui::inputBox(caption, prompt, text))
            return std::nullopt;
        std::optional<QString> checked;
        // The lambda sets checked only when Check returns, so it holds a value whenever this
        // branch is taken.
        if (!RefusedTypedNumber(caption, [&] { checked = rule.Check(text); })) {
            text = *checked;
            return checked;
        }
    }
}
