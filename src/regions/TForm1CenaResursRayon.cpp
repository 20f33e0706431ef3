/*
 * Writes a region's C1 and C2 prices into the row a position already has in a price file. The
 * three writers share one path: openPrices gives the window's table, regionField resolves the
 * region's columns, priceWrite turns numbers into checked packed texts, and writeRow seeks the row
 * and posts them. A material may first pass through CalcTrZsrMaterial, which posts transport and
 * storage costs itself and hands back the estimate that the writer then stores. Texts are prepared
 * before a row is put into edit, so a rejected price leaves no half-edited record.
 */
#include "regions/TForm1CenaResursRayon.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1Texts.h"
#include "core/Rounding.h"
#include "core/TypedNumber.h"
#include "core/WString.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/RegionState.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/MessageService.h"
#include "regions/model/RayonFields.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <vector>

namespace {

// A region's price field of the table, or null.
dbf::Field* regionField(dbf::Table& t, const RegionState::sRayon& region, QByteArrayView component)
{
    return t.FindField(QLatin1StringView(prices::RegionFieldName(region, component)));
}

struct PriceWrite {
    dbf::Field* field;
    QByteArray text;
};

// The packed text of a price for its field, checked before anything is written.
PriceWrite priceWrite(TForm1& form, dbf::Field* field, long double value)
{
    // Allowing an empty text lets a zero price through as a blank. The packer's limit is twice the
    // field size, so an 8-byte field is given 16 characters.
    TypedNumber rule = TypedNumber::Price(field->FieldName(), field->Size());
    rule.empty = true;
    return {field, TForm1CenaWriter(form).PackFieldText(rule.Check(WString::FloatToStr(value)), 2 * field->Size())};
}

// Seeks the key's row of an open table and stores the texts in it.
bool writeRow(dbf::Table& t, const PositionKey& key, const std::vector<PriceWrite>& writes)
{
    // The key has five parts but rows are matched by the first four; rost takes no part in the
    // search.
    const auto& [tip, sbor, tabl, poz, rost] = key;
    TagScope tag(t, QStringLiteral("TSTP_IND"));
    if (!t.FindKey({tip, sbor, tabl, poz}))
        return false;
    t.Edit();
    for (const PriceWrite& w : writes)
        w.field->SetAsString(w.text);
    t.Post();
    return true;
}

dbf::Table* openPrices(TForm1& form, char kind)
{
    dbf::Table* t = TForm1Normativ(form).PriceTable(kind);
    return t && t->Active() ? t : nullptr;
}

} // namespace

bool TForm1CenaResursRayon::WriteCenaResursRayon(const PositionKey& key, const RegionState::sRayon& region,
                                                 long double c1)
{
    dbf::Table* t = openPrices(m_form, 'l');
    dbf::Field* field = t ? regionField(*t, region, "C2_R") : nullptr;
    if (!field)
        return false;
    return writeRow(*t, key, {priceWrite(m_form, field, c1)});
}

bool TForm1CenaResursRayon::WriteCenaMashineRayon(const PositionKey& key, const RegionState::sRayon& region,
                                                  long double c1, long double c2)
{
    dbf::Table* t = openPrices(m_form, 'x');
    dbf::Field* c3 = t ? regionField(*t, region, "C3_X") : nullptr;
    dbf::Field* c4 = t ? regionField(*t, region, "C4_X") : nullptr;
    // Both columns must exist before anything is written, so a file with one of them receives
    // neither price.
    if (!c3 || !c4)
        return false;
    return writeRow(*t, key, {priceWrite(m_form, c3, c1), priceWrite(m_form, c4, c2)});
}

bool TForm1CenaResursRayon::WriteCenaMaterialRayon(const PositionKey& key, const RegionState::sRayon& region,
                                                   long double c1, long double c2, const TrSplit* split,
                                                   long double* stored)
{
    dbf::Table* t = openPrices(m_form, 'c');
    dbf::Field* c5 = t ? regionField(*t, region, "C5_R") : nullptr;
    dbf::Field* tn5 = t ? regionField(*t, region, "TN5_R") : nullptr;
    if (!c5 || !tn5)
        return false;
    // A c2 of -1 gives a difference of 0 and TN5_R is left out of the writes. A c2 of 0 is not the
    // same case: it is written, as a blank.
    const bool noRelease = std::fabs(double(c2 + 1)) < 1e-10;
    // Both texts are checked before the split writes anything.
    std::vector<PriceWrite> writes{priceWrite(m_form, c5, c1)};
    if (!noRelease)
        writes.push_back(priceWrite(m_form, tn5, c2));
    long double estimate = c1;
    if (split) {
        int counter = 0;
        // With c2 = -1 or 0 this returns true without splitting and estimate stays c1, so the
        // write below goes on as if no split had been given.
        if (!CalcTrZsrMaterial(*t, key, region, c1, c2, *split, counter, nullptr, &estimate))
            return false;
        // The split may already have posted a recalculated C5_R. The prepared text still holds c1
        // and would put the old estimate back, so it is replaced.
        writes.front() = priceWrite(m_form, c5, estimate);
    }
    if (!writeRow(*t, key, writes))
        return false;
    if (stored)
        *stored = estimate;
    return true;
}

