// A collection release of demo base G written by the linked library through
// "NBNorms.xml" as LibreOffice reads it: the technical part, the contents
// headings and every rate in the order of the positions, with a price row
// for each chosen region.

#include "OfficeConversion.h"
#include "VypuskFixture.h"

#include "collections/TForm1Sbornik.h"
#include "indices/TForm1PrintIndexses.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/Desktop.h"
#include "reports/library/LinkedReportAction.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class VypuskOffice : public VypuskFixture {};

} // namespace

TEST_F(VypuskOffice, TheDocumentHoldsTheTechnicalPartTheHeadingsAndEveryRateInOrder)
{
    if (office::program().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    const std::vector<QByteArray> c = unitRateCollections();
    ASSERT_FALSE(c.empty());
    std::vector<WKnigaIDSelection::RV> list;
    subtree(c[0], list);

    // The templates laid out as the program's tree has them.
    const QString templates = TForm1PrintIndexses::ReportTemplatesFolder(*form);
    ASSERT_TRUE(QDir().mkpath(templates));
    ASSERT_TRUE(QFile::copy(sourceDir() + QStringLiteral("/src/reports/library/templates/NBNorms.xml"),
                            templates + QStringLiteral("/NBNorms.xml")));
    // A technical part of the collection.
    const PositionKey key = firstPosition(list);
    const QString kod = TForm1Sbornik(*form).MakeKodSbornikaByType(key.tip, key.sbor, QByteArray(),
                                                                   part<MainWindowState>().Install.TipNB);
    const QString tt = StoredPath::resolve(part<MainWindowState>().Install.PathNB) + QStringLiteral("/TT_Print");
    ASSERT_TRUE(QDir().mkpath(tt + u'/' + kod));
    dbf::createTable(tt + QStringLiteral("/tt_print.dbf"), {dbf::FieldDef{QStringLiteral("FORMANAME"), 'C', 20, 0},
                                                            dbf::FieldDef{QStringLiteral("VALUENAME"), 'C', 10, 0},
                                                            dbf::FieldDef{QStringLiteral("FILENAME"), 'C', 20, 0}});
    {
        dbf::Table t;
        t.SetDatabaseName(tt);
        t.SetTableName(QStringLiteral("tt_print.dbf"));
        t.Open();
        t.Append();
        t.FieldByName("FORMANAME").SetAsString("NBNorms.xml");
        t.FieldByName("VALUENAME").SetAsString("TT1");
        t.FieldByName("FILENAME").SetAsString("vvod");
        t.Post();
        t.Close();
    }
    QFile vvod(tt + u'/' + kod + QStringLiteral("/vvod.rtf"));
    ASSERT_TRUE(vvod.open(QIODevice::WriteOnly));
    vvod.write(CodePage::toAnsi(u"{\\rtf1\\ansi Общие положения сборника\\par}"));
    vvod.close();

    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { ui::installDesktop(nullptr); });
    LinkedReportHost host;
    const std::vector<RegionState::sRayon> r = regions({0, 1});
    reporttree::VypuskEdNormaParams p;
    ASSERT_TRUE(TForm1VypuskEdNorma(*form, view, host).RunVypuskEdNorma(r, list, p, 0, list.front().ID));

    const QString out = TForm1PrintIndexses::OutFolder(*form);
    const QStringList docs = QDir(out).entryList({QStringLiteral("NBNorms_*.rtf")}, QDir::Files);
    ASSERT_EQ(docs.size(), 1) << docs.join(u' ').toStdString();
    QString error;
    const QStringList texts =
        office::convert({QDir(out).filePath(docs[0])}, QStringLiteral("txt"), dir.file("txt"), error);
    ASSERT_EQ(texts.size(), 1) << error.toStdString();
    const QString& text = texts[0];
    EXPECT_TRUE(text.contains(QStringLiteral("Сборник единичных расценок")));
    EXPECT_TRUE(text.contains(QStringLiteral("Общие положения сборника")));
    EXPECT_LT(text.indexOf(QStringLiteral("Общие положения сборника")), text.indexOf(QStringLiteral("Шифр")));
    // The headings of the contents nodes and each rate, in order.
    EXPECT_TRUE(text.contains(QStringLiteral("Таблица 01-01-001. Разработка грунта в отвал экскаваторами")));
    const int rates = positionsUnder(list);
    ASSERT_GT(rates, 0);
    qsizetype at = 0;
    for (int n = 1; n <= 4; ++n) {
        const qsizetype next = text.indexOf(QStringLiteral("Е01-01-001-0%1").arg(n), at);
        ASSERT_GT(next, at) << n;
        at = next;
    }
    EXPECT_EQ(int(text.count(QStringLiteral("Район %1").arg(r[0].KOD_RAYON.trimmed()))), rates);
    EXPECT_EQ(int(text.count(QStringLiteral("Район %1").arg(r[1].KOD_RAYON.trimmed()))), rates);
    // The first rate's direct cost in region 01 as the generator stored it.
    EXPECT_TRUE(text.contains(QStringLiteral("Прямые затраты 1117131.39; оплата труда 16351.48")));
}
