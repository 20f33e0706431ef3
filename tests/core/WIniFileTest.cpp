#include "core/WIniFile.h"
#include "core/DeclaredTable.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"

#include "support/CommaLocale.h"

#include "support/TestUi.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QFile>

using testing_support::readFile;
using testing_support::ScopedScriptedUi;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

using core_test::ansi;

using testing_support::u8;

class WIniFileTest : public ::testing::Test {
protected:
    QString path() const { return dir.file(QStringLiteral("nb.ini")); }
    void write(const QByteArray& bytes) { ASSERT_TRUE(writeFile(path(), bytes)); }

    ScopedScriptedUi ui;
    TempDir dir;
    WIniFile ini;
};

TEST_F(WIniFileTest, ReadsValuesOfEveryKind)
{
    write(ansi("; comment\r\n"
               "[Общие]\r\n"
               "Имя = База ГЭСН \r\n"
               "Quoted=\"  в кавычках \"\r\n"
               "Empty=\r\n"
               "Float=12,5\r\n"
               "FloatPoint=-0.125\r\n"
               "Exp=1.5E-7\r\n"
               "Hex=0x1F\r\n"
               "HEXUP=0X1f\r\n"
               "Int=-42\r\n"
               "Letters=abc\r\n"
               "Two=2\r\n"
               "Zero=0\r\n"
               "[Second]\n"
               "Int=7\n"));
    struct Case {
        const char* section;
        const char* key;
        int kind;
        bool found;
        QString text;
        long double number;
        int integer;
        bool flag;
    };
    const QString keepText = QStringLiteral("keep");
    const Case cases[] = {
        {"Общие", "Имя", WIniFile::Text, true, u8("База ГЭСН"), 0, 0, false},
        {"ОБЩИЕ", "имя", WIniFile::Text, true, u8("База ГЭСН"), 0, 0, false}, // Cyrillic without regard to case
        {"общие", "QUOTED", WIniFile::Text, true, u8("  в кавычках "), 0, 0, false},
        {"Общие", "Empty", WIniFile::Text, true, QString(), 0, 0, false},
        {"Общие", "Empty", WIniFile::Float, true, keepText, 99, 0, false},
        {"Общие", "Empty", WIniFile::Integer, true, keepText, 0, 99, false},
        {"Общие", "Empty", WIniFile::Flag, true, keepText, 0, 0, true},
        {"Общие", "Float", WIniFile::Float, true, keepText, 12.5L, 0, false},
        {"Общие", "FloatPoint", WIniFile::Float, true, keepText, -0.125L, 0, false},
        {"Общие", "Exp", WIniFile::Float, true, keepText, 1.5e-7L, 0, false},
        {"Общие", "Letters", WIniFile::Float, true, keepText, 99, 0, false},
        {"Общие", "Hex", WIniFile::Integer, true, keepText, 0, 31, false},
        {"Общие", "HexUp", WIniFile::Integer, true, keepText, 0, 31, false},
        {"Общие", "Int", WIniFile::Integer, true, keepText, 0, -42, false},
        {"Общие", "Letters", WIniFile::Integer, true, keepText, 0, 99, false},
        {"Общие", "Float", WIniFile::Integer, true, keepText, 0, 99, false},
        {"Общие", "Two", WIniFile::Flag, true, keepText, 0, 0, true},
        {"Общие", "Zero", WIniFile::Flag, true, keepText, 0, 0, false},
        {"Общие", "Letters", WIniFile::Flag, true, keepText, 0, 0, true},
        {"Second", "Int", WIniFile::Integer, true, keepText, 0, 7, false},
        {"Общие", "Missing", WIniFile::Integer, false, keepText, 0, 99, false},
        {"Missing", "Int", WIniFile::Integer, false, keepText, 0, 99, false},
    };
    for (const Case& c : cases) {
        QString text = keepText;
        long double number = 99;
        int integer = 99;
        bool flag = true;
        const bool r = ini.ReadParam(path(), u8(c.section), u8(c.key), c.kind, text, number, integer, flag, true);
        const QString what = u8(c.section) + u'/' + u8(c.key) + u'/' + QString::number(c.kind);
        EXPECT_EQ(r, c.found) << what.toStdString();
        EXPECT_EQ(text, c.kind == WIniFile::Text ? c.text : keepText) << what.toStdString();
        EXPECT_EQ(number, c.kind == WIniFile::Float ? c.number : 99) << what.toStdString();
        EXPECT_EQ(integer, c.kind == WIniFile::Integer ? c.integer : 99) << what.toStdString();
        EXPECT_EQ(flag, c.kind == WIniFile::Flag ? c.flag : true) << what.toStdString();
    }
}

