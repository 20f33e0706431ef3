// The book-wide commands on copies of demo base G: calculate all, the check
// with its protocol, the clone to other regions and the import from another
// base, each failed at every write and undone.

#include "transport/TransportBookCommands.h"

#include "KtrBookFixture.h"

#include "basefiles/TForm1Texts.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "regions/TrCalcIds.h"
#include "schema/Schema.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "support/UndoDemoFixture.h"
#include "transport/KtrTarif.h"
#include "transport/TransportCalcBook.h"
#include "transport/TransportDialogPort.h"
#include "transport/TransportElementCalc.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace book_commands_test {

using testing_support::FileBytes;
using testing_support::readFile;

using transport_test::readRows;
using transport_test::Row;
using transport_test::Rows;

// The question box that each run of the calculate-all command opens with. A test queues this text
// with its answer before the run, once for each run it makes.
const QString kYes = QStringLiteral("Рассчитать все калькуляции?");

// Stands in for the region chooser of the clone command. Each opening takes the next answer off
// the front of the list; when the list has run out it returns no regions, the same as an empty
// answer, which ends the clone.
class TransportDialogsScript final : public TransportDialogPort {
public:
    bool runTransportCalcBook(QString&, bool) override { return false; }
    std::vector<RegionState::sRayon> runSelectRayonsDialog(const QString& baseFolder) override
    {
        // Recorded before the answer is looked up, so the length of the list is the number of
        // times the chooser was opened, including openings that found no answer.
        folders << baseFolder;
        return answers.isEmpty() ? std::vector<RegionState::sRayon>() : answers.takeFirst();
    }
    QList<std::vector<RegionState::sRayon>> answers;
    QStringList folders;
};

// Puts one code into all three fields. A test that expects a RAYON_X other than the RAYON
// therefore proves that the command looked it up elsewhere and did not take it from the chooser's
// answer.
RegionState::sRayon regionOf(const QString& code)
{
    RegionState::sRayon r;
    r.RAYON = r.RAYON_X = r.POYAS = code;
    return r;
}

// Adds the commands object to the book fixture, with helpers that read the stored rows, plant
// faults as undo steps and work out expected prices. The helpers read the table through handles of
// their own, so what they return is what was stored and not what the book remembers.
class BookCommands : public transport_test::KtrBookFixture {
protected:
    void SetUp() override
    {
        KtrBookFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function. Without this test the next
        // line would dereference a form or a book that may not have been made.
        if (HasFatalFailure())
            return;
        commands = std::make_unique<TransportBookCommands>(*form, *book);
    }
    void TearDown() override
    {
        // The commands were built on the form and the book, so they go before the base fixture
        // takes those two down.
        commands.reset();
        KtrBookFixture::TearDown();
    }

