// An estimate document of the simplest RTF form as LibreOffice Writer reads
// it: three sections, the second without rows. Every table row is read back
// from the flat ODF in order; a separator is a row of one empty cell.

#include "OfficeConversion.h"
#include "OutputModeCases.h"
#include "TestEstimateForm.h"

#include "platform/ui/Feedback.h"
#include "pricing/CcSmeta.h"
#include "reportengine/CRTFFile.h"
#include "reportengine/CtPageOutput.h"
#include "support/TestUi.h"

#include <QXmlStreamReader>

#include "support/RequiredTool.h"
#include <gtest/gtest.h>

using testing_support::u8;

namespace {

// The text of the page header of a flat ODF text.
QString headerText(const QString& xml)
{
    QString text;
    QXmlStreamReader r(xml);
    int depth = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.qualifiedName() == u"style:header")
            depth += r.isStartElement() ? 1 : r.isEndElement() ? -1 : 0;
        else if (depth > 0 && r.isCharacters())
            text += r.text();
    }
    return text.simplified();
}

// The table rows of a flat ODF text, each as the texts of its cells.
QList<QStringList> tableRows(const QString& xml)
{
    QList<QStringList> rows;
    QXmlStreamReader r(xml);
    int cellDepth = 0;
    bool inBody = false; // not the header or footer
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.qualifiedName();
        if (name == u"office:body")
            inBody = r.isStartElement();
        if (!inBody)
            continue;
        if (r.isStartElement() && name == u"table:table-row")
            rows.append(QStringList());
        else if (r.isStartElement() && name == u"table:table-cell" && !rows.isEmpty()) {
            rows.last().append(QString());
            ++cellDepth;
        } else if (r.isEndElement() && name == u"table:table-cell")
            --cellDepth;
        else if (r.isCharacters() && cellDepth > 0 && !rows.isEmpty() && !rows.last().isEmpty())
            rows.last().last() += r.text();
    }
    return rows;
}

TEST(EstimateOffice, HeldHeadingsPrintBeforeTheirRowsAndLinesAreNeverDoubled)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    LocalSmetaCalculation::CcSmeta smeta;
    smeta.GetSmetaInfo().SmetaNaim = "E";
    const QString doc = dir.file("sections.rtf");
    TestEstimateForm form(feedback, doc, &smeta);
    form.sections["E"] = {2, 0, 1};
    form.ProgramVersion = "1.3.240402";
    smeta.GetSmetaInfo().StroykaKod = "7";
    smeta.GetSmetaInfo().ObjectKod = "8";
    smeta.GetSmetaInfo().SmetaNumber = "9";
    ASSERT_TRUE(form.Run());

    QString error;
    const QStringList xml = office::convert({doc}, "fodt", dir.file("out"), error);
    ASSERT_EQ(xml.size(), 1) << error.toStdString();
    ASSERT_FALSE(xml[0].isEmpty()) << error.toStdString();
    const QList<QStringList> rows = tableRows(xml[0]);
    const QString header = headerText(xml[0]);
    for (const QString& part : {QString("< 7 * 8 * 9 >"), u8("ПК КЛМ (вер.1.3.240402)"), QString("Test estimate")})
        EXPECT_TRUE(header.contains(part)) << "the running title in the header: " << header.toStdString();

    QStringList texts; // the rows with text, "-" for a separator
    for (const QStringList& row : rows) {
        const bool separator = row.size() == 1 && row[0].trimmed().isEmpty();
        if (separator) {
            EXPECT_FALSE(!texts.isEmpty() && texts.last() == "-")
                << "two separators in a row after " << texts.join(" | ").toStdString();
            texts << "-";
        } else if (!row.join("").trimmed().isEmpty())
            texts << row.join("").trimmed();
    }
    // Written by hand from the output rules: a heading waits for the first
    // row after it, each row draws a line before and after, and a line is
    // not drawn right after another.
    const QStringList expected = {"HEADER",    "-", "SECTION E 1",      "-", "ROW E 1.1",   "-",
                                  "ROW E 1.2", "-", "END OF SECTION 1", "-", "SECTION E 3", "-",
                                  "ROW E 3.1", "-", "END OF SECTION 3", "-", "ENDING E"};
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(texts.contains("SECTION E 2")) << "a heading without rows";
}

