#pragma once
// What the calculator does without its window: the evaluation of an
// expression and the file of saved formulas Kalmora/calc.cfg (code page 1251,
// one expression a line, each line ended by CR LF).

#include <QString>
#include <QStringList>

namespace calc {

// The longest part of a line the reader takes; a longer line comes in as
// several entries.
inline constexpr int kMaxLineChars = 298;

struct Result {
    bool ok = false;
    long double value = 0;
    QString text;      // the value as the result panel shows it
    QString errorText; // the evaluator's message
    int errorPos = -1; // characters of the expression, from 0
    int errorLen = 0;
};
Result Evaluate(const QString& expression);

// The formulas of the file; a missing file gives none, and a last line
// without a line break is not taken.
QStringList LoadFormulas(const QString& file);
// Appends the expression as a line unless the file holds it already
// (letter case ignored); the file is made by the first save. True when a
// line was written; a file that cannot be written stays as it was.
bool SaveFormula(const QString& file, const QString& expression);

} // namespace calc
