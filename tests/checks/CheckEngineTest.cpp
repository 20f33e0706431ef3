// The check engine and the checks of positions' own fields on demo base G,
// with the faults --plant-faults plants: the expected lines are made from the
// generator's plan (the codes of the positions it changed).
#include "checks/CheckEngine.h"
#include "StandInCheckPorts.h"
#include "checks/CheckRegistry.h"
#include "checks/RashodText.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"
#include "tools/PlantFaults.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

using testing_support::RecordingProtocols;

class Checks : public testing_support::DemoBaseFixture {
protected:
    void openPlanted(bool planted = true)
    {
        options.plantFaults = planted;
        open('G');
        faults = basegen::plantedFaults(plan);
    }
    CheckEngine::Outcome run(int number) { return CheckEngine(*form, checkPorts).RunCheckNB(number, &protocols); }
    QByteArray bytes() const
    {
        QFile file(form->ProtocolFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The protocol's lines after the heading's five.
    QStringList findings() const
    {
        QStringList lines = CodePage::fromAnsi(bytes()).split(QStringLiteral("\r\n"));
        lines.removeLast(); // after the last CR LF
        return lines.mid(5);
    }
    QString heading(const QString& phrase) const
    {
        return QStringLiteral("Протокол проверки ") + phrase + QStringLiteral("\r\n\r\nНормативная база: ") +
               form->Install.NameNB.trimmed() + QStringLiteral(".\r\nТекущий район: ") + form->CurRayon.KOD_RAYON +
               QStringLiteral(": ") + form->CurRayon.Naim.trimmed() + QStringLiteral(".\r\n\r\n");
    }
    QString code(int i) const { return plan.positions[size_t(i)].code; }
    // Positions in the walk's order (their stored keys).
    QList<int> inKeyOrder(QList<int> positions) const
    {
        std::sort(positions.begin(), positions.end(),
                  [this](int a, int b) { return plan.positions[size_t(a)].key < plan.positions[size_t(b)].key; });
        return positions;
    }

    basegen::PlantedFaults faults;
    RecordingProtocols protocols;
    StandInCheckPorts checkPorts;
};

TEST_F(Checks, TheChecksTheDemoBaseKeepsToShowTheSuccessNote)
{
    openPlanted(false);
    for (int number : {3, 4, 6, 7, 9, 10, 13, 16, 18, 30, 31, 33}) {
        std::unique_ptr<BaseCheck> check = CheckRegistry::Make(number);
        if (check->AsksHyphen())
            ui.messages.expect(QStringLiteral("Считать дефис разделителем слова?"), ui::MsgResult::Yes);
        if (check->AsksTransport())
            ui.messages.expect(QStringLiteral("Учитывать перевозки (Т)?"), ui::MsgResult::No);
        const int shown = protocols.checks;
        EXPECT_EQ(run(number), CheckEngine::Outcome::Success) << number << ": " << findings().join('\n').toStdString();
        EXPECT_EQ(protocols.checks, shown + 1) << number;
        // The heading, the base and region lines, nothing after them.
        EXPECT_EQ(bytes(), CodePage::toAnsi(heading(check->Phrase()))) << number;
    }
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_TRUE(protocols.grids.isEmpty());
}

TEST_F(Checks, WhatTheDemoBaseHoldsAgainstTheOtherChecks)
{
    openPlanted(false);
    // Every position has a determinant of the dictionary (a resource "Б").
    for (const basegen::Position& p : plan.positions)
        EXPECT_TRUE(quint8(p.opr) >= 0x81 && quint8(p.opr) < 0x81 + 5) << p.code.toStdString();
    // Its rates of type т (checks 11 and 12 take in т) are each one
    // machine's line, and every norm has a closed labour line: none is
    // reported.
    int transport = 0;
    for (const basegen::Position& p : plan.positions) {
        const QString letter = CodePage::fromOem(p.key.left(1));
        if (QStringLiteral("ЕЦУРЭ*КБТ").contains(letter) && p.role != basegen::Role::Norm) {
            ++transport;
            EXPECT_GE(p.machine, 0) << p.code.toStdString();
        }
    }
    EXPECT_EQ(transport, 3);
    for (int number : {11, 12}) {
        EXPECT_EQ(run(number), CheckEngine::Outcome::Success) << number;
        EXPECT_EQ(findings(), QStringList{}) << number;
    }
}

TEST_F(Checks, TheUnitsCheckNamesThePositionWithoutAUnitThenTheUnitTablesWithoutANumber)
{
    openPlanted();
    EXPECT_EQ(run(3), CheckEngine::Outcome::Text);
    EXPECT_EQ(protocols.shown, QStringList{form->ProtocolFile()});
    const QStringList lines = findings();
    // Only the position whose KEI is "!" on its first row: the one whose
    // first row is gone (its KEI "!" too) is never examined.
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("1: ") + code(faults.noUnit) + QStringLiteral(" нет ед. изм."));
    // Both units of the shared KEI of ei_1.dbf, in KEI order, without numbers.
    EXPECT_EQ(lines[1],
              QStringLiteral("Дублирование идентификатора KEI у единицы измерения: ") + plan.measures[0].name);
    EXPECT_EQ(lines[2], QStringLiteral("Дублирование идентификатора KEI у единицы измерения: дубль"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("У таблицы ")));
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral(" не заданы расширенные единицы измерения")));
}

