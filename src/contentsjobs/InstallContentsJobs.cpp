/*
 * Serves two ports from one object, built over the form and kept by the installation; each request
 * makes a fresh job on the support library the form holds at that moment.
 */
#include "contentsjobs/InstallContentsJobs.h"

#include "checks/MaintenanceJobs.h"
#include "contentsjobs/DelUnusedRecordModule.h"
#include "copypaste/UnusedRecordsJob.h"
#include "core/TCommonDLL.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/Feedback.h"

namespace {

class ContentsJobs final : public MaintenanceJobs, public UnusedRecordsJob {
public:
    explicit ContentsJobs(TForm1& form) : m_form(form) {}
    void DeleteUnusedRecords(const QString& baseFolder, const QString& baseType, std::uint32_t options) override
    {
        // The job lives only for this call, so its tables and log go with it; the log is off, so
        // nothing is collected.
        const std::unique_ptr<TDelUnusedRecord> job = NewDelUnusedRecord();
        job->Open(baseFolder, baseType);
        job->SetOptions(options);
        job->SetLogFile(false, QString());
        job->Run();
    }
    std::unique_ptr<TDelUnusedRecord> NewDelUnusedRecord() override
    {
        const TCommonDLL* dll = PartOf<MainWindowState>(m_form).CommonDll.get();
        // Looked up per job, not at installation, so a library still absent matters only when a
        // job is requested.
        if (!dll)
            throw EBaseLocExcept(QStringLiteral("Библиотека common.dll не загружена"));
        // The job keeps references to the library and to this one feedback object, so both must
        // outlive it.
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
    ContentsJobs& jobs = in.keep(std::make_unique<ContentsJobs>(in.form()));
    in.provide<MaintenanceJobs>(jobs);
    in.provide<UnusedRecordsJob>(jobs);
}
