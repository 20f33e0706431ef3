#pragma once
// The calculation of current price indices into an open index file: the
// indices of one position against the base-price regions of the chosen
// current-price regions (CalcTekIndexNorma), the passes over the base by
// collection or by the contents (variants 0 to 4) and the averages of groups.
//
// 1. Each position's price row is read once for all chosen regions and their
//    base-price regions, through the position reader's own handles: the
//    window's tables, their ranges and the current-position record stay.
// 2. The passes open their own handles on n_knig, n_tabl and o_poz.
// 3. Records go to the index file as they are computed; a cancel keeps them
//    and writes the averages still pending.

#include "core/WDbfFile.h"
#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "indices/CalcTekIndexSettings.h"
#include "schema/Schema.h"

#include <QIODevice>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TForm1;

class ClBaseNaklPribyl;
class TForm1Normativ;
class WKnigaID;
class WKnigaIDCodes;

namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}

class TForm1CalcTekIndex {
public:
    // What a read leaves for a region: C1 to C5, the own price of a
    // resource, and the sums NR_R, SP_R and PR_R; below 1e-8 read as 0.
    struct Prices {
        long double C1 = 0, C2 = 0, C3 = 0, C4 = 0, C5 = 0, Own = 0, NR = 0, SP = 0, PR = 0;
    };
    // The prices a read of the position reader left.
    static Prices FromRead(const PositionRecords::stNormativRead& read);
    // Reads a position (key as stored) in each region of the list, in order.
    using PriceSource = std::function<std::vector<Prices>(const PositionKey&, std::span<const RegionState::sRayon>)>;

    // The kind of a code by its first letter.
    enum class CodeKind { Norm, NormU, NormT, Labour, Material, Machine, Other };
    static CodeKind KindOfCode(const QString& code);
    static bool IsResurs(CodeKind k)
    {
        return k == CodeKind::Labour || k == CodeKind::Material || k == CodeKind::Machine;
    }
    static bool IsNorm(CodeKind k) { return k == CodeKind::Norm || k == CodeKind::NormU || k == CodeKind::NormT; }

    // The numbers of the run's coefficient texts.
    struct Koeffs {
        long double EdKoeffZP = 0, Otklonenie = 0, NRBase = 0, NRTek = 0, SPBase = 0, SPTek = 0;
        static Koeffs From(const CalcTekIndexSettings& s);
    };

    // The indices of one position for one region. Nr*/Sp* are the
    // overheads and profit of a norm at both levels (0 unless asked for).
    struct Indexes {
        std::array<long double, 6> I{};
        QString Kind = QStringLiteral("i");
    };
    struct NormaInput {
        CodeKind kind = CodeKind::Other;
        bool oprPR = false; // determinant П or Р
        Prices cur, base;
        long double NRc = 0, SPc = 0, NRb = 0, SPb = 0;
    };
    static Indexes ComputeIndexes(const NormaInput& in, const CalcTekIndexSettings& s, const Koeffs& k);
    // r(c, b): c / b, 1e-9 for a current value of zero, 0 without a base value.
    static void Ratio(long double& index, long double c, long double b);
    // With bOutNoZeroC1: the region has no price for the position.
    static bool PassedOver(CodeKind kind, const Prices& cur);

    // The run: the chosen current-price regions in order, the base-price
    // region of the parameters, the overheads-and-profit file and variant.
    struct Run {
        CalcTekIndexSettings params;
        std::vector<RegionState::sRayon> regions;
        RegionState::sRayon baseRayon;
        bool writeRayon = true;
        QString nrspFile, variant;
    };

    TForm1CalcTekIndex(TForm1& form, const Run& run, dbf::Table& index, QIODevice& protocol, ui::Feedback& progress);
    ~TForm1CalcTekIndex();
    TForm1CalcTekIndex(const TForm1CalcTekIndex&) = delete;
    TForm1CalcTekIndex& operator=(const TForm1CalcTekIndex&) = delete;

    // The reads of the prices; the position reader's by default.
    void SetPriceSource(PriceSource source) { m_source = std::move(source); }

    // The pass of the run's variant: 1 to its end, 0 cancelled or a table of
    // the base that cannot be opened. A cancel is announced in a box.
    int RunPass();
    int CalcTekIndexBySbornik();
    int CalcTekIndexByOglavlenieSred();
    int CalcTekIndexByOglavlenie();

    // One position (key parts padded to 3) in every chosen region.
    void CalcTekIndexNorma(const QString& code, const PositionKey& key);
    // The averages of the group, one record a region with any index; the
    // sums and counts emptied.
    void WriteSredIndexes(const QString& code, const QString& name);

    // The group accumulator of one chosen region.
    struct SredIndex {
        QString Kind = QStringLiteral("i");
        std::array<long double, 6> Sum{};
        std::array<int, 6> Count{};
    };
    const std::vector<SredIndex>& Accumulators() const { return m_sred; }

private:
    struct Row; // a main row of o_poz
    bool openLookup();
    // A handle of the pass's own on a table of the base, with the active tag.
    bool openTable(WDbfFile::TablePtr& table, schema::TableId id, const char* tag) const;
    std::pair<long double, long double> calcNaklPribyl(const QString& code, const PositionKey& key, long double w1,
                                                       long double w2, bool useNR, long double kNR, bool useSP,
                                                       long double kSP);
    // The common filters; true when the position is left out.
    bool filtered(const QString& code, const QByteArray& status) const;
    bool kindTicked(const PositionKey& key) const;
    bool visitCategory(int i) const;
    // Progress at step i of max; false when cancelled.
    bool step(int i, int max, int& lastPercent);
    void cancelled();
    void line(const QString& text);
    QString regionText(const RegionState::sRayon& r) const;
    const std::vector<Prices>& readPrices(const PositionKey& key);
    int contentsPass(bool averages);

    TForm1& m_form;
    Run m_run;
    Koeffs m_k;
    dbf::Table& m_index;
    QIODevice& m_protocol;
    ui::Feedback& m_progress;
    PriceSource m_source;
    std::unique_ptr<ClBaseNaklPribyl> m_lookup;
    std::unique_ptr<WKnigaID> m_kniga;
    std::unique_ptr<WKnigaIDCodes> m_codes;
    std::vector<SredIndex> m_sred;
    // The regions each position is read in; per chosen region the slots of
    // itself and of its base-price region (-1 none).
    std::vector<RegionState::sRayon> m_readRegions;
    std::vector<std::pair<int, int>> m_slots;
    // The reader of the prices, its record and the prices of the position.
    std::unique_ptr<PositionRecords::stNormativRead> m_read;
    std::unique_ptr<TForm1Normativ> m_reader;
    std::vector<Prices> m_prices;
};
