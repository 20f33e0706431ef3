#pragma once
// The name of a box of the position editor in the messages of the check of
// typed numbers (core/TypedNumber.h).

#include <QString>

class QWidget;

// The box as a person knows it: its hint, else its label (its buddy, the
// label laid out before it in its row; without "&" and ":"), else its
// accessible name, else its object name.
QString BoxName(const QWidget* box);
