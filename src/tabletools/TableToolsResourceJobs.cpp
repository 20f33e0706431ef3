#include "tabletools/TableToolsResourceJobs.h"

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/Feedback.h"
#include "tabletools/TCheckDoubleRes.h"

void TableToolsResourceJobs::CheckDoubleRes(const QString& baseType, const QString& resourcePart,
                                            const QString& protocol)
{
    const TCommonDLL* dll = PartOf<MainWindowState>(m_form).CommonDll.get();
    if (!dll)
        throw EBaseLocExcept(QStringLiteral("Не загружена библиотека common.dll"));
    ui::SilentFeedback feedback;
    TCheckDoubleRes job(*dll, feedback, baseType, resourcePart);
    job.SetLogFile(true, protocol);
    job.Run();
}
