#pragma once
// The maintenance jobs over the resource part that the position editing
// commands start, provided by the table maintenance tools (which sit above
// this subsystem).

#include <QString>

class ResourceJobs {
public:
    virtual ~ResourceJobs() = default;
    // Logs to `protocol` every norm of the resource part at `resourcePart`
    // (the open base's ZEN/r_poz_c.dbf, read through a handle of its own)
    // that holds one resource twice; the file is written only when there is
    // one. Throws the job's failure with its text.
    virtual void CheckDoubleRes(const QString& baseType, const QString& resourcePart, const QString& protocol) = 0;
    // Gives the resources of the base in `target` (closed meanwhile) the
    // identifiers the same resources carry in the same norms of the base in
    // `source`, which is only read; the protocol lists what was not taken
    // over. Returns the slots written, or -1 when the source's resource part
    // has no ID_RES (nothing written). Throws the job's failure with its text.
    virtual int TransferIds(const QString& targetFolder, const QString& targetType, const QString& sourceFolder,
                            const QString& sourceType, const QString& protocol) = 0;
};