    // The bytes of the three tables an import replaces, keyed by path. Two results are equal only
    // if names and contents agree, which is how the import tests show that a failed or undone
    // import left nothing behind.
    FileBytes tables() const
    {
        MainWindowState& state = part<MainWindowState>();
        FileBytes files;
        for (schema::TableId id : {schema::TableId::Ktr, schema::TableId::Nadbavki, schema::TableId::Perevozka})
            files[state.Base.File(id).str()] = readFile(state.Base.File(id).str());
        return files;
    }
    // The calculation of a number in a region, and its elements in the
    // element list's order.
    QString calc(const QString& number, const QString& rayon) const
    {
        // Looks for the row with VID "И", the number, the region and an empty DED; elements carry
        // the same number and region but name their calculation in DED. An empty result means
        // there is no such calculation.
        const Rows all = rows();
        for (const Row& r : all)
            if (r.value(QStringLiteral("VID")) == u"И" && r.value(QStringLiteral("KTR")) == number &&
                r.value(QStringLiteral("RAYON")) == rayon && r.value(QStringLiteral("DED")).isEmpty())
                return r.value(QStringLiteral("ID"));
        return {};
    }
    // Keeps the order of ElementRecNos, the one in which the tests expect elements to be
    // recalculated. Rows is keyed by ID, so its order would not do for saying which element comes
    // before a failing one.
    QStringList elements(const QString& calcId) const
    {
        QStringList ids;
        auto t = OpenPlainTable(ktr());
        for (quint32 recno : book->ElementRecNos(calcId.toLatin1())) {
            // The book hands out record numbers, so the separate table handle is placed by record
            // and not by a search.
            t->GotoBookmark({recno});
            ids << t->FieldByName(u"ID").AsText().trimmed();
        }
        return ids;
    }
    // Writes fields of rows as a step of its own, so that undo of a command
    // comes back to this.
    void plant(const std::function<void(dbf::Table&)>& change)
    {
        // The table lives inside the command's callback, so it is closed again before the book
        // rereads. The change is made through that handle and not the book's own, hence the Reread
        // before a test goes on. Each call adds one undo step, which tests that undo several steps
        // have to count.
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("Подготовка"), [&] {
            auto t = OpenPlainTable(ktr());
            change(*t);
        }));
        book->Reread();
    }
    // Scans from the first record and, when it returns true, leaves the table standing on the row
    // found, ready for the caller's Edit. When it returns false the table is at its end and must
    // not be edited.
    static bool locate(dbf::Table& t, const QString& id)
    {
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(u"ID").AsText().trimmed() == id)
                return true;
        return false;
    }
    // The map holds field names and their new texts. All the fields go into one Post and one undo
    // step; if the ID is not found, the assertion leaves the callback before anything is edited.
    void set(const QString& id, const QMap<QString, QString>& fields)
    {
        plant([&](dbf::Table& t) {
            ASSERT_TRUE(locate(t, id)) << id.toStdString();
            t.Edit();
            for (auto it = fields.cbegin(); it != fields.cend(); ++it)
                t.FieldByName(it.key()).SetAsText(it.value());
            t.Post();
        });
    }
    // Every element of the region's calculations loses its tariff.
    void unpriceRegion(const QString& rayon)
    {
        // Rows with an empty DED are passed over, so the calculations keep their own tariffs and a
        // test can tell a tariff that was kept from one that was stored anew. The text "0." serves
        // later as the mark of an element that was not recalculated.
        plant([&](dbf::Table& t) {
            for (t.First(); !t.Eof(); t.Next())
                if (t.FieldByName(u"RAYON").AsText().trimmed() == rayon &&
                    !t.FieldByName(u"DED").AsText().trimmed().isEmpty()) {
                    t.Edit();
                    t.FieldByName(u"TR_RASHOD").SetAsText(QStringLiteral("0."));
                    t.Post();
                }
        });
    }
    // Tells by the change counter whether anything was stored, not whether the run came to its
    // end: a run stopped halfway by a fault still returns true if it had stored something. An
    // empty region code takes the whole book.
    bool calcAll(const QString& rayon)
    {
        MainWindowState& state = part<MainWindowState>();
        const int changes = state.ChangeCount;
        commands->CalcAllItem1Click(commands->ListedKtr(rayon));
        return state.ChangeCount != changes;
    }
    // A carriage norm's price in a region of the plan, as generated.
    long double normPrice(bool road, int km, int cls, int rayon) const
    {
        // The last argument is an index into the plan's regions, not a region code. The base price
        // is multiplied by the region's kMach and rounded to two decimals: 10.37 with a factor of
        // 1.15 is 11.9255 and gives 11.93.
        return std::round(basegen::carriageNormPrice(road, km, cls) * plan.regions.at(rayon).kMach * 100.0) / 100.0;
    }
    // Rounds to two decimals with halves away from zero: 0.125 becomes 12.5, then 13, then 0.13.
    // Expected tariffs must be rounded at the same steps as the command rounds them, or they
    // differ by a hundredth.
    static long double round2(long double v) { return std::round(double(v) * 100.0) / 100.0; }

    std::unique_ptr<TransportBookCommands> commands;
};

TEST_F(BookCommands, TheListFollowsTheRegionFilterInNumberOrder)
{
    // An empty code means no region filter, so the calculation for every region is counted too.
    // With a region given, that one is left out: the list below has three entries, not four.
    const std::vector<QByteArray> all = commands->ListedKtr({});
    EXPECT_EQ(all.size(), size_t(3 * plan.regions.size() + 1)) << "three a region and one for every region";
    const std::vector<QByteArray> own = commands->ListedKtr(region(1));
    ASSERT_EQ(own.size(), 3u);
    // Entry k has to be calculation number k + 1, so the loop checks the order as well as the
    // contents.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(QString::fromLatin1(own[size_t(k)]), calc(QString::number(k + 1), region(1)));
}

// Strips the fields that a calculation derives, runs the command and compares each row with the
// generated book. This shows that tariffs, tariff codes and norm codes can all be rebuilt from the
// fields that are left.
TEST_F(BookCommands, CalculateAllPutsBackEveryTariffThatWasTakenAway)
{
    MainWindowState& state = part<MainWindowState>();
    // Two reference states are needed: these rows, from before the stripping, are what the run
    // must bring back, while the snapshot taken after it is what undo must bring back.
    const Rows generated = rows();
    // Elements without tariff, tariff code and norm code; calculations without tariff.
    plant([](dbf::Table& t) {
        for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            const bool element = !t.FieldByName(u"DED").AsText().trimmed().isEmpty();
            // An element without tariff holds "0." and a calculation without tariff holds an empty
            // text, so the two kinds of row are stripped differently.
            t.FieldByName(u"TR_RASHOD").SetAsText(element ? QStringLiteral("0.") : QString());
            if (element) {
                t.FieldByName(u"C3").SetAsText(QString());
                t.FieldByName(u"KOD_PEREV").SetAsText(QString());
            }
            t.Post();
        }
    });
    const FileBytes planted = snapshot();
    const int changes = state.ChangeCount;
    ui.messages.expect(kYes, ui::MsgResult::Yes);
    ASSERT_TRUE(calcAll({}));
    // The whole run counts as a single change, however many rows it rewrites, and so a single undo
    // at the end takes it all back.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    ASSERT_EQ(ui.progress.runs().size(), 1);
    // Progress counts elements, not calculations. Each calculation of the generated book has four,
    // so a plan of 4 regions would give 4 × 13 = 52.
    EXPECT_EQ(ui.progress.runs()[0].lastValue, 4 * (3 * plan.regions.size() + 1)) << "every element";

    const Rows now = rows();
    ASSERT_EQ(now.size(), generated.size());
    for (const Row& was : generated) {
        // A row that got lost comes back from the lookup as an empty one, so its fields fail the
        // comparison below.
        const Row is = now.value(was.value(QStringLiteral("ID")));
        for (auto f = was.cbegin(); f != was.cend(); ++f) {
            SCOPED_TRACE((was.value(QStringLiteral("ID")) + u' ' + f.key()).toStdString());
            if (f.key() == u"TR_RASHOD") // the editor writes at least two decimals
                EXPECT_EQ(WString::StrToFloat(is.value(f.key())), WString::StrToFloat(f.value()));
            else
                EXPECT_EQ(is.value(f.key()), f.value());
        }
    }
    // A second run finds nothing to change.
    ui.messages.expect(kYes, ui::MsgResult::Yes);
    // The stored texts must already be exactly what a run would write. If the second run stored
    // anything, it would add an undo step and the single undo below would no longer reach the
    // planted state.
    const FileBytes done = snapshot();
    EXPECT_FALSE(calcAll({}));
    EXPECT_EQ(snapshot(), done);

    // The book keeps its table open, so it is closed before undo puts the files back.
    book->Close();
    undo->UndoItem1Click();
    EXPECT_EQ(snapshot(), planted);
}

