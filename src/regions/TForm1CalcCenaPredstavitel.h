#pragma once
// Representative resources of materials (REP_KOD_TR): the prices of the
// represented materials of the current region from the same material in
// another region scaled by its representative's price ratio between the two,
// the option that marks them in the grids, and the move to a representative.

#include "domain/PositionKey.h"
#include "ground/RegionState.h"

#include <QString>

class TForm1;

class PricesDialogPort;
class Navigator;
class TForm1View;

namespace ui {
class Feedback;
}

class TForm1CalcCenaPredstavitel {
public:
    static inline const QString kCaption1 = QStringLiteral("Сметную цену материалов по ресурсам-представителям");
    static inline const QString kCaption2 = QStringLiteral("Отпускную цену материалов по ресурсам-представителям");

    explicit TForm1CalcCenaPredstavitel(TForm1& form) : m_form(form) {}

    // Mode 1 the estimate price, 2 the release price, of every material with
    // a representative, from the region `other`: price := the material's
    // price there x the representative's here / the representative's there
    // when that is not zero, else the price as it is. Without overwrite a
    // price above 1e-7 (signed) is kept. Only that price is written; the
    // count written. In the caller's guard; a cancel stops between positions.
    int CalcCenaForResursPredstavitel(int mode, const RegionState::sRayon& other, bool overwrite,
                                      ui::Feedback& feedback);

    // The menu commands (mode 1 or 2): the other region is the base-price
    // region, or for a base-price region one chosen in the region chooser
    // (not the current one); ask, run as one command, report. -1 when
    // declined or put back, else the count.
    int CalcCenaForResursPredstavitelItemClick(int mode, PricesDialogPort& dialogs);

    // The option's state kept in the settings file.
    void ShowInfoResursPredstavitelItem1Click(bool checked);

    // The trimmed representative code of the position the book shows
    // (variant 1: the positions table's row; variant 2: the tree's selected
    // position); empty when none.
    QString CurrentKodPredstavitel(TForm1View& view);
    // Goes to the representative of the position shown, a bookmark kept of
    // the place left, through `navigator`; false (nothing done) when it has none.
    bool GotoResursPredstavitelItem1Click(TForm1View& view, Navigator& navigator);

private:
    TForm1& m_form;
};
