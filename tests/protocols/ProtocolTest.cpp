// Protocols of the main window: the protocol window's memory of the file it
// showed, the go-to item of a code, clearing, and the pairs list's jump.

#include "positions/ViewFixture.h"

#include "core/ReportLibrary.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Desktop.h"
#include "protocols/PairsPrint.h"
#include "protocols/ProtocolDialogPort.h"
#include "protocols/ProtocolText.h"
#include "protocols/TForm1Protocol.h"
#include "reportengine/OfficeConversion.h"
#include "reports/library/InstallReportLibrary.h"

#include "support/RequiredTool.h"
#include <QDateTime>
#include <QDir>
#include <QFile>

using namespace testing_support;

namespace {

// Tests the main window's side of the protocols, with both windows replaced by a port that notes
// its arguments and answers from preset fields. The fixture opens a collection of base G and
// writes a protocol that names a real position code. Calls then go through a newly made
// TForm1Protocol, so what is remembered between them has to live in the main window's state, while
// jumps arrive in callbacks that append to lists. The last test leaves the port aside and prints
// pairs with the real report library, reading the document back as text.
class ScriptedProtocols : public ProtocolDialogPort {
public:
    struct Shown {
        QString file;
        int caret;
        bool load;
    };
    bool runProtokolDialog(const QString& file, int& caret, bool load, QString& kod) override
    {
        // Noted before the next line overwrites it: caret carries the position to open at on the
        // way in and the one left behind on the way out.
        shown.append({file, caret, load});
        caret = leaveCaretAt;
        kod = chosen;
        // An empty code stands for a window closed without a choice.
        return !chosen.isEmpty();
    }
    bool runViewProtocolInGrid(int kind, QString& kod, QString& resurs) override
    {
        kinds.append(kind);
        kod = chosen;
        resurs = chosenResurs;
        return !chosen.isEmpty();
    }
    QList<Shown> shown;
    QList<int> kinds;
    int leaveCaretAt = 0;
    // Shared by both windows; while chosen is empty, both report a refusal, even if a resource is
    // set.
    QString chosen, chosenResurs;
};

class Protocol : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        make('G');
        openCollection(collectionOfKind('e'));
        // QFile creates no folders, so without this the write below would fail.
        QDir().mkpath(part<MainWindowState>().ProgramFolder + "Kalmora");
        file = TForm1Protocol::ProtocolFile(*form);
        // The number 12 comes before the code, which gives the go-to test a word that is not a
        // code.
        write(file, "Протокол\n12: " + plan.positions.front().code + "\n");
    }
    // ASSERT_TRUE leaves the function it stands in and needs a void one, hence the return type of
    // these helpers.
    static void write(const QString& path, const QString& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ProtocolText::ToTxt(text));
    }
    static void touch(const QString& path, qint64 msecsLater)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Counted from the file's own time and not from the clock, so the stamp is sure to differ
        // however fast the test runs. ReadWrite keeps the contents.
        const QDateTime t = QFileInfo(path).lastModified().addMSecs(msecsLater);
        ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime));
    }
    TForm1Protocol protocol() { return TForm1Protocol(*form, view); }
    QString file;
    ScriptedProtocols dialogs;
};

// Expected openings: new file, load at 0; same file, no load at 17; touched, load at 0; another
// file, load at 0.
TEST_F(Protocol, TheSameProtocolKeepsItsCaretATouchedOneReloadsAtTheStart)
{
    MainWindowState& state = part<MainWindowState>();
    dialogs.leaveCaretAt = 17;
    protocol().ViewProtocolFile(file, dialogs, {});
    protocol().ViewProtocolFile(file, dialogs, {});
    // The contents stay the same, so the reload can come only from the time, and 5 ms must be
    // enough.
    touch(file, 5);
    protocol().ViewProtocolFile(file, dialogs, {});
    const QString other = state.ProgramFolder + "Kalmora/protocol_zpm.txt";
    write(other, "Другой\n");
    protocol().ViewProtocolFile(other, dialogs, {});
    protocol().ViewProtocolFile(state.ProgramFolder + "Kalmora/missing.txt", dialogs, {});
    // Fatal on failure, because the loop below indexes four entries.
    ASSERT_EQ(dialogs.shown.size(), 4) << "a missing file shows nothing";
    const struct {
        bool load;
        int caret;
    } expected[] = {{true, 0}, {false, 17}, {true, 0}, {true, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialogs.shown[i].load, expected[i].load) << i;
        EXPECT_EQ(dialogs.shown[i].caret, expected[i].caret) << i;
    }
    // The failed opening of the missing file must not replace the remembered one.
    EXPECT_EQ(state.ProtocolView.FileName, other);
    EXPECT_EQ(state.ProtocolView.Line, 17);
}

