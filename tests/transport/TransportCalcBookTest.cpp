/*
 * Drives the book of transport calculations through its own interface and then reads the table
 * file to see what was stored. A calculation is a row with an empty DED, and its elements name its
 * ID there; the stored tariff is recomputed from the elements as long as the shares of each group
 * make 100 %. The tests cover adding, editing, deleting, copying and pasting at both levels, the
 * creation of missing tables and the check of a header's representative. Commands that store
 * something count one change and leave one undo step. The book is closed before such a step is
 * undone, because undo rewrites the files it holds open.
 */
#include "transport/TransportCalcBook.h"

#include "KtrBookFixture.h"

#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "schema/Schema.h"
#include "support/FailEachWrite.h"
#include "support/UndoDemoFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using transport_test::Row;
using transport_test::Rows;

using testing_support::FileBytes;
using testing_support::readFile;

// Helpers that read rows from the table and not from the book, and that make the header and
// element records the tests hand in.
class Book : public transport_test::KtrBookFixture {
protected:
    // The elements of a calculation, by ID.
    Rows below(const QString& id) const
    {
        // An unknown ID, or a calculation without elements, gives an empty result. The ID must not
        // be empty itself: that would match the calculations, whose DED is empty.
        Rows r;
        const Rows all = rows();
        for (const Row& row : all)
            if (row.value(QStringLiteral("DED")) == id)
                r.insert(row.value(QStringLiteral("ID")), row);
        return r;
    }
    // The ID of the calculation of a number in a region.
    QString calc(const QString& number, const QString& rayon) const
    {
        // VID "И" is enough to tell a calculation from its elements, which have the same number
        // and region but VID "А".
        const Rows all = rows();
        for (const Row& r : all)
            if (r.value(QStringLiteral("VID")) == u"И" && r.value(QStringLiteral("KTR")) == number &&
                r.value(QStringLiteral("RAYON")) == rayon)
                return r.value(QStringLiteral("ID"));
        return {};
    }
    // The region is given twice, for RAYON and for RAYON_X. The remaining values are the name, the
    // representative's code and the cargo class "2".
    static KtrHeader header(const QString& number, const QString& rayon)
    {
        return {number, QStringLiteral("Новая калькуляция"), rayon,
                rayon,  QStringLiteral("С101-0001"),         QStringLiteral("2")};
    }
    KtrElement element(const QString& group, const QString& share, const QString& tarif) const
    {
        // Starts from the book's own new element, so the fields not set here hold what the book
        // gives a new element of that group.
        KtrElement e = book->NewElement(group);
        e.NAIM = QStringLiteral("Перевозка");
        e.DOLYA_POST = share;
        e.TR_RASHOD = tarif;
        return e;
    }
};

TEST_F(Book, TheGeneratedBookHasWholeSharesAndTheirTariffs)
{
    const Rows all = rows();
    int calcs = 0;
    for (const Row& r : all) {
        if (r.value(QStringLiteral("VID")) != u"И")
            continue;
        ++calcs;
        const QString id = r.value(QStringLiteral("ID"));
        EXPECT_EQ(below(id).size(), 4);
        // An empty error means that the shares of each group add up, so the tariff can be computed
        // at all. The next check then compares it with the stored text.
        EXPECT_TRUE(book->CalcKtrTarif(id.toLatin1()).error.isEmpty());
        EXPECT_TRUE(book->IsKtrTarifValid(id.toLatin1(), r.value(QStringLiteral("TR_RASHOD")).toLatin1()))
            << id.toStdString();
    }
    // Three a region and one for every region.
    EXPECT_EQ(calcs, 3 * plan.regions.size() + 1);
}

