#pragma once
// The range of norms of the replacement-table commands and the comparison of
// resource parts: the stored range code, the category flags, the choices of
// a command's section and the filter of one position.
//
// May call: indices' IsSbornikChecked, the contents' collection kinds, the
// second base's walk of positions.

#include "collections/SbornikiList.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class WKnigaIDCodes;
class WNormBase;

namespace zamena {

// The range codes: "Текущий сборник", "Все сборники", "Выбранные сборники",
// "По категориям".
enum Range { Current = 0, All = 1, Chosen = 2, Categories = 3 };

// A stored VidDiapason as a range: 0, 1 and 3 as they are, any other value 2.
Range RangeOfStored(int stored);

// The flag of category `index` (from 0): its character reads as a non-zero
// number. A text shorter than index + 1 counts it unticked.
bool GetCategoryFlag(const QString& flags, int index);
// Writes '1' or '0' there, the text first brought to ten characters.
void SetCategoryFlag(QString& flags, int index, bool ticked);
// The ten items of the category list, in the order of the flags.
const std::vector<QString>& CategoryItems();

// What a command takes from its section after the dialog.
struct Choice {
    Range range = Current;
    QString flags = QString(10, u'1'); // a missing key takes every category
    std::vector<stSborniki> chosen;
};
// VidDiapason and aCheckedSbornikEdNorma of `section`.
Choice ReadChoice(const QString& iniFile, const QString& section);

// The filter of a position of the range (TIP, SBOR, TABL as stored): a
// unit-rate letter; range 2 the TIP and SBOR of a chosen collection; range 3
// a ticked category.
bool Passes(const Choice& choice, const WKnigaIDCodes& codes, const QByteArray& tip, const QByteArray& sbor,
            const QByteArray& tabl);

// The filter of a position of the range, range 0 keeping the collection
// `current` (TIP and SBOR as stored).
struct RangeFilter {
    const Choice& choice;
    const WKnigaIDCodes& codes;
    QByteArray curTip, curSbor;
    RangeFilter(const Choice& choice, const WKnigaIDCodes& codes, const QByteArray& tip, const QByteArray& sbor);
    bool operator()(const PositionKey& key) const;
};

// Every base row of `base` in its order under a progress window with its
// cancel; `visit` gets the keys `keep` passes. False when cancelled.
bool WalkRange(WNormBase& base, const std::function<bool(const PositionKey&)>& keep,
               const std::function<void(const PositionKey&)>& visit);

} // namespace zamena
