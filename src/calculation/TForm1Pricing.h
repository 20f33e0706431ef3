#pragma once
// The pricing of a position of the open base for the current region: what
// PricingCore needs, read through the window's readers, and what callers rely
// on afterwards (the resource rows and the current-position record hold the
// position as read for the current region).

#include "calculation/PricingCore.h"
#include "domain/PositionKey.h"
#include "ground/TForm1.h"

#include <QByteArray>

#include <QHash>

// What the pricing looks up for the resources of one opening of a base,
// kept across positions: a grid prices the same resources again and again.
// The split codes (the support library's parse depends on the base type and
// what the opening set in it) last until a base is opened or closed; the
// resources' determinants, which edits may change, also until a commit.
// Window thread only.
class PricingLookups {
public:
    // A base opened or closed.
    void Clear()
    {
        m_splits.clear();
        m_oprs.clear();
    }
    // A commit changed the base.
    void Changed() { m_oprs.clear(); }

    template <class Make> CcKodSplit Split(const QString& kod, Make&& make) { return get(m_splits, kod, make); }
    template <class Make> QString Opr(const QByteArray& key, Make&& make) { return get(m_oprs, key, make); }

private:
    template <class Key, class Value, class Make> static Value get(QHash<Key, Value>& hash, const Key& key, Make& make)
    {
        if (const auto it = hash.constFind(key); it != hash.cend())
            return *it;
        if (hash.size() >= kLimit)
            hash.clear();
        return *hash.insert(key, make());
    }

    static constexpr qsizetype kLimit = 200000;
    QHash<QString, CcKodSplit> m_splits;
    QHash<QByteArray, QString> m_oprs;
};

class TForm1KodNormativa;

class TForm1Pricing {
public:
    struct Request {
        PositionKey key; // as stored, TIP in OEM
        QString kod;     // display code
        bool listOrder = false;
        bool burBase = false;
        int priceKind = 0;
        bool param25 = false;
        bool readResurs = true;
        bool storedOverheads = true;
        std::array<long double, 4> overheads{};
        int measureMode = 0;
        QStringList measureCodes;
        QString text7;
    };

    // The window's current-position record, its values and resource rows put
    // back when the scope ends: a caller that paints gathers into scratch.
    class KeepReads {
    public:
        explicit KeepReads(TForm1& form);
        ~KeepReads();
        KeepReads(const KeepReads&) = delete;
        KeepReads& operator=(const KeepReads&) = delete;

    private:
        TForm1& m_form;
        PositionState::stNormativ m_normativ;
        std::array<long double, 10> m_values;
        std::vector<PositionState::RV> m_rows;
        QString m_massNetto, m_massBrutto, m_trud2;
    };

    // lookups: kept by the caller across positions; without, every one is
    // made afresh.
    explicit TForm1Pricing(TForm1& form, PricingLookups* lookups = nullptr) : m_form(form), m_lookups(lookups) {}
    virtual ~TForm1Pricing() = default;

    // Reads the position and its resource part for the current region and,
    // when it has a base region, first for that one under a region scope;
    // the current region's reads are what the window holds afterwards; when
    // a read throws, the window holds what it held before.
    PricingInput Gather(const Request& request);
    // Gather, then the pricing; the engine's CcExc passes through.
    PricingResult CalcNormaCost(const Request& request);

protected:
    // The reads of the position and its rows for the region now current.
    virtual PricingRegionValues readRegion(const Request& request);

    TForm1& m_form;

private:
    QString oprOfRow(const TForm1KodNormativa& codes, const PositionState::RV& row) const;

    PricingLookups* m_lookups;
    // The rows' determinants the last resource-part read found (null: none).
    std::vector<QString> m_rowOprs;
    CcKodSplit splitOfKod(const QString& kod) const;
    CcKodSplit splitOfKey(const PositionKey& key) const;
};
