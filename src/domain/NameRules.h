#pragma once
// How the texts of a base are written: a name's start and the alphabet of a
// word. Letters are classed as code page 1251 does: small Cyrillic а..я,
// Cyrillic А..я, Latin A..Z and a..z; Ё and ё, digits and signs are in no class.

#include <QString>

namespace NameRules {

// Not beginning with a small Cyrillic or Latin letter, a blank, ".", ",",
// "(", ")" or "-"; an empty text is correct.
bool CheckNameStart(const QString& text);
// A word of fewer than 2 characters is correct; a longer one may not hold
// both Cyrillic and Latin letters.
bool CheckNameWord(const QString& word);

} // namespace NameRules
