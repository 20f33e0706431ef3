// Correspondence lists of demo base G: a table created, described and
// deleted in the base folder as undo steps and in the shared SOOTETAL folder
// without one; names from typing and from a list taken only as bare file
// names; the coefficient KV_ packed and read back.

#include "priceimport/SootFileList.h"
#include "priceimport/TForm1FileSoot.h"

#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "platform/base/Exceptions.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "support/UndoDemoFixture.h"
#include "tools/BaseGenerator.h"
#include "tools/TableWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace testing_support;

namespace {

// One row of a list as the tests compare it. The defaulted equality covers both fields, so
// comparing two vectors of rows also checks the order and the number of rows.
struct ListRow {
    QString file, naim;
    bool operator==(const ListRow&) const = default;
};

// GoogleTest finds this overload through the argument's namespace and prints a row as
// "abc.dbf/text" when a comparison fails, instead of a dump of its bytes.
void PrintTo(const ListRow& r, std::ostream* os)
{
    *os << r.file.toStdString() << "/" << r.naim.toStdString();
}

class SootList : public UndoDemoFixture {
protected:
    void SetUp() override
    {
        // The paths below are read from the opened demo base, so the parent's set-up has to come
        // first.
        UndoDemoFixture::SetUp();
        base = part<MainWindowState>().Base.BaseFolder().str();
        shared = NativePath::fromNative(part<MainWindowState>().Base.DictFolder().str()).file(u"SOOTETAL").str();
        program = part<MainWindowState>().ProgramFolder;
        // Without a list on disk, the first creation has to make the list itself and enter the
        // base file in it before the new table.
        QFile::remove(in(base, "sootlist.dbf"));
        // The base file delivered with a base, not listed yet.
        basegen::createEmptyTable(in(base, "sootetal.dbf"), schema::table(schema::TableId::SootEtal).fields);
    }
    static QString in(const QString& folder, const char* name)
    {
        return NativePath::fromNative(folder).file(QString::fromLatin1(name)).str();
    }
    // The live rows of a list, read from the file.
    static std::vector<ListRow> rows(const QString& list)
    {
        std::vector<ListRow> out;
        WDbfFile::TablePtr t;
        // A list that cannot be opened gives no rows, so a missing list and an empty one look
        // alike here. A test that depends on the difference checks the file's existence itself.
        if (!WDbfFile().Open(t, list, 0))
            return out;
        for (t->First(); !t->Eof(); t->Next())
            out.push_back({t->FieldByName("FILE").AsText().trimmed(), t->FieldByName("NAIM").AsText().trimmed()});
        WDbfFile().Close(t);
        return out;
    }
    // The writers report a refusal as a value, while the step handed to RunSootWrite returns
    // nothing. A result with done unset is therefore rethrown as an exception carrying its
    // message, and the caller sees false.
    bool run(const QString& folder, const std::function<soot::Written()>& writer)
    {
        return TForm1FileSoot(*form).RunSootWrite(folder, QStringLiteral("Создать новый файл соответствия"), [&] {
            const soot::Written w = writer();
            if (!w.done)
                throw EBaseLocExcept(w.message);
        });
    }
    QString base, shared, program;
};

TEST_F(SootList, TypedNamesAndListedNamesAreTakenOnlyAsBareFileNames)
{
    const struct {
        const char* typed;
        const char* name; // nullptr: refused
    } cases[] = {
        {"abc", "abc.dbf"},       {"abc.dbf", "abc.dbf"}, {"  Abc.DBF ", "Abc.DBF"}, {"..\\x", nullptr},
        {"a/b", nullptr},         {"a\\b", nullptr},      {"..", nullptr},           {"C:x", nullptr},
        {"/etc/passwd", nullptr}, {"", nullptr},          {"   ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QString> name = soot::TypedTableName(QString::fromUtf8(c.typed));
        // Fatal on a mismatch, because the optional is dereferenced below whenever a name is
        // expected.
        ASSERT_EQ(name.has_value(), c.name != nullptr);
        if (c.name) {
            EXPECT_EQ(*name, QString::fromUtf8(c.name));
        }
        // A name read from a list has to pass or fail exactly as the typed one does, since a list
        // may hold text that nobody typed through the check.
        EXPECT_EQ(soot::ListedPath(base, QString::fromUtf8(c.typed)).has_value(), c.name != nullptr);
    }
}

TEST_F(SootList, KoefIsStoredAsItsShortestTextPackedAndABlankReadsZeroMarked)
{
    const TCommonDLL& dll = *part<MainWindowState>().CommonDll;
    // Two characters go into one packed byte, so a field of 8 bytes unpacks to 16 characters.
    const int width = 8; // KV_ of the template: 16 digits
    const struct {
        long double value;
        const char* text; // the unpacked text, trimmed
    } written[] = {
        {1.5L, "1.5"}, {0, ""}, {2.25L, "2.25"}, {10, "10"}, {0.1234567L, "0.1234567"}, {1.23456789L, "1.2345679"}};
    // Zero is stored as a blank field, and a long fraction is rounded to fit: 1.23456789 comes
    // back as "1.2345679", eight significant digits. The expected text is padded to 16 characters
    // because unpacking returns the full width.
    for (const auto& c : written) {
        SCOPED_TRACE(c.text);
        const QByteArray packed = soot::PackKoef(dll, c.value, width);
        EXPECT_EQ(packed.size(), width);
        EXPECT_EQ(dll.Upacks_r(packed, 2 * width), QByteArray(c.text).leftJustified(2 * width, ' '));
    }
    const struct {
        const char* text; // packed by the library directly
        long double value;
        bool blank;
    } read[] = {{"1.5", 1.5L, false}, {"", 0, true}, {"  3 ", 3, false}, {"2,5", 2, false}, {"abc", 0, false}};
    // The blank flag separates an empty field from a text that merely reads as zero: "" and "abc"
    // both give 0, but only "" is blank. Reading stops at the first character that does not belong
    // to the number, so "2,5" gives 2.
    for (const auto& c : read) {
        SCOPED_TRACE(c.text);
        const QByteArray packed = dll.Upacks_u(QByteArray(c.text).leftJustified(2 * width, ' '));
        const soot::Koef k = soot::ReadKoef(dll, packed, width);
        EXPECT_EQ(k.value, c.value);
        EXPECT_EQ(k.blank, c.blank);
    }
}

TEST_F(SootList, ATableCreatedInTheBaseFolderIsListedAfterTheBaseFileAndOneUndoTakesItBack)
{
    // Taken after SetUp has made sootetal.dbf and before the creation, so the comparison at the
    // end shows that one undo removes exactly what the step added.
    const BaseSnapshot before = BaseSnapshot::Take(base);
    ASSERT_TRUE(run(base, [&] { return soot::CreateFileSoot(base, program, QStringLiteral("abc.dbf")); }));
    EXPECT_TRUE(QFileInfo::exists(in(base, "abc.dbf")));
    EXPECT_EQ(rows(in(base, "sootlist.dbf")),
              (std::vector<ListRow>{{"sootetal.dbf", QStringLiteral("Базовый файл")}, {"abc.dbf", ""}}));
    // The new table and the new list belong to one step; two snapshots here would mean that a
    // single undo leaves half of the work behind.
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);

    // Created again: refused, nothing written.
    EXPECT_FALSE(soot::CreateFileSoot(base, program, QStringLiteral("ABC.dbf")).done);

    undo->UndoItem1Click();
    EXPECT_FALSE(QFileInfo::exists(in(base, "abc.dbf")));
    EXPECT_FALSE(QFileInfo::exists(in(base, "sootlist.dbf")));
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(base)).empty());
}

