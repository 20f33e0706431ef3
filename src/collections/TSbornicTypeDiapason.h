#pragma once
// TSbornicTypeDiapason: what kind of collection a code denotes, from built-in
// code ranges, one set per base kind ("G", "M", and one for every other
// kind). No table of a base says it.
//
// 1. Bounds start as literal texts in code page 1251 ("Е80", "Х200-ЯЯЯЯ");
//    the converter turns each into the form of the codes that are looked up,
//    lower then upper bound, row by row. Without one, Bound is made from the
//    literal bytes as they are.
// 2. A lookup walks the rows in order; the first range holding the code
//    (both bounds inclusive, Bound's own ordering: bytewise for byte
//    strings) gives its type. The order of the rows settles overlaps, so
//    every row is kept whatever its reach.
// 3. Kind 0 leaves the table empty.

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// One built-in row: bounds in code page 1251 and the collection type.
struct SbornicTypeRow {
    QByteArray Lower;
    QByteArray Upper;
    uint8_t Type = 0;
};

// The built-in rows of a base kind: Latin "G" and "M" their own sets, any
// other non-zero byte the third set, 0 none.
std::span<const SbornicTypeRow> SbornicTypeRows(char kind);

// The collection types the rows produce.
enum SbornicType : uint8_t {
    kSbornicMashina = 3,
    kSbornicMaterial = 4,
    kSbornicStroy = 5,
    kSbornicRemont = 6,
    kSbornicMontazh = 7,
    kSbornicPuskonaladka = 8,
    kSbornicTrud = 9,
    kSbornicPerevozka = 10,
    kSbornicE80 = 11,
    kSbornicUkrupn = 12,
    kSbornicPrice = 13,
    kSbornicRestavr = 15,
    kSbornicTehExpl = 16,
    kSbornicTOiR = 17,
    kSbornicRemontOborud = 19,
    kSbornicProchie = 21,
};

// The letters a collection type adds to its series name ("р" for repair,
// "м" for mounting, "" for building); nullptr for a type named otherwise.
const char* SbornicSeriesSuffix(int type);

template <class Bound> class TSbornicTypeDiapason {
public:
    struct TDiapason {
        Bound Lower;
        Bound Upper;
        uint8_t Type = 0;
    };
    // A literal bound (code page 1251) into the form of the looked-up codes.
    using Converter = std::function<Bound(const QByteArray& literal)>;

    explicit TSbornicTypeDiapason(char kind = 0, const Converter& convert = {})
    {
        if (kind != 0)
            Fill(kind, convert);
    }

    // Replaces the content with the rows of the kind.
    void Fill(char kind, const Converter& convert = {})
    {
        m_kind = 0;
        m_ranges.clear();
        m_kind = kind;
        for (const SbornicTypeRow& row : SbornicTypeRows(kind)) {
            Bound lower = convert ? convert(row.Lower) : Bound(row.Lower);
            Bound upper = convert ? convert(row.Upper) : Bound(row.Upper);
            m_ranges.push_back({std::move(lower), std::move(upper), row.Type});
        }
    }

    // The type of the first range holding the code; false and 0 when none does.
    bool GetType(const Bound& code, uint8_t& type) const
    {
        for (const TDiapason& d : m_ranges) {
            if (!(code < d.Lower) && !(d.Upper < code)) {
                type = d.Type;
                return true;
            }
        }
        type = 0;
        return false;
    }

    char Kind() const { return m_kind; }
    const std::vector<TDiapason>& Diapasons() const { return m_ranges; }

private:
    char m_kind = 0;
    std::vector<TDiapason> m_ranges;
};
