#pragma once
// The context replacement of the word норма by расценка in a name, and back:
// nine inflected forms (leading blanks included, case-sensitive), tried in a
// fixed order, each replaced at every place where the character after it is
// not a letter ("из нормативов" stays, "из нормы" becomes "из расценки").
// Pure: reads and writes no table.

#include <QString>

namespace NameContextReplace {

enum class Direction { NormaToRaszenka = 0, RaszenkaToNorma = 1 };

struct Pair {
    const char16_t* norma;
    const char16_t* raszenka;
};

// The pairs in the order they are applied.
inline constexpr Pair kPairs[] = {
    {u" нормам", u" расценкам"},  {u" норме", u" расценке"},     {u" нормах", u" расценках"},
    {u"из норм", u"из расценок"}, {u"нормой", u"расценкой"},     {u"нормы", u"расценки"},
    {u"Нормы", u"Расценки"},      {u" нормами", u" расценками"}, {u" норм на", u" расценок на"},
};

// Returns `text` with every pair applied in order; `changed` (when given)
// tells whether any occurrence was replaced.
QString Replace(const QString& text, Direction direction, bool* changed = nullptr);

} // namespace NameContextReplace
