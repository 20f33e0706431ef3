#pragma once
// The content of a generated base, decided before any table is written:
// collections, contents nodes, positions with names, units and base prices,
// regions and zones. Resource parts are drawn while they are written (they are
// the bulk of a large base); everything here is small.

#include "tools/BaseGenerator.h"
#include "tools/Vocabulary.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace basegen {

// What a position is for the resource parts and the prices.
enum class Role : quint8 { Norm, Worker, Machinist, Rate, Machine, Material, Other };

struct Unit {
    QByteArray code; // KEI, two bytes
    QString name;
};

struct Node {
    QByteArray id;
    QByteArray ded;
    char vid = 'T';
    QByteArray tip, sbor, tabl; // table, collection and transport group nodes; blank otherwise
    QString name;
    QString tablPref, tablKod;
    QByteArray kei = "!", kei0 = "!", kei1 = "!", kei2 = "!";
    int poryadok = 0;
    QString composition; // table nodes of norms, transport groups: the work composition of the table
};

struct Collection {
    QByteArray tip, sbor, tabl; // tabl: the part letter of a kind "4" collection, else empty
    QString name;
};

// Machinists of one grade in a machine's crew: the grade (3 to 6, the
// position "З1000-00N0" of Plan::machinistGrades), how many of them.
struct CrewLine {
    int rank = 0;
    int count = 0;
};

struct Position {
    QByteArray key;  // TIP SBOR TABL POZ, ten bytes, type letter upper case
    QString code;    // printable code
    QString name;    // own part of the name
    int common = -1; // index in Plan::commonNames, -1: none (KOD_NAIM FE FE FE)
    int node = -1;
    int poryadok = 0;
    int ordinal = 0; // NP0
    QByteArray kei;
    QByteArray okp;        // KOD_OKP of product-coded positions
    QString equipmentMass; // installation rates: MAS, the equipment's mass in t
    char priceKind = 0;
    Role role = Role::Norm;
    int edition = 0;
    char opr = ' ';               // the determinant's letter: OEM 0x81 + its number; resources 0x81 ("Б")
    int resources = 0;            // norms: how many resources the resource part gets
    bool normComposition = false; // a composition of its own in ZEN\sostav.dbf
    // Base-price figures: resources their price (labour, machine, material),
    // machines also the machinists' wage per hour, labour grades the tariff
    // coefficient; norms the cost parts summed over their resource part.
    double price = 0;
    double wage = 0;            // machines: their crew's wage at the base prices
    std::vector<CrewLine> crew; // machines: the machinists' lines of their resource part
    double k2 = 1;
    double c2 = 0, c3 = 0, c4 = 0, c5 = 0;
    QString predstavitel;  // materials: the code of the representative (REP_KOD_TR), or empty
    QByteArray cargoClass; // materials: CLASS of the price file, "1" to "4"
    // Materials of the price file c: the transport data of their row.
    QString ktr;          // KTR, or empty
    QString massBrutto;   // MAS_B, or empty
    QByteArray massKei;   // MAS_KEI: the unit of the mass ("т" or "кг"), or empty
    double storePrc = 0;  // STORE_PRC
    double trPercent = 0; // TR_PRC_R in every region, and TR_R that percent of the release price; 0: none
    qint64 transport = 0; // TR_R in every region, in kopecks: the tariff of its calculation x its mass; 0: none
    QString massNetto;    // MAS_N, or empty
    int machine = -1;     // carriage rates: the machine of their one line (index), its price and wage
    QString razryad;      // labour: the grade its code carries, RAZRYAD of z_poz_l.dbf ("3,5"; rates "1")
};

struct Region {
    QString rayon;
    QString name;
    QString kodRayon;
    QString rayonBase; // current-price regions: the base-price region
    QString period;
    double kLab = 1, kMach = 1, kMat = 1;
};

struct Zone {
    int region = 0;
    QString code;
    QString name;
};

// ABC codes of the dictionaries (kind "4"): the same list for every seed.
struct AbcCode {
    QByteArray sbor; // packed code, three bytes
    QString name;
    QByteArray kei;
    double price = 0; // 1984 rubles
};

