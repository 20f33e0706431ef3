#pragma once
// What the element editor reads from the open base:
// - NormPriceIn: the price of a carriage norm in the element's region, for
//   CalcElement. The code is split for the base kind (in the base's own code
//   modes), found in o_poz.dbf and read through the region reader into a
//   record of its own, so the window's region and current-position record
//   stay as they are. The price is C2 + C3 + C5 plus NR + SP + PR, each value
//   below 0 counted as 0; a norm without a price there (no row, or none of
//   C2, C3, C5 given in the region) is NoPrice.
// - ReadNadbavki, ReadPerevozki: the variants of extra charges (VID "А") and
//   the tariff tables of a category (VID_TIP added to an older table).
// - GetPredstavitelParams: cargo class, gross mass and its unit of the
//   representative material from the materials price file.
//
// May call: ClGetKod, TForm1PozNames, TForm1Normativ, TForm1ResursPredstavitel,
// ResursChooser, OpenBase, WSQL, WEdIzm, the dBASE engine.

#include "transport/TransportElementCalc.h"

#include <QList>

class ResursChooser;
class TForm1;

namespace transport {

// `rayon`, `rayonX`: the element's RAYON and RAYON_X ("*" already resolved).
NormPriceLookup NormPriceIn(TForm1& form, const QString& rayon, const QString& rayonX);

struct stNadbavki {
    QString VARIANT, NAIM, PROCENT;
};
struct stPerevozki {
    QString NUMBER, NAIM, VID_TIP; // VID_TIP a blank when empty
};
// The rows of nadbavki.dbf whose VID is "А", in natural order; false when the
// table cannot be opened (after the opening's box).
bool ReadNadbavki(TForm1& form, QList<stNadbavki>& list);
// The rows of perevozka.dbf whose VID starts with `category`, in natural
// order; false when the table cannot be opened or given VID_TIP.
bool ReadPerevozki(TForm1& form, const QString& category, QList<stPerevozki>& list);

// From an empty class, mass "0" and unit "т": true with them for an empty
// code or one that is not a position of the base; for a material, its CLASS,
// MAS and the name of MAS_KEI ("кг" when empty or missing). False with
// `message` for a non-material ("Ресурс представитель не является
// материалом!") or no price file ("Ошибка при чтении Z_poz_c.dbf"); false
// without one for a missing row or a file without CLASS.
bool GetPredstavitelParams(TForm1& form, const QString& code, QString& cls, QString& mass, QString& unit,
                           QString& message);

// The window's resource chooser on the carriage norms (type letter "Т");
// false when there is none or nothing was chosen.
bool PickCarriageNorm(TForm1& form, ResursChooser& chooser, QString& kod);

} // namespace transport
