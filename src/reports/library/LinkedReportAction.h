#pragma once
// The report action linked into the program, and the host that creates it.
// A single run writes <out>/<template stem>_<hex>.rtf; a prepared run writes
// one document per output, named by its "ReportFileName" (the stem when it has
// none). A template without a file in the templates folder gives the generic
// layout (each element a row of its attribute values, under a row of their
// names whenever they change) with one line naming the template. The
// action's document file is <out>/~<stem>_<hex>.xml; the bridge deletes it.
// The first document of a run is opened with the desktop (WDirFile::OpenFile:
// a box names the file when no program takes it); a single run deletes its
// document file before, so no empty "~" file stands beside the document.

#include "reports/library/ReportAction.h"

#include <QString>

class LinkedReportAction final : public iReportAction {
public:
    QString GetDocumentFile() override { return m_documentFile; }
    QString GetDefaultName() override { return m_stem; }
    QString GetNameAttribute() override { return QStringLiteral("ReportFileName"); }
    void Prepare(iReportElement* root, const QString& templatesFolder, const QString& templateName,
                 const QString& iniFolder, const QString& outFolder, const QString& secondFolder) override;
    void SetElement(iReportElement*) override {}
    void Run(iReportElement* root, const QString& templatesFolder, const QString& templateName,
             const QString& iniFolder, const QString& outFolder, const QString& secondFolder) override;
    void Output(iReportElement* element, const QString& documentFile, int, const QString& outputName, int) override;

    // The documents written so far, in order.
    const QStringList& Written() const { return m_written; }

private:
    void Start(const QString& templatesFolder, const QString& templateName, const QString& outFolder);
    void Write(iReportElement& root, const QString& name);

    QString m_templatePath, m_templateName, m_stem, m_outFolder, m_documentFile;
    QStringList m_written;
    bool m_single = false; // a single run: its document is shown after the work file is gone
};

class LinkedReportHost final : public ReportActionHost {
public:
    bool Load(const QString&) override { return true; }
    bool HasFactoryPool() override { return true; }
    bool GetFactoryPool() override { return true; }
    iReportAction* CreateObject(int, const char*) override { return new LinkedReportAction; }
    void ReleaseObject(iReportAction* object) override { delete object; }
    void Unload() override {}
};

// Writes the generic layout of root into document as RTF; false when it
// could not be written (the engine's box has said why).
bool WriteGenericReport(iReportElement& root, const QString& missingTemplate, const QString& document);
