#pragma once
// What the tests of the comparisons of prices between regions share: the
// scripted dialogs, prices written into a generated base before it opens,
// the protocol read back.

#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "pricechecks/RegionPriceScope.h"
#include "tools/BasePlan.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace testing_support {

class ScriptedRegionPrices final : public RegionPricesDialogPort {
public:
    std::vector<RegionState::sRayon> runSelectRayons() override
    {
        ++regionRuns;
        return regions;
    }
    bool runPercentInput(QString& text) override
    {
        shownPercents << text;
        if (percents.isEmpty())
            return false;
        text = percents.takeFirst();
        return true;
    }
    bool runSelectVidCena(VidCenaParams& params) override
    {
        shownParams.push_back(params);
        if (!vidCenaOk)
            return false;
        params = answer;
        return true;
    }
    std::vector<RegionState::sRayon> regions;
    int regionRuns = 0;
    QStringList percents, shownPercents; // the texts typed in turn; none left: cancel
    bool vidCenaOk = true;
    VidCenaParams answer;
    std::vector<VidCenaParams> shownParams;
};

// Writes price texts into the record of a position of a price file
// (`fields`: field name and text, stored packed as the base does).
inline void writePrices(const QString& path, const QByteArray& key,
                        const std::vector<std::pair<QByteArray, QByteArray>>& fields)
{
    dbf::Table t;
    t.SetDatabaseName(QFileInfo(path).absolutePath());
    t.SetTableName(QFileInfo(path).fileName());
    t.Open();
    int written = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        // The parts blank-padded to their widths, as the plan's keys are.
        const auto part = [&t](const char* name, int width) {
            return t.FieldByName(name).AsString().leftJustified(width, ' ', true);
        };
        const QByteArray k = part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3);
        if (k != key)
            continue;
        t.Edit();
        for (const auto& [name, text] : fields) {
            dbf::Field& f = t.FieldByName(name);
            f.SetAsString(commondll::upacksU(commondll::setDlina(text, 2 * f.Size())));
        }
        t.Post();
        ++written;
    }
    t.Close();
    ASSERT_EQ(written, 1) << key.toHex().toStdString();
}

inline const basegen::Position& positionOf(const basegen::Plan& plan, const QString& code)
{
    for (const basegen::Position& p : plan.positions)
        if (p.code == code)
            return p;
    ADD_FAILURE() << "no position " << code.toStdString();
    return plan.positions.front();
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace testing_support
