// The labour tariff grid on the demo base G: the first-grade rate read without
// moving the window's position, the grid recalculated when "З0-0001" is saved
// in a base of sub-type 1 (prices, protocol, the writes in the save's guard),
// and the recalculation's edge cases.

#include "regions/TForm1TarifGrid.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include "basefiles/TForm1Normativ.h"
#include "editor/Pricing.h"
#include "editor/TAddResursSave.h"
#include "edits/EditingFixture.h"
#include "platform/dbf/TagScope.h"
#include "protocols/InstallProtocols.h"
#include "regions/model/RayonFields.h"
#include "support/EditorPortsOf.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "support/TestUi.h"

#include <QBuffer>
#include <QDirIterator>

#include <cmath>

using namespace testing_support;

namespace {

const QString kRate = QStringLiteral("З0-0001");

// Tests start on the first-grade rate in the labour collection, with the protocol dialog scripted.
// The helpers share the window's state parts: saveRate() drives the editor's save, which
// recalculates the grid, and grid() then reads the prices back from the table. A test that moves
// the position or reopens the base has to restore position and sub-type before it saves.
class TarifGrid : public EditingFixture {
protected:
    // The key is looked up in the plan by the rate's code and must be known before openLabour(),
    // which goes to that position. The Kalmora folder is made up front because the protocol file
    // is written into it.
    void SetUp() override
    {
        EditingFixture::SetUp();
        make('G');
        for (const basegen::Position& p : plan.positions)
            if (p.code == kRate)
                rateKey = p.key;
        ASSERT_FALSE(rateKey.isEmpty());
        openLabour();
        InstallProtocols(*world, *navigator, protocols);
        QDir().mkpath(part<MainWindowState>().ProgramFolder + QStringLiteral("Kalmora"));
    }

    // The sub-type is set once the collection is open and before the position is entered.
    void openLabour()
    {
        openCollection(collectionOfKind('l'));
        part<MainWindowState>().Install.SubTypeNB = QStringLiteral("1");
        goToPosition(rateKey);
    }

    // The price tables stand in the order of the letters in schema::priceKinds, so the offset of
    // 'l' in that string is the index of its table. The letter has to be in the string: strchr
    // would give null otherwise and the subtraction would have no meaning.
    dbf::Table& labour()
    {
        return *part<MainWindowState>().PriceTables[size_t(std::strchr(schema::priceKinds, 'l') - schema::priceKinds)];
    }

    // Price C1 and coefficient of every labour position in the current region, by key.
    std::map<QByteArray, std::pair<double, double>> grid()
    {
        // The field names are built from the current region, so the same call reads other columns
        // once CurRayon changes. The walk leaves the labour table at its end; a caller that needs
        // a row there must find it again.
        RegionState& regions = part<RegionState>();
        dbf::Table& t = labour();
        const QByteArray c2 = prices::RegionFieldName(regions.CurRayon, "C2_R");
        const QByteArray k2 = prices::RegionFieldName(regions.CurRayon, "K2_R");
        std::map<QByteArray, std::pair<double, double>> prices;
        for (t.First(); !t.Eof(); t.Next()) {
            // The parts are joined with no separator, one character and three times three, which
            // is the form of Position::key. The tests cut the key at 1, 4 and 7 to search the
            // index.
            const QByteArray key = stored(t, "TIP") + stored(t, "SBOR") + stored(t, "TABL") + stored(t, "POZ");
            prices[key] = {unpacked(t, c2), unpacked(t, k2)};
        }
        return prices;
    }

    // Reads through the form's ReadFloatField() instead of taking the raw field, so the tests
    // compare the number the program itself would get.
    double unpacked(dbf::Table& t, const QByteArray& field)
    {
        return double(TForm1Normativ(*form).ReadFloatField(t, QString::fromLatin1(field), true));
    }

    // Saves the rate as the editor does in edit mode, with the first price alone filled in. The
    // price is text with a decimal comma: "100,5" has to end up as 100.5 in the table.
    TAddResursSave::Result saveRate(const QString& c1)
    {
        TAddResursSave::Values v;
        v.editMode = true;
        v.kod = kRate;
        v.nameEnd = QStringLiteral("Рабочий 1 разряда");
        v.c[0] = c1;
        return TAddResursSave(*form, view, EditorPortsOf(*form), QStringLiteral("Редактирование норматива"))
            .SaveRecord(v);
    }

    // Snapshot of the base folder with its subfolders, for comparing bytes around a failed save.
    // baseFolder must be set first, which SetUp() does not do.
    FileBytes baseFiles() const
    {
        FileBytes files;
        QDirIterator it(baseFolder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[QDir(baseFolder).relativeFilePath(path)] = bytesOf(path);
        }
        return files;
    }

