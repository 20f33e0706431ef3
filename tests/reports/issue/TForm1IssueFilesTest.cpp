// The files for the collection-issue program, byte for byte against lines
// written by hand: oglavl.txt of demo base G (its nodes' names and the codes
// of their positions from the base's plan, PRINT and PRINT_TT set in
// ZEN/n_tabl.dbf before the base opens), info.txt and info.ini, and the
// one-letter names of the exported tables.
#include "reports/issue/TForm1IssueFiles.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray ansiLines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += CodePage::toAnsi(l) + "\r\n";
    return out;
}

const QStringList kLegend{QStringLiteral("; @ - разрыв при печати для тех. частей"),
                          QStringLiteral("; # - разрыв при печати")};

class IssueFiles : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        // Two table nodes and the section above the first.
        for (size_t i = 0; i < plan.nodes.size() && tables.size() < 2; ++i)
            if (plan.nodes[i].vid == 'T' && !positionsOf(int(i)).isEmpty())
                tables.push_back(int(i));
        ASSERT_EQ(tables.size(), 2u);
        for (size_t i = 0; i < plan.nodes.size(); ++i)
            if (plan.nodes[i].id == plan.nodes[size_t(tables[0])].ded)
                section = int(i);
        ASSERT_GE(section, 0);
        // PRINT 1 and PRINT_TT 3 on the first table, PRINT 2 on the second,
        // PRINT_TT " -2" on the section.
        dbf::Table t;
        t.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray id = t.FieldByName("ID").AsString();
            const char* print = id == node(tables[0]).id ? "1" : id == node(tables[1]).id ? "2" : nullptr;
            const char* tt = id == node(tables[0]).id ? "3" : id == node(section).id ? " -2" : nullptr;
            if (!print && !tt)
                continue;
            t.Edit();
            if (print)
                t.FieldByName("PRINT").SetAsString(print);
            if (tt)
                t.FieldByName("PRINT_TT").SetAsString(tt);
            t.Post();
        }
        t.Close();
        openCollection(0);
    }
    const basegen::Node& node(int i) const { return plan.nodes[size_t(i)]; }
    QStringList positionsOf(int n) const
    {
        std::vector<const basegen::Position*> ps;
        for (const basegen::Position& p : plan.positions)
            if (p.node == n)
                ps.push_back(&p);
        std::sort(ps.begin(), ps.end(), [](auto* a, auto* b) { return a->key < b->key; });
        QStringList out;
        for (const basegen::Position* p : ps)
            out << QStringLiteral("N ") + p->code;
        return out;
    }
    TForm1IssueFiles::RV entry(int n) const { return {1, node(n).id, node(n).ded, 0}; }
    QString path() const { return root + QStringLiteral("/oglavl.txt"); }
    std::vector<int> tables;
    int section = -1;
};

// The two tables, a collection key, an identifier of nothing and an empty
// one: "#" and "@ 3" before the first table, "#" after the second's line
// (before its positions), "S" and the collection's name with no positions.
TEST_F(IssueFiles, ContentsListOfTablesAndACollection)
{
    const basegen::Collection& c = plan.collections.at(0);
    const std::vector<TForm1IssueFiles::RV> entries{
        entry(tables[0]), entry(tables[1]), {1, c.tip + c.sbor, {}, 0}, {1, "ZZZZ", {}, 0}, {1, {}, {}, 0}};
    ASSERT_TRUE(TForm1IssueFiles(*form).WriteOglavl(entries, path(), false));
    QStringList want = kLegend;
    want << QStringLiteral("#") << QStringLiteral("@ 3") << QStringLiteral("T ") + node(tables[0]).name.trimmed();
    want << positionsOf(tables[0]);
    want << QStringLiteral("T ") + node(tables[1]).name.trimmed() << QStringLiteral("#");
    want << positionsOf(tables[1]);
    want << QStringLiteral("S ") + c.name.trimmed();
    EXPECT_EQ(readBytes(path()), ansiLines(want));
}

