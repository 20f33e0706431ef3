/*
 * Checks the table writer from both ends: the exact bytes it puts on disk, and the way the table
 * engine reads them back. Fields are collected with AddField, which refuses a bad name or size at
 * once, while Create judges the list as a whole and the target path. Refusals arrive as
 * EBaseLocExcept, and the tests compare their full text.
 */
#include "core/TCreateDbfTable.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfFixture.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using testing_support::TempDir;

namespace {

// Returns an empty string when nothing was thrown, so a missing refusal shows up as a text
// mismatch. Exceptions of other types pass through.
QString thrown(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EBaseLocExcept& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

TEST(TCreateDbfTable, WritesTheDocumentedBytes)
{
    TempDir dir;
    TCreateDbfTable c;
    c.SetFileName(dir.file("kod"));
    EXPECT_EQ(c.FileName(), dir.file("kod.dbf"));
    c.AddField("KOD", 0, 10);
    c.AddField("NAIM", 0, 100);
    c.Create();
    const QByteArray b = testing_support::readFile(dir.file("kod.dbf"));
    // An empty table of two fields takes 32 header bytes, 2 * 32 bytes of field descriptors, the
    // 0x0D that ends them and the 0x1A end mark: 98. The header length stored at byte 8 is 97,
    // because it leaves out the end mark.
    ASSERT_EQ(b.size(), 98);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(quint8(b[0]), 0x03);
    EXPECT_EQ(quint8(b[1]), (today.year() - 1900) % 256);
    EXPECT_EQ(quint8(b[2]), today.month());
    EXPECT_EQ(quint8(b[3]), today.day());
    EXPECT_EQ(b.mid(4, 4), QByteArray(4, '\0'));
    EXPECT_EQ(quint8(b[8]) | (quint8(b[9]) << 8), 97);
    // 10 + 100 field bytes plus the deletion mark in front of each record, stored low byte first.
    EXPECT_EQ(quint8(b[10]) | (quint8(b[11]) << 8), 111);
    EXPECT_EQ(b.mid(12, 17), QByteArray(17, '\0'));
    EXPECT_EQ(quint8(b[29]), 0x57);
    EXPECT_EQ(b.mid(32, 11), QByteArray("KOD\0\0\0\0\0\0\0\0", 11));
    EXPECT_EQ(b[43], 'C');
    // The first descriptor starts at byte 32 and keeps the field length at its offset 16, hence
    // byte 48, with the decimals right after it.
    EXPECT_EQ(quint8(b[48]), 10);
    EXPECT_EQ(b[49], '\0');
    EXPECT_EQ(b[96], 0x0D);
    EXPECT_EQ(b[97], 0x1A);

    // The engine opens it like any other table.
    auto t = dbf_test::open(dir.file("kod.dbf"));
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_EQ(t->FieldByName("NAIM").Size(), 100);
}

TEST(TCreateDbfTable, AllFourTypesOpen)
{
    TempDir dir;
    TCreateDbfTable c;
    c.SetFileName(dir.file("t.DBF"));
    // The second argument is the type code: 0 character, 1 date, 2 numeric, 3 logical.
    c.AddField("C", 0, 5);
    c.AddField("D", 1, 8);
    c.AddField("N", 2, 6);
    c.AddField("L", 3, 1);
    c.Create();
    auto t = dbf_test::open(dir.file("t.DBF"));
    EXPECT_EQ(t->FieldByName("D").DataType(), dbf::DataType::Date);
    EXPECT_EQ(t->FieldByName("N").DataType(), dbf::DataType::Float);
    EXPECT_EQ(t->FieldByName("N").Def().decimals, 0);
    EXPECT_EQ(t->FieldByName("L").DataType(), dbf::DataType::Boolean);
}

TEST(TCreateDbfTable, FieldListRules)
{
    TCreateDbfTable c;
    c.AddField("KOD", 0, 10);
    // A name that differs only in case is a duplicate and is dropped without an exception: the
    // length stays 10.
    c.AddField("kod", 0, 20);
    EXPECT_EQ(c.Fields().size(), 1);
    // RecordLength counts field bytes only; the deletion mark is added in the file header.
    EXPECT_EQ(c.RecordLength(), 10);
    c.AddField("NAIM", 0, 30);
    c.RemoveField("Kod");
    ASSERT_EQ(c.Fields().size(), 1);
    EXPECT_EQ(c.Fields()[0].Name, "NAIM");
    EXPECT_EQ(c.RecordLength(), 30);
    c.RemoveField("NONE");
    EXPECT_EQ(c.RecordLength(), 30);
    c.Clear();
    EXPECT_TRUE(c.Fields().isEmpty());

    struct Case {
        const char* name;
        int size;
        const char* message;
    };
    const Case cases[] = {
        {"ABCDEFGHIJK", 5, "Недопустимое наименование поля ABCDEFGHIJK"},
        {"1KOD", 5, "Недопустимое наименование поля 1KOD"},
        {"_KOD", 5, "Недопустимое наименование поля _KOD"},
        {"KOD", 255, "Недопустимый размер поля KOD"},
        {"KOD", 0, "Недопустимый размер поля KOD"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(thrown([&] { c.AddField(k.name, 0, k.size); }), QString::fromUtf8(k.message)) << k.name;
}

TEST(TCreateDbfTable, CreateChecks)
{
    TempDir dir;
    TCreateDbfTable c;
    EXPECT_EQ(thrown([&] { c.SetFileName(dir.file("a.txt")); }),
              QStringLiteral("Для таблицы необходимо указать расширение .dbf"));
    c.SetFileName(dir.file("a.dbf"));
    EXPECT_EQ(thrown([&] { c.Create(); }), QStringLiteral("Не определены поля таблицы"));

    // As many fields as a header holds.
    for (int i = 0; i < 2046; ++i)
        c.AddField(QStringLiteral("F%1").arg(i), 0, 1);
    // The header length is a 16-bit number: 2046 fields need 32 + 2046 * 32 + 1 = 65505 bytes,
    // while 2047 would need 65537, above 65535.
    c.Create();
    EXPECT_EQ(dbf::readHeader(dir.file("a.dbf")).fields.size(), 2046);
    EXPECT_EQ(thrown([&] { c.Create(); }),
              QStringLiteral("Таблица ") + dir.file("a.dbf") + QStringLiteral(" уже существует"));

    c.AddField("F2046", 0, 1);
    c.SetFileName(dir.file("b.dbf"));
    EXPECT_EQ(thrown([&] { c.Create(); }), QStringLiteral("Количество полей 2047 превышает допустимое значение"));
    EXPECT_FALSE(QFile::exists(dir.file("b.dbf")));

    TCreateDbfTable wide;
    wide.SetFileName(dir.file("w.dbf"));
    for (int i = 0; i < 300; ++i)
        wide.AddField(QStringLiteral("F%1").arg(i), 0, 254);
    // 300 * 254 = 76200 bytes do not fit the 16-bit record length, although each field is valid
    // alone.
    EXPECT_TRUE(thrown([&] { wide.Create(); }).startsWith(QStringLiteral("Длина записи")));
    EXPECT_FALSE(QFile::exists(dir.file("w.dbf")));

    TCreateDbfTable nowhere;
    nowhere.SetFileName(dir.file("no/such/folder/t.dbf"));
    nowhere.AddField("A", 0, 1);
    EXPECT_EQ(thrown([&] { nowhere.Create(); }),
              QStringLiteral("Ошибка открытия файла: ") + dir.file("no/such/folder/t.dbf"));
}
