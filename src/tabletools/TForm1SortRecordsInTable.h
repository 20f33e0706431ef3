#pragma once
// "Сортировка записей в таблицах НБ": the old protocol removed, the base
// closed, the job (TDbfSort) under a progress window with Cancel in one write
// guard and undo step named by the item, the base opened again with the
// collection choice, the protocol shown when the job logged.
//
//  - A failure or a cancel puts every table back; a failure is one warning
//    box, a cancel the information box of the interruption. The base opens
//    again in every case.
//  - The change count rises once, only when a table was replaced.

#include "contentsjobs/ClosedBaseRun.h"

#include <QString>

class TForm1SortRecordsInTable {
public:
    static const QString kCaption;

    enum class Outcome {
        NotRun,      // no library
        Failed,      // the job failed: nothing changed, the base open again
        Cancelled,   // the user cancelled: nothing changed, the base open again
        Done,        // the job ran, the base open again
        NotReopened, // the job ran but the base did not open again
    };

    explicit TForm1SortRecordsInTable(const ClosedBaseHost& host) : m_host(host) {}

    Outcome SortRecordsInTableItem1Click();

private:
    ClosedBaseHost m_host;
};
