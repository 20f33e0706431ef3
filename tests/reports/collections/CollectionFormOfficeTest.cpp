// The collection form "SbornikWRazdWithoutB8" as LibreOffice Writer reads
// it: the three head rows with their merges, the zone rows of a
// norm with its code and name merged down, and the table-of-contents marks
// of the contents lines and table titles.

#include "reportengine/OfficeConversion.h"

#include "SborFixture.h"
#include "platform/ui/Feedback.h"
#include "reports/collections/CtOutFrmSbor.h"
#include "reports/collections/CtOutFrmSborWithRazd.h"
#include "reports/collections/CtOutFrmSborWithRazdWithoutB8.h"
#include "reports/collections/ReleaseReaders.h"

#include "support/TestUi.h"
#include <QFile>

#include <QXmlStreamReader>

#include "support/RequiredTool.h"
#include <gtest/gtest.h>

using testing_support::u8;
using namespace PrintSbor;

namespace {

class NumbersInHeadForm final : public CtOutFrmSborWithRazdWithoutB8 {
public:
    using CtOutFrmSborWithRazdWithoutB8::CtOutFrmSborWithRazdWithoutB8;
    void RegisterParams() override
    {
        CtOutFrmSborWithRazdWithoutB8::RegisterParams();
        // The numbers in the head's table, not after a spacer of their own.
        Params.Params().Get("ShowOnPagesNum").SetText("0");
    }
};

// The table rows of a flat ODF text: header row or not, and each cell's
// text, rows spanned and whether it is covered by a merge.
struct OdtRow {
    bool header = false;
    struct Cell {
        QString text, spanned;
        bool covered = false;
    };
    QList<Cell> cells;
};

QList<OdtRow> readRows(const QString& xml, QString& error)
{
    QList<OdtRow> rows;
    QXmlStreamReader r(xml);
    bool inHeader = false;
    int cellDepth = 0;
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.qualifiedName();
        if (r.isStartElement()) {
            if (name == u"table:table-header-rows")
                inHeader = true;
            else if (name == u"table:table-row")
                rows.append(OdtRow{inHeader, {}});
            else if (name == u"table:table-cell" || name == u"table:covered-table-cell") {
                ++cellDepth;
                rows.last().cells.append({QString(),
                                          r.attributes().value(QLatin1String("table:number-rows-spanned")).toString(),
                                          name == u"table:covered-table-cell"});
            } else if (name == u"text:s" && cellDepth > 0) {
                rows.last().cells.last().text +=
                    QString(qMax(1, r.attributes().value(QLatin1String("text:c")).toInt()), u' ');
            }
        } else if (r.isCharacters() && cellDepth > 0 && !r.isWhitespace()) {
            rows.last().cells.last().text += r.text();
        } else if (r.isEndElement()) {
            if (name == u"table:table-header-rows")
                inHeader = false;
            else if (name == u"table:table-cell" || name == u"table:covered-table-cell")
                --cellDepth;
        }
    }
    if (r.hasError())
        error = r.errorString();
    return rows;
}

} // namespace

