// The price-file checks through their dialogs on demo base G: the whole
// protocol against golden/, the ticks and options kept, unticked files not
// read, a cancel ending the run.
#include "pricechecks/CenaFileCheck.h"
#include "ground/TForm1.h"

#include "platform/base/CodePage.h"
#include "positions/ViewDialogPort.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"
#include "tools/PlantFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class ScriptedFiles final : public ViewDialogPort {
public:
    bool runCheckCenaDialog(std::array<bool, kPriceFilePlaces>& checked) override
    {
        shown = checked;
        if (!ok)
            return false;
        checked = ticks;
        return true;
    }
    bool ok = true;
    std::array<bool, kPriceFilePlaces> ticks{};
    std::array<bool, kPriceFilePlaces> shown{};
};

class ScriptedOptions final : public CenaOptionsPort {
public:
    bool runCenaOptions(SravnitCenaOptions& options) override
    {
        shown = options;
        ++runs;
        if (!ok)
            return false;
        options = answer;
        return true;
    }
    bool ok = true;
    int runs = 0;
    SravnitCenaOptions answer, shown;
};

class CenaFileChecks : public testing_support::DemoBaseFixture {};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The place of a price letter in the choice dialog (c e g l m o p x z t u).
int place(char letter)
{
    return int(QByteArrayView("ceglmopxztu").indexOf(letter));
}

const QByteArray kHeading =
    QByteArray("\xcf\xf0\xee\xf2\xee\xea\xee\xeb \xef\xf0\xee\xe2\xe5\xf0\xea\xe8 "
               "\xed\xe0\xeb\xe8\xf7\xe8\xff \xf1\xec\xe5\xf2\xed\xee\xe9 \xf6\xe5\xed\xfb.\r\n\r\n");

// The planted materials (estimate price 0, and 0.00000000005, in every
// region: C5_R01 of z_poz_c.dbf) reported once each; unit and enlarged rates
// have no price as a resource and write nothing (the 36 enlarged rates of
// z_poz_u.dbf are priced through their C2, C3, C5): 2 lines, С101-0012 and
// С101-0015, the planted zeroPrice and tinyPrice materials (python3-dbfread
// over the planted base of seed 7: the only two of the 57 records of
// z_poz_c.dbf whose C5_R01 is below 1e-10).
TEST_F(CenaFileChecks, TheZeroPriceIsTheOneLineOfItsGoldenProtocol)
{
    options.plantFaults = true;
    open('G');
    testing_support::RecordingProtocols protocols;
    ScriptedFiles files;
    files.ticks.fill(true);
    ScriptedOptions dialog;
    dialog.answer.korzina = dialog.answer.zayavka = dialog.answer.cxxx9 = true;
    EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(0, files, dialog, &protocols), CenaFileCheck::Outcome::Text);
    const QByteArray actual = readAll(form->ProtocolFile());
    const QString golden = testing_support::sourceDir() + QStringLiteral("/tests/pricechecks/golden/kind0.txt");
    if (actual != readAll(golden)) {
        QFile out(QStringLiteral("kind0.actual"));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
    }
    EXPECT_TRUE(actual == readAll(golden));
    EXPECT_TRUE(actual.startsWith(kHeading));
    EXPECT_EQ(actual, kHeading + QByteArray("1: \xd1"
                                            "101-0012 C1=0.0\r\n2: \xd1"
                                            "101-0015 C1=0.0\r\n"));
    EXPECT_EQ(protocols.shown, QStringList{form->ProtocolFile()});
    EXPECT_EQ(protocols.checks, 0);
    EXPECT_EQ(ui.progress.runs().size(), 11);

    // Nor does the release-price check write a line for an enlarged rate.
    ScriptedFiles enlarged;
    enlarged.ticks[size_t(place('u'))] = true;
    EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(1, enlarged, dialog, &protocols), CenaFileCheck::Outcome::Success)
        << CodePage::fromAnsi(readAll(form->ProtocolFile())).toStdString();
}

