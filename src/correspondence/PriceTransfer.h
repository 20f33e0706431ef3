#pragma once
// The prices of the open base's resources in its current region taken from a
// source base through the correspondence file sootetal.dbf of the base
// folder (or under their own codes without it), controlled by a reference
// base when one is used ("2.1 Внести цены заново...", "2.2 Продолжить
// внесение цен...").
//
// The positions' base rows are walked in TSTPR_IND order. A resource of a
// kind the options treat is counted; the reference base must hold it with a
// price (an abstract Сxxx-9xxx material may have none); its correspondence row
// gives the source code (a continued run passes over rows marked already); a
// source resource with a zero price marks the row "N"; units (and, with
// names compared, names) that disagree go to `ask`, whose Accept scales both
// source prices by its coefficient and keeps it in KV_, Skip gives a protocol
// line; a compared row is marked "К", one whose price was written "R". At the
// end the labour tariff grid is recalculated into the same protocol.
//
// One undo step: Cancel (polled per whole percent) and Abort keep what was
// written. The source and reference bases are only read; the window's region
// and current position stay as they are.
//
// May call: the table engine, WNormBase, the region price writers and the
// tariff grid (regions/), transport's split, the position readers, the
// protocol file, the message service for the missing correspondence file.

#include "correspondence/CompareNameOptions.h"
#include "correspondence/SootBases.h"

#include <QString>

#include <functional>

class TForm1;

namespace ui {
class Feedback;
}

class PriceTransfer {
public:
    explicit PriceTransfer(TForm1& form) : m_form(form) {}

    // A pair whose units or names disagree, as the correspondence dialog
    // shows it; referencePrice is -1000 without a reference base.
    struct Pair {
        QString baseName, sourceBaseName;
        QString kod, sourceKod, unit, sourceUnit, naim, sourceNaim;
        long double price = 0, sourcePrice = 0, referencePrice = -1000;
        long double koef = 1; // the stored KV_ (0 when blank); Accept leaves the one to use
    };
    enum class Answer { Accept, Skip, Abort };

    enum class Outcome { NotStarted, Stopped, Done };
    struct Result {
        Outcome outcome = Outcome::NotStarted;
        int processed = 0;
        int written = 0;
        int lines = 0; // the walk's protocol lines
    };

    static const QString kFreshCaption;    // "2.1 Внести цены заново..."
    static const QString kContinueCaption; // "2.2 Продолжить внесение цен..."

    // Requires: the open base. `options.perenosTrZsr` is honoured only when
    // the source's z_poz_c.dbf has TR_R and STORE_R of its region.
    // NotStarted: the correspondence file is missing (a box said so) or a
    // table or base did not open, or the protocol could not be made.
    Result Run(const SootBases& bases, const CompareNameParams& options, bool continueRun, const QString& protocolPath,
               ui::Feedback& progress, const std::function<Answer(Pair&)>& ask);

private:
    TForm1& m_form;
};
