/*
 * Runs two resource jobs with no window of their own: the duplicate check and the transfer of
 * identifiers between two resource files. Both work over the common library held in the main
 * window's state, take a silent feedback and leave their findings in the protocol file named by
 * the caller.
 */
#include "tabletools/TableToolsResourceJobs.h"

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/Feedback.h"
#include "tabletools/TCheckDoubleRes.h"
#include "tabletools/TNbResource.h"
#include "tabletools/TResIdImport.h"

namespace {

const TCommonDLL& jobsLibrary(TForm1& form)
{
    const TCommonDLL* dll = PartOf<MainWindowState>(form).CommonDll.get();
    // The jobs take the library by reference, so a null pointer stops here with a message instead
    // of being dereferenced.
    if (!dll)
        throw EBaseLocExcept(QStringLiteral("Не загружена библиотека common.dll"));
    return *dll;
}

} // namespace

int TableToolsResourceJobs::TransferIds(const QString& targetFolder, const QString& targetType,
                                        const QString& sourceFolder, const QString& sourceType, const QString& protocol)
{
    const TCommonDLL& dll = jobsLibrary(m_form);
    ui::SilentFeedback feedback;
    TNbResource target(dll, feedback);
    target.Open(targetFolder, targetType, false);
    TNbResourceSrc source(dll, feedback);
    source.Open(sourceFolder, sourceType, true);
    // Tested before the job exists, so a refused source starts no transfer; the caller can tell
    // this -1 from a 0 of Changed().
    if (!source.CheckIdResField())
        return -1;
    TResIdImport job(dll, feedback);
    job.SetLogFile(true, protocol);
    job.Run(source, target);
    return job.Changed();
}

void TableToolsResourceJobs::CheckDoubleRes(const QString& baseType, const QString& resourcePart,
                                            const QString& protocol)
{
    ui::SilentFeedback feedback;
    TCheckDoubleRes job(jobsLibrary(m_form), feedback, baseType, resourcePart);
    job.SetLogFile(true, protocol);
    job.Run();
}
