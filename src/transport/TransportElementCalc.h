#pragma once
// The tariff of one element of a transport scheme, as the element editor
// calculates it: the carriage norm chosen from the tariff table by distance
// (or typed by hand), priced in the element's region, raised by the extra
// charge; and the transport cost this gives one unit of the representative.
//
// Codes by the table's VID_TIP and the category (N the table, c the class,
// K the distance rounded up to whole km):
//   blank or "Х": "Х310-" N K(zeros to the DISTANCE width) "-" c
//   "Т", road:    "Т03-" N "-0" c "-" K(3); table "22" by bands of distance
//   "Т", tractor: "Т04-" N "-0" c "-" K(3)
// Beyond the limit (road 200 km, tractor 25 km) the limit's norm plus the
// whole km above it times the norm of one further km.
//
// May call: NumberText, Rounding, TForm1Texts.

#include <QString>

#include <functional>
#include <optional>

namespace transport {

// The price of a carriage norm in the element's region.
struct NormPrice {
    enum Status { Found, BadCode, NotInBase, NoPrice };
    Status status = Found;
    long double price = 0;
};
using NormPriceLookup = std::function<NormPrice(const QString& code)>;

struct TariffTableChoice {
    QString number; // NUMBER
    QString vidTip; // VID_TIP, blank when empty
};

struct ElementInput {
    QString group;
    QString cargoClass;                 // the class panel's text
    QString mass = QStringLiteral("0"); // gross mass of the representative
    QString massUnit = QStringLiteral("т");
    enum Choice { Automatic, ByHand, Neither } choice = Automatic;
    QString category;                       // "А", "Т" or a blank
    std::optional<TariffTableChoice> table; // none chosen
    bool variantChosen = false;
    QString percent;  // the percent panel's text
    QString distance; // DistanceEdit1
    int distanceWidth = 3;
    QString handCode;
    QString koeff;
    QString rayon; // the element's region, for the message of a missing price
};

struct ElementResult {
    bool ok = false;
    QString message;  // empty for a failure without a message
    QString normCode; // what the norm-code panel shows, also after a failure
    long double tarif = 0;
    long double perRepresentative = 0;
    QString tarifText; // TR_RASHOD and the tariff panel
    QString perRepresentativeText;
};

// The limit of a category: 200 km road ("А"), 25 km tractor ("Т"), else none.
std::optional<int> DistanceLimit(const QString& category);
// The carriage norm of a distance up to the limit; empty with `message` set
// (or not, for a silent failure) when there is none.
QString NormCodeByDistance(const TariffTableChoice& table, const QString& category, int cargoClass, double km,
                           int distanceWidth, QString& message);
// The limit's norm and the norm of one further km; false when there are none.
bool NormCodesOverLimit(const TariffTableChoice& table, const QString& category, int cargoClass, QString& base,
                        QString& perKm);

inline const QString kBadClassMessage = QStringLiteral("Класс груза задан не правильно!");

ElementResult CalcElement(const ElementInput& in, const NormPriceLookup& price);

} // namespace transport
