// Issuing index files: the RTF form of every level (golden files, written
// anew with KALMORA_WRITE_GOLDEN set after a deliberate change of a layout,
// and their text as LibreOffice reads it), the level question, the failures,
// the report library's forms and the instruction.

#include "IndexFixture.h"

#include "core/CcReportElement.h"
#include "core/ReportLibrary.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "indices/CcIndexReport.h"
#include "indices/IndexLevels.h"
#include "indices/NBI_File.h"
#include "indices/TForm1PrintIndexses.h"
#include "reportengine/CRTFFile.h"
#include "reportengine/OfficeConversion.h"
#include "reports/library/LinkedReportAction.h"
#include "reports/library/ReportBridge.h"

#include "support/RequiredTool.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace index_fixture;
using testing_support::u8;

namespace {

// Builds small index tables on disk, issues them as RTF documents and checks the files, the
// messages and what the desktop was asked to open. A test makes a table with makeFile, queues the
// messages it expects, and only then issues, through print, the form's handlers or the report
// writer itself. The shown messages and opened documents pile up over a whole test, so later
// counts include the earlier steps. The library paths take a ReportLibrary argument, which lets a
// test record the call or pass it on to the linked-in library.
const QString kFormError = QStringLiteral("Ошибка при выпуске выходной формы!");

class PrintIndexses : public IndexFixture {
protected:
    // A small file of a calculation variant: its kind heading, a section
    // heading, rows of the codes given, a row of another kind.
    QString makeFile(int vidIndex, const QStringList& codes, const QStringList& rayons = {QStringLiteral("01")})
    {
        // The kind number reaches the table only through this first heading and the file name; the
        // section heading is the same for all kinds.
        QList<Row> rows = {heading(indices::FileKindName(vidIndex)), heading(u8("Сборник 1. Земляные работы"))};
        // The sets fill IND_1 to IND_5 in order. They mix ordinary values with a zero, an empty
        // text and values below 0.0001, so one or two rows already meet the special cases of a
        // cell.
        const QStringList values[] = {
            {"1.25", "2.50", "0.00", "0.00003", "12.00003"},
            {"0.000000001", "3.10", "1.07", "", "0.90"},
        };
        // n runs on across both loops, so the value sets alternate by row and not by code. Two
        // codes over regions 01 and 02 give 01 the first set and 02 the second, for both codes;
        // two codes over one region get one set each.
        int n = 0;
        // The braces and the backslash put into each name are control characters in RTF. They show
        // in a reader only if the writer escapes them.
        for (const QString& code : codes)
            for (const QString& rayon : rayons)
                rows << indexRow(code, rayon, u8("Наименование {") + code + u8("} \\"), values[n++ % 2]);
        // This row still counts as a record: a reader of the whole table meets it, while the
        // printed forms leave it out.
        rows << Row{QStringLiteral("x"), QStringLiteral("X-1"), QStringLiteral("01"), u8("не печатается"), {}};
        // The counter keeps names apart inside one test, so two tables of the same kind do not
        // overwrite each other: ind_2_1.dbf, then ind_2_2.dbf.
        return makeIndexFile(QStringLiteral("ind_%1_%2.dbf").arg(vidIndex).arg(++m_files), rows);
    }