// Skip-first: a first section loses its line (its PRINT_TT " -2" gives no
// "@" line), a first table is written whole; an empty list writes the legend.
TEST_F(IssueFiles, SkipFirstAndAnEmptyList)
{
    TForm1IssueFiles files(*form);
    ASSERT_TRUE(files.WriteOglavl({entry(section), entry(tables[0])}, path(), true));
    QStringList want = kLegend;
    want << QStringLiteral("#") << QStringLiteral("@ 3") << QStringLiteral("T ") + node(tables[0]).name.trimmed()
         << positionsOf(tables[0]);
    EXPECT_EQ(readBytes(path()), ansiLines(want));

    ASSERT_TRUE(files.WriteOglavl({entry(tables[0])}, path(), true));
    want = kLegend;
    want << QStringLiteral("#") << QStringLiteral("@ 3") << QStringLiteral("T ") + node(tables[0]).name.trimmed()
         << positionsOf(tables[0]);
    EXPECT_EQ(readBytes(path()), ansiLines(want));

    ASSERT_TRUE(files.WriteOglavl({}, path(), false));
    EXPECT_EQ(readBytes(path()), ansiLines(kLegend));

    // A file that cannot be made: the box and false.
    const QString blocked = root + QStringLiteral("/nowhere/oglavl.txt");
    ui.messages.expect(QStringLiteral("Ошибка при записи в файл: ") + blocked);
    EXPECT_FALSE(files.WriteOglavl({}, blocked, false));
}

