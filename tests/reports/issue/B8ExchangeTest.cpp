// The collection release program's side of the exchange folder: info.txt read
// back as the editor writes it, the contents list, the exit codes with their
// log line, and the workbook read by an XML parser (QXmlStreamReader).
#include "reports/issue/B8Exchange.h"

#include "reports/collections/ReleaseReaders.h"

#include "platform/base/CodePage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

// Checks the way from the text files of the exchange folder to the workbook, the region file and
// the log. The helpers write and read raw bytes, because the code page and line ends are part of
// what is compared. The readers of info.txt and oglavl.txt are tested alone first; the B8Run tests
// then call b8::Run on a temporary folder with a stub pricer, whose fixed rates give the expected
// rows. SetUp leaves a complete input, and a failure test spoils one part of it, or the pricer, to
// reach one exit code.
void writeExchangeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A missing file reads as empty, so tests that need a file to be absent ask QFileInfo::exists
// instead.
QByteArray readExchangeBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// info.txt of 22 items: the headings as the editor writes them (typed in
// TForm1IssueFilesTest byte for byte), values given.
QByteArray infoFile(std::map<int, QByteArray> values)
{
    QByteArray out;
    for (int i = 0; i < b8::InfoHeadings().size(); ++i) {
        // The map is keyed by item number from 1, the headings by index from 0. An item not in the
        // map is written as "0". Values go out unconverted, so text beyond ASCII must already be
        // in the OEM code page.
        const auto v = values.find(i + 1);
        out += CodePage::toOem(b8::InfoHeadings()[i]) + "\r\n" + (v == values.end() ? QByteArray("0") : v->second) +
               "\r\n";
    }
    return out;
}

// Items 2, 11, 12 and 14 to 19 are left out and so become "0" in the file. Tests copy this map and
// change one item to get a file with a single wrong value.
std::map<int, QByteArray> goodValues()
{
    return {{1, "/smr/"}, {3, "/nb/DEMO_G/"},         {4, "G"},   {5, "01"},        {6, "01"},       {7, "1"},
            {8, "1"},     {9, CodePage::toOem(u"Е")}, {10, "01"}, {13, "2.500000"}, {20, "2 10 11"}, {21, "1"},
            {22, "1"}};
}

// Cells of every row of the workbook's one sheet, and the page-break rows.
struct Sheet {
    // One entry per sheet row, holding the texts of its Data elements; a cell without Data adds
    // nothing, so an index here is not always a column number.
    std::vector<QStringList> rows;
    std::vector<int> breaks;
};

// Two different elements are called Row: the sheet's own, known by the spreadsheet namespace, and
// the number inside a RowBreak. A file that cannot be opened gives an empty Sheet, which the
// callers' size checks catch.
Sheet readSheet(const QString& path)
{
    Sheet s;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return s;
    QXmlStreamReader x(&f);
    bool inBreak = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"Row" && x.namespaceUri() == u"urn:schemas-microsoft-com:office:spreadsheet")
            s.rows.emplace_back();
        else if (x.name() == u"Data")
            s.rows.back() << x.readElementText();
        else if (x.name() == u"RowBreak")
            inBreak = true;
        else if (x.name() == u"Row" && inBreak) {
            s.breaks.push_back(x.readElementText().toInt());
            // Cleared so that one RowBreak yields one number.
            inBreak = false;
        }
    }
    // The loop also ends at an XML error, so without this check a broken workbook would look like
    // a short one.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return s;
}

