#pragma once
// "Выбор районов": the regions of a base as a check list. SetParams names the
// base folder (its rayon.dbf is listed), whether only current-price regions
// (with a base-price region) are listed, a region ticked beforehand and
// whether that tick may be changed. Execute() empties the chosen regions,
// takes a single listed region by itself, else shows the list; on "Принять"
// the ticked regions, in list order, are chosen (none ticked is refused).

#include "ground/RegionState.h"
#include "positions/ui/TCheckListBoxDialog1.h"

#include <QString>

#include <vector>

class TSelectRayonsDialog1 : public TCheckListBoxDialog1 {
    Q_OBJECT
public:
    explicit TSelectRayonsDialog1(QWidget* owner = nullptr);

    void SetParams(const QString& baseFolder, bool onlyCurrentPrice, const QString& code, bool enable);
    // True when regions were chosen: "Принять", or the one listed region.
    bool Execute();
    const std::vector<RegionState::sRayon>& Chosen() const { return m_chosen; }
    // The regions listed (after SetParams).
    const std::vector<RegionState::sRayon>& Listed() const { return m_listed; }

    void OkButton1Click();

private:
    std::vector<RegionState::sRayon> m_listed, m_chosen;
    bool m_onlyCurrentPrice = false;
};
