#include "contentsjobs/InstallContentsJobs.h"

#include "checks/MaintenanceJobs.h"
#include "contentsjobs/DelUnusedRecordModule.h"
#include "core/TCommonDLL.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/Feedback.h"

namespace {

class ContentsJobs final : public MaintenanceJobs {
public:
    explicit ContentsJobs(TForm1& form) : m_form(form) {}
    std::unique_ptr<TDelUnusedRecord> NewDelUnusedRecord() override
    {
        const TCommonDLL* dll = PartOf<MainWindowState>(m_form).CommonDll.get();
        if (!dll)
            throw EBaseLocExcept(QStringLiteral("Библиотека common.dll не загружена"));
        m_feedback.reset();
        return std::make_unique<DelUnusedRecordModule>(*dll, m_feedback);
    }

private:
    TForm1& m_form;
    ui::SilentFeedback m_feedback; // the job shows no progress of its own: the caller's busy cursor
};

} // namespace

void InstallContentsJobs(Installation& in)
{
    in.provide<MaintenanceJobs>(std::make_unique<ContentsJobs>(in.form()));
}
