/*
 * Checks that workbooks survive the way to a file and back, and that files which cannot be read
 * are refused with the right error. Books built in memory, fixtures and files put together byte by
 * byte in a temporary folder go through save, writeCsv, load, detectFormat and csvOptionsOf; then
 * cells, merges, widths and fonts, or the kind and text of the Error, are compared. Xlsx and CSV
 * are tested in both directions, .xls and the XML spreadsheet format in reading. Rows and columns
 * count from 1, sheets from 0.
 */
#include "platform/workbook/WorkbookFile.h"

#include "WorkbookTestSupport.h"
#include "platform/base/CodePage.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace workbook;
using namespace workbook_test;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Runs f, expecting an Error of that kind that names the file.
template <class F> void expectError(F&& f, Error::Kind kind, const QString& path)
{
    // Coming back from f() is itself the failure. An exception of another type is not caught here
    // and goes on to the test framework, which reports it.
    try {
        f();
        ADD_FAILURE() << "no error for " << path;
    } catch (const Error& e) {
        // Compared as int so that a mismatch prints the two numbers. The path must be both in
        // fileName() and in the text.
        EXPECT_EQ(int(e.kind()), int(kind)) << e.Message();
        EXPECT_EQ(e.fileName(), path);
        EXPECT_TRUE(e.Message().contains(path)) << e.Message();
    }
}

// Builds the book for the round trips: texts with separators, quotes, outer blanks and a line
// break, numbers of very different size, a boolean, a merge and a filled far corner. Several tests
// rest on its layout: the CSV round trip leaves out row 5, and the far cell test needs the second
// sheet to be the active one.
std::unique_ptr<Workbook> sampleBook()
{
    auto book = std::make_unique<Workbook>();
    Sheet& first = book->addSheet(QStringLiteral("Ресурсы"));
    first.setText(1, 1, QStringLiteral("Код"));
    first.setText(1, 2, QStringLiteral("Наименование; \"кавычки\", запятая"));
    first.setText(1, 3, QStringLiteral("  с пробелами  "));
    first.setText(2, 1, QStringLiteral("С101-0001"));
    first.setText(2, 2, QStringLiteral("строка 1\nстрока 2"));
    first.setNumber(2, 3, 1234.5);
    first.setNumber(2, 4, -0.125);
    first.setNumber(3, 3, 1e20);
    first.setValue(3, 4, Value::fromBoolean(true));
    first.setText(3, 1, QString(300, u'я'));
    // "_x0041_" reads as the xlsx escape for "A", and U+0001 may not stand in XML 1.0. Both have
    // to be escaped on writing, or the text comes back changed or the file cannot be parsed.
    first.setText(5, 2, QStringLiteral("_x0041_ и \u0001"));
    first.setColumnWidth(1, 20);
    first.setColumnWidth(2, 50);
    // First row, first column, last row, last column: A4 to C4. The text set next goes into the
    // top left cell of the merge.
    first.addMerge({4, 1, 4, 3});
    first.setText(4, 1, QStringLiteral("объединено"));
    Sheet& second = book->addSheet(QStringLiteral("Второй лист"));
    // The last cell a sheet can have, with nothing but A1 filled before it. Code that walked the
    // whole grid instead of the filled cells would hardly finish.
    second.setNumber(kMaxRows, kMaxColumns, 7);
    second.setText(1, 1, QStringLiteral("Ω"));
    book->setActiveSheet(1);
    book->setDefaultFont({QStringLiteral("Verdana"), 8});
    return book;
}

} // namespace

TEST(WorkbookXlsx, WrittenWorkbookReadsBack)
{
    TempDir dir;
    const auto book = sampleBook();
    const QString path = dir.file(QStringLiteral("книга.xlsx"));
    save(*book, path);
    EXPECT_EQ(detectFormat(path), Format::Xlsx);
    const auto back = load(path);

    ASSERT_EQ(back->sheetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back->sheet(i).name(), book->sheet(i).name());
        expectSameCells(book->sheet(i), back->sheet(i));
    }
    EXPECT_EQ(back->activeSheet(), 1);
    EXPECT_EQ(back->defaultFont(), (Font{QStringLiteral("Verdana"), 8}));
    const Sheet& s = back->sheet(0);
    // A width may come back slightly changed, hence the tolerance. A missing width is taken as 0
    // and so fails the comparison.
    EXPECT_NEAR(s.columnWidth(1).value_or(0), 20, 0.01);
    EXPECT_NEAR(s.columnWidth(2).value_or(0), 50, 0.01);
    // A column whose width was not set has to stay without one, rather than come back with a
    // default.
    EXPECT_FALSE(s.columnWidth(3).has_value());
    EXPECT_EQ(s.merges(), QList<CellRange>({{4, 1, 4, 3}}));
    EXPECT_EQ(back->sheet(1).lastRow(), kMaxRows);
    EXPECT_EQ(back->sheet(1).lastColumn(), kMaxColumns);
}

TEST(WorkbookXlsx, FailedWriteKeepsTheOldFile)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("old.xlsx"));
    ASSERT_TRUE(writeFile(path, "old content"));
    Workbook book;
    // A cell of an xlsx file holds at most 32767 characters, so the save fails because of the
    // content although the folder can be written.
    book.addSheet(QStringLiteral("A")).setText(1, 1, QString(40000, u'x')); // longer than a cell holds
    expectError([&] { save(book, path); }, Error::Kind::WriteFailed, path);
    EXPECT_EQ(readFile(path), QByteArray("old content"));
    // Hidden files are listed too, so a temporary file left beside the target by the failed save
    // would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.xlsx"}));
}