// Stands in for the base with two known rates. Another code gives nullopt, which b8::Run must
// report as a rate not found.
class StubPricer : public b8::RatePricer {
public:
    bool openFails = false;
    b8::Info opened;
    bool Open(const b8::Info& info, QString& reason) override
    {
        // Kept before the failure is decided, so a test can see what b8::Run passed on in either
        // case.
        opened = info;
        if (openFails)
            reason = QStringLiteral("Нет базы");
        return !openFails;
    }
    std::optional<b8::Rate> Price(const QString& kod) override
    {
        // The figures agree with each other: 100 + 1000.25 + 134.25 = 1234.5, with 80 outside the
        // sum. The second resource has an empty price, to reach the output for a missing one.
        if (kod == u"Е01-01-001-02")
            return b8::Rate{
                kod,
                QStringLiteral("Разработка грунта"),
                QStringLiteral("1000 м3"),
                1234.5,
                100,
                1000.25,
                80,
                134.25,
                12.5,
                7.75,
                {{QStringLiteral("С101-0012"), QStringLiteral("Щебень"), QStringLiteral("м3"), 2, 50.5},
                 {QStringLiteral("С101-0013"), QStringLiteral("Песок"), QStringLiteral("м3"), 0.00125, {}}}};
        // No resources and whole numbers: one rate row alone, and a check that costs still get two
        // decimals.
        if (kod == u"Е01-01-002-01")
            return b8::Rate{kod, QStringLiteral("Засыпка"), QStringLiteral("100 м3"), 10, 10, 0, 0, 0, 1, 0, {}};
        return std::nullopt;
    }
};

class B8Run : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        smr = dir.path() + u'/';
        // The paths are joined as plain strings, so both folders must end in a slash.
        exchange = smr + QStringLiteral("RAB/SBOR_PRN/");
        ASSERT_TRUE(QDir().mkpath(exchange));
        writeExchangeBytes(exchange + QStringLiteral("info.txt"), infoFile(goodValues()));
        // Unlike info.txt, info.ini and the contents list are in the ANSI code page. The Name
        // given here becomes the first row of the workbook.
        writeExchangeBytes(exchange + QStringLiteral("info.ini"),
                           "[Sbornik]\r\nName=" + CodePage::toAnsi(u"Земляные работы") + "\r\nNumber=01\r\n");
        // Two tables with one rate each, and both kinds of break mark between them, so that the
        // tests see how two marks in one place are treated.
        writeExchangeBytes(exchange + QStringLiteral("oglavl.txt"),
                           CodePage::toAnsi(u"; @ - разрыв при печати для тех. частей\r\n; # - разрыв при печати\r\n"
                                            u"T Таблица 01-01-001 Разработка\r\nN Е01-01-001-02\r\n#\r\n"
                                            u"@ 3\r\nT Таблица 01-01-002 Засыпка\r\nN Е01-01-002-01\r\n"));
    }
    QString log() const { return CodePage::fromAnsi(readExchangeBytes(exchange + QStringLiteral("b8.log"))); }
    QTemporaryDir dir;
    QString smr, exchange;
    StubPricer pricer;
};

} // namespace

TEST(B8Info, ReadsTheItemsTheEditorWrites)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/info.txt");
    writeExchangeBytes(path, infoFile(goodValues()));
    QString reason;
    const std::optional<b8::Info> info = b8::ReadInfo(path, reason);
    ASSERT_TRUE(info) << reason.toStdString();
    EXPECT_EQ(info->base, QStringLiteral("/nb/DEMO_G/"));
    EXPECT_EQ(info->rayon, QStringLiteral("01"));
    EXPECT_EQ(info->poyas, QStringLiteral("1"));
    EXPECT_EQ(info->letter, QStringLiteral("Е"));
    EXPECT_DOUBLE_EQ(info->percent, 2.5);
    EXPECT_TRUE(info->c4);
    EXPECT_FALSE(info->x40);
    EXPECT_TRUE(info->colon);
    EXPECT_TRUE(info->hyphen);
    EXPECT_EQ(info->versions, QStringLiteral("2 10 11"));
}

