#pragma once
// The other resources of an enlarged norm shown in their dialog, which the
// norm attribute dialogs provide: EditingDialogPort's other-resources methods
// go to it, and its item does nothing without it.

#include "attributes/TProchieResurs.h"

#include <vector>

class ProchieResursChooser {
public:
    virtual ~ProchieResursChooser() = default;
    // The list shown (its popup only when allowEdit): true when it closed with
    // the resources chosen to become price-forming in `chosen`.
    virtual bool ChooseCenaObraz(const std::vector<TProchieResurs::stResurs>& list, bool allowEdit,
                                 std::vector<TProchieResurs::stResurs>& chosen) = 0;
};