    // Issues the file at the given level and returns the path of the document this made, found by
    // comparing the folder's listing before and after. An empty result means that the number of
    // documents did not grow by exactly one.
    QString print(const QString& path, int level)
    {
        auto l = static_cast<unsigned char>(level);
        const QStringList before = documents();
        TForm1PrintIndexses(form).PrintIndexsesFile(path, l);
        const QStringList after = documents();
        if (after.size() != before.size() + 1)
            return {};
        // The name cannot be worked out beforehand because it ends in a varying hexadecimal part,
        // so the new document is the one absent from the earlier listing.
        for (const QString& name : after)
            if (!before.contains(name))
                return PartOf<MainWindowState>(form).SmrDir + QStringLiteral("RAB/DOC/") + name;
        return {};
    }

private:
    int m_files = 0;
};

// Stands in for the report library: it records the arguments of each call, walks the records as a
// real library would, and answers with the result the test has set.
class NbiLibrary final : public ReportLibrary {
public:
    // The root comes as const, but walking its children moves its reading position, hence the
    // cast. The walk must start with ResetChildren, and rowsRead starts again at zero, so a second
    // call on the same object counts only its own records.
    bool CreateReportFromDLL(const CcReportElement& root, const QString& library, const QString& templates,
                             const QString& templateName, const QString& ini, const QString& out) override
    {
        calls << QStringList{library, templates, templateName, ini, out};
        // The library reads the file through the root it was given, record
        // after record.
        auto& file = const_cast<CcReportElement&>(root);
        rowsRead = 0;
        file.ResetChildren("*");
        iReportElement* child = nullptr;
        // NextChild returns false after the last record and ends the loop. The counter goes up
        // before the comparison, so NORM is taken from the second record.
        while (file.NextChild("*", child))
            if (++rowsRead == 2)
                firstNorm = QString::fromStdString(child->GetAttribute("NORM"));
        tag = root.Tag();
        return succeed;
    }
    QList<QStringList> calls;
    // A negative start cannot be mistaken for a count: it stays only if the library was never
    // called, while an empty file would give 0.
    int rowsRead = -2;
    QString firstNorm;
    QString tag;
    // The answer given to the caller; a test sets it to false to play a library that fails after
    // reading the file.
    bool succeed = true;
};

} // namespace

