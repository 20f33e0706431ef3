// The material page of the position editor on the demo base G, run through
// the modal runner: the stored class, percentages and amounts loaded as
// lists and texts, a material accepted unchanged keeping its price row,
// typed values reaching the row, the split of transport and storage out of
// the prices, and a Cancel leaving every table as it was for each kind.

#include "editor/ui/TAddResursMaterialPage.h"
#include "editor/ui/CostPageFixture.h"
#include "editor/ui/TAddResursMashinePage.h"

#include "basefiles/TForm1CenaWriter.h"
#include "contents/TransportServices.h"
#include "editor/TAddResursCalc.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace testing_support;

namespace {

// Checks how stored material values appear in the boxes and how typed ones act on each other and
// on the price row of a 'c' position. Tests that need known values write them with storeMaterial
// before the dialog opens; the steps given to expectEditor then run inside edit. Cancelled dialogs
// leave the stored row alone, so a table of cases can go over one row again and again. Where the
// transport calculation is needed, a local TransportServices handed over with handAids answers in
// its place, and it must be handed over before the dialog opens.
class MaterialPage : public cost_pages_test::CostPageFixture {
protected:
    // Stores a material part into the price row of the key, then stands on it.
    void storeMaterial(const basegen::Position& p, const PositionRecords::stNormativ::stMaterial& m)
    {
        // The ten-character key is split into 1, 3, 3 and 3 characters, the parts the writer
        // addresses a position by.
        TForm1CenaWriter(*form).WriteMaterialFields({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)},
                                                    m);
        // Moving comes after the write, so that the position is entered with the new values
        // already in its row.
        goToPosition(p.key);
    }
    // "a|b|" -> a, b and an empty item.
    static QStringList list(const char* items) { return QString::fromUtf8(items).split(u'|'); }
    // Takes the entries in the box's own order and keeps empty ones, so a comparison also notices
    // a value added in the wrong place.
    static QStringList items(const QComboBox* box)
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }
};

// A stored value missing from the standard list is appended at its end, not sorted in: 1.5 comes
// after 2, class V after IV. One that is already listed, such as 1.2, adds nothing. A percentage
// of 0 and an empty class become an empty last entry, which is then the current one.
TEST_F(MaterialPage, StoredPercentagesAndClassesAreListedAndShown)
{
    const basegen::Position& p = openOn('c');
    const struct {
        long double storePrc;
        const char* klass;
        QStringList procents;
        QString procentText;
        QStringList classes;
    } cases[] = {
        {1.2L, "II", list("0.75|1.2|2"), QStringLiteral("1.2"), list("I|II|III|IV")},
        {1.5L, "V", list("0.75|1.2|2|1.5"), QStringLiteral("1.5"), list("I|II|III|IV|V")},
        {0, "", list("0.75|1.2|2|"), QString(), list("I|II|III|IV|")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.klass);
        PositionRecords::stNormativ::stMaterial m;
        m.STORE_PRC = c.storePrc;
        m.CLASS = QString::fromUtf8(c.klass);
        // An amount of 0 beside a percentage of 3 opens with the transport percentage button down
        // and the amount read-only. The storage amount of 4.5 is not zero, so its button is up.
        m.TR_R = 0;
        m.TR_PRC_R = 3;
        m.STORE_R = 4.5L;
        m.VOLUME = 1.25L;
        storeMaterial(p, m);
        expectEditor([&](TAddResursDialog1& d) {
            TAddResursKindPages& pg = d.Pages;
            EXPECT_EQ(items(pg.SkladRashProcentComboBox1), c.procents);
            EXPECT_EQ(pg.SkladRashProcentComboBox1->currentText(), c.procentText);
            EXPECT_EQ(items(pg.KlassGruzaComboBox1), c.classes);
            EXPECT_EQ(pg.KlassGruzaComboBox1->currentText(), QString::fromUtf8(c.klass));
            EXPECT_EQ(pg.SkladRashEdit1->text(), QStringLiteral("4.50"));
            EXPECT_FALSE(pg.SkladRashProcentButton1->isChecked());
            EXPECT_TRUE(pg.TransportRashProcentButton1->isChecked());
            EXPECT_TRUE(pg.TransportRashEdit1->isReadOnly());
            EXPECT_EQ(pg.TransportRashProcentEdit1->text(), TAddResursCalc::LongFormat(3));
            EXPECT_EQ(pg.VolumeEdit1->text(), QStringLiteral("1.25"));
            d.CancelButton1->click();
            return d.result();
        });
        EXPECT_FALSE(edit());
    }
}

