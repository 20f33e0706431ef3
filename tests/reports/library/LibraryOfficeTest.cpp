// The linked action's documents as LibreOffice reads them.

#include "OfficeConversion.h"

#include "comparison/CcCustomReports.h"
#include "core/CStr.h"
#include "core/CcReportElement.h"
#include "indices/NBI_File.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Desktop.h"
#include "protocols/ProtocolList.h"
#include "reports/library/LinkedReportAction.h"
#include "reports/library/ReportBridge.h"
#include "support/TestUi.h"

#include <QDir>

#include "support/RequiredTool.h"
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Runs the action on a tree three levels deep with a template name that has no file behind it, so
// the document falls back to the generic layout. The whole text is compared with a fixed list, so
// a lost, added or reordered name or value fails the test.
TEST(LibraryOffice, TheGenericLayoutHoldsEveryNameAndValue)
{
    // Checked before the desktop is installed or a document written, because the second half of
    // the test can't do without the converter.
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    ScopedScriptedUi ui;
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    TempDir dir;
    CcReportElement root;
    root.SetAttribute(QStringLiteral("Файл"), QStringLiteral("Индексы 2026"));
    // AddChild hands back a reference to the new child. Keeping it as a reference matters: a copy
    // would take the attributes while the element in the tree stayed bare.
    CcReportElement& section = root.AddChild(QString());
    section.SetAttribute(QStringLiteral("NAIM"), QStringLiteral("Земляные работы"));
    CcReportElement& index = section.AddChild(QString());
    // NORM is set before IND_1, yet the expected text has IND_1 first. The order in which
    // attributes are set therefore has no influence on the columns.
    index.SetAttribute(QStringLiteral("NORM"), QStringLiteral("Е01-01-001"));
    index.SetAttribute(QStringLiteral("IND_1"), QStringLiteral("7.25"));
    LinkedReportHost host;
    // The braces fill a ReportFolders in the order library path, template folder, template name,
    // settings path and two output places, which here are the same folder. Nothing puts a template
    // into "XML", which is what leads to the fallback.
    CreateReportFromDLL(
        host, &root,
        {QString(), dir.file("XML"), QStringLiteral("NB_ind.xml"), QString(), dir.file("DOC"), dir.file("DOC")});
    // The desktop is a local object, so it is taken out before the first ASSERT. A failing ASSERT
    // returns from the test at once and would otherwise leave the installed pointer aimed at a
    // destroyed object.
    ui::installDesktop(nullptr);
    const QStringList files = QDir(dir.file("DOC")).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);

    QString error;
    // The document's name has a generated part, so its path comes from the listing. The ASSERT on
    // the count above guards files[0].
    const QStringList texts =
        office::convert({QDir(dir.file("DOC")).filePath(files[0])}, QStringLiteral("txt"), dir.file("txt"), error);
    ASSERT_EQ(texts.size(), 1) << error.toStdString();
    QStringList lines = texts[0].split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    // SkipEmptyParts drops only pieces of length zero. A line of blanks gets past it and becomes
    // empty in the trim loop, so empty lines have to be removed a second time.
    lines.removeAll(QString());
    // Written by hand: the line of the missing template, then per element the
    // row of its names (in their 1251 byte order) and the row of its values.
    EXPECT_EQ(lines,
              (QStringList{u8("Нет шаблона \"NB_ind.xml\": документ в общем виде"), u8("Файл"), u8("Индексы 2026"),
                           "NAIM", u8("Земляные работы"), "IND_1", "NORM", "7.25", u8("Е01-01-001")}));
}

} // namespace

namespace {

// Reduces a converted document to its trimmed, non-blank lines. The lists compared with it
// therefore prove the order of the texts but not their columns: a value that slid into a
// neighbouring empty cell would give the same lines.
QStringList TextLines(const QString& text)
{
    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines;
}

// The shipped templates over the trees of their callers, each document read
// back as text by LibreOffice. The expected lines are written by hand from the
// trees: the title, the table's captions, then the cells row by row (an empty
// cell gives no line).
TEST(LibraryOffice, TheShippedTemplatesGiveTheirDocuments)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    ScopedScriptedUi ui;
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    TempDir dir;
    // The templates are read from the source tree itself, so a changed title or caption in one of
    // them shows up here as a changed expected line.
    const QString templates = sourceDir() + QStringLiteral("/src/reports/library/templates");
    const QString out = dir.file("DOC");
    LinkedReportHost host;
    // The runs differ in the template name alone and share one output folder, which is why the
    // documents can be listed and checked together at the end.
    const auto folders = [&](const char* name) {
        return ReportFolders{QString(), templates, QString::fromLatin1(name), QString(), out, out};
    };