// Replaces the region's calculations with three of known make-up and works out each tariff
// independently: norm price, extra charge, share, sum. The distances 200 and 201 lie on both sides
// of the point where the price is put together from two norms.
TEST_F(BookCommands, CalculateAllPricesCalculationsOfTwoFiveAndOneElements)
{
    // Region 01 holds three new calculations of 2, 5 and 1 road elements.
    const QString r = region(0);
    struct Element {
        int km;
        const char* variant; // of the extra charge: 0, 5 or 10 %
        int share;
    };
    // All elements go into group 1 of their calculation, so the shares of each scheme must add up
    // to 100: 50 + 50, five times 20, and 100 alone. Otherwise the run would stop at the share
    // check.
    const QList<QList<Element>> schemes = {{{3, "0", 50}, {201, "5", 50}},
                                           {{1, "0", 20}, {2, "10", 20}, {4, "0", 20}, {6, "5", 20}, {15, "0", 20}},
                                           {{200, "10", 100}}};
    // The first material of the plan. A header needs a material as its representative, since a
    // machine code there stops the calculation with a message.
    QString representative;
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'c' && representative.isEmpty())
            representative = p.code;
    plant([&](dbf::Table& t) {
        // There is no Next after Delete, because the table then stands on the following record
        // already; stepping on would skip a row.
        for (t.First(); !t.Eof();)
            if (t.FieldByName(u"RAYON").AsText().trimmed() == r)
                t.Delete();
            else
                t.Next();
        // One counter serves calculations and elements: 9001 is the first calculation with
        // elements 9002 and 9003, 9004 the second with 9005 to 9009, and 9010 the third with 9011.
        int id = 9000;
        for (int k = 0; k < schemes.size(); ++k) {
            const QString calcId = QString::number(++id);
            // Appends a record and fills the fields that both kinds of row share, but leaves it
            // unposted. The caller adds its own fields and must Post before the next call.
            const auto common = [&](const QString& own, const QString& ded) {
                t.Append();
                t.FieldByName(u"ID").SetAsText(own);
                t.FieldByName(u"DED").SetAsText(ded);
                t.FieldByName(u"KTR").SetAsText(QString::number(k + 1));
                t.FieldByName(u"RAYON").SetAsText(r);
                t.FieldByName(u"RAYON_X").SetAsText(r);
                t.FieldByName(u"REP_NORM").SetAsText(representative);
                t.FieldByName(u"CLASS").SetAsText(QStringLiteral("2"));
            };
            common(calcId, {});
            t.FieldByName(u"VID").SetAsText(QStringLiteral("И"));
            t.Post();
            for (const Element& e : schemes[k]) {
                common(QString::number(++id), calcId);
                t.FieldByName(u"VID").SetAsText(QStringLiteral("А"));
                t.FieldByName(u"GROUP").SetAsText(QStringLiteral("1"));
                t.FieldByName(u"DOLYA_POST").SetAsText(QString::number(e.share));
                t.FieldByName(u"DISTANCE").SetAsText(QString::number(e.km));
                t.FieldByName(u"VAR_NADBAV").SetAsText(QString::fromLatin1(e.variant));
                t.FieldByName(u"VAR_PEREV").SetAsText(QStringLiteral("05"));
                // With "0" the run finds the carriage norm by itself from the other fields. With
                // "1" it would need a code in KOD_PEREV, which these rows do not have.
                t.FieldByName(u"SELECT_PER").SetAsText(QStringLiteral("0"));
                t.FieldByName(u"KOEFF_PER").SetAsText(QStringLiteral("1"));
                t.FieldByName(u"TR_RASHOD").SetAsText(QStringLiteral("0."));
                t.Post();
            }
        }
    });
    ui.messages.expect(kYes, ui::MsgResult::Yes);
    ASSERT_TRUE(calcAll(r));
    // Two, five and one elements make eight steps of progress.
    EXPECT_EQ(ui.progress.runs().at(0).lastValue, 8);
    for (int k = 0; k < schemes.size(); ++k) {
        SCOPED_TRACE(k);
        const QString id = calc(QString::number(k + 1), r);
        const QStringList ids = elements(id);
        ASSERT_EQ(ids.size(), schemes[k].size());
        long double tarif = 0;
        for (int i = 0; i < ids.size(); ++i) {
            const Element& e = schemes[k][i];
            // Up to 200 km the norm of that distance is the whole price. For 201 km it is the 200
            // km norm plus the 201 norm taken once. The formula is written for 201, the one
            // distance above 200 in the schemes; another would need its own expectation.
            const long double price =
                e.km <= 200 ? normPrice(true, e.km, 2, 0) : normPrice(true, 200, 2, 0) + normPrice(true, 201, 2, 0);
            // The variant's text is the percentage itself: "5" on a price of 120.00 gives 1.05 ×
            // 120.00 = 126.00. Rounding comes after the charge is added.
            const long double own = round2((1 + QString::fromLatin1(e.variant).toInt() * 0.01L) * price);
            const Row row = rows().value(ids[i]);
            EXPECT_EQ(row.value(QStringLiteral("TR_RASHOD")), TForm1Texts::FloatToStr2(own)) << i;
            EXPECT_EQ(row.value(QStringLiteral("C3")), TForm1Texts::FloatToStr2(own)) << i;
            EXPECT_EQ(row.value(QStringLiteral("PRC_NADBAV")), QString::fromLatin1(e.variant));
            // Each share is rounded before it is added, and that shows in the sum: five shares of
            // 20 % of 10.03 are 2.006 each, rounded to 2.01, which makes 10.05 and not 10.03.
            tarif += round2(own * e.share * 0.01L);
        }
        EXPECT_EQ(rows().value(id).value(QStringLiteral("TR_RASHOD")), transport::KtrTarifText(tarif));
    }
}

