#pragma once
// The step every import of current prices takes for one imported line: its
// targets (the line's code itself, or the codes a correspondence table gives
// with their coefficients), the protection of prices already there, and the
// write of the pair through TForm1ResursCena into the current region.
//
// 1. A code that does not split, one without correspondence and a target
//    that is not a position of the base are skipped and not counted.
// 2. With overwrite off a target is written only when its main price (the
//    one the position reader gives for the current region) is at most 1e-8.
// 3. With correspondence: a coefficient above 1e-7 in magnitude other than 1
//    multiplies both prices when the reverse flag is set and divides them
//    when it is not; one below 1e-7 makes both 0; otherwise they stay.
// 4. A price the line does not give (nullopt) keeps what is stored; the
//    other goes alone. A line giving neither writes nothing.
// 5. Written() counts the resources written, Changed() the price components
//    whose stored values differ afterwards (read back).
// 6. Positions are read through a reader of its own: the window's current
//    record stays as it was. Writes throw what the writer throws; callers run
//    the step in their write guard.
// 7. With refusals kept (KeepRefusals), a price a target's field cannot take
//    (ETypedNumber, refused by the writer before the row is touched) is not
//    thrown: that target is left as stored, the refusal kept, and the other
//    targets go on.

#include "basefiles/TForm1Normativ.h"
#include "ground/PositionRecords.h"
#include "priceimport/TForm1FileSoot.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class TForm1;

namespace dbf {
class Table;
}

class TForm1ImportCena {
public:
    // An open correspondence table and its reverse flag (OpenFileSoot's).
    struct Soot {
        dbf::Table* table = nullptr;
        bool reverse = false;
    };

    // positions: ZEN\o_poz.dbf on tag TSTPR_IND.
    TForm1ImportCena(TForm1& form, dbf::Table& positions, bool overwrite, std::optional<Soot> soot = std::nullopt);

    // One line: its code (display code of the open base) and its estimate and
    // release prices, each nullopt when the line gives none. The number of
    // resources written.
    int ImportCena(const QString& kod, std::optional<long double> c1, std::optional<long double> c2);
    // Since the step was made: resources reached (found and not protected,
    // written or not), resources written, prices changed.
    int Reached() const { return m_reached; }
    // Targets found among the positions (protected or not).
    int Found() const { return m_found; }

    // A target's price its field did not take: the target's code and why.
    struct Refusal {
        QString kod, why;
    };
    void KeepRefusals() { m_keepRefusals = true; }
    // The refusals kept since the last call, handed over.
    std::vector<Refusal> TakeRefusals() { return std::exchange(m_refusals, {}); }
    int Written() const { return m_written; }
    int Changed() const { return m_changed; }

    // The prices a target of coefficient koef gets: new = old x koef, so a
    // forward reading (the line holds old codes) multiplies, a reversed one
    // divides; a coefficient below 1e-7 in magnitude gives 0.
    static std::pair<long double, long double> ApplyKoef(long double c1, long double c2, long double koef,
                                                         bool reverse);
    // Whether a main price is protected when overwrite is off.
    static bool IsPresent(long double mainPrice) { return mainPrice > 1e-8L; }

    // The closing box of an import: its first text followed by the prices
    // changed, the resources written and, when some were, the prices left
    // as stored (see the protocol).
    static QString DoneText(const QString& done, int changed, int written, int left);
    // The prices a run left as stored, one line each, into the protocol file
    // (heading, "N: line", 1251, CR LF). False, after a box naming the file,
    // when it cannot be written.
    static bool WriteLeftProtocol(TForm1& form, const QString& heading, const QStringList& lines);

private:
    bool targets(const QString& kod, std::vector<stSootRes>& out) const;

    TForm1& m_form;
    dbf::Table& m_positions;
    bool m_overwrite;
    std::optional<Soot> m_soot;
    PositionRecords::stNormativRead m_read;
    TForm1Normativ m_reader;
    std::vector<stSootRes> m_targets;
    int m_reached = 0;
    int m_found = 0;
    bool m_keepRefusals = false;
    std::vector<Refusal> m_refusals;
    int m_written = 0;
    int m_changed = 0;
};
