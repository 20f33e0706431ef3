/*
 * Builds the field names that belong to a region and picks the one a price file really has. A
 * component goes through CodeFor to get its code and RegionFieldName joins the two; PriceField
 * then looks the result up in a set made by FieldNamesOf and may fall back to an unsuffixed field.
 * IsRequired looks at no file: it only tells how a missing field is to be taken. Names are
 * compared as exact upper-case bytes, so the set has to come from FieldNamesOf or be normalised
 * the same way.
 */
#include "regions/model/RayonFields.h"

#include "ground/RegionState.h"

namespace prices {

namespace {

// Exact, case-sensitive comparison without trimming: "g" or "G " does not match "G".
bool isBaseType(const QString& baseType, std::initializer_list<const char*> types)
{
    for (const char* t : types)
        if (baseType == QLatin1StringView(t))
            return true;
    return false;
}

QByteArray upper(QByteArrayView text)
{
    return text.toByteArray().toUpper();
}

// The regional name when the file has it, else the plain one when it has
// that, else empty.
QByteArray regionalOrPlain(const QByteArray& regional, const QByteArray& plain, const FieldNames& fields)
{
    if (!regional.isEmpty() && fields.contains(regional))
        return regional;
    if (!plain.isEmpty() && fields.contains(plain))
        return plain;
    return {};
}

QByteArray ifPresent(const QByteArray& name, const FieldNames& fields)
{
    return !name.isEmpty() && fields.contains(name) ? name : QByteArray();
}

} // namespace

// The suffix alone does not decide: C3_X and C4_X are picked out by full name, so NR_X falls
// through to RAYON although it ends in "_X" too.
QString CodeFor(const RegionState::sRayon& region, QByteArrayView component)
{
    const QByteArray c = upper(component);
    if (c == "C3_X" || c == "C4_X")
        return region.RAYON_X.trimmed();
    if (c.endsWith("_P"))
        return region.POYAS.trimmed();
    return region.RAYON.trimmed();
}

// With code 01, NR_PRC_R gives NR_PRC_R01, exactly 10 characters; with code 001 it would be 11, so
// the result is empty and callers must treat that as no such field.
QByteArray RegionFieldName(const RegionState::sRayon& region, QByteArrayView component)
{
    const QByteArray name = upper(component) + CodeFor(region, component).toUpper().toLatin1();
    return name.size() > kMaxFieldName ? QByteArray() : name;
}

// The longest names here have 8 characters, which leaves 2 for RAYON; C3_X, C4_X and C5_P leave 6
// for RAYON_X and POYAS. A longer component added here narrows the codes RayonFieldNameError
// accepts.
const QList<QByteArray>& AllRegionComponents()
{
    static const QList<QByteArray> all = {
        // "_R" group, with RAYON
        "C1_R", "C2_R", "C3_R", "C4_R", "C5_R", "C5PR_R", "NR_R", "NR_KF_R", "NR_PRC_R", "SP_R", "SP_KF_R", "SP_PRC_R",
        "PR_R", "PR_PRC_R", "OBORUD_R", "C1NOOB_R", "C3PR_R", "C4PR_R", "TR4PR_R", "TN5PR_R", "C5VSM_R", "TN5VSM_R",
        "USENRB_R", "USESPB_R", "USENRT_R", "USESPT_R", "NR_BAS_R", "SP_BAS_R", "NR_TEK_R", "SP_TEK_R", "NR_CUR_R",
        "SP_CUR_R", "KNRCUR_R", "KSPCUR_R", "C3PRCR_R", "C4PRCR_R", "C5PRCR_R", "K3PRCR_R", "K4PRCR_R", "K5PRCR_R",
        "C4CUR_R", "C5PLST_R", "C5OSNV_R", "C3OSNV_R", "OBTEX_R", "OBING_R", "K2_R", "TN5_R", "STORE_R", "TR_R",
        "TR_PRC_R",
        // without a group suffix, with RAYON
        "TEXEKPOK",
        // "_X" group: machine prices with RAYON_X, cost parts with RAYON
        "C3_X", "C4_X", "AMORT_X", "RTO_X", "ZAMENA_X", "SMAZKA_X", "ZPB_X", "BENZ_X", "DT_X", "ELECT_X", "AIR_X",
        "HYDRA_X", "NR_X", "NR_PRC_X", "SP_X", "SP_PRC_X",
        // "_P" group, with POYAS
        "C5_P"};
    return all;
}

// Stops at the first component that does not fit, in list order: RAYON 001 passes NR_KF_R (10
// characters) and is refused at NR_PRC_R (11).
QString RayonFieldNameError(const RegionState::sRayon& region)
{
    for (const QByteArray& component : AllRegionComponents()) {
        const QString code = CodeFor(region, component);
        if (component.size() + code.toLatin1().size() > kMaxFieldName)
            return QStringLiteral("Район %1 не может быть выбран: имя поля цен %2 длиннее %3 символов.")
                .arg(region.RAYON.trimmed(), QString::fromLatin1(component) + code)
                .arg(kMaxFieldName);
    }
    return {};
}

// The limit itself is allowed: 2040 fields take 6 more, but not 7.
QString PriceFileFieldLimitError(const QString& fileName, int fieldCount, int added)
{
    if (fieldCount + added <= kMaxPriceFileFields)
        return {};
    return QStringLiteral("В файле %1 будет %2 полей, допустимо не более %3.")
        .arg(fileName)
        .arg(fieldCount + added)
        .arg(kMaxPriceFileFields);
}

// Trimming and upper case make the names equal to those RegionFieldName builds; repeated names
// collapse into one entry.
FieldNames FieldNamesOf(const QList<QByteArray>& names)
{
    FieldNames set;
    for (const QByteArray& n : names)
        set.insert(n.trimmed().toUpper());
    return set;
}

QByteArray PriceField(char kind, QByteArrayView component, const RegionState::sRayon& region, const QString& baseType,
                      const FieldNames& fields)
{
    const QByteArray c = upper(component);
    // C5_O is a complete field name and takes no region code, so it has no regional form.
    const QByteArray regional = c == "C5_O" ? QByteArray() : RegionFieldName(region, c);
    const bool gm1 = isBaseType(baseType, {"G", "M", "1"});
    const bool isPrice = c == "C2_R" || c == "C3_R" || c == "C4_R" || c == "C5_R";
    // The plain name is the component without its suffix: C3_R falls back to C3.
    const QByteArray plain = isPrice ? c.left(2) : QByteArray();

    switch (kind) {
    case 'e':
        // Outside base types G, M and 1, kind e accepts only the regional C5 field and has no
        // fallback.
        if (c == "C5_R")
            return gm1 ? regionalOrPlain(regional, plain, fields) : ifPresent(regional, fields);
        return isPrice ? regionalOrPlain(regional, plain, fields) : ifPresent(regional, fields);
    case 'z':
        // The mirror case of kind e: outside G, M and 1, only plain C5 counts, even if the file
        // has a regional field.
        if (c == "C5_R")
            return gm1 ? regionalOrPlain(regional, plain, fields) : ifPresent(plain, fields);
        return isPrice ? regionalOrPlain(regional, plain, fields) : ifPresent(regional, fields);
    case 't':
        return isPrice ? regionalOrPlain(regional, plain, fields) : ifPresent(regional, fields);
    case 'p':
    case 'o': {
        // Priced as materials when its own file has the region's TN5_R field.
        const QByteArray tn5 = RegionFieldName(region, "TN5_R");
        const bool likeMaterial = !tn5.isEmpty() && fields.contains(tn5);
        // Components other than C5 exist for kind o only when the file is priced like materials;
        // kind p takes them whenever the field is there.
        if (c != "C5_R" && c != "C5_O")
            return kind == 'p' || likeMaterial ? ifPresent(regional, fields) : QByteArray();
        // Applies to a request for C5_O as well: with TN5_R01 in the file the answer is C5_R01, or
        // empty if that is missing, never C5_O.
        if (likeMaterial)
            return ifPresent(RegionFieldName(region, "C5_R"), fields);
        // In base types G and M the regional price wins and C5_O is the fallback; kind o and the
        // other base types go straight to C5_O.
        if (kind == 'p' && isBaseType(baseType, {"G", "M"}))
            return regionalOrPlain(RegionFieldName(region, "C5_R"), "C5_O", fields);
        return ifPresent("C5_O", fields);
    }
    default:
        return ifPresent(regional, fields);
    }
}

// Depends on kind, component and base type alone, so it can be asked after PriceField returned
// empty. Unlisted kinds require nothing.
bool IsRequired(char kind, QByteArrayView component, const QString& baseType)
{
    const QByteArray c = upper(component);
    const bool price = c == "C2_R" || c == "C3_R" || c == "C4_R" || c == "C5_R";
    switch (kind) {
    case 'e':
    case 'z':
    case 't':
        return price;
    case 'u':
        return price || c == "C1_R";
    case 'l':
        return c == "C2_R";
    case 'm':
        // TN5_R is compulsory for kinds m and c only in base types G, 9 and 1; elsewhere its
        // absence just means the default.
        return c == "C5_R" || (c == "TN5_R" && isBaseType(baseType, {"G", "9", "1"}));
    case 'c':
        return c == "TN5_R" && isBaseType(baseType, {"G", "9", "1"});
    case 'p':
    case 'o':
        return c == "C5_R" || c == "C5_O";
    case 'x':
        return c == "C3_X" || c == "C4_X";
    case 'g':
        return c == "C5_P";
    case 'a':
        return c == "C5_R";
    default:
        return false;
    }
}

} // namespace prices