// Each case spoils one element of calculation 2 or its share, takes the region's tariffs away and
// runs. Calculation 1 must be finished, calculation 2 done up to the fault, calculation 3
// untouched. Three undo steps then restore the book for the next case.
TEST_F(BookCommands, CalculateAllStopsAtTheFirstFailureAndKeepsWhatItDid)
{
    const QString r = region(0);
    const QString first = calc(QStringLiteral("1"), r), second = calc(QStringLiteral("2"), r),
                  third = calc(QStringLiteral("3"), r);
    QString machine;
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'x' && machine.isEmpty())
            machine = p.code;
    const QString editor = TransportBookCommands::kEditorCaption;
    const struct {
        const char* what;
        QMap<QString, QString> fields; // of the second element of calculation 2
        QString message;
        // Tells which part reports the fault: the element editor while an element is recalculated,
        // or the book when it adds up the shares. The loop below reads the kind of case from it.
        QString caption;
    } cases[] = {
        {"a distance out of range",
         {{QStringLiteral("DISTANCE"), QStringLiteral("-5")}},
         QStringLiteral("Расстояние должно быть задано в пределах от 0 км до 999 км!"),
         editor},
        {"a norm the base lacks",
         {{QStringLiteral("DISTANCE"), QStringLiteral("16")}},
         QStringLiteral("Код перевозки Х310-05016-2 не найден в НБ!"),
         editor},
        {"no group", {{QStringLiteral("GROUP"), QString()}}, QStringLiteral("Не задана группа!"), editor},
        {"a machine as representative",
         {{QStringLiteral("REP_NORM"), machine}},
         QStringLiteral("Ресурс представитель не является материалом!"),
         editor},
        {"a class of no kind", {{QStringLiteral("CLASS"), QStringLiteral("V")}}, transport::kBadClassMessage, editor},
        {"a variant gone",
         {{QStringLiteral("VAR_NADBAV"), QStringLiteral("77")}},
         QStringLiteral("Не выбран вариант надбавки!"),
         editor},
        {"by hand without a code",
         {{QStringLiteral("SELECT_PER"), QStringLiteral("1")}, {QStringLiteral("KOD_PEREV"), QString()}},
         QStringLiteral("Не задан код норматива перевозки!"),
         editor},
        // Shown after the first element was recalculated and stored.
        {"a group of 60 and 30 %",
         {{QStringLiteral("DOLYA_POST"), QStringLiteral("30")}},
         QStringLiteral("Сумма долей поставки группы \"1\" не равна 100%."),
         TransportCalcBook::kCaption},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Looked up anew for each case, because the undo at the end of the previous one has
        // rewritten the table.
        const QString planted = elements(second).value(1);
        set(planted, c.fields);
        unpriceRegion(r);
        const Rows before = rows();
        const QStringList order = elements(second); // the planted one may move
        const bool share = c.caption == TransportCalcBook::kCaption;
        // The broken share comes to light when the calculation's tariff is worked out after
        // element 0 was stored, so one element is done. Other faults stop at the spoiled element
        // itself, so those ahead of it in the new order are done.
        const qsizetype failAt = share ? 1 : order.indexOf(planted);
        ui.messages.expect(kYes, ui::MsgResult::Yes);
        // Queued after the question because the boxes come in that order: first the run is
        // confirmed, then it meets the fault.
        ui.messages.expect(c.message);
        EXPECT_TRUE(calcAll(r)) << "the first calculation is stored";
        ASSERT_EQ(ui.messages.shown().last().text, c.message);
        EXPECT_EQ(ui.messages.shown().last().caption, c.caption);
        const Rows after = rows();
        // "0." is what the unpricing wrote, so any other text means that the run has stored a
        // result.
        const auto priced = [&](const QString& id) {
            return after.value(id).value(QStringLiteral("TR_RASHOD")) != u"0.";
        };
        for (const QString& id : elements(first))
            EXPECT_TRUE(priced(id)) << "the first calculation is done";
        for (qsizetype i = 0; i < order.size(); ++i)
            EXPECT_EQ(priced(order[i]), i < failAt) << i;
        for (const QString& id : elements(third))
            EXPECT_FALSE(priced(id));
        const QString tarif = after.value(second).value(QStringLiteral("TR_RASHOD"));
        // The calculation's tariff stays as it was when the shares do not add up, and when the
        // very first element failed so that nothing below it changed. In the remaining cases it
        // must match the elements as they now stand, recalculated or not.
        if (share || failAt == 0)
            EXPECT_EQ(tarif, before.value(second).value(QStringLiteral("TR_RASHOD"))) << "its tariff kept";
        else
            EXPECT_TRUE(book->IsKtrTarifValid(second.toLatin1(), tarif.toLatin1())) << "its tariff follows";
        book->Close();
        undo->UndoItem1Click(); // the run
        undo->UndoItem1Click(); // the unpricing
        undo->UndoItem1Click(); // the planted fault
        // The next case starts by reading elements through the book, so the book has to be open
        // again.
        ASSERT_TRUE(book->OpenKtr());
    }
}

