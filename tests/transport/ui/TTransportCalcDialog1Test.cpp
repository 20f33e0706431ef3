// The book window on demo base G: its lists, shades and colours, the apply,
// the commands through the header dialog and the element editor, each its
// own undo step; the editor's choices, keys and route program.

#include "transport/ui/TTransportCalcDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include "basefiles/TForm1Texts.h"
#include "contents/TransportServices.h"
#include "core/WIniFile.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/DialogRunner.h"
#include "schema/Schema.h"
#include "support/BaseSnapshot.h"
#include "support/ScriptedEditorServices.h"
#include "support/ScriptedProtocols.h"
#include "support/StandInPorts.h"
#include "transport/InstallTransport.h"
#include "transport/KtrBookFixture.h"
#include "transport/ui/ScriptedWindowFixture.h"
#include "transport/ui/TTransportCalcDialog2.h"
#include "transport/ui/TTransportCalcEditDialog1.h"
#include "transport/ui/TransportDialogs.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <cmath>
#include <optional>

using namespace testing_support;

namespace {

// Shared ground of the book window's tests: the scripted runner of the base fixture answers the
// dialogs, while the expected codes and prices are worked out from the generation plan, so a test
// compares what the window shows with figures it did not get from the window.
class BookWindow : public ScriptedWindowFixture {
protected:
    // The base generated in the 2022 code mode.
    virtual bool code2022() const { return false; }

    // The option has to be set before the base fixture's SetUp, which is where demo base G is made
    // and opened; set later it would leave the base in the ordinary mode. The virtual call reaches
    // the derived override because SetUp runs on the finished object.
    void SetUp() override
    {
        options.code2022 = code2022();
        ScriptedWindowFixture::SetUp();
    }

    // The raw variant is returned rather than a colour, so a test can tell a cell with no
    // background of its own (an invalid variant) from one painted in some colour.
    static QVariant shade(const QTableView* g, int row, int column)
    {
        return g->model()->data(g->model()->index(row, column), Qt::BackgroundRole);
    }

    // The carriage norm of the base's road table "05" or tractor table "07"
    // and its price in a region of the plan, as generated; "Х310" norms
    // (chosen by hand) are priced as machines in both bases.
    QString normCode(bool road, int km, int cls) const
    {
        // The 2022 form puts the class before the distance, the ordinary one after it: road, 200
        // km, class 1 gives Т03-05-01-200 here and Х310-05200-1 below. The distance is padded to
        // three digits in both.
        if (code2022())
            return (road ? QStringLiteral("Т03-05-0") : QStringLiteral("Т04-07-0")) + QString::number(cls) +
                   QStringLiteral("-%1").arg(km, 3, 10, QLatin1Char('0'));
        return QStringLiteral("Х310-%1%2-%3").arg(road ? "05" : "07").arg(km, 3, 10, QLatin1Char('0')).arg(cls);
    }
    // The region is an index into the plan, counted from 0, not a region code. The coefficient
    // follows the code mode: that of materials in the 2022 mode, that of machines otherwise. The
    // product is rounded to two decimals once, before any surcharge or share is applied to it.
    long double normPrice(bool road, int km, int cls, int region) const
    {
        const basegen::Region& r = plan.regions.at(region);
        return std::round(basegen::carriageNormPrice(road, km, cls) * (code2022() ? r.kMat : r.kMach) * 100.0) / 100.0;
    }
    // A norm typed by hand keeps its Х310 code in both modes, so the machine coefficient applies
    // even where normPrice takes the one of materials.
    long double handPrice(bool road, int km, int cls, int region) const
    {
        return std::round(basegen::carriageNormPrice(road, km, cls) * plan.regions.at(region).kMach * 100.0) / 100.0;
    }
    // Halves go away from zero, so 0.125 gives 0.13. The argument is narrowed to double before it
    // is scaled.
    static long double round2(long double v) { return std::round(double(v) * 100.0) / 100.0; }
    // The stored fields of the ktr.dbf row of an ID, trimmed.
    transport_test::Row ktrRow(const QString& id) const { return transport_test::readRows(ktr()).value(id); }

