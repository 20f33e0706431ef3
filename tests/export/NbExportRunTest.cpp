// The whole-base export run over demo base G: the positions each range and
// kind picks, compared with what python3-dbfread works out from the same
// tables (nbexport_selection.py); the record texts of one position; basket
// positions; a cancel; the range by contents of a book showing collections
// and the range by adjustments of a base without them.

#include "export/nbexport/NbExportRun.h"
#include "export/universal/UniversalExportRun.h"
#include "export/universal/UniversalNbExport.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/Feedback.h"
#include "support/DemoBaseFixture.h"
#include "support/PositionRows.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>

using namespace testing_support;
using nbexport::NbKind;
using nbexport::NbRange;

namespace {

// Records what the run hands the exporter.
class RecordingExport final : public nbexport::TBaseNbExport {
public:
    void OpenOutput(const QString& target, bool) override
    {
        opened = target;
        ++openCount;
    }
    void CloseOutput() override { ++closeCount; }
    void WriteNorm() override
    {
        keys.push_back(QString::fromLatin1(PozKey.toHex()));
        records.push_back({m_identity[nbexport::SbornikKod], m_identity[nbexport::SbornikNaim],
                           m_identity[nbexport::TablKod], m_identity[nbexport::TablNaim], m_identity[nbexport::PozKod],
                           m_attributes[nbexport::PozNaim], m_attributes[nbexport::SostavRabot],
                           m_attributes[nbexport::Izmeritel]});
    }

    QString opened;
    int openCount = 0;
    int closeCount = 0;
    QStringList keys;
    std::vector<QStringList> records;
};

// The first main row of a unit rate (Е) in the base's positions, as stored.
QByteArray firstRateKey(const QString& zen)
{
    dbf::Table t;
    t.SetTableName(zen + "/o_poz.dbf");
    t.Open();
    QByteArray found;
    for (t.First(); !t.Eof() && found.isEmpty(); t.Next()) {
        const QByteArray key = storedKeyOf(t);
        if (key.startsWith('\x85') && t.FieldByName(u"ROST").AsString() == "\x80")
            found = key;
    }
    t.Close();
    return found;
}

class NbExportRunTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.adjustments = 3; // Popravki/Dbp.dbf and Obp.dbf for the range by adjustments
        make('G');
        zen = root + "/NB/DEMO_G/ZEN";
        current = firstRateKey(zen);
        ASSERT_EQ(current.size(), 10);
    }

    // The independent reader's lines: "range kind" -> keys, and the texts.
    std::map<QString, QString> expected()
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(KALMORA_SOURCE_DIR "/tests/export/nbexport_selection.py"), zen,
                 QString::fromLatin1(current.toHex()), QString::fromLatin1(node.toHex())});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        std::map<QString, QString> lines;
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0 && !line.at(0).isDigit()) {
                lines[line.left(eq)] = line.mid(eq + 1);
            } else {
                const QStringList f = line.split(u' ');
                lines[f.value(0) + u' ' + f.value(1)] = f.value(2);
            }
        }
        return lines;
    }

    nbexport::TNbExportRun run(NbRange range, NbKind kind)
    {
        nbexport::TNbExportRun r;
        r.tablesFolder = zen;
        r.range = range;
        r.kind = kind;
        r.currentKey = current;
        r.currentNode = node;
        r.target = root + "/out.txt";
        return r;
    }

    QString zen;
    QByteArray current;
    // Section 1 of collection Е01 in demo G's contents (read with python3-dbfread).
    QByteArray node = QByteArray("\x85\x11\x11\x11"
                                 "1");
};