TEST_F(PrintIndexses, EveryLevelWritesItsFormAndOpensIt)
{
    // Each level is paired with a kind of file that fits it, so no question interrupts the issue.
    // Only the first case uses two regions.
    const struct {
        int level;
        int vidIndex;
        QStringList codes;
        QStringList rayons;
        const char* golden;
    } cases[] = {
        {0, 0, {u8("Е01-01-001-01"), u8("Е01-01-001-02")}, {"01", "02"}, "ind.rtf"}, // region column
        {1, 3, {u8("Е01-01-001-01...Е01-01-001-05")}, {"01"}, "ind_o.rtf"},
        {2, 1, {u8("Е01")}, {"01"}, "ind_s.rtf"},
        {3, 2, {u8("Е01-01")}, {"01"}, "ind_t.rtf"},
        {4, 0, {u8("Е01-01-001-01"), u8("Е01-01-001-02")}, {"01"}, "ind_e.rtf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString path = makeFile(c.vidIndex, c.codes, c.rayons);
        const QByteArray before = bytesOf(path);
        const QString document = print(path, c.level);
        ASSERT_FALSE(document.isEmpty());
        // Dropping the four characters of ".rtf" leaves the prefix of the issued name: "ind_o.rtf"
        // gives "ind_o", which accepts a name such as ind_o_1f.rtf. The golden file's own name has
        // no varying part.
        const QString prefix = QString::fromLatin1(c.golden).chopped(4);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1_[0-9a-f]{1,8}\\.rtf$").arg(prefix))
                        .match(QFileInfo(document).fileName())
                        .hasMatch())
            << document.toStdString();
        // value() gives an empty string when nothing has been opened, so the check fails cleanly
        // where an index into an empty list would stop the program.
        EXPECT_EQ(desktop.opened.value(desktop.opened.size() - 1), document);
        expectGolden(bytesOf(document), QString::fromLatin1(c.golden));
        EXPECT_EQ(bytesOf(path), before) << "the index file is only read";
    }
    // Checked once after the loop: none of the five issues may have shown a message.
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

// The five forms of the files above as LibreOffice reads them: a line a
// non-empty cell, in document order. Worked by hand from makeFile's rows:
// the title record is not printed; values[0] has IND_3 "0.00" (an empty
// cell) and IND_5 "12.00003"; an average counts values above 0.0001 and
// shows two decimals (12.00003 gives 12.00; (2.50 + 3.10) / 2 gives 2.80;
// (12.00003 + 0.90) / 2 = 6.450015 gives 6.45), a column with none is empty.
TEST_F(PrintIndexses, TheFormsReadAsLibreOfficeShowsThem)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    const QString section = u8("Сборник 1. Земляные работы");
    const QStringList contentsHead = {u8("№ п/п"),
                                      u8("Шифр"),
                                      u8("Наименование видов работ"),
                                      u8("Оплата труда"),
                                      u8("Эксплуатация машин"),
                                      u8("Материальные ресурсы")};
    // Repeats the name built by makeFile, braces and backslash included, so a lost or doubled
    // escape shows up as a different line.
    const auto name = [](const char* code) { return u8("Наименование {") + u8(code) + u8("} \\"); };
    const QString total = u8("На весь комплекс работ");
    QStringList shortHead;
    // The short form sets three entries side by side, so its headings come three times. Two loops
    // are needed because the text is read row by row: all the upper headings come before the first
    // lower one.
    for (int g = 0; g < 3; ++g)
        shortHead << u8("Шифр расценки") << u8("Район") << u8("Индекс");
    for (int g = 0; g < 3; ++g)
        shortHead << u8("эксплуатация машин и механизмов") << u8("стоимость материалов");
    // The contents forms show IND_2, IND_3 and IND_5, the short form IND_3 and IND_5, and the
    // collection form IND_1 as well. Region 01 in the short form therefore has the single value
    // 12.00003, its IND_3 being zero. In the last case the average of IND_3 is 1.07, not 0.535,
    // because the zero is not counted.
    const struct {
        int level;
        int vidIndex;
        QStringList codes;
        QStringList rayons;
        QStringList lines;
    } cases[] = {
        // Four entries over two regions: the heading ends an empty line, then
        // three entries and one.
        {0,
         0,
         {u8("Е01-01-001-01"), u8("Е01-01-001-02")},
         {"01", "02"},
         shortHead + QStringList{section, u8("Е01-01-001-01"), "01", "12.00003", u8("Е01-01-001-01"), "02", "1.07",
                                 "0.90", u8("Е01-01-001-02"), "01", "12.00003", u8("Е01-01-001-02"), "02", "1.07",
                                 "0.90"}},
        {1,
         3,
         {u8("Е01-01-001-01...Е01-01-001-05")},
         {"01"},
         QStringList{section} + contentsHead +
             QStringList{"1", u8("Е01-01-001-01...Е01-01-001-05"), name("Е01-01-001-01...Е01-01-001-05"), "2.50",
                         "12.00003", total, "2.50", "12.00"}},
        {2,
         1,
         {u8("Е01")},
         {"01"},
         {u8("Номер сборника"), u8("Прямые затраты"), u8("Оплата труда"), u8("Эксплуатация машин"),
          u8("Материальные ресурсы"), u8("Строительные работы"), u8("Сборник - 01"), "1.25", "2.50", "12.00003",
          u8("Итого по сборникам среднее значение"), "1.25", "2.50", "12.00"}},
        {3,
         2,
         {u8("Е01-01")},
         {"01"},
         QStringList{section} + contentsHead +
             QStringList{"1", u8("Е01-01"), name("Е01-01"), "2.50", "12.00003", total, "2.50", "12.00"}},
        {4,
         0,
         {u8("Е01-01-001-01"), u8("Е01-01-001-02")},
         {"01"},
         QStringList{section} + contentsHead +
             QStringList{"1", u8("Е01-01-001-01"), name("Е01-01-001-01"), "2.50", "12.00003", "2", u8("Е01-01-001-02"),
                         name("Е01-01-001-02"), "3.10", "1.07", "0.90", total, "2.80", "1.07", "6.45"}},
    };
    // All five documents are issued first and converted in one call. The texts are matched to the
    // cases by position, so the documents must stay in the order of the table.
    QStringList documents;
    for (const auto& c : cases) {
        documents << print(makeFile(c.vidIndex, c.codes, c.rayons), c.level);
        ASSERT_FALSE(documents.last().isEmpty()) << c.level;
    }
    QString error;
    const QStringList texts = office::convert(documents, QStringLiteral("txt"), dir.file(QStringLiteral("txt")), error);
    // Must stop the test when a text is lacking, since the loop below indexes all five.
    ASSERT_EQ(texts.size(), 5) << error.toStdString();
    for (int i = 0; i < 5; ++i) {
        // Lines are trimmed before the empty ones are removed, so a cell of blanks vanishes too.
        // An empty cell thus leaves no trace: the lists show which values appear and in what
        // order, not which column was blank.
        QStringList lines = texts[i].split(u'\n');
        for (QString& line : lines)
            line = line.trimmed();
        lines.removeAll(QString());
        EXPECT_EQ(lines, cases[i].lines) << "level " << cases[i].level;
    }
}

