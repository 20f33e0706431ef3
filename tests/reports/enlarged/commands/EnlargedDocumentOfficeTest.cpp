// "Ресурсная модель" of the first table of enlarged norms of demo base G
// (region 01) as LibreOffice Writer reads it, against the base's tables read
// with python3-dbfread (packed numbers unpacked by hand):
//   z_poz_u.dbf, У01-01-001-01, region 01: C2 24454.41, C3 396857.55,
//     C5 705589.39, NR 23231.69, SP 12227.21, no PR;
//   z_poz_g.dbf, Ж1-0003: C5_P01 947.84; r_poz_c.dbf: 165.3514 of it;
//   UKRUP\Limit.dbf of the norm, priced one an expense: 0008 2.5 % 2416.7,
//     0011 the chosen 1.2 % 1160.016, 0014 the chosen 3 % 2900.04, 0019 200.
#include "reportengine/OfficeConversion.h"

#include "ground/RegionState.h"
#include "platform/ui/Desktop.h"
#include "reports/enlarged/commands/TForm1PrintUkrupnenka.h"
#include "support/DemoBaseFixture.h"
#include "support/DocCheck.h"
#include "support/RequiredTool.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

class ScriptedChoice final : public EnlargedDialogPort {
public:
    explicit ScriptedChoice(Oglavl o) : m_choice(std::move(o)) {}
    bool runPrintUkrupnenka(const QString&, Oglavl& choice, bool& skipFirst) override
    {
        choice = m_choice;
        skipFirst = false;
        return true;
    }

private:
    Oglavl m_choice;
};

// The non-empty lines of a text, trimmed.
QStringList linesOf(const QString& text)
{
    QStringList out;
    for (const QString& l : text.split(u'\n'))
        if (!l.trimmed().isEmpty())
            out << l.trimmed();
    return out;
}

double numberOf(QString cell)
{
    return cell == u"-" ? 0 : cell.replace(u',', u'.').toDouble();
}

class EnlargedDocument : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        ui::installDesktop(&desktop);
    }
    void TearDown() override
    {
        ui::installDesktop(nullptr);
        DemoBaseFixture::TearDown();
    }
    // The first table node of enlarged norms with two norms or more.
    EnlargedDialogPort::Oglavl firstTable()
    {
        QHash<int, int> rates;
        for (const basegen::Position& p : plan.positions)
            if (p.node >= 0 && p.role == basegen::Role::Norm && p.code.startsWith(u'У'))
                ++rates[p.node];
        int node = -1;
        for (int i = 0; i < int(plan.nodes.size()) && node < 0; ++i)
            if (plan.nodes[size_t(i)].vid == 'T' && rates.value(i) >= 2)
                node = i;
        EXPECT_GE(node, 0);
        EnlargedDialogPort::Oglavl choice;
        if (node < 0)
            return choice;
        const basegen::Node& n = plan.nodes[size_t(node)];
        choice.Chosen = true;
        choice.ID = n.id;
        choice.Nodes = {{1, n.id, n.ded, 0}};
        tableRates = rates.value(node);
        return choice;
    }
    ui::ScriptedDesktop desktop;
    int tableRates = 0;
};

} // namespace

