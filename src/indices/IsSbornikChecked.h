#pragma once
// Whether a collection is of a ticked kind of unit-rate collections.

#include <QByteArray>
#include <QString>

class WKnigaIDCodes;

// True when for some kind k (0 to 9: construction, repair-construction,
// installation, equipment repair, commissioning, restoration, maintenance and
// repair, enlarged norms, technical operation of buildings, freight) the flag
// character k of `flags` reads as a non-zero number and the collection (TIP,
// SBOR, TABL as stored) is of that kind. Collections of resources are of none.
bool IsSbornikChecked(const WKnigaIDCodes& codes, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                      const QString& flags);
