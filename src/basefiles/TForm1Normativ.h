#pragma once
// The current-position record and its reader: a position read from the price
// file of its kind, with the fields of a region (regional fields, plain
// fall-backs, defaults of missing optional fields), into Normativ, CurValues
// and the texts held beside them. Every read replaces the record; names and
// attributes are the display's.
//
// The one reader for any region: the current region and the window's open
// base unless a region, or a base with its type code, is given. A position
// read in many regions is sought once (ReadNormativRayons).

#include "basefiles/PriceFieldCache.h"
#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class OpenBase;
class TForm1;

namespace dbf {
class Table;
}

class TForm1Normativ {
public:
    explicit TForm1Normativ(TForm1& form);
    // A reader that fills `into` through handles of its own on the price files
    // (PositionLookups): the current-position record, the current values, the
    // texts beside them and the cursors of the window's tables stay as they are.
    TForm1Normativ(TForm1& form, PositionRecords::stNormativRead& into);

    // What the reads go over: a region (none: the current one at each read)
    // and a base with its type code (none: the window's open base). The price
    // tables of another base are the ones open in its price slots.
    struct Over {
        std::optional<RegionState::sRayon> region;
        const OpenBase* base = nullptr;
        QString baseType;
    };
    TForm1Normativ(TForm1& form, Over over);
    TForm1Normativ(TForm1& form, PositionRecords::stNormativRead& into, Over over);
    // Later reads are for `region`.
    void SetRayon(const RegionState::sRayon& region) { m_over.region = region; }

    // Reads a position (key as stored, TIP in OEM) from its price file. full
    // resets the record parts to their defaults first and reads the attribute
    // fields of the kind too. 1 read, 0 no such kind, file, position or a
    // required field missing (what was read stays); an empty key changes nothing.
    int ReadNormativ(const PositionKey& key, bool full);
    // The prices alone (values 0-7 and 9 as ReadNormativ(key, false) sets
    // them): the texts every kind may have (masses, TRUD_2, U_KOD, ENERG)
    // are not read and keep what they held.
    int ReadCena(const PositionKey& key);
    // The same of a key whose price kind is known (PriceKind's letter), with
    // the fields of the kind's table for the reader's region when given.
    int ReadCena(const PositionKey& key, char kind, PriceFieldCache::Fields* fields = nullptr);
    // What a read fills: the prices alone (as ReadCena), what
    // ReadNormativ(key, false) fills, or what ReadNormativ(key, true) fills;
    // or, for a pricing of the position, the values and the rate's own
    // record (EdRaszenka) as the full read leaves them, the other parts of
    // the record and the texts every kind may have not read.
    enum class Depth { Prices, Plain, Full, Pricing };
    // A read of `depth` in each region of `regions` in turn, the row sought
    // once: each(i, result) runs after the read for regions[i], with the
    // record holding that read. The reader's own region is kept.
    void ReadNormativRayons(const PositionKey& key, Depth depth, std::span<const RegionState::sRayon> regions,
                            const std::function<void(size_t, int)>& each);

    // A number field of the current row: packed ones unpacked from the text
    // padded to the field's width. ReadFloatField requires the field (the
    // table layer names it otherwise); ReadFloatFieldDef gives def without it.
    long double ReadFloatField(dbf::Table& table, QAnyStringView field, bool packed) const;
    long double ReadFloatFieldDef(dbf::Table& table, QAnyStringView field, long double def, bool packed) const;
    // True when the field's text is "1" or "*"; def without the field.
    static bool ReadFlagField(dbf::Table& table, QAnyStringView field, bool def);
    // The machine part of a position (its row sought again); 1 found.
    int ReadMashineFields(dbf::Table& table, const PositionKey& key, PriceFieldCache::Fields& fields);

    // The price table of a kind letter (c, e, g, l, m, o, p, t, u, x, z); null for none.
    dbf::Table* PriceTable(char kind) const;
    // The window's price slot of a kind letter (PriceTables); -1 for none.
    static int PriceSlot(char kind);
    // The kind letter of a price slot; 0 for none.
    static char SlotKind(int slot);
    // The price kind of a type letter stored in OEM ("" for none).
    QByteArray PriceKind(QByteArrayView tip) const;

private:
    struct Sought;
    // What a read of `key` needs whatever the region: kind, table, the
    // number of a labour position; the row not sought yet.
    Sought prepare(const PositionKey& key);
    Sought prepare(const PositionKey& key, char kind);
    // One region's read, the row sought on first need; the fields of the
    // reader's region unless given.
    int readIn(Sought& s, Depth depth, PriceFieldCache::Fields* fields = nullptr);
    int readRow(dbf::Table& t, char kind, PriceFieldCache::Fields& fields, const QByteArray& numberText, Depth depth);
    void readMashine(dbf::Table& t, PriceFieldCache::Fields& fields);
    const RegionState::sRayon& rayon() const;
    const QString& baseType() const;
    long double packedNumber(dbf::Table& table, int field) const;
    long double plainNumber(dbf::Table& table, int field) const;
    // The text of a field in one of the reader's forms; while a position is
    // read in many regions, made once for them all (texts do not vary by region).
    enum class TextForm { Latin1, Latin1Trimmed, Oem, OemTrimmed, Raw, Unpacked, Whole };
    QString fieldText(dbf::Table& t, int field, TextForm form);
    TForm1& m_form;
    PositionRecords::stNormativ& m_n;
    std::array<long double, 10>& m_v;
    PositionRecords::stNormativExtra& m_extra;
    QString& m_massNetto;
    QString& m_massBrutto;
    QString& m_trud2Text;
    bool m_ownHandles = false;
    Over m_over;
    const RegionState::sRayon* m_readRegion = nullptr; // the region of a read in many
    struct MadeText {
        int key;
        QString text;
    };
    std::optional<std::vector<MadeText>> m_texts;
};
