/*
 * Saves the parts of one adjustment through the driver. A save fills a copy, writes that copy and
 * makes it the adjustment only once the driver has taken it, so until then the adjustment holds
 * the state a failed write is put back from. Closing runs the same save for the parts marked as
 * changed.
 */
#include "adjustments/TDockFormHost.h"

#include "adjustments/TDataDriverAdjust.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/MessageService.h"

namespace BasAdjust {

void TDockFormHost::write(Part part, const TAdjustment& a)
{
    const int id = a.mDescript.mId;
    switch (part) {
    case General:
        m_driver.SaveGeneral(id, a.mBody.mGeneral);
        break;
    case Resources:
        m_driver.SaveResources(id, a.mBody.mResources);
        break;
    case Nach:
        m_driver.SaveAccruals(id, a.mBody.mNach);
        break;
    case Ranges:
        m_driver.SaveRanges(id, a.mDescript.mRange);
        break;
    }
}

bool TDockFormHost::Save(Part part, const Filler& fill)
{
    QString cause;
    // Tells a failure in the filler, when the session is still untouched, from one in the driver,
    // when the part may be half written.
    bool writing = false;
    try {
        TAdjustment copy = m_adjustment;
        fill(copy);
        writing = true;
        write(part, copy);
        m_adjustment = std::move(copy);
        m_changed[size_t(part)] = false;
        if (m_saved)
            m_saved();
        return true;
    } catch (const ELocException& e) {
        cause = e.Message();
    } catch (const dbf::DbfError& e) {
        cause = e.Message();
    } catch (const std::exception& e) {
        cause = QString::fromUtf8(e.what());
    }
    // A write stopped half way: the part written again as it was.
    if (writing) {
        try {
            // A second failure is swallowed so that the box still reports the first cause.
            write(part, m_adjustment);
        } catch (const std::exception&) {
        }
    }
    ui::messageBox(cause + QStringLiteral("\nДанные не сохранены"), QStringLiteral("Ошибка"), ui::MsgButtons::Ok,
                   ui::MsgIcon::Error, 1, true);
    return false;
}

bool TDockFormHost::Close(const std::array<Filler, kParts>& fillers)
{
    bool all = true;
    // Parts go by their enum value, so the fillers must stand in the order General, Resources,
    // Nach, Ranges.
    for (int part = 0; part < kParts; ++part)
        if (m_changed[size_t(part)] && !Save(Part(part), fillers[size_t(part)]))
            all = false;
    return all;
}

} // namespace BasAdjust
