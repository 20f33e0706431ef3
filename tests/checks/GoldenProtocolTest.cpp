// Each check's whole protocol on demo base G with the planted faults, byte
// for byte, against its file in golden/ (heading, base and region lines,
// numbered lines, check 3's unnumbered lines). A protocol that differs is
// left beside the build as check<N>.actual. Check 19 reads the ranges file
// golden/nrsp_ranges.dbf as the base's nrsp_00a.dbf; its heading names the
// base folder as "BASE".
#include "CheckPrompts.h"
#include "checks/CheckEngine.h"
#include "checks/CheckRegistry.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "secondbase/SecondBase.h"
#include "secondbase/SecondBaseChooser.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include <QFile>

namespace {

class GoldenProtocols : public testing_support::DemoBaseFixture {
protected:
    StandInCheckPorts checkPorts;
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(GoldenProtocols, EachCheckWritesItsGoldenProtocol)
{
    options.plantFaults = true;
    open('G');
    testing_support::RecordingProtocols protocols;
    const AnsweredCheckDialogs dialogs(*form, checkPorts);
    ASSERT_TRUE(dialogs.nrsp.install());
    for (const CheckRow& row : CheckRegistry::Rows()) {
        const std::unique_ptr<BaseCheck> check = row.make();
        expectCheckPrompts(ui, *check, row.number);
        const CheckEngine::Outcome outcome = CheckEngine(*form, checkPorts).RunCheckNB(row.number, &protocols);
        QByteArray actual = readAll(form->ProtocolFile());
        if (row.number == 19)
            actual.replace(dialogs.nrsp.Folder().toUtf8(), "BASE");
        const QString golden =
            testing_support::sourceDir() + QStringLiteral("/tests/checks/golden/check%1.txt").arg(row.number);
        const QByteArray expected = readAll(golden);
        // A check no planted fault is for ends with the success note: its
        // golden is the heading's five lines alone.
        if (expected.count("\r\n") == 5)
            EXPECT_EQ(outcome, CheckEngine::Outcome::Success) << row.number;
        else
            EXPECT_TRUE(outcome == CheckEngine::Outcome::Text || outcome == CheckEngine::Outcome::Grid) << row.number;
        if (actual != expected) {
            QFile out(QStringLiteral("check%1.actual").arg(row.number));
            if (out.open(QIODevice::WriteOnly))
                out.write(actual);
        }
        EXPECT_TRUE(actual == expected) << "check " << row.number << " differs from " << golden.toStdString();
    }
}

class CopyAsControlBase final : public SecondBaseChooser {
public:
    bool chooseSecondBase(SecondBase& second) override
    {
        second = answer;
        return true;
    }
    SecondBase answer;
};

// Checks 21 and 25 against a copy of the planted base as control base:
// golden/resource_checks.py with the copy as its third argument.
TEST_F(GoldenProtocols, ChecksWithAControlBaseWriteTheirGoldenProtocols)
{
    options.plantFaults = true;
    make('G');
    ASSERT_TRUE(testing_support::copyFiles(root + QStringLiteral("/NB/DEMO_G"), root + QStringLiteral("/NB/SECOND_G")));
    openCollection(0);
    CopyAsControlBase chooser;
    chooser.answer.base = PartOf<MainWindowState>(*form).Install;
    chooser.answer.base.PathNB = QStringLiteral("K:\\NB\\SECOND_G\\");
    chooser.answer.base.NameNB = QStringLiteral("Эталонная база");
    chooser.answer.rayon = PartOf<RegionState>(*form).CurRayon;
    ASSERT_EQ(chooser.answer.rayon.KOD_RAYON, QStringLiteral("01"));
    checkPorts.secondBase = &chooser;
    testing_support::RecordingProtocols protocols;
    for (int number : {21, 25}) {
        ui.messages.expect(QStringLiteral("Подключить для проверки эталонную базу?"), ui::MsgResult::Yes);
        EXPECT_EQ(CheckEngine(*form, checkPorts).RunCheckNB(number, &protocols), CheckEngine::Outcome::Text) << number;
        const QByteArray actual = readAll(form->ProtocolFile());
        const QString golden =
            testing_support::sourceDir() + QStringLiteral("/tests/checks/golden/check%1_control.txt").arg(number);
        if (actual != readAll(golden)) {
            QFile out(QStringLiteral("check%1_control.actual").arg(number));
            if (out.open(QIODevice::WriteOnly))
                out.write(actual);
        }
        EXPECT_TRUE(actual == readAll(golden)) << "check " << number << " differs from " << golden.toStdString();
    }
}

// Checks 9, 13 and 16 open the grid, one entry a line: the resource's code
// and the norm's.
TEST_F(GoldenProtocols, TheGridChecksListEveryFindingOnce)
{
    options.plantFaults = true;
    open('G');
    testing_support::RecordingProtocols protocols;
    for (int number : {9, 13, 16}) {
        EXPECT_EQ(CheckEngine(*form, checkPorts).RunCheckNB(number, &protocols), CheckEngine::Outcome::Grid) << number;
        const QList<QByteArray> lines = readAll(form->ProtocolFile()).split('\n');
        const auto& items = form->FindLists[1].Items;
        EXPECT_EQ(qsizetype(items.size()), lines.size() - 6) << number; // five heading lines and the end
        for (const ChecksState::vFind& entry : items) {
            EXPECT_FALSE(entry.Text[0].isEmpty());
            EXPECT_FALSE(entry.Text[1].isEmpty());
        }
    }
    EXPECT_EQ(protocols.grids, (QList<int>{1, 1, 1}));
}

} // namespace
