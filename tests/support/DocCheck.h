#pragma once
// A printed document checked against the base it was made from by
// tests/support/doccheck.py (python3-dbfread apart from the program): every
// code, name, unit, measure, consumption and price the document holds. The
// document is an RTF converted to flat ODT by LibreOffice (office::convert to
// "fodt") or a SpreadsheetML workbook.

#include "support/TestUi.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testing_support {

// Succeeds when the checker found no difference; the failure lists each one
// and what was compared. `second`: the base of a replacement table's third side.
inline testing::AssertionResult documentMatchesBase(const QString& base, const QString& document,
                                                    const QStringList& regions = {}, const QString& second = {})
{
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return testing::AssertionFailure() << "/usr/bin/python3 is missing: the document cannot be checked";
    QStringList args = {sourceDir() + QStringLiteral("/tests/support/doccheck.py"), base, document};
    if (!regions.isEmpty())
        args << QStringLiteral("--regions") << regions.join(u',');
    if (!second.isEmpty())
        args << QStringLiteral("--second") << second;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("/usr/bin/python3"), args);
    if (!p.waitForFinished(300000))
        return testing::AssertionFailure() << "doccheck.py did not finish on " << document.toStdString();
    const QString out = QString::fromUtf8(p.readAll());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return testing::AssertionFailure() << document.toStdString() << " differs from " << base.toStdString() << ":\n"
                                           << out.toStdString();
    return testing::AssertionSuccess() << out.toStdString();
}

} // namespace testing_support