TEST_F(BookCommands, CalculateAllAsksFirstAndPutsBackEveryWriteWhenOneFails)
{
    // Gives the run something to write; on a book whose tariffs are all right it would store
    // nothing and there would be no write to fail.
    unpriceRegion(region(0));
    const FileBytes before = snapshot();
    // Both No and Cancel must end the command before any write, and before the progress window, as
    // the check after the loop shows.
    for (const ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        ui.messages.expect(kYes, answer);
        EXPECT_FALSE(calcAll(region(0)));
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_TRUE(ui.progress.runs().isEmpty());

    ui.messages.onUnexpected = [](const QString&) {}; // the failure's box
    // The first callback gives the state to compare, the second runs the command, the third lets
    // the book read its files again after they were put back underneath it.
    testing_support::failEachWrite([this] { return snapshot(); },
                                   [this] {
                                       // Queued inside the callback because each attempt asks the
                                       // question again and uses the answer up.
                                       ui.messages.expect(kYes, ui::MsgResult::Yes);
                                       return calcAll(region(0));
                                   },
                                   [this] { book->Reread(); });
    book->Close();
    // The last attempt went through and left one step, so a single undo is enough here.
    undo->UndoItem1Click();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(BookCommands, TheCheckWritesItsFindingsInOrder)
{
    MainWindowState& state = part<MainWindowState>();
    const QString r = region(0);
    // Fetched before the duplicate is added. Afterwards two calculations answer to number 1 in
    // this region, and the lookup could return either.
    const QString first = calc(QStringLiteral("1"), r);
    // No tariff; the number again for the region; group 1 of 60 and 50 %.
    set(first, {{QStringLiteral("TR_RASHOD"), QString()}});
    plant([&](dbf::Table& t) {
        // A second calculation with number 1 in the same region, with a tariff but no elements. It
        // gives the check its duplicate.
        t.Append();
        t.FieldByName(u"ID").SetAsText(QStringLiteral("999"));
        t.FieldByName(u"KTR").SetAsText(QStringLiteral("1"));
        t.FieldByName(u"VID").SetAsText(QStringLiteral("И"));
        t.FieldByName(u"RAYON").SetAsText(r);
        t.FieldByName(u"TR_RASHOD").SetAsText(QStringLiteral("5"));
        t.Post();
    });
    set(elements(first)[1], {{QStringLiteral("DOLYA_POST"), QStringLiteral("50")}});
    const FileBytes before = snapshot();
    testing_support::RecordingProtocols protocols;
    // Findings do not make the command fail: it returns true once the protocol is written. The
    // last part of the next test has the case where it returns false.
    ASSERT_TRUE(commands->ProverkaButton1Click(commands->ListedKtr(r), &protocols));
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
    EXPECT_EQ(readFile(state.ProtocolFile()),
              readFile(testing_support::sourceDir() + QStringLiteral("/tests/transport/golden/check_protocol.txt")));
    EXPECT_EQ(snapshot(), before) << "the check writes nothing to the base";
}

TEST_F(BookCommands, ACleanBookGivesTheBoxAndNoProtocolWindow)
{
    MainWindowState& state = part<MainWindowState>();
    testing_support::RecordingProtocols protocols;
    ui.messages.expect(QStringLiteral("Проверка транспортных калькуляций успешно закончена."));
    ASSERT_TRUE(commands->ProverkaButton1Click(commands->ListedKtr({}), &protocols));
    EXPECT_TRUE(protocols.shown.isEmpty());
    // The protocol is written even when nothing was found: the heading in the ANSI code page and
    // an empty line, with CR LF line ends. The difference to a check with findings is that its
    // window is not shown.
    EXPECT_EQ(readFile(state.ProtocolFile()), CodePage::toAnsi(TransportBookCommands::kCheckHeading) + "\r\n\r\n");

    // A protocol that cannot be made: a box naming it, nothing shown.
    QFile::remove(state.ProtocolFile());
    // A folder standing at the protocol's path keeps the file from being created. The file of the
    // first check is removed first, since a folder cannot be made where a file exists.
    ASSERT_TRUE(QDir().mkpath(state.ProtocolFile()));
    ui.messages.expect(QStringLiteral("Ошибка при создании файла: ") + state.ProtocolFile());
    EXPECT_FALSE(commands->ProverkaButton1Click(commands->ListedKtr({}), &protocols));
    EXPECT_TRUE(protocols.shown.isEmpty());
}

// A fixture region whose machine fields go by another code than its RAYON.
class CloneCommands : public BookCommands {
protected:
    void SetUp() override
    {
        BookCommands::SetUp();
        // Adds region "07" with RAYON_X "97" to the table of regions. As a step of its own it lies
        // below the clone in the undo list, so undoing a clone leaves the region in place.
        const QString path = part<MainWindowState>().Base.File(schema::TableId::Rayon).str();
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("Подготовка"), [&] {
            auto t = OpenPlainTable(path);
            t->Append();
            t->FieldByName(u"RAYON").SetAsText(QStringLiteral("07"));
            t->FieldByName(u"RAYON_X").SetAsText(QStringLiteral("97"));
            t->FieldByName(u"POYAS").SetAsText(QStringLiteral("07"));
            t->FieldByName(u"NAIM").SetAsText(QStringLiteral("Седьмой"));
            t->Post();
        }));
    }
    // The argument is the region to copy from; the targets come from the scripted chooser. Each
    // call also checks that a finished clone counts as one change and a refused one as none.
    bool clone(const QString& source)
    {
        MainWindowState& state = part<MainWindowState>();
        const int changes = state.ChangeCount;
        const bool done = commands->CloneTrCalcItem1Click(source, dialogs);
        EXPECT_EQ(state.ChangeCount, changes + (done ? 1 : 0));
        return done;
    }
    TransportDialogsScript dialogs;
};

