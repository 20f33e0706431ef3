#pragma once
// The frame of a job over the whole base folder: the old protocol removed, the
// base closed and the job run inside one RunCommand (one guard, one undo step
// named by the caption), the base opened again with the collection choice; the
// change count rises and the views hear of it once, only when the job changed
// something. A failure puts every file back and is one box; the base opens
// again in every case but a failed opening, which is its own box.

#include <QString>

#include <functional>

class Protocols;
struct OpeningPorts;
class TForm1;
class TForm1Controls;
class TForm1View;

struct ClosedBaseJob {
    QString baseFolder; // resolved, without the trailing separator
    QString baseType;
    QString protocol; // Kalmora/protocol.txt, removed before the run
};

struct ClosedBaseRunTexts {
    QString caption;    // the undo step and the notice
    QString boxCaption; // the failure boxes
};

enum class ClosedBaseOutcome {
    Failed,      // the job failed: nothing changed, the base open again
    Done,        // the job ran, the base open again
    NotReopened, // the job ran but the base did not open again
};

// job runs with the base closed and answers how many things it changed; it
// may throw to fail the guard. afterJob, when given, runs after the guard and
// before the base opens again, and answers whether the run still counts as
// done (a job that found nothing to do may say no).
// What a command over the closed base runs with: the window, the protocols
// that show what its job wrote, the opening of the base again.
struct ClosedBaseHost {
    TForm1& form;
    TForm1View& view;
    TForm1Controls& controls;
    Protocols& protocols;
    const OpeningPorts& opening;
};

ClosedBaseOutcome RunClosedBaseJob(const ClosedBaseHost& host, const ClosedBaseRunTexts& texts,
                                   const std::function<int(const ClosedBaseJob&)>& job,
                                   const std::function<bool()>& afterJob = {});

// Shows the protocol the job wrote, when it wrote one.
void ShowClosedBaseProtocol(Protocols& protocols, const QString& protocol);
