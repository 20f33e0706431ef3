#pragma once
// The maintenance jobs of the base, supplied from outside the checks: a job
// works on the folders of a closed base and is freed by its caller. Its
// operations throw on failure (ELocException, or another std::exception),
// the message being what the caller shows; EAbort when the user stopped it.
// contentsjobs/InstallContentsJobs provides the port.

#include <QString>

#include <cstdint>
#include <memory>

// Deletes the records that no norm uses.
class TDelUnusedRecord {
public:
    virtual ~TDelUnusedRecord() = default;
    // The base folder without its trailing separator (its ZEN and, when
    // present, its Ukrup folder go with it) and the base type code.
    virtual void Open(const QString& baseFolder, const QString& baseType) = 0;
    // What is cleaned: the bits of DeleteUnusedRecords.h.
    virtual void SetOptions(std::uint32_t options) = 0;
    // With on true, the job's lines go to the file at path.
    virtual void SetLogFile(bool on, const QString& path) = 0;
    virtual void Run() = 0;
    // The records the last Run deleted.
    virtual int DeletedRecords() const = 0;
};

class MaintenanceJobs {
public:
    virtual ~MaintenanceJobs() = default;
    virtual std::unique_ptr<TDelUnusedRecord> NewDelUnusedRecord() = 0;
};
