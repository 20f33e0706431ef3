// The growth-letter chain check over small files written here: runs that
// stand at consecutive record numbers pass, each row compared with its first
// row's number, a deleted row breaking a run, continuation rows without a
// first row and blank contents keys passed over.
#include "pricechecks/RostChainCheck.h"

#include "checks/CheckProtocol.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/QtPrinters.h"
#include "support/ScriptedProtocols.h"

#include <QDir>
#include <QFile>

namespace {

// Growth letters А, Б, В in code page 866.
const QByteArray kChainA("\x80"), kChainB("\x81"), kChainV("\x82");

struct ChainRow {
    QList<QByteArray> key;
    QByteArray rost;
    QByteArray naim;
    bool deleted = false;
};

class RostChains : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
    }

    // A table of the key fields (width 3), ROST, NAIM and the plain fields
    // (width 15, their values after the key's in a row's `key`), rows in
    // record order (from 1), with the tag `tag` over the key and ROST.
    QString write(const QString& fileName, const QStringList& keyFields, const QList<ChainRow>& rows,
                  const QString& tag, const QStringList& plainFields = {})
    {
        QList<dbf::FieldDef> defs;
        for (const QString& name : keyFields + QStringList{"ROST", "NAIM"} + plainFields) {
            dbf::FieldDef d;
            d.name = name;
            d.width = name == u"ROST" ? 1 : name == u"NAIM" ? 20 : plainFields.contains(name) ? 15 : 3;
            defs.append(d);
        }
        const QString path = QDir(root).filePath(fileName);
        QFile::remove(path);
        dbf::createTable(path, defs);
        dbf::Table t;
        t.SetTableName(path);
        if (!tag.isEmpty())
            t.AddIndex(tag, keyFields.join(u'+') + QStringLiteral("+ROST"));
        t.Open();
        for (const ChainRow& row : rows) {
            t.Append();
            const QStringList fields = keyFields + plainFields;
            for (int i = 0; i < fields.size(); ++i)
                t.FieldByName(fields.at(i)).SetAsString(row.key.at(i));
            t.FieldByName("ROST").SetAsString(row.rost);
            t.FieldByName("NAIM").SetAsString(row.naim);
            t.Post();
        }
        for (int i = 0; i < rows.size(); ++i) {
            if (!rows.at(i).deleted)
                continue;
            t.First();
            t.MoveBy(i);
            t.Delete();
        }
        t.Close();
        return path;
    }

    QString protocolText() const
    {
        QFile file(PartOf<MainWindowState>(*form).ProtocolFile());
        return file.open(QIODevice::ReadOnly) ? CodePage::fromAnsi(file.readAll()) : QStringLiteral("<none>");
    }
};

const QString kChainHeading = QStringLiteral("Протокол проверки \"змейки\" (рост А,Б,В,...) в наименованиях файла ");

TEST_F(RostChains, EveryRowApartFromItsFirstRowIsListed)
{
    // record numbers: K2 at 2, 3, 4 passes; K3 at 5, 6, 8; K5 at 9 and 11 with
    // 10 deleted; K6 at 12, 15, 16 (both apart from 12); K9 has no first row.
    const QString path = write(QStringLiteral("dict.dbf"), {"KOD_NAIM"},
                               {
                                   {{"K1"}, kChainA, "one"},
                                   {{"K2"}, kChainA, "two a"},
                                   {{"K2"}, kChainB, "two b"},
                                   {{"K2"}, kChainV, "two c"},
                                   {{"K3"}, kChainA, "three a"},
                                   {{"K3"}, kChainB, "three b"},
                                   {{"K4"}, kChainA, "four"},
                                   {{"K3"}, kChainV, "three c"},
                                   {{"K5"}, kChainA, "five a"},
                                   {{"K7"}, kChainA, "seven", true},
                                   {{"K5"}, kChainB, "five b"},
                                   {{"K6"}, kChainA, "six a"},
                                   {{"K8"}, kChainA, "eight a"},
                                   {{"K8"}, kChainB, "eight b"},
                                   {{"K6"}, kChainB, "six b"},
                                   {{"K6"}, kChainV, "six c"},
                                   {{"K9"}, kChainB, "nine b"},
                               },
                               QStringLiteral("KNR_IND"));
    testing_support::RecordingProtocols protocols;
    RostChainCheck check(*form);
    EXPECT_EQ(check.Check(RostChainCheck::Kind::Dictionary, path, &protocols), RostChainCheck::Outcome::Text);
    EXPECT_EQ(protocolText(), kChainHeading + QStringLiteral("dict.dbf\r\n\r\n"
                                                             "1: Позиция 8 \"three c\" с ростом В оторвана\r\n"
                                                             "2: Позиция 11 \"five b\" с ростом Б оторвана\r\n"
                                                             "3: Позиция 15 \"six b\" с ростом Б оторвана\r\n"
                                                             "4: Позиция 16 \"six c\" с ростом В оторвана\r\n"));
    EXPECT_EQ(protocols.shown, QStringList{PartOf<MainWindowState>(*form).ProtocolFile()});
    EXPECT_EQ(protocols.checks, 0);
}

