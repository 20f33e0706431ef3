#pragma once
// The code column of the positions grid: the display code, the colours of the
// position's status and of a representative code, and the icons of a closed
// rate and of a representative resource. Colours are Windows colour values
// (0x00BBGGRR). Every look-up reads through the position display's own
// handles and records: painting changes no cursor of the window's tables and
// no current-position record.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

class TForm1;

namespace dbf {
class Table;
}

namespace codecell {

// Request positions ("З"), basket positions ("К"), a row with a
// representative code, a selected row of a grid without the focus.
constexpr unsigned kZayavka = 0x408000;
constexpr unsigned kKorzina = 0x000080;
constexpr unsigned kPredstavitel = 0xBFFFFF;
constexpr unsigned kSilver = 0xC0C0C0;
constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kBlack = 0x000000;

enum Icon : int {
    ZakrNorma = 1,     // a closed rate
    Predstavitel1 = 2, // a representative resource with both prices
    Predstavitel2 = 3, // a representative resource without them
};

struct Options {
    bool zakrNorma = false; // "Отображать информацию о закрытой расценке"
    bool predstavitel = false; // "Отображать информацию о ресурсах-представителях"
    // The closed-rate icon for a closed resource in the resource part only
    // (the norms grid), not for stored closed prices too.
    bool upperCaseResursOnly = false;
};

struct Colours {
    std::optional<unsigned> background;
    std::optional<unsigned> text;
    bool operator==(const Colours&) const = default;
};

struct Look {
    Colours colours; // of the row when not selected
    bool status = false;
    QList<int> icons; // from the right edge leftwards
};

// The look of the row the record stands on (a row of the positions file).
Look Of(TForm1& form, dbf::Table& record, const Options& options);
// The same for a position key (as stored) and its status letter.
Look OfKey(TForm1& form, const PositionKey& key, const QString& status, const Options& options);
// The colours a cell shows: the status colours whatever the selection; a
// selected row otherwise silver with black text while the grid has no focus,
// the grid's own selection colours (none here) while it has.
Colours Shown(const Look& look, bool selected, bool gridFocused);

} // namespace codecell

Q_DECLARE_METATYPE(codecell::Look)
