/*
 * Checks that patchXlsx writes texts into chosen cells and leaves the rest of the package alone.
 * The tests share one course: take the parts and the loaded workbook before the patch, patch the
 * file in place, then read both again and compare. Parts are compared byte for byte, while cells
 * are compared with an expected workbook built by applying the same texts to the old one. Further
 * tests look at the compressed form of untouched parts and at refused patches, which must throw
 * and leave file and directory unchanged.
 */
#include "platform/workbook/WorkbookFile.h"

#include "WorkbookTestSupport.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace workbook;
using namespace workbook_test;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

const QByteArray kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Must equal the sheet's part name in xlsxParts, or packageWith replaces nothing.
const QString kSheetPart = QStringLiteral("xl/worksheets/sheet1.xml");

// A package of one sheet whose part is exactly `sheetPart`.
QList<std::pair<QString, QByteArray>> packageWith(const QByteArray& sheetPart)
{
    // The sheet data is left empty, since the whole part is replaced below. The one shared string
    // has index 0, which the cells with t="s" and <v>0</v> refer to.
    QList<std::pair<QString, QByteArray>> parts = xlsxParts({}, "<si><t>общая</t></si>");
    for (auto& [name, content] : parts)
        if (name == kSheetPart)
            content = sheetPart;
    return parts;
}

QByteArray worksheet(const QByteArray& body)
{
    return "<worksheet xmlns=\"" + kMain + "\">" + body + "</worksheet>";
}

// A cell in the form the patch is expected to write: the reference, the kept attributes, then the
// type. `attributes` brings its own leading space, and `text` must already be escaped for XML, as
// both go in unchanged.
QByteArray inlineCell(const char* ref, const char* text, const char* attributes = "")
{
    return QByteArray("<c r=\"") + ref + '"' + attributes + " t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// Compares two packages by position, so a part that moved is a failure even when its content is
// the same. Parts named in `changed` are checked for their place only; their content is up to the
// caller.
void expectPartsAsBefore(const QList<std::pair<QString, QByteArray>>& before,
                         const QList<std::pair<QString, QByteArray>>& after, const QStringList& changed)
{
    // Has to end the helper on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].first, before[i].first) << "the order of the parts";
        if (!changed.contains(before[i].first)) {
            EXPECT_EQ(after[i].second, before[i].second) << before[i].first;
        }
    }
}

// The cells of the book before, with the texts written.
void expectCellsWritten(const Workbook& before, const Workbook& after, const std::vector<CellText>& cells)
{
    ASSERT_EQ(after.sheetCount(), before.sheetCount());
    // A plain copy made cell by cell, so that the expectation comes from the Workbook model and
    // not from the patched file.
    Workbook expected;
    for (int i = 0; i < before.sheetCount(); ++i) {
        Sheet& s = expected.addSheet(before.sheet(i).name());
        before.sheet(i).forEachCell([&](int r, int c, const Value& v) { s.setValue(r, c, v); });
    }
    // Applied in list order, so the last text for a cell wins. Sheets count from 0, rows and
    // columns from 1: {0, 2, 5} is E2 of the first sheet.
    for (const CellText& c : cells)
        expected.sheet(c.sheet).setText(c.row, c.column, c.text);
    for (int i = 0; i < before.sheetCount(); ++i)
        expectSameCells(expected.sheet(i), after.sheet(i));
}

// One patch of a single-sheet package. `before` and `after` are the complete bytes of the sheet
// part, so the expected text also fixes attribute order, quotes and spacing.
struct PatchCase {
    const char* name;
    QByteArray before;
    std::vector<CellText> cells;
    QByteArray after;
};

class XlsxPatchCases : public testing::TestWithParam<PatchCase> {};

} // namespace

// Runs each case through a real file: the sheet part must equal the expected bytes, the other
// parts their old ones, and the reloaded cells the expected workbook.
TEST_P(XlsxPatchCases, OnlyTheWrittenCellsChange)
{
    const PatchCase& c = GetParam();
    SCOPED_TRACE(c.name);
    TempDir dir;
    // The Cyrillic name also takes a path outside ASCII through writing, loading and patching.
    const QString path = dir.file(QStringLiteral("прайс.xlsx"));
    writeZip(path, packageWith(c.before));
    const auto before = readZip(path);
    // Loaded before the patch, because the same path is overwritten by it.
    const auto bookBefore = load(path);

    patchXlsx(path, c.cells);

    const auto after = readZip(path);
    expectPartsAsBefore(before, after, {kSheetPart});
    for (const auto& [name, content] : after) {
        if (name == kSheetPart) {
            // Compared as QString so that a failure prints readable XML.
            EXPECT_EQ(QString::fromUtf8(content), QString::fromUtf8(c.after));
        }
    }
    expectCellsWritten(*bookBefore, *load(path), c.cells);
    // Hidden files are listed too, so a temporary file left beside the workbook would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("прайс.xlsx")}));
}