TEST_F(RostChains, UnbrokenRunsGiveTheSuccessNote)
{
    const QString path =
        write(QStringLiteral("dict.dbf"), {"KOD_NAIM"},
              {{{"K1"}, kChainA, "one"}, {{"K2"}, kChainA, "a"}, {{"K2"}, kChainB, "b"}, {{"K9"}, kChainV, "lone"}},
              QStringLiteral("KNR_IND"));
    testing_support::RecordingProtocols protocols;
    EXPECT_EQ(RostChainCheck(*form).Check(RostChainCheck::Kind::Dictionary, path, &protocols),
              RostChainCheck::Outcome::Success);
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocolText(), kChainHeading + QStringLiteral("dict.dbf\r\n\r\n"));
}

// A contents file: the first row of a blank key is passed over, its tag is
// built when missing; the line names the record and the letter.
TEST_F(RostChains, ContentsPassOverBlankKeys)
{
    const QByteArray e("\x85"); // "Е" in 866
    const QString path = write(QStringLiteral("book.dbf"), {"TIP", "SBOR", "TABL"},
                               {
                                   {{"", "", ""}, kChainA, "blank"},
                                   {{e, "1", "2"}, kChainA, "book a"},
                                   {{"", "", ""}, kChainB, "blank b"},
                                   {{e, "1", "2"}, kChainB, "book b"},
                               },
                               QString());
    testing_support::RecordingProtocols protocols;
    EXPECT_EQ(RostChainCheck(*form).Check(RostChainCheck::Kind::Contents, path, &protocols),
              RostChainCheck::Outcome::Text);
    const QStringList lines = protocolText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << protocolText().toStdString();
    EXPECT_EQ(lines.at(0), kChainHeading + QStringLiteral("book.dbf"));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("1: Код "))) << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral(" (позиция 4) с ростом Б оторван"))) << lines.at(2).toStdString();
}

// Positions: the name key holds POZ, so rows of two positions of one table
// are two runs.
TEST_F(RostChains, PositionsKeyHoldsThePosition)
{
    const QByteArray e("\x85"); // "Е" in 866
    const QString path = write(QStringLiteral("pos.dbf"), {"TIP", "SBOR", "TABL", "POZ"},
                               {
                                   {{e, "1", "2", "1"}, kChainA, "first a"},
                                   {{e, "1", "2", "2"}, kChainA, "second a"},
                                   {{e, "1", "2", "2"}, kChainB, "second b"},
                                   {{e, "1", "2", "1"}, kChainB, "first b"},
                               },
                               QStringLiteral("TSTPR_IND"));
    testing_support::RecordingProtocols protocols;
    EXPECT_EQ(RostChainCheck(*form).Check(RostChainCheck::Kind::Positions, path, &protocols),
              RostChainCheck::Outcome::Text);
    const QStringList lines = protocolText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4) << protocolText().toStdString();
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("1: Код "))) << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral(" (позиция 4) с ростом Б оторван"))) << lines.at(2).toStdString();
}

// Work compositions with NORM: a rate's own rows are a name of their own
// beside its table's under one key. Table rows at 1, 2 and 6 (В apart from
// 1), the rate Е1's at 3 and 4, Е2's at 5 and 7 (Б apart from 5).
TEST_F(RostChains, ARatesOwnCompositionIsANameOfItsOwn)
{
    const QByteArray e("\x85"); // "Е" in 866
    const QString path = write(QStringLiteral("work.dbf"), {"TIP", "SBOR", "TABL"},
                               {
                                   {{e, "1", "2", ""}, kChainA, "table a"},
                                   {{e, "1", "2", ""}, kChainB, "table b"},
                                   {{e, "1", "2", "E1"}, kChainA, "first rate a"},
                                   {{e, "1", "2", "E1"}, kChainB, "first rate b"},
                                   {{e, "1", "2", "E2"}, kChainA, "second rate a"},
                                   {{e, "1", "2", ""}, kChainV, "table c"},
                                   {{e, "1", "2", "E2"}, kChainB, "second rate b"},
                               },
                               QString(), {"NORM"});
    testing_support::RecordingProtocols protocols;
    EXPECT_EQ(RostChainCheck(*form).Check(RostChainCheck::Kind::Contents, path, &protocols),
              RostChainCheck::Outcome::Text);
    const QStringList lines = protocolText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5) << protocolText().toStdString();
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral(" (позиция 6) с ростом В оторван"))) << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("2: Код "))) << lines.at(3).toStdString();
    EXPECT_TRUE(lines.at(3).endsWith(QStringLiteral(" (позиция 7) с ростом Б оторван"))) << lines.at(3).toStdString();
}

