/*
 * Starts an application object through the given factory, reads its version number and tells it to
 * quit, turning a std::exception into 0.
 */
#include "platform/workbook/OfficeInfo.h"

#include <cstdlib>

int CtMSOInfo::ProbeVersion(bool excel, const OfficeApplicationFactory& make)
{
    // Returns before make() is called, so nothing is created.
    if (!excel)
        return 0;
    try {
        const std::shared_ptr<workbook::AutoObject> app = make();
        if (!app)
            return 0;
        OleSetIntProperty(*app, QStringLiteral("Visible"), 0);
        const QString version = app->get(QStringLiteral("Version"), {}).toString();
        app->call(QStringLiteral("Quit"), {});
        // atol() stops at the first non-digit; a text without leading digits gives 0.
        return int(std::atol(version.toLatin1().constData()));
    } catch (const std::exception&) {
        return 0;
    }
}

CtMSExcelInfo::CtMSExcelInfo(const OfficeApplicationFactory& make)
{
    m_version = ProbeVersion(true, make);
}

void OleSetIntProperty(workbook::AutoObject& object, const QString& name, int value)
{
    object.set(name, workbook::AutoValue(value));
}
