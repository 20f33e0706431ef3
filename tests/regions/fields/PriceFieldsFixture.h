#pragma once
// Demo base G with five regions (region 03 reads the belt price of region 01,
// region 02 its machine prices under 92, 51 and 52 are current-price regions)
// and the dialogs of the commands that copy and empty prices of regions.

#include "../RegionChangeFixture.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "positions/ViewDialogPort.h"
#include "regions/PriceFieldsDialogPort.h"

#include <deque>

namespace price_fields {

struct ScriptedFieldDialogs : ViewDialogPort, PriceFieldsDialogPort {
    // TCheckCenaDialog1
    bool filesAccepted = true;
    std::array<bool, kPriceFilePlaces> filesShown{}, files{};
    bool runCheckCenaDialog(std::array<bool, kPriceFilePlaces>& checked) override
    {
        log << "files";
        filesShown = checked;
        if (filesAccepted)
            checked = files;
        return filesAccepted;
    }
    // TCheckResursDialog1
    bool componentsAccepted = true;
    Components componentsShown{}, components{};
    bool runCheckResursDialog(Components& checked) override
    {
        log << "components";
        componentsShown = checked;
        if (componentsAccepted)
            checked = components;
        return componentsAccepted;
    }
    // TSelectRayonsDialog1
    std::vector<RegionState::sRayon> chosen;
    QList<bool> onlyCurrentShown;
    std::vector<RegionState::sRayon> runSelectRayonsDialog(bool onlyCurrentPrice) override
    {
        log << "regions";
        onlyCurrentShown << onlyCurrentPrice;
        return chosen;
    }
    // TCopyFieldsDialog2_1
    QList<CopyFieldsTexts> copyShown;
    std::deque<std::optional<std::pair<bool, QString>>> copyAnswers; // nullopt: cancelled
    bool runCopyFieldsDialog(const CopyFieldsTexts& texts, bool& useFilter, QString& filterFile) override
    {
        log << "options";
        copyShown << texts;
        if (copyAnswers.empty() || !copyAnswers.front()) {
            if (!copyAnswers.empty())
                copyAnswers.pop_front();
            return false;
        }
        std::tie(useFilter, filterFile) = *copyAnswers.front();
        copyAnswers.pop_front();
        return true;
    }
    QStringList log;
};

// A price file's column as stored (trailing blanks kept).
inline QList<QByteArray> column(const QString& path, QByteArrayView field)
{
    const region_change::Rows rows = region_change::readRows(path);
    QList<QByteArray> out;
    for (int r = 0; r < rows.rows.size(); ++r)
        out << rows.at(r, field);
    return out;
}

} // namespace price_fields
