// "2.1 Внести цены заново..." and "2.2 Продолжить внесение цен..." through the
// modal runner on demo base G against a copy of it as the source base: the
// options, the question, the correspondence dialog of a pair whose units
// disagree (its coefficient typed), the closing box; a continued run whose
// stored choice fails the chooser's checks opens the chooser.

#include "../SootPairFixture.h"

#include "correspondence/SootBases.h"
#include "correspondence/ui/InstallCorrespondence.h"
#include "correspondence/ui/TCompareNameDialog1.h"
#include "correspondence/ui/TSootResursDialog1.h"

#include "basefiles/TForm1Normativ.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/DialogRunner.h"
#include "priceimport/SootFileList.h"
#include "support/BaseSnapshot.h"
#include "support/ScriptedProtocols.h"
#include "support/TestUiWidgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace correspondence_test;

namespace {

// Runs SetCenaForOthersNB as a continued run over a correspondence file of two pairs, once through
// to the closing box and once into the source chooser. SetUp gives the source base known prices
// and a differing unit for material 1, and fills the source choice in `stored`, which a test has
// to write into the open base's folder before the call. Expected dialogs and messages are queued
// first; after the run the tests check that none is pending and read the outcome back from the
// price table or from a snapshot of the folder.
class PriceTransferCommand : public SootPairFixture {
protected:
    void SetUp() override
    {
        SootPairFixture::SetUp();
        rayon.KOD_RAYON = QStringLiteral("01");
        rayon.Naim = QStringLiteral("Первый");
        path = part<MainWindowState>().Base.BaseFile(soot::kBaseFile).str();
        // Pair 1 is written without the "1" that pair 0 has, so its dialog opens with an empty
        // KPrivEdit1 and the test has to type the coefficient.
        write({{0, 0, "1", "", "база", ""}, {1, 1, "", "", "база", ""}});
        ASSERT_EQ(setPackedFields(*part<MainWindowState>().CommonDll, other + QStringLiteral("/ZEN/z_poz_c.dbf"),
                                  materials[1].key, {{"C5_R01", "1.23456"}, {"TN5_R01", "1.2"}}),
                  1);
        QByteArray otherKei;
        // There is no break, so the last position with a non-blank unit other than material 1's
        // wins. Which unit it is does not matter, as long as it disagrees.
        for (const basegen::Position& p : plan.positions)
            if (!p.kei.trimmed().isEmpty() && p.kei != materials[1].kei)
                otherKei = p.kei;
        // The unit changes in the source copy alone; that is what makes the two bases disagree on
        // material 1. The expected 1 also guards against the key matching no row or several.
        ASSERT_EQ(forEachRowOfKey(other + QStringLiteral("/ZEN/o_poz.dbf"), materials[1].key,
                                  [&](dbf::Table& t) {
                                      t.Edit();
                                      t.FieldByName("KEI").SetAsString(otherKei);
                                      t.Post();
                                  }),
                  1);
        // Filled in memory only: each test calls stored.Write itself, which lets the second one
        // put in another source first.
        stored.source.base = source;
        stored.source.rayon = rayon;
        stored.useReference = false;
        // The options dialog takes its initial checks from the settings file, so these values have
        // to be there before the command runs.
        CompareNameParams o;
        o.mashine = o.zatratyTruda = false;
        o.compareName = false;
        o.Write(part<MainWindowState>().GetIniFileName());
    }
    // Reads a price of the open base as text. The stored key is cut 1+3+3+3 to search by the
    // TSTP_IND tag, and -7 is a default no expected price equals. QString::number keeps six
    // significant digits, just enough for "1234.56".
    QString price(int i, const char* field)
    {
        dbf::Table& t = *TForm1Normativ(*form).PriceTable('c');
        const QByteArray& k = materials[i].key;
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}));
        return QString::number(double(TForm1Normativ(*form).ReadFloatFieldDef(t, QLatin1String(field), -7, true)));
    }
    QString folder() const { return part<MainWindowState>().Base.BaseFolder().str(); }

    SootBases stored;
    RecordingProtocols protocols;
};

