// Check 23 on demo base G whose materials' transport data are written before
// the base opens, through a scripted options dialog: the lines of each
// material worked out by hand, the options' effect, a cancel.
#include "StandInCheckPorts.h"
#include "checks/CheckEngine.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"
#include "transport/ParameterForCheckTransport.h"
#include "transport/TransportDialogPort.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <map>

namespace {

// Drives check 23 through a dialog that answers from preset values, then compares the protocol
// file with findings worked out by hand. The fixture writes transport data straight into the table
// files, so a test must create the base, store the data and only then open the collection. Each
// run hands the current ports to a new engine, and the dialog records the options it was offered,
// which shows what is kept from one run to the next.
class ScriptedOptions final : public TransportDialogPort {
public:
    bool runTransportCalcBook(QString&, bool) override { return false; }
    bool runParameterForCheckTransportDialog(ParameterForCheckTransport& values) override
    {
        // Recorded before the answer overwrites them, so `shown` holds what the check proposed,
        // also when the dialog is cancelled.
        shown.push_back(values);
        if (!ok)
            return false;
        values = answer;
        return true;
    }
    bool ok = true;
    ParameterForCheckTransport answer;
    std::vector<ParameterForCheckTransport> shown;
};

// Kept as text so that a case can store what a number could not express, such as a blank, "0.0" or
// "abc".
struct Transport {
    QString ktr, cargoClass, brutto, predstavitel, status;
};

class TransportCalcCheck : public testing_support::DemoBaseFixture {
protected:
    // Every material's KTR, CLASS, MAS_B, MAS and REP_KOD_TR set: those of the
    // table as given, the others complete.
    void store(const std::map<QString, Transport>& rows)
    {
        // Maps the ten-byte key to the position code for the positions of price kind 'c'; records
        // with other keys are left as they were generated.
        QHash<QByteArray, QString> codeOf;
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c')
                codeOf.insert(p.key, p.code);
        const auto each = [&](const QString& file, const std::function<void(dbf::Table&, const Transport&)>& set) {
            dbf::Table t;
            const QString path = root + QStringLiteral("/NB/DEMO_G/ZEN/") + file;
            t.SetDatabaseName(QFileInfo(path).absolutePath());
            t.SetTableName(QFileInfo(path).fileName());
            t.Open();
            for (t.First(); !t.Eof(); t.Next()) {
                // Pads and also cuts to the exact width, so that the joined parts can match the
                // plan's key.
                const auto part = [&t](const char* name, int width) {
                    return t.FieldByName(name).AsString().leftJustified(width, ' ', true);
                };
                const QByteArray key = part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3);
                if (!codeOf.contains(key))
                    continue;
                // A material the test does not name gets a number, a class and a mass of 1.5, and
                // so adds no finding of its own.
                const auto found = rows.find(codeOf.value(key));
                t.Edit();
                set(t, found == rows.end() ? Transport{"1", "1", "1.5", "", ""} : found->second);
                t.Post();
            }
            t.Close();
        };
        each(QStringLiteral("z_poz_c.dbf"), [](dbf::Table& t, const Transport& r) {
            t.FieldByName("KTR").SetAsText(r.ktr);
            t.FieldByName("CLASS").SetAsText(r.cargoClass);
            t.FieldByName("MAS_B").SetAsText(r.brutto);
            t.FieldByName("MAS").SetAsText(r.brutto);
            t.FieldByName("REP_KOD_TR").SetAsText(r.predstavitel);
        });
        // An empty status is not written, so such positions keep the one they were generated with.
        each(QStringLiteral("o_poz.dbf"), [](dbf::Table& t, const Transport& r) {
            if (!r.status.isEmpty())
                t.FieldByName("STATUS").SetAsText(r.status);
        });
    }
    // The ports are converted anew at each call, so a dialog put into checkPorts before run()
    // takes effect. The engine is a temporary, so options that survive between runs are not held
    // in it.
    CheckEngine::Outcome run() { return CheckEngine(*form, checkPorts).RunCheckNB(23, &protocols); }
    QStringList lines() const
    {
        QFile file(form->ProtocolFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return CodePage::fromAnsi(file.readAll()).split(QStringLiteral("\r\n"));
    }
    // The numbered lines without their numbers.
    QStringList findings() const
    {
        // Skips the first five lines of the protocol, then cuts each line after its first ": ", so
        // "3: X" becomes "X" and a later ": " stays in the text.
        QStringList out;
        for (const QString& line : lines().mid(5))
            if (!line.isEmpty())
                out << line.section(QStringLiteral(": "), 1);
        return out;
    }
    ScriptedOptions dialog;
    testing_support::RecordingProtocols protocols;
    StandInCheckPorts checkPorts;
};

TEST_F(TransportCalcCheck, EachGapIsReportedAsTheOptionsAsk)
{
    make('G');
    // Takes the first five materials in plan order; the assertion below protects the indexes up to
    // c[4].
    QStringList c;
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'c' && c.size() < 5)
            c << p.code;
    ASSERT_EQ(c.size(), 5);
    store({
        {c[0], {"", "", "", "", ""}},               // nothing given
        {c[1], {"1", "2", "0.0", "С101-0001", ""}}, // gross mass 0, a representative
        {c[2], {"", "", "", "", "К"}},              // a basket position
        {c[3], {"1", "2", "abc", "", "З"}},         // a request position
        {c[4], {" ", "3", "0", "", ""}},            // a blank number, no mass, no representative
    });
    openCollection(0);
    checkPorts.transport = &dialog;