TEST(B8Info, MalformedFilesAreRefusedWithTheirReason)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/info.txt");
    const QByteArray good = infoFile(goodValues());
    QByteArray wrongHeading = good;
    // Only the heading changes and the value stays good, so the refusal must come from comparing
    // the heading text.
    wrongHeading.replace(CodePage::toOem(u"5. Rayon"), "5. Region");
    std::map<int, QByteArray> badFlag = goodValues();
    // A flag may be 0 or 1; 2 must be refused, not taken as true.
    badFlag[22] = "2";
    std::map<int, QByteArray> noRegion = goodValues();
    noRegion[5] = " ";
    // Each case spoils one thing, and the reason must be the fixed text followed by the path. For
    // "43 lines" the search starts before the final line end, finds the one before it and cuts
    // behind that, which drops the last of the 44 lines, the value of item 22.
    const struct {
        const char* what;
        std::optional<QByteArray> bytes; // none: no file
        const char* reason;
    } cases[] = {
        {"no file", std::nullopt, "Не найден файл: "},
        {"43 lines", good.left(good.lastIndexOf("\r\n", good.size() - 3) + 2), "Неполный файл параметров: "},
        {"heading 5", wrongHeading, "Неверный заголовок пункта 5 в файле: "},
        {"flag 22", infoFile(badFlag), "Неверное значение в файле: "},
        {"no region", infoFile(noRegion), "Неверное значение в файле: "},
    };
    for (const auto& c : cases) {
        // Removed each time, so the case without bytes really meets a missing file.
        QFile::remove(path);
        if (c.bytes)
            writeExchangeBytes(path, *c.bytes);
        QString reason;
        EXPECT_FALSE(b8::ReadInfo(path, reason)) << c.what;
        EXPECT_EQ(reason, QString::fromUtf8(c.reason) + path) << c.what;
    }
}

TEST(B8Oglavl, EntriesBreaksAndCodes)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/oglavl.txt");
    // The N lines belong to the entry above them, and a break mark to the entry that follows. Nine
    // lines thus give four entries: R, T, T and S.
    writeExchangeBytes(path, CodePage::toAnsi(u"; comment\r\nR Раздел 1\r\nT Таблица 1\r\nN Е01-01-001-01\r\n"
                                              u"N Е01-01-001-02\r\n#\r\nT Таблица 2\r\n@ 3\r\nS Сборник\r\n"));
    QString reason;
    const auto entries = b8::ReadOglavl(path, reason);
    ASSERT_TRUE(entries) << reason.toStdString();
    ASSERT_EQ(entries->size(), 4u);
    EXPECT_EQ((*entries)[0].kind, QStringLiteral("R"));
    EXPECT_EQ((*entries)[0].name, QStringLiteral("Раздел 1"));
    EXPECT_TRUE((*entries)[0].codes.isEmpty());
    EXPECT_EQ((*entries)[1].codes, QStringList({QStringLiteral("Е01-01-001-01"), QStringLiteral("Е01-01-001-02")}));
    EXPECT_FALSE((*entries)[1].breakBefore);
    EXPECT_TRUE((*entries)[2].breakBefore) << "the '#' after table 1";
    EXPECT_TRUE((*entries)[3].breakBefore) << "'@ 3'";
    EXPECT_EQ((*entries)[3].kind, QStringLiteral("S"));

    // The N line comes first here, so there is no entry to hold its code and the whole file is
    // refused.
    writeExchangeBytes(path, "N E01-01-001-01\r\nT x\r\n");
    EXPECT_FALSE(b8::ReadOglavl(path, reason)) << "a rate before any entry";
    EXPECT_FALSE(reason.isEmpty());
}