TEST(WorkbookXlsx, SaveRefusesOtherFormatsAndMissingFolders)
{
    TempDir dir;
    Workbook book;
    book.addSheet(QStringLiteral("A"));
    // The ending of the name decides: the book itself could be written, but "book.xls", "book.xml"
    // and a name without an ending are refused.
    for (const char* name : {"book.xls", "book.xml", "book"})
        expectError([&] { save(book, dir.file(QString::fromLatin1(name))); }, Error::Kind::Unsupported,
                    dir.file(QString::fromLatin1(name)));
    // The folder "нет" does not exist and save does not create it, so this is a failed write and
    // not an unsupported format.
    const QString missing = dir.file(QStringLiteral("нет/book.xlsx"));
    expectError([&] { save(book, missing); }, Error::Kind::WriteFailed, missing);
}

// The same workbook saved by another program in each format it reads.
class WorkbookFixture : public testing::TestWithParam<const char*> {};

TEST_P(WorkbookFixture, ReadsWorkbookMadeByAnotherProgram)
{
    const QString path = fixture(QString::fromLatin1(GetParam()));
    const auto book = load(path);
    ASSERT_EQ(book->sheetCount(), 3);
    EXPECT_EQ(book->sheet(0).name(), QStringLiteral("Титул"));
    EXPECT_EQ(book->sheet(1).name(), QStringLiteral("Цены"));
    EXPECT_EQ(book->sheet(2).name(), QStringLiteral("Пусто"));
    EXPECT_EQ(book->sheet(0).text(1, 1), QStringLiteral("Прайс-лист на 01.01.2024"));

    const Sheet& prices = book->sheet(1);
    const std::tuple<int, int, const char16_t*> texts[] = {
        {1, 1, u"Код"},  {1, 2, u"Наименование"}, {1, 3, u"Ед."},
        {1, 4, u"Цена"}, {2, 1, u"С101-0001"},    {2, 2, u"Бетон \"М200\" & щебень"},
        {2, 3, u"м3"},   {6, 4, u"конец"},
    };
    for (const auto& [r, c, text] : texts) {
        // The type is checked besides the text, so that a code or a heading read as some other
        // kind of value does not pass.
        EXPECT_EQ(prices.value(r, c).type(), Value::Type::Text) << cellName(r, c);
        EXPECT_EQ(prices.text(r, c), QString::fromUtf16(text)) << cellName(r, c);
    }
    EXPECT_EQ(prices.value(2, 4), Value::fromNumber(1234.5));
    // A code made of digits alone is a number in these files, unlike "С101-0001" one row above.
    EXPECT_EQ(prices.value(3, 1), Value::fromNumber(1010002));
    EXPECT_EQ(prices.value(3, 4), Value::fromNumber(-0.125));
    EXPECT_TRUE(prices.value(3, 2).isEmpty());
    EXPECT_EQ(prices.text(3, 3).trimmed(), QStringLiteral("т"));
    // .xls booleans arrive as numbers.
    const Value a6 = prices.value(6, 1);
    EXPECT_TRUE(a6 == Value::fromBoolean(true) || a6 == Value::fromNumber(1)) << a6.toText();
    // Cell D6 sets both limits, the last row and the last column. The sheet without cells gives 0,
    // not 1.
    EXPECT_EQ(prices.lastRow(), 6);
    EXPECT_EQ(prices.lastColumn(), 4);
    EXPECT_EQ(book->sheet(2).lastRow(), 0);
}

// One run for each file name. A file added here must hold the same three sheets, since the body of
// the test has no case for a single format; the boolean in A6 is the one place that allows two
// forms.
INSTANTIATE_TEST_SUITE_P(Formats, WorkbookFixture, testing::Values("prices.xlsx", "prices.xls", "prices.xml"));

// Holds the .xlsx and .xml readers to merges, true booleans and column widths. The .xls file is
// not asked for these, which is why they are checked apart from the common test.
TEST(WorkbookFixtures, FormatDetailsKeptByEachReader)
{
    const auto xlsx = load(fixture(QStringLiteral("prices.xlsx")));
    EXPECT_EQ(xlsx->activeSheet(), 1);
    EXPECT_EQ(xlsx->sheet(0).merges(), QList<CellRange>({{1, 1, 1, 3}}));
    EXPECT_EQ(xlsx->sheet(1).value(6, 1), Value::fromBoolean(true));
    // The widths are compared with each other, not with fixed numbers. If both were missing, 0 > 0
    // would fail.
    EXPECT_GT(xlsx->sheet(1).columnWidth(2).value_or(0), 2 * xlsx->sheet(1).columnWidth(1).value_or(0));

    const auto xml = load(fixture(QStringLiteral("prices.xml")));
    EXPECT_EQ(xml->sheet(0).merges(), QList<CellRange>({{1, 1, 1, 3}}));
    EXPECT_EQ(xml->sheet(1).value(6, 1), Value::fromBoolean(true));
    EXPECT_GT(xml->sheet(1).columnWidth(2).value_or(0), 2 * xml->sheet(1).columnWidth(1).value_or(0));
}

