#pragma once
// The numbers typed in the boxes of the position editor, read through the one
// check of typed numbers (core/TypedNumber.h) before anything is saved.

#include <QString>

class QLineEdit;

// The box as a person knows it: its hint, else its label (without "&" and
// ":"), else its name.
QString BoxName(const QLineEdit* box);
// The number in the box: the empty box is 0; a text that is no number (or a
// minus where `negative` is false) throws ETypedNumber naming the box.
long double BoxNumber(const QLineEdit* box, bool negative = false);
// Only the check of BoxNumber, for boxes whose text is saved as typed.
void CheckBoxNumber(const QLineEdit* box, bool negative = false);