// Two runs on one row: the first accepts without typing and must leave the bytes alone, the second
// changes a few boxes and reads the fields back.
TEST_F(MaterialPage, AMaterialAcceptedUnchangedKeepsItsPriceRowAndTypedValuesReachIt)
{
    const basegen::Position& p = openOn('c');
    PositionRecords::stNormativ::stMaterial m;
    m.CLASS = QStringLiteral("III");
    m.STORE_PRC = 2;
    m.STORE_R = 3.1L;
    m.TR_R = 7.25L;
    m.LEN = 6;
    storeMaterial(p, m);
    const QByteArray before = priceFileBytes('c');
    expectEditor(accept);
    EXPECT_TRUE(edit());
    EXPECT_EQ(firstDifference(priceFileBytes('c'), before), -1);

    expectEditor([](TAddResursDialog1& d) {
        TAddResursKindPages& pg = d.Pages;
        // Index 0 of the class list is I, so the stored III has to change to it.
        pg.KlassGruzaComboBox1->setCurrentIndex(0);
        pg.TransportRashEdit1->setText(QStringLiteral("8,5"));
        pg.VolumeEdit1->setText(QStringLiteral("0.5"));
        d.MaterialPage->ClearKTRItem1->trigger();
        return accept(d);
    });
    EXPECT_TRUE(edit());
    EXPECT_EQ(storedText('c', p.key, "CLASS"), QStringLiteral("I"));
    EXPECT_NEAR(double(stored('c', p.key, "TR_R", true)), 8.5, 1e-9);
    // Neither storage box was touched. The stored amount of 3.1 must survive the new transport
    // amount, although the percentage beside it is 2.
    EXPECT_NEAR(double(stored('c', p.key, "STORE_R", true)), 3.1, 1e-9);
    EXPECT_NEAR(double(stored('c', p.key, "STORE_PRC", false)), 2, 1e-9);
    EXPECT_EQ(storedText('c', p.key, "KTR"), QString());
}

// The storage share is taken out of C1 first: 110 × 2 / 102 = 2.16. Transport is what remains
// above C2: 110 − 100 − 2.16 = 7.84. With 101 the storage share would be 1.98 and transport −0.98,
// so the split is refused with a message and both boxes keep their texts.
TEST_F(MaterialPage, TransportAndStorageAreSplitOutOfThePrices)
{
    openOn('c');
    const struct {
        const char *c1, *c2, *procent;
        // Whether the split is offered and whether it succeeds are separate answers: with C2 at 0
        // it is not offered, yet a direct call still works and gives 107.84.
        bool offered;
        bool split;
        const char *sklad, *transport;
    } cases[] = {
        {"110", "100", "2", true, true, "2.16", "7.84"},
        {"101", "100", "2", true, false, "", ""},
        {"110", "0", "2", false, true, "2.16", "107.84"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c1 + std::string("/") + c.c2);
        if (!c.split)
            ui.messages.expect(QStringLiteral("Не удалось рассчитать ЗСР"));
        expectEditor([&](TAddResursDialog1& d) {
            TAddResursKindPages& pg = d.Pages;
            d.C_Edit[0]->setText(QString::fromUtf8(c.c1));
            d.C_Edit[1]->setText(QString::fromUtf8(c.c2));
            pg.SkladRashProcentButton1->setChecked(false);
            // setChecked emits no clicked signal, so the handler of the button is called by hand
            // to bring the boxes in line with it.
            d.MaterialPage->SkladRashProcentButton1Click();
            pg.SkladRashEdit1->clear();
            pg.TransportRashEdit1->clear();
            pg.SkladRashProcentComboBox1->setEditText(QString::fromUtf8(c.procent));
            // Asked before the split is run, since the split changes the amounts.
            EXPECT_EQ(d.MaterialPage->CanSplitTransportSklad(), c.offered);
            // The storage amount already follows the percentage typed.
            const QString sklad = pg.SkladRashEdit1->text(), transport = pg.TransportRashEdit1->text();
            EXPECT_EQ(d.MaterialPage->CalcTR_ZSRItem1Click(), c.split);
            EXPECT_EQ(pg.SkladRashEdit1->text(), c.split ? QString::fromUtf8(c.sklad) : sklad);
            EXPECT_EQ(pg.TransportRashEdit1->text(), c.split ? QString::fromUtf8(c.transport) : transport);
            d.CancelButton1->click();
            return d.result();
        });
        EXPECT_FALSE(edit());
        EXPECT_EQ(ui.messages.pending(), 0);
    }
}