TEST(WorkbookXlsx, HandMadePackages)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("hand.xlsx"));
    // Row 2 starts at B2, so its next two cells fall in C2 and D2. The row without a number
    // becomes row 3, its cells run from A3 to E3, and the reference H3 then jumps to column 8. The
    // values 0 and 1 of the t="s" cells are positions, counted from 0, in the shared strings of
    // the second argument.
    writeZip(path, xlsxParts(
                       // cells and rows without references follow the ones before them
                       "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c>"
                       "<c t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c></row>"
                       "<row><c t=\"b\"><v>0</v></c><c t=\"e\"><v>#N/A</v></c><c t=\"str\"><f>A1</f><v>формула</v></c>"
                       "<c><v>2.5E-3</v></c><c t=\"n\"/><c r=\"H3\" s=\"1\"><v>42</v></c></row>",
                       "<si><t>x_x000D_y</t></si>"
                       "<si><r><t>бо</t></r><r><rPr><b/></rPr><t>гатый</t></r><rPh><t>фонетика</t></rPh></si>"));
    const auto book = load(path);
    const Sheet& s = book->sheet(0);
    // _x000D_ is the escape for a carriage return and has to be decoded, not kept as seven
    // characters.
    EXPECT_EQ(s.value(2, 2), Value::fromText(QStringLiteral("x\ry")));
    // The formatted runs "бо" and "гатый" are joined. The phonetic run after them is a reading
    // aid, not part of the text.
    EXPECT_EQ(s.value(2, 3), Value::fromText(QStringLiteral("богатый")));
    EXPECT_EQ(s.value(2, 4), Value::fromText(QStringLiteral("inline")));
    EXPECT_EQ(s.value(3, 1), Value::fromBoolean(false));
    // An error value such as #N/A is read as an empty cell; the formula cell next to it gives its
    // stored result.
    EXPECT_TRUE(s.value(3, 2).isEmpty());
    EXPECT_EQ(s.value(3, 3), Value::fromText(QStringLiteral("формула")));
    EXPECT_EQ(s.value(3, 4), Value::fromNumber(0.0025));
    EXPECT_TRUE(s.value(3, 5).isEmpty());
    EXPECT_EQ(s.value(3, 8), Value::fromNumber(42));
    EXPECT_EQ(s.lastRow(), 3);
}

TEST(WorkbookXlsx, AFormulaWithoutItsStoredResultIsAnEmptyCell)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("formulas.xlsx"));
    // Three forms of a missing result: an empty element, a self-closed one and one holding a
    // blank. None may be taken for a malformed number, which would make the whole book unreadable.
    writeZip(path, xlsxParts("<row r=\"1\"><c r=\"A1\"><f>2*3</f><v></v></c><c r=\"B1\"><f>2*3</f><v/></c>"
                             "<c r=\"C1\" t=\"n\"><f>1+1</f><v> </v></c><c r=\"D1\"><v>7</v></c></row>"
                             "<row r=\"2\"><c r=\"A2\"><f>A1</f><v>6</v></c></row>"));
    const auto book = load(path);
    const Sheet& s = book->sheet(0);
    for (int column : {1, 2, 3})
        EXPECT_TRUE(s.value(1, column).isEmpty()) << column;
    EXPECT_EQ(s.value(1, 4), Value::fromNumber(7)) << "the cells after it are read";
    EXPECT_EQ(s.value(2, 1), Value::fromNumber(6)) << "a stored result is the value";

    // A value that is no number names its cell.
    const QString bad = dir.file(QStringLiteral("bad-number.xlsx"));
    // Unlike a blank, this text stops the load. The message has to give both the text and the
    // cell, so that a user can find it in a large sheet.
    writeZip(bad, xlsxParts("<row r=\"3\"><c r=\"B3\"><v>1.2.3</v></c></row>"));
    try {
        load(bad);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("число \"1.2.3\" в ячейке B3"))) << e.Message();
    }
}