    QByteArray rateKey;
    ScriptedProtocolDialogs protocols;
    QString baseFolder;
};

TEST_F(TarifGrid, TheRateIsReadWithoutMovingTheCurrentPosition)
{
    MainWindowState& state = part<MainWindowState>();
    PortTable& ports = part<PortTable>();
    PositionState& position = part<PositionState>();
    // Stand on another position first.
    const auto other = std::find_if(plan.positions.begin(), plan.positions.end(),
                                    [&](const basegen::Position& p) { return p.priceKind == 'l' && p.key != rateKey; });
    ASSERT_NE(other, plan.positions.end());
    goToPosition(other->key);
    // The record number and a copy of the loaded position are both taken before the read: a lookup
    // that moved the table would show in the first, one that loaded the rate in the second.
    const int recno = state.O_POZ_Table->RecNo();
    const PositionRecords::stNormativ before = position.Normativ;
    bool found = false;
    const long double rate = TForm1TarifGrid(*form).GetCenaTarifZ0_0001(&found);
    EXPECT_TRUE(found);
    EXPECT_NEAR(double(rate), grid().at(rateKey).first, 1e-9);
    EXPECT_GT(double(rate), 0);
    ASSERT_NE(ports.Find<Pricing>(), nullptr);
    EXPECT_EQ(ports.Find<Pricing>()->GetCenaTarifZ0_0001(), rate) << "the editor reads it through the pricing";
    EXPECT_EQ(state.O_POZ_Table->RecNo(), recno);
    EXPECT_EQ(position.Normativ.Kod, before.Kod);
}

TEST_F(TarifGrid, SavingTheRateRecalculatesTheGridWithAProtocol)
{
    MainWindowState& state = part<MainWindowState>();
    const auto before = grid();
    // The loop below would prove little on a nearly empty grid, hence the least size.
    ASSERT_GE(before.size(), 10u);
    ASSERT_EQ(saveRate(QStringLiteral("100,5")), TAddResursSave::Result::Saved);

    const auto after = grid();
    EXPECT_DOUBLE_EQ(after.at(rateKey).first, 100.5);
    for (const auto& [key, price] : after) {
        const basegen::Position* p = planned(key);
        ASSERT_NE(p, nullptr);
        // The rate is the input of the formula, and З1000-0001 is not held to it. The other prices
        // must be the new rate times their own coefficient, rounded to hundredths: a coefficient
        // of 1.085 would give 109.0425, stored as 109.04.
        if (p->code == kRate || p->code == QStringLiteral("З1000-0001"))
            continue;
        EXPECT_DOUBLE_EQ(price.first, std::round(100.5 * price.second * 100.0) / 100.0) << p->code.toStdString();
    }
    const QString path = state.ProgramFolder + QStringLiteral("Kalmora/protocol_tarif.txt");
    EXPECT_EQ(state.ProtocolTarifFile(), path);
    EXPECT_EQ(protocols.shown, QStringList{path});
    // Compared byte for byte, so a change in wording, order, encoding or line ends calls for a new
    // golden file, which the test of the missing grade reads too.
    EXPECT_EQ(bytesOf(path), bytesOf(sourceDir() + QStringLiteral("/tests/regions/golden/protocol_tarif.txt")));
}

TEST_F(TarifGrid, EveryFailedWriteOfTheSaveLeavesTheBaseAsItWas)
{
    MainWindowState& state = part<MainWindowState>();
    // The table lies in a folder one level below the root of the base: dir() drops the file name
    // and cdUp() that folder.
    QDir base = QFileInfo(state.O_POZ_Table2->FilePath()).dir();
    base.cdUp();
    baseFolder = base.path();
    // Failed writes may bring up message boxes. The empty handler lets them pass, since the files
    // are what counts here.
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([this] { return baseFiles(); },
                                   [&] {
                                       // An attempt begins with the base opened anew on the rate.
                                       // The sub-type is set again after that, because the grid is
                                       // recalculated by a save in sub-type 1. The returned value
                                       // tells failEachWrite whether the save went through.
                                       if (!reopenOn(rateKey))
                                           return false;
                                       state.Install.SubTypeNB = QStringLiteral("1");
                                       return saveRate(QStringLiteral("100")) == TAddResursSave::Result::Saved;
                                   });
    // The run that succeeded wrote the grid, so each of its writes was failed once.
    for (const auto& [key, price] : grid()) {
        ASSERT_NE(planned(key), nullptr);
        // The rate is not skipped here: at 100 it fits the formula with its own coefficient of 1.
        if (planned(key)->code != QStringLiteral("З1000-0001")) {
            EXPECT_DOUBLE_EQ(price.first, std::round(100.0 * price.second * 100.0) / 100.0);
        }
    }
}

TEST_F(TarifGrid, AProtocolThatCannotBeMadeIsNamedAndTheGridRecalculatedAllTheSame)
{
    const QString path = part<MainWindowState>().ProgramFolder + QStringLiteral("Kalmora/protocol_tarif.txt");
    QDir().mkpath(path); // a folder where the file should be
    ui.messages.expect(QStringLiteral("protocol_tarif.txt"));
    ASSERT_EQ(saveRate(QStringLiteral("100")), TAddResursSave::Result::Saved);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(protocols.shown.isEmpty());
    for (const auto& [key, price] : grid()) {
        ASSERT_NE(planned(key), nullptr);
        const QString code = planned(key)->code;
        if (code == kRate || code == QStringLiteral("З1000-0001"))
            continue;
        EXPECT_DOUBLE_EQ(price.first, std::round(100.0 * price.second * 100.0) / 100.0);
    }
}

TEST_F(TarifGrid, EdgeCasesOfTheRecalculation)
{
    // A consistent grid: every grade rewritten as it was, no line, no change.
    const auto before = grid();
    QBuffer protocol;
    protocol.open(QIODevice::WriteOnly);
    // False means that no price was changed. The calls below, with the rate's row missing, return
    // it too, so the result alone does not tell a consistent grid from one that could not be
    // recalculated.
    EXPECT_FALSE(TForm1TarifGrid(*form).RecalcTarifGridC1(&protocol));
    EXPECT_TRUE(protocol.data().isEmpty());
    EXPECT_EQ(grid(), before);

    // Without the rate's price row nothing is written: the grades are not zeroed.
    dbf::Table& t = labour();
    {
        // FindKey() takes the parts of the key in the order of this tag, so the tag is selected
        // first. The braces end its scope before grid() walks the table.
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        ASSERT_TRUE(t.FindKey({rateKey.left(1), rateKey.mid(1, 3), rateKey.mid(4, 3), rateKey.mid(7, 3)}));
        t.Delete();
    }
    auto rest = before;
    // Comparing with the old grid less one row checks two things at once: the other prices were
    // kept, and the deleted row was not put back.
    rest.erase(rateKey);
    QBuffer missing;
    missing.open(QIODevice::WriteOnly);
    EXPECT_FALSE(TForm1TarifGrid(*form).RecalcTarifGridC1(&missing));
    EXPECT_EQ(grid(), rest);
    // The text is encoded first because the protocol holds ANSI bytes. The rate's row is still
    // missing in the call after this one, so the null device meets the very case that writes a
    // line.
    EXPECT_TRUE(missing.data().contains(CodePage::toAnsi(u"не найден")));
    // With no protocol it runs the same.
    EXPECT_FALSE(TForm1TarifGrid(*form).RecalcTarifGridC1(nullptr));
}

TEST_F(TarifGrid, AGradeWithoutAPriceRowGetsItsLineAndTheWalkGoesOn)
{
    const auto before = grid();
    QByteArray missing;
    for (const auto& [key, price] : before)
        if (planned(key)->code == QStringLiteral("З1-0030"))
            missing = key;
    ASSERT_FALSE(missing.isEmpty());
    dbf::Table& t = labour();
    {
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        ASSERT_TRUE(t.FindKey({missing.left(1), missing.mid(1, 3), missing.mid(4, 3), missing.mid(7, 3)}));
        t.Delete();
    }
    ASSERT_EQ(saveRate(QStringLiteral("100,5")), TAddResursSave::Result::Saved);
    auto rest = before;
    rest.erase(missing);
    const auto after = grid();
    ASSERT_EQ(after.size(), rest.size()) << "no row appended";
    for (const auto& [key, price] : after) {
        const QString code = planned(key)->code;
        if (code == kRate || code == QStringLiteral("З1000-0001"))
            continue;
        EXPECT_DOUBLE_EQ(price.first, std::round(100.5 * price.second * 100.0) / 100.0) << code.toStdString();
    }
    // The golden protocol of the whole grid, the missing grade's line in place of its change.
    QList<QByteArray> lines =
        bytesOf(sourceDir() + QStringLiteral("/tests/regions/golden/protocol_tarif.txt")).split('\n');
    // Splitting at '\n' leaves a '\r' at the end of a line, so the replacement below carries one
    // as well and join('\n') gives back the file's CR LF ends. The rest of the protocol must match
    // the golden file, which shows that the grades after the missing one were still walked.
    const QByteArray head = CodePage::toAnsi(u"5: для кода З1-0030 ");
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const QByteArray& l) { return l.startsWith(head); });
    ASSERT_NE(at, lines.end());
    *at = head + CodePage::toAnsi(u"тарифной сетки нет строки в файле цен\r");
    EXPECT_EQ(bytesOf(part<MainWindowState>().ProtocolTarifFile()), lines.join('\n'));
}

} // namespace
