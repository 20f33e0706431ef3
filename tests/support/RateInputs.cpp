/*
 * Gathers pricing inputs region by region: a region is made current on the form, then each rate is
 * gathered against it. The form's CurRayon is the shared state, so LoadOne answers for whichever
 * region was set last. OrdinaryRates stands apart and picks which norms to load.
 */
#include "support/RateInputs.h"

#include "calculation/TForm1Pricing.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/model/RayonRecord.h"
#include "support/BaseTable.h"

#include <algorithm>

namespace testing_support {

void RateInputsLoader::makeRegionCurrent(int row)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    WDbfFile::TablePtr t;
    // When the table does not open, CurRayon stays as it was, Row included.
    if (!WDbfFile().Open(t, storedBaseTable(state.Install.PathNB, schema::TableId::Rayon), 0))
        return;
    t->First();
    // Rows count from zero: 0 stays on the first record, 2 reaches the third.
    t->MoveBy(row);
    prices::ReadRayonRecord(*t, regions.CurRayon);
    regions.CurRayon.Row = row;
    WDbfFile().Close(t);
}

RateInput RateInputsLoader::LoadOne(const RateKey& rate)
{
    RegionState& regions = PartOf<RegionState>(m_form);
    TForm1Pricing::Request request;
    request.key = PositionKey(rate.key.left(1), rate.key.mid(1, 3), rate.key.mid(4, 3), rate.key.mid(7, 3));
    request.kod = rate.kod;
    return {rate, regions.CurRayon.Row, regions.CurRayon.RAYON, TForm1Pricing(m_form).Gather(request)};
}

std::vector<RateInput> RateInputsLoader::Load(const std::vector<RateKey>& rates, const std::vector<int>& regionRows)
{
    RegionState& regions = PartOf<RegionState>(m_form);
    // Saved before the loop, since makeRegionCurrent overwrites Row, and the row is what the
    // region is read back by.
    const int current = regions.CurRayon.Row;
    std::vector<RateInput> inputs;
    inputs.reserve(rates.size() * regionRows.size());
    for (const int row : regionRows) {
        makeRegionCurrent(row);
        for (const RateKey& rate : rates)
            inputs.push_back(LoadOne(rate));
    }
    makeRegionCurrent(current);
    return inputs;
}

std::vector<RateKey> OrdinaryRates(const std::vector<std::pair<QByteArray, QString>>& normKeysAndCodes)
{
    std::vector<RateKey> rates;
    for (const auto& [key, kod] : normKeysAndCodes) {
        // An empty code yields a null character and drops out; a lower-case first letter counts as
        // its capital.
        const QChar letter = kod.isEmpty() ? QChar() : kod.at(0).toUpper();
        if (letter == u'Е' || letter == u'Ц')
            rates.push_back({key, kod});
    }
    std::sort(rates.begin(), rates.end(), [](const RateKey& a, const RateKey& b) { return a.key < b.key; });
    return rates;
}

} // namespace testing_support