// The base is C2 plus transport, so both are typed before the percentage is picked: (100 + 10) × 2
// percent = 2.20.
TEST_F(MaterialPage, TheStorageAmountFollowsItsPercentageOnTheReleasePriceAndTransport)
{
    openOn('c');
    expectEditor([](TAddResursDialog1& d) {
        TAddResursKindPages& pg = d.Pages;
        d.C_Edit[1]->setText(QStringLiteral("100"));
        pg.TransportRashEdit1->setText(QStringLiteral("10"));
        pg.SkladRashProcentButton1->setChecked(true);
        d.MaterialPage->SkladRashProcentButton1Click();
        EXPECT_TRUE(pg.SkladRashEdit1->isReadOnly());
        // The entry is looked up by its text, as its index depends on the list built for the
        // stored row.
        pg.SkladRashProcentComboBox1->setCurrentIndex(pg.SkladRashProcentComboBox1->findText(QStringLiteral("2")));
        EXPECT_EQ(pg.SkladRashEdit1->text(), QStringLiteral("2.20"));
        // The transport calculation book is not there: its button stays off.
        EXPECT_FALSE(d.MaterialPage->NumberTransportCalcButton1->isEnabled());
        d.CancelButton1->click();
        return d.result();
    });
    EXPECT_FALSE(edit());
}

// Starts from a stored calculation 12 with an amount of 7.25 and 3 percent. Changing either one,
// to 7.26 or to 4 percent, counts as a departure, while an empty amount agrees whatever the
// percentage says. Outside the mandatory mode the departure is still reported but the calculation
// number stays.
TEST_F(MaterialPage, ATransportAmountThatDepartsFromTheCalculatedOneDropsTheCalculationInMandatoryMode)
{
    const basegen::Position& p = openOn('c');
    PositionRecords::stNormativ::stMaterial m;
    m.KTR = QStringLiteral("12");
    m.TR_R = 7.25L;
    m.TR_PRC_R = 3;
    storeMaterial(p, m);
    const struct {
        const char *amount, *procent;
        bool mandatory, agrees;
    } cases[] = {
        {"7.25", "3", true, true},  {"", "5", true, true},       {"7.26", "3", true, false},
        {"7.25", "4", true, false}, {"7.26", "3", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + "/" + c.procent);
        expectEditor([&](TAddResursDialog1& d) {
            TAddResursKindPages& pg = d.Pages;
            d.MandatoryMode = c.mandatory;
            pg.TransportRashEdit1->setText(QString::fromUtf8(c.amount));
            pg.TransportRashProcentEdit1->setText(QString::fromUtf8(c.procent));
            EXPECT_EQ(d.MaterialPage->CheckTransportRash(), c.agrees);
            EXPECT_EQ(pg.NumberTransportCalcPanel1->text(),
                      !c.agrees && c.mandatory ? QString() : QStringLiteral("12"));
            d.CancelButton1->click();
            return d.result();
        });
        EXPECT_FALSE(edit());
    }
}

