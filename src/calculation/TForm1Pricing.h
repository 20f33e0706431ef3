#pragma once
// The pricing of a position of the open base for the current region: what
// PricingCore needs, read through the window's readers, and what callers rely
// on afterwards (the resource rows and the current-position record hold the
// position as read for the current region).

#include "calculation/PricingCore.h"
#include "domain/PositionKey.h"
#include "ground/TForm1.h"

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

    explicit TForm1Pricing(TForm1& form) : m_form(form) {}
    virtual ~TForm1Pricing() = default;

    // Reads the position, its resource part and, when the current region has
    // a base region, both again for that region under a region scope; the
    // current region's reads are what the window holds afterwards, also when
    // a read throws.
    PricingInput Gather(const Request& request);
    // Gather, then the pricing; the engine's CcExc passes through.
    PricingResult CalcNormaCost(const Request& request);

protected:
    // The reads of the position and its rows for the region now current.
    virtual PricingRegionValues readRegion(const Request& request);

    TForm1& m_form;

private:
    CcKodSplit splitOfKod(const QString& kod) const;
    CcKodSplit splitOfKey(const PositionKey& key) const;
};
