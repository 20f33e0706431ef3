#pragma once
// The ports handed to the commands a benchmark measures, doing nothing: the
// report library of a run that builds a report tree only, the protocols of
// one whose protocol file is enough.

#include "collections/Protocols.h"
#include "core/ReportLibrary.h"

namespace bench_support {

class NoReportLibrary final : public ReportLibrary {
public:
    bool CreateReportFromDLL(const CcReportElement&, const QString&, const QString&, const QString&, const QString&,
                             const QString&) override
    {
        return false;
    }
    bool CreateReportsFromDLL(const std::vector<const CcReportElement*>&, const QString&, const QString&,
                              const QString&, const QString&, const QString&, const QString&) override
    {
        return false;
    }
};

class NoProtocols final : public Protocols {
public:
    void ViewProtocolFile(const QString&) override {}
    void ShowProtocolFile() override {}
    void ViewProtocolInGrid(int) override {}
};

} // namespace bench_support
