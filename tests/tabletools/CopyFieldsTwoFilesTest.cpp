// "Копирование значений полей из одного файла в другой" without its window,
// on demo base G and planted files: the ROST/no-ROST matrix of source and
// target (the target's rows read back, worked by hand), the zero-only mode
// as a table of target texts, overwrite, No, each write failed in turn, a
// value a number cannot take, a file of the base as one undo step.

#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/FailEachWrite.h"
#include "support/UndoDemoFixture.h"
#include "tabletools/PlantedDbf.h"
#include "tabletools/TCopyFieldsTwoFiles.h"

#include <gtest/gtest.h>

namespace {

using namespace planted;
using testing_support::readFile;

// rost may be nullptr only in a file planted without ROST, because plantRows reads it just when
// that field exists.
struct CopyRow {
    QByteArray key;
    const char* rost; // nullptr: the file has no ROST
    const char* value;
};

// The copied field is eight wide; type 'N' gives it two decimals, other types none. Rows are
// appended in list order, which values() later reads back.
void plantRows(const QString& path, const QList<CopyRow>& rows, bool rost, const char* field = "PRICE", char type = 'C')
{
    QList<dbf::FieldDef> fields{{QStringLiteral("TIP"), 'C', 1},
                                {QStringLiteral("SBOR"), 'C', 3},
                                {QStringLiteral("TABL"), 'C', 3},
                                {QStringLiteral("POZ"), 'C', 3}};
    if (rost)
        fields << dbf::FieldDef{QStringLiteral("ROST"), 'C', 1};
    fields << dbf::FieldDef{QString::fromLatin1(field), type, 8, type == 'N' ? 2 : 0};
    dbf::createTable(path, fields);
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const CopyRow& r : rows) {
        t.Append();
        t.FieldByName("TIP").SetAsString(r.key.mid(0, 1));
        t.FieldByName("SBOR").SetAsString(r.key.mid(1, 3));
        t.FieldByName("TABL").SetAsString(r.key.mid(4, 3));
        t.FieldByName("POZ").SetAsString(r.key.mid(7, 3));
        if (rost)
            t.FieldByName("ROST").SetAsString(CodePage::toOem(u8(r.rost)));
        if (type == 'N')
            t.FieldByName(field).SetAsFloat(QByteArray(r.value).toDouble());
        else
            t.FieldByName(field).SetAsString(r.value);
        t.Post();
    }
    t.Close();
}

// Walks the records in file order and gives one entry a row. A blank field becomes an empty string
// rather than being left out, so expected lists show untouched rows too.
QStringList values(const QString& path, const char* field = "PRICE")
{
    QStringList out;
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        out << QString::fromLatin1(t.FieldByName(field).AsString().trimmed());
    t.Close();
    return out;
}

class CopyFieldsTwoFiles : public testing_support::UndoDemoFixture {
protected:
    // Only the paths are set here. Each test plants both files itself, because the presence of
    // ROST and the type of the field change from case to case.
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        source = files.file(QStringLiteral("source.dbf"));
        target = files.file(QStringLiteral("target.dbf"));
    }
    // Announces the question, answered Yes, and the closing message, so it fits only runs that go
    // through. Tests of a refusal or a failure call Copy themselves with their own messages.
    bool copy(bool overwrite, const char* targetField = "PRICE")
    {
        ui.messages.expect(u8("Копировать значения поля PRICE"), ui::MsgResult::Yes);
        ui.messages.expect(u8("Копирование полей закончено."));
        return TCopyFieldsTwoFiles(*form).Copy(
            {source, target, QStringLiteral("PRICE"), {QString::fromLatin1(targetField)}, overwrite});
    }
    testing_support::TempDir files;
    QString source, target;
};

} // namespace

