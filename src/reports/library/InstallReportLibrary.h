#pragma once
// Provides the port ReportLibrary with the linked report action: the trees
// handed to it go through CreateReportFromDLL.

class Installation;

void InstallReportLibrary(Installation& in);