// A written cell keeps its style, even the quotes of s='5', but loses its formula, old value and
// cm. Ranges grow only where needed: E2 turns spans "1:3" into "1:5", B3 turns dimension A1 into
// A1:B3, and row 9 keeps "2:2". Cells given out of order land in row and column order. A text that
// looks like an escape has its underscore escaped, _x0041_ becoming _x005F_x0041_, so it is not
// read back as "A". Test names use the index, since googletest allows no spaces or punctuation in
// them.
INSTANTIATE_TEST_SUITE_P(
    Sheets, XlsxPatchCases,
    testing::Values(
        PatchCase{"a shared string replaced, its style kept",
                  worksheet("<sheetData><row r=\"1\"><c r=\"A1\" s=\"3\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>2</v></c>"
                            "</row></sheetData>"),
                  {{0, 1, 1, QStringLiteral("С101-0001")}},
                  worksheet("<sheetData><row r=\"1\">" + inlineCell("A1", "С101-0001", " s=\"3\"") +
                            "<c r=\"B1\"><v>2</v></c></row></sheetData>")},
        PatchCase{"a formula and a self-closing cell",
                  worksheet("<sheetData><row r=\"1\"><c r=\"A1\" s=\"2\" t=\"str\" cm=\"1\"><f>B1</f><v>x</v></c>"
                            "<c r=\"B1\" s='5'/></row></sheetData>"),
                  {{0, 1, 1, QStringLiteral("a")}, {0, 1, 2, QStringLiteral("b")}},
                  worksheet("<sheetData><row r=\"1\">" + inlineCell("A1", "a", " s=\"2\"") +
                            inlineCell("B1", "b", " s='5'") + "</row></sheetData>")},
        PatchCase{"new cells in their column order, the spans grown",
                  worksheet("<sheetData><row r=\"2\" spans=\"1:3\"><c r=\"A2\"><v>1</v></c><c r=\"C2\"><v>3</v></c>"
                            "</row></sheetData>"),
                  {{0, 2, 5, QStringLiteral("e")}, {0, 2, 2, QStringLiteral("b")}, {0, 2, 4, QStringLiteral("d")}},
                  worksheet("<sheetData><row r=\"2\" spans=\"1:5\"><c r=\"A2\"><v>1</v></c>" + inlineCell("B2", "b") +
                            "<c r=\"C2\"><v>3</v></c>" + inlineCell("D2", "d") + inlineCell("E2", "e") +
                            "</row></sheetData>")},
        PatchCase{"rows and cells numbered by their place",
                  worksheet("<sheetData><row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row>"
                            "</sheetData>"),
                  {{0, 2, 2, QStringLiteral("x")}, {0, 1, 2, QStringLiteral("y")}},
                  worksheet("<sheetData><row><c><v>1</v></c>" + inlineCell("B1", "y") + "</row><row><c><v>3</v></c>" +
                            inlineCell("B2", "x") + "</row></sheetData>")},
        PatchCase{"new rows in order, a self-closing row opened",
                  worksheet("<sheetData><row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"5\"/>"
                            "<row r=\"9\" spans=\"2:2\"><c r=\"B9\"><v>1</v></c></row></sheetData>"),
                  {{0, 12, 3, QStringLiteral("c")},
                   {0, 3, 1, QStringLiteral("a3")},
                   {0, 1, 1, QStringLiteral("a1")},
                   {0, 5, 1, QStringLiteral("a5")}},
                  worksheet("<sheetData><row r=\"1\">" + inlineCell("A1", "a1") +
                            "</row><row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"3\">" + inlineCell("A3", "a3") +
                            "</row><row r=\"5\">" + inlineCell("A5", "a5") +
                            "</row><row r=\"9\" spans=\"2:2\"><c r=\"B9\"><v>1</v></c></row><row r=\"12\">" +
                            inlineCell("C12", "c") + "</row></sheetData>")},
        PatchCase{"an empty sheet: its dimension grows",
                  worksheet("<dimension ref=\"A1\"/><sheetData/><pageMargins left=\"0.7\"/>"),
                  {{0, 3, 2, QStringLiteral("код")}},
                  worksheet("<dimension ref=\"A1:B3\"/><sheetData><row r=\"3\">" + inlineCell("B3", "код") +
                            "</row></sheetData><pageMargins left=\"0.7\"/>")},
        PatchCase{"prefixed names, a comment, a quoted \">\"",
                  "<?xml version=\"1.0\"?><x:worksheet xmlns:x=\"" + kMain +
                      "\"><x:sheetPr codeName=\"a>b\"/><x:dimension ref=\"A1:B2\"/><x:sheetData>"
                      "<!-- <row r=\"7\"> --><x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c></x:row>"
                      "</x:sheetData></x:worksheet>",
                  {{0, 1, 1, QStringLiteral("z")}, {0, 2, 1, QStringLiteral("w")}},
                  "<?xml version=\"1.0\"?><x:worksheet xmlns:x=\"" + kMain +
                      "\"><x:sheetPr codeName=\"a>b\"/><x:dimension ref=\"A1:B2\"/><x:sheetData>"
                      "<!-- <row r=\"7\"> --><x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>z</x:t></x:is>"
                      "</x:c></x:row><x:row r=\"2\"><x:c r=\"A2\" t=\"inlineStr\"><x:is><x:t>w</x:t></x:is></x:c>"
                      "</x:row></x:sheetData></x:worksheet>"},
        PatchCase{"texts XML and the escapes cannot hold as they are",
                  worksheet("<sheetData/>"),
                  {{0, 1, 1, QStringLiteral("a<b&c>")},
                   {0, 2, 1, QStringLiteral(" спереди")},
                   {0, 3, 1, QStringLiteral("_x0041_")},
                   {0, 4, 1, QStringLiteral("x\ry\u0001")},
                   {0, 5, 1, QStringLiteral("старое")},
                   {0, 5, 1, QStringLiteral("новое")}},
                  worksheet("<sheetData><row r=\"1\">" + inlineCell("A1", "a&lt;b&amp;c&gt;") +
                            "</row><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> спереди</t>"
                            "</is></c></row><row r=\"3\">" +
                            inlineCell("A3", "_x005F_x0041_") + "</row><row r=\"4\">" +
                            inlineCell("A4", "x_x000D_y_x0001_") + "</row><row r=\"5\">" + inlineCell("A5", "новое") +
                            "</row></sheetData>")}),
    [](const testing::TestParamInfo<PatchCase>& info) { return "case" + std::to_string(info.index); });

