#pragma once
// The version probe of the office programs: CtMSExcelInfo asks the
// spreadsheet application for its "Version" once, when it is made, and
// answers whether that version is below 13 (whose cells hold 255
// characters at most). No program is started: the application is the
// workbook layer's stand-in.
//
// A failed probe reads as version 0, which counts as not old: no program of
// this platform has the old limit.

#include "platform/workbook/Automation.h"

#include <functional>
#include <memory>

using OfficeApplicationFactory = std::function<std::shared_ptr<workbook::AutoObject>()>;

class CtMSOInfo {
public:
    virtual bool IsExcel() const = 0;
    virtual bool IsOldVersion() const = 0;
    int Version() const { return m_version; }

    // The leading integer of the application's "Version" ("16.0" gives 16);
    // the application is told to quit. 0 when any call fails, and for Word,
    // which this platform does not have.
    static int ProbeVersion(bool excel, const OfficeApplicationFactory& make = workbook::createApplication);

protected:
    ~CtMSOInfo() = default;
    int m_version = 0;
};

class CtMSExcelInfo final : public CtMSOInfo {
public:
    explicit CtMSExcelInfo(const OfficeApplicationFactory& make = workbook::createApplication);
    bool IsExcel() const override { return true; }
    // A version from 1 to 12.
    bool IsOldVersion() const override { return m_version > 0 && m_version < 13; }
};

// Sets one integer property of an automation object.
void OleSetIntProperty(workbook::AutoObject& object, const QString& name, int value);
