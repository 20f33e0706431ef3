#pragma once
// The dialogs of the commands of "Поля базы данных" that copy and empty the
// prices of regions. The Qt dialogs implement it in ui/; tests script it.

#include "ground/RegionState.h"

#include <QString>

#include <array>
#include <vector>

class PriceFieldsDialogPort {
public:
    virtual ~PriceFieldsDialogPort() = default;

    // The components of TCheckResursDialog1, in the order of its SetParams.
    enum Component { C1ZatratyTruda, C1Mashine, C2Mashine, C1Materials, C2Materials, C1Preyskurant, C2Preyskurant };
    static constexpr int kComponents = 7;
    using Components = std::array<bool, kComponents>;

    // TCheckResursDialog1 with the boxes set from `checked`: true on
    // "Принять" with the boxes read back.
    virtual bool runCheckResursDialog(Components& checked) = 0;
    // TSelectRayonsDialog1 over the regions of the open base (only the
    // current-price ones when asked), none ticked: the regions chosen
    // ("Принять", or the one listed region by itself); empty when cancelled.
    virtual std::vector<RegionState::sRayon> runSelectRayonsDialog(bool onlyCurrentPrice) = 0;

    // What TCopyFieldsDialog2_1 shows.
    struct CopyFieldsTexts {
        QString otherBase, otherRayon, openBase, currentRayon;
    };
    // TCopyFieldsDialog2_1: true on OK with the switch and the trimmed path of
    // the exclusion file.
    virtual bool runCopyFieldsDialog(const CopyFieldsTexts& texts, bool& useFilter, QString& filterFile) = 0;
};
