#pragma once
// What the bridge drives: the report action, and the host that stands where a
// loaded library, its factory pool and the created object would be. Folders
// and names are the system's own texts; elements are read through
// iReportElement only. A failure inside the action is an exception thrown out
// of its call.

#include <QString>

class iReportElement;

class iReportAction {
public:
    virtual ~iReportAction() = default;
    // The action's own document file; the bridge deletes it at the end of a job.
    virtual QString GetDocumentFile() = 0;
    virtual QString GetDefaultName() = 0;
    // The attribute whose value names each output of a list run; may be empty.
    virtual QString GetNameAttribute() = 0;
    virtual void Prepare(iReportElement* root, const QString& templatesFolder, const QString& templateName,
                         const QString& iniFolder, const QString& outFolder, const QString& secondFolder) = 0;
    virtual void SetElement(iReportElement* element) = 0;
    virtual void Run(iReportElement* root, const QString& templatesFolder, const QString& templateName,
                     const QString& iniFolder, const QString& outFolder, const QString& secondFolder) = 0;
    virtual void Output(iReportElement* element, const QString& documentFile, int zero, const QString& outputName,
                        int zero2) = 0;
};

class ReportActionHost {
public:
    virtual ~ReportActionHost() = default;
    virtual bool Load(const QString& libraryPath) = 0;
    virtual bool HasFactoryPool() = 0;
    // The pool of the loaded library: false when it gives none.
    virtual bool GetFactoryPool() = 0;
    virtual iReportAction* CreateObject(int zero, const char* className) = 0;
    // Also called with nullptr when the creation gave none.
    virtual void ReleaseObject(iReportAction* object) = 0;
    virtual void Unload() = 0;
};