TEST_F(Book, AddingACalculationTakesTheFirstFreeKeyAndUndoPutsTheBookBack)
{
    MainWindowState& state = part<MainWindowState>();
    const FileBytes before = snapshot();
    const int changes = state.ChangeCount;
    // 1 to 3 in every region, 4 for every region.
    EXPECT_EQ(book->GetNewKtr(), QStringLiteral("5"));
    // Numbers are unique within a region: 1 is taken in the first region but still free for "*",
    // where only 4 is in use.
    EXPECT_FALSE(book->CheckUniqueKtr({}, region(0), QStringLiteral("1"), TransportCalcBook::Add));
    EXPECT_TRUE(book->CheckUniqueKtr({}, QStringLiteral("*"), QStringLiteral("1"), TransportCalcBook::Add));
    EXPECT_FALSE(book->CheckUniqueKtr({}, QStringLiteral("*"), QStringLiteral("4"), TransportCalcBook::Add));
    const QByteArray id = book->EditKtr(TransportCalcBook::Add, {}, header(QStringLiteral("5"), QStringLiteral("*")));
    // The generated IDs run from 1 without a gap, so the first free key is one above the old row
    // count, which is the row count after the append.
    ASSERT_EQ(id, QByteArray::number(rows().size()));
    EXPECT_EQ(state.ChangeCount, changes + 1);
    const Row r = rows().value(QString::fromLatin1(id));
    EXPECT_EQ(r.value(QStringLiteral("VID")), QStringLiteral("И"));
    EXPECT_EQ(r.value(QStringLiteral("DED")), QString());
    EXPECT_EQ(r.value(QStringLiteral("TR_RASHOD")), QString()) << "0 is stored as an empty text";
    EXPECT_EQ(r.value(QStringLiteral("REP_NORM")), QStringLiteral("С101-0001"));
    EXPECT_FALSE(book->CheckUniqueKtr({}, QStringLiteral("*"), QStringLiteral("5"), TransportCalcBook::Add));
    // When a calculation is edited its own row does not count as a duplicate; the same question
    // asked for an addition, one line above, is refused.
    EXPECT_TRUE(book->CheckUniqueKtr(id, QStringLiteral("*"), QStringLiteral("5"), TransportCalcBook::Edit));

    book->Close();
    undo->UndoItem1Click();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Book, EditingACalculationRewritesItsElementsAndItsTariff)
{
    MainWindowState& state = part<MainWindowState>();
    const QString id = calc(QStringLiteral("1"), region(0));
    ASSERT_FALSE(id.isEmpty());
    const int changes = state.ChangeCount;
    // An edit returns the ID it was given. Number and region both change here, and the elements
    // have to follow because they repeat the header's fields.
    ASSERT_EQ(book->EditKtr(TransportCalcBook::Edit, id.toLatin1(), header(QStringLiteral("15"), region(1))),
              id.toLatin1());
    // The header, its four elements and the tariff are written as one step.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    const Rows elements = below(id);
    ASSERT_EQ(elements.size(), 4);
    for (const Row& e : elements) {
        EXPECT_EQ(e.value(QStringLiteral("KTR")), QStringLiteral("15"));
        EXPECT_EQ(e.value(QStringLiteral("RAYON")), region(1));
        EXPECT_EQ(e.value(QStringLiteral("REP_NORM")), QStringLiteral("С101-0001"));
        EXPECT_EQ(e.value(QStringLiteral("CLASS")), QStringLiteral("2"));
    }
    EXPECT_TRUE(book->IsKtrTarifValid(id.toLatin1(), rows().value(id).value(QStringLiteral("TR_RASHOD")).toLatin1()));
}

TEST_F(Book, DeletingACalculationDeletesItsTreeAndCountsAsAChange)
{
    MainWindowState& state = part<MainWindowState>();
    const QString id = calc(QStringLiteral("2"), region(0));
    const int before = rows().size();
    const int changes = state.ChangeCount;
    ASSERT_TRUE(book->DeleteKtr(id.toLatin1()));
    // One calculation and its four elements.
    EXPECT_EQ(rows().size(), before - 5);
    EXPECT_TRUE(below(id).isEmpty());
    EXPECT_EQ(state.ChangeCount, changes + 1);
}

