#pragma once
// The printed collection tree: the flat list of one price list's elements in
// print order, contents headings (kinds 1 to 11, each with the depth of its
// contents node) between the resources (kind 12) that carry their prices per
// chosen region. The tree owns copies of what is added to it; the forms only
// read it.
//
// RazdelInfo describes one contents level (kind, level, font size, caption,
// key name); a LevelSet keeps one descriptor per level, the first one added.

#include "core/CStr.h"
#include "core/CtValues.h"
#include "pricing/CcValues.h"
#include "pricing/CtSmetaInfo.h"

#include <QLoggingCategory>

#include <deque>
#include <memory>
#include <set>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcPriceListLevels)

namespace LocalSmetaCalculation {

// Element kinds.
enum : unsigned char {
    kSbornikCleared = 0,
    kSbornikRazdel = 1,
    kSbornikSubRazdel = 2,
    kSbornikGroup = 3,
    kSbornikSubGroup = 4,
    kSbornikVolume = 5,
    kSbornikTable = 6,
    kSbornikBook = 7,
    kSbornikOtdel = 8,
    kSbornikParty = 9,
    kSbornikSborniks = 10,
    kSbornikSborniksGroup = 11,
    kSbornikResource = 12,
    kSbornikNorma = 13,
};

// Category letters, Windows-1251 bytes.
enum : unsigned char {
    kLetterMaterials = 0xD1, // С
    kLetterMachines = 0xD5,  // Х
    kLetterLabour = 0xC7,    // З
    kLetterOther = 0xCF,     // П
    kLetterNone = 0x4E,      // N
};

inline bool IsHeadingKind(unsigned char kind)
{
    return kind >= kSbornikRazdel && kind <= kSbornikSborniksGroup;
}
// The key name and caption of a heading kind; empty outside 1 to 11.
Str::CStr SbornikKindKeyName(unsigned char kind);
Str::CStr SbornikKindCaption(unsigned char kind);

class CcSbornik;

class CcSbornikElement {
public:
    explicit CcSbornikElement(CcSbornik* owner);
    CcSbornikElement(const CcSbornikElement&) = default;
    CcSbornikElement& operator=(const CcSbornikElement&) = default;
    virtual ~CcSbornikElement() = default;

    virtual void Clear();

    void SetNaim(const Str::CStr& naim) { Naim = naim; }
    const Str::CStr& GetNaim() const { return Naim; }
    void SetKod(const Str::CStr& kod) { Kod = kod; }
    const Str::CStr& GetKod() const { return Kod; }
    unsigned char GetKind() const { return Kind; }
    void SetLetter(unsigned char letter) { Letter = letter; }
    unsigned char GetLetter() const { return Letter; }
    void SetLevel(int level) { Level = level; }
    int GetLevel() const { return Level; }
    CcSbornik* GetOwner() const { return Owner; }

protected:
    Str::CStr Naim;
    Str::CStr Kod;
    unsigned char Kind = kSbornikCleared;
    unsigned char Letter = kLetterNone;
    CcSbornik* Owner = nullptr;
    int Level = -1;
};

// The eleven heading classes differ by their kind only.
template <unsigned char K> class CcSbornikHeading : public CcSbornikElement {
    static_assert(K >= kSbornikRazdel && K <= kSbornikSborniksGroup);

public:
    explicit CcSbornikHeading(CcSbornik* owner) : CcSbornikElement(owner) { Kind = K; }
    // A copy of another element's fields under this class's kind.
    explicit CcSbornikHeading(const CcSbornikElement& other) : CcSbornikElement(other) { Kind = K; }
};
using CcSbornikRazdel = CcSbornikHeading<kSbornikRazdel>;
using CcSbornikSubRazdel = CcSbornikHeading<kSbornikSubRazdel>;
using CcSbornikGroup = CcSbornikHeading<kSbornikGroup>;
using CcSbornikSubGroup = CcSbornikHeading<kSbornikSubGroup>;
using CcSbornikVolume = CcSbornikHeading<kSbornikVolume>;
using CcSbornikTable = CcSbornikHeading<kSbornikTable>;
using CcSbornikBook = CcSbornikHeading<kSbornikBook>;
using CcSbornikOtdel = CcSbornikHeading<kSbornikOtdel>;
using CcSbornikParty = CcSbornikHeading<kSbornikParty>;
using CcSbornikSborniks = CcSbornikHeading<kSbornikSborniks>;
using CcSbornikSborniksGroup = CcSbornikHeading<kSbornikSborniksGroup>;

// The prices of one position in one region: key 1 the first price (C1), key 2
// the second (C2); a missing key reads 0.
class CcRayon {
public:
    void Clear()
    {
        Prices.Clear();
        Kod.clear();
    }
    CcPrices& GetPrices() { return Prices; }
    const CcPrices& GetPrices() const { return Prices; }
    void SetKod(const Str::CStr& kod) { Kod = kod; }
    const Str::CStr& GetKod() const { return Kod; }

private:
    CcPrices Prices;
    Str::CStr Kod;
};

// The regions of a position by their index in the chosen list (0 first); a
// missing index throws CcExc_RayonsOutOfRange.
class CcRayons : public CTMassValues<int, CcRayon> {
public:
    CcRayons() = default;
    CcRayons(const CcRayons&) = default;
    CcRayons& operator=(const CcRayons&) = default;
    ~CcRayons() override = default;
    void OutOfRange() override;
};

// Base of resources (kind 12) and norms (kind 13); the constructor clears the
// owner, so only headings hold one.
class CcSbornikElmentResourceOrNorma : public CcSbornikElement {
public:
    void Clear() override;

