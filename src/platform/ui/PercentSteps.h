#pragma once
// A run of `total` steps that moves the bar and looks at cancel only when a
// step starts a new whole percent.

#include "platform/ui/Feedback.h"

namespace ui {

class PercentSteps {
public:
    PercentSteps(Feedback& feedback, qint64 total) : m_feedback(feedback), m_total(total) {}
    // False when the user cancelled before step k.
    bool at(qint64 k)
    {
        const qint64 percent = m_total > 0 ? k * 100 / m_total : 0;
        if (percent <= m_shown)
            return true;
        m_shown = percent;
        if (m_feedback.isCanceled())
            return false;
        m_feedback.setValue(k);
        return true;
    }

private:
    Feedback& m_feedback;
    qint64 m_total;
    qint64 m_shown = -1;
};

} // namespace ui
