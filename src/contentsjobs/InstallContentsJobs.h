#pragma once
// Provides the maintenance jobs of the base: the port MaintenanceJobs of the
// checks (the removal of unused records is then enabled) and UnusedRecordsJob
// of the deletion of positions (the work compositions left without a position
// go in the same step).

class Installation;

void InstallContentsJobs(Installation& in);
