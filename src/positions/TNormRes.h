#pragma once
// The resource where-used index at its least: for each resource of the
// resource parts, how many norms use it, by collection type. Built in one
// pass over ZEN\r_poz_c.dbf in TSTP_IND order (the rows of a norm follow
// each other); queried without touching a table. The open and the closed
// use of a resource (the case of the type letter) share one key. An index
// describes the resource part as it was when Build ran: IsCurrent tells
// whether the table still has the change stamp it had then. For each rate
// (a norm whose type letter is not a resource's: с, х, з) it keeps the
// resources its part names.

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace dbf {
class Table;
}

class TNormRes {
public:
    // The collection type of a norm (TIP, SBOR as stored); 0 for none.
    using TypeOf = std::function<int(const QByteArray& tip, const QByteArray& sbor)>;

    explicit TNormRes(TypeOf typeOf) : m_typeOf(std::move(typeOf)) {}
    // The type of a norm by its collection and the first byte of its TABL
    // (a collection part of a base of kind "4"): asked once per collection
    // and part.
    using TypeOfPart = std::function<int(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl)>;
    explicit TNormRes(TypeOfPart typeOf) : m_typeOfPart(std::move(typeOf)) {}

    // Reads every slot of KOD through a handle of its own on the file of
    // `parts` (the caller's cursor stays). Throws std::runtime_error with
    // "Длина поля [KOD] таблицы ресурсов не должна составлять N байт" for a
    // KOD whose width is neither 10 nor 4 bytes a slot, dbf::DbfError when the
    // table cannot be read.
    void Build(dbf::Table& parts);
    // The same over a file.
    void Build(const QString& path);

    // Key: TIP SBOR TABL POZ as stored, each part padded to three bytes; for
    // a resource part of four-byte slots only its first four bytes are
    // compared, as the slots hold them.
    int GetNormCount(const PositionKey& key) const;
    int GetNormCountOfType(const PositionKey& key, int type) const;
    int Resources() const { return int(m_resources); }

    // Built from the file `parts` is open on, while it was open (the change
    // stamp of an opening), and the file has not changed since.
    bool IsCurrent(const dbf::Table& parts) const;
    // One norm of a resource: its key as stored (TIP, then SBOR, TABL, POZ
    // padded to three bytes) and whether the resource's slot in it held the
    // type letter in upper case (the later slot when it names it twice).
    struct TNormInfo {
        PositionKey key;
        bool upper = false;
    };
    // The norm's display code, which orders the lists within a type (natural
    // order of TSortCode); without it the stored keys order them. Given
    // before Build, which makes each norm's code once and keeps it.
    using CodeOf = std::function<QString(const PositionKey& norm)>;
    void SetCodeOf(CodeOf codeOf) { m_codeOf = std::move(codeOf); }

    // Counts and lists by type: all types, one, or all but the excluded ones
    // (each type once however often it is listed). Lists are emptied first
    // and go type by type in ascending number; they answer their size.
    int GetNormCountExceptTypes(const PositionKey& key, const std::vector<uint8_t>& excluded) const;
    int GetNormCodes(const PositionKey& key, QStringList& codes) const;
    int GetNormCodesOfType(const PositionKey& key, int type, QStringList& codes) const;
    int GetNormCodesExceptTypes(const PositionKey& key, const std::vector<uint8_t>& excluded, QStringList& codes) const;
    int GetNorms(const PositionKey& key, std::vector<TNormInfo>& norms) const;
    int GetNormsOfType(const PositionKey& key, int type, std::vector<TNormInfo>& norms) const;
    int GetNormsExceptTypes(const PositionKey& key, const std::vector<uint8_t>& excluded,
                            std::vector<TNormInfo>& norms) const;