// Issuing again must not overwrite the earlier document, so the names differ. The contents must
// match byte for byte, which means nothing that changes from one issue to the next may go into the
// text.
TEST_F(PrintIndexses, TwoIssuesOfOneLevelLeaveTwoDocuments)
{
    const QString path = makeFile(2, {u8("Е01-01")});
    const QString first = print(path, 3);
    const QString second = print(path, 3);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(bytesOf(first), bytesOf(second));
    EXPECT_EQ(desktop.opened, (QStringList{first, second}));
}

// Level 2 wants a file of kind 1, so a file of kind 2 brings up the question. The answer decides
// whether the issue goes on.
TEST_F(PrintIndexses, AFileOfAnotherKindAsksTheLevelsQuestion)
{
    const QString tableFile = makeFile(2, {u8("Е01-01")});
    const QString question =
        u8("Внимание! Индексный файл сформирован не по среднему индексу для сборника. Продолжить выпуск формы?");
    // The answer is queued before the issue because print does not return until the question has
    // been answered.
    ui.messages.expect(question, ui::MsgResult::No);
    EXPECT_TRUE(print(tableFile, 2).isEmpty()) << "No prints nothing";
    EXPECT_TRUE(desktop.opened.isEmpty());
    // The same file is asked about again: an earlier answer is not remembered.
    ui.messages.expect(question, ui::MsgResult::Yes);
    EXPECT_TRUE(QFileInfo(print(tableFile, 2)).fileName().startsWith(QStringLiteral("ind_s_")));
    // Guards the indexing below. The second entry is the repeated question; neither issue adds a
    // message of another sort.
    ASSERT_EQ(ui.messages.shown().size(), 2);
    EXPECT_EQ(ui.messages.shown()[0].text, question);
    EXPECT_EQ(ui.messages.shown()[0].buttons, ui::MsgButtons::YesNo);

    // No question where the file fits: any file in the short form, both
    // contents kinds by contents.
    EXPECT_FALSE(print(tableFile, 0).isEmpty());
    EXPECT_FALSE(print(makeFile(4, {u8("Е01-01-001-01...Е01-01-001-03")}), 1).isEmpty());
    EXPECT_FALSE(print(makeFile(3, {u8("Е01-01-001-01...Е01-01-001-03")}), 1).isEmpty());
    // Still the two messages from above, so none of the three fitting issues asked anything.
    EXPECT_EQ(ui.messages.shown().size(), 2);

    // Any other kind meets one question at level 1.
    ui.messages.expect(u8("для оглавления"), ui::MsgResult::No);
    EXPECT_TRUE(print(makeFile(0, {"A"}), 1).isEmpty());
    EXPECT_EQ(ui.messages.shown().size(), 3);
}