// The head of the KS-2 act instead of the title block: its code boxes are
// the right-hand cells of the first rows of page 1, above everything else,
// and the running title is in the page header.
TEST(EstimateOffice, TheKS2HeadHasItsCodeBoxesAtTheTopRight)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    LocalSmetaCalculation::CcSmeta smeta;
    auto& info = smeta.GetSmetaInfo();
    info.SmetaNaim = "E";
    info.StroykaKod = "7";
    info.ObjectKod = "8";
    info.SmetaNumber = "9";
    info.Zakazchik = u8("ООО Заказ");
    info.StroykaNaim = u8("Школа");
    const QString doc = dir.file("ks2.rtf");
    TestEstimateForm form(feedback, doc, &smeta);
    form.engineTitle = true;
    form.flagsOn << "UseKS2Shapka";
    form.rows["E"] = 1;
    form.ProgramVersion = "1.3.240402";
    ASSERT_TRUE(form.Run());

    QString error;
    const QStringList xml = office::convert({doc}, "fodt", dir.file("out"), error);
    ASSERT_EQ(xml.size(), 1) << error.toStdString();
    ASSERT_FALSE(xml[0].isEmpty()) << error.toStdString();
    const QString header = headerText(xml[0]);
    for (const QString& part : {QString("< 7 * 8 * 9 >"), u8("ПК КЛМ (вер.1.3.240402)"), QString("Test estimate")})
        EXPECT_TRUE(header.contains(part)) << "the running title in the header: " << header.toStdString();
    QList<QStringList> rows = tableRows(xml[0]);
    for (QStringList& row : rows)
        for (QString& cell : row)
            cell = cell.simplified();
    ASSERT_GE(rows.size(), 24);
    EXPECT_TRUE(rows[0].last().startsWith(u8("Унифицированная форма № KС-2"))) << rows[0].join('|').toStdString();
    EXPECT_EQ(rows[1].last(), u8("Kод"));
    EXPECT_EQ(rows[1].size(), 3);
    EXPECT_EQ(rows[2], (QStringList{u8("Форма по ОKУД"), "0322005"}));
    EXPECT_EQ(rows[6], (QStringList{u8("ООО Заказ"), u8("по ОKПО"), ""}));
    EXPECT_EQ(rows[10], (QStringList{u8("Школа"), "", "7"}));
    EXPECT_EQ(rows[20].join(""), u8("О ПРИЕМKЕ ВЫПОЛHЕHHЫХ РАБОТ"));
    // The table header of the body follows the head.
    int header_row = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].join("").contains("HEADER"))
            header_row = i;
    EXPECT_GE(header_row, 24);
}

} // namespace

// Every mode of OutputPage written as RTF, one document: each case after a
// row "CASE n", through an output of its own. The file guards against change
// (KALMORA_WRITE_GOLDEN=1 rewrites it); LibreOffice reads back the rows of
// each case as the table of modes gives them, a line keeping with the next
// being a line like any other there.
TEST(EstimateOffice, TheModesOfOutputPageAsRtf)
{
    testing_support::TempDir dir;
    const QString doc = dir.file("modes.rtf");
    CtFrmParams params;
    params.Set("TablSetkaShowAll", CtFrmParam("TablSetkaShowAll", true));
    CtPage main;
    main.PageParams().SetSize(11906, 16838);
    main.PageParams().SetMargins(1134, 567, 567, 567);
    main.Cell(0, 0);
    const auto& cases = outputModeCases();
    {
        CRTFFile rtf;
        ASSERT_TRUE(rtf.Open(main, doc, false, false));
        for (int n = 0; n < int(cases.size()); ++n) {
            CtPage marker;
            marker.CopyFormat(main);
            marker.Cell(0, 0).Text() = QStringLiteral("CASE %1").arg(n);
            ASSERT_TRUE(rtf.WritePage(marker));
            CtPageOutput out(params);
            out.RtfFile = &rtf;
            out.PrepareLinePages(main);
            for (const OutputModeCall& call : cases[n].calls) {
                if (!call.text) {
                    out.DropHeldPages();
                    continue;
                }
                CtPage page;
                page.CopyFormat(main);
                page.Cell(0, 0).Text() = QString::fromLatin1(call.text);
                out.OutputPage(page, call.mode, CtPageOutput::CtEmptyRow(call.before),
                               CtPageOutput::CtEmptyRow(call.after, call.keepAfter));
            }
        }
        ASSERT_TRUE(rtf.Close());
    }
    const QByteArray bytes = testing_support::readFile(doc);
    const QString golden = testing_support::sourceDir() + QStringLiteral("/tests/reportengine/golden/output_modes.rtf");
    if (qEnvironmentVariableIsSet("KALMORA_WRITE_GOLDEN"))
        ASSERT_TRUE(testing_support::writeFile(golden, bytes));
    else
        EXPECT_EQ(bytes, testing_support::readFile(golden)) << "output_modes.rtf";

    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    QString error;
    const QStringList xml = office::convert({doc}, "fodt", dir.file("out"), error);
    ASSERT_EQ(xml.size(), 1) << error.toStdString();
    ASSERT_FALSE(xml[0].isEmpty()) << error.toStdString();
    QList<QStringList> read; // the rows of each case, "~" for a line
    for (const QStringList& row : tableRows(xml[0])) {
        const QString text = row.join("").trimmed();
        if (text.startsWith("CASE "))
            read.append(QStringList());
        else if (!read.isEmpty())
            read.last() << (text.isEmpty() ? QStringLiteral("~") : text);
    }
    ASSERT_EQ(read.size(), int(cases.size()));
    for (int n = 0; n < int(cases.size()); ++n) {
        SCOPED_TRACE(cases[n].what);
        QStringList expected = cases[n].written;
        expected.replaceInStrings(QStringLiteral("~k"), QStringLiteral("~"));
        EXPECT_EQ(read[n], expected);
    }
}