    EXPECT_EQ(run(), CheckEngine::Outcome::Text);
    EXPECT_EQ(lines().first(), QStringLiteral("Протокол проверки внесения транспортных калькуляций."));
    // Four lines for c[0], one for c[1] and three for c[4]. For c[1] the mass "0.0" counts as not
    // given, but its representative prevents the combined line. For c[4] the blank number counts
    // as missing while class 3 is accepted. The statuses of c[2] and c[3] silence them despite
    // their gaps.
    const QStringList all = {
        c[0] + QStringLiteral(" не задан номер транспортной калькуляции"),
        c[0] + QStringLiteral(" класс груза не задан "),
        c[0] + QStringLiteral(" масса брутто не задана."),
        c[0] + QStringLiteral(" масса брутто и ресурс представитель не заданы."),
        c[1] + QStringLiteral(" масса брутто не задана."),
        c[4] + QStringLiteral(" не задан номер транспортной калькуляции"),
        c[4] + QStringLiteral(" масса брутто не задана."),
        c[4] + QStringLiteral(" масса брутто и ресурс представитель не заданы."),
    };
    // Both lists are sorted, so the test fixes which lines appear and how often, but not their
    // order.
    QStringList sorted = findings();
    sorted.sort();
    QStringList expected = all;
    expected.sort();
    EXPECT_EQ(sorted, expected);

    // The gross mass alone: the options shown are those the last OK kept.
    dialog.answer = ParameterForCheckTransport{false, false, true, false, false};
    EXPECT_EQ(run(), CheckEngine::Outcome::Text);
    // What was offered here is the first run's answer, the defaults; the answer given in this run
    // appears as the offer of the next.
    EXPECT_TRUE(dialog.shown.back() == ParameterForCheckTransport{});
    sorted = findings();
    sorted.sort();
    // The combined line on mass and representative is gone for c[0] and c[4], so the mass option
    // alone does not bring it.
    EXPECT_EQ(sorted, (QStringList{c[0] + QStringLiteral(" масса брутто не задана."),
                                   c[1] + QStringLiteral(" масса брутто не задана."),
                                   c[4] + QStringLiteral(" масса брутто не задана.")}));

    // Nothing asked for: the heading alone and the success note.
    dialog.answer = ParameterForCheckTransport{false, false, false, false, false};
    EXPECT_EQ(run(), CheckEngine::Outcome::Success);
    EXPECT_TRUE((dialog.shown.back() == ParameterForCheckTransport{false, false, true, false, false}));
    EXPECT_TRUE(findings().isEmpty());
}

TEST_F(TransportCalcCheck, ACancelledDialogLeavesTheOldProtocol)
{
    open('G');
    checkPorts.transport = &dialog;
    // No check has run yet, so the protocol's folder is created here before the file is written.
    QDir().mkpath(QFileInfo(form->ProtocolFile()).path());
    {
        // The inner scope closes the file, so the old text is on disk before the check runs.
        QFile old(form->ProtocolFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old protocol\r\n");
    }
    dialog.ok = false;
    EXPECT_EQ(run(), CheckEngine::Outcome::NotStarted);
    EXPECT_EQ(lines().first(), QStringLiteral("old protocol"));
    // The dialog was asked once and no progress was started, so the cancel takes effect before the
    // work begins.
    EXPECT_EQ(dialog.shown.size(), 1u);
    EXPECT_TRUE(ui.progress.runs().isEmpty());
}

} // namespace