// The same check on a committed fixture, whose XML was not made by the helpers here.
TEST(XlsxPatch, AWorkbookOfAnotherProgramKeepsEveryOtherByte)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("prices.xlsx"));
    // Works on a copy, as the patch overwrites its file and the fixture is shared.
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("prices.xlsx")), path));
    const auto before = readZip(path);
    const auto bookBefore = load(path);
    // Sheet index 1 is the second sheet. The three cells cover a replaced value, a column not
    // there before and an appended row.
    const std::vector<CellText> cells = {
        {1, 3, 1, QStringLiteral("С101-0002")}, // a number before
        {1, 2, 5, QStringLiteral("С101-0001")}, // a new column
        {1, 8, 1, QStringLiteral("Х02-0129")},  // a new row after the last
    };

    patchXlsx(path, cells);

    const auto after = readZip(path);
    // The part name of the second sheet is found by its changed bytes. Were several parts changed,
    // only the last would be exempt and the comparison below would report the others. Were none
    // changed, the name would stay empty and fail the prefix check.
    QString sheetPart;
    for (int i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i].second != after[i].second)
            sheetPart = before[i].first;
    expectPartsAsBefore(before, after, {sheetPart});
    EXPECT_TRUE(sheetPart.startsWith(u"xl/worksheets/")) << sheetPart;
    expectCellsWritten(*bookBefore, *load(path), cells);
}