bool TForm1CenaResursRayon::CalcTrZsrMaterial(dbf::Table& t, const PositionKey& key, const RegionState::sRayon& region,
                                              long double c, long double tn, const TrSplit& split, int& counter,
                                              QStringList* protocol, long double* estimate)
{
    // Set before the early returns, so the caller has a usable estimate even when no split takes
    // place.
    if (estimate)
        *estimate = c;
    const auto& [tip, sbor, tabl, poz, rost] = key;
    TagScope tag(t, QStringLiteral("TSTP_IND"));
    if (!t.FindKey({tip, sbor, tabl, poz}))
        return false;
    if (tn <= 1e-10 || !t.FindField("STORE_PRC"))
        return true;
    const long double p = TForm1Normativ(m_form).ReadFloatField(t, "STORE_PRC", true);
    long double storage = 0, tr = 0;
    if (!split(c, tn, p, storage, tr))
        return true;
    // Storage costs are computed afresh from the release price and transport; the split's own
    // storage figure is not used. With tn = 100, tr = 10 and p = 2, zsr is 2.2 and cnew 112.2, so
    // a c of 112.21 is replaced while a c of 112.2 stays.
    const long double zsr = rounding::halfAwayDecimal((tn + tr) * p * 0.01L, 2);
    long double cnew = tn + tr + zsr;
    if (cnew < 1e-10)
        cnew = 0;
    cnew = rounding::halfAwayDecimal(cnew, 2);

    std::vector<PriceWrite> writes;
    const bool recalculated = std::fabs(double(cnew - c)) > 1e-7;
    if (recalculated) {
        writes.push_back(
            priceWrite(m_form, &t.FieldByName(QLatin1StringView(prices::RegionFieldName(region, "C5_R"))), cnew));
        if (estimate)
            *estimate = cnew;
    }
    // STORE_R and TR_R are refreshed even when the estimate did not change.
    if (dbf::Field* f = regionField(t, region, "STORE_R"))
        writes.push_back(priceWrite(m_form, f, zsr));
    if (dbf::Field* f = regionField(t, region, "TR_R"))
        writes.push_back(priceWrite(m_form, f, tr));
    if (recalculated && protocol) {
        // The counter belongs to the caller and rises only with a protocol line, so numbering runs
        // on over successive calls.
        ++counter;
        *protocol << QStringLiteral("%1: У ресурса %2 для района %3 пересчитана сметная цена %4 -> %5.\n")
                         .arg(counter)
                         .arg(TForm1KodNormativa(m_form).MakeKodNormativa(key), region.RAYON,
                              TForm1Texts::FloatToStr2(c), TForm1Texts::FloatToStr2(cnew));
    }
    if (writes.empty())
        return true;
    t.Edit();
    for (const PriceWrite& w : writes)
        w.field->SetAsString(w.text);
    t.Post();
    return true;
}

bool TForm1CenaResursRayon::HasTrStoreFields(const QString& folder, const QString& rayon)
{
    const QString path = QDir::cleanPath(folder) + QStringLiteral("/ZEN/z_poz_c.dbf");
    const QString file = StoredPath::resolve(path);
    if (!QFileInfo::exists(file)) {
        ui::messageBox(QStringLiteral("Файл:") + path + QStringLiteral("\nне найден!"),
                       QStringLiteral("Класс WDbfFile"), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    // Read as it stands: nothing is repaired or written in another base.
    const QFileInfo info(file);
    dbf::Table t;
    t.SetDatabaseName(info.absolutePath());
    t.SetTableName(info.fileName());
    // A file that fails to open gives false without a box, unlike a missing one.
    try {
        t.Open();
    } catch (const std::exception&) {
        return false;
    }
    const QByteArray code = rayon.trimmed().toUpper().toLatin1();
    return t.FindField(QLatin1StringView("TR_R" + code)) && t.FindField(QLatin1StringView("STORE_R" + code));
}