TEST(CollectionFormInOffice, HeadMergedZoneRowsAndContentsMarks)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    CSbornik model;
    sbor_fixture::Builder(model)
        .region(u8("Район 1"), "I")
        .region(u8("Район 2"), "II")
        .region(u8("Район 3"), "III")
        .heading('R', u8("Раздел 1. Земляные работы"))
        .table(u8("Е01-01"), u8("Разработка грунта"), u8("1000 м3"))
        .norm(u8("Е01-01-001-01"), u8("Разработка экскаватором"),
              {{0, {100, 10, 20, 2, 0}}, {1, {200, 20, 30, 3, 0}}, {2, {300, 30, 40, 4, 0}}});
    const QString rtf = dir.file("sbor.rtf");
    NumbersInHeadForm form(feedback, rtf, model);
    ASSERT_TRUE(form.Run());
    QString error;
    const QStringList xml = office::convert({rtf}, QStringLiteral("fodt"), dir.path(), error);
    ASSERT_EQ(xml.size(), 1) << error.toStdString();
    QString readError;
    const QList<OdtRow> rows = readRows(xml[0], readError);
    ASSERT_TRUE(readError.isEmpty()) << readError.toStdString();
    // The three head rows open the table. (Writer reads the RTF's repeat
    // mark of table rows as no header rows, so their repeat is checked on
    // the rows the form writes, in CtOutFrmSborWithRazdWithoutB8Test.)
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[0].cells.value(0).text, u8("Номера расценок"));
    EXPECT_EQ(rows[0].cells.value(0).spanned, "2") << "start in row 1, continued in row 2";
    EXPECT_EQ(rows[2].cells.value(0).text, u8("Коды неучтенных материалов"));
    // The norm: three zone rows, its code and name merged down over them.
    int norm = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].cells.value(0).text == u8("01-01-001-01"))
            norm = i;
    ASSERT_GE(norm, 0);
    ASSERT_LT(norm + 2, rows.size());
    EXPECT_FALSE(rows[norm].header);
    EXPECT_EQ(rows[norm].cells.value(0).spanned, "3");
    EXPECT_EQ(rows[norm].cells.value(1).text, u8("Разработка экскаватором"));
    EXPECT_EQ(rows[norm].cells.value(1).spanned, "3");
    QStringList zones;
    for (int i = norm; i < norm + 3; ++i) {
        EXPECT_EQ(rows[i].cells.value(0).covered, i > norm) << i - norm;
        for (const OdtRow::Cell& c : rows[i].cells)
            if (c.text == "I" || c.text == "II" || c.text == "III")
                zones << c.text;
    }
    EXPECT_EQ(zones, (QStringList{"I", "II", "III"}));
    // The contents line and the table title carry their TC marks; the
    // title's ". " widened to ten blanks.
    QStringList marks;
    for (const OdtRow& row : rows)
        for (const OdtRow::Cell& c : row.cells)
            if (c.text.startsWith(u8("TC ")))
                marks << c.text.section(u'"', 1, 1);
    EXPECT_EQ(marks, (QStringList{u8("Раздел 1. Земляные работы"),
                                  u8("Таблица 01-01") + QString(10, u' ') + u8("Разработка грунта")}));
}

namespace {

QByteArray ansi(std::initializer_list<const char*> lines)
{
    QByteArray out;
    for (const char* line : lines)
        out += Str::CStr(u8(line)).toAnsi() + "\r\n";
    return out;
}

// The text of the page header of a flat ODF text.
QString headerText(const QString& xml)
{
    QXmlStreamReader r(xml);
    QString text;
    int depth = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.qualifiedName() == u"style:header")
            ++depth;
        else if (r.isEndElement() && r.qualifiedName() == u"style:header")
            --depth;
        else if (r.isCharacters() && depth > 0)
            text += r.text();
    }
    return text;
}

} // namespace

// "SbornikWRazdMultiZon" over a united T.txt of three zones: the norm's code,
// name and labour merged over its zone rows, the zone cells naming the
// regions as the union wrote them, the running head in the page header.
TEST(CollectionFormInOffice, SectionedZonesMergedAndTheRunningHead)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    const auto plant = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.file(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    plant("oglavl.txt", ansi({"R Раздел 1. Земляные работы", "T Таблица 01-01-001", "N Е01-01-001-1"}));
    plant("T.txt", ansi({"K\tТАБЛИЦА Е01-01-001. Разработка грунта",
                         "P\tЕ01-01-001-1\tРазработка\t1000 м3\t100.00\t10.00\t80.00\t5.00\t10.00\t0\t1.5\t0.5\t77, ",
                         "P\tЕ01-01-001-1\tРазработка\t1000 м3\t110.00\t11.00\t81.00\t5.00\t10.00\t0\t1.5\t0.5\t50, ",
                         "P\tЕ01-01-001-1\tРазработка\t1000 м3\t120.00\t12.00\t82.00\t5.00\t10.00\t0\t1.5\t0.5\t"
                         "Ф1, Ф2, "}));
    plant("info.ini", ansi({"[Sbornik]", "Name=Земляные работы", "Number=1"}));
    nsPrintSbor::TMakeSborRazd reader(dir.file("T.txt"), true);
    ASSERT_TRUE(reader.Ok());
    const QString rtf = dir.file("razd.rtf");
    CtOutFrmSborWithRazd form(feedback, rtf, reader.GetSbornik(), true, nullptr);
    ASSERT_TRUE(form.Run());
    QString error;
    const QStringList xml = office::convert({rtf}, QStringLiteral("fodt"), dir.path(), error);
    ASSERT_EQ(xml.size(), 1) << error.toStdString();
    QString readError;
    const QList<OdtRow> rows = readRows(xml[0], readError);
    ASSERT_TRUE(readError.isEmpty()) << readError.toStdString();
    int norm = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].cells.value(0).text == u8("01-01-001-1"))
            norm = i;
    ASSERT_GE(norm, 0);
    ASSERT_LT(norm + 2, rows.size());
    // Code, name and labour (the ninth column) over the three zone rows.
    EXPECT_EQ(rows[norm].cells.value(0).spanned, "3");
    EXPECT_EQ(rows[norm].cells.value(1).text, u8("Разработка"));
    EXPECT_EQ(rows[norm].cells.value(1).spanned, "3");
    EXPECT_EQ(rows[norm].cells.value(8).text, u8("1,5"));
    EXPECT_EQ(rows[norm].cells.value(8).spanned, "3");
    QStringList zones;
    for (int i = norm; i < norm + 3; ++i) {
        EXPECT_EQ(rows[i].cells.value(0).covered, i > norm) << i - norm;
        zones << rows[i].cells.value(2).text;
    }
    EXPECT_EQ(zones, (QStringList{"77", "50", u8("Ф1, Ф2")}));
    EXPECT_EQ(rows[norm + 2].cells.value(3).text, u8("120,00"));
    EXPECT_TRUE(headerText(xml[0]).contains(u8("ОЕР-РФ-2001-1 Земляные работы Часть 1.")))
        << headerText(xml[0]).toStdString();
}