TEST_F(CloneCommands, TheCopiesTakeTheTargetsRayonXAndNeedTheirTariffs)
{
    const QString r = region(0);
    const Rows before = rows();
    const FileBytes bytes = snapshot();
    // The chooser's answer carries "07" in RAYON_X as well, while the copies are expected to have
    // "97". The value must therefore come from the table of regions.
    dialogs.answers = {{regionOf(QStringLiteral("07"))}};
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::Yes);
    ASSERT_TRUE(clone(r));
    EXPECT_EQ(dialogs.folders, QStringList{part<MainWindowState>().Install.PathNB});
    const Rows now = rows();
    // Three calculations with four elements each make 15 rows. The calculation for every region is
    // not copied.
    ASSERT_EQ(now.size(), before.size() + 15);
    QSet<QString> copies;
    for (const Row& row : now)
        if (!before.contains(row.value(QStringLiteral("ID")))) {
            copies << row.value(QStringLiteral("ID"));
            EXPECT_EQ(row.value(QStringLiteral("RAYON")), QStringLiteral("07"));
            EXPECT_EQ(row.value(QStringLiteral("RAYON_X")), QStringLiteral("97")) << "priced by C3_X of 97";
            EXPECT_EQ(row.value(QStringLiteral("C3")), QString());
            EXPECT_EQ(row.value(QStringLiteral("TR_RASHOD")), QString());
        }
    // A second pass is needed because an element may be met before the copy it belongs to. DED has
    // to name a new calculation: had it kept the old ID, the element would hang under the source.
    for (const QString& id : copies) {
        const QString ded = now.value(id).value(QStringLiteral("DED"));
        EXPECT_TRUE(ded.isEmpty() || copies.contains(ded)) << "an element under the copy of its calculation";
    }
    EXPECT_EQ(commands->ListedKtr(QStringLiteral("07")).size(), 3u);
    // The menu text names the region copied from, not the target.
    EXPECT_EQ(view.texts.value("UndoItem1"),
              QStringLiteral("Отменить: Склонировать транспортные калькуляции для района \"") + r + u'"');
    book->Close();
    undo->UndoItem1Click();
    EXPECT_EQ(snapshot(), bytes);
}