    RecordingProtocols protocols;
    // Enough for tests that never press the picking button; the two that do pass a
    // ScriptedEditorServices in its place.
    StandInResursChooser resources;
};

// The element editor on both generated bases: GetParam() the 2022 code mode.
class ElementEditor : public BookWindow, public testing::WithParamInterface<bool> {
protected:
    // The parameter is already set when SetUp asks for it, so each parameter value gets a base of
    // its own mode.
    bool code2022() const override { return GetParam(); }
};

// Follows one window from the full list to an applied choice: the preselected number, the shades
// of its elements, the region filter, the search box and F5.
TEST_F(BookWindow, TheCalculationsOfTheRegionsAndTheElementsOfTheCurrentOneShow)
{
    TTransportCalcDialog1 d(*form, protocols, dialogs, resources);
    // The flag true shows the apply button; the stale tariff test passes false and finds it
    // hidden.
    d.SetParams(QStringLiteral("2"), true);
    ASSERT_TRUE(d.FormActivate());
    EXPECT_EQ(d.RayonComboBox1->count(), plan.regions.size() + 1);
    EXPECT_EQ(d.RayonComboBox1->itemText(0), QStringLiteral("Все районы"));
    // Three a region and one for every region.
    EXPECT_EQ(d.KtrRows(), 3 * plan.regions.size() + 1);
    EXPECT_EQ(cell(d.DBGrid2, d.DBGrid2->currentIndex().row(), 0), QStringLiteral("2")) << "the preselected number";
    // An assertion and not an expectation, because the loop below reads rows 0 to 3.
    ASSERT_EQ(d.ElementRows(), 4);
    // Groups 1, 1, 2, 2: white, white, grey, grey.
    const QColor white(255, 255, 255), grey(230, 230, 230);
    // The shade changes with the group and not with the row, so two neighbours of one group look
    // alike.
    const QColor shades[] = {white, white, grey, grey};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(shade(d.DBGrid1, r, 0).value<QColor>(), shades[r]) << r;
    EXPECT_FALSE(shade(d.DBGrid2, 0, 3).isValid()) << "a tariff that agrees keeps the grid's colour";

    // One region's calculations; the search goes to the nearest number.
    d.RayonComboBox1->setCurrentIndex(2);
    // The handler is called directly, so the test does not rest on which signal of the box drives
    // it. Index 2 is the second region, regions.at(1), because index 0 holds the entry for all
    // regions.
    d.RayonComboBox1Change();
    ASSERT_EQ(d.KtrRows(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(cell(d.DBGrid2, r, 2), plan.regions.at(1).rayon);
    // No handler is called here: setting the text must move the current row by itself.
    d.FindEdit2->setText(QStringLiteral("3"));
    EXPECT_EQ(cell(d.DBGrid2, d.DBGrid2->currentIndex().row(), 0), QStringLiteral("3"));
    QTest::keyClick(&d, Qt::Key_F5);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GetKtr(), QStringLiteral("3"));
}

// A heading wider than its column would be cut, so each column of both grids is measured against
// its own title in the header's font.
TEST_F(BookWindow, EveryColumnHeadingShowsWhole)
{
    TTransportCalcDialog1 d(*form, protocols, dialogs, resources);
    d.SetParams(QStringLiteral("2"), true);
    // Showing comes before measuring, since Qt applies the style and lays the widgets out when a
    // window is shown.
    d.show();
    ASSERT_TRUE(d.FormActivate());
    for (QTableView* g : {d.DBGrid2, d.DBGrid1}) {
        ASSERT_TRUE(g->model());
        const QHeaderView* header = g->horizontalHeader();
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            const QString title = g->model()->headerData(c, Qt::Horizontal).toString();
            // The heading's text and the header's margins on both sides.
            const int needed = header->fontMetrics().horizontalAdvance(title) + 8;
            EXPECT_GE(g->columnWidth(c), needed) << g->accessibleName().toStdString() << ": " << title.toStdString();
        }
    }
}

// Covers two fallbacks at once: a stored tariff that no longer follows from its elements is
// painted yellow, and a number missing from the book leaves the first row current.
TEST_F(BookWindow, AStaleTariffShowsYellowAndAnUnknownNumberStandsOnTheFirstRow)
{
    {
        // The wrong tariff is written past the window, through a table of its own that is closed
        // before the window is built, so the window meets it as stored data.
        auto plain = OpenPlainTable(ktr());
        dbf::Table& t = *plain;
        t.First();
        t.Edit();
        t.FieldByName(u"TR_RASHOD").SetAsString("1.5");
        t.Post();
        t.Close();
    }
    TTransportCalcDialog1 d(*form, protocols, dialogs, resources);
    d.SetParams(QStringLiteral("99"), false);
    ASSERT_TRUE(d.FormActivate());
    EXPECT_EQ(d.DBGrid2->currentIndex().row(), 0);
    EXPECT_FALSE(d.OkButton1->isVisibleTo(&d));
    int yellow = 0;
    // A cell without a background converts to an invalid colour, which never equals yellow, so the
    // rows that agree fall through without a test of their own.
    for (int r = 0; r < d.KtrRows(); ++r)
        if (shade(d.DBGrid2, r, 3).value<QColor>() == QColor(255, 255, 0)) {
            ++yellow;
            EXPECT_EQ(cell(d.DBGrid2, r, 3), QStringLiteral("1.50"));
        }
    // Exactly one record was changed; a larger count would mean that sound tariffs are marked as
    // well.
    EXPECT_EQ(yellow, 1);
    // F5 applies also with the apply button hidden.
    QTest::keyClick(&d, Qt::Key_F5);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The first row carries number 1, and that is what gets applied, not the unknown 99 that was
    // asked for.
    EXPECT_EQ(d.GetKtr(), QStringLiteral("1"));
}

// The header dialog is run twice from the same state: once cancelled after an edit, once accepted
// after a refused duplicate. The file's bytes and the change counter tell the two apart.
TEST_F(BookWindow, AddingThroughTheHeaderDialogIsOneStepAndCancelWritesNothing)
{
    MainWindowState& state = part<MainWindowState>();
    TTransportCalcDialog1 d(*form, protocols, dialogs, resources);
    d.SetParams({}, false);
    ASSERT_TRUE(d.FormActivate());
    // The filter is set before the dialog is opened because the new calculation takes its region
    // from it; with all regions listed, the row count of 4 further down would not hold either.
    d.RayonComboBox1->setCurrentIndex(1);
    d.RayonComboBox1Change();
    const QByteArray before = readFile(ktr());
    const int changes = state.ChangeCount;

    runner.expect(QStringLiteral("TTransportCalcDialog2"), [](QDialog& dialog) {
        auto& h = static_cast<TTransportCalcDialog2&>(dialog);
        // Numbers 1 to 3 are taken in the region and 4 by the calculation for every region, which
        // leaves 5.
        EXPECT_EQ(h.NumberEdit1->text(), QStringLiteral("5")) << "the first free number";
        EXPECT_FALSE(h.OkButton1->isEnabled()) << "no representative yet";
        h.NumberEdit1->setText(QStringLiteral("12"));
        // The handler's return value stands for the dialog's result, so the number 12 just typed
        // must be dropped by the caller.
        return int(QDialog::Rejected);
    });
    d.EditKtr(TransportCalcBook::Add);
    EXPECT_EQ(readFile(ktr()), before);
    EXPECT_EQ(state.ChangeCount, changes);

    runner.expect(QStringLiteral("TTransportCalcDialog2"), [this](QDialog& dialog) {
        auto& h = static_cast<TTransportCalcDialog2&>(dialog);
        EXPECT_EQ(h.RayonComboBox1->currentIndex(), 1) << "the filter's region";
        h.NumberEdit1->setText(QStringLiteral("1"));
        h.NameEdit1->setText(QStringLiteral("Песок"));
        h.RepKodEdit1->setText(QStringLiteral("С101-0001"));
        h.ClassGruzaEdit1->setText(QStringLiteral("1"));
        // A box has to be expected before the click that raises it, as the click returns only
        // after the box has been answered.
        ui.messages.expect(QStringLiteral("Транспортная калькуляция уже существует для выбранного района!"));
        h.OkButton1->click();
        // QDialog starts with the result 0, so 0 here says that the click accepted nothing and the
        // dialog can go on with another number.
        EXPECT_EQ(h.result(), 0) << "the region has number 1";
        h.NumberEdit1->setText(QStringLiteral("12"));
        h.OkButton1->click();
        return h.result();
    });
    d.EditKtr(TransportCalcBook::Add);
    // The counter moves by one for the whole addition; the cancelled run before it added nothing,
    // hence the same starting value.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    // The region's three calculations and the new one. The list is still filtered, so this also
    // shows that the new record landed in the filter's region.
    EXPECT_EQ(d.KtrRows(), 4);
    const int row = d.DBGrid2->currentIndex().row();
    EXPECT_EQ(cell(d.DBGrid2, row, 0), QStringLiteral("12"));
    EXPECT_EQ(cell(d.DBGrid2, row, 2), plan.regions.at(0).rayon);
    EXPECT_EQ(d.ElementRows(), 0);
    // With no elements there is nothing to edit, but adding the first one must stay possible.
    EXPECT_FALSE(d.EditButton1->isEnabled());
    EXPECT_TRUE(d.AddButton1->isEnabled());
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Добавление транспортной калькуляции"));
    d.reject();
}

// Drives copy, paste and delete through the keyboard with the focus target being the grid itself,
// so each shortcut is checked on the grid it belongs to.
TEST_F(BookWindow, TheGridsTakeTheKeysOfTheirMenus)
{
    TTransportCalcDialog1 d(*form, protocols, dialogs, resources);
    d.SetParams(QStringLiteral("1"), false);
    ASSERT_TRUE(d.FormActivate());
    const int calcs = d.KtrRows();
    // Nothing has been copied yet; the copy below is what turns the paste command on.
    EXPECT_FALSE(d.PasteItem2->isEnabled());
    QTest::keyClick(d.DBGrid2, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(d.PasteItem2->isEnabled());

    // A pasted calculation keeps the copied number and region until the header changes them.
    runner.expect(QStringLiteral("TTransportCalcDialog2"), [](QDialog& dialog) {
        auto& h = static_cast<TTransportCalcDialog2&>(dialog);
        EXPECT_EQ(h.windowTitle(), QStringLiteral("Добавление новой транспортной калькуляции"));
        EXPECT_EQ(h.NumberEdit1->text(), QStringLiteral("1")) << "no number is proposed";
        EXPECT_EQ(h.RayonComboBox1->currentIndex(), 1);
        // The copied number is taken in the copied region, so it is replaced with a free one
        // before accepting.
        h.NumberEdit1->setText(QStringLiteral("21"));
        h.OkButton1->click();
        return h.result();
    });
    QTest::keyClick(d.DBGrid2, Qt::Key_V, Qt::ControlModifier);
    // No filter is set in this window, so the count grows by one over the whole book.
    EXPECT_EQ(d.KtrRows(), calcs + 1);
    EXPECT_EQ(cell(d.DBGrid2, d.DBGrid2->currentIndex().row(), 0), QStringLiteral("21"));
    EXPECT_EQ(d.ElementRows(), 4) << "the copied elements under the new calculation";
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Вставка транспортной калькуляции"));

    // Del in the element grid asks; only Yes deletes, and the broken group is said.
    for (auto [answer, rows] : {std::pair{ui::MsgResult::No, 4}, std::pair{ui::MsgResult::Yes, 3}}) {
        // No comes first: it must leave all 4 elements, so that Yes then finds the same row and
        // leaves 3. The other order would not show that a refusal keeps the record.
        ui.messages.expect(QStringLiteral("Удалить запись?"), answer);
        if (answer == ui::MsgResult::Yes) // its group is no longer whole
            ui.messages.expect(QStringLiteral("не равна 100%."));
        // The deleted element shared its group with one other, so the shares left no longer make
        // up 100 % and the second box follows the question.
        QTest::keyClick(d.DBGrid1, Qt::Key_Delete);
        EXPECT_EQ(d.ElementRows(), rows);
    }
    d.reject();
}

// Goes through the installed service and not the window's own methods, which checks the whole way
// from the port table to the dialog and back.
TEST_F(BookWindow, TheFiltersPickerReturnsTheAppliedNumber)
{
    StandInSecondBaseChooser noSecondBase;
    // This local name hides the fixture's member of the same name, which is why the member is
    // passed on as this->dialogs.
    TransportDialogs dialogs(*form, nullptr, {noSecondBase, protocols, this->dialogs, resources});
    InstallTransport(*world, dialogs, *form);
    TransportServices* services = part<PortTable>().Find<TransportServices>();
    ASSERT_NE(services, nullptr);
    // With n regions, rows 0 to n-1 hold number 1 and rows n to 2n-1 number 2, so row 2n is the
    // first with number 3. For 2 regions that is row 4.
    const int third = 2 * plan.regions.size(); // every region's 1, then 2, then 3
    runner.expect(QStringLiteral("TTransportCalcDialog1"), [third](QDialog& dialog) {
        auto& book = static_cast<TTransportCalcDialog1&>(dialog);
        // The handler activates the window itself, as the tests do that build one directly; the
        // lists must be filled before a row can be read or made current.
        book.FormActivate();
        EXPECT_TRUE(book.OkButton1->isVisibleTo(&book));
        EXPECT_EQ(book.GetKtr(), QStringLiteral("2"));
        book.DBGrid2->setCurrentIndex(book.DBGrid2->model()->index(third, 0));
        book.OkButton1->click();
        return book.result();
    });
    // The string carries the number both ways: 2 is preselected on entry, and the applied 3
    // replaces it on return.
    QString number = QStringLiteral("2");
    ASSERT_TRUE(services->PickTransportCalc(number));
    EXPECT_EQ(number, QStringLiteral("3"));
}

// Walks one header dialog through a picked material, a cancelled choice over a machine, a machine
// typed by hand and a blank code, so every stage starts from the boxes the previous one left.
TEST_F(BookWindow, TheRepresentativeIsPickedFromTheBaseWithItsClassAndCheckedOnAccept)
{
    MainWindowState& state = part<MainWindowState>();
    QString material, machine;
    QByteArray materialKey;
    // Takes the first material and the first machine of the plan; the material's key is kept too,
    // because its record is looked up by key and not by its printed code.
    for (const basegen::Position& p : plan.positions) {
        if (p.priceKind == 'c' && material.isEmpty()) {
            material = p.code;
            materialKey = p.key;
        }
        if (p.priceKind == 'x' && machine.isEmpty())
            machine = p.code;
    }
    {
        // The class is planted in the window state's own price table, under an index chosen for
        // the length of this block. The key is handed over in the index's parts of 1, 3, 3 and 3
        // bytes.
        dbf::Table& c = *state.PriceTables[0]; // z_poz_c
        TagScope tag(c, QStringLiteral("TSTP_IND"));
        ASSERT_TRUE(
            c.FindKey({materialKey.left(1), materialKey.mid(1, 3), materialKey.mid(4, 3), materialKey.mid(7, 3)}));
        c.Edit();
        c.FieldByName("CLASS").SetAsText(QStringLiteral("2"));
        c.Post();
    }
    QList<ResursDialogParams> asked;
    std::optional<QString> answer; // nullopt: the chooser is cancelled
    ScriptedEditorServices chooser;
    // The handler reads the answer through a reference, so the test can switch from a choice to a
    // cancel while the dialog is open.
    chooser.chooser = [&](const ResursDialogParams& params, QString& kod) {
        asked << params;
        if (!answer)
            return false;
        kod = *answer;
        return true;
    };

    TTransportCalcDialog1 d(*form, protocols, dialogs, chooser);
    d.SetParams({}, false);
    ASSERT_TRUE(d.FormActivate());
    const int calcs = d.KtrRows();
    runner.expect(QStringLiteral("TTransportCalcDialog2"), [&](QDialog& dialog) {
        auto& h = static_cast<TTransportCalcDialog2&>(dialog);
        EXPECT_EQ(h.SelectResursButton1->toolTip(), QStringLiteral("Выбор из НБ"));
        EXPECT_EQ(h.RepKodEdit1->accessibleName(), QStringLiteral("Код представителя")) << "found by its label";
        h.NumberEdit1->setText(QStringLiteral("31"));

        // The blanks are put round the code on purpose: the box must hold the bare code, or the
        // later comparison and the lookup of the class would work on another text.
        answer = QStringLiteral(" ") + material + QStringLiteral(" ");
        h.SelectResursButton1->click();
        EXPECT_EQ(asked.size(), 1);
        if (!asked.isEmpty()) {
            // Only materials may be offered. The search text is empty because nothing had been
            // typed in the code box before the button was pressed.
            EXPECT_TRUE(asked[0].TipC);
            EXPECT_FALSE(asked[0].TipX || asked[0].TipZ || asked[0].TipT);
            EXPECT_EQ(asked[0].BaseFolder, state.Install.PathNB);
            EXPECT_EQ(asked[0].Search, QString());
        }
        EXPECT_EQ(h.RepKodEdit1->text(), material) << "trimmed";
        EXPECT_EQ(h.ClassGruzaEdit1->text(), QStringLiteral("2")) << "the material's class";
        EXPECT_TRUE(h.OkButton1->isEnabled());

        // A machine typed, the chooser cancelled: the class is emptied.
        h.RepKodEdit1->setText(machine);
        // The class follows the code in the box and not the chooser's answer: even after a cancel
        // the code is looked up again, found to be a machine, and the class 2 of the earlier
        // material is removed.
        answer.reset();
        ui.messages.expect(QStringLiteral("Ресурс представитель не является материалом!"));
        h.SelectResursButton1->click();
        EXPECT_EQ(ui.messages.shown().last().caption, QStringLiteral("Элемент транспортной схемы"));
        EXPECT_EQ(h.RepKodEdit1->text(), machine);
        EXPECT_EQ(h.ClassGruzaEdit1->text(), QString());
        // The code box is filled, so it is the emptied class that keeps the button off.
        EXPECT_FALSE(h.OkButton1->isEnabled());

        // Typed by hand, the machine is refused on accepting, under the dialog's caption.
        h.ClassGruzaEdit1->setText(QStringLiteral("1"));
        ui.messages.expect(QStringLiteral("Ресурс представитель не является материалом!"));
        h.OkButton1->click();
        EXPECT_EQ(h.result(), 0);
        EXPECT_EQ(ui.messages.shown().last().caption, h.windowTitle());

        // Blanks only skip the representative's tests.
        h.RepKodEdit1->setText(QStringLiteral("  "));
        // The class 1 typed before is still there, so the header can be accepted without a
        // representative.
        h.OkButton1->click();
        return h.result();
    });
    d.EditKtr(TransportCalcBook::Add);
    EXPECT_EQ(d.KtrRows(), calcs + 1);
    EXPECT_EQ(cell(d.DBGrid2, d.DBGrid2->currentIndex().row(), 0), QStringLiteral("31"));
    d.reject();
}

// Follows one long class from the material's record to the box and on to ktr.dbf, to catch a cut
// at either step.
TEST_F(BookWindow, ARepresentativesClassIsHeldAndStoredAsLongAsTheMaterialsFieldHoldsIt)
{
    MainWindowState& state = part<MainWindowState>();
    QByteArray materialKey;
    QString material;
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'c') {
            material = p.code;
            materialKey = p.key;
            break;
        }
    // A class that fills the material's field.
    QString cls;
    {
        dbf::Table& c = *state.PriceTables[0]; // z_poz_c
        TagScope tag(c, QStringLiteral("TSTP_IND"));
        ASSERT_TRUE(
            c.FindKey({materialKey.left(1), materialKey.mid(1, 3), materialKey.mid(4, 3), materialKey.mid(7, 3)}));
        // The sample is cut to the field's own width, so the planted text fits whatever that width
        // is; the next line makes sure that it is still longer than a plain III.
        cls = QStringLiteral("III негаб.").left(c.FieldByName("CLASS").Size());
        ASSERT_GT(cls.size(), 3);
        c.Edit();
        c.FieldByName("CLASS").SetAsText(cls);
        c.Post();
    }
    ScriptedEditorServices chooser;
    chooser.chooser = [&](const ResursDialogParams&, QString& kod) {
        kod = material;
        return true;
    };

    TTransportCalcDialog1 d(*form, protocols, dialogs, chooser);
    d.SetParams({}, false);
    ASSERT_TRUE(d.FormActivate());
    // Taken after the class was planted and the window opened, so that the comparison below holds
    // the addition alone.
    const BaseSnapshot before = BaseSnapshot::Take(state.Base.BaseFolder().str());
    QString shown;
    runner.expect(QStringLiteral("TTransportCalcDialog2"), [&](QDialog& dialog) {
        auto& h = static_cast<TTransportCalcDialog2&>(dialog);
        h.NumberEdit1->setText(QStringLiteral("31"));
        h.SelectResursButton1->click();
        shown = h.ClassGruzaEdit1->text();
        h.OkButton1->click();
        return h.result();
    });
    d.EditKtr(TransportCalcBook::Add);
    EXPECT_EQ(shown, cls) << "the class whole in the box";
    std::vector<RecordDifference> added;
    // An entry without a field name concerns a whole record, not a changed value; those of ktr.dbf
    // are kept, and there must be exactly one.
    for (const RecordDifference& r : CompareSnapshots(before, BaseSnapshot::Take(state.Base.BaseFolder().str())))
        if (r.table.endsWith(u"ktr.dbf") && r.field.isEmpty())
            added.push_back(r);
    ASSERT_EQ(added.size(), 1u) << Describe(added).toStdString();
    // The snapshot's table is held in a variable because the rows found next are pointers into it.
    const TableSnapshot t = BaseSnapshot::Take(state.Base.BaseFolder().str()).table(QStringLiteral("ktr.dbf"));
    // Stored values are compared with their padding: the number 31 is followed by eight blanks to
    // make 10 bytes.
    const std::vector<const QList<QByteArray>*> rows = t.recordsWith({"KTR"}, QByteArray("31").leftJustified(10, ' '));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(CodePage::fromOem(t.valuesOf(*rows[0], {"CLASS"})).trimmed(), cls) << "stored whole";
    d.reject();
}

// One element is calculated twice in the same dialog, first by distance with a surcharge, then
// from a norm chosen by hand. Only the second result may be stored, together with the new tariff
// of its calculation, and one undo must take both back.
TEST_P(ElementEditor, TheElementEditorCalculatesByDistanceAndByHandAndItsSaveIsOneStep)
{
    MainWindowState& state = part<MainWindowState>();
    TTransportCalcDialog1 d(*form, protocols, dialogs, resources);
    d.SetParams(QStringLiteral("1"), false);
    ASSERT_TRUE(d.FormActivate());
    d.RayonComboBox1->setCurrentIndex(1);
    d.RayonComboBox1Change();
    ASSERT_EQ(d.ElementRows(), 4);
    d.DBGrid1->setCurrentIndex(d.DBGrid1->model()->index(0, 0)); // group 1, road, 2 km, class 1
    const QByteArray before = readFile(ktr());
    const int changes = state.ChangeCount;
    // The norm typed below is the road norm of 10 km and class 1, and the coefficient is 2.
    // Nothing is rounded after the doubling, and no surcharge enters.
    const long double byHand = 2 * handPrice(true, 10, 1, 0);
    runner.expect(QStringLiteral("TTransportCalcEditDialog1"), [&](QDialog& dialog) {
        auto& e = static_cast<TTransportCalcEditDialog1&>(dialog);
        EXPECT_TRUE(e.FormActivate());
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Редактирование элемента транспортной схемы"));
        EXPECT_EQ(e.NumberEdit1->text(), QStringLiteral("1"));
        EXPECT_EQ(e.VidTransportComboBox1->currentText(), QStringLiteral("Автомобильные"));
        EXPECT_EQ(e.TarifTableComboBox1->currentText(), QStringLiteral("Перевозка грузов автомобильным транспортом"));
        EXPECT_EQ(e.NadbavkiComboBox1->currentText(), QStringLiteral("0: Надбавка 0 %"));
        EXPECT_FALSE(e.HandleNormaEdit1->isEnabled());
        // Beyond the limit with 5 %: the 200 km norm and one per-km norm.
        e.DolyaPostavkiEdit1->clear();
        QTest::keyClicks(e.DolyaPostavkiEdit1, QStringLiteral("60,0"));
        EXPECT_EQ(e.DolyaPostavkiEdit1->text(), QStringLiteral("60.0")) << "a comma arrives as a point";
        e.DistanceEdit1->clear();
        // DISTANCE takes three characters, so the fourth key is dropped and 201 km remains: one
        // kilometre past the longest norm of 200.
        QTest::keyClicks(e.DistanceEdit1, QStringLiteral("2015"));
        EXPECT_EQ(e.DistanceEdit1->text(), QStringLiteral("201")) << "the width of DISTANCE";
        e.NadbavkiComboBox1->setCurrentIndex(1);
        EXPECT_EQ(e.ProcentNadbavkiPanel1->text().trimmed(), QStringLiteral("5"));
        QTest::keyClick(e.DistanceEdit1, Qt::Key_F3);
        EXPECT_EQ(e.KodPerevozkiPanel1->text().trimmed(), normCode(true, 200, 1));
        // For 201 km the price is the 200 km norm plus one times the per-km norm, which the
        // generator keeps under 201. The 5 % goes on the sum, and the result is rounded after
        // that.
        EXPECT_EQ(e.TarifPanel1->text().trimmed(),
                  TForm1Texts::FloatToStr2(round2(1.05L * (normPrice(true, 200, 1, 0) + normPrice(true, 201, 1, 0)))));
        EXPECT_EQ(e.result(), 0) << "F3 only calculates";
        // By hand: a code is wanted, then the coefficient applies unrounded.
        e.HandleSelectPerevozkaRadioButton1->setChecked(true);
        EXPECT_TRUE(e.HandleNormaEdit1->isEnabled());
        EXPECT_FALSE(e.DistanceEdit1->isEnabled());
        e.HandleNormaEdit1->clear();
        ui.messages.expect(QStringLiteral("Не задан код норматива перевозки!"));
        // Return acts as OK here; with the code empty it must raise the box and leave the dialog
        // open.
        QTest::keyClick(e.HandleNormaEdit1, Qt::Key_Return);
        EXPECT_EQ(e.result(), 0);
        e.HandleNormaEdit1->setText(QStringLiteral("Х310-05010-1"));
        e.KoeffPerevozkaEdit1->setText(QStringLiteral("2"));
        QTest::keyClick(e.HandleNormaEdit1, Qt::Key_Return);
        EXPECT_TRUE(e.IsCalculated());
        return e.result();
    });
    d.EditElement(TransportCalcBook::Edit);
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Изменение элемента транспортной калькуляции"));
    QString id;
    {
        auto plain = OpenPlainTable(ktr());
        dbf::Table& t = *plain;
        // Only the element just edited is marked as chosen by hand, so that mark finds its ID
        // without knowing the record's place in the file.
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(u"SELECT_PER").AsText().trimmed() == u"1")
                id = t.FieldByName(u"ID").AsText().trimmed();
        t.Close();
    }
    const QMap<QString, QString> row = ktrRow(id);
    EXPECT_EQ(row.value(QStringLiteral("KOD_PEREV")), QStringLiteral("Х310-05010-1"));
    EXPECT_EQ(row.value(QStringLiteral("KOEFF_PER")), QStringLiteral("2"));
    // The surcharge variant stays stored although the price by hand does not use it: TR_RASHOD on
    // the next line is without the 5 %.
    EXPECT_EQ(row.value(QStringLiteral("VAR_NADBAV")), QStringLiteral("5"));
    EXPECT_EQ(row.value(QStringLiteral("TR_RASHOD")), TForm1Texts::FloatToStr2(byHand));
    // The calculation's tariff follows: its other elements as generated.
    const long double tarif = round2(byHand * 0.6L) +
                              round2((normPrice(true, 200, 1, 0) + normPrice(true, 201, 1, 0)) * 0.4L) +
                              round2(normPrice(true, 6, 1, 0) * 0.5L) + round2(normPrice(false, 2, 1, 0) * 0.5L);
    // DED of the element holds the ID of its calculation, which leads to the header record in the
    // same table.
    EXPECT_EQ(ktrRow(row.value(QStringLiteral("DED"))).value(QStringLiteral("TR_RASHOD")),
              transport::KtrTarifText(tarif));
    EXPECT_FALSE(shade(d.DBGrid2, d.DBGrid2->currentIndex().row(), 3).isValid()) << "not stale";
    d.reject();
    undo->UndoItem1Click();
    // A comparison of the whole file, so both the element and the recalculated header must be back
    // after a single undo.
    EXPECT_EQ(readFile(ktr()), before);
}

