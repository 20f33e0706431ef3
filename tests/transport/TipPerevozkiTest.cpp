// TIP_Per.dbf of demo base G: made from its template, its ranges added,
// edited and deleted each as a step of its own, their codes split for the
// base kind.

#include "transport/TipPerevozki.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

#include "core/OpenBase.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/FailEachWrite.h"
#include "support/UndoDemoFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tip_perevozki_test {

using testing_support::FileBytes;
using testing_support::readFile;

// Prepares a closed TipPerevozki over the demo base, together with one material code and one
// machine code from the base's plan. Each test opens the table itself, because the first Open is
// what creates the file.
class KindsOfTransport : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the form that the table is built on and the plan searched
        // below belong to it.
        UndoDemoFixture::SetUp();
        table = std::make_unique<TipPerevozki>(*form);
        for (const basegen::Position& p : plan.positions) {
            // Keeps the first code of each price kind, 'c' for the material and 'x' for the
            // machine; the isEmpty test stops later positions from replacing it.
            if (p.priceKind == 'c' && material.isEmpty())
                material = p.code;
            if (p.priceKind == 'x' && machine.isEmpty())
                machine = p.code;
        }
    }
    void TearDown() override
    {
        // Released before the base fixture is torn down, since the table was built on that
        // fixture's form.
        table.reset();
        UndoDemoFixture::TearDown();
    }
    QString path() const { return part<MainWindowState>().Base.File(schema::TableId::TipPer).str(); }
    // The file's raw bytes, so comparing two snapshots also covers record order and header, not
    // just field values.
    FileBytes snapshot() const { return {{path(), readFile(path())}}; }
    // Builds a range the way a user's input is taken, through CheckDiapason, which fills r from
    // the two typed codes. The kind is the zero-based choice, with -1 for none chosen.
    TipPerevozki::Range range(const QString& from, const QString& to, int kind)
    {
        TipPerevozki::Range r;
        EXPECT_TRUE(table->CheckDiapason(from, to, kind, r));
        return r;
    }
    // The grid's three texts of each row, in the list's order.
    QList<QStringList> shown()
    {
        // Walks the whole table in index order and leaves the cursor past the last row, so a
        // caller that needs a certain row has to move to it again.
        QList<QStringList> rows;
        dbf::Table& t = table->Table();
        for (t.First(); !t.Eof(); t.Next())
            rows << QStringList{table->KodOt(t), table->KodDo(t), TipPerevozki::KindName(t)};
        return rows;
    }
    // Turns a zero-based place in the displayed order into a record number, which is what Edit and
    // Delete take. The two differ when rows were not added in index order. The cursor stays on the
    // row found.
    quint32 recnoOf(int row)
    {
        dbf::Table& t = table->Table();
        t.First();
        t.MoveBy(row);
        return t.RecNo();
    }

    std::unique_ptr<TipPerevozki> table;
    QString material, machine;
};

TEST_F(KindsOfTransport, ABaseWithoutTheTableGetsItsTemplateWithTheTag)
{
    // The demo base starts without this table, so the Open that follows has to make it from the
    // template.
    ASSERT_FALSE(QFile::exists(path()));
    ASSERT_TRUE(table->Open());
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(table->Table().IndexName(), QStringLiteral("TSTPOT_IND"));
    EXPECT_TRUE(table->Table().IsEmpty());

    // Without the table and its template: the box names the template.
    table->Close();
    // With the table gone but the template present, Open would simply create it again; the
    // template has to go as well to reach the failure.
    QFile::remove(path());
    const QString shablon = OpenBase::TemplateFile(schema::TableId::TipPer).str();
    ASSERT_TRUE(QFile::remove(shablon));
    ui.messages.expect(QStringLiteral("Файл с шаблоном для типов перевозки не найден:\n") + shablon);
    EXPECT_FALSE(table->Open());
    EXPECT_FALSE(table->IsOpen());
}

TEST_F(KindsOfTransport, RangesAreAddedEditedAndDeletedEachAsAStepOfItsOwn)
{
    MainWindowState& state = part<MainWindowState>();
    ASSERT_TRUE(table->Open());
    const FileBytes empty = snapshot();
    const int changes = state.ChangeCount;
    // The machine is added first and the material second, yet the list below shows the material
    // first: the index decides the order, not the order of adding.
    ASSERT_TRUE(table->Add(range(machine, machine, 3)));
    ASSERT_TRUE(table->Add(range(QStringLiteral(" ") + material, material + QStringLiteral("  "), 2)));
    EXPECT_EQ(state.ChangeCount, changes + 2);
    // Ordered by the first code; the codes typed with blanks are stored split.
    EXPECT_EQ(shown(), (QList<QStringList>{{material, material, QStringLiteral("Материал")},
                                           {machine, machine, QStringLiteral("Машина")}}));
    const FileBytes added = snapshot();
    {
        dbf::Table& t = table->Table();
        t.Last();
        // The last row is the machine range, added with choice 3. VID stores the choice plus one,
        // hence "4".
        EXPECT_EQ(t.FieldByName(u"VID").AsString(), QByteArray("4"));
    }
    // Row 0 is the material's range. It now runs from material to machine with choice 0, and it
    // keeps its place because its first code is unchanged.
    ASSERT_TRUE(table->Edit(recnoOf(0), range(material, machine, 0)));
    EXPECT_EQ(shown().value(0), (QStringList{material, machine, QStringLiteral("Ед. расценка")}));
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Изменение типа перевозки"));
    // Row 1 is the machine's own range, so the edited row is the one that remains.
    ASSERT_TRUE(table->Delete(recnoOf(1)));
    EXPECT_EQ(shown().size(), 1);
    EXPECT_EQ(state.ChangeCount, changes + 4);

    // Closed before undo puts the earlier contents of the file back.
    table->Close();
    undo->UndoItem1Click();
    undo->UndoItem1Click();
    // Undo runs backwards. The first two steps take back the delete and the edit, giving the bytes
    // saved after the two adds; the next two take back the adds.
    EXPECT_EQ(snapshot(), added);
    undo->UndoItem1Click();
    undo->UndoItem1Click();
    EXPECT_EQ(snapshot(), empty);
}