TEST_F(Checks, TheNameCheckTellsAMissingNameFromAMissingNameStart)
{
    openPlanted();
    EXPECT_EQ(run(4), CheckEngine::Outcome::Text);
    QStringList expected;
    for (int i : inKeyOrder({faults.noName, faults.noNameStart}))
        expected << QStringLiteral("%1: %2 %3")
                        .arg(expected.size() + 1)
                        .arg(code(i), i == faults.noName ? QStringLiteral("нет наименования")
                                                         : QStringLiteral("нет начала наименования"));
    EXPECT_EQ(findings(), expected);
}

TEST_F(Checks, TheDeterminantCheckComparesTheFirstLetterSigned)
{
    openPlanted();
    EXPECT_EQ(run(6), CheckEngine::Outcome::Text);
    // The dictionary's letters are Б..Е (the plan's positions use them); the
    // planted ones a blank determinant and "9" (a digit orders above the
    // Cyrillic letters).
    const QList<int> reported{faults.blankOpr, faults.digitOpr};
    QStringList expected;
    for (int i : inKeyOrder(reported))
        expected << QStringLiteral("%1: %2 неверный определитель %3.")
                        .arg(expected.size() + 1)
                        .arg(code(i), i == faults.digitOpr ? QStringLiteral("9") : QString());
    EXPECT_EQ(findings(), expected);
}