// "MultiSbornik" over a united file of kind 0: a norm of three zone rows with
// its code and name merged down over them, the zones as the union named them.
TEST(CollectionFormInOffice, MultiSbornikGroupsMergedDown)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    {
        QFile f(dir.file("T.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ansi({"K\tТАБЛИЦА 01-01-001. Разработка грунта",
                      "P\tЕ01-01-001-1\tРазработка\t1000 м3\t100.00\t10.00\t80.00\t5.00\t10.00\t0\t1.5\t0.5\t77, ",
                      "P\tЕ01-01-001-1\tРазработка\t1000 м3\t110.00\t11.00\t81.00\t5.00\t10.00\t0\t1.5\t0.5\t50, ",
                      "P\tЕ01-01-001-1\tРазработка\t1000 м3\t120.00\t12.00\t82.00\t5.00\t10.00\t0\t1.5\t0.5\tIII, ",
                      "P\tЕ01-01-001-2\tЗасыпка\t1000 м3\t200.00\t20.00\t0\t0\t0\t0\t2\t0\t77, 50, "}));
    }
    nsPrintSbor::TMakeSbor reader(dir.file("T.txt"), true);
    ASSERT_TRUE(reader.Ok());
    const QString rtf = dir.file("multi.rtf");
    CtOutFrmSborMultiZon form(feedback, rtf, reader.GetSbornik(), nullptr);
    ASSERT_TRUE(form.Run());
    QString error;
    const QStringList xml = office::convert({rtf}, QStringLiteral("fodt"), dir.path(), error);
    ASSERT_EQ(xml.size(), 1) << error.toStdString();
    QString readError;
    const QList<OdtRow> rows = readRows(xml[0], readError);
    ASSERT_TRUE(readError.isEmpty()) << readError.toStdString();
    int norm = -1;
    for (int i = 0; i < rows.size() && norm < 0; ++i)
        if (rows[i].cells.value(0).text == u8("01-01-001-1"))
            norm = i;
    ASSERT_GE(norm, 0);
    ASSERT_LT(norm + 3, rows.size());
    EXPECT_EQ(rows[norm].cells.value(0).spanned, "3");
    EXPECT_EQ(rows[norm].cells.value(1).spanned, "3");
    EXPECT_EQ(rows[norm].cells.value(8).spanned, "3") << "the labour";
    QStringList zones;
    for (int i = norm; i < norm + 3; ++i)
        zones << rows[i].cells.value(2).text;
    EXPECT_EQ(zones, (QStringList{"77", "50", "III"}));
    EXPECT_EQ(rows[norm + 3].cells.value(0).text, u8("01-01-001-2"));
    EXPECT_EQ(rows[norm + 3].cells.value(2).text, u8("77, 50"));
}
