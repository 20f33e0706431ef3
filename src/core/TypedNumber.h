#pragma once
// The one check of a number a user typed, made before anything is written:
// every command that stores a typed number (costs, percentages, amounts,
// consumptions, coefficients, counts) reads it here.
//
// A typed number is, after trimming and "," read as ".", an optional minus
// (only where the field holds one), digits, and an optional point with
// decimals ("12", "12.5", ".5", "12."); a minus before a zero is dropped
// ("-0" is "0"). Anything else (letters, "1e5",
// blanks inside, a second point) is refused, naming the field and the text.
// Its integer part must fit the field; surplus decimals are rounded half away
// from zero to what the field keeps (a bare point is dropped); a number whose
// rounding no longer fits is refused too, and so is one whose room would cut
// decimals the field must hold (a price's cents). The empty text is refused unless
// the field's rule gives it a meaning (the caller's `empty`).

#include "platform/base/Exceptions.h"

#include <QString>

#include <functional>
#include <optional>

// A typed number that the field refuses; nothing was written.
class ETypedNumber : public EBaseLocExcept {
public:
    enum class Why { NotNumber, TooLong, Negative, Empty, NotWhole };
    ETypedNumber(const QString& field, const QString& value, Why why);
    const QString& Field() const { return m_field; }
    const QString& Value() const { return m_value; }
    Why Reason() const { return m_why; }

private:
    QString m_field, m_value;
    Why m_why;
};

struct TypedNumber {
    // What the field holds.
    QString field;           // named in the messages
    int room = 0;            // characters of the stored text (sign and point included); 0: no limit
    int decimals = -1;       // decimals it keeps; -1: as many as the room leaves, 0: whole numbers only
    bool negative = false;   // a minus is allowed
    bool empty = false;      // the empty text is taken (stored empty)
    bool fixedPoint = false; // the room holds the point and every decimal (a number field)
    int heldDecimals = 0;    // decimals the room may not cut: fewer left is TooLong

    // A field of packed digits `width` bytes wide (two characters a byte).
    static TypedNumber Packed(const QString& field, int width, bool negative = false);
    // A number field (dBASE "N") of the given width and decimals.
    static TypedNumber Numeric(const QString& field, int width, int decimals, bool negative = false);
    // A price in a packed field: signed, its cents held (2 decimals, more
    // where the room leaves them).
    static TypedNumber Price(const QString& field, int width);
    // A whole number of any length; decimals other than zeros are refused.
    static TypedNumber Whole(const QString& field, bool negative = false);

    // The text to store: trimmed, "." for ",", surplus decimals rounded.
    // Throws ETypedNumber.
    QString Check(const QString& typed) const;
    // The value of Check(typed).
    long double Value(const QString& typed) const;
};

// Runs check; when it refuses a typed number, the refusal is shown in a
// warning box under the caption and the answer is true.
bool RefusedTypedNumber(const QString& caption, const std::function<void()>& check);

// Asks for a number in an input box under `caption` and `prompt`, offering
// `text`, until `rule` takes what is typed: a refusal is shown as in
// RefusedTypedNumber under `caption` and the box asks again with the typed
// text. The text to store (`text` becomes it), or nullopt on Cancel.
std::optional<QString> AskTypedNumber(const QString& caption, const QString& prompt, QString& text,
                                      const TypedNumber& rule);
