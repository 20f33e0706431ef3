#pragma once
// "Удалить неиспользуемые записи...": the kinds of unused records chosen in
// a check list, the question, then the maintenance job (MaintenanceJobs.h)
// run on the closed base with its log in Kalmora/protocol.txt, the base
// opened again and the protocol shown.
//
//  - The old protocol goes only after the user has chosen and said Yes; the
//    dialog's Cancel or any answer but Yes leaves it and everything else.
//  - One undo step named by the menu text: every file of the base folder,
//    its ZEN and its Ukrup folder is kept whole in the journal before the
//    base closes, so the step (and a failing job's rollback) covers what the
//    job writes whichever way it writes. A failing job changes nothing; its
//    message is the one box.
//  - A base that does not open again: a box names its folder and the
//    window stays without a base.

#include "openbase/OpeningPorts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class MaintenanceJobs;
class Protocols;
class TForm1;
class TForm1Controls;
class TForm1View;

namespace unused_records {

inline constexpr int kLines = 15;
// The lines of the choice dialog, in order.
QStringList Lines();
// The option bits of the ticked lines (line 8 sets 0x0100 and 0x8000).
std::uint32_t Options(const QList<int>& ticked);
// Lines that cannot be ticked: 6 and 13 in a base of kind "M", else 11.
QList<int> DisabledLines(const QString& baseType);
// Every file the job may touch: the files of the base folder, its ZEN and
// its Ukrup folder (no journal of the engine), sorted.
QStringList JobFiles(const QString& baseFolder);

} // namespace unused_records

class DeleteUnusedRecordsDialogPort {
public:
    virtual ~DeleteUnusedRecordsDialogPort() = default;
    // The check list: its caption, its lines (none ticked), those that cannot
    // be ticked. True on OK with the ticked lines.
    virtual bool runDeleteUnusedRecords(const QString& caption, const QStringList& lines, const QList<int>& disabled,
                                        QList<int>& ticked) = 0;
};

class TForm1DeleteUnusedRecords {
public:
    static const QString kCaption;    // the menu text: the undo step
    static const QString kDialog;     // the check list's caption
    static const QString kQuestion;   // "Удалить неиспользуемые записи?"
    static const QString kBoxCaption; // the job's failure box
    // The closing box of a run that deleted `deleted` records (captioned kDialog).
    static QString DoneText(int deleted);

    enum class Outcome {
        NotRun,      // no job provided, the dialog cancelled or the question not answered Yes
        Failed,      // the job failed: nothing changed, the base open again
        Done,        // the job's writes kept as one undo step, the base open again
        NotReopened, // the job ran but the base did not open again
    };

    // Without `jobs` (optional: the maintenance jobs come with contentsjobs)
    // the command is not available and does nothing; the base opens again
    // through `opening`.
    TForm1DeleteUnusedRecords(TForm1& form, TForm1View& view, TForm1Controls& controls, Protocols& protocols,
                              OpeningPorts opening, MaintenanceJobs* jobs)
        : m_form(form), m_view(view), m_controls(controls), m_protocols(protocols), m_opening(opening), m_jobs(jobs)
    {
    }

    // True when the maintenance jobs are handed over (the item is enabled by it).
    bool Available() const { return m_jobs != nullptr; }
    Outcome DeleteNoUsedRecordsItem1Click(DeleteUnusedRecordsDialogPort& dialog);

private:
    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    Protocols& m_protocols;
    OpeningPorts m_opening;
    MaintenanceJobs* m_jobs;
};
