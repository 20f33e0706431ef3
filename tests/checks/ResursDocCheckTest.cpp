// "Проверка ресурсов отсутствующих в печатном  сборнике" over the hand-made
// collections of fixtures/ (their README lists what each cell shows) on demo
// base G: the codes each document gives, the input warnings, the stops at a
// malformed code and at a document that cannot be read, and the workbook of
// the missing positions against golden/resurs_doc_*.txt (worked out from the
// base's tables by golden/resurs_doc.py), read back by our reader and by
// LibreOffice.
#include "checks/ResursDocCheck.h"

#include "../reportengine/OfficeConversion.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/Desktop.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFile.h"
#include "schema/Schema.h"
#include "support/DemoBaseFixture.h"
#include "support/TestUi.h"

#include <QFile>
#include <QUrl>

#include "support/RequiredTool.h"
#include <gtest/gtest.h>

namespace {

using resursdoc::Kind;
using testing_support::sourceDir;
using testing_support::u8;

QString fixture(const QString& name)
{
    return sourceDir() + QStringLiteral("/tests/checks/fixtures/") + name;
}

std::vector<RtfTables::Table> tablesOf(const QString& name)
{
    QFile f(fixture(name));
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. If
    // the file does not open, the reader gets no bytes and the failure is already recorded.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return RtfTables::Read(f.readAll());
}

// Keeps only the latest value of each call, so a test sees the state in which a run ended and not
// the steps before it. The counter stays at -1 until it is first reported.
class RecordingStatus final : public resursdoc::Status {
public:
    void Process(const QString& text) override { process = text; }
    void Counter(int count) override { counter = count; }
    void Code(const QString& c) override { code = c; }
    QString process, code;
    int counter = -1;
};

// The codes of a fixture read over a column; the message when the run stops.
struct Read {
    QStringList codes;
    QString stop;
};
// The code list is passed by reference, so codes gathered before an exception would still be in
// the result next to its message. A test can thus check both what was read and why reading
// stopped.
Read readCodes(const QString& name, const QString& firstCell, int column, Kind kind)
{
    Read r;
    RecordingStatus status;
    try {
        resursdoc::ReadTables(tablesOf(name), firstCell, column, kind, r.codes, status);
    } catch (const EBaseLocExcept& e) {
        r.stop = e.Message();
    }
    return r;
}

// Codes are expected in document order with repeats kept: Х91-0001 and С102-0001 each come twice
// from one file. A first cell that no table has gives an empty list and no message, so it is not
// an error.
TEST(ResursDocTables, TheCodesEachCollectionGives)
{
    struct Case {
        const char* file;
        const char* firstCell;
        int column;
        Kind kind;
        QStringList codes;
        const char* stop;
    };
    const QList<Case> cases = {
        // Both "Код" tables (one with a non-breaking space, cleaned away), not "Итого".
        {"machines.rtf",
         "Код",
         1,
         Kind::Machines,
         {u8("Х91-0001"), u8("Х91-0002"), u8("Х91-0003"), u8("Х91-0004"), u8("Х01-0101"), u8("Х91-0009"),
          u8("Х91-0001")},
         ""},
        // The cell after a merged pair is column 3 here (the word processor's 2).
        {"machines.rtf", "Код", 3, Kind::Machines, {u8("Х91-0006")}, ""},
        {"machines.rtf", "Код", 4, Kind::Machines, {}, " Код 01-01-001 не соответствует формату"},
        {"machines.rtf", "Итого", 1, Kind::Machines, {u8("Х91-0008")}, ""},
        {"machines.rtf", "Нет такой", 1, Kind::Machines, {}, ""},
        // " Код " is trimmed; "Код" with a non-breaking space is not the same text for materials.
        {"materials.rtf",
         "Код",
         1,
         Kind::Materials,
         {u8("С101-0001"), u8("С101-0002"), u8("С101-0003"), u8("С101-0006"), u8("С102-0001"), u8("С102-0001")},
         ""},
        {"materials.rtf", "Код\u00A0", 1, Kind::Materials, {u8("С101-0007")}, ""},
        {"materials.rtf", "Код", 3, Kind::Materials, {}, " Код 101-000 не соответствует допустиму формату"},
    };
    for (const Case& c : cases) {
        const Read r = readCodes(QString::fromUtf8(c.file), QString::fromUtf8(c.firstCell), c.column, c.kind);
        EXPECT_EQ(r.codes, c.codes) << c.file << " " << c.firstCell << " " << c.column;
        EXPECT_EQ(r.stop, QString::fromUtf8(c.stop)) << c.file << " " << c.column;
    }
}

TEST(ResursDocTables, FirstCellsAsEachKindComparesThem)
{
    // Builds a table of two cells: the first cell under test, then a code that is valid for the
    // kind. Any code in the result therefore means that the first cell was taken as a match.
    const auto table = [](const QString& first, Kind kind) {
        RtfTables::Table t;
        t.cells = {{1, first}, {1, kind == Kind::Machines ? QStringLiteral("910001") : QStringLiteral("101-0001")}};
        return std::vector<RtfTables::Table>{t};
    };
    struct Case {
        QString cell;
        bool machines, materials;
    };
    // Machines go through the stronger cleaning, in which non-breaking spaces vanish and runs of
    // blanks or a line break become one blank. Materials lose only what stands at the ends. Letter
    // case counts for both, so код does not match Код.
    const QList<Case> cases = {
        {u8("Код\r\u0007"), true, true},    // Word's end-of-cell mark
        {u8("Код\u00A0"), true, false},     // the non-breaking space: removed for machines only
        {u8("Шифр  ресурса"), true, false}, // two blanks: made one for machines only
        {u8("Шифр\rресурса"), true, false}, {u8("код"), false, false},
    };
    for (const Case& c : cases) {
        // The text to look for follows the case's first letter: cells beginning with Ш are
        // compared with the two-word heading, the others, the lower-case one included, with Код.
        const QString field = c.cell.startsWith(u'Ш') ? u8("Шифр ресурса") : u8("Код");
        for (const Kind kind : {Kind::Machines, Kind::Materials}) {
            QStringList codes;
            RecordingStatus status;
            try {
                resursdoc::ReadTables(table(c.cell, kind), field, 1, kind, codes, status);
            } catch (const EBaseLocExcept&) {
                // The code in the table is well formed for its kind, so an exception here is a
                // failure of its own and not a cell that did not match.
                ADD_FAILURE() << c.cell.toStdString();
            }
            EXPECT_EQ(!codes.isEmpty(), kind == Kind::Machines ? c.machines : c.materials)
                << c.cell.toStdString() << " " << int(kind);
        }
    }
}

// The base type is checked first: with letter M and nothing else filled in, only the type warning
// appears. On a G base the missing items are gathered into one box, separated by commas, with a
// full stop after the last.
TEST(ResursDocInput, TheWarningsOfAnIncompleteInput)
{
    struct Case {
        QChar letter;
        bool ticked;
        const char* firstCell;
        const char* text; // empty: accepted
        const char* caption;
    };
    const QList<Case> cases = {
        {u'M', true, "Код", "Проверка ресурсов может быть выполнена только для нормативных баз типа ГЭСН",
         "Тип нормативной базы"},
        {u'M', false, "", "Проверка ресурсов может быть выполнена только для нормативных баз типа ГЭСН",
         "Тип нормативной базы"},
        {u'G', false, "",
         "Необходимо определить следующие параметры:\n - исходный файл Microsoft Word,\n - первая ячейка таблицы.\n",
         "Входные параметры"},
        {u'G', false, "Код", "Необходимо определить следующие параметры:\n - исходный файл Microsoft Word.\n",
         "Входные параметры"},
        {u'G', true, "", "Необходимо определить следующие параметры:\n - первая ячейка таблицы.\n",
         "Входные параметры"},
        {u'G', true, "Код", "", ""},
    };
    for (const Case& c : cases) {
        // A new scripted interface for each case, so that the count of shown boxes below covers
        // this case alone.
        testing_support::ScopedScriptedUi ui;
        // An empty text marks the input that must be accepted; for it no box is announced and
        // CheckInput has to return true.
        const bool warned = *c.text != 0;
        if (warned)
            ui.messages.expect(QString::fromUtf8(c.text));
        EXPECT_EQ(resursdoc::CheckInput(c.letter, c.ticked, QString::fromUtf8(c.firstCell)), !warned) << c.text;
        if (warned) {
            ASSERT_EQ(ui.messages.shown().size(), 1);
            EXPECT_EQ(ui.messages.shown()[0].text, QString::fromUtf8(c.text));
            EXPECT_EQ(ui.messages.shown()[0].caption, QString::fromUtf8(c.caption));
            EXPECT_TRUE(ui.messages.shown()[0].taskModal);
        }
    }
}

TEST(ResursDocWorkbook, HeadingsWidthsFontAndLongTexts)
{
    // Longer than a cell text may be here: 300 characters must come out as 252 plus three dots,
    // which is 255.
    const QString longName(300, u'ж');
    // The prices are long double values that have no exact binary form in the case of 0.1, so the
    // checks below also show that the cell reads 0.1 without stray digits.
    std::vector<resursdoc::MissingRow> rows = {{u8("С101-0001"), longName, u8("м3"), 1234.5L, 0.1L}};
    for (const Kind kind : {Kind::Machines, Kind::Materials}) {
        workbook::Workbook book;
        resursdoc::FillWorkbook(book, kind, rows);
        ASSERT_EQ(book.sheetCount(), 1);
        EXPECT_EQ(book.defaultFont().name, QStringLiteral("Verdana"));
        EXPECT_EQ(book.defaultFont().size, 8);
        const workbook::Sheet& s = book.sheet(0);
        const QList<double> widths = {12, 60, 10, 10, 10};
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(s.columnWidth(c).value_or(0), widths[c - 1]) << c;
        // Only the last two headings depend on the kind: for machines they name the machinists'
        // pay and the cost of operation, for materials the wholesale and the estimate price.
        const QStringList heading =
            kind == Kind::Machines
                ? QStringList{u8("Код"), u8("Наименование"), u8("Ед. изм."), u8("Зарплата машинистов"),
                              u8("Стоимость эксплуатации")}
                : QStringList{u8("Код"), u8("Наименование"), u8("Ед. изм."), u8("Оптовая"), u8("Сметная")};
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(s.text(1, c), heading[c - 1]);
        EXPECT_EQ(s.text(2, 2), QString(252, u'ж') + QStringLiteral("..."));
        // Prices have to be stored as numbers; the text checks that follow would pass for a string
        // cell as well.
        EXPECT_EQ(s.value(2, 4).type(), workbook::Value::Type::Number);
        EXPECT_EQ(s.text(2, 4), QStringLiteral("1234.5"));
        EXPECT_EQ(s.text(2, 5), QStringLiteral("0.1"));
    }
    // The two sides of the limit: 255 characters stay whole, and one more cuts the text to 252
    // plus the dots, so the result is again 255.
    EXPECT_EQ(resursdoc::CutCellText(QString(255, u'a')), QString(255, u'a'));
    EXPECT_EQ(resursdoc::CutCellText(QString(256, u'a')), QString(252, u'a') + QStringLiteral("..."));
}

// Takes the place of the system's desktop, so that no program is started. The path is noted before
// the answer is given, so an attempt is recorded even when takes is false and the desktop refuses.
class DesktopRecorder final : public ui::DesktopService {
public:
    bool openUrl(const QUrl& url) override
    {
        opened << url.toLocalFile();
        return takes;
    }
    QStringList opened;
    bool takes = true;
};

// A golden workbook: one row a line, the five cells split by tabs.
QList<QStringList> golden(const QString& name)
{
    QFile f(sourceDir() + QStringLiteral("/tests/checks/golden/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    QList<QStringList> rows;
    // Empty parts are skipped between lines, because of the final line end, but not between tabs,
    // because an empty cell must keep its column.
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
        rows << line.split(u'\t');
    return rows;
}

// The rows below the heading, as cell texts.
QList<QStringList> rowsOf(const workbook::Sheet& s)
{
    QList<QStringList> rows;
    // Rows count from 1 and the first is the heading. Five cells are always taken, so a blank cell
    // still fills its place and the row can be set against a golden one.
    for (int r = 2; r <= s.lastRow(); ++r) {
        QStringList row;
        for (int c = 1; c <= 5; ++c)
            row << s.text(r, c);
        rows << row;
    }
    return rows;
}

// The first three columns are compared as text and the two prices as numbers, since a reader may
// write the same price in another form, such as 1234.50 for 1234.5. The reader name tells in a
// failure which of the callers' sources disagreed.
void expectRows(const QList<QStringList>& actual, const QList<QStringList>& expected, const char* reader)
{
    ASSERT_EQ(actual.size(), expected.size()) << reader;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(actual[i].size(), 5) << reader << " " << i;
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(actual[i][c], expected[i][c]) << reader << " row " << i << " column " << c;
        for (int c = 3; c < 5; ++c)
            EXPECT_EQ(actual[i][c].toDouble(), expected[i][c].toDouble())
                << reader << " row " << i << " " << actual[i][c].toStdString() << " against "
                << expected[i][c].toStdString();
    }
}

class ResursDocRun : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        // The recorder is a member of this fixture, so TearDown takes it out again before it is
        // destroyed; otherwise the interface could be left with a pointer to a dead object.
        ui::installDesktop(&desktop);
        options.plantFaults = false;
        open('G');
    }
    void TearDown() override
    {
        ui::installDesktop(nullptr);
        DemoBaseFixture::TearDown();
    }
    // Calls the check as a user would with base G. The default converter is empty, which is enough
    // for .rtf files; a .doc file needs one passed in.
    QString run(const QStringList& files, Kind kind, int column = 1,
                const resursdoc::DocConverter& convert = resursdoc::DocConverter(),
                const QString& firstCell = u8("Код"))
    {
        resursdoc::RunInput input;
        input.baseLetter = u'G';
        input.files = files;
        input.firstCell = firstCell;
        input.kind = kind;
        input.column = column;
        return resursdoc::Run(*form, input, convert, status);
    }

