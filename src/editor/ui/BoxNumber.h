#pragma once
// The name of a box of the position editor in the messages of the check of
// typed numbers (core/TypedNumber.h).

#include <QString>

class QLineEdit;

// The box as a person knows it: its hint, else its label (without "&" and
// ":"), else its name.
QString BoxName(const QLineEdit* box);
