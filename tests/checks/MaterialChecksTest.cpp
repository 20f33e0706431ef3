// Checks 24 (representative codes) and 26 (net and gross masses) on demo
// base G whose materials' masses and representative codes are written before
// the base opens: every material's cleared, then the cases of a table.
#include "StandInCheckPorts.h"
#include "checks/CheckEngine.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// One row's texts as store() writes them. A default Stored holds three empty texts, so a row that
// no case names is written blank; brutto goes into two fields, MAS_B and MAS.
struct Stored {
    QString netto, brutto, predstavitel;
};

class MaterialChecks : public testing_support::DemoBaseFixture {
protected:
    // The first materials of the plan, in plan order.
    QStringList materials(int n) const
    {
        QStringList codes;
        // The loop runs over the whole plan and stops adding at n. A plan with fewer materials
        // gives a shorter list, so callers assert the size before they index it.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c' && codes.size() < n)
                codes << p.code;
        return codes;
    }
    // Writes z_poz_c.dbf of the generated base: every row's MAS_N, MAS_B, MAS
    // and REP_KOD_TR cleared, the rows of the codes given set as given.
    void store(const std::map<QString, Stored>& rows)
    {
        // The table holds key parts and the cases hold codes; this map joins the two.
        QHash<QByteArray, QString> codeOf;
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c')
                codeOf.insert(p.key, p.code);
        dbf::Table t;
        const QString path = root + QStringLiteral("/NB/DEMO_G/ZEN/z_poz_c.dbf");
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        size_t written = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            // Pads or cuts each part to its width, so the key has 1 + 3 + 3 + 3 = 10 bytes.
            // Without the padding a short part would shift those after it and the lookup in codeOf
            // would miss.
            const auto part = [&t](const char* name, int width) {
                return t.FieldByName(name).AsString().leftJustified(width, ' ', true);
            };
            const QByteArray key = part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3);
            const auto found = rows.find(codeOf.value(key));
            const Stored s = found == rows.end() ? Stored{} : found->second;
            // Adds 1 for a row that a case names and 0 for the others.
            written += found != rows.end();
            t.Edit();
            t.FieldByName("MAS_N").SetAsText(s.netto);
            t.FieldByName("MAS_B").SetAsText(s.brutto);
            t.FieldByName("MAS").SetAsText(s.brutto);
            t.FieldByName("REP_KOD_TR").SetAsText(s.predstavitel);
            t.Post();
        }
        t.Close();
        // A code without a row leaves the count short, and two rows with one key make it too high.
        // The assertion leaves only store(); the calling test goes on.
        ASSERT_EQ(written, rows.size());
    }
    void openWith(const std::map<QString, Stored>& rows)
    {
        // The order matters: make() provides the table that store() edits, and the edits must be
        // on disk before the collection opens.
        make('G');
        store(rows);
        openCollection(0);
    }
    // Each run gets a new engine; the form, the ports and the recorded protocols are shared by the
    // runs of a test.
    CheckEngine::Outcome run(int number) { return CheckEngine(*form, checkPorts).RunCheckNB(number, &protocols); }
    QStringList lines() const
    {
        QFile file(form->ProtocolFile());
        // A protocol that can't be opened gives an empty list, which findings() turns into no
        // findings. Callers of first() need at least one line.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return CodePage::fromAnsi(file.readAll()).split(QStringLiteral("\r\n"));
    }
    // The numbered lines without their numbers, sorted; the numbers run 1, 2, ...
    QStringList findings() const
    {
        QStringList out;
        // Skips the first five lines, which carry no number. The text after the last line break is
        // empty and is skipped as well.
        for (const QString& line : lines().mid(5)) {
            if (line.isEmpty())
                continue;
            // The line isn't in the list yet, so the first finding must start with "1: " and the
            // second with "2: ". This has to be tested before the sort, which loses the protocol's
            // order.
            EXPECT_TRUE(line.startsWith(QString::number(out.size() + 1) + QStringLiteral(": "))) << line.toStdString();
            // Cuts at the first ": " only, so a later one stays in the text: "1: a: b" gives "a:
            // b".
            out << line.section(QStringLiteral(": "), 1);
        }
        // Tests compare without relying on the order of the rows, so they must sort their expected
        // lines too.
        out.sort();
        return out;
    }
    testing_support::RecordingProtocols protocols;
    StandInCheckPorts checkPorts;
};

// One material a case; the expected lines as the texts stand.
TEST_F(MaterialChecks, TheMassesOfEachMaterialGiveTheirLine)
{
    make('G');
    const QStringList c = materials(8);
    ASSERT_EQ(c.size(), 8);
    const std::map<QString, Stored> rows = {
        {c[0], {"1.2", "1.0", ""}},        // net above gross
        {c[1], {"", "1.0", ""}},           // no net
        {c[2], {"0.5", "", ""}},           // no gross
        {c[3], {"0", "0", ""}},            // neither
        {c[4], {"1.00000005", "1.0", ""}}, // within 1e-7
        {c[5], {" 2.5 ", "2.5", ""}},      // equal, blanks trimmed
        {c[6], {"abc", "3", ""}},          // a text without a number is 0
        {c[7], {"0.4", "0,3", ""}},        // "0,3" reads 0: no gross mass
    };
    store(rows);
    openCollection(0);
    EXPECT_EQ(run(26), CheckEngine::Outcome::Text);
    EXPECT_EQ(lines().first(), QStringLiteral("Протокол проверки массы нетто и брутто у материалов"));
    QStringList expected = {
        QStringLiteral("У ресурса %1 масса нетто 1.2 превышает массу брутто 1.0.").arg(c[0]),
        QStringLiteral("У ресурса %1 отсутствует масса нетто, а масса брутто равна 1.0.").arg(c[1]),
        QStringLiteral("У ресурса %1 отсутствует масса брутто, а масса нетто равна 0.5.").arg(c[2]),
        QStringLiteral("У ресурса %1 отсутствует масса нетто, а масса брутто равна 3.").arg(c[6]),
        QStringLiteral("У ресурса %1 отсутствует масса брутто, а масса нетто равна 0.4.").arg(c[7]),
    };
    expected.sort();
    // Compares the whole list, so c[3], c[4] and c[5] must give no line, and neither may the
    // materials that store() cleared.
    EXPECT_EQ(findings(), expected);
}