    void SetEdIzm(const Str::CStr& text) { EdIzm = text; }
    const Str::CStr& GetEdIzm() const { return EdIzm; }
    void SetNomerPP(const Str::CStr& text) { NomerPP = text; }
    const Str::CStr& GetNomerPP() const { return NomerPP; }
    void SetMassa(const Str::CStr& text) { Massa = text; }
    const Str::CStr& GetMassa() const { return Massa; }
    void SetMarked() { Marked = true; }
    void ClearMarked() { Marked = false; }
    bool IsMarked() const { return Marked; }
    CcRayons& GetRayons() { return Rayons; }
    const CcRayons& GetRayons() const { return Rayons; }

protected:
    explicit CcSbornikElmentResourceOrNorma(CcSbornik* owner);
    CcSbornikElmentResourceOrNorma(const CcSbornikElmentResourceOrNorma&) = default;

private:
    Str::CStr EdIzm;
    Str::CStr NomerPP;
    Str::CStr Massa;
    CcRayons Rayons;
    bool Marked = false;
};

class CcSbornikResource : public CcSbornikElmentResourceOrNorma {
public:
    explicit CcSbornikResource(CcSbornik* owner) : CcSbornikElmentResourceOrNorma(owner) { Kind = kSbornikResource; }
    CcSbornikResource(const CcSbornikResource&) = default;
};

// Only copies of norms exist: the commands put none into a tree.
class CcSbornikNorma : public CcSbornikElmentResourceOrNorma {
public:
    CcSbornikNorma(const CcSbornikNorma&) = default;
};

// The element list of a tree; an index at or beyond Count throws
// CcExc_CcSbornikElementsOutOfRange.
class CcSbornikElements {
public:
    unsigned Count() const { return unsigned(m_items.size()); }
    CcSbornikElement* At(unsigned index);
    const CcSbornikElement* At(unsigned index) const;

private:
    friend class CcSbornik;
    std::vector<std::unique_ptr<CcSbornikElement>> m_items;
};

class CcSbornik {
public:
    CcSbornik() = default;
    CcSbornik(const CcSbornik&) = delete;
    CcSbornik& operator=(const CcSbornik&) = delete;
    virtual ~CcSbornik() { Clear(); }

    // RayonCount 0, Letter "N", the header record cleared, every element destroyed (last first).
    void Clear();
    // Inserts a copy made by the element's kind at the index (later ones move
    // back), or appends it for -1. A null element or a kind 0 or above 13 adds
    // nothing; an index beyond Count throws CcExc_CcSbornikElementsOutOfRange.
    void AddElement(const CcSbornikElement* element, int index = -1);
    // Destroys the element at the index and closes its place.
    void RemoveElement(unsigned index);

