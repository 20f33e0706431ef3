#pragma once
// The parts of the material prices of the open base: the estimate price of
// each material split into release price, transport and procurement-and-
// storage costs (ZSR) for chosen regions, and the ZSR percent derived back
// from the parts of the current region and snapped to a standard one.

#include "ground/RegionState.h"

#include <QList>
#include <QString>

#include <optional>

class TForm1;

namespace ui {
class Feedback;
}

// 0.75 for a percent within 0.62 of it, else 2 within 0.62 of that (both ends
// included, to 1e-9); none between the windows or outside them.
std::optional<long double> SnapZsrPercent(long double p);

class MaterialPriceParts {
public:
    explicit MaterialPriceParts(TForm1& form) : m_form(form) {}

    enum class Outcome { NotStarted, Cancelled, Done };
    struct Result {
        Outcome outcome = Outcome::NotStarted;
        int lines = 0; // findings in the protocol
    };

    // "4.1.2 Составные показатели материалов": after the question, every base
    // row of a material in each region in turn split through
    // TForm1CenaResursRayon::CalcTrZsrMaterial, the recalculated estimate
    // prices listed in the protocol at `protocolPath` (made first); one undo
    // step, Cancel keeps what was written. The window's region is not touched.
    Result SplitPrices(const QList<RegionState::sRayon>& regions, const QString& protocolPath, ui::Feedback& progress);
    // "9. Расчитать и внести в НБ процент ЗСР": after the question, the ZSR
    // percent ZSR * 100 / (release price + transport) of every material of the
    // current region, snapped, stored in STORE_PRC; the others listed.
    Result StorePercents(const QString& protocolPath);

private:
    TForm1& m_form;
};