TEST_F(CopyFieldsTwoFiles, TheGrowthLetterMatrixOfSourceAndTarget)
{
    // In "source only" the target takes the "А" row although "Б" stands first, and a key with "Б"
    // alone gives nothing. In "target only" the value 7 reaches "А" and "Б" but not "Г", since "В"
    // is missing between them. In "neither" the second of two equal target keys stays blank.
    const struct {
        const char* name;
        bool sourceRost;
        QList<CopyRow> source;
        bool targetRost;
        QList<CopyRow> target;
        QStringList written;
    } cases[] = {
        {"both: row by row",
         true,
         {{kE01, "А", "1"}, {kE01, "Б", "2"}},
         true,
         {{kE01, "Б", ""}, {kE01, "А", ""}, {kZ1000, "А", ""}},
         {"2", "1", ""}},
        {"source only: its base rows",
         true,
         {{kE01, "Б", "2"}, {kE01, "А", "1"}, {kZ1000, "Б", "9"}},
         false,
         {{kE01, nullptr, ""}, {kZ1000, nullptr, ""}},
         {"1", ""}},
        {"target only: А, Б and no further than a gap",
         false,
         {{kE01, nullptr, "7"}},
         true,
         {{kE01, "А", ""}, {kE01, "Б", ""}, {kE01, "Г", ""}, {kZ1000, "А", ""}},
         {"7", "7", "", ""}},
        {"neither: by the key, the first of equal keys",
         false,
         {{kZ1000, nullptr, "5"}},
         false,
         {{kZ1000, nullptr, ""}, {kZ1000, nullptr, ""}, {kE01, nullptr, ""}},
         {"5", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are made anew, so neither the rows nor the ROST layout of the case before can
        // reach this one.
        QFile::remove(source);
        QFile::remove(target);
        plantRows(source, c.source, c.sourceRost);
        plantRows(target, c.target, c.targetRost);
        EXPECT_TRUE(copy(true));
        EXPECT_EQ(values(target), c.written);
    }
}

TEST_F(CopyFieldsTwoFiles, WithoutOverwriteOnlyZeroTextsAreReplaced)
{
    // A text counts as zero when no other number is read from it: "abc" and the empty text are
    // replaced like "0.000". "0,5" stays, so a decimal comma must not cut it down to zero.
    const struct {
        const char* text;
        bool replaced;
    } cases[] = {{"0", true},    {"", true},       {"abc", true}, {"0.000", true},
                 {"0,5", false}, {"12.75", false}, {"-3", false}};
    EXPECT_TRUE(TCopyFieldsTwoFiles::IsZero(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QFile::remove(source);
        QFile::remove(target);
        plantRows(source, {{kE01, nullptr, "42"}}, false);
        plantRows(target, {{kE01, nullptr, c.text}}, false);
        EXPECT_TRUE(copy(false));
        // A replaced row shows the 42 of the source; a kept one must show its own text unchanged,
        // not a reformatted number.
        EXPECT_EQ(values(target), QStringList{c.replaced ? QStringLiteral("42") : QString::fromLatin1(c.text)});
    }
    // Overwrite: a zero too.
    QFile::remove(source);
    QFile::remove(target);
    plantRows(source, {{kE01, nullptr, "0"}}, false);
    plantRows(target, {{kE01, nullptr, "12.75"}}, false);
    EXPECT_TRUE(copy(true));
    EXPECT_EQ(values(target), QStringList{"0"});
}

TEST_F(CopyFieldsTwoFiles, NoAFailureAndAValueANumberCannotTakeLeaveTheTarget)
{
    // The rows stand in opposite order in the two files. The first target row can take 3, and the
    // second then meets "abc", so the failure comes when one row has already been written.
    plantRows(source, {{kE01, nullptr, "abc"}, {kZ1000, nullptr, "3"}}, false);
    plantRows(target, {{kZ1000, nullptr, "0"}, {kE01, nullptr, "0"}}, false, "SUM", 'N');
    const QByteArray before = readFile(target);
    // After No there is neither a copy nor a closing message, so only the question is announced.
    ui.messages.expect(u8("Копировать значения поля PRICE"), ui::MsgResult::No);
    EXPECT_FALSE(
        TCopyFieldsTwoFiles(*form).Copy({source, target, QStringLiteral("PRICE"), {QStringLiteral("SUM")}, true}));
    EXPECT_EQ(readFile(target), before);
    ui.messages.expect(u8("Копировать значения поля PRICE"), ui::MsgResult::Yes);
    ui.messages.expect(u8("не подходит для поля SUM"));
    EXPECT_FALSE(
        TCopyFieldsTwoFiles(*form).Copy({source, target, QStringLiteral("PRICE"), {QStringLiteral("SUM")}, true}));
    EXPECT_EQ(readFile(target), before) << "the row written before is put back too";

    QFile::remove(source);
    plantRows(source, {{kE01, nullptr, "1.5"}, {kZ1000, nullptr, "3"}}, false);
    // The failed runs report errors that are not announced one by one; the empty handler lets them
    // pass.
    ui.messages.onUnexpected = [](const QString&) {};
    // The first function gives the files that a failed run must leave unchanged, the second does
    // one copy and tells whether it succeeded.
    testing_support::failEachWrite(
        [&] {
            return testing_support::FileBytes{{target, readFile(target)}};
        },
        [&] {
            // Announced inside the function because every attempt asks the question again.
            ui.messages.expect(u8("Копировать значения поля"), ui::MsgResult::Yes);
            return TCopyFieldsTwoFiles(*form).Copy(
                {source, target, QStringLiteral("PRICE"), {QStringLiteral("SUM")}, true});
        });
    // In the target's own record order, with the two decimals of the numeric field. These values
    // show that the copy went through in the end.
    EXPECT_EQ(values(target, "SUM"), (QStringList{"3.00", "1.50"}));
}

TEST_F(CopyFieldsTwoFiles, AMemoFieldOfTheTargetIsNeverWrittenOver)
{
    plantRows(source, {{kE01, nullptr, ""}}, false); // an empty value clears a field of another type
    // The target's MEMO planted as a character field holding a block number,
    // then its type byte (descriptor 5, byte 11) made 'M'.
    plantRows(target, {{kE01, nullptr, "00000042"}}, false, "MEMO");
    QByteArray bytes = readFile(target);
    // With no ROST the copied field is the fifth, so its descriptor starts at 32 + 4 * 32 = 160.
    // Checking the name there makes sure that the byte changed next, at 171, is the type of this
    // field.
    ASSERT_EQ(bytes.mid(32 + 4 * 32, 4), "MEMO");
    bytes[32 + 4 * 32 + 11] = 'M';
    ASSERT_TRUE(testing_support::writeFile(target, bytes));
    ui.messages.expect(u8("Копировать значения поля PRICE"), ui::MsgResult::Yes);
    ui.messages.expect(u8("Поле MEMO имеет тип Memo: его значение не изменяется"));
    EXPECT_FALSE(
        TCopyFieldsTwoFiles(*form).Copy({source, target, QStringLiteral("PRICE"), {QStringLiteral("MEMO")}, true}));
    // Compared with the patched bytes, so the block number is still in its place and no other byte
    // has moved.
    EXPECT_EQ(readFile(target), bytes);
}

TEST_F(CopyFieldsTwoFiles, ATargetOfTheBaseIsOneUndoStepAndNothingWithoutASourceField)
{
    // No message is announced and neither file exists yet: an empty source field has to end the
    // call without a question.
    EXPECT_FALSE(TCopyFieldsTwoFiles(*form).Copy({source, target, QString(), {QStringLiteral("PRICE")}, true}));
    // The target now lies in the folder of the open base, which is what makes the copy an undo
    // step.
    target = StoredPath::resolve(part<MainWindowState>().Install.PathNB) + QStringLiteral("target.dbf");
    plantRows(source, {{kE01, nullptr, "8"}}, false);
    plantRows(target, {{kE01, nullptr, ""}}, false);
    const QByteArray before = readFile(target);
    EXPECT_TRUE(copy(true));
    EXPECT_EQ(values(target), QStringList{"8"});
    EXPECT_EQ(view.texts.value("UndoItem1"), u8("Отменить: Копирование значений полей из одного файла в другой"));
    undo->UndoItem1Click();
    EXPECT_EQ(readFile(target), before);
}
