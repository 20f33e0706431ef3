#pragma once
// One numbered check of the base over the engine (CheckEngine): its number,
// heading phrase and type filter, a set-up that may end the run before
// anything opens, what it opens before the walk, its body for the first row
// of each position that passes the filter, and its closing steps.

#include "checks/CheckPorts.h"
#include "checks/CheckProtocol.h"
#include "checks/ResursPartCursor.h"
#include "domain/PositionKey.h"
#include "ground/ChecksState.h"

#include <QString>

#include <memory>
#include <vector>

class TForm1;

namespace dbf {
class Table;
}
namespace ui {
class Feedback;
}

// Which positions a number examines (CheckEngine::Passes).
enum class CheckFilter { All, Rates, EnlargedRates, Materials, Machines };

// What a run gives the check.
struct CheckRun {
    TForm1& form;
    const CheckPorts& ports;
    CheckProtocol& protocol;
    ChecksState::stFindList& grid; // the kind-1 entries
    dbf::Table* walk = nullptr;    // ZEN\o_poz.dbf on TSTPR_IND, at the position's first row
    dbf::Table* lookup = nullptr;  // a second handle on the same table and tag
    ui::Feedback* progress = nullptr;
    bool transport = false; // "Учитывать перевозки (Т)?" answered Yes
    bool hyphen = true;     // "Считать дефис разделителем слова?"

    // The display code of a position.
    QString KodOf(const PositionKey& key) const;
    // A grid entry: the resource's code and the position's, with the text
    // of the protocol line written last as its reason.
    void AddFinding(const QString& resurs, const QString& norm);
    // The position's resource part into form.ResursRows2, as
    // TForm1ResursParty::ReadResursParty reads it, from a cursor that moves
    // forward with the walk.
    void ReadResursParty(const PositionKey& key, bool codesOnly, bool prices, bool names);
    // The lines of the position's resource part that have a display code,
    // without the window's rows (ResursPartCursor::Lines).
    const std::vector<ResursPartLine>& Lines(const PositionKey& key, bool consumption);
    // A line's consumption (Lines read with it).
    ResursPartyCache::Consumption Consumption(const ResursPartLine& line) const
    {
        return resursParts->Consumption(line);
    }

    std::shared_ptr<ResursPartCursor> resursParts = nullptr; // made at the first read
};

class BaseCheck {
public:
    virtual ~BaseCheck() = default;

    virtual int Number() const = 0;
    // Follows "Протокол проверки ".
    virtual QString Phrase() const = 0;
    virtual CheckFilter Filter() const { return CheckFilter::All; }
    // Whether the run asks "Учитывать перевозки (Т)?" (and skips т positions on No).
    virtual bool AsksTransport() const { return false; }
    // Whether the run asks "Считать дефис разделителем слова?".
    virtual bool AsksHyphen() const { return false; }
    // How many times the walk polls its progress and cancel: at each new whole
    // percentage, or more often for a check whose positions take long.
    virtual qint64 Polls() const { return 100; }

    // Questions of its own, before anything opens; false ends the run.
    virtual bool SetUp(CheckRun& run)
    {
        (void)run;
        return true;
    }
    // What it opens once the protocol is made; false ends the run without
    // showing anything (it said why).
    virtual bool Open(CheckRun& run)
    {
        (void)run;
        return true;
    }
    // One position (its key as stored).
    virtual void Body(CheckRun& run, const PositionKey& key) = 0;
    // After the walk; false marks a failure (cancel or a file that does not open).
    virtual bool Closing(CheckRun& run)
    {
        (void)run;
        return true;
    }
    // Whatever it opened, at the end of every run that reached Open.
    virtual void Finish(CheckRun& run) { (void)run; }
};