TEST_F(Protocol, AChosenCodeIsGoneTo)
{
    QStringList went;
    dialogs.chosen = plan.positions.front().code;
    protocol().ViewProtocolFile(file, dialogs, [&went](const QString& k) { went.append(k); });
    EXPECT_EQ(went, QStringList{plan.positions.front().code});
    dialogs.chosen.clear();
    protocol().ViewProtocolFile(file, dialogs, [&went](const QString& k) { went.append(k); });
    EXPECT_EQ(went.size(), 1) << "closed without a choice: no jump";
}

TEST_F(Protocol, TheGoToItemOffersCodesOfTheBaseOnly)
{
    // The text is read back through FromFile, so that places are counted in the form with plain
    // line feeds.
    const QString text = ProtocolText::FromFile([this] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    const QString code = plan.positions.front().code;
    const int at = int(text.indexOf(code)) + 2;
    // KodAtCaret raises the first letter, so a code typed in lower case is still found and is
    // shown in the base's spelling.
    QString lower = code;
    lower[0] = lower[0].toLower();
    const struct {
        QString word;
        bool enabled;
        QString caption;
    } cases[] = {
        {ProtocolText::KodAtCaret(text, at, false).code, true, "Перейти на позицию " + code + " [Enter]"},
        {ProtocolText::KodAtCaret(text, int(text.indexOf(u"12")), false).code, false, "Перейти на позицию"},
        {ProtocolText::KodAtCaret(text, at, true).code, false, "Перейти на позицию"},
        {ProtocolText::KodAtCaret(lower, 1, false).code, true, "Перейти на позицию " + code + " [Enter]"},
        {QStringLiteral("Е999-9999"), false, "Перейти на позицию"},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of what is expected, so a call that leaves the flag alone fails.
        bool enabled = !c.enabled;
        EXPECT_EQ(protocol().GotoCaption(c.word, &enabled), c.caption) << c.word.toStdString();
        EXPECT_EQ(enabled, c.enabled) << c.word.toStdString();
    }
}

TEST_F(Protocol, ClearingDeletesTheFileOnlyOnYes)
{
    // Cancel must act as No does: the file stays and the caller is told that nothing was cleared.
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        ui.messages.expect("Очистить протокол?", answer);
        EXPECT_FALSE(protocol().ClearProtocol(file, "Протокол"));
        EXPECT_TRUE(QFile::exists(file));
    }
    ui.messages.expect("Очистить протокол?", ui::MsgResult::Yes);
    EXPECT_TRUE(protocol().ClearProtocol(file, "Протокол"));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(ui.messages.shown().back().caption, "Протокол");
    EXPECT_EQ(ui.messages.shown().back().icon, ui::MsgIcon::Question);
}

