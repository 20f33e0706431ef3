#include "regions/model/TForm1NrSpRayon.h"

#include "core/NumberText.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonFields.h"

#include <cstring>
#include <optional>

namespace {

// A packed number field, `empty` for an empty one; nullopt without the field.
std::optional<long double> packed(const TCommonDLL* dll, dbf::Table& t, QByteArrayView name, long double empty = 0)
{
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

bool TForm1NrSpRayon::GetNrSpRayon(const TForm1::sRayon& region, const QByteArray& tip, const QByteArray& sbor,
                                   const QByteArray& tabl, const QByteArray& poz, Values& out,
                                   long double& kMasNB) const
{
    out = {};
    const size_t kind = size_t(std::strchr(schema::priceKinds, 't') - schema::priceKinds);
    const dbf::Table* window = m_form.PriceTables[kind].get();
    if (!window || !window->Active())
        return false;
    WDbfFile::TablePtr t;
    OpenBase::Options options;
    options.index = QStringLiteral("TSTP_IND");
    options.showError = 0;
    if (!OpenBase::OpenFile(t, window->FilePath(), options))
        return false;
    try {
        if (!t->FindKey({tip, sbor, tabl, poz}))
            return false;
        const TCommonDLL* dll = m_form.CommonDll.get();
        long double* const values[] = {&out.nr, &out.nrPrc, &out.sp, &out.spPrc};
        const char* const components[] = {"NR_R", "NR_PRC_R", "SP_R", "SP_PRC_R"};
        for (size_t i = 0; i < 4; ++i)
            *values[i] = packed(dll, *t, prices::RegionFieldName(region, components[i])).value_or(0);
        if (const dbf::Field* f = t->FindField("VKL_NR_SP"))
            out.vkl = f->AsString() == "*";
        if (const std::optional<long double> k = packed(dll, *t, "K_MAS_N_B", 1))
            kMasNB = *k;
    } catch (const dbf::DbfError&) {
        out = {};
        return false;
    }
    return true;
}