TEST_F(PrintIndexses, FailuresSayWhyAndWriteNothing)
{
    // A file without IND_6: the structure message, and the issue stops.
    const QString lacking =
        makeIndexFile(QStringLiteral("lack.dbf"), {heading(u8("Индексы по оглавлению"))}, layout(false, "IND_6"));
    ui.messages.expect(u8("Выбранный файл не соответствует структуре индексного файла!"));
    EXPECT_TRUE(print(lacking, 0).isEmpty());

    // A file that does not exist, and one that is no table: the writer fails.
    ui.messages.expect(kFormError);
    EXPECT_TRUE(print(dir.file(QStringLiteral("none.dbf")), 0).isEmpty());
    // The name looks right but the content is no table. It is tried at level 4, and the absent
    // file at level 0, so two forms meet the failure.
    ASSERT_TRUE(testing_support::writeFile(dir.file(QStringLiteral("text.dbf")), "not a table"));
    ui.messages.expect(kFormError);
    EXPECT_TRUE(print(dir.file(QStringLiteral("text.dbf")), 4).isEmpty());
    EXPECT_EQ(ui.messages.shown().last().icon, ui::MsgIcon::Warning);
    EXPECT_EQ(ui.messages.shown().last().caption, ui::applicationTitle());
    // Holds for all three failures together: no document was left behind and the desktop was not
    // asked to open one.
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(PrintIndexses, TheChosenFileIsIssuedAndCancelDoesNothing)
{
    ScriptedIndexesDialogs dialogs;
    // The scripted choices are used up in order, one for each call. The empty name is a cancelled
    // dialog; the second is a file that fits level 2 and so raises no question.
    dialogs.files = {QString(), makeFile(1, {u8("Е01")})};
    unsigned char level = 2;
    TForm1PrintIndexses(form).PrintIndexsesSelectFile(level, dialogs);
    EXPECT_TRUE(documents().isEmpty());
    TForm1PrintIndexses(form).PrintIndexsesSelectFile(level, dialogs);
    ASSERT_EQ(documents().size(), 1);
    EXPECT_TRUE(documents()[0].startsWith(QStringLiteral("ind_s_")));
}

// "Настраиваемая форма...": the check without a kind, then the report library
// (ours, linked in) with the program folder's "NB_ind.xml".
TEST_F(PrintIndexses, TheCustomFormChecksTheFileAndIssuesItThroughTheLibrary)
{
    // Passes the call on to the library linked into the program. The leading :: is needed because
    // the member has the same name and would otherwise hide the global function. The cast is there
    // because that function takes a non-const root.
    struct Linked final : ReportLibrary {
        bool CreateReportFromDLL(const CcReportElement& root, const QString& library, const QString& templates,
                                 const QString& templateName, const QString& ini, const QString& out) override
        {
            LinkedReportHost host;
            ::CreateReportFromDLL(host, const_cast<CcReportElement*>(&root),
                                  {library, templates, templateName, ini, out, out});
            return true;
        }
    } library;
    const QString templates = state.ProgramFolder + QStringLiteral("Tabulon/XML");
    // The folder has to exist before the copy, since QFile::copy does not create missing folders.
    ASSERT_TRUE(QDir().mkpath(templates));
    ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + QStringLiteral("/src/reports/library/templates/NB_ind.xml"),
                            templates + QStringLiteral("/NB_ind.xml")));
    ScriptedIndexesDialogs dialogs;
    // One entry for each of the three calls below: a cancelled choice, a table lacking a field,
    // and a good one. Changing the order changes what each call tests.
    dialogs.files = {
        QString(),
        makeIndexFile(QStringLiteral("lack.dbf"), {heading(u8("Индексы по оглавлению"))}, layout(false, "IND_6")),
        makeFile(2, {u8("Е01")})}; // a collection file: no kind asked, no question
    TForm1PrintIndexses(form).PrintIndexsesCustomItem1Click(dialogs, library);
    EXPECT_TRUE(ui.messages.shown().isEmpty()) << "cancelled";

    ui.messages.expect(u8("Выбранный файл не соответствует структуре индексного файла!"));
    TForm1PrintIndexses(form).PrintIndexsesCustomItem1Click(dialogs, library);
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(documents().isEmpty());

    // The count stays at the one structure message from the call before.
    TForm1PrintIndexses(form).PrintIndexsesCustomItem1Click(dialogs, library);
    EXPECT_EQ(ui.messages.shown().size(), 1) << "no question for the custom form";
    ASSERT_EQ(documents().size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^NB_ind_[0-9a-f]+\\.rtf$")).match(documents()[0]).hasMatch())
        << documents()[0].toStdString();
    // Digits and points are written into RTF as plain ASCII, so the values can be looked for in
    // the raw bytes without a converter.
    const QByteArray rtf = bytesOf(state.SmrDir + QStringLiteral("RAB/DOC/") + documents()[0]);
    for (const char* value : {"1.25", "2.50", "12.00003"})
        EXPECT_TRUE(rtf.contains(value)) << value;
    EXPECT_FALSE(rtf.contains("generic")) << "the template's layout";
    ASSERT_EQ(desktop.opened.size(), 1);
}

