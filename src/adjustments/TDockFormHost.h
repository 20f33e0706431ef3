#pragma once
// The adjustment window "Поправка : <code>" without its widgets: the one
// adjustment its four frames (main attributes, resources, accruals, code
// ranges) work on, and how a frame's part is saved. The window hands this
// context to each frame; one adjustment window at a time.
//
// A frame saves its part into the adjustment and through the driver into the
// editor's pending changes. A save that fails shows its box (the cause and
// "\nДанные не сохранены", caption "Ошибка") and changes nothing (a write
// stopped half way is followed by the part written again as it was). Closing the
// window saves only the parts that changed, in frame order; a failing one does
// not stop the later ones, and the window then stays open.

#include "adjustments/Adjustment.h"

#include <QString>

#include <array>
#include <functional>

namespace BasAdjust {

class TDataDriverAdjust;

class TDockFormHost {
public:
    enum Part { General, Resources, Nach, Ranges };
    static constexpr int kParts = 4;
    // The part of a copy of the adjustment a frame fills from its controls;
    // it may throw (a refused row) to stop its save.
    using Filler = std::function<void(TAdjustment&)>;

    // `saved`: told after each part the driver took (the editor has changes pending then).
    TDockFormHost(TDataDriverAdjust& driver, TAdjustment& adjustment, std::function<void()> saved)
        : m_driver(driver), m_adjustment(adjustment), m_saved(std::move(saved))
    {
    }

    TAdjustment& Adjustment() { return m_adjustment; }
    QString Caption() const { return QStringLiteral("Поправка : ") + m_adjustment.mDescript.mCode; }
    // A new adjustment shown: nothing changed.
    void Update() { m_changed.fill(false); }

    void MarkChanged(Part part) { m_changed[size_t(part)] = true; }
    bool Changed(Part part) const { return m_changed[size_t(part)]; }

    bool Save(Part part, const Filler& fill);
    // True: every changed part saved, the window hides.
    bool Close(const std::array<Filler, kParts>& fillers);

private:
    void write(Part part, const TAdjustment& adjustment);

    TDataDriverAdjust& m_driver;
    TAdjustment& m_adjustment;
    std::function<void()> m_saved;
    std::array<bool, kParts> m_changed{};
};

} // namespace BasAdjust
