// The collection release program B8 run as a process on demo base G: alone
// over an exchange folder written by the editor's writers (every rate's
// costs and resource lines in its workbook against the position card's
// pricing of the same rate, the base unchanged, a missing info.txt), and the
// whole issue of variant 0 through it (the workbook opened, the base open
// again on its collection and region, instal1.dbf gone, the base's tables
// unchanged; cancel, an exit code other than 0, a workbook that cannot be
// removed, two tables of one first letter).
#include "B8ProgramFixture.h"

#include "../pricelists/RtfText.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Feedback.h"
#include "reports/collections/CtOutFrmSborWithRazd.h"
#include "reports/collections/ReleaseReaders.h"
#include "reports/collections/TUnionRegion.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <map>
#include <utility>

namespace {

using namespace b8_test;

// Every file below a folder with its size and time of change: a reader
// that writes nothing leaves this as it was (index files included).
std::map<QString, std::pair<qint64, QDateTime>> filesBelow(const QString& folder)
{
    std::map<QString, std::pair<qint64, QDateTime>> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        out[it.filePath()] = {it.fileInfo().size(), it.fileInfo().lastModified()};
    }
    return out;
}

// Alone over the files the editor writes: exit 0, no log; every rate of the
// table in key order with the costs the card gives it in the current region,
// its resource lines under it (cost = price x consumption), the table's
// heading before them; the base's tables as they were.
TEST_F(B8Program, AloneItPricesEveryRateAsTheCard)
{
    writeExchange();
    // A file the editor's opening of a writable base removes.
    testing_support::writeFile(baseFolder() + QStringLiteral("/ZEN/dict.txt"), "kept");
    const testing_support::BaseSnapshot before = testing_support::BaseSnapshot::Take(baseFolder());
    const auto files = filesBelow(baseFolder());

    EXPECT_EQ(runProgram(), 0) << testing_support::readFile(exchange + QStringLiteral("b8.log")).toStdString();
    EXPECT_FALSE(QFileInfo::exists(exchange + QStringLiteral("b8.log")));
    EXPECT_TRUE(testing_support::CompareSnapshots(before, testing_support::BaseSnapshot::Take(baseFolder())).empty());
    EXPECT_EQ(filesBelow(baseFolder()), files) << "no file of the base folder made, removed or written";

    const QList<QStringList> rows = workbookRows(workbook());
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringList{QStringLiteral("Сборник")});
    EXPECT_EQ(rows[2], QStringList{plan.nodes[size_t(node)].name.trimmed()});
    QStringList printed;
    int resourceRows = 0;
    for (qsizetype i = 3; i < rows.size(); ++i) {
        const QStringList& row = rows[i];
        if (row.size() == 10) {
            ASSERT_TRUE(rates.count(row[0])) << row[0].toStdString();
            printed << row[0];
            const QStringList costs = cardCosts(row[0]);
            // Direct costs, wages, machines, machinists' wages, materials, labour.
            EXPECT_EQ((QStringList{row[3], row[4], row[5], row[6], row[7], row[8]}), costs) << row[0].toStdString();
            continue;
        }
        ASSERT_EQ(row.size(), 6) << row.join(u'|').toStdString();
        ++resourceRows;
        EXPECT_FALSE(row[1].isEmpty()) << row.join(u'|').toStdString();
        // The price printed to the kopeck: the cost within half a kopeck a unit.
        if (!row[4].isEmpty()) {
            EXPECT_NEAR(row[5].toDouble(), row[3].toDouble() * row[4].toDouble(), 0.005 * row[3].toDouble() + 0.01)
                << row.join(u'|').toStdString();
        }
    }
    QStringList expected;
    for (const auto& [code, key] : rates)
        expected << code;
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed, expected);
    EXPECT_GT(resourceRows, 0);
}

// The carriage resources (Т1-0001 ... Т1-0003) print their consumption and
// no price or cost: the card prices no "Т" row either, and the rates' stored
// prices leave carriage out. Е01-01-001-03 holds Т1-0001 (its resource part
// in ZEN\r_poz_c.dbf of demo base G, seed 7).
TEST_F(B8Program, TheCarriageOfARateCarriesNoPriceOrCost)
{
    writeExchange();
    ASSERT_EQ(runProgram(), 0);
    const QString rate = QStringLiteral("Е01-01-001-03");
    ASSERT_TRUE(rates.count(rate));
    QString current;
    QStringList ofRate;
    QSet<QString> all;
    for (const QStringList& row : workbookRows(workbook())) {
        if (row.size() == 10)
            current = row[0];
        if (row.size() != 6 || !row[0].startsWith(u'Т'))
            continue;
        all << row[0];
        if (current == rate)
            ofRate << row[0];
        EXPECT_FALSE(row[3].isEmpty()) << current.toStdString() << ' ' << row.join(u'|').toStdString();
        EXPECT_TRUE(row[4].isEmpty()) << current.toStdString() << ' ' << row.join(u'|').toStdString();
        EXPECT_TRUE(row[5].isEmpty()) << current.toStdString() << ' ' << row.join(u'|').toStdString();
    }
    EXPECT_EQ(ofRate, QStringList{QStringLiteral("Т1-0001")});
    EXPECT_EQ(all, (QSet<QString>{QStringLiteral("Т1-0001"), QStringLiteral("Т1-0002"), QStringLiteral("Т1-0003")}));
}