    DesktopRecorder desktop;
    RecordingStatus status;
};

TEST_F(ResursDocRun, TheMissingMachinesAndMaterialsGoToTheWorkbookThatIsOpened)
{
    // The run goes through the positions table and the region state of the open form. Both are
    // noted here and compared after all the runs, since the check must leave the user's record and
    // region where they were.
    const auto recNo = part<MainWindowState>().O_POZ_Table->RecNo();
    const QString rayon = part<RegionState>().CurRayon.RAYON;
    struct Case {
        QStringList files;
        Kind kind;
        const char* firstCell;
        const char* golden;
    };
    const QList<Case> cases = {
        {{fixture("machines.rtf")}, Kind::Machines, "Код", "resurs_doc_machines.txt"},
        {{fixture("materials.rtf")}, Kind::Materials, "Код", "resurs_doc_materials.txt"},
        // No table begins so: every material is missing.
        {{fixture("materials.rtf")}, Kind::Materials, "Перечень", "resurs_doc_all_materials.txt"},
    };
    QStringList written;
    for (const Case& c : cases) {
        const QString path = run(c.files, c.kind, 1, {}, QString::fromUtf8(c.firstCell));
        ASSERT_FALSE(path.isEmpty()) << c.golden;
        EXPECT_EQ(status.process, u8("Обработка завершена"));
        // Exactly one more opened file than finished runs: each run opens its workbook once, and
        // the list is never cleared between the cases.
        ASSERT_EQ(desktop.opened.size(), written.size() + 1);
        EXPECT_EQ(desktop.opened.last(), path);
        EXPECT_FALSE(written.contains(path)); // each run its own new workbook
        written << path;
        const auto book = workbook::load(path);
        ASSERT_EQ(book->sheetCount(), 1);
        EXPECT_EQ(book->sheet(0).text(1, 1), u8("Код"));
        expectRows(rowsOf(book->sheet(0)), golden(QString::fromUtf8(c.golden)), c.golden);
    }
    EXPECT_EQ(part<MainWindowState>().O_POZ_Table->RecNo(), recNo);
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, rayon);

    // LibreOffice reads the same rows.
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    testing_support::TempDir out;
    QStringList copies;
    for (int i = 0; i < written.size(); ++i) {
        // The copies get distinct plain names in a folder of their own, so the conversion works
        // apart from the workbooks the runs wrote.
        copies << out.file(QStringLiteral("book%1.xlsx").arg(i));
        ASSERT_TRUE(QFile::copy(written[i], copies.last()));
    }
    QString error;
    // In the filter options 9 is the code of the tab and 34 that of the double quote; the
    // splitting and unquoting below depend on these two.
    const QStringList csv =
        office::convert(copies, QStringLiteral("csv:Text - txt - csv (StarCalc):9,34,76"), out.path(), error);
    ASSERT_EQ(csv.size(), copies.size()) << error.toStdString();
    for (int i = 0; i < csv.size(); ++i) {
        QList<QStringList> rows;
        QStringList lines = csv[i].split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        // The heading is taken off here because the golden files hold only the rows below it.
        EXPECT_EQ(lines.takeFirst().trimmed().split(u'\t').first(), u8("Код"));
        for (QString line : lines) {
            line.remove(u'\r');
            QStringList cells = line.split(u'\t');
            // A cell in quotes loses the outer pair, and each doubled quote inside becomes one: "a
            // ""b""" turns into a "b". Without this, a name containing quotes would differ from
            // the golden text.
            for (QString& cell : cells)
                if (cell.startsWith(u'"') && cell.endsWith(u'"'))
                    cell = cell.mid(1, cell.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            rows << cells;
        }
        // The index leads back to the case because the copies were made in the order of the runs,
        // and the runs in the order of the cases.
        expectRows(rows, golden(QString::fromUtf8(cases[i].golden)), "LibreOffice");
    }
}

