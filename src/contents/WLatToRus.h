#pragma once
// WLatToRus: a character typed with the Latin (US) keyboard layout to the
// capital Cyrillic letter on the same key of the Russian layout, so that code
// boxes take codes typed in either layout. Only capital Latin letters and
// , ; ' [ ] are mapped; callers upper-case first. "." and "`" stay as typed,
// so a point inside a code stays a point.

#include <QChar>
#include <QString>

class WLatToRus {
public:
    WLatToRus();

    QString Description;

    // The Cyrillic capital on the key of c; every other character unchanged.
    static QChar ToRus(QChar c);
};