TEST(WorkbookXlsx, CorruptPackagesAreUnreadable)
{
    TempDir dir;
    struct Case {
        const char* name;
        QByteArray sheet;
        QByteArray strings;
    };
    // Each case breaks one rule. The first closes a row while its cell is open. Indexes 5 and -1
    // lie outside a table of one string. XFE is column 24 * 676 + 6 * 26 + 5 = 16385, one past the
    // last, XFD. Rows count from 1, so 0 is refused, as is 1048577, one past the last row. "abc"
    // is no number.
    const Case cases[] = {
        {"bad-xml", "<row r=\"1\"><c r=\"A1\"><v>1</v></row>", {}},
        {"string-index", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>", "<si><t>a</t></si>"},
        {"negative-index", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>-1</v></c></row>", "<si><t>a</t></si>"},
        {"cell-ref", "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", {}},
        {"row-number", "<row r=\"0\"><c><v>1</v></c></row>", {}},
        {"row-too-far", "<row r=\"1048577\"><c><v>1</v></c></row>", {}},
        {"number", "<row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>", {}},
    };
    for (const Case& c : cases) {
        const QString path = dir.file(QString::fromLatin1(c.name) + QStringLiteral(".xlsx"));
        writeZip(path, xlsxParts(c.sheet, c.strings));
        expectError([&] { load(path); }, Error::Kind::Unreadable, path);
    }

    // A package whose workbook names a sheet part that is missing.
    const QString missingPart = dir.file(QStringLiteral("missing-part.xlsx"));
    // The workbook part still lists the sheet after its part is removed. Such a book must be
    // refused, not loaded with an empty sheet.
    auto parts = xlsxParts("");
    parts.removeIf([](const auto& p) { return p.first.startsWith(u"xl/worksheets/"); });
    writeZip(missingPart, parts);
    expectError([&] { load(missingPart); }, Error::Kind::Unreadable, missingPart);

    // A zip that holds no workbook (a text document, say).
    const QString notBook = dir.file(QStringLiteral("document.xlsx"));
    // The archive itself is sound, so the answer is Unsupported and not Unreadable.
    writeZip(notBook, {{"word/document.xml", "<document/>"}});
    expectError([&] { load(notBook); }, Error::Kind::Unsupported, notBook);

    // Truncated copies of a real workbook.
    const QByteArray whole = readFile(fixture(QStringLiteral("prices.xlsx")));
    // Ten bytes still begin like a zip, so the file is taken for a damaged package and not for an
    // unknown format. Taking 30 bytes off the end removes the zip's closing record, which is at
    // least 22 bytes long and is needed to find the parts.
    for (qsizetype size : {qsizetype(10), whole.size() / 2, whole.size() - 30}) {
        const QString cut = dir.file(QStringLiteral("cut%1.xlsx").arg(size));
        ASSERT_TRUE(writeFile(cut, whole.left(size)));
        expectError([&] { load(cut); }, Error::Kind::Unreadable, cut);
    }
}

TEST(WorkbookXlsx, APartThatUnpacksPastTheLimitIsRefused)
{
    EXPECT_EQ(ReadLimits().maxPartSize, qint64(512) * 1024 * 1024);
    TempDir dir;
    // About 1.4 MB of sheet XML that packs into a tenth of it.
    QByteArray rows;
    // A row takes about 47 bytes, so 30000 rows make about 1.4 MB: above the limit of 1 MB set
    // first and below the 2 MB set after it.
    for (int r = 1; r <= 30000; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    const QString path = dir.file(QStringLiteral("big.xlsx"));
    writeZip(path, xlsxParts(rows));
    // On disk the book is far below the limit, so the refusal can come from the unpacked size
    // alone.
    ASSERT_LT(QFileInfo(path).size(), 256 * 1024);

    ReadLimits small;
    small.maxPartSize = qint64(1) << 20;
    try {
        load(path, small);
        ADD_FAILURE() << "read past the limit";
    } catch (const Error& e) {
        EXPECT_EQ(int(e.kind()), int(Error::Kind::TooLarge)) << e.Message();
        // The whole message is compared: it names the file, the part inside it and the limit, here
        // 1 << 20 bytes shown as 1 МБ.
        EXPECT_EQ(e.Message(), QStringLiteral("Файл \"%1\" слишком велик для чтения: часть xl/worksheets/sheet1.xml "
                                              "в распакованном виде больше 1 МБ.")
                                   .arg(path));
    }
    ReadLimits enough;
    enough.maxPartSize = qint64(2) << 20;
    EXPECT_EQ(load(path, enough)->sheet(0).lastRow(), 30000);
    EXPECT_EQ(load(path)->sheet(0).lastRow(), 30000) << "the default limit";
}

// A book of sheets, each sheet part's XML the given bytes of blanks between its
// elements: blanks pack into a thousandth of their size or less.
QString blankSheetsBook(const QString& path, const QList<qint64>& blanks)
{
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray rels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray sheets, relations;
    QList<std::pair<QString, QByteArray>> parts;
    // The number i ties the pieces together: the sheet's name and id, the relation rId that the
    // workbook uses and the name of the part. It starts at 1, hence blanks[i - 1].
    for (int i = 1; i <= blanks.size(); ++i) {
        const QByteArray n = QByteArray::number(i);
        sheets += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relations += "<Relationship Id=\"rId" + n + "\" Type=\"" + rels + "/worksheet\" Target=\"worksheets/sheet" + n +
                     ".xml\"/>";
        parts.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i),
                      "<worksheet " + ns + "><sheetData>" + QByteArray(blanks[i - 1], ' ') +
                          "<row r=\"1\"><c r=\"A1\"><v>" + n + "</v></c></row></sheetData></worksheet>"});
    }
    // Each prepend goes in front of the one before, so the archive begins with _rels/.rels, then
    // the workbook, its relations and at last the sheets. A reader follows the same chain: root
    // relation, workbook, rId, sheet part.
    parts.prepend({"xl/_rels/workbook.xml.rels",
                   "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                       relations + "</Relationships>"});
    parts.prepend({"xl/workbook.xml", "<workbook " + ns + "><sheets>" + sheets + "</sheets></workbook>"});
    parts.prepend(
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" +
                            rels + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"});
    writeZip(path, parts);
    return path;
}

TEST(WorkbookXlsx, ABookThatUnpacksFarPastItsSizeIsRefused)
{
    // The ratio counts once a size is past the floor: a book is refused for it when it is both
    // over 64 MB and over 100 times its packed size. The cases below rest on these defaults.
    EXPECT_EQ(ReadLimits().ratioFloor, qint64(64) << 20);
    EXPECT_EQ(ReadLimits().maxRatio, 100);
    TempDir dir;
    const qint64 mb = qint64(1) << 20;
    // Compares the full message, so a refusal for another reason, though of the same kind, does
    // not pass.
    auto refused = [](const QString& path, const ReadLimits& limits, const QString& why) {
        try {
            load(path, limits);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(int(e.kind()), int(Error::Kind::TooLarge)) << e.Message();
            EXPECT_EQ(e.Message(), QStringLiteral("Файл \"%1\" слишком велик для чтения: %2.").arg(path, why));
        }
    };

    // One part of 70 MB packed into well under 0.7 MB: past 64 MB and 100 times
    // its packed size, though below the 512 MB of a part.
    const QString part = blankSheetsBook(dir.file(QStringLiteral("part.xlsx")), {70 * mb});
    // A hundredth of 70 MB is 716.8 KB. A file below 700 KB therefore proves that the part is
    // packed more than 100 times.
    ASSERT_LT(QFileInfo(part).size(), 700 * 1024);
    refused(part, {},
            QStringLiteral("часть xl/worksheets/sheet1.xml в распакованном виде больше 64 МБ и более чем в 100 раз "
                           "больше сжатой"));

    // The same part with the archive stating 1 KB for it (local header and
    // central directory): refused while it is read.
    {
        QByteArray bytes = readFile(part);
        const QByteArray name = "xl/worksheets/sheet1.xml";
        // The name stands uncompressed in two places: after the 30 fixed bytes of the local header
        // and after the 46 of the central directory entry. The unpacked size is at offset 22 in
        // the first and 24 in the second. The bytes 00 04 00 00 are 1024 with the lowest byte
        // first. Four bytes replace four, so later offsets stay valid.
        for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1)) {
            const bool central = bytes.mid(at - 46, 4) == QByteArray("PK\x01\x02", 4);
            const bool local = bytes.mid(at - 30, 4) == QByteArray("PK\x03\x04", 4);
            // A find at any other place stops the test, since the four bytes written next would
            // damage something else.
            ASSERT_TRUE(central || local);
            const qsizetype size = central ? at - 46 + 24 : at - 30 + 22;
            bytes.replace(size, 4, QByteArray("\x00\x04\x00\x00", 4));
        }
        const QString lying = dir.file(QStringLiteral("lying.xlsx"));
        ASSERT_TRUE(writeFile(lying, bytes));
        // Read in blocks, the part reaches 64 MB exactly as the book passes
        // it: either may be named.
        try {
            load(lying);
            ADD_FAILURE() << "read past its stated size";
        } catch (const Error& e) {
            EXPECT_EQ(int(e.kind()), int(Error::Kind::TooLarge)) << e.Message();
            // The text breaks off at "сжат" on purpose: "сжатой" of the message about a part and
            // "сжатых" of the one about the book both begin with it.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("больше 64 МБ и более чем в 100 раз больше сжат")))
                << e.Message();
        }
    }

    // Parts of 30 MB each, none past 64 MB: two (60 MB) load, three (90 MB,
    // packed into well under 0.9 MB) are past 64 MB and 100 times together.
    const QString two = blankSheetsBook(dir.file(QStringLiteral("two.xlsx")), {30 * mb, 30 * mb});
    // 60 MB stay below the floor of 64 MB, so the book loads although its blanks are packed far
    // more than 100 times.
    EXPECT_EQ(load(two)->sheetCount(), 2);
    const QString three = blankSheetsBook(dir.file(QStringLiteral("three.xlsx")), {30 * mb, 30 * mb, 30 * mb});
    // A hundredth of 90 MB is 921.6 KB, so a file below 900 KB is past the ratio as a whole.
    ASSERT_LT(QFileInfo(three).size(), 900 * 1024);
    refused(three, {},
            QStringLiteral("части книги в распакованном виде вместе больше 64 МБ и более чем в 100 раз больше сжатых"));

    // The sum over the book: three parts of 0.9 MB under a limit of 1 MB a
    // part and 2 MB a book, no ratio asked.
    ReadLimits sum;
    // A part of 900 KB passes the 1024 KB allowed for a part. Three make 2700 KB: over the 2048 KB
    // of the first book limit, under the 3072 KB of the second. The floor of 1 << 40 bytes keeps
    // the ratio out of play.
    sum.maxPartSize = mb;
    sum.maxBookSize = 2 * mb;
    sum.ratioFloor = qint64(1) << 40;
    const QString small = blankSheetsBook(dir.file(QStringLiteral("sum.xlsx")), {900 * 1024, 900 * 1024, 900 * 1024});
    refused(small, sum, QStringLiteral("части книги в распакованном виде вместе больше 2 МБ"));
    sum.maxBookSize = 3 * mb;
    EXPECT_EQ(load(small, sum)->sheetCount(), 3);
}

TEST(WorkbookXlsx, DamagedCompressedDataIsUnreadable)
{
    TempDir dir;
    QByteArray bytes = readFile(fixture(QStringLiteral("prices.xlsx")));
    // Flip bytes inside the compressed data of the first part (after its local header).
    for (int i = 200; i < 260; ++i)
        bytes[i] = char(bytes[i] ^ 0x5A);
    const QString path = dir.file(QStringLiteral("damaged.xlsx"));
    ASSERT_TRUE(writeFile(path, bytes));
    // The directory at the end of the zip is untouched, so the parts can still be listed; the
    // damage shows when the changed data is unpacked or checked.
    expectError([&] { load(path); }, Error::Kind::Unreadable, path);
}

TEST(WorkbookDetect, FormatsAndRefusals)
{
    TempDir dir;
    struct Case {
        const char* name;
        QByteArray content;
        // Empty for a file that must be refused, and then error gives the kind; with a format set,
        // error is not looked at.
        std::optional<Format> format;
        Error::Kind error;
    };
    // A byte order mark and blanks before the XML declaration must not hide the format, though a
    // strict XML parser objects to such blanks.
    const QByteArray ssml = "\xEF\xBB\xBF  <?xml version=\"1.0\"?>\n<Workbook "
                            "xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"/>";
    // Content goes before the ending: the same XML is recognised as .xml and as .xls, and an
    // encrypted package is told by its streams although it is named .xlsx. In a compound document
    // the stream "Workbook" or "Book" makes it a workbook, "WordDocument" does not. The ending
    // matters for plain text: an empty .csv is a valid table, an empty .xlsx is unreadable.
    const Case cases[] = {
        {"a.xml", ssml, Format::SpreadsheetMl, {}},
        {"a.xls", ssml, Format::SpreadsheetMl, {}},
        {"a.csv", "a;b\r\n", Format::Csv, {}},
        {"a.txt", "a,b\r\n", Format::Csv, {}},
        {"empty.csv", "", Format::Csv, {}},
        {"book.xls", compoundDocument({"Workbook"}), Format::Xls, {}},
        {"book5.xls", compoundDocument({"Book"}), Format::Xls, {}},
        {"secret.xlsx", compoundDocument({"EncryptionInfo", "EncryptedPackage"}), std::nullopt, Error::Kind::Encrypted},
        {"letter.xls", compoundDocument({"WordDocument"}), std::nullopt, Error::Kind::Unsupported},
        {"other.xml", "<?xml version=\"1.0\"?><root/>", std::nullopt, Error::Kind::Unsupported},
        {"random.xlsx", "\x01\x02\x03 not a workbook", std::nullopt, Error::Kind::Unsupported},
        {"empty.xlsx", "", std::nullopt, Error::Kind::Unreadable},
    };
    for (const Case& c : cases) {
        const QString path = dir.file(QString::fromLatin1(c.name));
        ASSERT_TRUE(writeFile(path, c.content));
        if (c.format) {
            EXPECT_EQ(int(detectFormat(path)), int(*c.format)) << c.name;
        } else {
            expectError([&] { detectFormat(path); }, c.error, path);
        }
    }
    const QString missing = dir.file(QStringLiteral("нет.xlsx"));
    expectError([&] { load(missing); }, Error::Kind::FileNotFound, missing);
    // A folder exists but is no file to read, so it is reported like a missing one.
    expectError([&] { load(dir.path()); }, Error::Kind::FileNotFound, dir.path());
}

TEST(WorkbookXls, TruncatedWorkbookIsUnreadable)
{
    TempDir dir;
    const QByteArray whole = readFile(fixture(QStringLiteral("prices.xls")));
    // The header of a compound document takes 512 bytes, so 600 keep the header and little else;
    // half of the file keeps more of its structure.
    for (qsizetype size : {qsizetype(600), whole.size() / 2}) {
        const QString path = dir.file(QStringLiteral("cut%1.xls").arg(size));
        ASSERT_TRUE(writeFile(path, whole.left(size)));
        try {
            load(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const Error& e) {
            // Two kinds are allowed, so expectError, which takes one, does not fit. Depending on
            // the cut, the damage is noticed while reading, or no workbook stream is found at all.
            EXPECT_TRUE(e.kind() == Error::Kind::Unreadable || e.kind() == Error::Kind::Unsupported) << e.Message();
            EXPECT_TRUE(e.Message().contains(path));
        }
    }
}

TEST(WorkbookSpreadsheetMl, PlacementOfRowsAndCells)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("table.xml"));
    // In the first row the merge covers A to C, so the next cell is D1, and Index 7 then moves on
    // to G1. The empty row with Span 2 stands for rows 2 to 4, which puts the next one at row 5;
    // the last gives its own number, 10. MergeDown 1 joins D5 and D6. The column with Index 2 and
    // Span 1 sets the width of columns 2 and 3.
    ASSERT_TRUE(writeFile(path, R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet"
  xmlns:x="urn:schemas-microsoft-com:office:excel" xmlns:html="http://www.w3.org/TR/REC-html40">
 <ExcelWorkbook xmlns="urn:schemas-microsoft-com:office:excel"><ActiveSheet>1</ActiveSheet></ExcelWorkbook>
 <Styles><Style ss:ID="Default" ss:Name="Normal"><Font ss:FontName="Arial Cyr" ss:Size="9"/></Style></Styles>
 <Worksheet ss:Name="Первый"><Table/></Worksheet>
 <Worksheet ss:Name="Второй">
  <Table>
   <Column ss:Index="2" ss:Span="1" ss:Width="56.25"/>
   <Row>
    <Cell ss:MergeAcross="2"><Data ss:Type="String">шапка</Data></Cell>
    <Cell><Data ss:Type="Number">4</Data></Cell>
    <Cell ss:Index="7"><Data ss:Type="Number">7.5</Data></Cell>
   </Row>
   <Row ss:Span="2"/>
   <Row>
    <Cell><ss:Data ss:Type="String" xmlns="http://www.w3.org/TR/REC-html40"><B>жир</B>ный</ss:Data></Cell>
    <Cell><Data ss:Type="Boolean">0</Data></Cell>
    <Cell><Data ss:Type="Error">#DIV/0!</Data></Cell>
    <Cell ss:MergeDown="1"><Data ss:Type="DateTime">2024-01-02T00:00:00.000</Data></Cell>
   </Row>
   <Row ss:Index="10"><Cell ss:Index="2"><Data ss:Type="String">  последняя  </Data></Cell></Row>
  </Table>
 </Worksheet>
</Workbook>)"));
    const auto book = load(path);
    ASSERT_EQ(book->sheetCount(), 2);
    // ActiveSheet counts from 0 in the file too, so 1 is the second sheet.
    EXPECT_EQ(book->activeSheet(), 1);
    EXPECT_EQ(book->defaultFont(), (Font{QStringLiteral("Arial Cyr"), 9}));
    const Sheet& s = book->sheet(1);
    EXPECT_EQ(s.text(1, 1), QStringLiteral("шапка"));
    EXPECT_EQ(s.value(1, 4), Value::fromNumber(4));
    EXPECT_EQ(s.value(1, 7), Value::fromNumber(7.5));
    // The marked-up text is in the HTML namespace; its tags are dropped and the pieces joined to
    // one word.
    EXPECT_EQ(s.text(5, 1), QStringLiteral("жирный"));
    EXPECT_EQ(s.value(5, 2), Value::fromBoolean(false));
    EXPECT_TRUE(s.value(5, 3).isEmpty());
    // A date stays the text that the file holds and is not turned into a number.
    EXPECT_EQ(s.text(5, 4), QStringLiteral("2024-01-02T00:00:00.000"));
    EXPECT_EQ(s.text(10, 2), QStringLiteral("  последняя  "));
    EXPECT_EQ(s.merges(), QList<CellRange>({{1, 1, 1, 3}, {5, 4, 6, 4}}));
    // 56.25 points are 56.25 * 96 / 72 = 75 pixels, a width of 10 characters.
    EXPECT_NEAR(s.columnWidth(2).value_or(0), 10, 0.01); // 75 pixels
    EXPECT_NEAR(s.columnWidth(3).value_or(0), 10, 0.01);
    EXPECT_FALSE(s.columnWidth(1).has_value());
    EXPECT_EQ(s.lastRow(), 10);
    EXPECT_EQ(s.lastColumn(), 7);
}

TEST(WorkbookSpreadsheetMl, BrokenFilesAreUnreadable)
{
    TempDir dir;
    const QByteArray head = "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                            "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">";
    // In order: a file that ends inside a row; row 0, though rows count from 1; column 16385, one
    // past the last; a number with a decimal comma; two sheet names that differ in case alone; and
    // a sheet name with a colon, which is not allowed. Each makes the whole file unreadable,
    // instead of being skipped or mended.
    const QByteArray cases[] = {
        head + "<Worksheet ss:Name=\"A\"><Table><Row><Cell><Data ss:Type=\"String\">x</Data></Cell>",
        head + "<Worksheet ss:Name=\"A\"><Table><Row ss:Index=\"0\"/></Table></Worksheet></Workbook>",
        head + "<Worksheet ss:Name=\"A\"><Table><Row><Cell ss:Index=\"16385\"/></Row></Table></Worksheet></Workbook>",
        head + "<Worksheet ss:Name=\"A\"><Table><Row><Cell><Data ss:Type=\"Number\">1,5</Data></Cell></Row>"
               "</Table></Worksheet></Workbook>",
        head + "<Worksheet ss:Name=\"A\"/><Worksheet ss:Name=\"a\"/></Workbook>",
        head + "<Worksheet ss:Name=\"a:b\"/></Workbook>",
    };
    int n = 0;
    for (const QByteArray& content : cases) {
        const QString path = dir.file(QStringLiteral("broken%1.xml").arg(++n));
        ASSERT_TRUE(writeFile(path, content));
        expectError([&] { load(path); }, Error::Kind::Unreadable, path);
    }
}

TEST(WorkbookCsv, WrittenSheetReadsBackAsTexts)
{
    TempDir dir;
    const auto book = sampleBook();
    book->setActiveSheet(0);
    struct Case {
        QChar separator;
        CsvOptions::Encoding encoding;
    };
    for (const Case& c : {Case{u';', CsvOptions::Encoding::Utf8Bom}, Case{u',', CsvOptions::Encoding::Windows1251}}) {
        // 1251 holds neither "Ω" nor U+0001: write the first sheet without them.
        Workbook copy;
        Sheet& sheet = copy.addSheet(QStringLiteral("x"));
        book->sheet(0).forEachCell([&](int r, int col, const Value& v) {
            if (r != 5)
                sheet.setValue(r, col, v);
        });
        const QString path = dir.file(QStringLiteral("данные.csv"));
        // The third option is the sheet to write, counted from 0.
        writeCsv(copy, path, {c.separator, c.encoding, 0});
        const QByteArray bytes = readFile(path);
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.encoding == CsvOptions::Encoding::Utf8Bom);
        EXPECT_TRUE(bytes.endsWith("\r\n"));

        const auto back = load(path);
        ASSERT_EQ(back->sheetCount(), 1);
        // CSV has no place for a sheet name, so the reader takes the file's name without its
        // ending.
        EXPECT_EQ(back->sheet(0).name(), QStringLiteral("данные"));
        int cells = 0;
        sheet.forEachCell([&](int r, int col, const Value& v) {
            ++cells;
            // CSV keeps no types: the number 1234.5 and the boolean come back as the texts that
            // toText() gives for them.
            EXPECT_EQ(back->sheet(0).value(r, col), Value::fromText(v.toText())) << cellName(r, col);
        });
        // Counts down what was counted up above. Zero at the end means that the file brought no
        // cells beyond those written, which the comparison by itself would not show.
        back->sheet(0).forEachCell([&](int, int, const Value&) { --cells; });
        EXPECT_EQ(cells, 0);
    }
}