TEST_F(CloneCommands, ARegionWithCalculationsOrTheSourceItselfIsRefused)
{
    const QString r = region(0);
    const FileBytes before = snapshot();
    // The source among the targets: the warning, then the chooser again.
    dialogs.answers = {{regionOf(QStringLiteral("07")), regionOf(r)}, {}};
    // The source region among the targets does not end the command. The chooser opens a second
    // time, and it is the empty second answer that ends it, hence two recorded folders.
    ui.messages.expect(QStringLiteral("В списке районов выбранных для клонирования находится текущий район \"") + r +
                       QStringLiteral("\"!"));
    EXPECT_FALSE(clone(r));
    EXPECT_EQ(dialogs.folders.size(), 2);
    // "07" is free, the next one has calculations: nothing is copied.
    dialogs.answers = {{regionOf(QStringLiteral("07")), regionOf(region(2))}};
    // The targets are all checked before the first row is copied: "07" stands first and is free,
    // yet it gets nothing because the region after it is refused.
    ui.messages.expect(QStringLiteral("Для выбранного района \"") + region(2) +
                       QStringLiteral("\" уже есть транспортные калькуляции!"));
    EXPECT_FALSE(clone(r));
    // Not Yes to the question.
    dialogs.answers = {{regionOf(QStringLiteral("07"))}};
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    EXPECT_FALSE(clone(r));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CloneCommands, EveryWriteOfTheCloneIsPutBackWhenOneFails)
{
    const FileBytes before = snapshot();
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([this] { return snapshot(); },
                                   [this] {
                                       // The script removes an answer when it is used, so each
                                       // attempt needs a new one; without it the chooser would
                                       // return nothing and the clone would end before its first
                                       // write.
                                       dialogs.answers = {{regionOf(QStringLiteral("07"))}};
                                       ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"),
                                                          ui::MsgResult::Yes);
                                       return clone(region(1));
                                   },
                                   [this] { book->Reread(); });
    // Exactly three calculations: the failed attempts have left no copies behind beside those of
    // the one that went through.
    EXPECT_EQ(commands->ListedKtr(QStringLiteral("07")).size(), 3u);
    book->Close();
    undo->UndoItem1Click();
    EXPECT_EQ(snapshot(), before);
}

// A second base beside the demo base, and this base's book emptied.
class ImportCommands : public BookCommands {
protected:
    void SetUp() override
    {
        BookCommands::SetUp();
        other = generate('G', true, QStringLiteral("NB\\OTHER_G"), QStringLiteral("Вторая база"));
        ASSERT_FALSE(other.isEmpty());
        // An import is offered only into an empty book. It is refused while the generated rows are
        // there and allowed once they are deleted.
        EXPECT_FALSE(commands->CanImport());
        plant([](dbf::Table& t) {
            for (t.First(); !t.Eof();)
                t.Delete();
        });
        ASSERT_TRUE(commands->CanImport());
        // Kept for the checks in import(): the command works on another base for a while and must
        // return to this folder and this region however it ends.
        install = part<MainWindowState>().Install;
        rayon = part<RegionState>().CurRayon;
    }
    QString otherKtr() const { return StoredPath::resolve(other + QStringLiteral("/TR_CALC/ktr.dbf")); }
    // The second base, then its region of row `row`.
    void choose(int row)
    {
        // Queues the answers in the order the choosers open, base first and region second. The
        // region answer also sets the current region, as the real chooser would, so the command
        // has something to restore.
        chooseBase(QStringLiteral("OTHER_G\\"));
        dialogs.rayonAnswers.append({1, [this, row] {
                                         // Row 1 is "02" and row 3 is "52"; an index past 3
                                         // throws.
                                         const std::vector<QString> codes = {"01", "02", "51", "52"};
                                         part<RegionState>().CurRayon = regionOf(codes.at(size_t(row)));
                                     }});
    }
    // Runs the command and checks what must hold after success, refusal and failure alike: the
    // book open, the base folder and the region as before, and a change counted only when it was
    // done.
    bool import()
    {
        MainWindowState& state = part<MainWindowState>();
        const int changes = state.ChangeCount;
        closed = 0;
        const bool done = commands->ImportTrCalcFromOthersNBItem1Click(dialogs, dialogs, [this] { ++closed; });
        EXPECT_EQ(state.ChangeCount, changes + (done ? 1 : 0));
        EXPECT_TRUE(book->IsOpen()) << "the book is open again";
        EXPECT_EQ(state.Install.PathNB, install.PathNB) << "the open base as before";
        EXPECT_EQ(part<RegionState>().CurRayon.RAYON, rayon.RAYON) << "the region as before";
        return done;
    }

    QString other;
    MainWindowState::stInstall install;
    RegionState::sRayon rayon;
    int closed = 0;
};

TEST_F(ImportCommands, TheChosenRegionsCalculationsBecomeTheCurrentRegionsWithItsRayonX)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regions = part<RegionState>();
    const Rows source = readRows(otherKtr());
    // Given a code that differs from RAYON, so that copies which took one value for both fields,
    // or kept the source's, would be noticed.
    regions.CurRayon.RAYON_X = QStringLiteral("91"); // the machine fields of the current region
    rayon = regions.CurRayon;
    const FileBytes before = tables();
    choose(1); // "02"
    ASSERT_TRUE(import());
    // The callback is called once in a successful import; the test of the cancelled choosers
    // expects no call at all.
    EXPECT_EQ(closed, 1);
    const Rows now = rows();
    int expected = 0;
    for (const Row& r : source)
        if (r.value(QStringLiteral("RAYON")) == u"02") {
            ++expected;
            // Unlike a clone, an import goes into an empty book, so the rows keep their IDs and
            // DED stays right without any renumbering.
            ASSERT_TRUE(now.contains(r.value(QStringLiteral("ID"))));
            const Row got = now.value(r.value(QStringLiteral("ID")));
            EXPECT_EQ(got.value(QStringLiteral("RAYON")), regions.CurRayon.RAYON);
            EXPECT_EQ(got.value(QStringLiteral("RAYON_X")), QStringLiteral("91"));
            // Prices belong to the region they were worked out for, so C3 and the tariff arrive
            // empty and have to be calculated again.
            EXPECT_EQ(got.value(QStringLiteral("C3")), QString());
            EXPECT_EQ(got.value(QStringLiteral("TR_RASHOD")), QString());
            EXPECT_EQ(got.value(QStringLiteral("NAIM")), r.value(QStringLiteral("NAIM")));
            EXPECT_EQ(got.value(QStringLiteral("DED")), r.value(QStringLiteral("DED")));
        }
    // Nothing beyond region "02" came over. The other base's calculation for every region stays
    // out, since the chosen region has calculations of its own.
    EXPECT_EQ(now.size(), expected);
    EXPECT_EQ(expected, 15);
    EXPECT_FALSE(commands->CanImport());
    EXPECT_EQ(commands->ListedKtr(regions.CurRayon.RAYON).size(), 3u) << "the book is read again";
    // The reference tables are the other base's.
    for (schema::TableId id : {schema::TableId::Nadbavki, schema::TableId::Perevozka}) {
        const QString name = QFileInfo(state.Base.File(id).str()).fileName();
        EXPECT_EQ(readFile(state.Base.File(id).str()), readFile(StoredPath::resolve(other + "/TR_CALC/" + name)));
    }
    book->Close();
    undo->UndoItem1Click();
    EXPECT_EQ(tables(), before);
}