TEST_F(Book, AnElementsTariffFollowsUnlessItsGroupIsBroken)
{
    MainWindowState& state = part<MainWindowState>();
    const QString id = calc(QStringLiteral("1"), region(0));
    const QString stored = rows().value(id).value(QStringLiteral("TR_RASHOD"));
    const Rows elements = below(id);
    // Group 1 of 60 and 40 %: the first element's tariff changed keeps it whole.
    QString first;
    // Picks the 60 % element of group 1. Its partner has 40 %, so changing the tariff alone leaves
    // the group at 100 % and the calculation can be priced again.
    for (const Row& e : elements)
        if (e.value(QStringLiteral("GROUP")) == u"1" && e.value(QStringLiteral("DOLYA_POST")) == u"60")
            first = e.value(QStringLiteral("ID"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_EQ(book->EditElement(TransportCalcBook::Edit, id.toLatin1(), first.toLatin1(),
                                element(QStringLiteral("1"), QStringLiteral("60"), QStringLiteral("1000"))),
              first.toLatin1());
    const QString whole = rows().value(id).value(QStringLiteral("TR_RASHOD"));
    EXPECT_NE(whole, stored);
    EXPECT_TRUE(book->IsKtrTarifValid(id.toLatin1(), whole.toLatin1()));

    // A third element of group 1 breaks it: the element is saved, the tariff stays.
    const int changes = state.ChangeCount;
    // A third share of 10 beside 60 and 40 makes 110 %. The box is a notice and not a refusal: the
    // element is stored and counted, and its ID is returned.
    ui.messages.expect(QStringLiteral("Сумма долей поставки группы \"1\" не равна 100%."));
    const QByteArray added = book->EditElement(TransportCalcBook::Add, id.toLatin1(), {},
                                               element(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("5")));
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(state.ChangeCount, changes + 1);
    // The old tariff is left standing but no longer counts as valid, since no tariff can be
    // derived from a broken group.
    EXPECT_EQ(rows().value(id).value(QStringLiteral("TR_RASHOD")), whole);
    EXPECT_FALSE(book->IsKtrTarifValid(id.toLatin1(), whole.toLatin1()));
    const Row a = rows().value(QString::fromLatin1(added));
    // The caller set none of these in its element() call; the book links the element to its
    // calculation and copies number and region from the header.
    EXPECT_EQ(a.value(QStringLiteral("DED")), id);
    EXPECT_EQ(a.value(QStringLiteral("VID")), QStringLiteral("А"));
    EXPECT_EQ(a.value(QStringLiteral("KOEFF_PER")), QStringLiteral("1"));
    EXPECT_EQ(a.value(QStringLiteral("KTR")), QStringLiteral("1"));
    EXPECT_EQ(a.value(QStringLiteral("RAYON")), region(0));

    // Its delete makes the group whole again; the tariff is stored.
    ASSERT_TRUE(book->DeleteElement(id.toLatin1(), added));
    // With the extra element gone the shares are 60 and 40 again, and the recomputed tariff is the
    // same text as before the addition.
    EXPECT_EQ(rows().value(id).value(QStringLiteral("TR_RASHOD")), whole);
    EXPECT_EQ(state.ChangeCount, changes + 2);
}

TEST_F(Book, AnElementOfACalculationForEveryRegionIsSavedForTheCurrentRegion)
{
    RegionState& regions = part<RegionState>();
    const QByteArray id = book->EditKtr(TransportCalcBook::Add, {}, header(QStringLiteral("9"), QStringLiteral("*")));
    ASSERT_FALSE(id.isEmpty());
    const QByteArray e = book->EditElement(TransportCalcBook::Add, id, {},
                                           element(QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("7.5")));
    const Row r = rows().value(QString::fromLatin1(e));
    // The calculation is stored under "*", but an element needs a real region for its prices, so
    // it takes both codes from the current one.
    EXPECT_EQ(r.value(QStringLiteral("RAYON")), regions.CurRayon.RAYON.trimmed());
    EXPECT_EQ(r.value(QStringLiteral("RAYON_X")), regions.CurRayon.RAYON_X.trimmed());
    // A single element with a share of 100 % passes its tariff on unchanged: 7.5 × 100 % is stored
    // as 7.5.
    EXPECT_EQ(rows().value(QString::fromLatin1(id)).value(QStringLiteral("TR_RASHOD")), QStringLiteral("7.5"));
}

TEST_F(Book, APastedElementTakesItsNewCalculationsHeaderAndNoTariff)
{
    MainWindowState& state = part<MainWindowState>();
    const QString from = calc(QStringLiteral("1"), region(0));
    const QString to = calc(QStringLiteral("3"), region(1));
    const Row source = below(from).first();
    book->CopyElement(source.value(QStringLiteral("ID")).toLatin1());
    ASSERT_TRUE(book->ElementCopied());
    const int changes = state.ChangeCount;
    // The expected text is just the end of the message; the group number in front of it depends on
    // the element copied. The target's groups are whole, so an additional share breaks one.
    ui.messages.expect(QStringLiteral("не равна 100%."));
    const QByteArray id = book->PasteElement(to.toLatin1());
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(state.ChangeCount, changes + 1);
    const Row pasted = rows().value(QString::fromLatin1(id));
    const Row target = rows().value(to);
    // These five fields describe the calculation, so they come from the target. The ones in the
    // next loop describe the carriage and stay as copied.
    for (const char* f : {"KTR", "RAYON", "RAYON_X", "REP_NORM", "CLASS"})
        EXPECT_EQ(pasted.value(QLatin1String(f)), target.value(QLatin1String(f))) << f;
    for (const char* f : {"NAIM", "GROUP", "DOLYA_POST", "DISTANCE", "KOD_PEREV", "C3"})
        EXPECT_EQ(pasted.value(QLatin1String(f)), source.value(QLatin1String(f))) << f;
    // The tariff is reset to "0." because it was worked out for another region, although C3 comes
    // along with the copy.
    EXPECT_EQ(pasted.value(QStringLiteral("TR_RASHOD")), QStringLiteral("0."));
    EXPECT_EQ(pasted.value(QStringLiteral("DED")), to);
}

// A copied calculation must keep its elements by content, not by the ID they hung under. After the
// deletion that ID is given to another calculation, and a paste that looked the elements up by ID
// would find none.
TEST_F(Book, APasteAfterAFreedKeyCopiesTheCopiedElements)
{
    const QString copied = calc(QStringLiteral("2"), region(0));
    const Rows elements = below(copied);
    book->CopyKtr(copied.toLatin1());
    // The field name is accepted with spaces around it and in lower case.
    EXPECT_EQ(book->GetCopiedValue(QStringLiteral(" ktr ")), QStringLiteral("2"));
    ASSERT_TRUE(book->DeleteKtr(copied.toLatin1()));
    // The freed key goes to a new calculation without elements.
    ASSERT_EQ(book->EditKtr(TransportCalcBook::Add, {}, header(QStringLiteral("8"), region(2))), copied.toLatin1());
    const QByteArray pasted = book->EditKtr(TransportCalcBook::Paste, {}, header(QStringLiteral("2"), region(3)));
    ASSERT_FALSE(pasted.isEmpty());
    const Rows now = below(QString::fromLatin1(pasted));
    ASSERT_EQ(now.size(), elements.size());
    // The pasted elements have new IDs, so the two sets are compared as sorted texts of name and
    // tariff.
    QStringList names, was;
    for (const Row& r : now) {
        names << r.value(QStringLiteral("NAIM")) + r.value(QStringLiteral("TR_RASHOD"));
        EXPECT_EQ(r.value(QStringLiteral("RAYON")), region(3));
        EXPECT_EQ(r.value(QStringLiteral("KTR")), QStringLiteral("2"));
    }
    for (const Row& r : elements)
        was << r.value(QStringLiteral("NAIM")) + r.value(QStringLiteral("TR_RASHOD"));
    names.sort();
    was.sort();
    EXPECT_EQ(names, was);
    EXPECT_TRUE(below(copied).isEmpty());
    // The elements keep their tariffs, but the pasted calculation itself starts without one.
    EXPECT_EQ(rows().value(QString::fromLatin1(pasted)).value(QStringLiteral("TR_RASHOD")), QString());
}

TEST_F(Book, ABookWithoutFreeKeysRefusesTheAppend)
{
    MainWindowState& state = part<MainWindowState>();
    book->Close();
    // A book whose IDs are one digit wide, every key taken.
    QList<dbf::FieldDef> fields;
    // The table has the fields of the schema with ID cut to one character, so the keys 1 to 9 are
    // all there are. The nine rows below use them up, and a key of two digits would not fit.
    for (const schema::Field& f : schema::table(schema::TableId::Ktr).fields)
        fields.append({QString::fromLatin1(f.name), 'C', f.name == "ID" ? 1 : f.width, 0, 0});
    dbf::deleteTableFiles(ktr());
    dbf::createTable(ktr(), fields);
    {
        auto plain = OpenPlainTable(ktr());
        dbf::Table& t = *plain;
        for (int i = 1; i <= 9; ++i) {
            t.Append();
            t.FieldByName(u"ID").SetAsString(QByteArray::number(i));
            // SetAsString takes bytes as they are stored, so the Cyrillic letter has to be
            // converted to the table's OEM code page first.
            t.FieldByName(u"VID").SetAsString(CodePage::toOem(u"И"));
            t.FieldByName(u"KTR").SetAsString(QByteArray::number(i));
            t.Post();
        }
        t.Close();
    }
    ASSERT_TRUE(book->OpenKtr());
    const FileBytes before = snapshot();
    const int changes = state.ChangeCount;
    ui.messages.expect(QStringLiteral("Ошибка при генерации ID!"));
    // The refusal is an empty ID after the box. Neither the files nor the change counter may have
    // moved.
    EXPECT_TRUE(book->EditKtr(TransportCalcBook::Add, {}, header(QStringLiteral("10"), QStringLiteral("*"))).isEmpty());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(state.ChangeCount, changes);
}

// Runs each command with its writes failing in turn and then undoes the attempt that went through.
// Because the book is restored after each command, all of them can be written against the same
// starting state.
TEST_F(Book, EachCommandPutsEveryWriteBackWhenOneFails)
{
    MainWindowState& state = part<MainWindowState>();
    ui.messages.onUnexpected = [](const QString&) {};
    const QString id = calc(QStringLiteral("1"), region(0));
    const QString other = calc(QStringLiteral("2"), region(1));
    const QByteArray elementId = below(id).firstKey().toLatin1();
    // The element and the whole calculation are copied once, before the loop. The two copies exist
    // side by side and must outlast the closing and reopening of the book between the commands.
    book->CopyElement(elementId);
    book->CopyKtr(id.toLatin1());
    struct Command {
        const char* what;
        std::function<bool()> run;
    };
    const Command commands[] = {
        {"add",
         [&] { return !book->EditKtr(TransportCalcBook::Add, {}, header(QStringLiteral("7"), region(0))).isEmpty(); }},
        {"edit",
         [&] {
             return !book->EditKtr(TransportCalcBook::Edit, id.toLatin1(), header(QStringLiteral("12"), region(0)))
                         .isEmpty();
         }},
        {"paste",
         [&] {
             return !book->EditKtr(TransportCalcBook::Paste, {}, header(QStringLiteral("7"), region(2))).isEmpty();
         }},
        {"delete", [&] { return book->DeleteKtr(other.toLatin1()); }},
        {"add element",
         [&] {
             return !book->EditElement(TransportCalcBook::Add, id.toLatin1(), {},
                                       element(QStringLiteral("5"), QStringLiteral("100"), QStringLiteral("3")))
                         .isEmpty();
         }},
        {"edit element",
         [&] {
             return !book->EditElement(TransportCalcBook::Edit, id.toLatin1(), elementId,
                                       element(QStringLiteral("1"), QStringLiteral("60"), QStringLiteral("3")))
                         .isEmpty();
         }},
        {"paste element", [&] { return !book->PasteElement(other.toLatin1()).isEmpty(); }},
        {"delete element", [&] { return book->DeleteElement(id.toLatin1(), elementId); }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.what);
        const FileBytes before = snapshot();
        const int counted = state.ChangeCount;
        testing_support::failEachWrite([this] { return snapshot(); },
                                       [&] {
                                           const bool done = c.run();
                                           // Checked for failed attempts too: they must not count
                                           // as changes.
                                           EXPECT_EQ(state.ChangeCount, counted + (done ? 1 : 0));
                                           return done;
                                       });
        // Undo puts the book back as it was before the command.
        book->Close();
        undo->UndoItem1Click();
        EXPECT_EQ(snapshot(), before);
        // The next command, and its failing attempts, need an open book.
        ASSERT_TRUE(book->OpenKtr());
    }
}

TEST_F(Book, OpeningMakesTheFolderAndTheTablesFromTheirTemplates)
{
    MainWindowState& state = part<MainWindowState>();
    book->Close();
    const QString folder = QFileInfo(ktr()).absolutePath();
    // With the folder gone all three tables are missing, and opening has to make the folder before
    // it can fill it from the templates.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // One box names all the missing tables, in the plural. With a single table missing the wording
    // is singular, as further down.
    ui.messages.expect(
        QStringLiteral("Не найдены таблицы:\n") + ktr() + u'\n' + state.Base.File(schema::TableId::Nadbavki).str() +
        u'\n' + state.Base.File(schema::TableId::Perevozka).str() + QStringLiteral("\nОни будут созданы пустыми."));
    ASSERT_TRUE(book->OpenKtr());
    for (schema::TableId id : {schema::TableId::Ktr, schema::TableId::Nadbavki, schema::TableId::Perevozka})
        EXPECT_TRUE(QFileInfo::exists(state.Base.File(id).str()));
    EXPECT_EQ(book->Table().IndexDefs().size(), 4);
    EXPECT_TRUE(book->Table().IsEmpty());
    // An empty book starts at 1 for the number and for the ID alike.
    EXPECT_EQ(book->GetNewKtr(), QStringLiteral("1"));
    const QByteArray id = book->EditKtr(TransportCalcBook::Add, {}, header(QStringLiteral("1"), QStringLiteral("*")));
    EXPECT_EQ(id, "1");

    // A missing template ends the opening with its box.
    book->Close();
    QFile::remove(state.Base.File(schema::TableId::Perevozka).str());
    // The table and its template are both removed. The opening first announces that the table will
    // be made empty, then reports the template it cannot find, and fails.
    const QString shablon = OpenBase::TemplateFile(schema::TableId::Perevozka).str();
    QFile::remove(shablon);
    ui.messages.expect(QStringLiteral("Не найдена таблица:\n") + state.Base.File(schema::TableId::Perevozka).str() +
                       QStringLiteral("\nОна будет создана пустой."));
    ui.messages.expect(QStringLiteral("Не найден файл: ") + shablon);
    EXPECT_FALSE(book->OpenKtr());
}

TEST_F(Book, ABookWhoseTableIsGoneSaysSoBeforeItOpensEmpty)
{
    calc(QStringLiteral("1"), region(0));
    book->Close();
    // Makes sure that the book had contents, so that the empty one after the opening really is a
    // new table.
    ASSERT_FALSE(rows().isEmpty());
    dbf::deleteTableFiles(ktr());
    ui.messages.expect(QStringLiteral("Не найдена таблица:\n") + ktr() + QStringLiteral("\nОна будет создана пустой."));
    ASSERT_TRUE(book->OpenKtr());
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(book->Table().IsEmpty());
    // Found again, it opens without a word.
    book->Close();
    // The table exists by now, though it has no rows. What matters for the notice is a missing
    // file and not an empty one, so the number of boxes stays at 1.
    ASSERT_TRUE(book->OpenKtr());
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

TEST_F(Book, ABookThatCannotBeReadIsNoTakenNumber)
{
    book->Close();
    ASSERT_TRUE(testing_support::writeFile(ktr(), "not a table"));
    bool readable = true;
    // An empty expected text stands for whatever message the failed opening shows; the wording
    // does not matter to this test.
    ui.messages.expect(QString());
    // The function returns false both for a taken number and for a book it cannot read. The last
    // argument separates the two, so a caller does not report a duplicate that was never found.
    EXPECT_FALSE(book->CheckUniqueKtr({}, QStringLiteral("*"), QStringLiteral("1"), TransportCalcBook::Add, &readable));
    EXPECT_FALSE(readable) << "the header dialog then says only the opening's reason";
    EXPECT_EQ(book->GetNewKtr(), QString());
}

TEST_F(Book, AnOlderBookGetsTheTwoFieldsOfTheCarriageNorm)
{
    book->Close();
    QList<dbf::FieldDef> fields;
    // Leaves out the fields the schema marks as optional, which gives a table as it was before
    // those fields existed.
    for (const schema::Field& f : schema::table(schema::TableId::Ktr).fields)
        if (!f.optional)
            fields.append({QString::fromLatin1(f.name), 'C', f.width, 0, 0});
    dbf::deleteTableFiles(ktr());
    dbf::createTable(ktr(), fields);
    ASSERT_TRUE(book->OpenKtr());
    // The table was created without these two fields, so a width for them shows that opening the
    // book has added them.
    EXPECT_EQ(book->Width("SELECT_PER"), 1);
    EXPECT_EQ(book->Width("KOEFF_PER"), 10);
}

// The representative of a header: the codes of the base by their kind, and
// the cargo class from the material's row of the materials price file.
class Representative : public Book {
protected:
    // The printable code of the first planned position of a price kind.
    QString code(char priceKind) const
    {
        // Returns the first position of the kind, so repeated calls in a test speak of the same
        // one. If there is none the test fails here, and the empty code that follows does not pass
        // for a result.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == priceKind)
                return p.code;
        ADD_FAILURE() << "no position of kind " << priceKind;
        return {};
    }
    QByteArray key(const QString& printable) const
    {
        // An empty key means that the plan has no such code. missingMaterial() relies on this to
        // find a free one.
        for (const basegen::Position& p : plan.positions)
            if (p.code == printable)
                return p.key;
        return {};
    }
    // A well-formed material code the base does not hold.
    QString missingMaterial() const
    {
        const QString c = code('c');
        // Keeps the code up to and including its last hyphen and tries four-digit endings from
        // 9999 down: from С101-0001 the first candidate would be С101-9999. The result is well
        // formed, so a refusal can only be about its absence.
        const QString head = c.left(c.lastIndexOf(u'-') + 1);
        for (int n = 9999; n > 0; --n) {
            const QString candidate = head + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
            if (key(candidate).isEmpty())
                return candidate;
        }
        return {};
    }
    void setClass(const QString& printable, const QString& cls)
    {
        // The ten-character key is cut into pieces of 1, 3, 3 and 3 characters, one for each field
        // of the index used for the search.
        const QByteArray k = key(printable);
        dbf::Table& c = *part<MainWindowState>().PriceTables[0]; // z_poz_c
        // FindKey searches by the index in force, so the tag has to be set before the call.
        TagScope tag(c, QStringLiteral("TSTP_IND"));
        ASSERT_TRUE(c.FindKey({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}));
        c.Edit();
        c.FieldByName("CLASS").SetAsText(cls);
        c.Post();
    }
};

TEST_F(Representative, TheCodeIsCheckedAgainstTheBase)
{
    const QString material = code('c');
    const QString missing = missingMaterial();
    ASSERT_FALSE(missing.isEmpty());
    // The accepted cases show that a lower-case first letter and spaces around the code do no
    // harm. The refusals go from an empty code through a malformed and an absent one to codes that
    // exist but are not materials.
    const struct {
        QString code;
        QString refusal; // empty: accepted
    } cases[] = {
        {material, {}},
        {material.left(1).toLower() + material.mid(1), {}},
        {QStringLiteral("  ") + material + QStringLiteral(" "), {}},
        {QStringLiteral("   "), QStringLiteral("Не задан код ресурса представителя!")},
        {QStringLiteral("С\"1"), QStringLiteral("Код ресурса представителя С\"1 задан неправильно!")},
        {missing, QStringLiteral("Код ресурса представителя ") + missing + QStringLiteral(" не найден в НБ!")},
        {code('x'), QStringLiteral("Ресурс представитель не является материалом!")},
        {code('p'), QStringLiteral("Ресурс представитель не является материалом!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // Boxes pile up over the whole test, so each case compares with the count before it: one
        // more for a refusal, none for an accepted code.
        const qsizetype shown = ui.messages.shown().size();
        if (!c.refusal.isEmpty())
            ui.messages.expect(c.refusal);
        EXPECT_EQ(book->CheckKodPredstavitel(c.code, QStringLiteral("Транспортная калькуляция")), c.refusal.isEmpty());
        ASSERT_EQ(ui.messages.shown().size(), shown + (c.refusal.isEmpty() ? 0 : 1));
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(ui.messages.shown().last().text, c.refusal);
            EXPECT_EQ(ui.messages.shown().last().caption, QStringLiteral("Транспортная калькуляция"));
        }
    }
}

TEST_F(Representative, TheCargoClassComesFromTheMaterialsRow)
{
    const QString material = code('c');
    // Given a known value, so that the class returned is seen to come from the price file's row.
    setClass(material, QStringLiteral("3"));
    const QString missing = missingMaterial();
    // An empty code or one the base lacks gives an empty class without any box, although
    // CheckKodPredstavitel refuses both with a message. A code that exists but is no material
    // brings the box here as well.
    const struct {
        QString code;
        QString cls;
        QString box; // empty: none
    } cases[] = {
        {material, QStringLiteral("3"), {}},
        {material.left(1).toLower() + material.mid(1), QStringLiteral("3"), {}},
        {QString(), QString(), {}},
        {missing, QString(), {}},
        {code('x'), QString(), QStringLiteral("Ресурс представитель не является материалом!")},
        {code('p'), QString(), QStringLiteral("Ресурс представитель не является материалом!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        const qsizetype shown = ui.messages.shown().size();
        if (!c.box.isEmpty())
            ui.messages.expect(c.box);
        EXPECT_EQ(book->GetPredstavitelClass(c.code), c.cls);
        ASSERT_EQ(ui.messages.shown().size(), shown + (c.box.isEmpty() ? 0 : 1));
        if (!c.box.isEmpty()) {
            EXPECT_EQ(ui.messages.shown().last().caption, QStringLiteral("Элемент транспортной схемы"));
        }
    }
}

TEST_F(Representative, WithoutTheMaterialsPriceFileTheClassIsEmptyAfterTheBox)
{
    // Closing the open price table makes the lookup fail in reading. The code itself is a good
    // material, so the box can only come from the file.
    part<MainWindowState>().PriceTables[0]->Close();
    ui.messages.expect(QStringLiteral("Ошибка при чтении Z_poz_c.dbf"));
    EXPECT_EQ(book->GetPredstavitelClass(code('c')), QString());
}

} // namespace
