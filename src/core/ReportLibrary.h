#pragma once
// The report library, reached by its role: it writes a document from a report
// tree and an XML template of its own. reports/library provides it (its boxes
// say every failure); a caller that finds none issues nothing and says so.

#include <QString>

#include <vector>

class CcReportElement;

class ReportLibrary {
public:
    virtual ~ReportLibrary() = default;

    // The library `library` writes the document of `templateName` (in
    // `templatesFolder`) over `root`, with its settings in `iniFolder`, into
    // `outFolder`. False when it failed; its own boxes have said why.
    virtual bool CreateReportFromDLL(const CcReportElement& root, const QString& library,
                                     const QString& templatesFolder, const QString& templateName,
                                     const QString& iniFolder, const QString& outFolder) = 0;

    // One document a tree in one run of the library, each named after the
    // tree's naming attribute; `secondFolder` is the library's second output
    // folder. False when it failed. A library that cannot run a list writes
    // tree after tree and stops at the first failure.
    virtual bool CreateReportsFromDLL(const std::vector<const CcReportElement*>& roots, const QString& library,
                                      const QString& templatesFolder, const QString& templateName,
                                      const QString& iniFolder, const QString& outFolder, const QString& secondFolder)
    {
        (void)secondFolder;
        for (const CcReportElement* root : roots)
            if (!CreateReportFromDLL(*root, library, templatesFolder, templateName, iniFolder, outFolder))
                return false;
        return true;
    }
};