TEST_F(MaterialChecks, WithoutAnyMassTheCheckSucceeds)
{
    // An empty map still clears every row, so no generated mass is left to report.
    openWith({});
    EXPECT_EQ(run(26), CheckEngine::Outcome::Success);
    EXPECT_TRUE(findings().isEmpty());
}

// The typed code is upper-cased, not trimmed; the stored one is trimmed and
// upper-cased. "*" lists every position that has a code, as it is stored.
TEST_F(MaterialChecks, TheRepresentativeCodeIsFoundAsTyped)
{
    make('G');
    const QStringList c = materials(4);
    ASSERT_EQ(c.size(), 4);
    // The first two codes differ only in the case of the first letter; the third is the second
    // with one more digit, so a comparison of beginnings alone would wrongly find it.
    store({{c[0], {"", "", "с101-0001"}},
           {c[1], {"", "", "С101-0001"}},
           {c[2], {"", "", "С101-00011"}},
           {c[3], {"", "", "С102-0001"}}});
    openCollection(0);

    struct Case {
        QString typed;
        QString heading;
        QStringList expected;
    };
    const QString code = QStringLiteral("С101-0001");
    // The blank typed before the code stays in the heading, hence the two blanks there, and
    // matches nothing. The "*" lines end in a blank, which findings() doesn't trim.
    const QList<Case> cases = {
        {QStringLiteral("с101-0001"),
         QStringLiteral("Протокол проверки наличия кода ресурса представителя: С101-0001."),
         {QStringLiteral("Код представителя %1 принадлежит ресурсу %2").arg(code, c[0]),
          QStringLiteral("Код представителя %1 принадлежит ресурсу %2").arg(code, c[1])}},
        {QStringLiteral(" с101-0001"),
         QStringLiteral("Протокол проверки наличия кода ресурса представителя:  С101-0001."),
         {}},
        {QStringLiteral("*"),
         QStringLiteral("Протокол проверки наличия кода ресурса представителя: *."),
         {QStringLiteral("Ресурс %1 имеет код представителя с101-0001 ").arg(c[0]),
          QStringLiteral("Ресурс %1 имеет код представителя С101-0001 ").arg(c[1]),
          QStringLiteral("Ресурс %1 имеет код представителя С101-00011 ").arg(c[2]),
          QStringLiteral("Ресурс %1 имеет код представителя С102-0001 ").arg(c[3])}},
    };
    for (const Case& k : cases) {
        // The answer must be queued before the run that asks for it.
        ui.inputs.expect(k.typed);
        const CheckEngine::Outcome outcome = run(24);
        // A run without findings still writes its heading, which is checked below for each case.
        EXPECT_EQ(outcome, k.expected.isEmpty() ? CheckEngine::Outcome::Success : CheckEngine::Outcome::Text)
            << k.typed.toStdString();
        EXPECT_EQ(lines().first(), k.heading);
        QStringList expected = k.expected;
        expected.sort();
        EXPECT_EQ(findings(), expected) << k.typed.toStdString();
    }
    EXPECT_EQ(ui.inputs.asked().size(), 3);
    EXPECT_EQ(ui.inputs.asked().first(), QStringLiteral("Ввод кода ресурса представителя|Код представителя:"));
}

// Cancel, a blank answer and a price file without REP_KOD_TR end the run
// before the protocol is made.
TEST_F(MaterialChecks, NoCodeOrNoFieldLeavesTheOldProtocol)
{
    // Opening for writing empties the file, so each round starts from the same text. The file
    // closes when the lambda returns, before the check runs.
    const auto oldProtocol = [this] {
        QDir().mkpath(QFileInfo(form->ProtocolFile()).path());
        QFile old(form->ProtocolFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old protocol\r\n");
    };
    openWith({});
    // No value stands for Cancel, two blanks for a blank answer.
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral("  "))}) {
        oldProtocol();
        ui.inputs.expect(answer);
        EXPECT_EQ(run(24), CheckEngine::Outcome::NotStarted);
        EXPECT_EQ(lines().first(), QStringLiteral("old protocol"));
    }
    // Both answers were taken, so the runs ended after the question and not before it.
    EXPECT_EQ(ui.inputs.pending(), 0);
    EXPECT_TRUE(ui.progress.runs().isEmpty());
    EXPECT_TRUE(protocols.shown.isEmpty());
}

TEST_F(MaterialChecks, APriceFileWithoutTheRepresentativeFieldAsksNothing)
{
    // Set before the base is opened. This test doesn't go through store(), which writes REP_KOD_TR
    // in every row.
    options.withOptional = false;
    open('G');
    QDir().mkpath(QFileInfo(form->ProtocolFile()).path());
    {
        // The inner block closes the file, so its text is on disk before the run.
        QFile old(form->ProtocolFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old protocol\r\n");
    }
    EXPECT_EQ(run(24), CheckEngine::Outcome::NotStarted);
    EXPECT_EQ(lines().first(), QStringLiteral("old protocol"));
    // Cancel gives the same outcome; only the missing question shows that the run ended earlier,
    // at the field.
    EXPECT_TRUE(ui.inputs.asked().isEmpty());
}

} // namespace
