#pragma once
// Provides the port ReportLibrary with the linked report action: a tree goes
// through CreateReportFromDLL, a list of trees through CreateReportsFromDLL.

#include <memory>

class Installation;
class ReportLibrary;

// The provider itself, for the install and for tests that write documents.
std::unique_ptr<ReportLibrary> MakeLinkedReportLibrary();
void InstallReportLibrary(Installation& in);