TEST_F(NbExportRunTest, EachRangeAndKindPicksThePositionsTheTablesHoldInKeyOrder)
{
    const std::map<QString, QString> want = expected();
    const NbRange ranges[] = {NbRange::WholeBase,         NbRange::Collection, NbRange::ContentsBranch,
                              NbRange::Adjustments,       NbRange::Position,   NbRange::RateCategories,
                              NbRange::ResourceCategories};
    int nonEmpty = 0;
    for (NbRange range : ranges) {
        for (int kind = 0; kind <= 4; ++kind) {
            SCOPED_TRACE(testing::Message() << "range " << int(range) << " kind " << kind);
            RecordingExport e;
            ui::SilentFeedback feedback;
            EXPECT_EQ(nbexport::RunNbExport(run(range, NbKind(kind)), e, feedback), nbexport::NbRunResult::Done);
            const QString key = QString::number(int(range)) + u' ' + QString::number(kind);
            ASSERT_TRUE(want.count(key));
            EXPECT_EQ(e.keys.join(u','), want.at(key));
            EXPECT_EQ(e.openCount, 1);
            EXPECT_EQ(e.closeCount, 1);
            EXPECT_EQ(e.opened, root + "/out.txt");
            EXPECT_EQ(feedback.value(), e.keys.size());
            nonEmpty += e.keys.isEmpty() ? 0 : 1;
            if ((range == NbRange::ContentsBranch || range == NbRange::Adjustments) && kind == 0) {
                EXPECT_FALSE(e.keys.isEmpty());
            }
        }
    }
    // Demo G has rates, resources and machines: most cases pick something.
    EXPECT_GE(nonEmpty, 16);
}

TEST_F(NbExportRunTest, TheRecordOfAPositionCarriesItsCodesAndTheNamesOfItsTables)
{
    const std::map<QString, QString> want = expected();
    RecordingExport e;
    ui::SilentFeedback feedback;
    nbexport::RunNbExport(run(NbRange::Position, NbKind::SingleNorm), e, feedback);
    ASSERT_EQ(e.records.size(), 1u);
    const QStringList& r = e.records.front();
    // The code as the base prints it: collection, table and position parts.
    EXPECT_EQ(r[0], QStringLiteral("Е01"));
    EXPECT_EQ(r[2], QStringLiteral("Е01-01-001"));
    EXPECT_EQ(r[4], QStringLiteral("Е01-01-001-01"));
    EXPECT_EQ(r[1], want.at("book"));
    EXPECT_EQ(r[3], want.at("table"));
    EXPECT_EQ(r[5], want.at("name"));
    EXPECT_EQ(r[6], want.at("composition"));
    // The unit of its main row's KEI.
    EXPECT_EQ(r[7], want.at("measure"));
    EXPECT_FALSE(r[7].isEmpty());
    EXPECT_FALSE(r[1].isEmpty());
    EXPECT_FALSE(r[6].isEmpty());
}

TEST_F(NbExportRunTest, ABasketOrRequestedPositionIsExportedOnlyWithItsOption)
{
    struct Case {
        const char* status;
        bool korzina, zayavka, kept;
    };
    const Case cases[] = {{"\x8a", false, false, false}, {"\x8a", true, false, true}, {"\x8a", false, true, false},
                          {"\x87", false, false, false}, {"\x87", false, true, true}, {"\x87", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(uchar(c.status[0])) << c.korzina << c.zayavka);
        ASSERT_EQ(forEachRowOfKey(zen + "/o_poz.dbf", current,
                                  [&](dbf::Table& t) {
                                      t.Edit();
                                      t.FieldByName(u"STATUS").SetAsString(c.status);
                                      t.Post();
                                  }),
                  1);
        nbexport::TNbExportRun r = run(NbRange::Position, NbKind::SingleNorm);
        r.korzinaResurs = c.korzina;
        r.zayavkaResurs = c.zayavka;
        RecordingExport e;
        ui::SilentFeedback feedback;
        nbexport::RunNbExport(r, e, feedback);
        EXPECT_EQ(e.keys.size(), c.kept ? 1 : 0);
    }
}

// Cancels when the first position has been flushed.
class CancelAfterFirst final : public ui::Feedback {
public:
    void setValue(qint64 done) override
    {
        ui::Feedback::setValue(done);
        if (done == 1)
            cancel();
    }
};

TEST_F(NbExportRunTest, ACancelEndsTheRunBeforeTheNextPositionAndClosesNothing)
{
    RecordingExport e;
    CancelAfterFirst feedback;
    EXPECT_EQ(nbexport::RunNbExport(run(NbRange::Collection, NbKind::SingleNorm), e, feedback),
              nbexport::NbRunResult::Canceled);
    EXPECT_EQ(e.keys.size(), 1);
    EXPECT_EQ(e.closeCount, 0);
    EXPECT_GT(feedback.total(), 1);
}