// Feeds the editor an element whose stored surcharge and table are gone, under a calculation that
// belongs to every region, and checks what is shown, what is refused, what is calculated and what
// stays stored.
TEST_P(ElementEditor, TheEditorResolvesEveryRegionAndVanishedChoicesAndKeepsTheWindowsRecord)
{
    PositionState& position = part<PositionState>();
    RegionState& regionState = part<RegionState>();
    TransportCalcBook book(*form);
    ASSERT_TRUE(book.OpenKtr());
    QString material;
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'c' && material.isEmpty())
            material = p.code;
    // The asterisks stand where a region would be, so the price has to come from the window's
    // current region. The class is the Roman II, which the norm codes below expect as 2.
    KtrHeader calc{QStringLiteral("9"), {}, QStringLiteral("*"), QStringLiteral("*"), material, QStringLiteral("II")};
    KtrElement element = book.NewElement(QStringLiteral("1"));
    element.VID = QStringLiteral("А");
    element.DISTANCE = QStringLiteral("7");
    element.VAR_NADBAV = QStringLiteral("77"); // no longer in nadbavki.dbf
    element.VAR_PEREV = QStringLiteral("99");  // nor in perevozka.dbf
    // With the variant gone, the stored percentage is still shown, although no entry of the list
    // can be selected for it.
    element.PRC_NADBAV = QStringLiteral("3");
    TTransportCalcEditDialog1 e(*form, resources);
    e.SetParams(TransportCalcBook::Add, calc, element, book);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Добавление элемента транспортной схемы"));
    ASSERT_TRUE(e.FormActivate());
    EXPECT_EQ(e.NadbavkiComboBox1->currentIndex(), -1);
    EXPECT_EQ(e.ProcentNadbavkiPanel1->text().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(e.TarifTableComboBox1->currentIndex(), 0) << "the first table of the category";
    ui.messages.expect(QStringLiteral("Не выбран вариант надбавки!"));
    // No choice is made on the user's behalf: the missing surcharge stops the calculation.
    e.OkButton1Click();
    EXPECT_FALSE(e.IsCalculated());
    // Copies taken before the first calculation, to show below that pricing a norm leaves the
    // window's region and current values as they were.
    const RegionState::sRayon region = regionState.CurRayon;
    const auto values = position.CurValues;
    e.NadbavkiComboBox1->setCurrentIndex(2); // 10 %
    ASSERT_TRUE(e.CalcElement());
    // 7 km with class II gives Х310-05007-2 in the ordinary mode and Т03-05-02-007 in the 2022
    // one.
    EXPECT_EQ(e.KodPerevozkiPanel1->text().trimmed(), normCode(true, 7, 2));
    const transport::NormPrice norm = e.GetNormaCena(normCode(true, 7, 2));
    EXPECT_EQ(norm.status, transport::NormPrice::Found);
    EXPECT_NEAR(double(norm.price), double(normPrice(true, 7, 2, 0)), 0.005) << "the price of the window's region";
    // A norm the base does not have is reported by its status, so it can be told from one that is
    // found with some price.
    EXPECT_EQ(e.GetNormaCena(normCode(true, 999, 2)).status, transport::NormPrice::NotInBase);
    EXPECT_EQ(e.TarifPanel1->text().trimmed(), TForm1Texts::FloatToStr2(round2(1.1L * normPrice(true, 7, 2, 0))))
        << "priced in the window's region";
    EXPECT_EQ(regionState.CurRayon.RAYON, region.RAYON);
    EXPECT_EQ(position.CurValues, values);
    const KtrElement got = e.GetParams();
    // The box shows the first table of the category, yet the unknown 99 is kept: reading the
    // parameters before OK must not replace a stored choice.
    EXPECT_EQ(got.VAR_PEREV, QStringLiteral("99")) << "stored choices change only on OK";
    EXPECT_EQ(got.SELECT_PER, QStringLiteral("0"));
    // Another category lists its own tables.
    e.VidTransportComboBox1->setCurrentIndex(1);
    e.VidTransportComboBox1Change();
    EXPECT_EQ(e.TarifTableComboBox1->count(), 1);
    EXPECT_EQ(e.TarifTableComboBox1->currentText(), QStringLiteral("Перевозка грузов тракторами"));
    // The category, unlike the table, is taken from its box at once.
    EXPECT_EQ(e.GetParams().VID, QStringLiteral("Т"));
    // The road tables: "22" of short distances in the 2022 code mode only.
    e.VidTransportComboBox1->setCurrentIndex(0);
    e.VidTransportComboBox1Change();
    ASSERT_EQ(e.TarifTableComboBox1->count(), code2022() ? 2 : 1);
    if (code2022()) {
        e.TarifTableComboBox1->setCurrentIndex(1);
        // The short table goes by bands: 0.8 km takes the norm that ends in 010. Its price is
        // rounded first, then raised by the 10 % still selected and rounded again.
        e.DistanceEdit1->setText(QStringLiteral("0.8"));
        ASSERT_TRUE(e.CalcElement());
        EXPECT_EQ(e.KodPerevozkiPanel1->text().trimmed(), QStringLiteral("Т03-22-01-010"));
        const long double band = round2(basegen::shortCarriageNormPrice(10) * plan.regions.at(0).kMat);
        EXPECT_EQ(e.TarifPanel1->text().trimmed(), TForm1Texts::FloatToStr2(round2(1.1L * band)));
    }
}