TEST_F(Protocol, TheListWindowsChoiceGoesToTheCodeAndItsResource)
{
    QStringList went, inKniga, resources;
    const auto gotoKod = [&went](const QString& k) { went.append(k); };
    const auto gotoKniga = [&inKniga](const QString& k) { inKniga.append(k); };
    const auto select = [&resources](const QString& r) { resources.append(r); };
    protocol().ViewStringGridProtocol1Click(dialogs, gotoKod, gotoKniga, select);
    // The menu handler asks for list 1, while the call further down names list 0 itself.
    EXPECT_EQ(dialogs.kinds, QList<int>{1});
    EXPECT_TRUE(went.isEmpty()) << "closed: nothing";
    dialogs.chosen = "Е1";
    dialogs.chosenResurs = "С1";
    // Book variant 1 goes by the code, variant 2 through the contents tree.
    view.setActivePage("KnigaPageControl1", 0);
    protocol().ViewProtocolInGrid(0, dialogs, gotoKod, gotoKniga, select);
    EXPECT_EQ(went, QStringList{"Е1"});
    EXPECT_TRUE(inKniga.isEmpty());
    view.setActivePage("KnigaPageControl1", 1);
    protocol().ViewStringGridProtocol1Click(dialogs, gotoKod, gotoKniga, select);
    // Still one entry: on page 1 the contents tree is used instead of the plain jump, not besides
    // it.
    EXPECT_EQ(went, QStringList{"Е1"});
    EXPECT_EQ(inKniga, QStringList{"Е1"});
    // Two choices, two resources; the first call, closed without a choice, added none.
    EXPECT_EQ(resources, (QStringList{"С1", "С1"}));
}

} // namespace

namespace {

// "Печать..." of the pairs list on demo base G with the linked report library
// and the shipped template, the document read back by LibreOffice. The names
// read by python3-dbfread from the generated base (seed 7): ZEN/o_poz.dbf's
// first "С" row NAIM "Бетон тяжелый, класс В7,5 (М100), крупность заполнителя
// 10 мм" (no common name); its first two "Е" rows NAIM "с ковшом вместимостью
// 0,25 м3, группа грунтов: 1" and "...: 2", both under the common name of
// n_poz.dbf "Разработка грунта в отвал экскаваторами", joined by one blank
// (the common name is shorter than its field).
TEST_F(Protocol, ThePairsPrintNamesTheNormsOfTheResource)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    MainWindowState& state = part<MainWindowState>();
    const QString templates = state.ProgramFolder + "Tabulon/XML";
    QDir().mkpath(templates);
    // The report looks for its template under the program folder. QFile::copy refuses to
    // overwrite, so the target must not be there yet.
    ASSERT_TRUE(
        QFile::copy(sourceDir() + "/src/reports/library/templates/NBNormByRes.xml", templates + "/NBNormByRes.xml"));
    ui::ScriptedDesktop desktop;
    // The scripted desktop takes the place of the real one while the document is made, so no
    // outside program is started to show it.
    ui::installDesktop(&desktop);
    const std::unique_ptr<ReportLibrary> library = MakeLinkedReportLibrary();
    const QString resource = "С101-0001", first = "Е01-01-001-01", second = "Е01-01-001-02";
    ProtocolList::PrintPairs(*form, library.get(), {{resource, first}, {resource, second}});
    // Taken out before the local object dies. No ASSERT may stand between the two calls, since its
    // early return would leave the pointer dangling.
    ui::installDesktop(nullptr);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    const QStringList docs = QDir(state.SmrDir + "RAB/DOC").entryList(QDir::Files);
    ASSERT_EQ(docs.size(), 1);
    QString error;
    const QStringList texts = office::convert({state.SmrDir + "RAB/DOC/" + docs[0]}, "txt", dir.file("txt"), error);
    ASSERT_EQ(texts.size(), 1) << error.toStdString();
    // Blank lines and edge blanks are dropped, so the comparison rests on words and their order,
    // not on layout.
    QStringList lines = texts[0].split(u'\n');
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    const QString digging = "Разработка грунта в отвал экскаваторами с ковшом вместимостью 0,25 м3, группа грунтов: ";
    // After the title, the resource and three column heads come triples of number, code and name.
    EXPECT_EQ(lines, (QStringList{"Нормы, в которых используется ресурс",
                                  resource + " Бетон тяжелый, класс В7,5 (М100), крупность заполнителя 10 мм", "№",
                                  "Код нормы", "Наименование", "1", first, digging + "1", "2", second, digging + "2"}));
    EXPECT_TRUE(docs[0].startsWith("NBNormByRes_"));
}

} // namespace