    // A resource's number (0 .. Resources() - 1), its type letter in either
    // case; -1 for one no part names.
    qsizetype ResourceNumber(const PositionKey& key) const;
    // The numbers of the resources a rate's part names (key as stored), each
    // once; none for a norm that is no rate or has no part.
    std::span<const quint32> RateResources(const PositionKey& rate) const;

private:
    static constexpr int kTypes = 32;
    // A resource key of up to 12 bytes packed into two integers; Hi holds the
    // key's width, so keys of other widths never meet.
    struct Key {
        quint64 Lo = 0;
        quint32 Hi = 0;
        bool operator==(const Key&) const = default;
    };
    // A rate's key as stored, big-endian in two integers so that their order
    // is the bytes' (TSTP_IND's), and its resources in m_rateLines.
    struct Rate {
        quint64 head = 0; // bytes 0-7
        quint16 tail = 0; // bytes 8-9
        quint32 at = 0;
        quint32 n = 0;
        bool operator<(const Rate& o) const { return head != o.head ? head < o.head : tail < o.tail; }
    };
    static Rate rateOf(const char* key);
    // Open addressing, linear probing, the table at most half full. A slot
    // holds the key, the resource's number and, while Build runs, what a pair
    // touches, so that a pair costs one cache line (a pass meets the
    // resources in no order).
    struct alignas(32) Slot {
        quint64 Lo = 0;
        quint32 Hi = 0;
        quint32 At = 0;       // the resource's number + 1; 0: free
        quint32 lastNorm = 0; // serial of the last norm counted (from 1)
        quint32 lastPair = 0; // that norm's pair of the resource
        quint32 total = 0;
    };
    static Key pack(const char* bytes, int n);
    static size_t hashOf(const Key& key);
    // The resource's slot, made when it is new; `hash` is hashOf(key). Valid
    // until the next call.
    Slot& slotOf(const Key& key, size_t hash);
    void grow(); // the slots doubled
    // The resource's number, or -1.
    qsizetype find(const PositionKey& key) const;

    // The chosen norms of a resource, type by type, each type in the order of
    // its display codes.
    std::vector<std::pair<quint32, bool>> chosen(const PositionKey& key, const std::function<bool(int)>& wanted) const;
    PositionKey normKey(quint32 norm) const;
    // The code of the norm just added to m_norms, kept with its order bytes.
    void keepCode(quint32 norm);
    QByteArrayView codeOf(quint32 norm) const;
    int codesOf(const std::vector<std::pair<quint32, bool>>& norms, QStringList& codes) const;
    int infosOf(const std::vector<std::pair<quint32, bool>>& norms, std::vector<TNormInfo>& out) const;

    TypeOf m_typeOf;
    TypeOfPart m_typeOfPart;
    int m_slotWidth = 10;
    CodeOf m_codeOf;
    // By norm (serial - 1): its key as stored and its type.
    struct NormRow {
        char key[10];
        quint8 type = 0;
    };
    std::vector<NormRow> m_norms;
    // By norm: its display code (ANSI) and the code's order bytes
    // (TSortCode::OrderBytes), m_codes[m_codeAt[n] .. m_codeAt[n + 1]) and
    // m_order[m_orderAt[n] .. m_orderAt[n + 1]); m_exact false when a code
    // has none (the lists are then ordered by TSortCode).
    QByteArray m_codes;
    std::vector<quint32> m_codeAt;
    QByteArray m_order;
    std::vector<quint32> m_orderAt;
    bool m_exact = true;
    // The norms of each resource in reading order: m_useNorm[m_useAt[r] ..
    // m_useAt[r + 1]), the norm's number with the case of the slot's letter in
    // bit 31 (kUpper).
    static constexpr quint32 kUpper = 0x80000000u;
    std::vector<quint32> m_useAt;
    std::vector<quint32> m_useNorm;
    std::vector<Slot> m_slots;
    quint32 m_resources = 0;
    std::vector<int> m_total;
    // By type, then by resource; a type no norm has keeps an empty row.
    std::array<std::vector<int>, kTypes> m_byType;
    // The rates by key, each once: made in reading order (sorted already
    // when that is TSTP_IND's), sorted and joined after the pass.
    std::vector<Rate> m_rates;
    std::vector<quint32> m_rateLines;
    void sortRates();
    QString m_path; // the file built from
    quint64 m_stamp = 0;
    bool m_built = false;
};

class TForm1;

// The window's index made again for the open base (ZEN\r_poz_c.dbf, the
// collection types of its kind) when `on`, else dropped. A failure leaves an
// empty index and is named in a warning box.
void RebuildNormRes(TForm1& form, bool on);

// The window's index when it is there and describes its ZEN\r_poz_c.dbf as
// it stands; null otherwise.
const TNormRes* CurrentNormRes(TForm1& form);