// A writer whose writes after the document start fail as a full disk does.
class FullDiskRtf final : public CRTFFile {
public:
    // Closes while this part of the object still exists. In the base destructor a virtual call no
    // longer reaches this class, so a write made while closing there would go past the simulated
    // failure.
    ~FullDiskRtf() override { Close(); }

protected:
    // Lets the first call through to the real writer, so a started file exists on disk, and
    // refuses each later one with a reason. That is the state in which a partial document has to
    // be removed.
    bool WriteBytes(int fd, const char* data, std::int64_t size, QString& reason) override
    {
        if (writes++ == 0)
            return CRTFFile::WriteBytes(fd, data, size, reason);
        reason = QStringLiteral("No space left on device");
        return false;
    }
    // Belongs to one writer, so each writer the factory makes gets its own successful first write.
    int writes = 0;
};

TEST_F(PrintIndexses, ADocumentThatCannotBeWrittenIsNamedAndRemoved)
{
    const QString path = makeFile(2, {u8("Е01-01")});
    CcIndexReport report;
    // The factory replaces the writer inside the report, so the failure takes the ordinary path of
    // WriteLevel.
    report.SetWriterFactory([] { return std::make_unique<FullDiskRtf>(); });
    const QString out = PartOf<MainWindowState>(form).SmrDir + QStringLiteral("RAB/DOC");
    // The expected text stops at "/ind_t_" because the rest of the name varies; the end of the
    // message, with the reason, is checked separately below.
    ui.messages.expect(u8("Не удалось записать файл формы:\n") + out + QStringLiteral("/ind_t_"));
    EXPECT_TRUE(report.WriteLevel(3, path, out).isEmpty());
    // Tells a caller that the user already knows of the failure, so an empty result need not bring
    // a second message.
    EXPECT_TRUE(report.FailureShown());
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(ui.messages.shown()[0].text.endsWith(QStringLiteral(".rtf\nNo space left on device")))
        << ui.messages.shown()[0].text.toStdString();
    EXPECT_TRUE(documents().isEmpty()) << "no partial document stays";

    // An empty factory brings back the ordinary writer. The same report object then succeeds, and
    // its mark of a shown failure is cleared by the new issue.
    report.SetWriterFactory({});
    EXPECT_FALSE(report.WriteLevel(3, path, out).isEmpty());
    EXPECT_FALSE(report.FailureShown());
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

TEST(CcIndexReportTexts, IndexTextsOfACell)
{
    // Zero, an empty text and a lone point give an empty cell. A value above zero but below 0.0001
    // gives "0.00", so it can be told from no value. From 0.0001 on the text stays as stored and
    // is not rounded: 12.00003 keeps its five decimals. A comma is read as the decimal point.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"0", ""},
        {"0.00", ""},
        {"", ""},
        {".", ""},
        {"0.00003", "0.00"},
        {"0,00003", "0.00"},
        {"0.000000001", "0.00"},
        {".00001", "0.00"},
        {"0.0001", "0.0001"},
        {"0.001", "0.001"},
        {"12.00003", "12.00003"},
        {"10.00001", "10.00001"},
        {"1.25", "1.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CcIndexReport::GetIndexText(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;
}

TEST_F(PrintIndexses, TheLibraryFormGoesThroughThePortOrSaysItFailed)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    // Two headings, one row for each of the two codes and the row of another kind make the five
    // records counted below.
    const QString path = makeFile(0, {"A", "B"});
    const QString failed = QStringLiteral("Ошибка при выпуске формы");

    NbiLibrary recording;
    TForm1PrintIndexses(form).PrintIndexsesFileFromDLL(path, QStringLiteral("NB_ind.xml"), recording);
    ASSERT_EQ(recording.calls.size(), 1);
    // The order is that of the library's parameters: library, templates folder, template name,
    // settings folder, output folder. Exact equality also fixes which paths start from the program
    // folder, the program root and the SMR folder.
    EXPECT_EQ(recording.calls[0],
              (QStringList{state.ProgramFolder + QStringLiteral("Tabulon/DLL/Reports.dll"),
                           state.ProgramFolder + QStringLiteral("Tabulon/XML"), QStringLiteral("NB_ind.xml"),
                           state.ProgramRoot + QStringLiteral("INIFILES/Tabulon"),
                           state.SmrDir + QStringLiteral("RAB/DOC")}));
    EXPECT_EQ(recording.tag, QStringLiteral("NBI_File"));
    EXPECT_EQ(recording.rowsRead, 5) << "every record of the file";
    EXPECT_EQ(recording.firstNorm, QString()) << "the second heading";
    EXPECT_TRUE(ui.messages.shown().isEmpty());

    recording.succeed = false;
    ui.messages.expect(failed);
    TForm1PrintIndexses(form).PrintIndexsesFileFromDLL(path, QStringLiteral("NB_ind.xml"), recording);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("Kalmora"));
    // An error here, whereas a failed writer of the built-in forms shows a warning.
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Error);
}

