#pragma once
// "Выбор районов": the regions of a base as a check list, one item
// "KOD_RAYON: name" a region. SetParams names the base folder (its rayon.dbf
// is listed), whether only current-price regions (with a base-price region)
// are listed, a region (RAYON) ticked beforehand and whether that tick may be
// changed. Execute() empties the chosen regions, takes a single listed region
// by itself (an accepted result, nothing shown), else shows the list; on
// "Принять" the ticked regions, in list order, are chosen (none ticked is
// refused with "Не выбраны районы!"). Every multi-region command uses it:
//
//     TSelectRayonsDialog1 chooser(owner);
//     chooser.SetParams(baseFolder, false, QString(), true);
//     if (!chooser.Execute()) return;          // cancelled or nothing listed
//     for (const RegionState::sRayon& r : chooser.Chosen()) ...

#include "ground/RegionState.h"
#include "positions/ui/TCheckListBoxDialog1.h"

#include <QString>

#include <vector>

class TSelectRayonsDialog1 : public TCheckListBoxDialog1 {
    Q_OBJECT
public:
    explicit TSelectRayonsDialog1(QWidget* owner = nullptr);

    // Lists the regions at once; the values hold until the next call.
    void SetParams(const QString& baseFolder, bool onlyCurrentPrice, const QString& code, bool enable);
    // True when regions were chosen: "Принять", or the one listed region.
    bool Execute();
    const std::vector<RegionState::sRayon>& Chosen() const { return m_chosen; }
    // The regions listed (after SetParams), parallel to the items.
    const std::vector<RegionState::sRayon>& Listed() const { return m_listed; }
    // The item text of a region: its print code, ": " and its name.
    static QString ItemText(const RegionState::sRayon& r);

    void OkButton1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<RegionState::sRayon> m_listed, m_chosen;
    bool m_onlyCurrentPrice = false;
    bool m_opened = false;
};