    // An index file: a title record, a section and two indices.
    const QString ind = dir.file("ind.dbf");
    QList<dbf::FieldDef> fields{{"VID", 'C', 1, 0}, {"NORM", 'C', 20, 0}, {"RAYON", 'C', 10, 0}, {"NAIM", 'C', 100, 0}};
    // Makes IND_1 to IND_6, matching the six price captions of the index document, from "Прямые
    // затраты" to "Материалы П, Р". The records below fill two of them at most.
    for (int i = 1; i <= 6; ++i)
        fields.append({QStringLiteral("IND_%1").arg(i), 'C', 10, 0});
    dbf::createTable(ind, fields);
    {
        dbf::Table t;
        t.SetTableName(ind);
        t.Open();
        // Each record lists its texts in the order of the names array and may stop early. The
        // first has an empty NORM and comes out as a single heading line; the second has a code
        // and a name and gives two lines.
        const QStringList records[] = {
            {"r", "", "", u8("Индексы по каждой единичной позиции"), ""},
            {"r", u8("Е01"), "", u8("Земляные работы"), ""},
            {"i", u8("Е01-01-001-01"), "01", u8("Разработка грунта"), "7.25", "6.10"},
            {"z", u8("ФССЦ-01"), "02", u8("Перевозка"), "3.50"},
        };
        for (const QStringList& r : records) {
            t.Append();
            const char* names[] = {"VID", "NORM", "RAYON", "NAIM", "IND_1", "IND_2"};
            // The bound is the length of the record, so fields past its end are not set: the last
            // record has five texts and leaves IND_2 alone. A record must not hold more than the
            // six texts there are names for, or names[i] would be read past its end.
            for (int i = 0; i < r.size(); ++i)
                t.FieldByName(names[i]).SetAsText(r[i]);
            t.Post();
        }
        // The writing table is closed, and its scope left, before NBI_File is given the same path.
        t.Close();
    }
    NBI_File file(ind);
    CreateReportFromDLL(host, &file, folders("NB_ind.xml"));

    CcReportElement compare;
    compare.SetAttribute(QStringLiteral("Source"), QStringLiteral("2026-1"));
    compare.SetAttribute(QStringLiteral("Etalon"), QStringLiteral("2025-4"));
    // An element with both an IndSource1 and an IndEtalon1 becomes two rows under one number:
    // "сравниваемый" with 7.25 and "эталонный" with 7.00.
    auto& differs = compare.AddChild(QString());
    differs.SetAttribute(QStringLiteral("Code"), QStringLiteral("Е01-01-001-01"));
    differs.SetAttribute(QStringLiteral("IndSource1"), QStringLiteral("7.25"));
    differs.SetAttribute(QStringLiteral("IndEtalon1"), QStringLiteral("7.00"));
    // CodeEtalonNotFound turns the pair of rows into one, marked "нет в эталоне", with the source
    // value 8.00 alone.
    auto& missing = compare.AddChild(QString());
    missing.SetAttribute(QStringLiteral("Code"), QStringLiteral("Е01-01-002-01"));
    missing.SetAttribute(QStringLiteral("CodeEtalonNotFound"), QStringLiteral("1"));
    missing.SetAttribute(QStringLiteral("IndSource1"), QStringLiteral("8.00"));
    CreateReportFromDLL(host, &compare, folders("NBIndCompare.xml"));

    CcReportElement byRes;
    // Both pairs name the resource С101-0001 first and a norm second, so they join under one
    // resource line with the norms numbered 1 and 2. The callback supplies the names of the
    // resource and of the norms alike.
    ProtocolList::BuildReport(byRes, {{u8("С101-0001"), u8("Е01-01-001-01")}, {u8("С101-0001"), u8("Е06-01-002-03")}},
                              [](const QString& code) { return u8("имя ") + code; });
    CreateReportFromDLL(host, &byRes, folders("NBNormByRes.xml"));

    // Two protocol files (tab-separated, OEM): a header line, a heading, a
    // norm with two resources.
    const QByteArray one = Str::CStr(u8("\t\tСравниваемая НБ\t ГЭСН-2020 \n"
                                        "\t\tТекущая НБ\tГЭСН-2022\n"
                                        "\tРаздел 1\tЗемляные работы\t\t\t\t\t\t\t\n"
                                        "ГЭСН01-01-001-01\t101-0001\tГрунт\tм3\t1.5\t\t101-0002\tГрунт новый\tм3\t1.6\n"
                                        "\t101-0003\tВода\tм3\t0.2\t\t101-0003\tВода\tм3\t0.3\n"))
                               .toOem();
    // The second protocol has no line for the current base and leaves the right half of its
    // resource row empty, which covers a norm that has resources on one side only.
    const QByteArray two =
        Str::CStr(u8("\t\tСравниваемая НБ\tГЭСН-2017\nГЭСН02-01-001-01\t201-0001\tБетон\tм3\t2\t\t\t\t\t\n")).toOem();
    // The vector owns the trees while the action gets bare pointers, so it has to outlive the list
    // run.
    std::vector<std::unique_ptr<CcReportElement>> trees;
    trees.push_back(CcCustomReports::ProtocolTree(one, QStringLiteral("prot_one")));
    trees.push_back(CcCustomReports::ProtocolTree(two, QStringLiteral("prot_two")));
    CreateReportsFromDLL(host, {trees[0].get(), trees[1].get()}, folders("CustomPartCompare.xml"));
    ui::installDesktop(nullptr);
    EXPECT_TRUE(ui.messages.shown().isEmpty());