// Follows the button from the book to the boxes: the number is picked, the tariff is asked with
// the mass, its unit and C2, and the amount found replaces the percentage. The storage amount then
// follows: 2 percent of 100 + 12.35 is 2.25, and without a transport amount it is 2.00.
TEST_F(MaterialPage, TheBookPicksTheCalculationAndItsTransportAmountIsApplied)
{
    const basegen::Position& p = openOn('c');
    PositionRecords::stNormativ::stMaterial m;
    m.KTR = QStringLiteral("7");
    m.TR_R = 0;
    m.TR_PRC_R = 3;
    storeMaterial(p, m);
    // The book picks `picked` (none: cancelled); the tariff gives 12.345 when priced.
    struct Transport : TransportServices {
        const char* picked = nullptr;
        bool priced = true;
        QString preselected, number, unit;
        long double mass = 0, c2 = 0;
        // The parameter carries the present number in and the picked one out, so it is noted
        // before it is overwritten. False stands for a cancelled book.
        bool PickTransportCalc(QString& n) override
        {
            preselected = n;
            if (picked)
                n = QString::fromUtf8(picked);
            return picked != nullptr;
        }
        bool CheckTransportParams(const QString& n, long double ms, const QString& u, long double c,
                                  long double& amount, long double& percent) override
        {
            number = n, mass = ms, unit = u, c2 = c;
            // The inputs are recorded for the checks below. A percentage of 0 goes back along with
            // the amount, and the percentage box is expected empty afterwards.
            amount = priced ? 12.345L : 0;
            percent = 0;
            return priced;
        }
    } transport;
    PositionEditorAids aids;
    // A plain pointer to the local object, which therefore has to outlive the dialogs opened in
    // the loop.
    aids.transport = &transport;
    handAids(aids);
    // Without an amount the picked number 2 stays on the panel in the ordinary mode and is dropped
    // in the mandatory one. Cancelling keeps 7 and the percentage as they were.
    const struct {
        const char* what;
        const char* picked;
        bool priced, mandatory;
        const char *panel, *amount; // amount, storage: nullptr not looked at
        bool percentKept;
        const char* storage;
    } cases[] = {
        {"applied", "2", true, false, "2", "12.35", false, "2.25"},
        {"cancelled", nullptr, true, false, "7", nullptr, true, nullptr},
        {"no amount", "2", false, false, "2", "", false, "2.00"},
        {"no amount in mandatory mode", "2", false, true, "", "", false, "2.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        transport.picked = c.picked;
        transport.priced = c.priced;
        // The message belongs to a calculation that was picked but gave no amount; a cancelled
        // book must stay silent.
        if (c.picked && !c.priced)
            ui.messages.expect(QStringLiteral("Не удалось рассчитать транспортные расходы."));
        expectEditor([&](TAddResursDialog1& d) {
            TAddResursKindPages& pg = d.Pages;
            d.MandatoryMode = c.mandatory;
            // Price, gross mass and storage percentage are all set before the click, because the
            // click passes the first two on and the storage amount is worked out again from the
            // third.
            d.C_Edit[1]->setText(QStringLiteral("100"));
            d.MassaBruttoEdit1->setText(QStringLiteral("1500"));
            pg.MassaBruttoEdIzmComboBox1->setCurrentIndex(pg.MassaBruttoEdIzmComboBox1->findText(QStringLiteral("кг")));
            pg.SkladRashProcentButton1->setChecked(true);
            d.MaterialPage->SkladRashProcentButton1Click();
            pg.SkladRashProcentComboBox1->setCurrentIndex(pg.SkladRashProcentComboBox1->findText(QStringLiteral("2")));
            EXPECT_TRUE(d.MaterialPage->NumberTransportCalcButton1->isEnabled());
            d.MaterialPage->NumberTransportCalcButton1->click();
            EXPECT_EQ(transport.preselected, QStringLiteral("7"));
            // The object is shared by all rounds, so after a cancel these fields still hold the
            // values of the round before and say nothing.
            if (c.picked) {
                EXPECT_EQ(transport.number, QStringLiteral("2"));
                EXPECT_NEAR(double(transport.mass), 1500, 1e-9);
                EXPECT_EQ(transport.unit, QStringLiteral("кг"));
                EXPECT_NEAR(double(transport.c2), 100, 1e-9);
                // The row opened in percentage mode, with an amount of 0 and 3 percent. Applying a
                // calculation switches it to a typed amount.
                EXPECT_FALSE(pg.TransportRashProcentButton1->isChecked());
                EXPECT_FALSE(pg.TransportRashEdit1->isReadOnly());
            }
            EXPECT_EQ(pg.NumberTransportCalcPanel1->text(), QString::fromUtf8(c.panel));
            if (c.amount) {
                EXPECT_EQ(pg.TransportRashEdit1->text(), QString::fromUtf8(c.amount));
            }
            EXPECT_EQ(pg.TransportRashProcentEdit1->text(), c.percentKept ? TAddResursCalc::LongFormat(3) : QString());
            if (c.storage) {
                EXPECT_EQ(pg.SkladRashEdit1->text(), QString::fromUtf8(c.storage));
            }
            d.CancelButton1->click();
            return d.result();
        });
        EXPECT_FALSE(edit());
    }
}

// The search goes through all descendants, so it also reaches the line edits inside editable combo
// boxes. Read-only and disabled boxes are passed over, and so is the code box, which says which
// position is being edited.
TEST_F(MaterialPage, CancelLeavesEveryTableByteForByteWhateverWasTyped)
{
    for (char kind : {'x', 'c'}) {
        SCOPED_TRACE(kind);
        openOn(kind);
        const FileBytes before = baseFiles();
        expectEditor([](TAddResursDialog1& d) {
            for (QLineEdit* e : d.findChildren<QLineEdit*>())
                if (e->isEnabled() && !e->isReadOnly() && e != d.Kod_Edit1)
                    e->setText(QStringLiteral("12"));
            d.CancelButton1->click();
            return d.result();
        });
        EXPECT_FALSE(edit());
        // Comparing to a bool first means that a failure prints true or false and not the contents
        // of all the tables.
        EXPECT_EQ(baseFiles() == before, true);
        EXPECT_TRUE(undo.isEmpty());
    }
}

// The same click is made in both modes. The ordinary one must not ask for the tariff at all; the
// mandatory one asks once, for the stored number 7, and puts 4.50 into the transport box.
TEST_F(MaterialPage, InTheMandatoryModeTheC1ButtonFirstAppliesTheCalculation)
{
    const basegen::Position& p = openOn('c');
    PositionRecords::stNormativ::stMaterial m;
    m.KTR = QStringLiteral("7");
    storeMaterial(p, m);
    struct Transport : TransportServices {
        QStringList numbers;
        // Choosing from the book plays no part here: the number comes from the stored row.
        bool PickTransportCalc(QString&) override { return false; }
        bool CheckTransportParams(const QString& n, long double, const QString&, long double, long double& amount,
                                  long double& percent) override
        {
            numbers << n;
            amount = 4.5L;
            percent = 0;
            return true;
        }
    } transport;
    PositionEditorAids aids;
    aids.transport = &transport;
    handAids(aids);
    for (bool mandatory : {false, true}) {
        SCOPED_TRACE(mandatory);
        // Emptied for each mode, so the list holds the calls of the present round and its length
        // shows how many there were.
        transport.numbers.clear();
        expectEditor([&](TAddResursDialog1& d) {
            d.MandatoryMode = mandatory;
            d.Pages.C1_Button1->click();
            EXPECT_EQ(transport.numbers, mandatory ? QStringList{QStringLiteral("7")} : QStringList());
            EXPECT_EQ(d.Pages.TransportRashEdit1->text(), mandatory ? QStringLiteral("4.50") : QString());
            d.CancelButton1->click();
            return d.result();
        });
        EXPECT_FALSE(edit());
    }
}

} // namespace