// The generated base writes the rows of every name one after another: each
// of these files opens on its own tag and passes.
TEST_F(RostChains, TheDemoBaseFilesPass)
{
    for (const RostChainCheck::BaseFile file :
         {RostChainCheck::BaseFile::OPoz, RostChainCheck::BaseFile::NPoz, RostChainCheck::BaseFile::NKnig,
          RostChainCheck::BaseFile::NTabl, RostChainCheck::BaseFile::Sostav}) {
        testing_support::RecordingProtocols protocols;
        EXPECT_EQ(RostChainCheck(*form).Check(file, &protocols), RostChainCheck::Outcome::Success)
            << int(file) << "\n"
            << protocolText().toStdString();
        EXPECT_EQ(protocols.checks, 1);
    }
}

TEST_F(RostChains, CancelKeepsTheLinesAndShowsNothing)
{
    QList<ChainRow> rows;
    for (int i = 0; i < 200; ++i) {
        const QByteArray kod = QByteArray::number(i);
        rows.append({{kod}, kChainA, "a"});
    }
    for (int i = 0; i < 200; ++i)
        rows.append({{QByteArray::number(i)}, kChainB, "b"});
    const QString path = write(QStringLiteral("dict.dbf"), {"KOD_NAIM"}, rows, QStringLiteral("KNR_IND"));
    ui.progress.cancelNextAt(100);
    testing_support::RecordingProtocols protocols;
    EXPECT_EQ(RostChainCheck(*form).Check(RostChainCheck::Kind::Dictionary, path, &protocols),
              RostChainCheck::Outcome::Cancelled);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 0);
    const QString text = protocolText();
    EXPECT_TRUE(text.contains(QStringLiteral("1: Позиция 201 \"b\" с ростом Б оторвана"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Позиция 400 "))) << text.toStdString();
}

TEST_F(RostChains, AMissingFileMakesNoProtocol)
{
    QFile::remove(PartOf<MainWindowState>(*form).ProtocolFile());
    ui.messages.expect(QStringLiteral("не найден"));
    testing_support::RecordingProtocols protocols;
    EXPECT_EQ(RostChainCheck(*form).Check(RostChainCheck::Kind::Contents, QDir(root).filePath("none.dbf"), &protocols),
              RostChainCheck::Outcome::NotStarted);
    EXPECT_FALSE(QFile::exists(PartOf<MainWindowState>(*form).ProtocolFile()));
    EXPECT_TRUE(protocols.shown.isEmpty());
}

// The planted demo base against the protocols golden/rost_chains.py wrote
// from its files' bytes: o_poz.dbf has the continuation row "Б" of a material
// appended at the end of the file (the planted second unit), the others pass.
class PlantedRostChains : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = true;
        open('G');
    }
};

TEST_F(PlantedRostChains, TheProtocolsAreTheGoldenOnes)
{
    const struct {
        RostChainCheck::BaseFile file;
        const char* golden;
        RostChainCheck::Outcome outcome;
    } cases[] = {{RostChainCheck::BaseFile::OPoz, "rost_o_poz.txt", RostChainCheck::Outcome::Text},
                 {RostChainCheck::BaseFile::NPoz, "rost_n_poz.txt", RostChainCheck::Outcome::Success},
                 {RostChainCheck::BaseFile::NKnig, "rost_n_knig.txt", RostChainCheck::Outcome::Success},
                 {RostChainCheck::BaseFile::NTabl, "rost_n_tabl.txt", RostChainCheck::Outcome::Success}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        testing_support::RecordingProtocols protocols;
        EXPECT_EQ(RostChainCheck(*form).Check(c.file, &protocols), c.outcome);
        QFile golden(testing_support::sourceDir() + QStringLiteral("/tests/pricechecks/golden/") +
                     QString::fromLatin1(c.golden));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        QFile written(part<MainWindowState>().ProtocolFile());
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(CodePage::fromAnsi(written.readAll()), CodePage::fromAnsi(golden.readAll()));
    }
}

} // namespace