TEST_F(NbExportRunTest, TheContentsRangeOfABookShowingCollectionsIsTheCollectionAndABaseWithoutAdjustmentsHasNone)
{
    const auto keysOf = [this](nbexport::TNbExportRun r) {
        RecordingExport e;
        ui::SilentFeedback feedback;
        EXPECT_EQ(nbexport::RunNbExport(r, e, feedback), nbexport::NbRunResult::Done);
        EXPECT_EQ(e.closeCount, 1);
        return e.keys;
    };
    nbexport::TNbExportRun byBook = run(NbRange::ContentsBranch, NbKind::SingleNorm);
    byBook.contentsShowsCollections = true;
    const QStringList collection = keysOf(run(NbRange::Collection, NbKind::SingleNorm));
    EXPECT_FALSE(collection.isEmpty());
    EXPECT_EQ(keysOf(byBook), collection);
    // Section 1 lies inside its collection.
    const QStringList section = keysOf(run(NbRange::ContentsBranch, NbKind::SingleNorm));
    EXPECT_LT(section.size(), collection.size());
    for (const QString& key : section)
        EXPECT_TRUE(collection.contains(key)) << key.toStdString();
    // A branch the contents do not hold binds no position.
    nbexport::TNbExportRun nowhere = run(NbRange::ContentsBranch, NbKind::SingleNorm);
    nowhere.currentNode = "nowhere";
    EXPECT_EQ(keysOf(nowhere), QStringList());
    nowhere.currentNode.clear();
    EXPECT_EQ(keysOf(nowhere), QStringList());
    ASSERT_FALSE(keysOf(run(NbRange::Adjustments, NbKind::SingleNorm)).isEmpty());
    ASSERT_TRUE(QFile::remove(root + "/NB/DEMO_G/Popravki/Dbp.dbf"));
    EXPECT_EQ(keysOf(run(NbRange::Adjustments, NbKind::SingleNorm)), QStringList());
}

// The unit rates of the current collection through the tagged exporter: one
// record a position the tables hold, each "#СТАРТ" … "#СТОП"; a cancel
// leaves no file.
TEST_F(NbExportRunTest, TheUnitRatesOfACollectionGoToTheTaggedFileAndACancelLeavesNone)
{
    const std::map<QString, QString> want = expected();
    const qsizetype count = want.at("1 0").split(u',', Qt::SkipEmptyParts).size();
    ASSERT_GT(count, 1);
    {
        universal::TUniversalNbExportSingleNorm e;
        ui::SilentFeedback feedback;
        EXPECT_EQ(nbexport::RunNbExport(run(NbRange::Collection, NbKind::SingleNorm), e, feedback),
                  nbexport::NbRunResult::Done);
    }
    QFile f(root + "/out.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = CodePage::fromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.count(QStringLiteral("#СТАРТ")), count);
    EXPECT_EQ(lines.count(QStringLiteral("#СТОП")), count);
    // The current position's name is the value of a "#Наим" line.
    EXPECT_TRUE(lines.contains(want.at("name")));
    f.close();
    QFile::remove(root + "/out.txt");

    {
        universal::TUniversalNbExportSingleNorm e;
        CancelAfterFirst feedback;
        EXPECT_EQ(nbexport::RunNbExport(run(NbRange::Collection, NbKind::SingleNorm), e, feedback),
                  nbexport::NbRunResult::Canceled);
    }
    EXPECT_FALSE(QFile::exists(root + "/out.txt"));
}

// Each of the five commands over the whole base: one record a position of
// its kind in the file of the command.
TEST_F(NbExportRunTest, EachUniversalCommandWritesOneRecordAPositionOfItsKind)
{
    const std::map<QString, QString> want = expected();
    universal::ExportParams params;
    params.range = 0;
    for (int kind = 0; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        const QString file = root + QStringLiteral("/kind%1.txt").arg(kind);
        ui::SilentFeedback feedback;
        EXPECT_EQ(universal::RunUniversalExport(NbKind(kind), params, zen, 'G', current, file, feedback),
                  nbexport::NbRunResult::Done);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList lines = CodePage::fromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
        const qsizetype count = want.at(QStringLiteral("0 %1").arg(kind)).split(u',', Qt::SkipEmptyParts).size();
        EXPECT_GT(count, 0);
        EXPECT_EQ(lines.count(QStringLiteral("#СТАРТ")), count);
    }
}

} // namespace