TEST_F(B8Run, WritesTheWorkbookOfEveryRateAndItsResources)
{
    ASSERT_EQ(b8::Run(smr, pricer), b8::Done) << log().toStdString();
    EXPECT_EQ(pricer.opened.rayon, QStringLiteral("01"));
    EXPECT_FALSE(QFileInfo::exists(exchange + QStringLiteral("b8.log")));
    EXPECT_EQ(QDir(smr + QStringLiteral("RAB")).entryList(QDir::Files), QStringList{QStringLiteral("gesnnorm.xls")})
        << "no temporary file beside the workbook";
    const Sheet s = readSheet(smr + QStringLiteral("RAB/gesnnorm.xls"));
    // Title, column headings, first table, its rate and two resources, second table, its rate: 1 +
    // 1 + 1 + 1 + 2 + 1 + 1 = 8.
    ASSERT_EQ(s.rows.size(), 8u);
    EXPECT_EQ(s.rows[0], QStringList{QStringLiteral("Земляные работы")});
    EXPECT_EQ(s.rows[1].size(), 10);
    EXPECT_EQ(s.rows[2], QStringList{QStringLiteral("Таблица 01-01-001 Разработка")});
    EXPECT_EQ(s.rows[3], QStringList({"Е01-01-001-02", "Разработка грунта", "1000 м3", "1234.50", "100.00", "1000.25",
                                      "80.00", "134.25", "12.50", "7.75"}));
    // 2 x 50.50 = 101.00; the sand has no price: "-" with item 22 on; a
    // consumption keeps its decimals (up to seven), its trailing zeros not.
    EXPECT_EQ(s.rows[4], QStringList({"С101-0012", "Щебень", "м3", "2", "50.50", "101.00"}));
    EXPECT_EQ(s.rows[5], QStringList({"С101-0013", "Песок", "м3", "0.00125", "-", "-"}));
    EXPECT_EQ(s.rows[6], QStringList{QStringLiteral("Таблица 01-01-002 Засыпка")});
    EXPECT_EQ(s.rows[7][0], QStringLiteral("Е01-01-002-01"));
    // One break (the "#" and "@ 3" lines between the tables) after row 6.
    EXPECT_EQ(s.breaks, std::vector<int>{6});
}

// The region file of the run, byte for byte (worked out by hand from the
// stub's rates), and as the sectioned reader of printed collections takes it
// with the contents list: each table, its measure and its norms.
TEST_F(B8Run, WritesTheRegionFileTheReadersTake)
{
    ASSERT_EQ(b8::Run(smr, pricer), b8::Done) << log().toStdString();
    const QString path = exchange + QStringLiteral("T01.txt");
    // The table name is rebuilt with the letter and a full stop, and the measure line repeats the
    // unit of the table's rate. Costs have two decimals, while labour and consumption drop
    // trailing zeros (12.5, 1, 0). For the sand, price and cost stay empty, where the workbook
    // shows "-".
    EXPECT_EQ(
        readExchangeBytes(path),
        CodePage::toOem(u"K\tТАБЛИЦА Е01-01-001. Разработка\r\n"
                        u"#\t\tИЗМЕРИТЕЛЬ: 1000 м3\r\n"
                        u"P\tЕ01-01-001-02\tРазработка грунта\t1000 м3\t1234.50\t100.00\t1000.25\t80.00\t134.25\t0"
                        u"\t12.5\t7.75\r\n"
                        u"R\tС101-0012\tЩебень\tм3\t50.50\t101.00\t\t\t2\r\n"
                        u"R\tС101-0013\tПесок\tм3\t\t\t\t\t0.00125\r\n"
                        u"K\tТАБЛИЦА Е01-01-002. Засыпка\r\n"
                        u"#\t\tИЗМЕРИТЕЛЬ: 100 м3\r\n"
                        u"P\tЕ01-01-002-01\tЗасыпка\t100 м3\t10.00\t10.00\t0.00\t0.00\t0.00\t0\t1\t0\r\n"));
    // The bytes above hold no break lines, so the two break kinds expected below must come from
    // oglavl.txt in the same folder.
    nsPrintSbor::TMakeSborRazd reader(path, false);
    ASSERT_TRUE(reader.Ok());
    const nsPrintSbor::TRazdSbornik& c = reader.GetSbornik();
    using namespace nsPrintSbor;
    std::vector<EType> kinds;
    for (const TLineSbornik& line : c)
        kinds.push_back(line.Kind);
    // The breaks of the contents list stand between the tables.
    ASSERT_EQ(kinds,
              (std::vector<EType>{eTable, eNorma, ResourceKind, ResourceKind, eKindHash, eTechBreak, eTable, eNorma}));
    EXPECT_EQ(QString(c[0].Values.at(1)), QStringLiteral("ТАБЛИЦА Е01-01-001. Разработка"));
    // The K line and the measure line after it become one table line in the reader, the measure
    // under a key of its own.
    EXPECT_EQ(QString(c[0].Values.at(MeasureKey)), QStringLiteral("ИЗМЕРИТЕЛЬ: 1000 м3"));
    EXPECT_EQ(QString(c[1].Values.at(1)), QStringLiteral("Е01-01-001-02"));
    // The keys count the tab-separated fields after the leading letter: 1 is the code, 4 the first
    // cost. In a resource line the consumption is field 8, behind the empty ones.
    EXPECT_EQ(QString(c[1].Values.at(4)), QStringLiteral("1234.50"));
    EXPECT_EQ(QString(c[3].Values.at(8)), QStringLiteral("0.00125"));
    EXPECT_EQ(QString(c[7].Values.at(11)), QStringLiteral("0"));
}