TEST_F(SootList, DescriptionsAreStoredAsOneTrimmedLineOnTheRowOfTheirFile)
{
    ASSERT_TRUE(run(base, [&] { return soot::CreateFileSoot(base, program, QStringLiteral("abc.dbf")); }));
    bool written = false;
    // RunSootWrite is called directly because WriteListField returns a plain bool and not a
    // soot::Written, so the answer is carried out through the captured variable.
    ASSERT_TRUE(TForm1FileSoot(*form).RunSootWrite(base, QStringLiteral("Описание"), [&] {
        // The row is found although the name has outer blanks and other capitals. In the
        // description the line break is dropped without a blank in its place, which turns
        // "ГЭСН\r\n2001" into "ГЭСН2001".
        written = soot::WriteListField(in(base, "sootlist.dbf"), QStringLiteral(" ABC.dbf "), "NAIM",
                                       QStringLiteral("  ГЭСН\r\n2001 \n"));
    }));
    EXPECT_TRUE(written);
    // A file that is not listed gives false, and the row comparison below shows that no row was
    // added for it.
    EXPECT_FALSE(
        soot::WriteListField(in(base, "sootlist.dbf"), QStringLiteral("none.dbf"), "NAIM", QStringLiteral("x")));
    EXPECT_EQ(rows(in(base, "sootlist.dbf")), (std::vector<ListRow>{{"sootetal.dbf", QStringLiteral("Базовый файл")},
                                                                    {"abc.dbf", QStringLiteral("ГЭСН2001")}}));
    const std::optional<std::vector<stParam>> list = soot::ReadFileList(in(base, "sootlist.dbf"), 0);
    ASSERT_TRUE(list);
    // Row 0 is the base file, so the described table is row 1.
    EXPECT_EQ(list->at(1).NAIM, QStringLiteral("ГЭСН2001"));
}

