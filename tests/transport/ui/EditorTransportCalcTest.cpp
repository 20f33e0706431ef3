// The position editor's "..." of a material of demo base G over the real
// transport services: the book picks a calculation, and the transport and
// storage amounts are the ones the price calculation's second source gives
// for the same inputs.

#include "editor/ui/CostPageFixture.h"

#include "transport/TransportScripted.h"

#include "contents/TransportServices.h"
#include "core/OpenBase.h"
#include "core/Rounding.h"
#include "editor/TAddResursCalc.h"
#include "editor/TAddResursTexts.h"
#include "editor/ui/TAddResursMaterialPage.h"
#include "ground/PortTable.h"
#include "transport/InstallTransport.h"
#include "transport/TransportBaseLookups.h"
#include "transport/TransportSources.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace editor_transport_test {

class EditorTransport : public cost_pages_test::CostPageFixture {
protected:
    void SetUp() override
    {
        options.variedTransport = true; // the first material's storage percent 2, its release price as below
        CostPageFixture::SetUp();
        InstallTransport(*world, book, *form);
        // The editor is handed the installed book, as the composition root hands it.
        PositionEditorAids aids;
        aids.transport = &part<PortTable>().Get<TransportServices>();
        handAids(aids);
    }

    // What the second source gives the material for a calculation, its mass and release price.
    transport::SourceResult sourceTwo(const basegen::Position& p, const QString& number, long double mass,
                                      const QString& unit, long double c2)
    {
        MainWindowState& state = part<MainWindowState>();
        WDbfFile::TablePtr positions, ktr;
        OpenBase::Options byKey, byKtr;
        byKey.index = QStringLiteral("TSTPR_IND");
        byKtr.index = QStringLiteral("KTRVR_IND");
        EXPECT_TRUE(OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), byKey));
        EXPECT_TRUE(OpenBase::OpenFile(ktr, state.Base.File(schema::TableId::Ktr).str(), byKtr));
        transport::BaseTransportLookups lookups(*form, *positions, nullptr, ktr.get(), nullptr);
        transport::SourceInput in;
        in.key = {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
        in.ktr = number;
        in.mass = mass;
        in.massUnit = unit;
        in.tn5 = c2;
        in.saveTrPrc = true;
        in.region = part<RegionState>().CurRayon;
        int counter = 0;
        return transport::CheckTransportParams(in, lookups, {nullptr, counter});
    }

    transport_test::ScriptedTransportDialogs book;
};

TEST_F(EditorTransport, ThePickedCalculationGivesTheSecondSourcesAmountsForTheSameInputs)
{
    const basegen::Position& p = openOn('c');
    ASSERT_FALSE(p.ktr.isEmpty());
    const struct {
        const char* number;
        const char* mass;
        const char* unit;
        const char* tr;      // the amount the calculation gives
        const char* storage; // 2 % of C2 26280.78 (TN5_R01) plus tr, worked by hand
    } cases[] = {
        {"2", "0.75", "т", "311.41", "531.84"},  // 26592.19 × 0.02 = 531.8438
        {"3", "1500", "кг", "696.05", "539.54"}, // 26976.83 × 0.02 = 539.5366
        {"4", "2", "т", "1022.16", "546.06"},    // 27302.94 × 0.02 = 546.0588; 4: every region's calculation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        book.book = QString::fromLatin1(c.number);
        expectEditor([&](TAddResursDialog1& d) {
            TAddResursKindPages& pg = d.Pages;
            d.MassaBruttoEdit1->setText(QString::fromLatin1(c.mass));
            selectUnit(pg.MassaBruttoEdIzmComboBox1, QString::fromUtf8(c.unit));
            pg.SkladRashProcentButton1->setChecked(true);
            d.MaterialPage->SkladRashProcentButton1Click();
            d.MaterialPage->NumberTransportCalcButton1->click();
            EXPECT_EQ(pg.NumberTransportCalcPanel1->text(), QString::fromLatin1(c.number));
            const long double c2 = TAddResursCalc::ReadNumber(d.C_Edit[1]->text());
            const transport::SourceResult expected =
                sourceTwo(p, QString::fromLatin1(c.number), TAddResursCalc::ReadNumber(QString::fromLatin1(c.mass)),
                          QString::fromUtf8(c.unit), c2);
            EXPECT_TRUE(expected.ok);
            EXPECT_GT(expected.tr, 0);
            EXPECT_EQ(pg.TransportRashEdit1->text(), addresurs::ShortText(expected.tr));
            EXPECT_TRUE(pg.TransportRashProcentEdit1->text().isEmpty());
            const long double storage = rounding::halfAwayDecimal(
                (c2 + expected.tr) * TAddResursCalc::ReadNumber(pg.SkladRashProcentComboBox1->currentText()) * 0.01L,
                2);
            EXPECT_EQ(pg.SkladRashEdit1->text(), addresurs::ShortText(storage));
            EXPECT_EQ(d.C_Edit[1]->text(), QStringLiteral("26280.78"));
            EXPECT_EQ(pg.SkladRashProcentComboBox1->currentText(), QStringLiteral("2"));
            EXPECT_EQ(pg.TransportRashEdit1->text(), QString::fromLatin1(c.tr));
            EXPECT_EQ(pg.SkladRashEdit1->text(), QString::fromLatin1(c.storage));
            d.CancelButton1->click();
            return d.result();
        });
        EXPECT_FALSE(edit());
    }
    EXPECT_EQ(book.books, (QList<bool>{true, true, true}));
}

} // namespace editor_transport_test
