// The version chooser's list: the editions of VerRed.dbf in the order of their
// numbers, the selection checked, the checked codes joined, the table only read.

#include "contents/VersionChoice.h"

#include "support/TablesFixture.h"

#include <QFile>

using namespace testing_support;

namespace {

class VersionChoice : public TablesFixture {};

TEST_F(VersionChoice, TheEditionsAreListedByNumberWithTheSelectionChecked)
{
    const QString path = dir.file("VerRed.dbf");
    dbf::createTable(path, {{"RED", 'C', 2, 0}, {"DATE", 'C', 8, 0}, {"PRIM", 'C', 40, 0}});
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        const std::tuple<QByteArray, QByteArray, QString> rows[] = {
            {"0012", "20250305", "Двенадцатая"}, {"0001", "20230101", "Первая"}, {"0003", "", "Третья"}};
        for (const auto& [red, date, prim] : rows) {
            t.Append();
            t.FieldByName("RED").SetAsString(pack(red, 2));
            t.FieldByName("DATE").SetAsString(date);
            t.FieldByName("PRIM").SetAsString(CodePage::toOem(prim));
            t.Post();
        }
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const TCommonDLL& dll = *part<MainWindowState>().CommonDll;
    std::vector<VersionEntry> list = ReadVersionEntries(dll, dir.path(), QStringLiteral("0012, 0003 00"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].text, QStringLiteral("0001  01-01-2023  Первая"));
    EXPECT_EQ(list[1].text, QStringLiteral("0003    Третья")) << "a blank date shows empty";
    EXPECT_EQ(list[2].text, QStringLiteral("0012  05-03-2025  Двенадцатая"));
    EXPECT_EQ((std::vector<bool>{list[0].checked, list[1].checked, list[2].checked}),
              (std::vector<bool>{false, true, true}));
    EXPECT_EQ(CheckedVersions(list), QStringLiteral("0003 0012"));
    list[1].checked = false;
    list[0].checked = true;
    EXPECT_EQ(CheckedVersions(list), QStringLiteral("0001 0012"));
    for (VersionEntry& e : list)
        e.checked = false;
    EXPECT_EQ(CheckedVersions(list), QString());

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the table is only read";
    EXPECT_TRUE(ReadVersionEntries(dll, dir.file("none"), QStringLiteral("0001")).empty());
    for (const VersionEntry& e : ReadVersionEntries(dll, dir.path(), QStringLiteral("00120 00011")))
        EXPECT_FALSE(e.checked) << "a code inside a longer one is not named: " << e.code.toStdString();
}

} // namespace

namespace {

class DemoVersionChoice : public TablesFixture {};

} // namespace

TEST_F(DemoVersionChoice, DemoBaseGListsItsThreeEditions)
{
    const QString folder = testing_support::stageDir() + QStringLiteral("/NB/DEMO_G");
    if (!QFile::exists(folder + QStringLiteral("/VerRed.dbf")))
        FAIL() << "no demo base G staged";
    // VerRed.dbf of demo base G read byte by byte: three rows dated 20040101, 20090601 and
    // 20140301, their PRIM (866) "Первоначальная редакция", "Изменения и дополнения. Выпуск 1"
    // and "Изменения и дополнения. Выпуск 2".
    const std::vector<VersionEntry> list = ReadVersionEntries(*part<MainWindowState>().CommonDll, folder, QString());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].text.endsWith(QStringLiteral("01-01-2004  Первоначальная редакция")))
        << list[0].text.toStdString();
    EXPECT_TRUE(list[2].text.endsWith(QStringLiteral("01-03-2014  Изменения и дополнения. Выпуск 2")))
        << list[2].text.toStdString();
    // The base folder as the settings store it, with Windows separators and a closing one.
    const QString stored = QString(folder).replace(u'/', u'\\') + u'\\';
    EXPECT_EQ(ReadVersionEntries(*part<MainWindowState>().CommonDll, stored, QString()).size(), 3u)
        << stored.toStdString();
}
