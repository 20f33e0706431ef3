/*
 * Reads a transport position's overhead and profit for a list of regions from one row of the price
 * file. The window's own table serves only to show that the file is open and where it is; the row
 * is sought through a second handle or the caller's. Failures come back as empty entries in a
 * result that has one entry for each region, in the same order.
 */
#include "regions/model/TForm1NrSpRayon.h"

#include "core/NumberText.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonFields.h"

#include <cstring>
#include <optional>

namespace {

// A packed number field, `empty` for an empty one; nullopt without the field.
std::optional<long double> packed(const TCommonDLL* dll, dbf::Table& t, QByteArrayView name, long double empty = 0)
{
    // Nullopt means only that the field is absent. A blank field, no library, or an unpacking
    // error all give `empty`, while a DbfError passes on to the caller.
    const dbf::Field* f = t.FindField(QLatin1StringView(name));
    if (!f)
        return std::nullopt;
    if (!dll)
        return empty;
    try {
        const QByteArray text = dll->Upacks_r(f->AsString().leftJustified(f->Size(), ' '), 2 * f->Size()).trimmed();
        return text.isEmpty() ? empty : NumberText::readFloatPrefix(text);
    } catch (const ECommonDll&) {
        return empty;
    }
}

} // namespace

bool TForm1NrSpRayon::GetNrSpRayon(const RegionState::sRayon& region, const PositionKey& key, Values& out,
                                   long double& kMasNB) const
{
    // front() is valid because the result has as many entries as the regions passed, even when
    // nothing could be read.
    const std::optional<Values> read = GetNrSpRayons(std::span(&region, 1), key, kMasNB).front();
    out = read.value_or(Values());
    return read.has_value();
}

std::vector<std::optional<TForm1NrSpRayon::Values>>
TForm1NrSpRayon::GetNrSpRayons(std::span<const RegionState::sRayon> regions, const PositionKey& key,
                               long double& kMasNB, dbf::Table* through) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    std::vector<std::optional<Values>> out(regions.size());
    // PriceTables is indexed by a letter's position in priceKinds, so the two must keep the same
    // order.
    const size_t kind = size_t(std::strchr(schema::priceKinds, 't') - schema::priceKinds);
    const dbf::Table* window = state.PriceTables[kind].get();
    // Checked even when the caller supplies `through`: without an active window table no values
    // are returned.
    if (!window || !window->Active() || regions.empty())
        return out;
    // Declared outside the block below because `through` points into it until the function ends.
    WDbfFile::TablePtr opened;
    if (!through) {
        OpenBase::Options options;
        options.index = QStringLiteral("TSTP_IND");
        options.showError = 0;
        if (!OpenBase::OpenFile(opened, window->FilePath(), options))
            return out;
        through = opened.get();
    }
    dbf::Table* const t = through;
    try {
        // One seek serves all regions, as their values are separate fields of the same row.
        if (!t->FindKey({tip, sbor, tabl, poz}))
            return out;
    } catch (const dbf::DbfError&) {
        return out;
    }
    const TCommonDLL* dll = state.CommonDll.get();
    bool any = false;
    for (size_t r = 0; r < regions.size(); ++r) {
        try {
            Values v;
            long double* const values[] = {&v.nr, &v.nrPrc, &v.sp, &v.spPrc};
            const char* const components[] = {"NR_R", "NR_PRC_R", "SP_R", "SP_PRC_R"};
            for (size_t i = 0; i < 4; ++i)
                *values[i] = packed(dll, *t, prices::RegionFieldName(regions[r], components[i])).value_or(0);
            if (const dbf::Field* f = t->FindField("VKL_NR_SP"))
                v.vkl = f->AsString() == "*";
            // Stored only after all the fields were read, so a DbfError leaves this region's entry
            // empty and the loop goes on with the next.
            out[r] = v;
            any = true;
        } catch (const dbf::DbfError&) {
        }
    }
    try {
        // The caller's coefficient changes only if at least one region was read and the field
        // exists; a blank field gives 1.
        if (const std::optional<long double> k = any ? packed(dll, *t, "K_MAS_N_B", 1) : std::nullopt)
            kMasNB = *k;
    } catch (const dbf::DbfError&) {
        // A failure on the shared coefficient withdraws the values already read for every region.
        out.assign(regions.size(), std::nullopt);
    }
    return out;
}