// The same column 4 that stops ReadTables is used here through the whole run: the exception's
// message becomes a warning box with no caption, the run returns an empty path, and nothing is
// opened.
TEST_F(ResursDocRun, AMalformedCodeStopsTheRunWithoutAWorkbook)
{
    ui.messages.expect(u8(" Код 01-01-001 не соответствует формату"));
    EXPECT_TRUE(run({fixture("machines.rtf")}, Kind::Machines, 4).isEmpty());
    EXPECT_EQ(status.process, u8("Обработка не завершена"));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(ui.messages.shown()[0].caption.isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(ResursDocRun, ADocumentThatCannotBeReadEndsTheRunAtIt)
{
    testing_support::TempDir dir;
    const QString broken = dir.file(QStringLiteral("broken.rtf"));
    ASSERT_TRUE(testing_support::writeFile(broken, "not a document"));
    const QString doc = dir.file(QStringLiteral("collection.doc"));
    ASSERT_TRUE(testing_support::writeFile(doc, QByteArray("\xD0\xCF\x11\xE0", 4)));
    struct Case {
        QString file;
        resursdoc::DocConverter convert;
        const char* box;
    };
    // Plays a conversion that was tried and failed. Its error text is not what the case looks for;
    // the box is the same as for a file that cannot be read.
    const resursdoc::DocConverter failing = [](const QString&, QByteArray&, QString& error) {
        error = QStringLiteral("failed");
        return false;
    };
    // Only a .doc with no converter at all has a box of its own. A missing file, content that is
    // not RTF and a failed conversion share the other one.
    const QList<Case> cases = {
        {dir.file(QStringLiteral("missing.rtf")), {}, "не доступен, возможно он содержит ошибки"},
        {broken, {}, "не доступен, возможно он содержит ошибки"},
        {doc, {}, "не установлена программа преобразования .doc-файлов"},
        {doc, failing, "не доступен, возможно он содержит ошибки"},
    };
    for (const Case& c : cases) {
        ui.messages.expect(QString::fromUtf8(c.box));
        // The documents after it are not read.
        EXPECT_TRUE(run({c.file, fixture("machines.rtf")}, Kind::Machines, 1, c.convert).isEmpty());
        // The status still names the bad file, which shows that the run did not reach the second
        // document. Unlike after a malformed code, no closing text replaces it.
        EXPECT_EQ(status.process, QDir::toNativeSeparators(c.file));
        EXPECT_TRUE(desktop.opened.isEmpty());
    }
    // Every announced box must have been shown by now, one for each case.
    EXPECT_EQ(ui.messages.pending(), 0) << ui.messages.texts().join(u'|').toStdString();
}

TEST_F(ResursDocRun, AConvertedDocIsReadLikeItsRtf)
{
    testing_support::TempDir dir;
    const QString doc = dir.file(QStringLiteral("machines.doc"));
    ASSERT_TRUE(testing_support::writeFile(doc, "stand-in"));
    QStringList asked;
    // The converter answers with the RTF fixture whatever the .doc holds, so the result must equal
    // that of reading the fixture directly. The list of asked files shows that it was called once,
    // with the path as given.
    const resursdoc::DocConverter convert = [&asked](const QString& file, QByteArray& rtf, QString&) {
        asked << file;
        QFile f(fixture(QStringLiteral("machines.rtf")));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        rtf = f.readAll();
        return true;
    };
    const QString path = run({doc}, Kind::Machines, 1, convert);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(asked, QStringList{doc});
    expectRows(rowsOf(workbook::load(path)->sheet(0)), golden(QStringLiteral("resurs_doc_machines.txt")), "doc");
}

TEST_F(ResursDocRun, AWorkbookNoProgramShowsIsNamedInABox)
{
    // The desktop refuses the file, yet the run still counts as finished: the path is returned,
    // the workbook stays on disk with all its rows, and the box ends with the path so that the
    // user can find it.
    desktop.takes = false;
    ui.messages.expect(u8("Не удалось открыть книгу программой по умолчанию"));
    const QString path = run({fixture("materials.rtf")}, Kind::Materials);
    ASSERT_FALSE(path.isEmpty());
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(ui.messages.shown()[0].text.endsWith(QDir::toNativeSeparators(path)));
    EXPECT_EQ(status.process, u8("Обработка завершена"));
    expectRows(rowsOf(workbook::load(path)->sheet(0)), golden(QStringLiteral("resurs_doc_materials.txt")), "kept");
}

// Reading the tables keeps repeated codes, so it is the run that has to treat the gathered codes
// as a set.
TEST_F(ResursDocRun, ACodeInSeveralDocumentsCountsOnce)
{
    // materials.rtf read twice: the same rows as once.
    const QString path = run({fixture("materials.rtf"), fixture("materials.rtf")}, Kind::Materials);
    ASSERT_FALSE(path.isEmpty());
    expectRows(rowsOf(workbook::load(path)->sheet(0)), golden(QStringLiteral("resurs_doc_materials.txt")), "twice");
}

TEST_F(ResursDocRun, APositionsTableThatDoesNotOpenGetsItsBoxAndNoWindow)
{
    // With the file in place the answer is true and no box appears, so the refusal below comes
    // from the renaming alone.
    EXPECT_TRUE(resursdoc::PositionsOpen(*form));
    const QString path = part<MainWindowState>().Base.File(schema::TableId::OPoz).str();
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".away")));
    ui.messages.expect(u8("Ошибка открытия таблицы"));
    EXPECT_FALSE(resursdoc::PositionsOpen(*form));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, u8(" Не удалось открыть таблицу: ") + QDir::toNativeSeparators(path));
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Warning);
    // The table gets its name back before TearDown, so the fixture closes a complete base.
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".away"), path));
}

