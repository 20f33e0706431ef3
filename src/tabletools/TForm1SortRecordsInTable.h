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

#include <QString>

class Protocols;
struct OpeningPorts;
class TForm1;
class TForm1Controls;
class TForm1View;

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

    // The protocol the job wrote is shown through protocols; the base opens
    // again through opening.
    TForm1SortRecordsInTable(TForm1& form, TForm1View& view, TForm1Controls& controls, Protocols& protocols,
                             const OpeningPorts& opening)
        : m_form(form), m_view(view), m_controls(controls), m_protocols(protocols), m_opening(opening)
    {
    }

    Outcome SortRecordsInTableItem1Click();

private:
    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    Protocols& m_protocols;
    const OpeningPorts& m_opening;
};