TEST(WorkbookCsv, FarCellsAndSingleCells)
{
    TempDir dir;
    const auto book = sampleBook();
    const QString far = dir.file(QStringLiteral("far.csv"));
    writeCsv(*book, far); // the active sheet: "Ω" in A1, 7 in the last cell of the sheet
    // An empty row may cost its line end of 2 bytes, and just the last row needs separators up to
    // the far column. Padding each row to the full width would take about kMaxRows * kMaxColumns
    // bytes.
    EXPECT_LT(readFile(far).size(), 2 * kMaxRows + kMaxColumns + 100);
    const auto back = load(far);
    EXPECT_EQ(back->sheet(0).text(1, 1), QStringLiteral("Ω"));
    EXPECT_EQ(back->sheet(0).text(kMaxRows, kMaxColumns), QStringLiteral("7"));

    Workbook one;
    one.addSheet(QStringLiteral("A")).setText(1, 1, QStringLiteral("x"));
    const QString single = dir.file(QStringLiteral("single.csv"));
    writeCsv(one, single, {u';', CsvOptions::Encoding::Windows1251, 0});
    EXPECT_EQ(readFile(single), QByteArray("x\r\n"));
}

TEST(WorkbookCsv, ReadsSeparatorsEncodingsAndLineEnds)
{
    TempDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<QStringList> rows;
    };
    // The separator is judged outside quotes: "a,b,c";d is split at the semicolon. A doubled quote
    // stands for one quote, and a line break inside quotes stays as it is. CR, LF and CRLF each
    // end a row, and a blank line counts as one. Without a byte order mark, bytes that are valid
    // UTF-8 are read as such and others as code page 1251.
    const Case cases[] = {
        {"semicolon.csv", "a;b,c;\"d;e\"\r\n1;2", {{"a", "b,c", "d;e"}, {"1", "2"}}},
        {"comma.csv", "a,\"b;c\",\"x\"\"y\"\n,z\n", {{"a", "b;c", "x\"y"}, {"", "z"}}},
        {"quoted-separators.csv", "\"a,b,c\";d\r\n", {{"a,b,c", "d"}}},
        {"cr.csv", "a;b\rc;d\r", {{"a", "b"}, {"c", "d"}}},
        {"multiline.csv", "\"строка 1\r\nстрока 2\";x\r\n", {{"строка 1\r\nстрока 2", "x"}}},
        {"blank-line.csv", "a\r\n\r\nb\r\n", {{"a"}, {}, {"b"}}},
        {"cp1251.csv", CodePage::toAnsi(u"Цена;руб.\r\n"), {{"Цена", "руб."}}},
        {"utf8-no-bom.csv", QByteArray("Цена;руб."), {{"Цена", "руб."}}},
        {"bom.csv", QByteArray("\xEF\xBB\xBF") + QByteArray("Цена,руб."), {{"Цена", "руб."}}},
    };
    for (const Case& c : cases) {
        const QString path = dir.file(QString::fromLatin1(c.name));
        ASSERT_TRUE(writeFile(path, c.bytes));
        const auto book = load(path);
        const Sheet& s = book->sheet(0);
        // Catches a lost blank line, which the loop below cannot: its list of cells is empty, so
        // nothing would be compared for that row.
        EXPECT_EQ(s.lastRow(), c.rows.size()) << c.name;
        for (int r = 0; r < c.rows.size(); ++r)
            for (int col = 0; col < c.rows[r].size(); ++col)
                EXPECT_EQ(s.text(r + 1, col + 1), c.rows[r][col]) << c.name << ' ' << cellName(r + 1, col + 1);
    }
}