TEST_F(PrintIndexses, TheInstructionOpensWhenInstalled)
{
    const QString doc =
        PartOf<MainWindowState>(form).ProgramFolder + u8("Kalmora/DOC/Инструкция по расчету текущих индексов.html");
    // The first click comes before the document exists, so it must give the message and open
    // nothing.
    ui.messages.expect(u8("Файл не найден: "));
    TForm1PrintIndexses(form).TekIndexDocItem1Click();
    EXPECT_TRUE(desktop.opened.isEmpty());
    ASSERT_TRUE(testing_support::writeFile(doc, "doc"));
    TForm1PrintIndexses(form).TekIndexDocItem1Click();
    EXPECT_EQ(desktop.opened, QStringList{doc});
    // The second click finds the document and adds no message.
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

// The runnable tree holds the instruction under that name: a document the
// desktop opens, read here by an XML reader (it is written as XHTML), on the
// index file and the regions.
TEST(TekIndexInstruction, TheRunnableTreeHoldsItAsAReadableDocument)
{
    QFile file(testing_support::stageDir() + QStringLiteral("/bin/") + TForm1PrintIndexses::kInstruction);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QXmlStreamReader xml(&file);
    QString title, text;
    QStringList headings;
    // readElementText moves past the element it reads, so the title and the h2 headings do not get
    // into text. It also raises an error on a nested element, so those headings must hold plain
    // text only.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"title")
            title = xml.readElementText();
        else if (xml.isStartElement() && xml.name() == u"h2")
            headings << xml.readElementText();
        else if (xml.isCharacters())
            text += xml.text();
    }
    // atEnd is also true after an error, so the loop ends on a broken document as well; only this
    // check tells the two apart.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, u8("Инструкция по расчету текущих индексов"));
    EXPECT_GE(headings.size(), 4);
    // These words must stand in the body, as headings are kept apart. The runs of characters are
    // joined without separators, so inline markup within a phrase does not break the match.
    for (const char* word : {"IND_1", "IND_6", "RAYON_BASE", "Ind.dbf", "Расчет и выпуск индексов пересчета..."})
        EXPECT_TRUE(text.contains(u8(word))) << word;
}
