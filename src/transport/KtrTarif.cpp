#include "transport/KtrTarif.h"

#include "core/NumberText.h"
#include "core/WMath.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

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
            it = groups.end() - 1;
        }
        const long double share = WString::StrToFloat(e.share.trimmed());
        it->shares += share;
        result.value += roundHalfAway(WString::StrToFloat(e.tarif.trimmed()) * share * 0.01L, 2);
    }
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
    return computed.error.isEmpty() && std::fabs(double(s - computed.value)) <= 1e-8;
}

bool FindKtrForRayon(dbf::Table& table, QByteArrayView number, QByteArrayView rayon)
{
    const QByteArray kind = CodePage::toOem(u"И");
    const QByteArray n = number.trimmed().toByteArray();
    const QByteArray r = rayon.trimmed().toByteArray();
    return table.FindKey({n, kind, r}) || (r != "*" && table.FindKey({n, kind, QByteArray("*")}));
}

bool CheckTransportParams(dbf::Table& ktr, const TransportParams& in, long double& tr, long double& p,
                          QStringList* lines, int& counter)
{
    tr = 0;
    p = 0;
    auto finding = [&](const QString& line) {
        ++counter;
        if (lines)
            lines->append(QString::number(counter) + QStringLiteral(": ") + in.displayCode + QLatin1Char(' ') + line);
    };
    if (in.number.trimmed().isEmpty()) {
        if (in.regionIndex == 0)
            finding(QStringLiteral("Не задан номер транспортной калькуляции.\n"));
        return false;
    }
    if (in.mass <= 0) {
        if (in.regionIndex == 0)
            finding(QStringLiteral("Масса брутто не задана.\n"));
        return false;
    }
    if (!FindKtrForRayon(ktr, CodePage::toOem(in.number.trimmed()), in.rayon)) {
        finding(QStringLiteral("Код транспортной калькуляции %1 не найден в справочнике калькуляций для района %2.\n")
                    .arg(in.number.trimmed(), CodePage::fromOem(in.rayon).trimmed()));
        return false;
    }
    const long double rate =
        roundHalfAway(NumberText::readFloatPrefix(ktr.FieldByName("TR_RASHOD").AsText().trimmed()), 2);
    tr = in.massUnit == QStringLiteral("т") ? rate * in.mass : rate * in.mass * 0.001L;
    if (in.percent && in.c2 > 1e-10L)
        p = roundHalfAway(tr * 100 / in.c2, 7);
    const bool some = tr > 1e-10L;
    tr = roundHalfAway(tr, 2);
    return some;
}

} // namespace transport