TEST_F(SootList, DeletingARowWhoseNameIsAPathTouchesNothingOutsideTheFolder)
{
    QDir().mkpath(shared);
    // This table lies in the parent of the shared folder, which is where "../outside.dbf" would
    // lead if the listed name were joined to the folder unchecked.
    const QString outside = in(part<MainWindowState>().Base.DictFolder().str(), "outside.dbf");
    basegen::createEmptyTable(outside, schema::table(schema::TableId::SootEtal).fields);
    {
        // The rows are written straight into the file, since names with a path would be refused on
        // the normal way in. The block ends the writer before the list is used.
        basegen::TableWriter t(in(shared, "sootlist.dbf"), schema::table(schema::TableId::SootList).fields);
        for (const char* name : {"../outside.dbf", "..\\outside.dbf", "kept.dbf"}) {
            t.append();
            t.setText("FILE", QString::fromLatin1(name));
            t.post();
        }
    }
    basegen::createEmptyTable(in(shared, "kept.dbf"), schema::table(schema::TableId::SootEtal).fields);
    // Covers the parent folder with its contents, so the outside table, the list and kept.dbf are
    // all compared after the refused deletions.
    const BaseSnapshot before = BaseSnapshot::Take(part<MainWindowState>().Base.DictFolder().str());
    for (const char* name : {"../outside.dbf", "..\\outside.dbf"}) {
        SCOPED_TRACE(name);
        ScopedScriptedUi ui;
        ui.messages.expect(QStringLiteral("outside.dbf"));
        EXPECT_FALSE(run(shared, [&] {
            return soot::DeleteFileSoot(in(shared, "sootlist.dbf"), shared, QString::fromLatin1(name));
        }));
    }
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(part<MainWindowState>().Base.DictFolder().str())).empty());

    // The bare name still works, in other capitals too: the file and its row both go, while the
    // two rows with paths stay.
    ASSERT_TRUE(run(
        shared, [&] { return soot::DeleteFileSoot(in(shared, "sootlist.dbf"), shared, QStringLiteral("KEPT.DBF")); }));
    EXPECT_FALSE(QFileInfo::exists(in(shared, "kept.dbf")));
    EXPECT_EQ(rows(in(shared, "sootlist.dbf")),
              (std::vector<ListRow>{{"../outside.dbf", ""}, {"..\\outside.dbf", ""}}));
}

TEST_F(SootList, ACreationWithAnyWriteFailedLeavesTheFolderAsItWas)
{
    // The first function captures the state that a failed attempt must not change; the second
    // makes the attempt and tells whether it succeeded.
    failEachWrite(
        [&] {
            FileBytes files;
            // Kept as an entry of its own, so the map states whether the table exists even when it
            // is absent from the folder listing.
            files[QStringLiteral("abc.dbf exists")] = QFileInfo::exists(in(base, "abc.dbf")) ? "yes" : "no";
            for (const QString& name : QDir(base).entryList({QStringLiteral("*.dbf")}, QDir::Files))
                if (name.startsWith(QLatin1String("soot"), Qt::CaseInsensitive) || name == u"abc.dbf")
                    files[name] = [&] {
                        QFile f(base + u'/' + name);
                        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                    }();
            return files;
        },
        [&] {
            ScopedScriptedUi ui;
            // Failed writes raise message boxes here, and their wording is not what is tested.
            ui.messages.onUnexpected = [](const QString&) {};
            return run(base, [&] { return soot::CreateFileSoot(base, program, QStringLiteral("abc.dbf")); });
        });
}

} // namespace