// Equal content alone would not show that a part had been packed again, so this test compares the
// compressed size as well as the checksum.
TEST(XlsxPatch, UnchangedPartsAreCopiedCompressedAsTheyWere)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("two.xlsx"));
    Workbook book;
    Sheet& first = book.addSheet(QStringLiteral("Первый"));
    Sheet& second = book.addSheet(QStringLiteral("Второй"));
    // Two hundred rows give both sheets enough data for compression to matter. The second sheet
    // has numbers in column B only, so the later text in A7 is a new cell in an existing row.
    for (int r = 1; r <= 200; ++r) {
        first.setText(r, 1, QStringLiteral("строка %1").arg(r));
        second.setNumber(r, 2, r * 1.5);
    }
    save(book, path);
    // Reads the archive's directory afresh on each call. The CRC is that of the uncompressed
    // content. An archive that cannot be opened gives an empty map.
    const auto stats = [&] {
        std::map<QString, std::pair<zip_uint64_t, zip_uint32_t>> s; // compressed size, CRC
        int err = 0;
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
        for (zip_int64_t i = 0; zip && i < zip_get_num_entries(zip, 0); ++i) {
            zip_stat_t st;
            zip_stat_index(zip, zip_uint64_t(i), 0, &st);
            s[QString::fromUtf8(st.name)] = {st.comp_size, st.crc};
        }
        if (zip)
            zip_discard(zip);
        return s;
    };
    const auto before = stats();

    patchXlsx(path, {{1, 7, 1, QStringLiteral("Х02-0129")}});

    const auto after = stats();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, stat] : before) {
        if (name != u"xl/worksheets/sheet2.xml") {
            EXPECT_EQ(after.at(name), stat) << name;
        }
    }
    // Guards against a patch that did nothing, which would pass the loop above.
    EXPECT_NE(after.at(QStringLiteral("xl/worksheets/sheet2.xml")).second,
              before.at(QStringLiteral("xl/worksheets/sheet2.xml")).second);
    EXPECT_EQ(load(path)->sheet(1).value(7, 1), Value::fromText(QStringLiteral("Х02-0129")));
}

// Covers wrong arguments, damaged content and a missing file, then compares bytes and directory
// listing once, after all the refusals.
TEST(XlsxPatch, ARefusedPatchLeavesTheFileAsItWas)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("p.xlsx"));
    const QString broken = dir.file(QStringLiteral("broken.xlsx"));
    const QString text = dir.file(QStringLiteral("text.xlsx"));
    writeZip(path, packageWith(worksheet("<sheetData/>")));
    // Breaks off inside the start tag of a cell: the zip archive is whole, but its sheet cannot be
    // parsed.
    writeZip(broken, packageWith(worksheet("<sheetData><row r=\"1\"><c r=\"A1\"")));
    ASSERT_TRUE(writeFile(text, "Код;Цена\r\n"));
    // Taken after the three files are written and before the first refusal, so that any later
    // difference comes from a patch.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray bytes = readFile(path);
    const QByteArray brokenBytes = readFile(broken);

    // Expects an Error of the given kind that names the file as it was passed in. Returning
    // normally is recorded as a failure, so a silent success cannot go by.
    const auto expectRefused = [&](const QString& file, const std::vector<CellText>& cells, Error::Kind kind) {
        try {
            patchXlsx(file, cells);
            ADD_FAILURE() << "patched " << file;
        } catch (const Error& e) {
            EXPECT_EQ(int(e.kind()), int(kind)) << e.Message();
            EXPECT_EQ(e.fileName(), file);
        }
    };
    // The package has one sheet, so index 1 is just past the end.
    expectRefused(path, {{1, 1, 1, QStringLiteral("x")}}, Error::Kind::InvalidArgument);
    // The first row beyond the limit.
    expectRefused(path, {{0, kMaxRows + 1, 1, QStringLiteral("x")}}, Error::Kind::InvalidArgument);
    // Columns count from 1, so 0 is refused.
    expectRefused(path, {{0, 1, 0, QStringLiteral("x")}}, Error::Kind::InvalidArgument);
    expectRefused(broken, {{0, 1, 1, QStringLiteral("x")}}, Error::Kind::Unreadable);
    // Plain text under an .xlsx name fails as a zip archive, a step earlier than the broken sheet.
    expectRefused(text, {{0, 1, 1, QStringLiteral("x")}}, Error::Kind::Unreadable);
    expectRefused(dir.file(QStringLiteral("нет.xlsx")), {{0, 1, 1, QStringLiteral("x")}}, Error::Kind::FileNotFound);

    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(readFile(broken), brokenBytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files) << "no file left behind";
    // An empty list is accepted without an error and leaves the bytes of the file identical.
    patchXlsx(path, {});
    EXPECT_EQ(readFile(path), bytes) << "nothing to write";
}