TEST_F(Checks, CancelAtTheTransportQuestionLeavesTheOldProtocol)
{
    openPlanted();
    QDir().mkpath(QFileInfo(form->ProtocolFile()).path());
    QFile old(form->ProtocolFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old protocol\r\n");
    old.close();
    ui.messages.expect(QStringLiteral("Учитывать перевозки (Т)?"), ui::MsgResult::Cancel);
    EXPECT_EQ(run(10), CheckEngine::Outcome::NotStarted);
    EXPECT_EQ(bytes(), QByteArray("old protocol\r\n"));
    EXPECT_TRUE(ui.progress.runs().isEmpty());
    EXPECT_EQ(protocols.checks, 0);
    EXPECT_TRUE(protocols.shown.isEmpty());
}

// The findings grid of a check: captioned by the check's heading, each entry
// with the text of its protocol line.
TEST_F(Checks, EachGridEntryCarriesItsProtocolLineAndTheListTheChecksCaption)
{
    openPlanted();
    EXPECT_EQ(run(13), CheckEngine::Outcome::Grid);
    const ChecksState::stFindList& grid = form->FindLists[1];
    EXPECT_EQ(grid.Caption, QStringLiteral("Протокол проверки у расценок расхода ресурсов"));
    const QStringList lines = findings();
    ASSERT_EQ(int(grid.Items.size()), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString number = QString::number(i + 1) + QStringLiteral(": ");
        ASSERT_TRUE(lines[i].startsWith(number));
        EXPECT_EQ(grid.Items[size_t(i)].Text[2], lines[i].mid(number.size()));
        EXPECT_TRUE(grid.Items[size_t(i)].Text[2].startsWith(grid.Items[size_t(i)].Text[1])) << "the norm's line";
    }
}

TEST_F(Checks, CancelMidWalkKeepsTheLinesAndEntriesWrittenAndShowsNothing)
{
    openPlanted();
    EXPECT_EQ(run(13), CheckEngine::Outcome::Grid);
    const int all = int(form->FindLists[1].Items.size());
    ASSERT_GT(all, 0);
    EXPECT_EQ(protocols.grids, QList<int>{1});

    const qint64 count = plan.positions.size() > 0 ? ui.progress.runs().back().total : 0;
    // The walk goes over every record in the order of TIP+SBOR+TABL+POZ+ROST;
    // the cancel comes past the middle where the next records are all of
    // positions of the plan, so the one the walk stops at has a known code.
    QList<QByteArray> keys;
    {
        dbf::Table t;
        t.SetTableName(root + QStringLiteral("/NB/DEMO_G/ZEN/o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            keys << t.FieldByName("TIP").AsString().leftJustified(1, ' ') +
                        t.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                        t.FieldByName("TABL").AsString().leftJustified(3, ' ') +
                        t.FieldByName("POZ").AsString().leftJustified(3, ' ') + t.FieldByName("ROST").AsString();
    }
    std::sort(keys.begin(), keys.end());
    ASSERT_EQ(keys.size(), count);
    const auto planned = [this](const QByteArray& key) {
        return std::find_if(plan.positions.begin(), plan.positions.end(),
                            [&](const basegen::Position& p) { return p.key == key.left(10); });
    };
    const qint64 step = count / 100 + 2;
    qint64 from = count / 2;
    while (from + step < count && !std::all_of(keys.begin() + from, keys.begin() + from + step,
                                               [&](const QByteArray& k) { return planned(k) != plan.positions.end(); }))
        ++from;
    ASSERT_LT(from + step, count);
    ui.progress.cancelNextAt(from);
    EXPECT_EQ(run(13), CheckEngine::Outcome::Cancelled);
    EXPECT_EQ(protocols.grids, QList<int>{1}) << "nothing more shown";
    EXPECT_TRUE(protocols.shown.isEmpty());
    QStringList lines = findings();
    // The last line: the record not yet looked at, at or after the value
    // the cancel came at (the poll notices it at its next step).
    ASSERT_FALSE(lines.isEmpty());
    const QString last = lines.takeLast();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Проверка отменена пользователем на позиции (\\S+) "
                                          "\\(просмотрено записей: (\\d+) из %1\\)\\.$")
                               .arg(count))
            .match(last);
    ASSERT_TRUE(m.hasMatch()) << last.toStdString();
    const qint64 at = m.captured(2).toLongLong();
    ASSERT_GE(at, from);
    ASSERT_LT(at, from + step);
    EXPECT_EQ(m.captured(1), planned(keys[at])->code);
    EXPECT_EQ(int(form->FindLists[1].Items.size()), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(QString::number(i + 1) + QStringLiteral(": ")));
}

// A check whose closing step is cancelled: that step fails, the run shows
// its protocol as usual.
class CancelledClosing final : public BaseCheck {
public:
    int Number() const override { return 0; }
    QString Phrase() const override { return QStringLiteral("закрытия."); }
    void Body(CheckRun&, const PositionKey&) override { ++examined; }
    bool Closing(CheckRun& run) override
    {
        run.progress->cancel();
        return false;
    }
    int examined = 0;
};

TEST_F(Checks, CancelInAClosingStepEndsThatStepAndShowsTheProtocol)
{
    openPlanted();
    CancelledClosing check;
    EXPECT_EQ(CheckEngine(*form, checkPorts).Run(check, &protocols), CheckEngine::Outcome::Text);
    EXPECT_GT(check.examined, 0);
    EXPECT_EQ(protocols.shown, QStringList{form->ProtocolFile()});
    EXPECT_TRUE(findings().isEmpty());
}

TEST_F(Checks, AProtocolThatCannotBeMadeGivesOneBoxAndNothingElse)
{
    openPlanted();
    // The protocol's folder is a file: nothing can be made there.
    const QString folder = QFileInfo(form->ProtocolFile()).path();
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ui.messages.expect(QStringLiteral("protocol.txt"), ui::MsgResult::Ok);
    EXPECT_EQ(run(3), CheckEngine::Outcome::Failed);
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(protocols.checks, 0);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_TRUE(protocols.grids.isEmpty());
}

TEST_F(Checks, ABaseNameWithTrailingBlanksPrintsTrimmed)
{
    options.baseName = QStringLiteral("Проверочная база   ");
    openPlanted(false);
    EXPECT_EQ(run(4), CheckEngine::Outcome::Success);
    EXPECT_TRUE(CodePage::fromAnsi(bytes()).contains(QStringLiteral("\r\nНормативная база: Проверочная база.\r\n")))
        << CodePage::fromAnsi(bytes()).toStdString();
}

TEST_F(Checks, TheWindowsRecordAndResourceRowsAreAsTheyWere)
{
    openPlanted();
    const auto rows = form->ResursRows2.size();
    const auto values = form->CurValues;
    const QString rayon = form->CurRayon.RAYON;
    run(13);
    run(16);
    EXPECT_EQ(form->ResursRows2.size(), rows);
    EXPECT_EQ(form->CurValues, values);
    EXPECT_EQ(form->CurRayon.RAYON, rayon);
}

TEST(CheckTypeFilter, ExaminesTheLettersOfItsNumbers)
{
    struct Case {
        CheckFilter filter;
        const char16_t* tip;
        bool transport, asks, passes;
    };
    const Case cases[] = {
        {CheckFilter::All, u"С", false, false, true},           {CheckFilter::Rates, u"Е", false, false, true},
        {CheckFilter::Rates, u"е", false, false, true},         {CheckFilter::Rates, u"*", false, false, true},
        {CheckFilter::Rates, u"С", false, false, false},        {CheckFilter::Rates, u"Т", false, true, false},
        {CheckFilter::Rates, u"Т", true, true, true},           {CheckFilter::Rates, u"Т", false, false, true},
        {CheckFilter::EnlargedRates, u"У", false, false, true}, {CheckFilter::EnlargedRates, u"Е", false, false, false},
        {CheckFilter::Materials, u"с", false, false, true},     {CheckFilter::Machines, u"Х", false, false, true},
        {CheckFilter::Machines, u"С", false, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckEngine::Passes(c.filter, CodePage::toOem(QString::fromUtf16(c.tip)), c.transport, c.asks),
                  c.passes)
            << QString::fromUtf16(c.tip).toStdString() << int(c.filter);
}

TEST(ConsumptionText, KeepsToItsAlphabetAndOneSeparator)
{
    struct Case {
        const char16_t* text;
        bool valid;
    };
    const Case cases[] = {
        {u"1.5", true}, {u"1,5", true},  {u"1.5.2", false}, {u"1,5.2", false}, {u"00.5", false},
        {u" 1", false}, {u"1e3", false}, {u"-1", false},    {u"1   ", true},   {u"", true},
        {u"П", true},   {u"п", false},   {u"Пa", false},    {u"0", true},      {u"0.5", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RashodText::IsValidRashod(QString::fromUtf16(c.text)), c.valid)
            << QString::fromUtf16(c.text).toStdString();
}

} // namespace

namespace {

TEST_F(Checks, ADeterminantDictionaryThatDoesNotOpenEndsTheRunWithItsBox)
{
    openPlanted();
    const QString opred = form->Base.File(schema::TableId::Opred).str();
    ASSERT_TRUE(QFile::remove(opred));
    ui.messages.expect(QString());
    EXPECT_EQ(run(6), CheckEngine::Outcome::Failed);
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(protocols.checks, 0);
    EXPECT_TRUE(protocols.shown.isEmpty());
}

} // namespace

namespace {

// Without the extended resource book a group material ("-0000") cannot be
// looked up: one line without a number says so, and no group material is
// reported as missing.
TEST_F(Checks, WithoutTheResourceBookGroupMaterialsAreSkippedWithOneLine)
{
    openPlanted(false);
    // Demo base G without the resource book it comes with.
    form->PriceTables[TForm1::kPriceFileCount].Close();
    ASSERT_TRUE(QFile::remove(form->Base.File(schema::TableId::Resursy).str()));
    // The key of С101-0000 in the third slot of two rates' first records.
    const QByteArray group = CodePage::toOem(u"С") + commondll::upacksU("   101") + QByteArray("\x11\x11 ") +
                             commondll::upacksU("0000") + QByteArray(" ");
    form->R_POZ_C_Table.Close();
    {
        dbf::Table parts;
        testing_support::openTableFile(parts, form->Base.File(schema::TableId::RPozC).str());
        int changed = 0;
        for (parts.First(); !parts.Eof() && changed < 2; parts.Next()) {
            QByteArray kod = parts.FieldByName("KOD").AsString().leftJustified(60, ' ');
            if (kod.at(20) == ' ')
                continue;
            kod.replace(20, 10, group);
            parts.Edit();
            parts.FieldByName("KOD").SetAsString(kod);
            parts.Post();
            ++changed;
        }
        ASSERT_EQ(changed, 2);
    }
    OpenBase::Options reopen;
    reopen.index = QStringLiteral("TSTP_IND");
    ASSERT_NE(form->R_POZ_C_Table.Open(reopen), nullptr);
    EXPECT_EQ(run(9), CheckEngine::Outcome::Text);
    EXPECT_EQ(findings(), QStringList{QStringLiteral(
                              "Не удалось прочитать книгу ресурсов resursy.dbf: групповые материалы не проверялись.")});
}

} // namespace
