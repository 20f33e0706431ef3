#pragma once
// The fields of the price files the position reader looks up, resolved per
// price file and region (regional field, plain fall-back or none).
//
// 1. A file is known by its open store (every handle on it shares one) and
//    its layout: a file opened again with another layout, or read for another
//    base type, starts afresh.
// 2. A region is known by its codes (RAYON, RAYON_X, POYAS): a changed region
//    list finds its regions afresh, and a file keeps at most as many regions
//    as it could hold fields for.
// 3. The names of a file are gathered once for all its regions.
// 4. A set of regions read together keeps its fields in order, so a read in
//    every region resolves them once per file and set, not per record.

#include "ground/RegionState.h"
#include "platform/dbf/DbfFormat.h"
#include "regions/model/RayonFields.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <array>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace dbf {
class Table;
}

class PriceFieldCache {
public:
    // The components and fields the reader reads, regional ones first.
    enum Comp : int {
        // regional, resolved through prices::PriceField
        C1_R,
        C2_R,
        C3_R,
        C4_R,
        C5_R,
        C5PR_R,
        NR_R,
        NR_KF_R,
        NR_PRC_R,
        SP_R,
        SP_KF_R,
        SP_PRC_R,
        PR_R,
        PR_PRC_R,
        OBORUD_R,
        C1NOOB_R,
        C3PR_R,
        C4PR_R,
        TR4PR_R,
        TN5PR_R,
        C5VSM_R,
        TN5VSM_R,
        USENRB_R,
        NR_BAS_R,
        USESPB_R,
        SP_BAS_R,
        USENRT_R,
        NR_TEK_R,
        USESPT_R,
        SP_TEK_R,
        NR_CUR_R,
        SP_CUR_R,
        KNRCUR_R,
        KSPCUR_R,
        C3PRCR_R,
        C4PRCR_R,
        C5PRCR_R,
        K3PRCR_R,
        K4PRCR_R,
        K5PRCR_R,
        C4CUR_R,
        C5PLST_R,
        C5OSNV_R,
        C3OSNV_R,
        OBTEX_R,
        OBING_R,
        TEXEKPOK,
        K2_R,
        TN5_R,
        STORE_R,
        TR_R,
        TR_PRC_R,
        C3_X,
        C4_X,
        AMORT_X,
        RTO_X,
        ZAMENA_X,
        SMAZKA_X,
        ZPB_X,
        BENZ_X,
        DT_X,
        ELECT_X,
        AIR_X,
        HYDRA_X,
        NR_X,
        NR_PRC_X,
        SP_X,
        SP_PRC_X,
        C5_P,
        C5_O,
        kRegionalCount,
        // plain fields, by name
        X = kRegionalCount,
        Y,
        MAS,
        MAS_N,
        MAS_B,
        TRUD_2,
        U_KOD,
        ENERG,
        MAS_KEI,
        MAS_NAIM,
        VKL_NR_SP,
        K_MAS_N_B,
        RAZRYAD,
        CLASS,
        KTR,
        REP_KOD_TR,
        STORE_PRC,
        MAS_N_KEI,
        VOLUME,
        VOLUME_KEI,
        AREA,
        AREA_KEI,
        LEN,
        LEN_KEI,
        TRUD_4,
        BENZ_KOD,
        BENZ_KEI,
        BENZ_RASH,
        DT_KOD,
        DT_KEI,
        DT_RASH,
        ELECT_KOD,
        ELECT_KEI,
        ELECT_RASH,
        AIR_KOD,
        AIR_KEI,
        AIR_RASH,
        HYDRA_KOD,
        HYDRA_KEI,
        HYDRA_RASH,
        kCount
    };

    static QByteArrayView Name(Comp c);

    struct File;

    // The fields of one price file for one region.
    class Fields {
    public:
        // The field's index in the table; -1 when the table has none.
        int Index(Comp c)
        {
            int& i = m_index[size_t(c)];
            if (i == kUnresolved)
                i = resolve(c);
            return i;
        }

    private:
        friend class PriceFieldCache;
        static constexpr int kUnresolved = -2;
        int resolve(Comp c) const;

        const File* m_file = nullptr;
        RegionState::sRayon m_region;
        std::array<int, kCount> m_index{};
    };

    // The resolved fields of a table of kind `kind` (c, e, g, l, m, o, p, t,
    // u, x, z) for `region` in a base of type `baseType`. The reference stays
    // valid until the next call.
    Fields& For(char kind, dbf::Table& table, const RegionState::sRayon& region, const QString& baseType);

    // The fields of every region of `regions`, in their order, for a table
    // as For. The set stays valid while held, whatever later calls do.
    struct RegionSet {
        std::vector<RegionState::sRayon> regions;
        std::vector<Fields> fields;
    };
    std::shared_ptr<RegionSet> ForRegions(char kind, dbf::Table& table, std::span<const RegionState::sRayon> regions,
                                          const QString& baseType);

    struct File {
        char kind = 0;
        QList<dbf::FieldDef> layout; // held: its data cannot be another layout's while held
        QString baseType;
        prices::FieldNames names;
        QHash<QByteArray, int> index; // upper-case name -> field index
        std::map<QString, Fields> regions;
        std::vector<std::shared_ptr<RegionSet>> sets; // the last used first
    };

private:
    File& file(char kind, dbf::Table& table, const QString& baseType);
    std::map<const void*, std::shared_ptr<File>> m_files;
};