TEST(WorkbookCsv, TextsCodePage1251CannotHoldFail)
{
    TempDir dir;
    Workbook book;
    // Code page 1251 has no "²". Row 2, column 3 is C2, the name the message must give.
    book.addSheet(QStringLiteral("A")).setText(2, 3, QStringLiteral("m²"));
    const QString path = dir.file(QStringLiteral("a.csv"));
    try {
        writeCsv(book, path, {u';', CsvOptions::Encoding::Windows1251, -1});
        ADD_FAILURE() << "written";
    } catch (const Error& e) {
        EXPECT_EQ(int(e.kind()), int(Error::Kind::WriteFailed));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("C2"))) << e.Message();
    }
    // The failure must leave no file behind, neither an empty one nor one cut off at the bad cell.
    EXPECT_FALSE(QFile::exists(path));
    expectError(
        [&] {
            // The book has one sheet, so sheet 3 does not exist. That is a wrong argument, told
            // apart from a failed write.
            writeCsv(book, path, {u';', CsvOptions::Encoding::Utf8Bom, 3});
        },
        Error::Kind::InvalidArgument, path);
}

TEST(WorkbookCsv, AFileWrittenBackKeepsItsSeparatorAndEncoding)
{
    TempDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        QChar separator;
        CsvOptions::Encoding encoding;
        QByteArray written; // after "Код" is put into C1
    };
    // Line ends are not kept: the LF of utf8.csv comes back as CRLF, and a missing last one is
    // added. Plain ASCII bytes do not tell the encoding, so ascii.csv is given UTF-8 with a byte
    // order mark, which lets the Cyrillic text added to it be written and recognised later.
    const Case cases[] = {
        {"ansi.csv", CodePage::toAnsi(u"Цена,руб.\r\n"), u',', CsvOptions::Encoding::Windows1251,
         CodePage::toAnsi(u"Цена,руб.,Код\r\n")},
        {"bom.csv", "\xEF\xBB\xBF" + QStringLiteral("Цена;руб.").toUtf8(), u';', CsvOptions::Encoding::Utf8Bom,
         "\xEF\xBB\xBF" + QStringLiteral("Цена;руб.;Код\r\n").toUtf8()},
        {"utf8.csv", QStringLiteral("Цена;руб.\n").toUtf8(), u';', CsvOptions::Encoding::Utf8,
         QStringLiteral("Цена;руб.;Код\r\n").toUtf8()},
        {"ascii.csv", "a,b\r\n", u',', CsvOptions::Encoding::Utf8Bom,
         "\xEF\xBB\xBF" + QStringLiteral("a,b,Код\r\n").toUtf8()},
    };
    for (const Case& c : cases) {
        const QString path = dir.file(QString::fromLatin1(c.name));
        ASSERT_TRUE(writeFile(path, c.bytes));
        // Has to be asked before writeCsv replaces the file, since the options are found from its
        // bytes; the loaded book is not what supplies them here.
        const CsvOptions options = csvOptionsOf(path);
        EXPECT_EQ(options.separator, c.separator) << c.name;
        EXPECT_EQ(int(options.encoding), int(c.encoding)) << c.name;
        auto book = load(path);
        book->sheet(0).setText(1, 3, QStringLiteral("Код"));
        writeCsv(*book, path, options);
        EXPECT_EQ(readFile(path), c.written) << c.name;
    }
    // A missing file is an error here too, rather than a reason to return default options.
    expectError([&] { csvOptionsOf(dir.file(QStringLiteral("нет.csv"))); }, Error::Kind::FileNotFound,
                dir.file(QStringLiteral("нет.csv")));
}
