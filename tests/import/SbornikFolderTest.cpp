// The collections the load dialog lists from an exchange folder, their codes and
// captions, and the nb.ini check before "load all". Expected codes follow the
// letter pairs of the exchange file names (Latin E is Cyrillic Е, A is Э, Y is У).

#include "import/SbornikFolder.h"

#include "core/WIniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ImpEx;

namespace {

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

void describe(const QString& path, const QString& section, const QString& k1, const QString& v1, const QString& k2,
              const QString& v2)
{
    WIniFile ini;
    if (!k1.isEmpty()) {
        ASSERT_TRUE(ini.WriteString(path, section, k1, v1));
    }
    if (!k2.isEmpty()) {
        ASSERT_TRUE(ini.WriteString(path, section, k2, v2));
    }
}

} // namespace

TEST(SbornikFolder, AFileStemGivesItsCodeWithCyrillicLetters)
{
    struct Case {
        const char* stem;
        QString code;
    };
    const Case cases[] = {
        {"OE01", QStringLiteral("Е01")},
        {"oe01", QStringLiteral("Е01")},   // any case
        {"OE01A", QStringLiteral("Е01Э")}, // a last letter is converted too
        {"OE01q", QStringLiteral("Е01Q")}, // one the table lacks is only upper-cased
        {"OY1.1", QStringLiteral("У1.1")}, // kind M
        {"OT", QStringLiteral("Т")},
        {"OQ01", QString()}, // no Cyrillic letter: not listed
        {"O", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SbornikFolder::CodeFromStem(QString::fromLatin1(c.stem)), c.code) << c.stem;

    EXPECT_EQ(SbornikFolder::LatinFileName(QStringLiteral("sbor_Е01э.ini")), QStringLiteral("sbor_E01A.ini"));
    EXPECT_EQ(SbornikFolder::LatinFileName(QStringLiteral("sbor_У1.1.ini")), QStringLiteral("sbor_Y1.1.ini"));
    EXPECT_EQ(SbornikFolder::LatinFileName(QStringLiteral("Ф01")), QStringLiteral("Ф01"));

    EXPECT_EQ(SbornikFolder::DisplayCode(QStringLiteral("Е01")), QStringLiteral("Е01"));
    EXPECT_EQ(SbornikFolder::DisplayCode(QStringLiteral("Е01Э")), QStringLiteral("Е01-Э"));
    EXPECT_EQ(SbornikFolder::DisplayCode(QString()), QString());

    const std::pair<QString, QString> kinds[] = {{"4", "1984"},  {"1", "1991"}, {"M", "МТСН"}, {"G", "ГЭСН"},
                                                 {"Gx", "ГЭСН"}, {"X", ""},     {"", ""}};
    for (const auto& [text, caption] : kinds)
        EXPECT_EQ(SbornikFolder::BaseKindCaption(text), caption) << text.toStdString();
}

TEST(SbornikFolder, AScanListsTheCollectionsWhoseDescriptionFitsTheBase)
{
    QTemporaryDir dir;
    const QString f = dir.path() + u'/';
    const QString kind = QStringLiteral("Тип базы"), name = QStringLiteral("Наименование");
    touch(f + "OE01.dbf");
    describe(f + "sbor_E01.ini", "Е01", kind, "G", name, "Земляные работы");
    touch(f + "OE02.DBF"); // the newer form of the description, other letter case
    describe(f + "SBOR_E02.INI", "Е02", "TypBase", "G", "Naim", "Скважины");
    touch(f + "OE03.dbf"); // "Тип базы" without "Наименование"
    describe(f + "sbor_E03.ini", "Е03", kind, "G", "Naim", "Сваи");
    touch(f + "OE04.dbf"); // no description
    touch(f + "OQ05.dbf"); // no code
    describe(f + "sbor_Q05.ini", "Q05", kind, "G", name, "Нет");
    touch(f + "OE06.dbf"); // another kind
    describe(f + "sbor_E06.ini", "Е06", kind, "M", name, "Бетон");
    touch(f + "OY07.dbf"); // an enlarged-rate collection of kind M
    describe(f + "sbor_Y07.ini", "У07", kind, "M", name, "Укрупненные");
    touch(f + "OE08A.dbf"); // a code ending in a letter
    describe(f + "sbor_E08A.ini", "Е08Э", kind, "G", name, "Часть");
    touch(f + "OE09.dbf"); // section named by the Latin stem: not found
    describe(f + "sbor_E09.ini", "E09", kind, "G", name, "Латиница");
    touch(f + "sbor_E10.ini"); // no positions table
    describe(f + "sbor_E10.ini", "Е10", kind, "G", name, "Без позиций");

    auto codes = [](const CMIniSborniki& m) { return QStringList(m.keyBegin(), m.keyEnd()); };

    CMIniSborniki found;
    ASSERT_TRUE(SbornikFolder::Scan(f, 'G', false, found));
    EXPECT_EQ(codes(found), (QStringList{"Е01", "Е02", "Е08Э"}));
    EXPECT_EQ(found["Е01"].Name, QStringLiteral("Земляные работы"));
    EXPECT_EQ(found["Е02"].Name, QStringLiteral("Скважины"));
    EXPECT_EQ(found["Е02"].BaseKind, QStringLiteral("G"));

    ASSERT_TRUE(SbornikFolder::Scan(f, 'M', false, found));
    EXPECT_EQ(codes(found), (QStringList{"Е06", "У07"}));
    // "Укруп. из MTCH в ГЭСН": only "У" collections of kind M, and only into a base G.
    ASSERT_TRUE(SbornikFolder::Scan(f, 'G', true, found));
    EXPECT_EQ(codes(found), (QStringList{"У07"}));
    ASSERT_TRUE(SbornikFolder::Scan(f, 'M', true, found));
    EXPECT_TRUE(found.isEmpty());

    // Stopped before its third file (a rescan wanted): what was listed stays.
    int calls = 0;
    EXPECT_FALSE(SbornikFolder::Scan(f, 'G', false, found, [&](int) { return ++calls < 3; }));
    EXPECT_EQ(codes(found), (QStringList{"Е01", "Е02"}));

    QTemporaryDir empty;
    ASSERT_TRUE(SbornikFolder::Scan(empty.path(), 'G', false, found));
    EXPECT_TRUE(found.isEmpty());
}

TEST(SbornikFolder, TheTwoNbIniAreCheckedForTheirC4SettingBeforeLoadingAll)
{
    QTemporaryDir dir;
    const QString base = dir.path() + "/base_nb.ini", folder = dir.path() + "/folder_nb.ini";
    const QString missing = dir.path() + "/none.ini";
    auto setC4 = [](const QString& path, bool on) {
        ASSERT_TRUE(WIniFile().WriteBool(path, "Calculation", "C4IsNotIncludedInC3", on));
    };
    const QString differ = QStringLiteral("Несоответствие признаков учета ЗПМ отдельно от ЭМ (параметр "
                                          "\"C4IsNotIncludedInC3\" файлов nb.ini) в НБ и в загружаемых "
                                          "сборниках.\n\nПродолжить загрузку?");
    auto notFound = [](const QString& path) {
        return QStringLiteral("Не найден файл \n") + QDir::toNativeSeparators(path) +
               QStringLiteral(". Проверка соответствия признаков учета ЗПМ отдельно от ЭМ (параметр "
                              "\"C4IsNotIncludedInC3\") не возможна.\n\nПродолжить загрузку?");
    };
    setC4(base, true);
    setC4(folder, false);

    struct Case {
        const char* what;
        QString baseIni, folderIni;
        std::vector<bool> answers;
        bool result;
        QStringList asked;
    };
    const Case cases[] = {
        {"both set alike", base, base, {}, true, {}},
        {"differ, Yes", base, folder, {true}, true, {differ}},
        {"differ, No", base, folder, {false}, false, {differ}},
        // a missing file reads false, like the folder's
        {"base missing, Yes", missing, folder, {true}, true, {notFound(missing)}},
        {"base missing, No", missing, folder, {false}, false, {notFound(missing)}},
        {"folder missing, Yes twice", base, missing, {true, true}, true, {notFound(missing), differ}},
        {"both missing", missing, missing, {true, true}, true, {notFound(missing), notFound(missing)}},
    };
    for (const Case& c : cases) {
        QStringList asked;
        size_t i = 0;
        const bool result = SbornikFolder::SameBaseSettings(c.baseIni, c.folderIni, [&](const QString& text) {
            asked << text;
            return i < c.answers.size() ? c.answers[i++] : false;
        });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
    }
}
