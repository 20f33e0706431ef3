#pragma once
// "4.2.1 Рассчитать цены машин": the price of one machine-hour (C3_X) of every
// machine of the open base in the chosen regions, summed from its price
// parts; overheads and profit given as percents of the machinists' wage, and
// fuel and energy given as a material with a consumption, are computed and
// written too. Machines of transport collections are left alone.
//
// 1. Every machine's row is read once for all chosen regions (the one region
//    reader) and posted once with each region's fields, by their own names;
//    the window's current region and record stay as they were.
// 2. Before any write, each chosen region must have C3_X and C4_X of its
//    RAYON_X and NR_X and SP_X of its RAYON in the machine price file: a
//    missing one is named in a box and nothing is written.
// 3. A fuel or energy code that cannot be priced in a region costs 0, and
//    gets a line of Kalmora\protocol.txt (1251, CR LF, made before the first
//    write; shown at the end). A protocol that cannot be made gets a box and
//    nothing is written.
// 4. One write guard and one undo step (its caption); Cancel in the progress
//    window keeps the machines done; ChangeCount rises once when it wrote.

#include "basefiles/TForm1Normativ.h"
#include "collections/TSbornicTypeDiapason.h"
#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"

#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class TForm1;

class ImportDialogPort;
class Protocols;
class QIODevice;
namespace ui {
class Feedback;
}

class TForm1CalcCenaMashine {
public:
    static const QString kCaption;  // the menu caption, the undo step
    static const QString kQuestion; // "Рассчитать цены машин?"
    static const QString kDone;     // "Расчет закончен."
    static const QString kHeading;  // of the protocol
    // The kinds of fuel and energy in their order: BENZ, DT, ELECT, AIR, HYDRA.
    static const std::array<const char*, 5> kFuels;

    explicit TForm1CalcCenaMashine(TForm1& form);

    // The number of machine rows written; -1 when nothing was run (no
    // region, an answer other than Yes, a refusal, or a failure put back).
    int CalcCenaMashineItem1Click(ImportDialogPort& dialogs, Protocols& protocols);

    // What one machine in one region gets: the machine-hour price, and the
    // parts to write (none: computed from nothing, keeps what is stored).
    struct Cena {
        long double C3 = 0;
        std::optional<long double> NR, SP;
        std::array<std::optional<long double>, 5> Fuel;
        std::vector<size_t> Unpriced; // the kinds whose material has no price
    };
    // The price of a material code in the region (none: cannot be priced) and
    // the factor of a consumption in a unit code to the material's unit.
    using MaterialPrice = std::function<std::optional<long double>(const QString& code)>;
    using UnitFactor = std::function<long double(const QString& code, const QString& kei)>;
    static Cena Calc(long double wage, const PositionRecords::stNormativ::stMashine& parts, const MaterialPrice& price,
                     const UnitFactor& factor);

    // The box text for the first of the four fields a region lacks; empty
    // when every region has them (or no machine price file is open).
    QString MissingField(const std::vector<RegionState::sRayon>& regions) const;
    // The same for the given fields (their region codes as the file names
    // them), the box ending with `tail`.
    QString MissingField(const std::vector<RegionState::sRayon>& regions, std::initializer_list<const char*> components,
                         const QString& tail) const;

    // The machines of the base (TIP "Х", the base row) in key order; none
    // when the positions table cannot be opened (WDbfFile has said why).
    std::optional<std::vector<PositionKey>> MashineKeys() const;
    // Computes and writes every machine in the regions; false when cancelled
    // (the machines done are kept). Written() counts the rows posted. Unpriced fuels go to the protocol, when
    // given, as numbered lines after `lines`.
    bool CalcCenaMashineRayons(const std::vector<PositionKey>& keys, const std::vector<RegionState::sRayon>& regions,
                               ui::Feedback& feedback, QIODevice* protocol, int& lines);
    // One machine in the current region (key as stored, parts of 3).
    void CalcCenaMashine(const PositionKey& key);
    // One machine in each of the regions, its row read and posted once.
    void CalcCenaMashine(const PositionKey& key, const std::vector<RegionState::sRayon>& regions);
    int Written() const { return m_written; }

private:
    // Writes the machine in the regions; the protocol lines of its unpriced fuels.
    void calc(const PositionKey& key, const std::vector<RegionState::sRayon>& regions, QIODevice* protocol, int& lines);
    bool isTransport(const PositionKey& key);

    TForm1& m_form;
    PositionRecords::stNormativRead m_read;
    TForm1Normativ m_reader;
    std::optional<TSbornicTypeDiapason<QByteArray>> m_types;
    int m_written = 0;
};