namespace {

// The value line after each line of a tag.
QStringList valuesOf(const QStringList& lines, const QString& tag)
{
    QStringList values;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == tag)
            values << lines[i + 1];
    return values;
}

} // namespace

// The base's filler completes each record: it is called once a position with
// its stored key, in key order, and what it puts in the record (a resource,
// the labour, a price of the dialog's zone) reaches the file.
TEST_F(NbExportRunTest, TheBasesFillerCompletesEachRecordAndItsValuesReachTheFile)
{
    const std::map<QString, QString> want = expected();
    const QStringList positions = want.at("1 0").split(u',', Qt::SkipEmptyParts);
    ASSERT_GT(positions.size(), 1);
    universal::ExportParams params;
    params.range = 1;
    universal::UniversalRunPlace place;
    place.zones.push_back({"1", "Зона один", "Регион", "src-1"});
    QStringList filled;
    place.fillRecord = [&filled](const QByteArray& key, nbexport::TBaseNbExport& e) {
        filled << QString::fromLatin1(key.toHex());
        EXPECT_EQ(e.PozKey, key);
        // An unaccounted resource (lower-case code): the records of unit rates list only those.
        e.Resources.push_back({QStringLiteral("с101-0001"), QStringLiteral("1,5"), QString(), QString()});
        e.m_values[nbexport::TrudRabochih] = QStringLiteral("12,3");
        e.Prices[nbexport::PryamyeZatraty] = {{"1", "100,5"}};
    };
    const QString file = root + "/filled.txt";
    ui::SilentFeedback feedback;
    ASSERT_EQ(universal::RunUniversalExport(NbKind::SingleNorm, params, zen, 'G', current, file, feedback, place),
              nbexport::NbRunResult::Done);
    EXPECT_EQ(filled, positions);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = CodePage::fromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    const qsizetype n = positions.size();
    EXPECT_EQ(valuesOf(lines, "#ЗатратыТрудаРабочих"), QStringList(n, "12,3"));
    EXPECT_EQ(valuesOf(lines, "#ПрямыеЗатраты"), QStringList(n, "100,5"));
    EXPECT_EQ(valuesOf(lines, "#ЕР_Терр"), QStringList(n, "Зона один"));
    // The resource's code without its type letter, then its consumption.
    const QStringList resources = valuesOf(lines, "#РасходРесурса");
    ASSERT_EQ(resources.size(), n);
    EXPECT_TRUE(resources.front().contains("101-0001")) << resources.front().toStdString();
    EXPECT_TRUE(resources.front().contains("1,5")) << resources.front().toStdString();
}

// A failure of the filler, or prices of another zone than the first, ends
// the export with its text at that position and leaves no file.
TEST_F(NbExportRunTest, AFailureInTheRecordOfALaterPositionEndsTheExportAndLeavesNoFile)
{
    struct Case {
        const char* name;
        bool throws;
        const char* text;
    };
    const Case cases[] = {
        {"filler", true, "Не определен тип ресурса Ж1-0001"},
        {"zone", false,
         "Неоднозначность при определении территориальной зоны, по которой производится экспорт ценовых "
         "показателей. Экспорт будет прерван."},
    };
    universal::ExportParams params;
    params.range = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        universal::UniversalRunPlace place;
        place.zones.push_back({"1", "Зона один", "Регион", "src-1"});
        place.zones.push_back({"2", "Зона два", "Регион", "src-2"});
        int calls = 0;
        place.fillRecord = [&](const QByteArray&, nbexport::TBaseNbExport& e) {
            if (++calls == 2 && c.throws)
                throw EBaseLocExcept(QString::fromUtf8(c.text));
            e.Prices[nbexport::PryamyeZatraty] = {{calls == 2 ? "2" : "1", "100"}};
        };
        const QString file = root + "/failed.txt";
        ui::SilentFeedback feedback;
        QString text;
        try {
            universal::RunUniversalExport(NbKind::SingleNorm, params, zen, 'G', current, file, feedback, place);
        } catch (const EBaseLocExcept& e) {
            text = e.Message();
        }
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_EQ(calls, 2);
        EXPECT_FALSE(QFile::exists(file));
    }
}
