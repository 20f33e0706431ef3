/*
 * Turns the field names of two price tables into region entries, and the pairs made between those
 * into a map of field names. The constructor reads both tables through FillRayonList and sets the
 * starting selections; the pairing methods then edit the paired captions, and Accept cuts the
 * captions apart again to build names. A caption is thus both shown text and stored key, so
 * FillRayonList and codeOf must agree on its form.
 */
#include "regions/TFormMapFieldsBModel.h"

#include <algorithm>

namespace {

const QString kNoBase = QStringLiteral("Не выбран \"Район из Базы\"");
const QString kNoFrom = QStringLiteral("В таблице \"Районы из Сборника\" не выбрано ни одного района!");

// The regional price fields, by the first 4 characters of the name, and the
// one by the first 5.
const QStringList kStems = {QStringLiteral("C2"), QStringLiteral("C3"), QStringLiteral("C4"), QStringLiteral("C5")};
// These count as regional with _X alone: DT_X05 does, DT_R05 does not.
const QStringList kMachineStems = {QStringLiteral("DT"), QStringLiteral("NR"), QStringLiteral("SP")};
// The plain fields a collection without regional ones offers.
const QStringList kPlainFields = {QStringLiteral("C2"), QStringLiteral("C3"),  QStringLiteral("C4"),
                                  QStringLiteral("C5"), QStringLiteral("AIR"), QStringLiteral("BENZ"),
                                  QStringLiteral("DT"), QStringLiteral("NR"),  QStringLiteral("RTO"),
                                  QStringLiteral("SP"), QStringLiteral("ZPB"), QStringLiteral("TN5")};

bool regional(const QString& name)
{
    const QString a = name.left(4), b = name.left(5);
    if (b == QStringLiteral("TN5_R"))
        return true;
    for (const QChar s : QStringLiteral("RPX"))
        for (const QString& stem : kStems)
            if (a == stem + u'_' + s)
                return true;
    for (const QString& stem : kMachineStems)
        if (a == stem + QStringLiteral("_X"))
            return true;
    return false;
}

// The code of an entry's caption: empty for the plain prices.
QString codeOf(const QString& caption)
{
    // Six is the length of "Район " with its space, so "Район 05" gives "05"; the prefix and this
    // number must change together.
    return caption.startsWith(QStringLiteral("Цены")) ? QString() : caption.mid(6);
}

} // namespace

QStringList TFormMapFieldsBModel::FillRayonList(const QStringList& fields, const QStringList& excluded, bool collection,
                                                QString& suffix)
{
    QStringList captions;
    bool found = false;
    auto take = [&](const QString& name) {
        found = true;
        // A TN5_R field marks the table as regional, which keeps the plain fallback off, but its
        // longer stem does not fit the cuts below, so it gives neither entry nor suffix.
        if (name.startsWith(QStringLiteral("TN")))
            return;
        // C2_R05 splits into suffix "_R" and code "05"; a bare C2 leaves both empty and becomes
        // the plain entry.
        suffix = name.mid(2, 2);
        const QString code = name.mid(4);
        const QString caption = code.isEmpty() ? kPlain : QStringLiteral("Район ") + code;
        if (!captions.contains(caption))
            captions << caption;
    };
    for (const QString& field : fields)
        if (!excluded.contains(field) && regional(field.toUpper()))
            take(field.toUpper());
    if (collection && !found)
        for (const QString& field : fields)
            if (!excluded.contains(field) && kPlainFields.contains(field.toUpper()))
                take(field.toUpper());
    // Codes sort as text: "Район 10" stands before "Район 2", and the plain entry comes after the
    // regions.
    std::sort(captions.begin(), captions.end());
    return captions;
}

TFormMapFieldsBModel::TFormMapFieldsBModel(const QStringList& collectionFields, const QStringList& baseFields,
                                           const QStringList& collectionExcluded, const QStringList& baseExcluded)
{
    // The whole base list is kept, excluded names too; upper case matches the suffixes and codes
    // that Accept searches it for.
    for (const QString& f : baseFields)
        m_baseFields << f.toUpper();
    for (const QString& caption : FillRayonList(baseFields, baseExcluded, false, BaseSuffix))
        Map.push_back({caption, {}});
    From = FillRayonList(collectionFields, collectionExcluded, true, FromSuffix);
    if (!Map.empty())
        MapSelected = 0;
    if (!Map.empty() && !From.isEmpty()) {
        FromSelected = 0;
        m_needed = true;
    }
}

QString TFormMapFieldsBModel::AddPair()
{
    if (MapSelected < 0 || size_t(MapSelected) >= Map.size())
        return kNoBase;
    if (FromSelected < 0 || FromSelected >= From.size())
        return kNoFrom;
    // A collection entry is not used up: several base entries may share it, and pairing again
    // replaces the earlier choice.
    Map[size_t(MapSelected)].paired = From[FromSelected];
    MapSelected = 0;
    return {};
}

QString TFormMapFieldsBModel::MapAllRayons()
{
    if (FromSelected < 0 || FromSelected >= From.size())
        return kNoFrom;
    for (Entry& e : Map)
        e.paired = From[FromSelected];
    return {};
}

QString TFormMapFieldsBModel::ClearSelected()
{
    if (MapSelected < 0 || size_t(MapSelected) >= Map.size())
        return kNoBase;
    Map[size_t(MapSelected)].paired.clear();
    return {};
}

void TFormMapFieldsBModel::ClearAll()
{
    for (Entry& e : Map)
        e.paired.clear();
}

void TFormMapFieldsBModel::Accept(QMap<QString, QString>& result) const
{
    for (const Entry& e : Map) {
        if (e.paired.isEmpty())
            continue;
        const QString baseCode = codeOf(e.caption), fromCode = codeOf(e.paired);
        // With neither code nor suffix the tail would be empty, and every base field ends with an
        // empty string.
        if (baseCode.isEmpty() && BaseSuffix.isEmpty())
            continue;
        const QString tail = BaseSuffix + baseCode;
        // For suffix "_R" and code "05", C2_R05 is chopped to the component C2; the length test
        // drops a field that is nothing but the tail.
        for (const QString& field : m_baseFields)
            if (field.size() > tail.size() && field.endsWith(tail))
                AddFieldPair(result, field.chopped(tail.size()), baseCode, fromCode);
    }
}

void TFormMapFieldsBModel::AddFieldPair(QMap<QString, QString>& result, const QString& component,
                                        const QString& baseCode, const QString& fromCode) const
{
    const QString key = baseCode.isEmpty() ? component : component + BaseSuffix + baseCode;
    // With "_X" and "12" on the collection side, C2_R05 maps to C2_X12. A plain collection entry
    // has no code, so the value is the bare C2 and FromSuffix is not read.
    const bool regionalValue = m_baseFields.contains(key) && !fromCode.isEmpty();
    result.insert(key, regionalValue ? component + FromSuffix + fromCode : component);
}