TEST_F(PriceTransferCommand, AContinuedRunTypesTheCoefficientOfADisagreeingPairAndReports)
{
    stored.Write(folder());
    ScopedScriptedWidgets ui;
    ui.dialogs.expect("TCompareNameDialog1", [](QDialog& dialog) {
        auto& o = static_cast<TCompareNameDialog1&>(dialog);
        EXPECT_TRUE(o.CompareKodCheckBox1->isChecked());
        EXPECT_FALSE(o.CompareKodCheckBox1->isEnabled());
        EXPECT_TRUE(o.ReplaceZeroPriceCheckBox1->isEnabled());
        EXPECT_FALSE(o.MashineCheckBox1->isChecked()) << "as the settings keep it";
        o.OkButton1->click();
        return o.result();
    });
    ui.messages.expect(QStringLiteral("Внести цены соответствующих ресурсов\nиз исходной НБ Вторая база район 01: "
                                      "Первый\nв текущую НБ "),
                       ui::MsgResult::Yes);
    ui.dialogs.expect("TSootResursDialog1", [&](QDialog& dialog) {
        auto& d = static_cast<TSootResursDialog1&>(dialog);
        EXPECT_EQ(d.KodEdit1->text(), QStringLiteral(" ") + codeOf(1));
        EXPECT_EQ(d.Cena2Panel1->text(), QStringLiteral(" 1.23456")) << "at least two decimals";
        EXPECT_FALSE(d.CenaGosEtalPanel1->isVisible()) << "no reference base";
        EXPECT_EQ(d.KPrivEdit1->text(), QString()) << "a blank KV_ is shown empty";
        // The new price follows the typed text at once, before OK: 1.23456 * 1000 = 1234.56. The
        // same factor later gives 1.2 * 1000 = 1200 for TN5_R01.
        d.KPrivEdit1->setText(QStringLiteral("1000"));
        EXPECT_EQ(d.CenaNewPanel1->text(), QStringLiteral(" 1234.56"));
        d.OkButton1->click();
        return d.result();
    });
    ui.messages.expect(QStringLiteral("Внесение цен ресурсов завершено.\nОбработано ресурсов: "));
    SetCenaForOthersNB(*form, dialogs, dialogs, protocols, nullptr, true);
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    // Index 1 is the closing box, since the question came first as index 0. Its queued text stops
    // before the counts, so the number of prices is checked here.
    EXPECT_TRUE(ui.messages.texts().value(1).endsWith(QStringLiteral("\nВнесено цен: 2")))
        << ui.messages.texts().value(1).toStdString();
    EXPECT_EQ(price(1, "C5_R01"), "1234.56");
    EXPECT_EQ(price(1, "TN5_R01"), "1200");
    EXPECT_TRUE(protocols.shown.isEmpty()) << "no protocol line";
}

TEST_F(PriceTransferCommand, AContinuedRunWhoseStoredSourceIsTheOpenBaseOpensTheChooser)
{
    stored.source.base = part<MainWindowState>().Install;
    stored.source.rayon = part<RegionState>().CurRayon;
    stored.Write(folder());
    // Taken after stored.Write, which changes the folder itself; the comparison then covers the
    // command alone.
    const BaseSnapshot before = BaseSnapshot::Take(folder());
    ScopedScriptedWidgets ui;
    ui.messages.expect(QStringLiteral("Внимание! Текушая и исходная НБ совпадают!"));
    ui.dialogs.expect("TSelectRuvudoduvDialog1", [](QDialog& d) {
        d.reject();
        return d.result();
    });
    SetCenaForOthersNB(*form, dialogs, dialogs, protocols, nullptr, true);
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder())).empty());
}

} // namespace