// The region file of two runs, regions 01 and 02: each read by the sectioned
// reader gives every rate of the node with the direct costs of that
// region's workbook and its resource lines; the two unite into T.txt, which
// "SbornikWRazdMultiZon" prints with every rate's code.
TEST_F(B8Program, TheRegionFilesOfTwoRunsUniteAndPrint)
{
    using namespace nsPrintSbor;
    std::vector<QString> codes; // the rates of the workbook, in its order
    for (const QString& rayon : {QStringLiteral("01"), QStringLiteral("02")}) {
        part<RegionState>().CurRayon = listedRegion(rayon);
        writeExchange();
        ASSERT_EQ(runProgram(), 0) << testing_support::readFile(exchange + QStringLiteral("b8.log")).toStdString();
        std::map<QString, QString> direct; // code -> direct costs in the workbook
        std::map<QString, int> lines;      // code -> its resource rows
        QString last;
        for (const QStringList& row : workbookRows(workbook())) {
            if (row.size() == 10 && rates.count(row[0])) {
                last = row[0];
                direct[last] = row[3];
                lines[last] = 0;
            } else if (row.size() == 6 && !last.isEmpty()) {
                ++lines[last];
            }
        }
        ASSERT_EQ(direct.size(), rates.size());
        TMakeSborRazd reader(exchange + QStringLiteral("T") + rayon + QStringLiteral(".txt"), false);
        ASSERT_TRUE(reader.Ok()) << rayon.toStdString();
        std::map<QString, QString> read;
        std::map<QString, int> readLines;
        for (const TLineSbornik& line : reader.GetSbornik()) {
            if (line.Kind == eNorma) {
                last = QString(line.Values.at(1));
                read[last] = QString(line.Values.at(4));
                readLines[last] = 0;
                if (rayon == u"01")
                    codes.push_back(last);
            } else if (line.Kind == ResourceKind) {
                ++readLines[last];
            }
        }
        EXPECT_EQ(read, direct) << rayon.toStdString();
        EXPECT_EQ(readLines, lines) << rayon.toStdString();
    }
    part<RegionState>().CurRayon = region;
    ASSERT_EQ(codes.size(), rates.size());

    TUnionRegion united(exchange, false, false, nullptr);
    ASSERT_TRUE(united.Ok());
    TMakeSborRazd reader(united.UnitedPath(), true);
    ASSERT_TRUE(reader.Ok());
    ui::Feedback feedback;
    const QString rtf = exchange + QStringLiteral("multizon.rtf");
    CtOutFrmSborWithRazd form(feedback, rtf, reader.GetSbornik(), true, nullptr);
    ASSERT_TRUE(form.Run());
    const QString text = pricelist_test::documentText(rtf);
    qsizetype at = 0;
    for (const QString& code : codes) {
        // The form prints a code without its letter, in the order of the file.
        at = text.indexOf(code.mid(1), at);
        EXPECT_GE(at, 0) << code.toStdString();
    }
}

// Without info.txt: exit code 1, its line in b8.log (1251), no workbook.
TEST_F(B8Program, AMissingParameterFileIsExitCodeOne)
{
    QDir().mkpath(exchange);
    EXPECT_EQ(runProgram(), 1);
    EXPECT_EQ(CodePage::fromAnsi(testing_support::readFile(exchange + QStringLiteral("b8.log"))),
              QStringLiteral("Не найден файл: ") + QDir(smr).canonicalPath() +
                  QStringLiteral("/RAB/SBOR_PRN/info.txt\r\n"));
    EXPECT_FALSE(QFileInfo::exists(workbook()));
}

