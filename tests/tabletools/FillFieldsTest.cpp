// "Заполнение полей" without its window: the "Треугольники" fill puts 0x11
// over the whole width of each ticked character field and clears a number;
// a typed value is stored in OEM with "DOS" and as typed with "Windows"; an
// empty value blanks; No writes nothing; each write failed in turn leaves a
// file outside the base byte for byte; a value a number cannot take leaves
// it too; a file of the base is one undo step; a file without records.

#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/FailEachWrite.h"
#include "support/UndoDemoFixture.h"
#include "tabletools/TFillFields.h"

#include <gtest/gtest.h>

namespace {

using testing_support::readFile;
using testing_support::u8;

// NAME C5, CODE C3, SUM N8.2: three records.
void plant(const QString& path, int records = 3)
{
    dbf::createTable(
        path, {{QStringLiteral("NAME"), 'C', 5}, {QStringLiteral("CODE"), 'C', 3}, {QStringLiteral("SUM"), 'N', 8, 2}});
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (int i = 0; i < records; ++i) {
        t.Append();
        t.FieldByName("NAME").SetAsString("n" + QByteArray::number(i));
        t.FieldByName("CODE").SetAsString("c" + QByteArray::number(i));
        t.FieldByName("SUM").SetAsFloat(i + 0.5);
        t.Post();
    }
    t.Close();
}

// Each record's bytes of a field as the table layer reads them (trailing
// blanks and a number's leading ones dropped).
QList<QByteArray> column(const QString& path, const char* field)
{
    QList<QByteArray> out;
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        out << QByteArray(t.FieldByName(field).Bytes().data(), t.FieldByName(field).Bytes().size());
    t.Close();
    return out;
}

class FillFields : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        path = files.file(QStringLiteral("planted.dbf"));
        plant(path);
    }
    bool fill(const FillFieldsRequest& r, ui::MsgResult answer = ui::MsgResult::Yes)
    {
        ui.messages.expect(u8("Заполнить значением"), answer);
        if (answer == ui::MsgResult::Yes)
            ui.messages.expect(u8("Заполнение полей закончено."));
        return TFillFields(*form).Fill(r);
    }
    testing_support::TempDir files;
    QString path;
};

} // namespace

TEST_F(FillFields, TrianglesFillEachTickedFieldOverItsWidth)
{
    const QList<QByteArray> codes = column(path, "CODE");
    EXPECT_TRUE(fill({path, {QStringLiteral("NAME"), QStringLiteral("SUM")}, true, {}, true}));
    EXPECT_EQ(column(path, "NAME"), QList<QByteArray>(3, QByteArray(5, '\x11')));
    EXPECT_EQ(column(path, "CODE"), codes) << "an unticked field stays";
    for (const QByteArray& sum : column(path, "SUM"))
        EXPECT_EQ(sum.trimmed(), QByteArray()) << "a number is cleared";
}

TEST_F(FillFields, ATypedValueInTheCodePageChosen)
{
    const struct {
        const char* name;
        const char* text;
        bool dos;
        QByteArray stored;
    } cases[] = {
        {"DOS: OEM", "Ящик", true, QByteArray("\x9F\xE9\xA8\xAA")},
        {"Windows: as typed", "Ящик", false, QByteArray("\xDF\xF9\xE8\xEA")},
        {"empty: blanks", "", true, QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(fill({path, {QStringLiteral("NAME")}, false, u8(c.text), c.dos}));
        EXPECT_EQ(column(path, "NAME"), QList<QByteArray>(3, c.stored));
    }
    EXPECT_TRUE(fill({path, {QStringLiteral("SUM")}, false, QStringLiteral("12.25"), true}));
    EXPECT_EQ(column(path, "SUM"), QList<QByteArray>(3, QByteArray("12.25")));
}

TEST_F(FillFields, NoAFailureAndAValueANumberCannotTakeLeaveTheFile)
{
    const QByteArray before = readFile(path);
    EXPECT_FALSE(fill({path, {QStringLiteral("NAME")}, true, {}, true}, ui::MsgResult::No));
    EXPECT_EQ(readFile(path), before);

    ui.messages.expect(u8("Заполнить значением"), ui::MsgResult::Yes);
    ui.messages.expect(u8("не подходит для поля SUM"));
    EXPECT_FALSE(TFillFields(*form).Fill(
        {path, {QStringLiteral("NAME"), QStringLiteral("SUM")}, false, QStringLiteral("abc"), true}));
    EXPECT_EQ(readFile(path), before) << "the names of the records before are not kept either";

    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite(
        [&] {
            return testing_support::FileBytes{{path, readFile(path)}};
        },
        [&] {
            ui.messages.expect(u8("Заполнить значением"), ui::MsgResult::Yes);
            return TFillFields(*form).Fill({path, {QStringLiteral("NAME")}, true, {}, true});
        });
    EXPECT_EQ(column(path, "NAME"), QList<QByteArray>(3, QByteArray(5, '\x11')));
}

TEST_F(FillFields, AFileOfTheBaseIsOneUndoStepAndAnEmptyFileIsDone)
{
    const QString inside = StoredPath::resolve(part<MainWindowState>().Install.PathNB) + QStringLiteral("planted.dbf");
    plant(inside);
    const QByteArray before = readFile(inside);
    EXPECT_TRUE(fill({inside, {QStringLiteral("CODE")}, true, {}, true}));
    EXPECT_EQ(column(inside, "CODE"), QList<QByteArray>(3, QByteArray(3, '\x11')));
    EXPECT_EQ(view.texts.value("UndoItem1"), u8("Отменить: Заполнение полей"));
    undo->UndoItem1Click();
    EXPECT_EQ(readFile(inside), before);

    const QString empty = files.file(QStringLiteral("empty.dbf"));
    plant(empty, 0);
    EXPECT_TRUE(fill({empty, {QStringLiteral("NAME")}, true, {}, true}));
}

TEST_F(FillFields, AMemoFieldIsNeverWrittenOver)
{
    // NAME C5, MEMO M10 (the number of a block in m.dbt, which is not there):
    // "ab" with block 42, "cd" without a memo.
    dbf::Header h;
    h.version = 0x83;
    h.recordCount = 2;
    h.fields = {{QStringLiteral("NAME"), 'C', 5}, {QStringLiteral("MEMO"), 'M', 10}};
    QByteArray bytes = dbf::buildHeader(h);
    bytes += QByteArray(" ab   0000000042 cd             \x1a", 33);
    const QString memo = files.file(QStringLiteral("m.dbf"));
    ASSERT_TRUE(testing_support::writeFile(memo, bytes));
    for (const bool triangles : {true, false}) {
        SCOPED_TRACE(triangles ? "triangles" : "an empty value");
        ui.messages.expect(u8("Заполнить значением"), ui::MsgResult::Yes);
        ui.messages.expect(u8("Поле MEMO имеет тип Memo: его значение не изменяется"));
        EXPECT_FALSE(
            TFillFields(*form).Fill({memo, {QStringLiteral("NAME"), QStringLiteral("MEMO")}, triangles, {}, true}));
        EXPECT_EQ(readFile(memo), bytes);
    }
    EXPECT_TRUE(fill({memo, {QStringLiteral("NAME")}, false, QStringLiteral("x"), true}));
    EXPECT_EQ(column(memo, "NAME"), QList<QByteArray>(2, "x"));
    EXPECT_EQ(column(memo, "MEMO"), (QList<QByteArray>{"0000000042", ""}));
}
