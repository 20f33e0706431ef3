// Check 19 on demo base G with the ranges file golden/nrsp_ranges.dbf (made,
// with the expected protocol, by golden/nr_sp_ranges.py): the file question,
// its refusals and cancel, the kinds of work of nrsp_var.dbf, the transport
// answer, and a file the pricing cannot read.
#include "ScriptedNrSpFile.h"
#include "StandInCheckPorts.h"
#include "checks/CheckEngine.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "pricing/ClBaseNaklPribyl.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

class NrSpRanges : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = true;
        open('G');
        file.emplace(*form, checkPorts);
        ASSERT_TRUE(file->install());
        QDir().mkpath(QFileInfo(form->ProtocolFile()).path());
        QFile old(form->ProtocolFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old protocol\r\n");
    }
    void TearDown() override
    {
        file.reset();
        DemoBaseFixture::TearDown();
    }
    CheckEngine::Outcome run() { return CheckEngine(*form, checkPorts).RunCheckNB(19, &protocols); }
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray protocol() const { return readAll(form->ProtocolFile()); }
    // The codes of the numbered lines, checking they are numbered 1, 2, ...
    static QStringList codes(const QByteArray& bytes)
    {
        QStringList out;
        for (const QString& line : CodePage::fromAnsi(bytes).split(QStringLiteral("\r\n"))) {
            const qsizetype colon = line.indexOf(QStringLiteral(": "));
            bool numbered = false;
            const int n = colon > 0 ? line.left(colon).toInt(&numbered) : 0;
            if (!numbered)
                continue;
            EXPECT_EQ(n, out.size() + 1) << line.toStdString();
            EXPECT_TRUE(line.endsWith(QStringLiteral(" не найден в файле с НР и СП."))) << line.toStdString();
            out << line.mid(colon + 2).section(u' ', 0, 0);
        }
        return out;
    }
    static QStringList goldenCodes()
    {
        return codes(readAll(testing_support::sourceDir() + QStringLiteral("/tests/checks/golden/check19.txt")));
    }
    QString folder() const { return file->Folder(); }

    StandInCheckPorts checkPorts;
    std::optional<ScriptedNrSpFile> file;
    testing_support::RecordingProtocols protocols;
};

// No name, a blank one, or one the base folder does not hold: the run ends
// before anything is made, the old protocol kept.
TEST_F(NrSpRanges, NoUsableNameEndsTheRunBeforeAnythingOpens)
{
    struct Case {
        std::optional<QString> answer;
        const char* box; // the refusal's text, or none
    };
    const Case cases[] = {
        {std::nullopt, nullptr},
        {QStringLiteral("   "), nullptr},
        {QStringLiteral("nrsp_01"), "Не найден файл: nrsp_01.dbf"},
        {QStringLiteral("../nrsp_00a"), "Не найден файл: ../nrsp_00a.dbf"},
    };
    for (const Case& c : cases) {
        ui.inputs.expect(c.answer);
        if (c.box)
            ui.messages.expect(QString::fromUtf8(c.box), ui::MsgResult::Ok);
        EXPECT_EQ(run(), CheckEngine::Outcome::NotStarted) << (c.answer ? c.answer->toStdString() : "cancel");
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(protocol(), QByteArray("old protocol\r\n"));
    }
    EXPECT_EQ(file->offered, QStringList(4, QStringLiteral("nrsp_00a")));
    EXPECT_TRUE(ui.progress.runs().isEmpty());
}

// The answer is trimmed and names the file of the heading; transport rates
// are examined only after Yes.
TEST_F(NrSpRanges, TheTransportAnswerDecidesOverTheTransportRates)
{
    for (const ui::MsgResult answer : {ui::MsgResult::Yes, ui::MsgResult::No}) {
        ui.inputs.expect(QStringLiteral("  nrsp_00a "));
        ui.messages.expect(QStringLiteral("Учитывать перевозки (Т)?"), answer);
        EXPECT_EQ(run(), CheckEngine::Outcome::Text);
        const QByteArray bytes = protocol();
        EXPECT_TRUE(bytes.startsWith(
            CodePage::toAnsi(QStringLiteral("Протокол проверки наличия диапазонов расценок для НР и СП в файле: ") +
                             QDir(folder()).filePath(QStringLiteral("nrsp_00a.dbf")) + QStringLiteral("\r\n"))));
        QStringList expected = goldenCodes();
        // Т1-0001 and Т1-0002 are in a range; Т1-0003 is not.
        ASSERT_TRUE(expected.contains(QStringLiteral("Т1-0003")));
        if (answer == ui::MsgResult::No)
            expected.removeAll(QStringLiteral("Т1-0003"));
        EXPECT_EQ(codes(bytes), expected);
    }
}