// Variant 0 of the node through the program: the exchange folder holds the
// tables under one-letter names and the work compositions, the workbook of
// the node's rates is opened, the base is open again as before and its
// tables are as they were.
TEST_F(B8Program, VariantZeroIssuesThroughTheProgram)
{
    const testing_support::BaseSnapshot before = testing_support::BaseSnapshot::Take(baseFolder());
    ui.messages.expect(QStringLiteral("Внимание! Попытка выпуска сборника"), ui::MsgResult::Yes);
    EXPECT_EQ(issue(), Result::Issued);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(dialogs.programRuns, 1);
    EXPECT_EQ(command->B8Outcome().exitCode, 0);
    expectReopened();
    EXPECT_TRUE(testing_support::CompareSnapshots(before, testing_support::BaseSnapshot::Take(baseFolder())).empty());
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), workbook());
    for (const char* file : {"o.dbf", "s.dbf", "s2.dbf", "info.txt", "info.ini", "oglavl.txt"})
        EXPECT_TRUE(QFileInfo::exists(exchange + QLatin1String(file))) << file;
    QStringList printed;
    for (const QStringList& row : workbookRows(workbook()))
        if (row.size() == 10 && rates.count(row[0]))
            printed << row[0];
    EXPECT_EQ(printed.size(), qsizetype(rates.size()));
}

// A table standing in the emptied exchange folder when the base closes (one
// the emptying could not remove) under the one-letter name of the exported
// positions: the issue stops with the box naming both before the
// program runs, renames nothing and opens the base again as before. The
// next issue empties the folder and goes through: every rate of the node
// with the costs the card gives it.
TEST_F(B8Program, TwoTablesOfOneFirstLetterStopTheIssueBeforeTheProgram)
{
    const testing_support::BaseSnapshot before = testing_support::BaseSnapshot::Take(baseFolder());
    const QString stale = exchange + QStringLiteral("o.dbf");
    bool plant = true;
    const Subscription s = part<MainWindowState>().Base.Subscribe([&](const BaseNotice& n) {
        if (plant && n.kind == BaseNotice::Kind::Closing) {
            ASSERT_TRUE(testing_support::writeFile(stale, "stale"));
        }
    });
    ui.messages.expect(QStringLiteral("Внимание! Попытка выпуска сборника"), ui::MsgResult::Yes);
    // The positions of the collection Е01 (its Latin letter E, number 01) as the export names them.
    ui.messages.expect(QStringLiteral("Таблицы с одной первой буквой имени не могут быть переданы программе выпуска "
                                      "сборников: OE01.dbf, o.dbf"));
    EXPECT_EQ(issue(), Result::Failed);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(dialogs.programRuns, 0);
    expectReopened();
    EXPECT_TRUE(testing_support::CompareSnapshots(before, testing_support::BaseSnapshot::Take(baseFolder())).empty());
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(workbook()));
    EXPECT_EQ(testing_support::readFile(stale), QByteArray("stale"));
    EXPECT_TRUE(QFileInfo::exists(exchange + QStringLiteral("OE01.dbf"))) << "nothing renamed";
    EXPECT_FALSE(QFileInfo::exists(exchange + QStringLiteral("s.dbf")));
    EXPECT_FALSE(QFileInfo::exists(exchange + QStringLiteral("info.txt")));

    plant = false;
    ui.messages.expect(QStringLiteral("Внимание! Попытка выпуска сборника"), ui::MsgResult::Yes);
    EXPECT_EQ(issue(), Result::Issued);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(dialogs.programRuns, 1);
    expectReopened();
    EXPECT_TRUE(testing_support::CompareSnapshots(before, testing_support::BaseSnapshot::Take(baseFolder())).empty());
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), workbook());
    EXPECT_FALSE(QFileInfo::exists(exchange + QStringLiteral("OE01.dbf")));
    EXPECT_NE(testing_support::readFile(stale), QByteArray("stale"));
    QStringList printed;
    for (const QStringList& row : workbookRows(workbook())) {
        if (row.size() != 10 || !rates.count(row[0]))
            continue;
        printed << row[0];
        EXPECT_EQ((QStringList{row[3], row[4], row[5], row[6], row[7], row[8]}), cardCosts(row[0]))
            << row[0].toStdString();
    }
    QStringList expected;
    for (const auto& [code, key] : rates)
        expected << code;
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed, expected);
}