// Names in the region file: a character code page 866 lacks, and the one
// it keeps as byte 0xCD (which the readers turn into "Н"), are written "?".
TEST(B8RegionFile, NoByteCDAndUnknownCharactersAsQuestionMarks)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/T1.txt");
    b8::Rate rate{QStringLiteral("Е1-1"), QStringLiteral("Труба ═ 10 €"), QStringLiteral("м"), 1, 0, 0, 0, 0, 0, 0, {}};
    // An entry of kind R is written as an "A" line with its name unchanged and gets no measure
    // line, unlike a table.
    ASSERT_TRUE(b8::WriteRegionFile(path, {{QStringLiteral("R"), QStringLiteral("Раздел"), false, {rate}}}));
    const QByteArray bytes = readExchangeBytes(path);
    EXPECT_FALSE(bytes.contains('\xCD'));
    EXPECT_EQ(bytes,
              CodePage::toOem(u"A\tРаздел\r\nP\tЕ1-1\tТруба ? 10 ?\tм\t1.00\t0.00\t0.00\t0.00\t0.00\t0\t0\t0\r\n"));
}

// The word for table is dropped in either case together with its number and a full stop after it.
// Without a number the name stays whole, as does a name that does not start with that word.
TEST(B8RegionFile, TableTitles)
{
    const struct {
        const char16_t* name;
        const char16_t* title;
    } cases[] = {
        {u"Таблица 01-01-001. Разработка грунта", u"Разработка грунта"},
        {u"ТАБЛИЦА 2 Засыпка", u"Засыпка"},
        {u"Таблица без номера", u"Таблица без номера"},
        {u"Разработка", u"Разработка"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(b8::TableTitle(QString::fromUtf16(c.name)), QString::fromUtf16(c.title));
}

// The steps share one folder and build on each other: each puts right what the one before spoiled,
// so that only the new fault can decide the exit code. The log is compared whole, which also shows
// that a run replaces the line of the previous one.
TEST_F(B8Run, ExitCodesAndTheirLogLine)
{
    // A stale workbook of an earlier run stays only when the run succeeds.
    QFile::remove(exchange + QStringLiteral("info.txt"));
    EXPECT_EQ(b8::Run(smr, pricer), b8::BadInput);
    EXPECT_EQ(log(), QStringLiteral("Не найден файл: ") + exchange + QStringLiteral("info.txt\r\n"));
    EXPECT_FALSE(QFileInfo::exists(smr + QStringLiteral("RAB/gesnnorm.xls")));

    writeExchangeBytes(exchange + QStringLiteral("info.txt"), infoFile(goodValues()));
    pricer.openFails = true;
    EXPECT_EQ(b8::Run(smr, pricer), b8::BadBase);
    EXPECT_EQ(log(), QStringLiteral("Нет базы\r\n"));
    pricer.openFails = false;

    // Plain ASCII, including the Latin E, so no conversion is needed; the stub does not know the
    // code, and a missing rate counts as a bad base.
    writeExchangeBytes(exchange + QStringLiteral("oglavl.txt"), "T x\r\nN E99-99-999-99\r\n");
    EXPECT_EQ(b8::Run(smr, pricer), b8::BadBase);
    EXPECT_EQ(log(), QStringLiteral("Расценка не найдена в базе: E99-99-999-99\r\n"));

    // The list is valid again, so the callback's true, the request to stop, is the only reason
    // left for the failure.
    writeExchangeBytes(exchange + QStringLiteral("oglavl.txt"), CodePage::toAnsi(u"T x\r\nN Е01-01-002-01\r\n"));
    EXPECT_EQ(b8::Run(smr, pricer, [] { return true; }), b8::BadInput) << "cancelled";
    EXPECT_EQ(log(), QStringLiteral("Выпуск прерван\r\n"));
    EXPECT_FALSE(QFileInfo::exists(smr + QStringLiteral("RAB/gesnnorm.xls")));

    // The workbook's place taken by a folder: the write fails.
    ASSERT_TRUE(QDir().mkpath(smr + QStringLiteral("RAB/gesnnorm.xls")));
    // Removed first, so a T01.txt found after the run could only have been left by it.
    QFile::remove(exchange + QStringLiteral("T01.txt"));
    EXPECT_EQ(b8::Run(smr, pricer), b8::WriteFailed);
    EXPECT_TRUE(log().startsWith(QStringLiteral("Ошибка при записи в файл: ")));
    EXPECT_FALSE(QFileInfo::exists(exchange + QStringLiteral("T01.txt"))) << "nor the region file";
    // The folder must go before the last run can put a file in its place. The log of the failed
    // run is still there, which gives the final check something to prove.
    QDir(smr + QStringLiteral("RAB/gesnnorm.xls")).removeRecursively();
    EXPECT_EQ(b8::Run(smr, pricer), b8::Done);
    EXPECT_FALSE(QFileInfo::exists(exchange + QStringLiteral("b8.log"))) << "a run that succeeds leaves no log";
}

// The region file's place taken by a folder: the run fails and leaves no
// workbook behind.
TEST_F(B8Run, ARegionFileThatCannotBeWrittenLeavesNoWorkbook)
{
    // The counterpart of the blocked workbook in the test above: whichever output cannot be
    // written, the other must not remain.
    ASSERT_TRUE(QDir().mkpath(exchange + QStringLiteral("T01.txt")));
    EXPECT_EQ(b8::Run(smr, pricer), b8::WriteFailed);
    EXPECT_EQ(log(), QStringLiteral("Ошибка при записи в файл: ") + exchange + QStringLiteral("T01.txt\r\n"));
    EXPECT_FALSE(QFileInfo::exists(smr + QStringLiteral("RAB/gesnnorm.xls")));
}

// An exception of the reading (a damaged table) while opening or pricing
// ends the run with exit code 2 and its text in the log, no workbook.
class ThrowingPricer : public StubPricer {
public:
    // False lets Open succeed and Price throw; true makes Open throw before any rate is priced.
    bool inOpen = false;
    bool Open(const b8::Info& info, QString& reason) override
    {
        if (inOpen)
            throw std::runtime_error("Таблица повреждена: o_poz.dbf");
        return StubPricer::Open(info, reason);
    }
    std::optional<b8::Rate> Price(const QString& kod) override
    {
        // This is the rate of the second table, so the first has already been priced when the
        // exception comes.
        if (kod == u"Е01-01-002-01")
            throw std::runtime_error("Таблица повреждена: r_poz.dbf");
        return StubPricer::Price(kod);
    }
};

TEST_F(B8Run, AnExceptionOfTheReadingIsLoggedAsABadBase)
{
    ThrowingPricer throwing;
    EXPECT_EQ(b8::Run(smr, throwing), b8::BadBase);
    EXPECT_EQ(log(), QStringLiteral("Таблица повреждена: r_poz.dbf\r\n"));
    EXPECT_FALSE(QFileInfo::exists(smr + QStringLiteral("RAB/gesnnorm.xls")));
    // The same object is used again, now failing earlier; the other table name in the log tells
    // the two places apart.
    throwing.inOpen = true;
    EXPECT_EQ(b8::Run(smr, throwing), b8::BadBase);
    EXPECT_EQ(log(), QStringLiteral("Таблица повреждена: o_poz.dbf\r\n"));
}
