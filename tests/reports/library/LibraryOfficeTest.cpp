// The linked action's documents as LibreOffice reads them.

#include "OfficeConversion.h"

#include "core/CcReportElement.h"
#include "platform/ui/Desktop.h"
#include "reports/library/LinkedReportAction.h"
#include "reports/library/ReportBridge.h"
#include "support/TestUi.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

TEST(LibraryOffice, TheGenericLayoutHoldsEveryNameAndValue)
{
    if (office::program().isEmpty())
        GTEST_SKIP() << "soffice is not installed: LibreOffice's reading of the documents is not checked";
    ScopedScriptedUi ui;
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    TempDir dir;
    CcReportElement root;
    root.SetAttribute(QStringLiteral("Файл"), QStringLiteral("Индексы 2026"));
    CcReportElement& section = root.AddChild(QString());
    section.SetAttribute(QStringLiteral("NAIM"), QStringLiteral("Земляные работы"));
    CcReportElement& index = section.AddChild(QString());
    index.SetAttribute(QStringLiteral("NORM"), QStringLiteral("Е01-01-001"));
    index.SetAttribute(QStringLiteral("IND_1"), QStringLiteral("7.25"));
    LinkedReportHost host;
    CreateReportFromDLL(
        host, &root,
        {QString(), dir.file("XML"), QStringLiteral("NB_ind.xml"), QString(), dir.file("DOC"), dir.file("DOC")});
    ui::installDesktop(nullptr);
    const QStringList files = QDir(dir.file("DOC")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);

    QString error;
    const QStringList texts =
        office::convert({QDir(dir.file("DOC")).filePath(files[0])}, QStringLiteral("txt"), dir.file("txt"), error);
    ASSERT_EQ(texts.size(), 1) << error.toStdString();
    QStringList lines = texts[0].split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    // Written by hand: the line of the missing template, then per element the
    // row of its names (in their 1251 byte order) and the row of its values.
    EXPECT_EQ(lines,
              (QStringList{u8("Нет шаблона \"NB_ind.xml\": документ в общем виде"), u8("Файл"), u8("Индексы 2026"),
                           "NAIM", u8("Земляные работы"), "IND_1", "NORM", "7.25", u8("Е01-01-001")}));
}

} // namespace
