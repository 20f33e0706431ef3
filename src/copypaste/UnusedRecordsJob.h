#pragma once
// The removal of unused records as the deletion of positions runs it after
// the positions went: on the open base, inside the deletion's own guard, no
// log. Provided by the maintenance jobs (contentsjobs); without it the
// deletion does not clean up.

#include <QString>

#include <cstdint>

class UnusedRecordsJob {
public:
    virtual ~UnusedRecordsJob() = default;
    // The option bits of unused_records::Options (0x0020: the work
    // compositions). Throws on failure with the message to show.
    virtual void DeleteUnusedRecords(const QString& baseFolder, const QString& baseType, std::uint32_t options) = 0;
};