// Kind 8 over the unit rates: the planted rate with C2 0, C3 blank (absent)
// and C5 0 gives "C1=0."; the one with C5 0.01 alone passes (of the 240
// rates of z_poz_e.dbf, read with the outside dBASE reader, only the first
// has C2 + C3 + C5 of region 01 not above 0).
// Kinds 1 and 2 over the materials file alone, against their golden files:
// kind 1 reports the planted material with release price 0 ("C2=0.0"), kind 2
// the one with 10 below 12.5, "C1=10.00 < C2=12.50" (the worked example).
// The generator gives every material a release price at most its estimate
// price, so kind 2 lists the planted three alone (the estimate prices 0 and
// 0.00000000005 too); the golden lines were checked against C5_R01 /
// TN5_R01 of z_poz_c.dbf read with the acceptance suite's dBASE reader in
// TIP+SBOR+TABL+POZ order (region 01 is the current one).
TEST_F(CenaFileChecks, KindsOneTwoAndEightGiveTheirGoldenProtocols)
{
    options.plantFaults = true;
    open('G');
    const struct {
        int kind;
        const char* golden;
        const char* line;
        char file;
    } cases[] = {{1, "kind1.txt", "C2=0.0\r\n", 'c'},
                 {2, "kind2.txt", "C1=10.00 < C2=12.50\r\n", 'c'},
                 {8, "kind8.txt", "C1=0.\r\n", 'e'}};
    for (const auto& c : cases) {
        testing_support::RecordingProtocols protocols;
        ScriptedFiles files;
        files.ticks[size_t(place(c.file))] = true;
        ScriptedOptions dialog;
        dialog.answer.korzina = dialog.answer.zayavka = dialog.answer.cxxx9 = true;
        EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(c.kind, files, dialog, &protocols), CenaFileCheck::Outcome::Text);
        const QByteArray actual = readAll(form->ProtocolFile());
        const QString golden = testing_support::sourceDir() + QStringLiteral("/tests/pricechecks/golden/") + c.golden;
        if (actual != readAll(golden)) {
            QFile out(QString::fromLatin1(c.golden) + QStringLiteral(".actual"));
            if (out.open(QIODevice::WriteOnly))
                out.write(actual);
        }
        EXPECT_TRUE(actual == readAll(golden)) << c.kind;
        EXPECT_TRUE(actual.contains(c.line)) << c.kind;
    }
}

// Kind 5 over every file: the labour resource whose record z_poz_l.dbf holds
// twice and the machine whose record z_poz_x.dbf holds three times are each
// reported at every one of their records, numbered across the files (l comes
// before x); no other key of demo G repeats (every price file read with
// python3-dbfread: one record a key). The codes are the generator's.
TEST_F(CenaFileChecks, ARepeatedKeyIsReportedAtEachOfItsRecords)
{
    options.plantFaults = true;
    open('G');
    const basegen::PlantedFaults planted = basegen::plantedFaults(plan);
    ASSERT_GE(planted.twice, 0);
    ASSERT_GE(planted.thrice, 0);
    const QString twice = plan.positions[size_t(planted.twice)].code;
    const QString thrice = plan.positions[size_t(planted.thrice)].code;
    QString expected = QStringLiteral("Протокол проверки дублирования записей в ценовых файлах.\r\n\r\n");
    int n = 0;
    for (int i = 0; i < 2; ++i)
        expected += QStringLiteral("%1: %2 повторяется 2 раз\r\n").arg(++n).arg(twice);
    for (int i = 0; i < 3; ++i)
        expected += QStringLiteral("%1: %2 повторяется 3 раз\r\n").arg(++n).arg(thrice);

    testing_support::RecordingProtocols protocols;
    ScriptedFiles files;
    files.ticks.fill(true);
    ScriptedOptions dialog;
    dialog.answer.korzina = dialog.answer.zayavka = dialog.answer.cxxx9 = true;
    EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(5, files, dialog, &protocols), CenaFileCheck::Outcome::Text);
    EXPECT_EQ(readAll(form->ProtocolFile()), CodePage::toAnsi(expected));
    EXPECT_EQ(protocols.shown, QStringList{form->ProtocolFile()});

    // The machines' file alone: its three lines numbered from 1.
    files.ticks.fill(false);
    files.ticks[size_t(place('x'))] = true;
    EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(5, files, dialog, &protocols), CenaFileCheck::Outcome::Text);
    const QByteArray alone = readAll(form->ProtocolFile());
    EXPECT_TRUE(alone.contains(CodePage::toAnsi(QStringLiteral("\r\n\r\n1: %1 повторяется 3 раз\r\n").arg(thrice))));
    EXPECT_EQ(alone.count("\r\n"), 2 + 3);
}

// A base of type "M" has no release prices of materials: its material with
// release price 0 (planted as on G, where kind 1 reports it) is never reported.
TEST_F(CenaFileChecks, ABaseTypeWithoutReleasePricesReportsNoMissingOne)
{
    options.plantFaults = true;
    open('M');
    testing_support::RecordingProtocols protocols;
    ScriptedFiles files;
    files.ticks[size_t(place('c'))] = true;
    ScriptedOptions dialog;
    dialog.answer.korzina = dialog.answer.zayavka = dialog.answer.cxxx9 = true;
    EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(1, files, dialog, &protocols), CenaFileCheck::Outcome::Success);
    EXPECT_EQ(readAll(form->ProtocolFile()),
              CodePage::toAnsi(u"Протокол проверки наличия отпускной цены и ЗПМ.\r\n\r\n"));
}