// Reading VID subtracts one: "2" gives index 1. Index -1 means no kind, and it is written as "0",
// which reads back as -1.
TEST_F(KindsOfTransport, AKindOfNoNameShowsEmptyAndAnUnchosenOneIsStoredAs0)
{
    ASSERT_TRUE(table->Open());
    ASSERT_TRUE(table->Add(range(material, material, -1)));
    dbf::Table& t = table->Table();
    t.First();
    EXPECT_EQ(t.FieldByName(u"VID").AsString(), QByteArray("0"));
    EXPECT_EQ(TipPerevozki::KindIndex(t), -1);
    EXPECT_EQ(TipPerevozki::KindName(t), QString());
    // A blank before the digit is ignored, while an empty or non-numeric text gives -1. "7" still
    // gives index 6 but has no name, so an index that is not -1 does not guarantee a caption.
    for (const auto& [vid, index] : {std::pair{"", -1}, std::pair{"7", 6}, std::pair{"x", -1}, std::pair{" 2", 1}}) {
        SCOPED_TRACE(vid);
        t.Edit();
        t.FieldByName(u"VID").SetAsString(vid);
        t.Post();
        EXPECT_EQ(TipPerevozki::KindIndex(t), index);
        EXPECT_EQ(TipPerevozki::KindName(t), index == 1 ? QStringLiteral("З/п основных раб.") : QString());
    }
}

// CheckDiapason looks at each code by itself and does not compare the two. A range running
// backwards is therefore accepted, while an empty last code or one that does not split refuses the
// whole range.
TEST_F(KindsOfTransport, ACodeThatDoesNotSplitIsRefusedAndRangesAreNotCompared)
{
    ASSERT_TRUE(table->Open());
    const struct {
        QString from, to;
        bool accepted;
    } cases[] = {
        {material, machine, true},
        {machine, material, true}, // its last code sorts before its first
        {QStringLiteral("  ") + material, material + QStringLiteral(" "), true},
        {QStringLiteral("С\"1"), material, false},
        {material, QString(), false},
        {QStringLiteral("абв"), QStringLiteral("абв"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.from + u'|' + c.to).toStdString());
        // An accepted range shows nothing, so a message is expected for the refused cases alone.
        if (!c.accepted)
            ui.messages.expect(QStringLiteral("Ошибка в задании диапазона кодов!"));
        TipPerevozki::Range r;
        EXPECT_EQ(table->CheckDiapason(c.from, c.to, 1, r), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(ui.messages.shown().last().caption, TipPerevozki::kRangeCaption);
        }
    }
    // The same range twice is two rows.
    ASSERT_TRUE(table->Add(range(material, material, 1)));
    ASSERT_TRUE(table->Add(range(material, material, 1)));
    EXPECT_EQ(shown().size(), 2);
}

// Runs add, edit and delete under failing writes and compares the file's bytes. The undo that
// follows each command must also return the file to its state before that command.
TEST_F(KindsOfTransport, EachWriteIsPutBackWhenOneFails)
{
    ASSERT_TRUE(table->Open());
    // Failed writes raise message boxes whose number and text are not the subject here, so
    // unexpected ones are let through.
    ui.messages.onUnexpected = [](const QString&) {};
    ASSERT_TRUE(table->Add(range(material, material, 2)));
    // Checked once in advance, so each repeated run of a command contains just the write itself.
    const TipPerevozki::Range machines = range(machine, machine, 3);
    const struct {
        const char* what;
        std::function<bool()> run;
    } commands[] = {
        {"add", [&] { return table->Add(machines); }},
        {"edit", [&] { return table->Edit(recnoOf(0), machines); }},
        {"delete", [&] { return table->Delete(recnoOf(0)); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        const FileBytes before = snapshot();
        testing_support::failEachWrite([this] { return snapshot(); }, c.run);
        table->Close();
        undo->UndoItem1Click();
        EXPECT_EQ(snapshot(), before);
        // The table was closed for the undo, and the next command needs it open to find its row.
        ASSERT_TRUE(table->Open());
    }
}

} // namespace tip_perevozki_test
