/*
 * Computes the tariff of a transport calculation from its elements, compares it with a stored one,
 * and finds the row that holds the tariff for a region. CheckTransportParams maps its parameters
 * onto a SourceInput and hands the row search to the shared cost calculation as a callback, which
 * reads the tariff from the row FindKtrForRayon stopped on.
 */
#include "transport/KtrTarif.h"

#include "core/Rounding.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "transport/TransportSources.h"

#include <cmath>

namespace transport {

KtrTarif CalcKtrTarif(const QList<ElementShare>& elements)
{
    struct Group {
        QByteArray name;
        long double shares = 0;
    };
    QList<Group> groups;
    KtrTarif result;
    for (const ElementShare& e : elements) {
        QByteArray name = e.group;
        while (name.endsWith(' '))
            name.chop(1);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.name == name; });
        if (it == groups.end()) {
            groups.append({name, 0});
            // append may move the list's storage, so the iterator is taken again.
            it = groups.end() - 1;
        }
        const long double share = WString::StrToFloat(e.share.trimmed());
        it->shares += share;
        // Each element is rounded before it is added: four shares of 25 at a tariff of 10.01 give
        // 2.50 each and 10.00 together, not 10.01.
        result.value += rounding::halfAwayDecimal(WString::StrToFloat(e.tarif.trimmed()) * share * 0.01L, 2);
    }
    // The tolerance absorbs the error of binary fractions, as in 33.33 + 33.33 + 33.34.
    for (const Group& g : std::as_const(groups))
        if (std::fabs(double(g.shares - 100)) > 1e-8)
            result.error =
                QStringLiteral("Сумма долей поставки группы \"%1\" не равна 100%.").arg(CodePage::fromOem(g.name));
    return result;
}

QString KtrTarifText(long double value)
{
    return WString::FloatToStr(value);
}

bool IsKtrTarifValid(QByteArrayView stored, const KtrTarif& computed)
{
    const long double s = WString::StrToFloat(stored.trimmed().toByteArray());
    // A calculation with a group error is invalid even when the two numbers agree.
    return computed.error.isEmpty() && std::fabs(double(s - computed.value)) <= 1e-8;
}

bool FindKtrForRayon(dbf::Table& table, QByteArrayView number, QByteArrayView rayon)
{
    const QByteArray kind = CodePage::toOem(u"И");
    const QByteArray n = number.trimmed().toByteArray();
    const QByteArray r = rayon.trimmed().toByteArray();
    // The second search is skipped when the region is itself "*".
    return table.FindKey({n, kind, r}) || (r != "*" && table.FindKey({n, kind, QByteArray("*")}));
}

bool CheckTransportParams(dbf::Table& ktr, const TransportParams& in, long double& tr, long double& p,
                          QStringList* lines, int& counter)
{
    SourceInput source;
    source.regionIndex = in.regionIndex;
    source.region.RAYON = CodePage::fromOem(in.rayon);
    source.displayCode = in.displayCode;
    source.ktr = in.number;
    source.mass = in.mass;
    source.massUnit = in.massUnit;
    source.tn5 = in.c2;
    source.saveTrPrc = in.percent;
    const SourceResult r =
        CheckTransportParams(source,
                             [&](const QByteArray& number, const QByteArray& rayon) -> std::optional<QByteArray> {
                                 // nullopt tells an absent row apart from a row whose TR_RASHOD is
                                 // empty.
                                 if (!FindKtrForRayon(ktr, number, rayon))
                                     return std::nullopt;
                                 return ktr.FieldByName("TR_RASHOD").AsString();
                             },
                             {lines, counter});
    tr = r.tr;
    p = r.p;
    return r.ok;
}

} // namespace transport