// The share, the distance and the coefficient of TTransportCalcEditDialog1
// each driven with "abc", "1,5", "1e3", "-0" and "": taken as the element's
// value, or refused in the position editor's words ("... не является числом")
// before anything is calculated, the dialog left open.
TEST_P(ElementEditor, TheNumberBoxesTakeNumbersAndRefuseTheRestBeforeCalculating)
{
    // A null pointer marks a refused text. It has to differ from the empty string, which is a
    // valid reading for the distance and the coefficient.
    const char* const refused = nullptr;
    const struct {
        const char* box;
        const char* field;
        QString KtrElement::*value;
        bool byHand; // the box is on only for a norm chosen by hand
        std::array<const char*, 5> readings;
    } rows[] = {
        {"DolyaPostavkiEdit1",
         "Доля поставки",
         &KtrElement::DOLYA_POST,
         false,
         {refused, "1.5", refused, "0", refused}},
        // An empty distance or coefficient reads as 0.
        {"DistanceEdit1", "Расстояние (км)", &KtrElement::DISTANCE, false, {refused, "1.5", refused, "0", ""}},
        {"KoeffPerevozkaEdit1", "Коэффициент", &KtrElement::KOEFF_PER, true, {refused, "1.5", refused, "0", ""}},
    };
    // The order matches the readings of each row, as the two are paired by index.
    const char* typed[] = {"abc", "1,5", "1e3", "-0", ""};
    TransportCalcBook book(*form);
    ASSERT_TRUE(book.OpenKtr());
    KtrElement element = book.NewElement(QStringLiteral("1"));
    element.DISTANCE = QStringLiteral("7");
    for (const auto& row : rows) {
        for (size_t c = 0; c < std::size(typed); ++c) {
            SCOPED_TRACE(std::string(row.box) + " \"" + typed[c] + "\"");
            // A new dialog for each text, so a refused value cannot carry over into the next case.
            TTransportCalcEditDialog1 e(*form, resources);
            e.SetParams(TransportCalcBook::Edit, {}, element, book);
            ASSERT_TRUE(e.FormActivate());
            (row.byHand ? e.HandleSelectPerevozkaRadioButton1 : e.AutoSelectPerevozkaRadioButton1)->setChecked(true);
            // The code is filled in so that, in the mode by hand, a missing code cannot raise its
            // own box before the number is looked at.
            e.HandleNormaEdit1->setText(QStringLiteral("Х310-05010-1"));
            auto* box = e.findChild<QLineEdit*>(QString::fromLatin1(row.box));
            ASSERT_TRUE(box && box->isEnabled());
            // Setting the text bypasses the limits on typing, so texts that keys could not enter
            // still reach the check made on accepting.
            box->setText(QString::fromUtf8(typed[c]));
            const QString tarif = e.TarifPanel1->text();
            if (!row.readings[c]) {
                const QString text = QString::fromUtf8(typed[c]);
                // An empty box gets a different message from a text that is not a number; in the
                // table above that case arises for the share alone.
                ui.messages.expect(text.isEmpty() ? QStringLiteral("Не задано значение поля %1").arg(row.field)
                                                  : QStringLiteral("Значение \"%1\" поля %2 не является числом")
                                                        .arg(text, QString::fromUtf8(row.field)));
                e.OkButton1Click();
                EXPECT_EQ(ui.messages.pending(), 0);
                EXPECT_FALSE(e.IsCalculated());
                EXPECT_NE(e.result(), QDialog::Accepted);
                EXPECT_EQ(e.TarifPanel1->text(), tarif) << "nothing calculated";
            } else {
                // The count of boxes is compared before and after, which shows that the text was
                // taken without a word. The reading is then the normal form: 1,5 becomes 1.5 and
                // -0 becomes 0.
                const qsizetype shown = ui.messages.shown().size();
                EXPECT_TRUE(e.NumbersTaken());
                EXPECT_EQ(ui.messages.shown().size(), shown);
                EXPECT_EQ(e.GetParams().*row.value, QString::fromUtf8(row.readings[c]));
            }
        }
    }
}

