#pragma once
// The judge of the prices of one resource, one price a region: the centre of
// the set (ordered by value, then by index: for an even count the mean of the
// two middle values, for an odd one the mean of the middle value and its two
// neighbours), the band of centre ± centre × share, and the set cut down to
// the prices outside the band. Reads and shows nothing.

#include <QString>

#include <vector>

class CcPriceTester {
public:
    struct CsPrice {
        double value = 0.0;
        QString name; // the region's code
    };
    enum class Error { None, TooFew };
    static inline const QString kTooFew = QStringLiteral("Недостаточно данных для анализа");

    virtual ~CcPriceTester() = default;

    // share is a fraction (0.2: ±20 %). Leaves in `prices`, in their order,
    // only those outside the band (both bounds inside) and returns the centre.
    // With fewer than three prices: `prices` emptied, 0, the bounds -1 and 0.
    long double Test(std::vector<CsPrice>& prices, double share, Error* error = nullptr);

    double Upper() const { return m_upper; }
    double Lower() const { return m_lower; }

private:
    double m_upper = -1.0;
    double m_lower = 0.0;
};