// The clean base: the heading and one empty line, then the success note.
// (Enlarged and freight rates have their first price at 0: they are left out.)
TEST_F(CenaFileChecks, TheCleanBaseEndsWithTheSuccessNote)
{
    open('G');
    testing_support::RecordingProtocols protocols;
    ScriptedFiles files;
    files.ticks.fill(true);
    files.ticks[size_t(place('t'))] = files.ticks[size_t(place('u'))] = false;
    ScriptedOptions dialog;
    EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(0, files, dialog, &protocols), CenaFileCheck::Outcome::Success);
    EXPECT_EQ(readAll(form->ProtocolFile()), kHeading);
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_TRUE(protocols.shown.isEmpty());

    // No key of the clean base repeats in any price file.
    files.ticks.fill(true);
    EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(5, files, dialog, &protocols), CenaFileCheck::Outcome::Success);
    EXPECT_EQ(readAll(form->ProtocolFile()),
              CodePage::toAnsi(u"Протокол проверки дублирования записей в ценовых файлах.\r\n\r\n"));
    EXPECT_EQ(protocols.checks, 2);
}

// Only the ticked files are opened and walked, in table order.
TEST_F(CenaFileChecks, UntickedFilesAreNotRead)
{
    options.plantFaults = true;
    open('G');
    testing_support::RecordingProtocols protocols;
    ScriptedFiles files;
    files.ticks[size_t(place('m'))] = true;
    files.ticks[size_t(place('l'))] = true;
    ScriptedOptions dialog;
    EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(0, files, dialog, &protocols), CenaFileCheck::Outcome::Success);
    QStringList captions;
    for (const ui::ScriptedProgress::Run& run : ui.progress.runs())
        captions << run.caption;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Обработка файла z_poz_l.dbf. Ждите..."),
                                     QStringLiteral("Обработка файла z_poz_m.dbf. Ждите...")}));
}

// The three options are shown as the last OK left them.
TEST_F(CenaFileChecks, TheOptionsComeBackAtTheNextShowing)
{
    open('G');
    testing_support::RecordingProtocols protocols;
    ScriptedFiles files;
    files.ticks[size_t(place('l'))] = true;
    ScriptedOptions dialog;
    dialog.answer.korzina = true;
    dialog.answer.cxxx9 = true;
    CenaFileCheck(*form).CheckCenaFiles(0, files, dialog, &protocols);
    dialog.ok = false;
    EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(0, files, dialog, &protocols), CenaFileCheck::Outcome::NotStarted);
    EXPECT_TRUE(dialog.shown.korzina);
    EXPECT_FALSE(dialog.shown.zayavka);
    EXPECT_TRUE(dialog.shown.cxxx9);
}

// Cancelling either dialog leaves the old protocol's bytes; a cancel in the
// walk ends the command: the later files are not walked, nothing is shown.
TEST_F(CenaFileChecks, ACancelEndsTheCommand)
{
    open('G');
    testing_support::RecordingProtocols protocols;
    {
        QFile old(form->ProtocolFile());
        QDir().mkpath(QFileInfo(old).absolutePath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ScriptedFiles files;
    files.ticks.fill(true);
    ScriptedOptions dialog;
    files.ok = false;
    EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(0, files, dialog, &protocols), CenaFileCheck::Outcome::NotStarted);
    EXPECT_EQ(dialog.runs, 0);
    files.ok = true;
    dialog.ok = false;
    EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(0, files, dialog, &protocols), CenaFileCheck::Outcome::NotStarted);
    EXPECT_EQ(readAll(form->ProtocolFile()), "old");

    dialog.ok = true;
    ui.progress.cancelNextAt(1);
    EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(0, files, dialog, &protocols), CenaFileCheck::Outcome::Cancelled);
    EXPECT_EQ(ui.progress.runs().size(), 1);
    EXPECT_EQ(readAll(form->ProtocolFile()), kHeading);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 0);
}

// A cancel in the second ticked file: the first file's two lines stay, the
// third file is not walked, nothing is shown.
TEST_F(CenaFileChecks, ACancelInTheSecondFileKeepsTheFirstFilesLines)
{
    options.plantFaults = true;
    open('G');
    testing_support::RecordingProtocols protocols;
    ScriptedFiles files;
    for (char letter : {'c', 'x', 'z'})
        files.ticks[size_t(place(letter))] = true;
    ScriptedOptions dialog;
    dialog.answer.korzina = dialog.answer.zayavka = dialog.answer.cxxx9 = true;
    ui.progress.cancelNextAt(0, 1);
    EXPECT_EQ(CenaFileCheck(*form).CheckCenaFiles(0, files, dialog, &protocols), CenaFileCheck::Outcome::Cancelled);
    ASSERT_EQ(ui.progress.runs().size(), 2);
    EXPECT_EQ(ui.progress.runs()[1].caption, QStringLiteral("Обработка файла z_poz_x.dbf. Ждите..."));
    EXPECT_EQ(readAll(form->ProtocolFile()), kHeading + "1: \xd1"
                                                        "101-0012 C1=0.0\r\n2: \xd1"
                                                        "101-0015 C1=0.0\r\n");
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 0);
}

} // namespace
