/*
 * Adapts the ReportLibrary port to the bridge functions, which want a host and trees they may move
 * through. Each call makes its own LinkedReportHost on the stack, so no action outlives the report
 * it was created for.
 */
#include "reports/library/InstallReportLibrary.h"

#include "core/CcReportElement.h"
#include "core/ReportLibrary.h"
#include "ground/Installation.h"
#include "reports/library/LinkedReportAction.h"
#include "reports/library/ReportBridge.h"

#include <memory>

namespace {

class LinkedReportLibrary final : public ReportLibrary {
public:
    bool CreateReportFromDLL(const CcReportElement& root, const QString& library, const QString& templates,
                             const QString& templateName, const QString& ini, const QString& out) override
    {
        // The action walks the tree: its enumerations move (an index file is
        // read as it goes), nothing else changes.
        auto& tree = const_cast<CcReportElement&>(root);
        LinkedReportHost host;
        // A single report has no separate second folder, so out fills both of the last two fields.
        return ::CreateReportFromDLL(host, &tree, {library, templates, templateName, ini, out, out});
    }

    bool CreateReportsFromDLL(const std::vector<const CcReportElement*>& roots, const QString& library,
                              const QString& templates, const QString& templateName, const QString& ini,
                              const QString& out, const QString& second) override
    {
        // The pointers are copied in order and not checked here: the bridge answers an empty list,
        // or a null in front, with its box about missing data.
        std::vector<iReportElement*> trees;
        trees.reserve(roots.size());
        for (const CcReportElement* root : roots)
            trees.push_back(const_cast<CcReportElement*>(root));
        LinkedReportHost host;
        return ::CreateReportsFromDLL(host, trees, {library, templates, templateName, ini, out, second});
    }
};

} // namespace

std::unique_ptr<ReportLibrary> MakeLinkedReportLibrary()
{
    return std::make_unique<LinkedReportLibrary>();
}

void InstallReportLibrary(Installation& in)
{
    in.provide<ReportLibrary>(MakeLinkedReportLibrary());
}