// A small shell script takes the place of the route program. It saves its first argument and then,
// depending on the case, writes a distance, writes nothing or hangs until it is cancelled.
TEST_P(ElementEditor, TheRouteProgramGivesTheDistanceOrNothingOrIsCancelled)
{
    MainWindowState& state = part<MainWindowState>();
    TransportCalcBook book(*form);
    ASSERT_TRUE(book.OpenKtr());
    // The region text is one argument whatever it holds: no shell reads it.
    const QString regionName = QStringLiteral("Юг; echo \"$HOME\" > x");
    ASSERT_TRUE(WIniFile().WriteString(state.Base.BaseFile(u"nb.ini").str(), QStringLiteral("Version"),
                                       QStringLiteral("RegionName"), regionName));
    const QString routes = state.ProgramRoot + QStringLiteral("INIFILES/ROUTES/");
    const QString program = state.ProgramFolder + QStringLiteral("KLMRoute");
    const QString argFile = root + QStringLiteral("/arg.txt");
    // The element starts at 7 km, so 7 in the last two cases means that the box was left alone,
    // and 125 in the first that the number was taken out of a text with blanks, a unit and a line
    // end.
    const struct {
        const char* what;
        const char* body; // after the argument is saved
        const char* distance;
        bool cancel;
    } cases[] = {
        {"a distance", "printf ' 125 km\\r\\n' > \"%1dist.tmp\"", "125", false},
        {"no result", "true", "7", false},
        // exec: the killed program is the sleep itself, so no child outlives the cancel.
        {"cancelled", "exec sleep 30", "7", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(
            ("#!/bin/sh\nprintf '%s' \"$1\" > \"" + argFile + "\"\n" + QString::fromUtf8(c.body).arg(routes) + "\n")
                .toUtf8());
        // Closed before the button is pressed, so the whole script is on disk when it is started.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(routes);
        // A result left from an earlier run. Were it not removed before the start, the case
        // without a result would take 55 as the distance.
        QFile stale(routes + QStringLiteral("dist.tmp"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("55");
        stale.close();
        // Removed for each case, so that the argument compared at the end was written by this run.
        QFile::remove(argFile);

        TTransportCalcEditDialog1 e(*form, resources);
        KtrElement element = book.NewElement(QStringLiteral("1"));
        element.DISTANCE = QStringLiteral("7");
        e.SetParams(TransportCalcBook::Edit, {}, element, book);
        // The click below returns only when the wait is over, so the cancel has to be queued
        // first. It fires from the event loop of the waiting dialog, 300 ms later; tied to the
        // editor, it cannot run after the editor is gone.
        if (c.cancel)
            QTimer::singleShot(300, &e, [&e] {
                if (auto* wait = e.findChild<QDialog*>(QStringLiteral("RouteWaitDialog")))
                    if (auto* cancel = wait->findChild<QPushButton*>(QStringLiteral("CancelButton1")))
                        cancel->click();
            });
        QElapsedTimer clock;
        clock.start();
        e.RouteButton1->click();
        // Well under the script's 30 seconds of sleep, so a cancel that merely waited for the
        // program to end would fail here.
        EXPECT_LT(clock.elapsed(), 20000);
        EXPECT_EQ(e.DistanceEdit1->text(), QString::fromUtf8(c.distance));
        EXPECT_FALSE(QFile::exists(routes + QStringLiteral("dist.tmp"))) << "the stale file went first";
        // The three parts, each closed by a question mark, arrive as one argument with the quotes,
        // the dollar sign and the semicolon of the region's name unchanged.
        EXPECT_EQ(readFile(argFile),
                  (QStringLiteral("КЛМ маршрут?Транспортные калькуляции?") + regionName + QStringLiteral(" центр?"))
                      .toUtf8());
    }
}

// Runs each test of ElementEditor once per code mode; false becomes Ordinary and true Code2022 in
// the test's name.
INSTANTIATE_TEST_SUITE_P(Bases, ElementEditor, testing::Bool(),
                         [](const auto& info) { return info.param ? "Code2022" : "Ordinary"; });

} // namespace
