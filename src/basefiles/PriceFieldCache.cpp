/*
 * Maps component numbers to field indexes of open price files, so that name building and searching
 * happen once per file and region. Both For and ForRegions go through file(), which finds or
 * rebuilds the entry of the table's store, and then attach unresolved Fields to it. An index is
 * worked out only when Fields::Index first asks for it. For hands out references into the cache,
 * while ForRegions hands out shared sets that outlive eviction.
 */
#include "basefiles/PriceFieldCache.h"

#include "ground/RegionState.h"
#include "platform/dbf/Table.h"

#include <algorithm>

namespace {

// The order must match enum Comp exactly, as the enumerator is the subscript. A name left out
// would still compile: the later ones would shift and the last entry would be null.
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

QString regionKey(const RegionState::sRayon& r)
{
    // The separator keeps codes apart that would join to the same text: "1" and "23" against "12"
    // and "3".
    return r.RAYON + u'\x1f' + r.RAYON_X + u'\x1f' + r.POYAS;
}

// More regions than a file has fields for are regions gone from the list.
constexpr size_t kMaxRegions = size_t(prices::kMaxPriceFileFields);
// Files kept: the price files of a few bases opened in turn.
constexpr size_t kMaxFiles = 64;
// Region sets kept a file: the chosen regions of a few commands.
constexpr size_t kMaxSets = 8;

} // namespace

QByteArrayView PriceFieldCache::Name(Comp c)
{
    return kNames[c];
}

int PriceFieldCache::Fields::resolve(Comp c) const
{
    if (c >= kRegionalCount)
        return m_file->index.value(QByteArray(kNames[c]), -1);
    const QByteArray name = prices::PriceField(m_file->kind, kNames[c], m_region, m_file->baseType, m_file->names);
    // Index stores the -1 too, which differs from kUnresolved (-2), so a field the file lacks is
    // searched for only once.
    return name.isEmpty() ? -1 : m_file->index.value(name, -1);
}

PriceFieldCache::File& PriceFieldCache::file(char kind, dbf::Table& table, const QString& baseType)
{
    const dbf::Header& header = table.TableHeader();
    // The header's address identifies the store. It may be used again after a file is closed,
    // hence the layout check below.
    auto at = m_files.find(&header);
    if (at == m_files.end()) {
        if (m_files.size() >= kMaxFiles)
            m_files.clear();
        at = m_files.try_emplace(&header).first;
    }
    std::shared_ptr<File>& held = at->second;
    // Comparing data pointers is enough and cheap: the entry holds a reference to the shared list,
    // so that memory cannot be freed and given to another layout meanwhile.
    if (held && held->layout.constData() == header.fields.constData() && held->layout.size() == header.fields.size() &&
        held->kind == kind && held->baseType == baseType)
        return *held;
    // A new file: region sets still held keep the old one.
    held = std::make_shared<File>();
    File& file = *held;
    file.kind = kind;
    file.layout = header.fields;
    file.baseType = baseType;
    QList<QByteArray> names;
    names.reserve(header.fields.size());
    for (int i = 0; i < header.fields.size(); ++i) {
        names.append(header.fields[i].name.toLatin1().trimmed().toUpper());
        // With duplicate field names the first one counts.
        if (!file.index.contains(names.back()))
            file.index.insert(names.back(), i);
    }
    file.names = prices::FieldNamesOf(names);
    return file;
}

PriceFieldCache::Fields& PriceFieldCache::For(char kind, dbf::Table& table, const RegionState::sRayon& region,
                                              const QString& baseType)
{
    File& file = this->file(kind, table, baseType);
    const QString key = regionKey(region);
    auto found = file.regions.find(key);
    if (found == file.regions.end()) {
        // Clearing destroys the Fields given out before, which is why a reference from For must
        // not be kept across calls.
        if (file.regions.size() >= kMaxRegions)
            file.regions.clear();
        found = file.regions.try_emplace(key).first;
        Fields& f = found->second;
        // The pointer stays good because the File lives on the heap behind a shared_ptr and owns
        // this Fields itself.
        f.m_file = &file;
        f.m_region = region;
        f.m_index.fill(Fields::kUnresolved);
    }
    return found->second;
}

std::shared_ptr<PriceFieldCache::RegionSet> PriceFieldCache::ForRegions(char kind, dbf::Table& table,
                                                                        std::span<const RegionState::sRayon> regions,
                                                                        const QString& baseType)
{
    File& file = this->file(kind, table, baseType);
    // Order matters as well as content: callers match fields to regions by position, so the same
    // regions in another order make another set.
    auto same = [&](const RegionSet& set) {
        if (set.regions.size() != regions.size())
            return false;
        for (size_t i = 0; i < regions.size(); ++i) {
            const RegionState::sRayon &a = set.regions[i], &b = regions[i];
            if (a.RAYON != b.RAYON || a.RAYON_X != b.RAYON_X || a.POYAS != b.POYAS)
                return false;
        }
        return true;
    };
    auto at = std::find_if(file.sets.begin(), file.sets.end(), [&](const auto& set) { return same(*set); });
    if (at == file.sets.end()) {
        auto set = std::make_shared<RegionSet>();
        set->regions.assign(regions.begin(), regions.end());
        set->fields.resize(regions.size());
        for (size_t i = 0; i < regions.size(); ++i) {
            Fields& f = set->fields[i];
            f.m_file = &file;
            f.m_region = regions[i];
            f.m_index.fill(Fields::kUnresolved);
        }
        // The last set is the one unused for longest; a caller still holding it keeps it alive.
        if (file.sets.size() >= kMaxSets)
            file.sets.pop_back();
        at = file.sets.insert(file.sets.begin(), std::move(set));
    } else if (at != file.sets.begin()) {
        // Moves the set found to the front and keeps the order of the rest: A B C with C found
        // becomes C A B.
        std::rotate(file.sets.begin(), at, at + 1);
        at = file.sets.begin();
    }
    // The set holds its file while the caller holds the set.
    struct Held {
        std::shared_ptr<File> file;
        std::shared_ptr<RegionSet> set;
    };
    // The pointer returned refers to the set but owns both set and file. The Fields hold only a
    // raw pointer to the File, which would dangle once file() replaced or dropped the entry.
    auto held = std::make_shared<Held>(Held{m_files.at(&table.TableHeader()), *at});
    return std::shared_ptr<RegionSet>(held, held->set.get());
}