// nrsp_var.dbf choosing kind B of group 2: the B range (Е02-01-001-01 ..
// Е10-01-002-01) applies and the A range of group 2 (У02-01-002-01 ..
// У02-01-003-09) no longer does; group 3, without a choice, stays A. The
// pricing's own look-up with the same variant finds no norms for exactly the
// rates reported.
TEST_F(NrSpRanges, TheStoredKindsOfWorkChooseTheRanges)
{
    QList<dbf::FieldDef> defs;
    for (const auto& [name, width] : {std::pair{"NUM", 2}, {"VAR", 1}, {"NAIM", 20}, {"DA_NET", 1}}) {
        dbf::FieldDef d;
        d.name = QString::fromLatin1(name);
        d.width = width;
        defs.append(d);
    }
    const QString kinds = QDir(folder()).filePath(QStringLiteral("nrsp_var.dbf"));
    dbf::createTable(kinds, defs);
    {
        dbf::Table t;
        t.SetTableName(kinds);
        t.Open();
        for (const auto& [var, chosen] : {std::pair{"A", ""}, {"B", "*"}}) {
            t.Append();
            t.FieldByName("NUM").SetAsString("2");
            t.FieldByName("VAR").SetAsString(var);
            t.FieldByName("DA_NET").SetAsString(chosen);
            t.Post();
        }
        t.Close();
    }
    ui.inputs.expect(QStringLiteral("nrsp_00a"));
    ui.messages.expect(QStringLiteral("Учитывать перевозки (Т)?"), ui::MsgResult::Yes);
    ASSERT_EQ(run(), CheckEngine::Outcome::Text);
    const QStringList reported = codes(protocol());

    const QStringList golden = goldenCodes();
    const auto inB = [](const QString& c) {
        if (!c.startsWith(u"Е"))
            return false;
        const int sbor = c.mid(1, 2).toInt();
        // The codes of Е10 are all "Е10-TT-TTT-PP", so text order is their order.
        return (sbor >= 2 && sbor <= 9) || (sbor == 10 && c <= QStringLiteral("Е10-01-002-01"));
    };
    QSet<QString> expected;
    for (const QString& c : golden)
        if (!inB(c))
            expected.insert(c);
    // Group 3's range (Е04) stays: none of Е04 is in the golden protocol.
    for (const char* c : {"У02-01-002-01", "У02-01-002-02", "У02-01-002-03"})
        expected.insert(QString::fromUtf8(c));
    for (int p = 1; p <= 9; ++p)
        expected.insert(QStringLiteral("У02-01-003-0%1").arg(p));
    EXPECT_EQ(QSet<QString>(reported.begin(), reported.end()), expected);
    EXPECT_EQ(reported.size(), expected.size());

    ClBaseNaklPribyl pricing;
    ASSERT_TRUE(pricing.Load(folder(), QStringLiteral("AB"), QStringLiteral("nrsp_00a")));
    EXPECT_EQ(pricing.GetRanges().size(), 7u); // the five of group 0, the B row, the row of group 3
}

// A file without a field the pricing needs: its reading's message is the one
// box and the run ends before anything is made.
TEST_F(NrSpRanges, AFileWithoutABoundFieldEndsTheRunWithOneBox)
{
    QList<dbf::FieldDef> defs;
    for (const char* name : {"NUM", "VAR", "TIP", "SBOR", "TABL", "POZ", "TIP_DO", "SBOR_DO", "TABL_DO"}) {
        dbf::FieldDef d;
        d.name = QString::fromLatin1(name);
        d.width = 3;
        defs.append(d);
    }
    const QString bad = QDir(folder()).filePath(QStringLiteral("nrsp_bad.dbf"));
    dbf::createTable(bad, defs);
    {
        dbf::Table t;
        t.SetTableName(bad);
        t.Open();
        t.Append();
        t.FieldByName("NUM").SetAsString("0");
        t.Post();
        t.Close();
    }
    ui.inputs.expect(QStringLiteral("nrsp_bad"));
    ui.messages.expect(QStringLiteral("POZ_DO"), ui::MsgResult::Ok);
    EXPECT_EQ(run(), CheckEngine::Outcome::NotStarted);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(protocol(), QByteArray("old protocol\r\n"));
}

} // namespace