    const QStringList docs = QDir(out).entryList(QDir::Files, QDir::Name);
    QStringList stems;
    // A document is called stem, underscore, generated part and extension. Cutting at the last
    // underscore keeps those inside the stem: "NB_ind_1a2b.rtf" gives "NB_ind".
    for (const QString& d : docs)
        stems << d.section(u'_', 0, -2);
    // The order is that of the characters: "NBIndCompare" stands before "NB_ind" because "I" sorts
    // before "_", and capitals come before "prot". An ASSERT is used since the indices of texts
    // below rest on this order.
    ASSERT_EQ(stems, (QStringList{"NBIndCompare", "NBNormByRes", "NB_ind", "prot_one", "prot_two"}));
    QStringList paths;
    for (const QString& d : docs)
        paths << QDir(out).filePath(d);
    QString error;
    // The texts are taken to come back in the order of paths, so texts[0] is the comparison and
    // texts[4] the second protocol.
    const QStringList texts = office::convert(paths, QStringLiteral("txt"), dir.file("txt"), error);
    ASSERT_EQ(texts.size(), 5) << error.toStdString();

    EXPECT_EQ(TextLines(texts[0]), (QStringList{u8("Сравнение индексных файлов"),
                                                u8("Сравниваемый файл: 2026-1"),
                                                u8("Эталонный файл: 2025-4"),
                                                u8("№"),
                                                u8("Код"),
                                                u8("Район"),
                                                u8("Файл"),
                                                u8("Прямые затраты"),
                                                u8("Оплата труда"),
                                                u8("Эксплуатация машин"),
                                                u8("Оплата труда машинистов"),
                                                u8("Материальные ресурсы"),
                                                u8("Материалы П, Р"),
                                                "1",
                                                u8("Е01-01-001-01"),
                                                u8("сравниваемый"),
                                                "7.25",
                                                u8("эталонный"),
                                                "7.00",
                                                "2",
                                                u8("Е01-01-002-01"),
                                                u8("нет в эталоне"),
                                                "8.00"}));
    EXPECT_EQ(TextLines(texts[1]),
              (QStringList{u8("Нормы, в которых используется ресурс"), u8("С101-0001 имя С101-0001"), u8("№"),
                           u8("Код нормы"), u8("Наименование"), "1", u8("Е01-01-001-01"), u8("имя Е01-01-001-01"), "2",
                           u8("Е06-01-002-03"), u8("имя Е06-01-002-03")}));
    EXPECT_EQ(TextLines(texts[2]), (QStringList{u8("Индексы изменения сметной стоимости"),
                                                u8("Код"),
                                                u8("Район"),
                                                u8("Наименование"),
                                                u8("Прямые затраты"),
                                                u8("Оплата труда"),
                                                u8("Эксплуатация машин"),
                                                u8("Оплата труда машинистов"),
                                                u8("Материальные ресурсы"),
                                                u8("Материалы П, Р"),
                                                u8("Индексы по каждой единичной позиции"),
                                                u8("Е01"),
                                                u8("Земляные работы"),
                                                u8("Е01-01-001-01"),
                                                "01",
                                                u8("Разработка грунта"),
                                                "7.25",
                                                "6.10",
                                                u8("ФССЦ-01"),
                                                "02",
                                                u8("Перевозка"),
                                                "3.50"}));
    // The nine captions are shared by both protocol documents. Name, unit and consumption occur
    // twice, once for the compared base and once for the current one.
    const QStringList captions{u8("Код нормы"), u8("Код ресурса (сравниваемая НБ)"), u8("Наименование"), u8("Ед. изм."),
                               u8("Расход"),    u8("Код ресурса (текущая НБ)"),      u8("Наименование"), u8("Ед. изм."),
                               u8("Расход")};
    // Each resource row puts a resource of the compared base beside one of the current base, here
    // 101-0001 beside 101-0002. The second row has no norm code of its own and so starts directly
    // with 101-0003.
    EXPECT_EQ(TextLines(texts[3]),
              QStringList({u8("Протокол сравнения ресурсных частей"), u8("Сравниваемая НБ ГЭСН-2020"), u8("Текущая НБ"),
                           u8("ГЭСН-2022")}) +
                  captions +
                  QStringList({u8("Раздел 1 Земляные работы"), u8("ГЭСН01-01-001-01"), "101-0001", u8("Грунт"),
                               u8("м3"), "1.5", "101-0002", u8("Грунт новый"), u8("м3"), "1.6", "101-0003", u8("Вода"),
                               u8("м3"), "0.2", "101-0003", u8("Вода"), u8("м3"), "0.3"}));
    // With the current half empty, the row ends after the consumption 2, and the title has no line
    // for the current base.
    EXPECT_EQ(TextLines(texts[4]),
              QStringList({u8("Протокол сравнения ресурсных частей"), u8("Сравниваемая НБ ГЭСН-2017")}) + captions +
                  QStringList({u8("ГЭСН02-01-001-01"), "201-0001", u8("Бетон"), u8("м3"), "2"}));
}

} // namespace
