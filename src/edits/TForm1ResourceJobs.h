#pragma once
// "Проверить дублируюшиеся ресурсы в ресурсной части": the old protocol
// removed, the job of ResourceJobs over the open base's resource part (the
// base stays open, the window's table keeps its cursor), a failure one
// warning box "Поиск дублирующихся ресурсов", the position card refreshed,
// the protocol shown when the job wrote one.

#include "openbase/OpeningPorts.h"

#include <QString>

class OpenBaseDialogPort;
class Protocols;
class ResourceJobs;
class TForm1;
class TForm1Controls;
class TForm1View;

class TForm1ResourceJobs {
public:
    // jobs runs the table tools' work; protocols shows what it wrote.
    TForm1ResourceJobs(TForm1& form, ResourceJobs& jobs, Protocols& protocols)
        : m_form(form), m_jobs(jobs), m_protocols(protocols)
    {
    }

    // False when nothing ran (no base) or the job failed.
    bool CheckDoubleResItem1Click();

    // "Замена ID ресурсов значениями из другой НБ...": the source chosen in
    // the base chooser; refused before the base is closed when either base is
    // not of kind "G", when the source is the open base (a link or another
    // spelling of its folder too; OK chooses again) or the open base has no
    // ID_RES; then the protocol removed, the base closed, the transfer in one
    // write guard and undo step named by the item (its text with the dots), the base opened again with
    // the collection choice, the change count raised only when identifiers
    // were written, the protocol shown. The window's base description is put
    // back after every use of the chooser.
    enum class Outcome { NotRun, Refused, Failed, Done };
    static const QString kChangeResIdCaption;
    Outcome ChangeResIdItem1Click(OpenBaseDialogPort& bases, TForm1View& view, TForm1Controls& controls,
                                  const OpeningPorts& opening);

private:
    TForm1& m_form;
    ResourceJobs& m_jobs;
    Protocols& m_protocols;
};
