#include "regions/TForm1CenaResursRayon.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "core/TypedNumber.h"
#include "core/WString.h"
#include "ground/RegionState.h"
#include "platform/dbf/TagScope.h"
#include "regions/model/RayonFields.h"

bool TForm1CenaResursRayon::WriteCenaResursRayon(const PositionKey& key, const RegionState::sRayon& region,
                                                 long double c1)
{
    dbf::Table* labour = TForm1Normativ(m_form).PriceTable('l');
    if (!labour || !labour->Active())
        return false;
    dbf::Table& t = *labour;
    dbf::Field* field = t.FindField(QLatin1StringView(prices::RegionFieldName(region, "C2_R")));
    if (!field)
        return false;
    TypedNumber rule = TypedNumber::Price(field->FieldName(), field->Size());
    rule.empty = true;
    const QByteArray text =
        TForm1CenaWriter(m_form).PackFieldText(rule.Check(WString::FloatToStr(c1)), 2 * field->Size());

    const auto& [tip, sbor, tabl, poz, rost] = key;
    TagScope tag(t, QStringLiteral("TSTP_IND"));
    if (!t.FindKey({tip, sbor, tabl, poz}))
        return false;
    t.Edit();
    field->SetAsString(text);
    t.Post();
    return true;
}
