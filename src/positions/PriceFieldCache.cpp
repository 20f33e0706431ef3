/*
 * Remembers, for each kind of price table, where the price components stand among the table's
 * fields. For picks the slot of a kind and resets it when the table, its layout or the region has
 * changed. Fields::resolve then finds a component's field index by name, or -1 when the table has
 * no such field.
 */
#include "positions/PriceFieldCache.h"

#include "platform/dbf/Table.h"

#include <cstring>

namespace {

// Indexed by Comp, so the order must match that enumeration. Names before kRegionalCount pass
// through prices::PriceField; those from it on are field names as they stand.
const char* const kNames[PriceFieldCache::kCount] = {
    "C1_R", "C2_R", "C3_R", "C4_R", "C5_R", "C5PR_R", "NR_R", "NR_KF_R", "NR_PRC_R", "SP_R", "SP_KF_R", "SP_PRC_R",
    "PR_R", "PR_PRC_R", "OBORUD_R", "C1NOOB_R", "C3PR_R", "C4PR_R", "TR4PR_R", "TN5PR_R", "C5VSM_R", "TN5VSM_R",
    "USENRB_R", "NR_BAS_R", "USESPB_R", "SP_BAS_R", "USENRT_R", "NR_TEK_R", "USESPT_R", "SP_TEK_R", "NR_CUR_R",
    "SP_CUR_R", "KNRCUR_R", "KSPCUR_R", "C3PRCR_R", "C4PRCR_R", "C5PRCR_R", "K3PRCR_R", "K4PRCR_R", "K5PRCR_R",
    "C4CUR_R", "C5PLST_R", "C5OSNV_R", "C3OSNV_R", "OBTEX_R", "OBING_R", "TEXEKPOK", "K2_R", "TN5_R", "STORE_R", "TR_R",
    "TR_PRC_R", "C3_X", "C4_X", "AMORT_X", "RTO_X", "ZAMENA_X", "SMAZKA_X", "ZPB_X", "BENZ_X", "DT_X", "ELECT_X",
    "AIR_X", "HYDRA_X", "NR_X", "NR_PRC_X", "SP_X", "SP_PRC_X", "C5_P", "C5_O",
    // plain
    "X", "Y", "MAS", "MAS_N", "MAS_B", "TRUD_2", "U_KOD", "ENERG", "MAS_KEI", "MAS_NAIM", "VKL_NR_SP", "K_MAS_N_B",
    "RAZRYAD", "CLASS", "KTR", "REP_KOD_TR", "STORE_PRC", "MAS_N_KEI", "VOLUME", "VOLUME_KEI", "AREA", "AREA_KEI",
    "LEN", "LEN_KEI", "TRUD_4", "BENZ_KOD", "BENZ_KEI", "BENZ_RASH", "DT_KOD", "DT_KEI", "DT_RASH", "ELECT_KOD",
    "ELECT_KEI", "ELECT_RASH", "AIR_KOD", "AIR_KEI", "AIR_RASH", "HYDRA_KOD", "HYDRA_KEI", "HYDRA_RASH"};

QString regionKey(const TForm1& form)
{
    const TForm1::sRayon& r = form.CurRayon;
    // The separator keeps neighbouring parts apart: "1" with "23" and "12" with "3" give different
    // keys.
    return r.RAYON + u'\x1f' + r.RAYON_X + u'\x1f' + r.POYAS + u'\x1f' + form.Install.TipNB;
}

} // namespace

QByteArrayView PriceFieldCache::Name(Comp c)
{
    return kNames[c];
}

int PriceFieldCache::Fields::resolve(Comp c) const
{
    if (c >= kRegionalCount) {
        const dbf::Field* f = m_table->FindField(QLatin1StringView(kNames[c]));
        return f ? f->Index() : -1;
    }
    const QByteArray name = prices::PriceField(m_kind, kNames[c], m_region, m_baseType, m_names);
    if (name.isEmpty())
        return -1;
    const dbf::Field* f = m_table->FindField(QLatin1StringView(name));
    return f ? f->Index() : -1;
}

PriceFieldCache::Fields& PriceFieldCache::For(char kind, dbf::Table& table, const TForm1& form)
{
    static const char kKinds[] = "ceglmoptuxz";
    const char* at = std::strchr(kKinds, kind);
    // Kind 'm' takes slot 4. An unlisted kind falls back to slot 0, shared with 'c', which is why
    // the kind is compared below too. The test of `kind` is needed because strchr also finds the
    // closing zero byte.
    Fields& f = m_kinds[size_t(at && kind ? at - kKinds : 0)];
    const int fieldCount = table.FieldCount();
    const int recordLength = table.TableHeader().recordLength;
    const QString key = regionKey(form);
    // The address alone is not enough: the same table object can be opened on another file, which
    // a changed field count or record length reveals.
    if (f.m_table == &table && f.m_fieldCount == fieldCount && f.m_recordLength == recordLength && f.m_key == key &&
        f.m_kind == kind)
        return f;
    f.m_kind = kind;
    f.m_table = &table;
    f.m_fieldCount = fieldCount;
    f.m_recordLength = recordLength;
    f.m_key = key;
    f.m_region = form.CurRayon;
    f.m_baseType = form.Install.TipNB;
    QList<QByteArray> names;
    for (int i = 0; i < fieldCount; ++i)
        names.append(table.Fields(i)->FieldName().toLatin1());
    f.m_names = prices::FieldNamesOf(names);
    // Indices found under the former layout or region no longer apply. A reference returned
    // earlier for this slot now sees the new contents.
    f.m_index.fill(Fields::kUnresolved);
    return f;
}
