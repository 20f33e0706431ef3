#pragma once
// Whether a rate counts as closed: a rate (type letter е ц у р э * к б т)
// with a stored price C2 to C5 above 0, or whose resource part holds a closed
// resource. Reads go through the position display's own handles into records
// of their own, so the current position, its resource rows and the window's
// cursors stay as they are; answers are kept per key until the base's change
// count moves or the base closes.

#include "domain/PositionKey.h"

#include <QByteArrayView>

class TForm1;

class TForm1ZakrNorma {
public:
    explicit TForm1ZakrNorma(TForm1& form) : m_form(form) {}

    // Key parts as stored (TIP in OEM).
    bool IsZakrNorma(const PositionKey& key);
    // The first resource of the norm's resource part, in reading order, whose
    // display code begins with an upper-case Cyrillic letter other than "Н",
    // not counting the machinists' labour "З1000-0001" and codes "С999...".
    bool HasUpperCaseResurs(const PositionKey& key);

private:
    TForm1& m_form;
};
