#pragma once
// The release of resource collections through the report library: "Выпуск
// текущих цен ресурсов..." (current prices), "Выпуск сборников ресурсов..."
// (base prices) and "Выпуск сборников ресурсов (специальная форма
// Лорвик)..." (base prices, the special form of materials). VypuskCenaRes
// asks the parameters (TVypuskTekCenaResDialog1) and the regions;
// MakeVypuskCenaResReport builds the price list's tree from the open base
// through readers of its own (the window's region and records are left
// alone) and hands it with one of the eight workbook templates to the bridge.
//
// May call: the tree builders (reports/library/tree), the bridge, the
// readers (secondbase, basefiles, positions), the region list.

#include "reports/library/TForm1VypuskEdNorma.h"
#include "reports/library/tree/PriceList.h"

#include <memory>

class WNormBase;
namespace ui {
class Feedback;
}

class VypuskCenaResDialogPort {
public:
    virtual ~VypuskCenaResDialogPort() = default;
    // TVypuskTekCenaResDialog1 preset with `choice`, the base and the price
    // kind; true on OK, with its section written and `choice` the dialog's.
    virtual bool runVypuskTekCenaResDialog(VypuskOglavlChoice& choice, bool currentPrices) = 0;
    // TSelectRayonsDialog1 over the base's regions (current-price ones only
    // when asked); true when accepted, `chosen` what was ticked.
    virtual bool runSelectRayonsDialog(const QString& baseFolder, bool currentPriceOnly,
                                       std::vector<RegionState::sRayon>& chosen) = 0;
};

// The price list's reader over the open base: its positions, names and units
// through `base` (a reader of the open base's own), the prices of a position
// in every asked region in one region read through handles of its own.
// `filter`: the codes of the filter file, null for none; `predstavitel`:
// whether the representative test is asked for; `progress` steps a position
// and its cancel ends the walk (null for none). `regions` are the chosen
// regions and their base-price regions, looked up by code.
std::unique_ptr<reporttree::PriceListSource> MakeBasePriceListSource(TForm1& form, WNormBase& base,
                                                                     const std::vector<RegionState::sRayon>& regions,
                                                                     const QSet<QString>* filter, bool predstavitel,
                                                                     ui::Feedback* progress = nullptr);

// The caption of the release's progress window: its menu text.
QString VypuskCenaResCaption(bool currentPrices, bool lorvikForm);

class TForm1VypuskCenaRes {
public:
    TForm1VypuskCenaRes(TForm1& form, TForm1View& view, ReportActionHost& host);

    // The command; `last` the book choice kept between releases.
    void VypuskCenaRes(bool currentPrices, bool lorvikForm, VypuskCenaResDialogPort& dialogs, VypuskOglavlChoice& last);
    // The run over the chosen regions and nodes, in a progress window whose
    // cancel ends it between positions (nothing is released then): false
    // when the base's tables or the filter file do not open, the run was
    // cancelled or the document did not go out.
    bool MakeVypuskCenaResReport(const std::vector<RegionState::sRayon>& regions,
                                 const std::vector<WKnigaIDSelection::RV>& nodes,
                                 const reporttree::VypuskTekCenaResParams& p, bool currentPrices, bool lorvikForm);

private:
    TForm1& m_form;
    TForm1View& m_view;
    ReportActionHost& m_host;
};
