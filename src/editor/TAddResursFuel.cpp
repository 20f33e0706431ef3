/*
 * Looks up the price and unit of a fuel or energy resource by its code and turns a consumption
 * into a cost. Lookups start with Split, which yields the four key parts used to find the position
 * or its price row. The object keeps nothing but the form, so each call reads the base, region and
 * tables as they are at that moment.
 */
#include "editor/TAddResursFuel.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "core/Rounding.h"
#include "core/WEdIzm.h"
#include "editor/TAddResursCalc.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "positions/TForm1PozNames.h"
#include "regions/model/RayonFields.h"

std::optional<ClGetKod::Parts> TAddResursFuel::Split(const QString& code) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString prepared = TAddResursCalc::PrepareKod(code);
    const QString& tipNB = state.Install.TipNB;
    // The first character of TipNB is read below, so an empty one must be refused here along with
    // an empty code or an absent library.
    if (prepared.isEmpty() || !state.CommonDll || tipNB.isEmpty())
        return std::nullopt;
    ClGetKod::Parts parts;
    if (!ClGetKod(*state.CommonDll, tipNB).SplitKod(prepared, tipNB.at(0).toLatin1(), false, parts))
        return std::nullopt;
    return parts;
}

std::optional<QString> TAddResursFuel::ResursUnit(const QString& code) const
{
    const std::optional<ClGetKod::Parts> p = Split(code);
    if (!p)
        return std::nullopt;
    TForm1PozNames names(m_form);
    try {
        if (!names.FindPozInOPoz2({p->tip, p->sbor, p->tabl, p->poz}))
            return std::nullopt;
        return names.GetEdIzmPoz({p->tip, p->sbor, p->tabl, p->poz});
    } catch (const dbf::DbfError&) {
        return std::nullopt;
    }
}

long double TAddResursFuel::GetMaterialPrice(const QString& code) const
{
    // A price that cannot be found counts as 0, which makes the costs below 0 too. A caller that
    // must tell the two apart uses FindMaterialPrice.
    return FindMaterialPrice(code).value_or(0);
}

std::optional<long double> TAddResursFuel::FindMaterialPrice(const QString& code) const
{
    const std::optional<ClGetKod::Parts> p = Split(code);
    if (!p)
        return std::nullopt;
    const TForm1Normativ reader(m_form);
    // The table of kind 'c' is asked for whatever p->tip is, so a resource of another kind is
    // priced from there as well.
    dbf::Table* t = reader.PriceTable('c');
    const QByteArray field = prices::RegionFieldName(PartOf<RegionState>(m_form).CurRayon, "C5_R");
    if (!t || !t->Active() || field.isEmpty() || !t->FindField(QLatin1String(field)))
        return std::nullopt;
    try {
        // The letter is upper-cased in Unicode and converted back, since the key is compared in
        // OEM bytes.
        const QByteArray tip = CodePage::toOem(CodePage::fromOem(p->tip).toUpper());
        if (!t->FindKey({tip, p->sbor, p->tabl, p->poz}))
            return std::nullopt;
        return reader.ReadFloatField(*t, QLatin1String(field), true);
    } catch (const dbf::DbfError&) {
        return std::nullopt;
    }
}

long double TAddResursFuel::CalcFuelCost(const QString& code, long double consumption) const
{
    // Rounding comes after the multiplication: a price of 45.5 and a consumption of 2.33 give
    // 106.015, which becomes 106.02.
    return rounding::halfAwayTolerant(GetMaterialPrice(code) * consumption, 2);
}

long double TAddResursFuel::UnitFactor(const QString& code, const QByteArray& kei) const
{
    // Stays 1 when the code does not split, which leaves the consumption unconverted.
    long double factor = 1;
    if (const std::optional<ClGetKod::Parts> p = Split(code)) {
        const QString from = WEdIzm::GetEdIzmName(PartOf<MainWindowState>(m_form).ED_IZM_Table.get(), kei);
        const QString to = TForm1PozNames(m_form).GetEdIzmPoz({p->tip, p->sbor, p->tabl, p->poz});
        TAddResursCalc::GetUnitFactor(from, to, factor);
    }
    return factor;
}

long double TAddResursFuel::CalcFuelCostByKei(const QString& code, const QByteArray& kei, long double consumption) const
{
    // The factor enters the product unrounded. A price of 10, a consumption of 500 and a factor of
    // 0.001 give 5.
    return rounding::halfAwayTolerant(GetMaterialPrice(code) * consumption * UnitFactor(code, kei), 2);
}

QString TAddResursFuel::MakeResursHint(const QString& code) const
{
    const std::optional<ClGetKod::Parts> p = Split(code);
    if (!p)
        return {};
    QByteArray kei;
    bool found = false;
    QString name;
    QString unit;
    try {
        name = TForm1Lookups(m_form).GetPositionNaim({p->tip, p->sbor, p->tabl, p->poz}, kei, found);
        // A table error here still leaves a hint: the name already read is kept and the unit stays
        // empty.
        unit = TForm1PozNames(m_form).GetEdIzmPoz({p->tip, p->sbor, p->tabl, p->poz});
    } catch (const dbf::DbfError&) {
    }
    return u'"' + name + QStringLiteral("\". С1=") + TForm1Texts::FloatToStr2(GetMaterialPrice(code)) + u' ' +
           PartOf<MainWindowState>(m_form).MoneyUnitText + QStringLiteral("  Ед. изм.: ") + unit;
}
