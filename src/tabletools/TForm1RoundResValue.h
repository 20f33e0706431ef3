#pragma once
// The two items of "Округление расходов ресурсов": the question, the old
// protocol removed, the base closed, the job (TRoundResValue) in one write
// guard and undo step named by the item's text, the base opened again with
// the collection choice, a box saying how many values changed (or that none
// needed it), the protocol shown when the job logged.
//
//  - Only Yes goes on; No and Cancel leave the base open and untouched.
//  - A failing job changes nothing (the guard puts every record back); its
//    message is one warning box under the item's error caption, and the base
//    opens again all the same.
//  - The change count rises once, only when a value changed.

#include "contentsjobs/ClosedBaseRun.h"

#include <QString>

class TForm1RoundResValue {
public:
    enum class Variant { ExcludingZero, ForUF };
    struct Texts {
        QString caption; // the menu text: the undo step
        QString question;
        QString boxCaption; // the failure box
    };
    static Texts TextsOf(Variant variant);
    // The closing box of a run that changed `changed` values (captioned boxCaption).
    static QString DoneText(Variant variant, int changed);

    enum class Outcome {
        NotRun,      // no library, or the question not answered Yes
        Failed,      // the job failed: nothing changed, the base open again
        Done,        // the job ran, the base open again
        NotReopened, // the job ran but the base did not open again
    };

    explicit TForm1RoundResValue(const ClosedBaseHost& host) : m_host(host) {}

    Outcome OkruglRashResursIskluchZeroItem1Click() { return run(Variant::ExcludingZero); }
    Outcome OkruglRashResursForUFItem1Click() { return run(Variant::ForUF); }

private:
    Outcome run(Variant variant);

    ClosedBaseHost m_host;
};