TEST_F(WIniFileTest, MissingFileIsNoError)
{
    int v = 5;
    // No box, whatever the show-error flag.
    EXPECT_FALSE(ini.ReadInteger(path(), QStringLiteral("S"), QStringLiteral("K"), v, true));
    EXPECT_FALSE(ini.LastResult);
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(ini.SectionExists(path(), QStringLiteral("S")));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(WIniFileTest, FirstMatchWins)
{
    write("[A]\r\nK=1\r\nk=2\r\n[a]\r\nK=3\r\nOnlyHere=4\r\n");
    int v = 0;
    EXPECT_TRUE(ini.ReadInteger(path(), QStringLiteral("a"), QStringLiteral("k"), v));
    EXPECT_EQ(v, 1);
    // Only the first matching section is searched.
    EXPECT_FALSE(ini.ReadInteger(path(), QStringLiteral("A"), QStringLiteral("OnlyHere"), v));
    ASSERT_TRUE(ini.WriteInteger(path(), QStringLiteral("a"), QStringLiteral("K"), 9));
    EXPECT_EQ(readFile(path()), QByteArray("[A]\r\nK=9\r\nk=2\r\n[a]\r\nK=3\r\nOnlyHere=4\r\n"));
}

TEST_F(WIniFileTest, WritingOneKeyKeepsTheRestOfTheFile)
{
    // Odd spacing, LF-only lines, a comment, bytes outside any letter and no final line end.
    const QByteArray raw("\x98\xFF=raw\r\n");
    write(ansi("; Настройки\n  [ Общие ]  \r\nИмя = старое \r\n") + raw + "\r\n[Other]\nX=1");
    const QByteArray head = ansi("; Настройки\n  [ Общие ]  \r\nИМЯ=новое\r\n") + raw;
    struct Step {
        const char* section;
        const char* key;
        const char* value;
        QByteArray expected;
    };
    const Step steps[] = {
        {"общие", "ИМЯ", "новое", head + "\r\n[Other]\nX=1"},
        {"Общие", "Добавлен", "да", head + ansi("Добавлен=да\r\n") + "\r\n[Other]\nX=1"},
        {"OTHER", "Y", "2", head + ansi("Добавлен=да\r\n") + "\r\n[Other]\nX=1\r\nY=2"},
        {"Новая", "Z", "", head + ansi("Добавлен=да\r\n") + "\r\n[Other]\nX=1\r\nY=2\r\n" + ansi("[Новая]\r\nZ=\r\n")},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(ini.WriteString(path(), u8(s.section), u8(s.key), u8(s.value))) << s.key;
        EXPECT_EQ(readFile(path()), s.expected) << s.key;
    }
    // Every byte of a value round-trips through text.
    QString rawValue;
    ASSERT_TRUE(ini.ReadString(path(), u8("Общие"), CodePage::fromAnsi("\x98\xFF"), rawValue));
    EXPECT_EQ(rawValue, QStringLiteral("raw"));
    const QByteArray allHigh = [] {
        QByteArray b;
        for (int i = 0x20; i < 256; ++i)
            b += static_cast<char>(i);
        return b;
    }();
    ASSERT_TRUE(ini.WriteString(path(), u8("Байты"), u8("Все"), CodePage::fromAnsi(allHigh)));
    QString back;
    ASSERT_TRUE(ini.ReadString(path(), u8("байты"), u8("все"), back));
    EXPECT_EQ(CodePage::toAnsi(back), allHigh.trimmed());
}

TEST_F(WIniFileTest, CreatesTheFileAndRoundTripsEveryKind)
{
    ASSERT_TRUE(ini.WriteBool(path(), u8("Флаги"), u8("Да"), true));
    EXPECT_EQ(readFile(path()), ansi("[Флаги]\r\nДа=1\r\n"));
    ASSERT_TRUE(ini.WriteBool(path(), u8("Флаги"), u8("Нет"), false));
    ASSERT_TRUE(ini.WriteInteger(path(), u8("Числа"), u8("Целое"), -2147483647 - 1));
    ASSERT_TRUE(ini.WriteString(path(), u8("Тексты"), u8("Путь"), u8("C:\\СМЕТА\\nb.ini")));

    const long double floats[] = {0.0L, 12.5L, -0.1L, 1.0L / 3.0L, 1.5e-7L, 1e20L, 123456789.125L};
    for (long double f : floats) {
        ASSERT_TRUE(ini.WriteFloat(path(), u8("Числа"), u8("Дробное"), f));
        long double back = -99;
        ASSERT_TRUE(ini.ReadFloat(path(), u8("числа"), u8("дробное"), back));
        EXPECT_NEAR(double(back), double(f), std::abs(double(f)) * 1e-14) << double(f);
    }
    bool yes = false;
    bool no = true;
    int integer = 0;
    QString text;
    EXPECT_TRUE(ini.ReadBool(path(), u8("ФЛАГИ"), u8("да"), yes));
    EXPECT_TRUE(ini.ReadBool(path(), u8("флаги"), u8("НЕТ"), no));
    EXPECT_TRUE(ini.ReadInteger(path(), u8("Числа"), u8("Целое"), integer));
    EXPECT_TRUE(ini.ReadString(path(), u8("Тексты"), u8("Путь"), text));
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    EXPECT_EQ(integer, -2147483647 - 1);
    EXPECT_EQ(text, u8("C:\\СМЕТА\\nb.ini"));
}

TEST_F(WIniFileTest, FloatsAreWrittenWithAPointWhateverTheLocale)
{
    const testing_support::ScopedCommaLocale comma;
    if (!comma.active())
        FAIL() << "no locale with a decimal comma available";
    ASSERT_TRUE(ini.WriteFloat(path(), QStringLiteral("S"), QStringLiteral("F"), 2.25L));
    ASSERT_TRUE(ini.WriteFloat(path(), QStringLiteral("S"), QStringLiteral("G"), 1.5e-7L));
    EXPECT_EQ(readFile(path()), QByteArray("[S]\r\nF=2.25\r\nG=1.5E-7\r\n"));
    long double back = 0;
    ASSERT_TRUE(ini.ReadFloat(path(), QStringLiteral("S"), QStringLiteral("F"), back));
    EXPECT_EQ(back, 2.25L);
}

TEST_F(WIniFileTest, ExistsAndSectionExists)
{
    write("[S]\r\nK=\r\n[Empty]\r\n");
    struct Case {
        const char* section;
        const char* key;
        bool keyCheck;
        bool expected;
    };
    const Case cases[] = {
        {"S", "K", true, true},      {"s", "k", true, true},
        {"S", "Other", true, false}, {"S", "Other", false, true}, // the key is not looked at
        {"Empty", "", false, true},  {"Empty", "K", true, false},
        {"None", "K", false, false}, {"None", "K", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.Exists(path(), u8(c.section), u8(c.key), c.keyCheck), c.expected) << c.section << c.key;
    EXPECT_TRUE(ini.SectionExists(path(), QStringLiteral("empty")));
}

TEST_F(WIniFileTest, ValuesThatWouldChangeTheFileBeyondOneKeyAreRefused)
{
    write("[S]\r\nK=1\r\n");
    const QByteArray before = readFile(path());
    const char* bad[][3] = {
        {"S", "K", "1\r\n[Injected]\r\nX=1"},
        {"S", "K\n", "1"},
        {"S]", "K", "1"},
        {"S", "K=2", "1"},
        {"", "K", "1"},
        {"S", "", "1"},
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(ini.WriteString(path(), u8(b[0]), u8(b[1]), u8(b[2]))) << b[0] << "/" << b[1];
        EXPECT_EQ(readFile(path()), before);
    }
}

TEST_F(WIniFileTest, FailuresShowTheirBoxOnlyWhenAsked)
{
    // A folder where the file should be: it can be neither read nor written.
    ASSERT_TRUE(QDir().mkpath(path()));
    QString text = QStringLiteral("keep");
    EXPECT_FALSE(ini.ReadString(path(), QStringLiteral("S"), QStringLiteral("K"), text, false));
    EXPECT_FALSE(ini.WriteString(path(), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"), false));
    EXPECT_EQ(ui.messages.shown().size(), 0);

    ui.messages.expect(QStringLiteral("Ошибка при чтении параметра: K\nСекции: S\nФайла: ") + path());
    EXPECT_FALSE(ini.ReadString(path(), QStringLiteral("S"), QStringLiteral("K"), text, true));
    EXPECT_EQ(text, QStringLiteral("keep"));
    ui.messages.expect(QStringLiteral("Ошибка при записи параметра: K\nСекции: S\nФайла: ") + path());
    EXPECT_FALSE(ini.WriteString(path(), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"), true));
    // Exists shows its box without being asked.
    ui.messages.expect(QStringLiteral("Ошибка при чтении файла: ") + path());
    EXPECT_FALSE(ini.Exists(path(), QStringLiteral("S"), QString(), false));

    ASSERT_EQ(ui.messages.shown().size(), 3);
    for (const ui::MessageRequest& r : ui.messages.shown()) {
        EXPECT_EQ(r.caption, QStringLiteral("Класс: WIniFile"));
        EXPECT_EQ(r.icon, ui::MsgIcon::Warning);
        EXPECT_TRUE(r.taskModal);
    }
}

TEST_F(WIniFileTest, ReadOnlyFileIsNotOverwritten)
{
    if (testing_support::ranAsUnprivilegedUser())
        return;
    write("[S]\r\nK=1\r\n");
    QFile::setPermissions(path(), QFileDevice::ReadOwner);
    EXPECT_FALSE(ini.WriteInteger(path(), QStringLiteral("S"), QStringLiteral("K"), 2));
    int v = 0;
    EXPECT_TRUE(ini.ReadInteger(path(), QStringLiteral("S"), QStringLiteral("K"), v));
    EXPECT_EQ(v, 1);
}

TEST_F(WIniFileTest, StoredPathsResolveWithoutRegardToCase)
{
    ASSERT_TRUE(writeFile(dir.file(QStringLiteral("base/nb.ini")), "[Base]\r\nType=G\r\n"));
    StoredPath::setDriveRoot(u'C', dir.path());
    QString type;
    EXPECT_TRUE(
        ini.ReadString(QStringLiteral("C:\\BASE\\NB.INI"), QStringLiteral("base"), QStringLiteral("type"), type));
    EXPECT_EQ(type, QStringLiteral("G"));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("C:\\BASE\\NB.INI"), QStringLiteral("Base"), QStringLiteral("Type"),
                                QStringLiteral("M")));
    StoredPath::clearDriveMap();
    EXPECT_EQ(readFile(dir.file(QStringLiteral("base/nb.ini"))), QByteArray("[Base]\r\nType=M\r\n"));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("BASE/NB.INI"))));
}

} // namespace
