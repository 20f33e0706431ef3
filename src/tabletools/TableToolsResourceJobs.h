#pragma once
// ResourceJobs over the jobs of this folder (TCheckDoubleRes; TResIdImport
// with its readers), for the position editing commands.

#include "edits/ResourceJobs.h"

class TForm1;

class TableToolsResourceJobs : public ResourceJobs {
public:
    explicit TableToolsResourceJobs(TForm1& form) : m_form(form) {}

    void CheckDoubleRes(const QString& baseType, const QString& resourcePart, const QString& protocol) override;
    int TransferIds(const QString& targetFolder, const QString& targetType, const QString& sourceFolder,
                    const QString& sourceType, const QString& protocol) override;

private:
    TForm1& m_form;
};
