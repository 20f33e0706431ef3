#pragma once
// Provides the maintenance jobs of the base (the port MaintenanceJobs of the
// checks): the removal of unused records is then enabled.

class Installation;

void InstallContentsJobs(Installation& in);