    CcSbornikElements& GetElements() { return Elements; }
    const CcSbornikElements& GetElements() const { return Elements; }
    void SetRayonCount(int count) { RayonCount = count; }
    int GetRayonCount() const { return RayonCount; }
    void SetLetter(unsigned char letter) { Letter = letter; }
    unsigned char GetLetter() const { return Letter; }
    void SetNaim(const Str::CStr& naim) { Naim = naim; }
    const Str::CStr& GetNaim() const { return Naim; }
    void SetKod(const Str::CStr& kod) { Kod = kod; }
    const Str::CStr& GetKod() const { return Kod; }
    CtSmetaInfo& GetSmetaInfo() { return SmetaInfo; }
    const CtSmetaInfo& GetSmetaInfo() const { return SmetaInfo; }

private:
    CcSbornikElements Elements;
    int RayonCount = 0;
    unsigned char Letter = kLetterNone;
    CtSmetaInfo SmetaInfo;
    Str::CStr Naim;
    Str::CStr Kod;
};

// One contents level.
class RazdelInfo {
public:
    // Stores the kind with its caption and key name; a kind outside 1 to 11 keeps the texts.
    void SetKind(unsigned char kind);
    unsigned char GetKind() const { return Kind; }
    void SetLevel(int level) { Level = level; }
    int GetLevel() const { return Level; }
    void SetFontSize(int points) { FontSize = points; }
    int GetFontSize() const { return FontSize; }
    const Str::CStr& GetCaption() const { return Caption; }
    const Str::CStr& GetKeyName() const { return KeyName; }
    // The level in decimals, "0" before it when below 9, "_", the key name:
    // 01_Razdel, 9_Party, 10_Table, 0-1_Group.
    Str::CStr MakeKey() const;

private:
    unsigned char Kind = 0;
    int Level = 0;
    int FontSize = 9;
    Str::CStr Caption;
    Str::CStr KeyName;
};

struct RazdelInfoByLevel {
    bool operator()(const RazdelInfo& a, const RazdelInfo& b) const { return a.GetLevel() < b.GetLevel(); }
};
// Ordered by level alone: a second descriptor of a level present is not taken.
using LevelSet = std::set<RazdelInfo, RazdelInfoByLevel>;

// Traces the set to lcPriceListLevels and sizes the entries by level: 12, 11, 10, else 9.
void AssignLevelFontSizes(LevelSet& set);
// MakeKey of the first entry in level order with the kind; empty when none.
Str::CStr FindKeyByKind(const LevelSet& set, unsigned char kind);
// The level of that entry; -1 when none.
int FindLevelByKind(const LevelSet& set, unsigned char kind);

// The headings waiting for the next resource: the newest in front. A heading
// of the front's level replaces it, a lower one drops the fronts of its level
// and deeper, a deeper one stands before its parents. Take() gives them oldest
// (highest level) first and empties the queue.
template <typename Heading> class PendingHeadings {
public:
    void Push(Heading heading, int level)
    {
        if (m_queue.empty()) {
            m_queue.push_front({heading, level});
        } else if (level == m_queue.front().level) {
            m_queue.pop_front();
            m_queue.push_front({heading, level});
        } else if (level < m_queue.front().level) {
            while (!m_queue.empty() && m_queue.front().level >= level)
                m_queue.pop_front();
            m_queue.push_front({heading, level});
        } else {
            m_queue.push_front({heading, level});
        }
    }
    bool IsEmpty() const { return m_queue.empty(); }
    std::vector<Heading> Take()
    {
        std::vector<Heading> out;
        while (!m_queue.empty()) {
            out.push_back(m_queue.back().heading);
            m_queue.pop_back();
        }
        return out;
    }

private:
    struct Entry {
        Heading heading;
        int level;
    };
    std::deque<Entry> m_queue;
};

} // namespace LocalSmetaCalculation
