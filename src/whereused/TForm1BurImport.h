#pragma once
// The command "Загрузка БУР (Дорнель)..." of "Импорт" → "Из Excel" once the
// reader gave a rate: the old protocol goes, the base closes, TBurImport
// writes the rate inside RunCommand (one undo step named by the caption; a
// rejected rate or a failure puts every file back), the base opens again with
// the collection choice forgotten, and the protocol is shown when the job
// logged.

#include "openbase/OpeningPorts.h"
#include "whereused/TBurImport.h"

#include <QString>

class Protocols;
class TForm1;
class TForm1Controls;
class TForm1View;

class TForm1BurImport {
public:
    static const QString kCaption; // the menu text: the undo step

    enum class Outcome {
        NotRun,      // no rate, or no library
        Rejected,    // the rate was rejected or the job failed: nothing changed, the base open again
        Done,        // the rate was written, the base open again
        NotReopened, // the base did not open again
    };

    // The protocol of an import is shown through protocols; the base is
    // opened again through opening.
    TForm1BurImport(TForm1& form, TForm1View& view, TForm1Controls& controls, Protocols& protocols,
                    const OpeningPorts& opening)
        : m_form(form), m_view(view), m_controls(controls), m_protocols(protocols), m_opening(opening)
    {
    }

    // `rate`: what the reader window handed over (null: nothing read).
    Outcome ImportBurItem1Click(const TBurImport::CsNorm* rate, TBurImport::AskUnitFn askUnit);

private:
    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    Protocols& m_protocols;
    OpeningPorts m_opening;
};
