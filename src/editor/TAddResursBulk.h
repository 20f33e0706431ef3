#pragma once
// The position editor's commands over a whole price file of the open base:
//  - the overhead (НР, kind 6) or profit (СП, kind 7) percentage of every
//    machine (z_poz_x), transport position (z_poz_t) or enlarged norm
//    (z_poz_u), or of those whose display code holds a text, set or
//    excluded in chosen regions;
//  - a fuel or energy code put into one line of every machine with its cost
//    in every region recomputed, or that line's code cleared.
//
// 1. Every row is read once and written at most once (one post) with the
//    fields of all its regions; a row already holding the values is left.
//    Fields the file lacks are skipped.
// 2. One write guard over the run: a failure puts every row back and shows
//    one box. A cancelled fuel run keeps the machines done, each whole.
// 3. ChangeCount rises once when a row was written. The run is one command:
//    its own undo step, named by its caption.
// 4. The current region of the main window is never changed.

#include "core/ClGetKod.h"
#include "ground/RegionState.h"

#include <QString>

#include <vector>

class NormaPricing;
class TForm1;

namespace ui {
class Feedback;
}

// The dialogs the commands run; the editor's ui implements it, tests script it.
class BulkDialogPort {
public:
    virtual ~BulkDialogPort() = default;

    // TInputProcentNRSPDialog1: SetParams from the inputs, GetParams into the
    // outputs; false unless accepted.
    struct ProcentNRSP {
        // in
        int Kind = 6;
        QString Procent;
        QString Kod;
        bool Exclude = false;
        // out
        int Scope = 0; // 0 all positions, 1 by context
        QString Procent1;
        QString Context;
        QString Procent2;
    };
    virtual bool runInputProcentNRSP(ProcentNRSP& values) = 0;

    // TSelectRayonsDialog1: the regions of the base ticked; true when accepted
    // (OK, or a single listed region taken by itself).
    struct SelectRayons {
        bool OnlyCurrentPrice = false;
        QString Code; // region ticked beforehand
        bool Enable = true;
        std::vector<RegionState::sRayon> Chosen;
    };
    virtual bool runSelectRayons(SelectRayons& values) = 0;
};

class TAddResursBulk {
public:
    // caption: the editor's caption, for its boxes; pricing works out the
    // overhead and profit from labour (kind 8: nothing without it).
    TAddResursBulk(TForm1& form, QString caption, NormaPricing* pricing);
    // The name of the command's undo step: the menu text that ran it (the
    // caption when none is given).
    void SetStepName(const QString& name) { m_stepName = name; }

    // ---- overhead and profit percentages ----
    enum Kind { Overhead = 6, Profit = 7, FromLabour = 8 };
    struct NrSpRun {
        int Kind = Overhead;
        bool Exclude = false;
        int Scope = 0;    // 1: only display codes holding Context
        QString Context;  // case-sensitive
        QString Procent;  // as typed; checked against the field before anything is written
        QString Procent2; // kind 8: the profit norm, %; Procent the wage for one hour
    };
    // The price file kind of a code: 'x', 't', 'u', or 0 for another kind.
    static char NrSpFileKind(const QString& kod);
    // The dialogs, then the run over the file of the code's kind. True when the
    // file was walked (the editor then reopens on stored values).
    bool InputProcentNRSP(BulkDialogPort& dialogs, int kind, long double procent, bool exclude, const QString& kod);
    // The run without dialogs; false when the file cannot be opened, the kind
    // is not written here, the percentage is refused (box shown, nothing
    // written) or a write failed (rolled back, box shown).
    bool WriteProcentNRSP(char fileKind, const NrSpRun& run, const std::vector<RegionState::sRayon>& regions);
    // The text a typed percentage is stored as in a packed field `width`
    // bytes wide; throws ETypedNumber when the field refuses it.
    static QString StoredProcent(const QString& typed, bool overhead, int width);
    // Rows written by the last run.
    qint64 RowsWritten() const { return m_written; }

    // ---- fuel and energy codes of machines, lines 1 petrol .. 5 hydraulic fluid ----
    static constexpr int kFuelLines = 5;
    // "BENZ", "DT", "ELECT", "AIR", "HYDRA".
    static QByteArray FuelStem(int line);
    // The word of the questions ("бензина", ...).
    static QString FuelWord(int line);
    // Asks, refuses a code that does not split or names no position, then
    // writes the code and the costs of every region into every machine.
    // 1 done; 0 answered other than Yes, refused, no region, failed or cancelled.
    int AddKodToAllMashine(int line, const QString& code);
    // Asks, then empties the line's code of every machine. 1 done, else 0.
    int ClearKodInAllMashine(int line);
    // The runs without the question. code: normalised, its key in parts (null:
    // clear). Stops after the machine at which feedback is cancelled.
    enum class RunResult { Done, Cancelled, Failed };
    RunResult WriteKodToAllMashine(int line, const QString& code, const ClGetKod::Parts* parts,
                                   const std::vector<RegionState::sRayon>& regions, ui::Feedback& feedback);
    // Machines in the file and machines done by the last fuel run (written
    // or already holding the values).
    qint64 MachineCount() const { return m_count; }
    qint64 MachinesDone() const { return m_done; }

private:
    QString filePath(char kind) const;
    // Kind 8: overhead and profit of each row from the norm's labour figures,
    // for each region made current in turn.
    bool WriteNRSPFromTrud(const NrSpRun& run, const std::vector<RegionState::sRayon>& regions, dbf::Table& t);

    TForm1& m_form;
    QString m_caption;
    NormaPricing* m_pricing;
    QString m_stepName;
    qint64 m_written = 0;
    qint64 m_count = 0;
    qint64 m_done = 0;
};