struct Plan {
    char kind = 'G';
    QList<Unit> units, measures, extensions;
    QList<Collection> collections;
    std::vector<Node> nodes;
    std::vector<Position> positions;
    QList<QString> commonNames;
    QList<Region> regions;
    QList<Zone> zones;
    QList<AbcCode> abc;
    // Candidate resources of the resource parts, by role (indices in positions).
    std::vector<int> workers, machinists, machines, materials, others;
    // The machinists' grades 3 to 6 (indices in positions), the grade less 3.
    std::vector<int> machinistGrades;
    qint64 resourceRows = 0;
    double rate = 0; // the first-grade labour rate of the base-price terms
    // The first of the positions of the collections of equipment installation
    // and commissioning, the last of all; the size of positions without them.
    int firstEquipmentWork = 0;

    // The code of a unit of the units table, "!" when it has none of that name.
    QByteArray unitCode(const QString& name) const;
    // The machinists' grade of a crew line.
    const Position& grade(const CrewLine& line) const
    {
        return positions[size_t(machinistGrades.at(size_t(line.rank - 3)))];
    }
};

// The crew of the n-th machine (0 the first): the first three as the machine
// ranks table lists them (one of grade 5; one of grade 4 and one of grade 6;
// two of grade 3), then one machinist of grade 3 to 6 in turn.
std::vector<CrewLine> machineCrew(size_t n);
// A labour grade's price in a region: the first-grade rate in the region's
// terms times the grade's tariff coefficient, each to 2 places.
double labourPrice(double rate, double kLab, double k2);

// The units every base and the dictionaries hold.
QList<Unit> standardUnits(const QList<QString>& names);
// The ABC codes of the dictionaries.
QList<AbcCode> abcCodes(const QList<Unit>& units);

// The carriage norms "Х310-…" of kind "G": road table "05" (1 to 15, 200 and
// the per-km norm 201 km) and tractor table "07" (1 to 10, 25 and 26 km), of
// the cargo classes 1 to 4, priced as machines (C3_X). Their base price; a
// region's is this times its machine coefficient, to 2 places.
double carriageNormPrice(bool road, int km, int cargoClass);
// The transport calculations of each region of a base of `positions`
// positions, numbered from 1; number perRegion + 1 is the one calculation
// for every region ("*"), and no calculation has number perRegion + 2.
int transportCalcsPerRegion(size_t positions);
QList<int> carriageNormKilometres(bool road);
// The four elements of transport calculation k: group "1" road 60 % and 40 %,
// group "2" road and tractor 50 % each, their distances by k.
struct TransportElement {
    const char16_t* group;
    bool road;
    int share; // %
    int km;
};
std::array<TransportElement, 4> transportElements(int k);
// An element's tariff in region r: its carriage norm's price there (of the
// class of calculation k), beyond the limit the limit's norm plus one per
// further km, to 2 places; and the calculation's, the sum of the elements'
// shares of theirs, each to 2 places.
long double transportElementTariff(const TransportElement& e, int k, const Region& r, bool code2022);
long double transportTariff(int k, const Region& r, bool code2022);
// In the 2022 code mode the same norms coded "Т" ("Т03-05-0c-KKK" road,
// "Т04-07-0c-KKK" tractor, of the same base price: the code with code2022)
// and the road table "22" of
// short distances, "Т03-22-01-NNN" for up to NNN tenths of a km (these bands,
// that price), priced as the "Т" positions (C5_R: the base price times the
// region's material coefficient, to 2 places).
QString carriageNormCode(bool road, int km, int cargoClass, bool code2022);
QList<int> shortCarriageBands();
double shortCarriageNormPrice(int band);

// A material's estimate price in a region of material coefficient `mat`
// (its base price times it, to kopecks) and its parts, in kopecks: the
// release price, the transport costs (its percentage of the release price,
// when it has one) and the storage costs (their percentage of the two), each
// rounded half up, adding up to the estimate price. The release price is the
// largest whose parts do not exceed it (they equal it but for the rare
// estimate price no release price reaches). Price lists: the release price
// is the estimate price.
// A material with transport costs of its own (Position::transport) has the
// release price that makes the parts add up to the estimate price exactly.
struct MaterialPrice {
    qint64 estimate = 0, release = 0, transport = 0, store = 0;
};
MaterialPrice materialPrice(const Position& p, double mat);

// The plan of a base: a function of the options alone.
Plan makePlan(const Options& options);

} // namespace basegen