// By contents: the positions table of the exchange folder holds the chosen
// node's rates, whose node ID begins with a Cyrillic letter (OEM byte), read
// by python3-dbfread: one row a rate of the node.
TEST_F(B8Program, TheExchangeFolderHoldsThePositionsOfTheChosenNode)
{
    ui.messages.expect(QStringLiteral("Внимание! Попытка выпуска сборника"), ui::MsgResult::Yes);
    ASSERT_EQ(issue(), Result::Issued);
    const QByteArray id = plan.nodes[size_t(node)].id;
    ASSERT_GE(quint8(id.at(0)), 0x80) << "the node ID holds no OEM letter";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import dbfread,sys,os\n"
                            "d=sys.argv[1]\n"
                            "f=[x for x in os.listdir(d) if x.lower()=='o.dbf'][0]\n"
                            "for r in dbfread.DBF(os.path.join(d,f),raw=True):\n"
                            "  print(r['DED'].rstrip(b' ').hex())\n"),
             exchange});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QList<QByteArray> rows = p.readAllStandardOutput().trimmed().split('\n');
    EXPECT_EQ(rows.size(), qsizetype(rates.size()));
    for (const QByteArray& ded : rows)
        EXPECT_EQ(QByteArray::fromHex(ded), id);
}

// "Отменить" ends the program: no workbook, nothing opened, the base open
// again; a program that fails is a box with its exit code and its log line,
// one that cannot be started a box naming it.
TEST_F(B8Program, CancelAndAFailingProgramEndWithTheBaseOpen)
{
    dialogs.cancel = true;
    ui.messages.expect(QStringLiteral("Внимание! Попытка выпуска сборника"), ui::MsgResult::Yes);
    EXPECT_EQ(issue(), Result::Cancelled);
    EXPECT_EQ(command->B8Outcome().result, ui::RunResult::Cancelled);
    expectReopened();
    EXPECT_FALSE(QFileInfo::exists(workbook()));
    EXPECT_TRUE(desktop.opened.isEmpty());

    dialogs.cancel = false;
    QFile::remove(smr + QStringLiteral("B8"));
    QFile script(smr + QStringLiteral("B8"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '" + CodePage::toAnsi(QStringLiteral("В базе нет района: 99")) +
                 "\\r\\n' > RAB/SBOR_PRN/b8.log\nexit 2\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ui.messages.expect(QStringLiteral("Внимание! Попытка выпуска сборника"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Программа выпуска сборников завершилась с кодом 2:\nВ базе нет района: 99"));
    EXPECT_EQ(issue(), Result::Failed);
    EXPECT_EQ(ui.messages.pending(), 0);
    expectReopened();
    EXPECT_TRUE(desktop.opened.isEmpty());

    // A program that cannot be started is named in a box.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ui.messages.expect(QStringLiteral("Внимание! Попытка выпуска сборника"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Не удалось запустить программу: ") + smr + QStringLiteral("B8"));
    EXPECT_EQ(issue(), Result::Failed);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(command->B8Outcome().result, ui::RunResult::NotStarted);
    expectReopened();
}

// A step that fails after the export and the work compositions (the
// installation table cannot be copied for the program): its box, no run,
// and the ending opens the base again as before, without instal1.dbf.
TEST_F(B8Program, AFailedStepEndsWithTheBaseOpenAgain)
{
    MainWindowState& state = part<MainWindowState>();
    const QString installTable = state.Install.InstalDbf;
    state.Install.InstalDbf = root + QStringLiteral("/gone/instal.dbf");
    const testing_support::BaseSnapshot before = testing_support::BaseSnapshot::Take(baseFolder());
    ui.messages.expect(QStringLiteral("Внимание! Попытка выпуска сборника"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Ошибка при записи в файл: ") + smr + QStringLiteral("instal1.dbf"));
    EXPECT_EQ(issue(), Result::Failed);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(dialogs.programRuns, 0);
    EXPECT_TRUE(QFileInfo::exists(exchange + QStringLiteral("s2.dbf"))) << "the steps before it ran";
    expectReopened();
    EXPECT_TRUE(testing_support::CompareSnapshots(before, testing_support::BaseSnapshot::Take(baseFolder())).empty());
    state.Install.InstalDbf = installTable;
}

// A workbook that cannot be removed stops the issue before the base is
// closed: one box, no export, the base never closed.
TEST_F(B8Program, AWorkbookThatCannotBeRemovedStopsTheIssue)
{
    ASSERT_TRUE(QDir().mkpath(workbook() + QStringLiteral("/held")));
    ui.messages.expect(QStringLiteral("Внимание! Попытка выпуска сборника"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Не удалось удалить файл: ") + workbook());
    int closings = 0;
    const Subscription s = part<MainWindowState>().Base.Subscribe([&closings](const BaseNotice& n) {
        if (n.kind == BaseNotice::Kind::Closing)
            ++closings;
    });
    EXPECT_EQ(issue(), Result::Failed);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(dialogs.programRuns, 0);
    EXPECT_FALSE(QFileInfo::exists(exchange + QStringLiteral("o.dbf")));
    expectReopened();
}

} // namespace