TEST_F(ImportCommands, ARegionWithoutCalculationsTakesThoseForEveryRegion)
{
    int everyRegion = 0; // the generated calculation for every region and region 52's
    {
        // The inner block closes this handle on the other base's table before the import reads it.
        auto t = OpenPlainTable(otherKtr());
        for (t->First(); !t->Eof(); t->Next()) {
            if (t->FieldByName(u"RAYON").AsText().trimmed() == u"52") {
                t->Edit();
                t->FieldByName(u"RAYON").SetAsText(QStringLiteral("*"));
                t->Post();
            }
            // Counted after the edit, so the rows just changed to "*" are included: 15 from region
            // "52" and the 5 of the generated calculation with its four elements.
            everyRegion += t->FieldByName(u"RAYON").AsText().trimmed() == u"*";
        }
    }
    ASSERT_EQ(everyRegion, 15 + 5);
    choose(3); // "52": none of its own now
    ASSERT_TRUE(import());
    const Rows now = rows();
    EXPECT_EQ(now.size(), everyRegion);
    // The "*" is not carried over: the imported rows belong to the current region alone.
    for (const Row& r : now)
        EXPECT_EQ(r.value(QStringLiteral("RAYON")), part<RegionState>().CurRayon.RAYON);
}

TEST_F(ImportCommands, WhatTheOtherBaseLacksOrTheChoosersDropEndsItWithNothingWritten)
{
    const FileBytes before = tables();
    // Cancel in the base chooser, Cancel in the region chooser, Back then Cancel.
    answer(dialogs.normBaseAnswers, -1);
    EXPECT_FALSE(import());
    chooseBase(QStringLiteral("OTHER_G\\"));
    // The answer sets the region although the dialog is cancelled, so import() can check that the
    // command puts the former region back on this path too.
    dialogs.rayonAnswers.append({-1, [this] { part<RegionState>().CurRayon = regionOf(QStringLiteral("02")); }});
    EXPECT_FALSE(import());
    chooseBase(QStringLiteral("OTHER_G\\"));
    // Zero means Back, which opens the base chooser again. That is why another base answer is
    // queued after it; minus one is Cancel.
    dialogs.rayonAnswers.append({0, [this] { part<RegionState>().CurRayon = regionOf(QStringLiteral("02")); }});
    answer(dialogs.normBaseAnswers, -1);
    EXPECT_FALSE(import());
    EXPECT_EQ(closed, 0);

    // A reference table missing, then the book itself.
    const QString nadbavki = StoredPath::resolve(other + QStringLiteral("/TR_CALC/Nadbavki.dbf"));
    // Kept so that the table can be put back. The second half then fails over the missing book and
    // not over this table again.
    const QByteArray kept = readFile(nadbavki);
    ASSERT_TRUE(QFile::remove(nadbavki));
    choose(1);
    ui.messages.expect(QStringLiteral("Не найден файл: ") + nadbavki);
    EXPECT_FALSE(import());
    ASSERT_TRUE(testing_support::writeFile(nadbavki, kept));
    dbf::deleteTableFiles(otherKtr());
    choose(1);
    ui.messages.expect(QStringLiteral("В выбранной НБ нет справочника транспортных калькуляций!"));
    EXPECT_FALSE(import());
    EXPECT_EQ(tables(), before);
    EXPECT_TRUE(commands->CanImport());
}

TEST_F(ImportCommands, AFailureAtAnyCopyPutsTheThreeTablesBack)
{
    const FileBytes before = tables();
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([this] { return tables(); },
                                   [this] {
                                       // Both choosers use up their answers, so each attempt
                                       // queues them anew. No reread callback is passed here, as
                                       // import() checks that the command itself opens the book
                                       // again.
                                       choose(1);
                                       return import();
                                   });
    // One set of 15 rows, from the attempt that went through.
    EXPECT_EQ(rows().size(), 15);
    book->Close();
    undo->UndoItem1Click();
    EXPECT_EQ(tables(), before);
}

} // namespace book_commands_test
