/*
 * Holds the ordered element list of a price-list tree and the helpers that name, size and look up
 * its heading levels. AddElement chooses a concrete class from the element's Kind, stores a copy
 * owned by the tree, and leaves the caller's object alone. Kind therefore decides both whether an
 * element can enter a tree and which row of the text table describes it. The LevelSet helpers work
 * apart from the tree, on descriptors that RazdelInfo fills from the same table.
 */
#include "reports/pricelists/CcSbornik.h"

#include "core/CcExc.h"

#include <utility>

Q_LOGGING_CATEGORY(lcPriceListLevels, "kalmora.pricelists.levels", QtWarningMsg)

namespace LocalSmetaCalculation {

namespace {

struct KindTexts {
    const char* keyName;
    const char* caption;
};

// Indexed by kind - 1, so the rows must stay in the order of the kind constants: kSbornikTable is
// 6 and reads row 5, "Table".
const KindTexts kKindTexts[] = {
    {"Razdel", "Раздел"},
    {"SubRazdel", "Подраздел"},
    {"Group", "Группа"},
    {"SubGroup", "подгруппа"},
    {"Volume", "Том"},
    {"Table", "Таблица"},
    {"Book", "Книга"},
    {"Otdel", "Отдел"},
    {"Party", "Часть"},
    {"Sborniks", "Сборники"},
    {"SborniksGroup", "Группа сборников"},
};

template <unsigned char K> std::unique_ptr<CcSbornikElement> copyHeading(const CcSbornikElement& e)
{
    return std::make_unique<CcSbornikHeading<K>>(e);
}

// The casts for resources and norms are unchecked and rely on Kind matching the object's real
// class. A cleared element has kind 0 and gets null, whatever its class.
std::unique_ptr<CcSbornikElement> copyByKind(const CcSbornikElement& e)
{
    switch (e.GetKind()) {
    case kSbornikRazdel:
        return copyHeading<kSbornikRazdel>(e);
    case kSbornikSubRazdel:
        return copyHeading<kSbornikSubRazdel>(e);
    case kSbornikGroup:
        return copyHeading<kSbornikGroup>(e);
    case kSbornikSubGroup:
        return copyHeading<kSbornikSubGroup>(e);
    case kSbornikVolume:
        return copyHeading<kSbornikVolume>(e);
    case kSbornikTable:
        return copyHeading<kSbornikTable>(e);
    case kSbornikBook:
        return copyHeading<kSbornikBook>(e);
    case kSbornikOtdel:
        return copyHeading<kSbornikOtdel>(e);
    case kSbornikParty:
        return copyHeading<kSbornikParty>(e);
    case kSbornikSborniks:
        return copyHeading<kSbornikSborniks>(e);
    case kSbornikSborniksGroup:
        return copyHeading<kSbornikSborniksGroup>(e);
    case kSbornikResource:
        return std::make_unique<CcSbornikResource>(static_cast<const CcSbornikResource&>(e));
    case kSbornikNorma:
        return std::make_unique<CcSbornikNorma>(static_cast<const CcSbornikNorma&>(e));
    default:
        return nullptr;
    }
}

} // namespace

Str::CStr SbornikKindKeyName(unsigned char kind)
{
    // The range test comes before the table is indexed; kind 0 would otherwise read row -1 and
    // kind 12 a row past the end.
    return IsHeadingKind(kind) ? Str::CStr(kKindTexts[kind - 1].keyName) : Str::CStr();
}

Str::CStr SbornikKindCaption(unsigned char kind)
{
    return IsHeadingKind(kind) ? Str::CStr(kKindTexts[kind - 1].caption) : Str::CStr();
}

CcSbornikElement::CcSbornikElement(CcSbornik* owner) : Owner(owner) {}

// Kind is reset along with the data, so an element that has been cleared is ignored by
// CcSbornik::AddElement until its kind is set again.
void CcSbornikElement::Clear()
{
    Naim.clear();
    Kod.clear();
    Owner = nullptr;
    Kind = kSbornikCleared;
    Letter = kLetterNone;
    Level = -1;
}

void CcRayons::OutOfRange()
{
    throw CcExc_RayonsOutOfRange();
}

CcSbornikElmentResourceOrNorma::CcSbornikElmentResourceOrNorma(CcSbornik* owner) : CcSbornikElement(owner)
{
    // This also resets Kind to 0, which is why CcSbornikResource sets its own kind in its
    // constructor body, after this one has run.
    CcSbornikElmentResourceOrNorma::Clear();
}

void CcSbornikElmentResourceOrNorma::Clear()
{
    Rayons.Clear();
    EdIzm.clear();
    NomerPP.clear();
    Massa.clear();
    Marked = false;
    CcSbornikElement::Clear();
}

CcSbornikElement* CcSbornikElements::At(unsigned index)
{
    // The index is unsigned, so a negative argument arrives as a very large number and fails the
    // same test.
    if (index >= m_items.size())
        throw CcExc_CcSbornikElementsOutOfRange();
    return m_items[index].get();
}

const CcSbornikElement* CcSbornikElements::At(unsigned index) const
{
    if (index >= m_items.size())
        throw CcExc_CcSbornikElementsOutOfRange();
    return m_items[index].get();
}

void CcSbornik::Clear()
{
    RayonCount = 0;
    Letter = kLetterNone;
    SmetaInfo.Clear();
    // Removing from the end means that no erase has to shift the remaining elements.
    while (!Elements.m_items.empty())
        RemoveElement(Elements.Count() - 1);
}

void CcSbornik::AddElement(const CcSbornikElement* element, int index)
{
    if (!element)
        return;
    // Count is cast to int because an unsigned comparison would turn -1 into a huge value and
    // reject the append. With 3 elements, index 3 still inserts at the end and 4 throws.
    if (index < -1 || index > int(Elements.Count()))
        throw CcExc_CcSbornikElementsOutOfRange();
    // The copy is complete before the list changes, so an element of this same tree can be passed
    // in even if the insertion reallocates the vector.
    auto copy = copyByKind(*element);
    if (!copy)
        return;
    auto& items = Elements.m_items;
    if (index == -1)
        items.push_back(std::move(copy));
    else
        items.insert(items.begin() + index, std::move(copy));
}

void CcSbornik::RemoveElement(unsigned index)
{
    if (index >= Elements.Count())
        throw CcExc_CcSbornikElementsOutOfRange();
    auto& items = Elements.m_items;
    items[index].reset();
    items.erase(items.begin() + index);
}

void RazdelInfo::SetKind(unsigned char kind)
{
    Kind = kind;
    if (IsHeadingKind(kind)) {
        Caption = SbornikKindCaption(kind);
        KeyName = SbornikKindKeyName(kind);
    }
}

Str::CStr RazdelInfo::MakeKey() const
{
    return (Level < 9 ? QStringLiteral("0") : QString()) + QString::number(Level) + QLatin1Char('_') + KeyName;
}

void AssignLevelFontSizes(LevelSet& set)
{
    QString trace = QStringLiteral("---unique---\n");
    QString lines;
    for (const RazdelInfo& info : set)
        lines += info.GetCaption() + QLatin1Char(' ') + QString::number(info.GetLevel());
    trace += lines + QStringLiteral("\n---sort---\n") + lines;
    qCDebug(lcPriceListLevels).noquote() << trace;

    // Entries of a std::set are const, so each is copied, sized and put into a new set. The level,
    // which is the sort key, does not change, so no entry is lost or reordered.
    LevelSet sized;
    for (RazdelInfo info : set) {
        const int level = info.GetLevel();
        info.SetFontSize(level == 1 ? 12 : level == 2 ? 11 : level == 3 ? 10 : 9);
        sized.insert(info);
    }
    set = std::move(sized);
}

Str::CStr FindKeyByKind(const LevelSet& set, unsigned char kind)
{
    for (const RazdelInfo& info : set)
        if (info.GetKind() == kind)
            return info.MakeKey();
    return {};
}

int FindLevelByKind(const LevelSet& set, unsigned char kind)
{
    // Entries come in ascending level, so a kind present at levels 2 and 4 gives 2.
    for (const RazdelInfo& info : set)
        if (info.GetKind() == kind)
            return info.GetLevel();
    return -1;
}

} // namespace LocalSmetaCalculation
