// The index file as a report tree, read record by record.

#include "IndexFixture.h"

#include "core/CStr.h"
#include "indices/NBI_File.h"

using namespace index_fixture;

namespace {

// Drives the index file's report tree through its element interface, over small dbf files written
// by the fixture. Attr turns one attribute into text; Dump starts the enumeration and pulls one
// child after another until NextChild answers false, and the tests set the resulting lines against
// the rows written. The reading runs forward: ResetChildren with "*" starts it, a second reset
// does not bring it back, and a child's attributes are taken before the next child is asked for.
QString Attr(iReportElement& e, const char* name)
{
    return Str::CStr::fromAnsi(QByteArrayView(e.GetAttribute(name)));
}

// Each child as "element name|NORM|NAIM|IND_1", read before the next is asked.
QStringList Dump(NBI_File& file)
{
    QStringList lines;
    // The enumeration has to be started first: without a reset for "*", NextChild answers false
    // and the list would come out empty.
    file.ResetChildren("*");
    iReportElement* child = nullptr;
    while (file.NextChild("*", child))
        lines << QStringList{Attr(*child, "ReportElementName"), Attr(*child, "NORM"), Attr(*child, "NAIM"),
                             Attr(*child, "IND_1")}
                     .join(u'|');
    return lines;
}

class NbiFile : public IndexFixture {
protected:
    QString Sample()
    {
        // The rows cover a title with spaces at both ends, the lower-case kind "i", a second
        // heading between index rows, and the kinds "Z" and "I" in capitals with IND_1 alone. The
        // first title also settles the report type, 2.
        return makeIndexFile(
            QStringLiteral("ind.dbf"),
            {heading(QStringLiteral("  Средние индексы по сборнику  ")),
             indexRow(QStringLiteral("Е01"), QStringLiteral("01"), QStringLiteral("Земляные работы"), {"7.25", "1.10"}),
             heading(QStringLiteral("Раздел 2")),
             {QStringLiteral("Z"), QStringLiteral("ФССЦ-1"), {}, QStringLiteral("Перевозка"), {"3.5"}},
             {QStringLiteral("I"), QStringLiteral("Е02"), {}, QStringLiteral("Свайные"), {"0.5"}}});
    }
};

TEST_F(NbiFile, TheRecordsStreamAsSectionAndIndexViews)
{
    NBI_File file(Sample());
    // Written by hand from the rows above: "r" records are sections, "Z" and
    // "I" index records in either case.
    EXPECT_EQ(Dump(file), (QStringList{
                              QStringLiteral("NBI_Razdel||Средние индексы по сборнику|"),
                              QStringLiteral("NBI_Index|Е01|Земляные работы|7.25"),
                              QStringLiteral("NBI_Razdel||Раздел 2|"),
                              QStringLiteral("NBI_Index|ФССЦ-1|Перевозка|3.5"),
                              QStringLiteral("NBI_Index|Е02|Свайные|0.5"),
                          }));
    // Dump has already read past the last record, so this asks once more after the end.
    iReportElement* child = nullptr;
    EXPECT_FALSE(file.NextChild("*", child)) << "the end stays the end";
    file.ResetChildren("*");
    EXPECT_FALSE(file.NextChild("*", child)) << "a second reset does not restart an open file";
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(NbiFile, TheRootAnswersItsNameItsTypeAndNothingElse)
{
    NBI_File file(Sample());
    EXPECT_EQ(Attr(file, "ReportElementName"), QStringLiteral("NBI_File"));
    // The element name is found in its exact case, while the report type below is found in
    // capitals too.
    EXPECT_EQ(Attr(file, "reportelementname"), QString());
    EXPECT_EQ(Attr(file, "ReportType"), QStringLiteral("2"));
    EXPECT_EQ(Attr(file, "REPORTTYPE"), QStringLiteral("2"));
    EXPECT_EQ(Attr(file, "File"), QString());
    // The root gives -1 and not the five records of the sample, so their number is learned by
    // walking the children.
    EXPECT_EQ(file.GetChildCount("*"), -1);
    EXPECT_EQ(file.GetAttributeCount(), 0);
    EXPECT_EQ(file.Clone(), nullptr);
    iReportElement* child = nullptr;
    file.ResetChildren("");
    EXPECT_FALSE(file.NextChild("", child)) << "only the tag \"*\" has children";
    EXPECT_FALSE(file.NextChild("*", child)) << "not started";
    std::string tag;
    EXPECT_FALSE(file.NextChildName(tag));
}

TEST_F(NbiFile, TheReportTypeAskedMidwayLeavesTheEnumerationRunning)
{
    NBI_File file(Sample());
    EXPECT_EQ(Attr(file, "ReportType"), QStringLiteral("2")) << "asked before: all records still come";
    file.ResetChildren("*");
    iReportElement* child = nullptr;
    ASSERT_TRUE(file.NextChild("*", child));
    ASSERT_TRUE(file.NextChild("*", child));
    EXPECT_EQ(Attr(*child, "NORM"), QStringLiteral("Е01"));
    // The type comes from the first title while the enumeration stands on the second record, so
    // answering must leave that position and the open view as they are.
    EXPECT_EQ(Attr(file, "ReportType"), QStringLiteral("2"));
    EXPECT_EQ(Attr(*child, "NORM"), QStringLiteral("Е01")) << "the view still reads its record";
    int rest = 0;
    while (file.NextChild("*", child))
        ++rest;
    // Five records less the two taken before the question leave three; a restart would give more,
    // a lost record fewer.
    EXPECT_EQ(rest, 3);
}

TEST_F(NbiFile, AViewReadsAnUnknownFieldAsEmptyAndAnswersLikeALeaf)
{
    NBI_File file(Sample());
    file.ResetChildren("*");
    iReportElement* child = nullptr;
    ASSERT_TRUE(file.NextChild("*", child));
    EXPECT_EQ(Attr(*child, "NO_SUCH"), QString());
    EXPECT_EQ(child->GetChildCount(""), 0);
    EXPECT_EQ(child->GetAttributeCount(), 0);
    EXPECT_EQ(child->GetFirstChild(""), nullptr);
    EXPECT_EQ(child->AddChild(""), nullptr);
}

TEST_F(NbiFile, TheReportTypeComesFromTheFirstTitle)
{
    // Spaces and tabs around a title do not matter, as the second case shows. A title outside the
    // three kinds of averages gives 4, as "Прочие индексы" does.
    const struct {
        const char* title;
        const char* type;
    } cases[] = {
        {"Средние индексы по оглавлению", "1"},
        {"  Средние индексы по сборнику\t", "2"},
        {"Средние индексы по таблице", "3"},
        {"Индексы по каждой единичной позиции", "4"},
        {"средние индексы по сборнику", "4"}, // Russian letters keep their case
        {"Прочие индексы", "4"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString path = makeIndexFile(QStringLiteral("t%1.dbf").arg(n++), {heading(QString::fromUtf8(c.title))});
        NBI_File file(path);
        EXPECT_EQ(Attr(file, "ReportType"), QString::fromLatin1(c.type)) << c.title;
    }
}

TEST_F(NbiFile, APathWithoutAFileGivesNoChildrenAndNoBox)
{
    // With no title to read the type is 4 as well, and the missing file passes for one without
    // records.
    NBI_File file(dir.file(QStringLiteral("missing.dbf")));
    EXPECT_EQ(Attr(file, "ReportType"), QStringLiteral("4"));
    EXPECT_EQ(Dump(file), QStringList());
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

} // namespace
