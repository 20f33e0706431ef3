#pragma once
// The check of the resources used in the resource parts of rates for an
// estimate price C1: in the current region (numbered lines and grid entries
// of kind 1) or in regions chosen (one line a resource naming the regions
// without price). The rates are the main rows of the current collection or
// of the whole base (book variant 1), or those under the contents nodes
// selected (variant 2). Every read goes through the reader for a region
// given: the current region never changes, and the window's record, resource
// rows and values are put back.

#include "basefiles/ResursPartyCache.h"
#include "checks/ResursPartCursor.h"
#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class CheckProtocol;
class Protocols;
class TForm1;

// The settings of section CheckResurs, in the options dialog's order.
struct CheckResursOptions {
    bool Materials = true;           // CheckMaterials: materials (с) and equipment (п)
    bool MaterialsCxxx_9xxx = false; // generalised names left out: Cxxx-9xxx of "G", "-0000"
    bool Mech = true;                // CheckMech: machines (х)
    bool ZatTruda = false;           // CheckZatTruda: labour (з)
    bool NoUseOtkrRes = true;        // open resources (a lower-case first letter) left out
    bool TekSbornik = true;          // book variant 1: the current collection alone
    bool NoUsedKorzina = false;      // rates of status "К" left out
    bool NoUsedZayavka = false;      // rates of status "З" left out

    // TekSbornik is read and written only in book variant 1; otherwise it
    // counts as false.
    static CheckResursOptions Read(const QString& iniFile, bool variant1);
    void Write(const QString& iniFile, bool variant1) const;
    // Whether a resource code of a rate is looked at for its price.
    bool Counts(const QString& code, const QString& baseType) const;
};

// The dialogs of the command.
class ResCenaC1DialogPort {
public:
    virtual ~ResCenaC1DialogPort() = default;
    // "Проверка наличия цены С1 у ресурсов" from `options`; true on OK with
    // the boxes in `options`.
    virtual bool runResCenaC1Options(CheckResursOptions& options, bool tekSbornikEnabled) = 0;
    // The region chooser over every region of the base; empty on cancel.
    virtual std::vector<RegionState::sRayon> runSelectRayons() = 0;
};

class ResCenaC1Check {
public:
    explicit ResCenaC1Check(TForm1& form) : m_form(form) {}

    static inline const QString kHeading = QStringLiteral("Протокол проверки наличия цены С1 у ресурсов");
    static inline const QString kRayonsHeading =
        QStringLiteral("Протокол проверки наличия цены С1 у одних и тех же ресурсов для разных районов");

    enum class Outcome { NotStarted, Failed, Cancelled, Success, Grid, Text };
    // The command of "Для текущего района..." (several off) or "Для выбранных
    // районов..." (on): the options, the regions, the walk, the result shown.
    // useNodes: book variant 2, over the nodes `selectedNodes` gives once the
    // dialogs were answered (none: the contents refused the selection, and
    // nothing runs).
    Outcome CheckResCenaC1(bool severalRegions, ResCenaC1DialogPort& dialogs, bool useNodes,
                           const std::function<std::vector<QByteArray>()>& selectedNodes, Protocols* protocols);

    // The rates of book variant 1: the main rows of the current collection,
    // or of the whole base.
    struct Rate {
        PositionKey key;
        QByteArray status; // STATUS as stored
    };
    // False when ZEN\o_poz.dbf does not open (its box said so).
    bool TableRates(bool tekSbornik, std::vector<Rate>& rates) const;
    // The main rows under each contents node in turn, each node's in key order.
    bool NodeRates(const std::vector<QByteArray>& nodes, std::vector<Rate>& rates) const;

    // The walks over the rates (of a table, or of the nodes: progress and
    // cancel are polled per rate either way): the current region, with grid
    // entries, or the regions chosen.
    Outcome CheckResCenaC1SingleRayonTable(const std::vector<Rate>& rates, const CheckResursOptions& options);
    Outcome ProtocolC1ForRayons(const std::vector<Rate>& rates, const CheckResursOptions& options,
                                std::span<const RegionState::sRayon> regions);

    // One rate in the current region: a line (and a grid entry) for each of
    // its resources that counts and has no price above 0. True when none.
    bool CheckResCenaC1Norma(const Rate& rate, const CheckResursOptions& options, CheckProtocol* protocol);
    // One rate in every region of `regions`: a line for each resource that
    // counts and has a price above 0 in some of them and none in others (the
    // regions without it, each after a blank, in the order given). True when
    // none.
    bool CheckC1ForRayons(const Rate& rate, const CheckResursOptions& options,
                          std::span<const RegionState::sRayon> regions, CheckProtocol& protocol);

private:
    // The code of the rate when it is examined at all: a rate letter, a
    // code, a status the options keep; empty otherwise.
    QString examined(const Rate& rate, const CheckResursOptions& options) const;
    // A walk over the rates into a fresh protocol of `heading`.
    template <typename Step>
    Outcome walk(const QString& heading, const std::vector<Rate>& rates, bool grid, Step&& step);
    TForm1& m_form;
    // What a walk read once of each resource: its codes and prices in the
    // current region, and the regions of the walk where it has no price (by
    // the resource's key). Nothing is written during a walk.
    ResursPartyCache m_reads;
    QHash<QByteArray, QStringList> m_unpriced;
    // The lines of the resource parts read forward with the walk (where
    // byLines), and for each slot met whether it counts without a price
    // (-1: not asked yet).
    std::unique_ptr<ResursPartCursor> m_lines;
    std::vector<int8_t> m_slotUnpriced;
    PositionRecords::stNormativRead m_price;
    // Whether the rates' resource parts are read as lines: not in a base
    // whose prices need a zone (kind "4") or a line's coefficient (kind "M");
    // an enlarged rate with special rows (priced from its own fields) is
    // read as rows all the same.
    bool byLines() const;
    bool lineUnpriced(const ResursPartLine& line, const CheckResursOptions& options);
    QStringList m_unpricedRegions; // the regions m_unpriced was read for
    // The same by the cursor's slot: its place in m_slotRegions, or one of
    // these two.
    static constexpr int32_t kSlotNotAsked = -1, kSlotNotCounted = -2;
    std::vector<int32_t> m_slotRegionsAt;
    std::vector<QStringList> m_slotRegions;
};
