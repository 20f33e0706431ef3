#pragma once
// "Удалить ресурсы неиспользуемые в ресурсной части...": the job's question
// (OK or Cancel), the old protocol removed, the base closed, the job
// (TDelUnrelatedRes) in one write guard and undo step named by the menu
// text, the base opened again with the collection choice, the protocol shown
// when the job logged.
//
//  - Cancel leaves the base open and untouched.
//  - A failing job changes nothing; its message is one warning box under
//    "Удаление записей неиспользуемых в ресурсной части", and the base opens
//    again all the same. A resource part of other slot widths gives the job's
//    warning and deletes nothing.
//  - The change count rises once, only when rows were deleted.

#include "contentsjobs/ClosedBaseRun.h"

#include <QString>

class TForm1DelUnrelatedRes {
public:
    static const QString kCaption;    // the menu text: the undo step
    static const QString kBoxCaption; // the failure box

    enum class Outcome {
        NotRun,      // no library, or the question not answered OK
        Failed,      // the job failed or found the wrong layout: nothing changed, the base open again
        Done,        // the job ran, the base open again
        NotReopened, // the job ran but the base did not open again
    };

    explicit TForm1DelUnrelatedRes(const ClosedBaseHost& host) : m_host(host) {}

    Outcome DeleteResursNotUseInResursParty1Click();

private:
    ClosedBaseHost m_host;
};