// The collection saved as .doc by the office program, then read through its
// conversion back to RTF: the RTF the office program writes gives the same
// codes as the hand-made one.
TEST_F(ResursDocRun, ADocTheOfficeProgramSavedIsReadThroughItsConversion)
{
    const resursdoc::DocConverter convert = resursdoc::OfficeConverter();
    // The converter is an empty function when none is available. The test fails in that case and
    // is not skipped, so a missing tool cannot look like a pass.
    if (!convert || office::program().isEmpty())
        FAIL() << "LibreOffice (soffice) is missing (scripts/setup.sh installs it): the test cannot run";
    testing_support::TempDir dir;
    QString error;
    // Both fixtures are saved into the temporary folder under their own base names, which is why
    // the cases below can ask for machines.doc and materials.doc.
    const QStringList saved = office::convert({fixture("machines.rtf"), fixture("materials.rtf")},
                                              QStringLiteral("doc:MS Word 97"), dir.path(), error);
    ASSERT_EQ(saved.size(), 2) << error.toStdString();
    struct Case {
        const char* doc;
        Kind kind;
        const char* golden;
    };
    for (const Case& c : {Case{"machines.doc", Kind::Machines, "resurs_doc_machines.txt"},
                          Case{"materials.doc", Kind::Materials, "resurs_doc_materials.txt"}}) {
        const QString path = run({dir.file(QString::fromUtf8(c.doc))}, c.kind, 1, convert);
        ASSERT_FALSE(path.isEmpty()) << c.doc;
        // The golden files are those of the hand-made RTF, so the trip to .doc and back must not
        // lose or change a single code.
        expectRows(rowsOf(workbook::load(path)->sheet(0)), golden(QString::fromUtf8(c.golden)), c.doc);
    }
}

} // namespace