// info.txt: 44 lines in 866, the headings verbatim ("Х" of item 19 the byte
// 0x95), nb.ini without the keys (1 and 0), percent 2.5, the collection
// number before the first "-", the version list off, on and empty.
TEST_F(IssueFiles, ParameterFileAndDescription)
{
    MainWindowState& state = part<MainWindowState>();
    const RegionState::sRayon& r = part<RegionState>().CurRayon;
    const QString folder = root + QStringLiteral("/SBOR_PRN");
    QDir().mkpath(folder);
    {
        QFile ini(folder + QStringLiteral("/info.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Other]\r\nKey=kept\r\n");
    }
    TForm1IssueFiles::InfoParams p;
    p.variant = 1;
    p.percentBasis = 1;
    p.percent = 2.5L;
    p.tablStart = QStringLiteral(" 01-01-001 ");
    p.tablEnd = QStringLiteral("01-01-004");
    p.kod = QStringLiteral("Е01-02");
    p.name = QStringLiteral("Земляные работы");
    p.colon = true;
    // nb.ini without the keys C4 and X40 (taken out of the demo base's).
    const QString nbIniPath = state.Base.BaseFile(u"nb.ini").str();
    QByteArray withoutKeys;
    for (const QByteArray& l : readBytes(nbIniPath).split('\n'))
        if (!l.startsWith("C4=") && !l.startsWith("X40=") && !l.isEmpty())
            withoutKeys += l + '\n';
    if (!withoutKeys.contains("[Calculation]"))
        withoutKeys += "[Calculation]\r\n";
    const auto writeNbIni = [&nbIniPath](const QByteArray& bytes) {
        QFile f(nbIniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    writeNbIni(withoutKeys);
    const struct {
        bool filter;
        const char* versions;
        const char* item20;
    } cases[] = {{false, "1 2 3", "0"}, {true, " 10\t11\n12 ", "3 10\t11\n12"}, {true, "", "0 "}};
    for (const auto& c : cases) {
        p.versionFilter = c.filter;
        p.versions = QString::fromLatin1(c.versions);
        ASSERT_TRUE(TForm1IssueFiles(*form).WriteInfoForB8(folder, p)) << c.versions;
        QByteArray want;
        const auto item = [&want](const char* heading, const QString& value) {
            want += CodePage::toOem(QString::fromUtf8(heading)) + "\r\n" + CodePage::toOem(value) + "\r\n";
        };
        item("1. Путь к SM_R", state.SmrDir);
        item("2. Путь к SM_D", state.Install.PathDop);
        item("3. Путь к НБ", state.Install.PathNB);
        item("4. Тип НБ", QStringLiteral("G"));
        item("5. Rayon", r.RAYON);
        item("6. Rayon_X", r.RAYON_X);
        item("7. Poyas", r.POYAS);
        item("8. Вариант расчета стоимости механизаторов из файла <nb.ini>", QStringLiteral("1"));
        item("9. Тип сборника", QStringLiteral("Е"));
        item("10. Номер сборника", QStringLiteral("01"));
        item("11. Вариант формы выпуска (0-калькулирование расценки с ресурсами, 1-единичные расценки)",
             QStringLiteral("1"));
        item("12. Процент на прочие, вспомогательные ресурсы (0-по ресурсной части расценки, 1-по единому "
             "показателю для сборника на монтаж оборудования)",
             QStringLiteral("1"));
        item("13. Значение процента", QStringLiteral("2.500000"));
        item("14. Интервалы таблицы <Начало>", QStringLiteral("01-01-001"));
        item("15. Интервалы таблицы <Конец>", QStringLiteral("01-01-004"));
        item("16. Количество строк по странице", QStringLiteral("57"));
        item("17. Количество позиций на ширину листа", QStringLiteral("137"));
        item("18. Номер начальной страницы", QStringLiteral("1"));
        item("19. Расчет стоимости маш.-часа по Х40 из файла <nb.ini>", QStringLiteral("0"));
        item("20. Фильтровать по номерам версий:", QString::fromLatin1(c.item20));
        item("21. Добавлять двоеточие между общей частью наименования и окончанием:", QStringLiteral("1"));
        item("22. Выводить дефис при отсутствии цены ресурса:", QStringLiteral("0"));
        const QByteArray got = readBytes(folder + QStringLiteral("/info.txt"));
        EXPECT_EQ(got, want) << c.versions;
        EXPECT_EQ(got.count("\r\n"), 44);
        EXPECT_TRUE(got.contains("\xAF\xAE \x95"
                                 "40"))
            << "\"по Х40\" in 866";
    }
    const QString ini = folder + QStringLiteral("/info.ini");
    QString name, number, kept;
    WIniFile().ReadString(ini, QStringLiteral("Sbornik"), QStringLiteral("Name"), name);
    WIniFile().ReadString(ini, QStringLiteral("Sbornik"), QStringLiteral("Number"), number);
    WIniFile().ReadString(ini, QStringLiteral("Other"), QStringLiteral("Key"), kept);
    EXPECT_EQ(name, p.name);
    EXPECT_EQ(number, QStringLiteral("01"));
    EXPECT_EQ(kept, QStringLiteral("kept"));

    // A code without "-" gives its whole tail; nb.ini's keys are read.
    QByteArray withKeys = withoutKeys;
    withKeys.replace("[Calculation]\r\n", "[Calculation]\r\nC4=0\r\nX40=1\r\n");
    ASSERT_NE(withKeys, withoutKeys);
    writeNbIni(withKeys);
    p.kod = QStringLiteral("Е46");
    ASSERT_TRUE(TForm1IssueFiles(*form).WriteInfoForB8(folder, p));
    const QList<QByteArray> lines = readBytes(folder + QStringLiteral("/info.txt")).split('\n');
    ASSERT_GE(lines.size(), 44);
    EXPECT_EQ(lines[15], QByteArray("0\r")) << "item 8";
    EXPECT_EQ(lines[19], QByteArray("46\r")) << "item 10";
    EXPECT_EQ(lines[37], QByteArray("1\r")) << "item 19";
}

// One-letter names in lower case; a table already so named keeps its name,
// and so do the export's contents tables co.dbf and cnt.dbf; two tables of
// one first letter (in either case), or one and a table already holding the
// short name, stop with one box naming both and rename nothing.
TEST(RenameTablesForB8, OneLetterNamesAndClashes)
{
    testing_support::ScopedScriptedUi ui;
    const struct {
        QStringList files;
        QStringList after; // empty: refused
    } cases[] = {
        {{"abc.dbf", "Bcd.dbf", "x.dbf", "notes.txt"}, {"a.dbf", "b.dbf", "notes.txt", "x.dbf"}},
        {{"OE01.dbf", "SE01.dbf", "co.dbf", "cnt.dbf"}, {"cnt.dbf", "co.dbf", "o.dbf", "s.dbf"}},
        {{"abc.dbf", "axe.dbf"}, {}},
        {{"Abc.dbf", "axe.dbf"}, {}},
        {{"a.dbf", "abc.dbf"}, {}},
    };
    TForm1Ptr form = MakeTForm1(QString());
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        for (const QString& f : c.files) {
            QFile file(dir.file(f));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(f.toLatin1());
        }
        if (c.after.isEmpty())
            ui.messages.expect(QStringLiteral("Таблицы с одной первой буквой имени"));
        EXPECT_EQ(TForm1IssueFiles(*form).RenameTablesForB8(dir.path()), !c.after.isEmpty());
        QStringList unchanged = c.files;
        unchanged.sort();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), c.after.isEmpty() ? unchanged : c.after)
            << c.files.join(u',').toStdString();
        if (c.after.contains(QStringLiteral("a.dbf"))) {
            EXPECT_EQ(readBytes(dir.file(QStringLiteral("a.dbf"))), QByteArray("abc.dbf"));
        }
        if (c.after.contains(QStringLiteral("co.dbf"))) {
            EXPECT_EQ(readBytes(dir.file(QStringLiteral("co.dbf"))), QByteArray("co.dbf"));
        }
        EXPECT_EQ(ui.messages.pending(), 0);
    }
}

} // namespace