TEST_F(EnlargedDocument, TheFirstNormsLinesAddUpAndItsLimitedCostsAreTheBases)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    ASSERT_EQ(part<RegionState>().CurRayon.KOD_RAYON.trimmed(), QStringLiteral("01"));
    ScriptedChoice dialog(firstTable());
    TForm1PrintUkrupnenka command(*form);
    ASSERT_EQ(command.PrintUkrupnenkaResModelItem1Click(dialog), TForm1PrintUkrupnenka::Result::Issued);

    QString error;
    const QString flat = root + QStringLiteral("/flat");
    const QStringList texts =
        office::plainTexts(office::convert({command.WrittenFile()}, QStringLiteral("fodt"), flat, error));
    ASSERT_EQ(texts.size(), 1) << error.toStdString();
    // The whole document against the base's tables: codes, names, units,
    // the measure, each line's consumption in its norm, prices and costs.
    EXPECT_TRUE(testing_support::documentMatchesBase(root + QStringLiteral("/NB/DEMO_G"),
                                                     flat + u'/' + QFileInfo(command.WrittenFile()).completeBaseName() +
                                                         QStringLiteral(".fodt"),
                                                     {QStringLiteral("01")}));
    const QStringList all = linesOf(texts[0]);
    const qsizetype from = all.indexOf(QStringLiteral("01-01-001-01")),
                    to = all.indexOf(QStringLiteral("01-01-001-02"));
    ASSERT_GE(from, 0) << texts[0].left(2000).toStdString();
    ASSERT_GT(to, from);
    const QStringList block = all.mid(from, to - from);
    const auto after = [&block](const QString& label, int k = 1) {
        const qsizetype at = block.indexOf(label);
        return at < 0 || at + k >= block.size() ? QString() : block[at + k];
    };
    // The labour under its heading, each line under its code.
    EXPECT_EQ(after(QStringLiteral("ЗАТРАТЫ ТРУДА РАБОЧИХ-СТРОИТЕЛЕЙ")).left(3), QStringLiteral("З1-"));
    EXPECT_EQ(after(QStringLiteral("З1-0010")), QStringLiteral("Затраты труда рабочих (средний разряд 1,0)"));
    EXPECT_TRUE(block.contains(QStringLiteral("Х91-0007")));
    // The carriage of materials among the materials: 165.3514 x 947.84.
    const qsizetype carriage = block.indexOf(QStringLiteral("Ж1-0003"));
    ASSERT_GT(carriage, block.indexOf(QStringLiteral("МАТЕРИАЛЫ")));
    EXPECT_EQ(block.mid(carriage, 6),
              (QStringList{QStringLiteral("Ж1-0003"),
                           QStringLiteral("Перевозка грузов железнодорожным транспортом на расстояние до 100 км, "
                                          "класс груза 3"),
                           QStringLiteral("1 т груза"), QStringLiteral("165.3514"), QStringLiteral("947,84"),
                           QStringLiteral("156726,67")}));
    // The material lines, seven cells each, open ones too, add up to 862510.01
    // (among them С102-0009 0.0395 x 6.33 = 0.25, С102-0012 0.0111 x 22.57 =
    // 0.25, С103-0007 0.0152 x 16.53 = 0.25); the stored C5 is the closed
    // part's, what the pricing gives it.
    const qsizetype first = block.indexOf(QStringLiteral("МАТЕРИАЛЫ")) + 1;
    const qsizetype last = block.indexOf(QStringLiteral("Оплата труда рабочих-строителей"));
    ASSERT_GT(last, first);
    ASSERT_EQ((last - first) % 7, 0) << block.mid(first, last - first).join(u'|').toStdString();
    double materials = 0;
    for (qsizetype i = first; i < last; i += 7)
        materials += numberOf(block[i + 5]);
    EXPECT_NEAR(materials, 862510.01, 1.0);
    // The cost table.
    EXPECT_EQ(after(QStringLiteral("Материальные ресурсы")), QStringLiteral("705589,39"));
    // 24454.41 + 396857.55 + 705589.39 + 23231.69 + 12227.21
    EXPECT_EQ(after(QStringLiteral("В С Е Г О")), QStringLiteral("1162360,25"));
    // 2.5 + 1.2 + 3 %; 2416.7 + 1160.016 + 2900.04 + 200
    EXPECT_EQ(block.mid(block.indexOf(QStringLiteral("Лимитированные затраты")), 4),
              (QStringList{QStringLiteral("Лимитированные затраты"), QStringLiteral("%"), QStringLiteral("6,70"),
                           QStringLiteral("6676,76")}));
    // 1162360.25 + 6676.756
    EXPECT_EQ(after(QStringLiteral("Всего с лимитированными затратами")), QStringLiteral("1169037,01"));
}

// "НЦС" of the same table in region 01: a row a norm, its number, its name and
// its direct cost in thousands of roubles as the heading says ("тыс.руб."),
// the whole document against the base's tables (z_poz_u.dbf C1_R01 / 1000 as
// printed).
TEST_F(EnlargedDocument, TheNcsListPrintsEveryNormsPriceInThousands)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    ScriptedChoice dialog(firstTable());
    TForm1PrintUkrupnenka command(*form);
    ASSERT_EQ(command.PrintUkrupnenkaNCSItem1Click(dialog), TForm1PrintUkrupnenka::Result::Issued);
    QString error;
    const QString flat = root + QStringLiteral("/flat");
    ASSERT_EQ(office::convert({command.WrittenFile()}, QStringLiteral("fodt"), flat, error).size(), 1)
        << error.toStdString();
    const QString document =
        flat + u'/' + QFileInfo(command.WrittenFile()).completeBaseName() + QStringLiteral(".fodt");
    const testing::AssertionResult checked =
        testing_support::documentMatchesBase(root + QStringLiteral("/NB/DEMO_G"), document, {QStringLiteral("01")});
    ASSERT_TRUE(checked);
    // Every norm of the table with its name and its price.
    const QString said = QString::fromUtf8(checked.message());
    EXPECT_TRUE(said.contains(QStringLiteral("codes %1 names %1 ").arg(tableRates))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("prices 0 "))) << said.toStdString();

    // The first norm's price a thousandth off (z_poz_u.dbf, У01-01-001-01,
    // C1_R01 1267616.37: 1267,62 thousand) is found.
    QFile f(document);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(f.readAll());
    ASSERT_EQ(xml.count(QStringLiteral(">1267,62<")), 1);
    xml.replace(QStringLiteral(">1267,62<"), QStringLiteral(">1267,63<"));
    QFile out(flat + QStringLiteral("/wrong.fodt"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(xml.toUtf8());
    out.close();
    const testing::AssertionResult found = testing_support::documentMatchesBase(root + QStringLiteral("/NB/DEMO_G"),
                                                                                out.fileName(), {QStringLiteral("01")});
    ASSERT_FALSE(found);
    EXPECT_TRUE(QString::fromUtf8(found.message()).contains(QStringLiteral("01-01-001-01, number in column")))
        << found.message();
}
