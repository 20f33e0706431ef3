#pragma once
// The range of norms of the replacement-table commands and the comparison of
// resource parts: the stored range code, the category flags, the choices of
// a command's section and the filter of one position.
//
// May call: indices' IsSbornikChecked, the contents' collection kinds.

#include "collections/SbornikiList.h"

#include <QByteArray>
#include <QString>

#include <vector>

class WKnigaIDCodes;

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

} // namespace zamena
