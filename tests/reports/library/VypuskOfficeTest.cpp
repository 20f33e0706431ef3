// A collection release of demo base G written by the linked library through
// "NBNorms.xml" as LibreOffice reads it: the technical part, the contents
// headings and every rate in the order of the positions, with a price row
// for each chosen region; two workbooks of the release of resource
// collections as LibreOffice's CSV.

#include "OfficeConversion.h"
#include "VypuskFixture.h"

#include "calculation/InstallCalculation.h"
#include "collections/TForm1Sbornik.h"
#include "indices/TForm1PrintIndexses.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/Desktop.h"
#include "reports/library/LinkedReportAction.h"
#include "reports/library/TForm1VypuskCenaRes.h"
#include "support/DocCheck.h"
#include "support/NoCalculationDialogs.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "support/RequiredTool.h"
#include <algorithm>
#include <cmath>

using namespace testing_support;

namespace {

class VypuskOffice : public VypuskFixture {
protected:
    // The text of a document of the nodes: their collection's technical part
    // first (the generator's text; the second collection's folder is in lower
    // case on disk), the file outside TT_Print left out, then every node's heading and every rate under it in the order
    // of the plan; only the rates of `kept` when given, none of the others.
    void expectCollection(const QString& text, const std::vector<WKnigaIDSelection::RV>& nodes,
                          const QSet<QString>* kept = nullptr)
    {
        const PositionKey key = firstPosition(nodes);
        const QString kod = TForm1Sbornik(*form).MakeKodSbornikaByType(key.tip, key.sbor, QByteArray(),
                                                                       part<MainWindowState>().Install.TipNB);
        SCOPED_TRACE(kod.toStdString());
        const qsizetype start = text.indexOf(QStringLiteral("Общие положения сборника ") + kod);
        ASSERT_GE(start, 0) << text.left(1000).toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Файл вне TT_Print")));
        qsizetype at = start;
        int count = 0;
        for (const WKnigaIDSelection::RV& n : nodes) {
            const basegen::Node* node = nullptr;
            for (const basegen::Node& pn : plan.nodes)
                if (pn.id == n.ID)
                    node = &pn;
            ASSERT_NE(node, nullptr);
            const qsizetype heading = text.indexOf(node->name, at);
            ASSERT_GT(heading, at) << node->name.toStdString();
            at = heading;
            std::vector<const basegen::Position*> rates;
            for (const basegen::Position& pos : plan.positions)
                if (pos.node >= 0 && plan.nodes[size_t(pos.node)].id == n.ID)
                    rates.push_back(&pos);
            std::stable_sort(rates.begin(), rates.end(), [](auto* x, auto* y) { return x->poryadok < y->poryadok; });
            for (const basegen::Position* rate : rates) {
                if (kept && !kept->contains(rate->code)) {
                    EXPECT_FALSE(text.contains(rate->code + u'\n')) << rate->code.toStdString();
                    continue;
                }
                const qsizetype next = text.indexOf(rate->code, at);
                ASSERT_GT(next, at) << rate->code.toStdString();
                at = next;
                ++count;
            }
        }
        if (!kept)
            EXPECT_EQ(count, positionsUnder(nodes));
        else
            EXPECT_EQ(count, kept->size());
    }

    // Each document, its flat ODT (all converted in one call), against the
    // base's tables in its regions (their RAYON codes): every code, name,
    // unit and number it prints. The documents' texts as LibreOffice gives
    // them, none when the conversion failed.
    QStringList expectMatchesBase(const std::vector<std::pair<QString, std::vector<RegionState::sRayon>>>& printed)
    {
        QStringList files;
        for (const auto& [f, regions] : printed)
            files << f;
        QString error;
        const QString flat = dir.file("flat");
        const QStringList xml = office::convert(files, QStringLiteral("fodt"), flat, error);
        EXPECT_EQ(xml.size(), files.size()) << error.toStdString();
        if (xml.size() != files.size())
            return {};
        for (const auto& [f, regions] : printed) {
            QStringList codes;
            for (const RegionState::sRayon& r : regions)
                codes << r.RAYON.trimmed();
            EXPECT_TRUE(documentMatchesBase(root + QStringLiteral("/NB/DEMO_G"),
                                            flat + u'/' + QFileInfo(f).completeBaseName() + QStringLiteral(".fodt"),
                                            codes));
        }
        return office::plainTexts(xml);
    }
    QStringList expectMatchesBase(const QStringList& files, const std::vector<RegionState::sRayon>& regions)
    {
        std::vector<std::pair<QString, std::vector<RegionState::sRayon>>> printed;
        for (const QString& f : files)
            printed.emplace_back(f, regions);
        return expectMatchesBase(printed);
    }

    void prepareBase(const QString& folder) override
    {
        basegen::writeTechParts(folder, plan);
        basegen::writeUkrupVariants(folder, plan);
    }
};

} // namespace

TEST_F(VypuskOffice, TheDocumentHoldsTheTechnicalPartTheHeadingsAndEveryRateInOrder)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    const std::vector<QByteArray> c = unitRateCollections();
    ASSERT_GE(c.size(), 2u);
    std::vector<WKnigaIDSelection::RV> list, second, both;
    subtree(c[0], list);
    subtree(c[1], second);
    both = list;
    both.insert(both.end(), second.begin(), second.end());

    // The templates laid out as the program's tree has them.
    const QString templates = TForm1PrintIndexses::ReportTemplatesFolder(*form);
    ASSERT_TRUE(QDir().mkpath(templates));
    ASSERT_TRUE(QFile::copy(sourceDir() + QStringLiteral("/src/reports/library/templates/NBNorms.xml"),
                            templates + QStringLiteral("/NBNorms.xml")));

    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { ui::installDesktop(nullptr); });
    LinkedReportHost host;
    const std::vector<RegionState::sRayon> r = regions({0, 1});
    const QString out = TForm1PrintIndexses::OutFolder(*form);
    const auto documents = [&] { return QDir(out).entryList({QStringLiteral("NBNorms_*.rtf")}, QDir::Files); };
    // The first collection alone, then both with a document each.
    reporttree::VypuskEdNormaParams p;
    ASSERT_TRUE(
        TForm1VypuskEdNorma(*form, view, host, installedPricing()).RunVypuskEdNorma(r, list, p, 0, list.front().ID));
    const QStringList docs = documents();
    ASSERT_EQ(docs.size(), 1) << docs.join(u' ').toStdString();
    p.moreReports = true;
    ui.messages.expect(QStringLiteral("Выпуск сборников закончен."));
    ASSERT_TRUE(
        TForm1VypuskEdNorma(*form, view, host, installedPricing()).RunVypuskEdNorma(r, both, p, 0, both.front().ID));
    QStringList all = documents();
    ASSERT_EQ(all.size(), 3) << all.join(u' ').toStdString();
    all.removeOne(docs[0]);
    QStringList files{QDir(out).filePath(docs[0])};
    for (const QString& d : all)
        files << QDir(out).filePath(d);
    const QStringList texts = expectMatchesBase(files, r);
    ASSERT_EQ(texts.size(), 3);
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

    // Each document of the second run: its collection's technical part
    // (the generator's text; the second's folder is in lower case on disk)
    // first, the file outside TT_Print left out, then every node's heading
    // and every rate under it in the order of the plan.
    const bool firstIsFirst = texts[1].contains(QStringLiteral("Общие положения сборника Е01"));
    expectCollection(texts[0], list);
    expectCollection(texts[firstIsFirst ? 1 : 2], list);
    expectCollection(texts[firstIsFirst ? 2 : 1], second);
}

// Kind 1 with the regions chosen current first (the command puts the
// base-price region in front), kind 3 with the engine's totals and kind 0
// with an edition filter, each as LibreOffice reads its document: the
// technical part (kind 1's template named by no row of TT_Print, so every
// row counts), the headings and the rates kept, in order.
TEST_F(VypuskOffice, KindsOneAndThreeAndAnEditionFilterHoldTheirRatesInOrder)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    NoCalculationDialogs calculation;
    InstallCalculation(*world, calculation);
    const std::vector<QByteArray> c = unitRateCollections();
    ASSERT_FALSE(c.empty());
    // The collection, its first section and its first table: kinds 1 and 3
    // give every resource its prices, too long a document for a whole collection.
    std::vector<WKnigaIDSelection::RV> list;
    subtree(c[0], list);
    ASSERT_GE(list.size(), 3u);
    list.resize(3);
    const QString templates = TForm1PrintIndexses::ReportTemplatesFolder(*form);
    ASSERT_TRUE(QDir().mkpath(templates));
    for (const char* name : {"NBNorms.xml", "NBGESNNorms.xml", "NBDornelPrcNorms.xml"})
        ASSERT_TRUE(QFile::copy(sourceDir() + QStringLiteral("/src/reports/library/templates/") + QLatin1String(name),
                                templates + u'/' + QLatin1String(name)));
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { ui::installDesktop(nullptr); });
    LinkedReportHost host;
    const QString out = TForm1PrintIndexses::OutFolder(*form);
    const auto release = [&](std::vector<RegionState::sRayon> r, const reporttree::VypuskEdNormaParams& p, int kind,
                             const QString& stem) {
        QString message;
        EXPECT_EQ(CheckVypuskRayons(kind, true, r, part<RegionState>().RayonList, message), RayonCheck::Go);
        EXPECT_TRUE(TForm1VypuskEdNorma(*form, view, host, installedPricing())
                        .RunVypuskEdNorma(r, list, p, kind, list.front().ID));
        const QStringList docs = QDir(out).entryList({stem + QStringLiteral("_*.rtf")}, QDir::Files);
        EXPECT_EQ(docs.size(), 1) << docs.join(u' ').toStdString();
        return QDir(out).filePath(docs.value(0));
    };
    RegionState::sRayon current, base;
    for (const RegionState::sRayon& r : part<RegionState>().RayonList)
        (r.RAYON_BASE.trimmed().isEmpty() ? base : current) = r;
    ASSERT_FALSE(current.RAYON.isEmpty());
    for (const RegionState::sRayon& r : part<RegionState>().RayonList)
        if (r.RAYON == current.RAYON_BASE.trimmed())
            base = r;

    // The rates of one edition by the generator's plan (editions 0, 1, 2 stored as "1", "2", "3").
    QSet<QByteArray> ids;
    for (const WKnigaIDSelection::RV& n : list)
        ids.insert(n.ID);
    QSet<QString> second;
    for (const basegen::Position& pos : plan.positions)
        if (pos.node >= 0 && ids.contains(plan.nodes[size_t(pos.node)].id) && pos.role == basegen::Role::Norm &&
            pos.edition == 1)
            second.insert(pos.code);
    ASSERT_FALSE(second.isEmpty());
    ASSERT_LT(second.size(), positionsUnder(list));

    reporttree::VypuskEdNormaParams p;
    const QString gesn = release({current, base}, p, 1, QStringLiteral("NBGESNNorms"));
    const QString prices = release({base, current}, p, 3, QStringLiteral("NBDornelPrcNorms"));
    p.checkVersion = true;
    p.strVersion = QStringLiteral("2");
    const QString filtered = release({base}, p, 0, QStringLiteral("NBNorms"));
    const QStringList texts =
        expectMatchesBase({{gesn, {base, current}}, {prices, {base, current}}, {filtered, {base}}});
    ASSERT_EQ(texts.size(), 3);
    const int rates = positionsUnder(list);
    {
        SCOPED_TRACE("kind 1");
        const QString& text = texts[0];
        EXPECT_TRUE(text.contains(QStringLiteral("Сборник элементных сметных норм и единичных расценок")));
        // No row of TT_Print names its template: every row counts.
        expectCollection(text, list);
        // The base-price region first in every rate.
        const QString b = QStringLiteral("Район ") + base.KOD_RAYON.trimmed() + u'\n',
                      cur = QStringLiteral("Район ") + current.KOD_RAYON.trimmed() + u'\n';
        EXPECT_EQ(int(text.count(b)), rates);
        EXPECT_EQ(int(text.count(cur)), rates);
        EXPECT_LT(text.indexOf(b), text.indexOf(cur));
    }
    {
        SCOPED_TRACE("kind 3");
        const QString& text = texts[1];
        EXPECT_TRUE(text.contains(QStringLiteral("Сборник сметных цен")));
        // Its row "Vvod.RTF" of TT_Print.
        expectCollection(text, list);
        EXPECT_EQ(int(text.count(QStringLiteral("Итого по расчету:"))), 2 * rates);
    }
    {
        SCOPED_TRACE("edition 2");
        expectCollection(texts[2], list, &second);
    }
}

// "НЦКР" of the first table of enlarged norms and "КСЦ" of the first group
// of materials, in the base-price and a current-price region, as LibreOffice
// reads them: the prices dated by the regions' period (the base has no
// BaseCostDate; rayon.dbf by python3-dbfread: PERIOD_W of region 53, 03-Т,
// "3 квартал 2024 г.", its base-price region 03 none); an enlarged norm with
// its indicators and constructive elements (UKRUP\ncs_f02_cena_nb.dbf and
// ncs_f02_nb.dbf of У01-01-001-01), also in the release of kind 0; a material with its own prices, the
// estimate and the release price its row of z_poz_c.dbf stores (C5_R, TN5_R),
// and no line of a norm's parts.
TEST_F(VypuskOffice, EnlargedNormsAndMaterialsInNckrAndKscAsTheBaseHoldsThem)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    NoCalculationDialogs calculation;
    InstallCalculation(*world, calculation);
    const QString templates = TForm1PrintIndexses::ReportTemplatesFolder(*form);
    ASSERT_TRUE(QDir().mkpath(templates));
    for (const char* name : {"NBDornelNorms.xml", "NBDornelPrcNorms.xml", "NBUkrupNorms.xml"})
        ASSERT_TRUE(QFile::copy(sourceDir() + QStringLiteral("/src/reports/library/templates/") + QLatin1String(name),
                                templates + u'/' + QLatin1String(name)));
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { ui::installDesktop(nullptr); });
    LinkedReportHost host;
    const QString out = TForm1PrintIndexses::OutFolder(*form);
    RegionState::sRayon current, base;
    for (const RegionState::sRayon& r : part<RegionState>().RayonList)
        if (r.KOD_RAYON.trimmed() == QStringLiteral("03-Т"))
            current = r;
    for (const RegionState::sRayon& r : part<RegionState>().RayonList)
        if (r.RAYON == current.RAYON_BASE.trimmed())
            base = r;
    ASSERT_EQ(base.KOD_RAYON.trimmed(), QStringLiteral("03"));
    const auto release = [&](const QString& letter, int kind, const QString& stem) {
        const std::vector<QByteArray> c = collectionsOf(letter);
        EXPECT_FALSE(c.empty());
        std::vector<WKnigaIDSelection::RV> list;
        subtree(c.at(0), list);
        list.resize(std::min<size_t>(list.size(), 3));
        EXPECT_TRUE(TForm1VypuskEdNorma(*form, view, host, installedPricing())
                        .RunVypuskEdNorma({base, current}, list, {}, kind, list.front().ID));
        const QStringList docs = QDir(out).entryList({stem + QStringLiteral("_*.rtf")}, QDir::Files);
        EXPECT_EQ(docs.size(), 1) << docs.join(u' ').toStdString();
        return QDir(out).filePath(docs.value(0));
    };
    const QString nckr = release(QStringLiteral("У"), 2, QStringLiteral("NBDornelNorms"));
    const QString ksc = release(QStringLiteral("С"), 3, QStringLiteral("NBDornelPrcNorms"));
    const QString units = release(QStringLiteral("У"), 0, QStringLiteral("NBUkrupNorms"));
    const QStringList texts = expectMatchesBase({nckr, ksc, units}, {base, current});
    ASSERT_EQ(texts.size(), 3);
    for (int i : {0, 1})
        EXPECT_TRUE(texts[i].contains(QStringLiteral("Цены на 3 квартал 2024 г., руб.")))
            << texts[i].left(600).toStdString();
    for (int i : {0, 2}) {
        SCOPED_TRACE(i == 0 ? "НЦКР" : "Выпуск сборников единичных расценок");
        // Blanks and line ends as one blank: a cell a line.
        const QString text = texts[i].simplified();
        const qsizetype norm = text.indexOf(QStringLiteral("У01-01-001-01"));
        ASSERT_GE(norm, 0);
        qsizetype at = norm;
        // NN and POKAZATEL, VALUE of ID 0002; NN, NAIM, NAIMTECH and PROCENT
        // of the first constructive element.
        for (const QString& w : {QStringLiteral("2 Продолжительность строительства, мес. 20"),
                                 QStringLiteral("1 Фундаменты: Железобетонные монолитные ленточные фундаменты на "
                                                "естественном основании 12.5")}) {
            const qsizetype next = text.indexOf(w, at);
            EXPECT_GT(next, at) << w.toStdString() << "\n" << text.mid(norm, 3000).toStdString();
            at = std::max(at, next);
        }
        EXPECT_LT(at, text.indexOf(QStringLiteral("У01-01-001-02"))) << "under its own norm";
    }
    {
        SCOPED_TRACE("КСЦ");
        const QString& text = texts[1];
        const basegen::Position* material = nullptr;
        for (const basegen::Position& p : plan.positions)
            if (p.code == QStringLiteral("С101-0001"))
                material = &p;
        ASSERT_NE(material, nullptr);
        const auto money = [](double v) { return QString::number(v, 'f', 2); };
        for (const RegionState::sRayon* r : {&base, &current}) {
            std::map<QByteArray, double> v = storedValues(*material, r->RAYON.trimmed());
            ASSERT_TRUE(v.count("C5_R") && v.count("TN5_R")) << r->RAYON.toStdString();
            const QString row =
                QStringLiteral("Сметная цена %1; отпускная цена %2").arg(money(v["C5_R"]), money(v["TN5_R"]));
            EXPECT_TRUE(text.contains(row)) << row.toStdString() << "\n" << text.left(3000).toStdString();
        }
        EXPECT_FALSE(text.contains(QStringLiteral("оплата машинистов")));
        EXPECT_FALSE(text.contains(QStringLiteral("Итого по расчету")));
    }
}

// Two workbooks of the release of resource collections as LibreOffice reads
// them: a row a resource, in the order of the positions, with the prices the
// generator's plan gives (the base price times the region's coefficient).
TEST_F(VypuskOffice, ThePriceListWorkbooksHoldARowAResourceWithItsPrices)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    const QString templates = TForm1PrintIndexses::ReportTemplatesFolder(*form);
    ASSERT_TRUE(QDir().mkpath(templates));
    for (const char* name : {"NBResCurrPrcSB.xml", "NBMashineBasePrc.xml"})
        ASSERT_TRUE(QFile::copy(sourceDir() + QStringLiteral("/src/reports/library/templates/") + QLatin1String(name),
                                templates + u'/' + QLatin1String(name)));
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { ui::installDesktop(nullptr); });
    LinkedReportHost host;
    const auto region = [&](const char* code) {
        for (const RegionState::sRayon& r : part<RegionState>().RayonList)
            if (r.RAYON == QLatin1String(code))
                return r;
        return RegionState::sRayon{};
    };
    const auto planRegion = [&](const char* code) {
        for (const basegen::Region& r : plan.regions)
            if (r.rayon == QLatin1String(code))
                return r;
        return basegen::Region{};
    };
    reporttree::VypuskTekCenaResParams materials;
    materials.vidPrint = 2;
    materials.resursC = true;
    TForm1VypuskCenaRes command(*form, view, host);
    ASSERT_TRUE(command.MakeVypuskCenaResReport({region("51")}, {}, materials, true, false));
    reporttree::VypuskTekCenaResParams machines;
    machines.vidPrint = 2;
    machines.resursX = true;
    ASSERT_TRUE(command.MakeVypuskCenaResReport({region("01"), region("02")}, {}, machines, false, false));

    const QString out = TForm1PrintIndexses::OutFolder(*form);
    const QStringList books = {
        QDir(out).filePath(QDir(out).entryList({QStringLiteral("NBResCurrPrcSB_*.xml")}).value(0)),
        QDir(out).filePath(QDir(out).entryList({QStringLiteral("NBMashineBasePrc_*.xml")}).value(0))};
    // Region 51 over the base prices of its base-price region 01.
    EXPECT_TRUE(documentMatchesBase(root + QStringLiteral("/NB/DEMO_G"), books[0],
                                    {QStringLiteral("01"), QStringLiteral("51")}));
    EXPECT_TRUE(documentMatchesBase(root + QStringLiteral("/NB/DEMO_G"), books[1],
                                    {QStringLiteral("01"), QStringLiteral("02")}));
    QString error;
    const QStringList csv = office::convert(books, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                                            dir.file("csv"), error, QStringLiteral("MS Excel 2003 XML"));
    ASSERT_EQ(csv.size(), 2) << error.toStdString();

    const auto rnd2 = [](double v) { return std::round(v * 100.0) / 100.0; };
    // The cells of a CSV line, quoted cells unquoted.
    const auto cellsOf = [](const QString& line) {
        QStringList cells{QString()};
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (c == u'"' && quoted && i + 1 < line.size() && line[i + 1] == u'"')
                cells.back() += line[++i];
            else if (c == u'"')
                quoted = !quoted;
            else if (c == u',' && !quoted)
                cells << QString();
            else
                cells.back() += c;
        }
        return cells;
    };
    const basegen::Region r51 = planRegion("51"), r01 = planRegion("01"), r02 = planRegion("02");
    for (int b = 0; b < 2; ++b) {
        const QString letter = b == 0 ? QStringLiteral("С") : QStringLiteral("Х");
        std::vector<const basegen::Position*> planned;
        for (const basegen::Position& p : plan.positions)
            if (p.key.startsWith(CodePage::toOem(letter)))
                planned.push_back(&p);
        std::sort(planned.begin(), planned.end(), [](auto* x, auto* y) { return x->key < y->key; });
        std::vector<QStringList> rows;
        for (const QString& line : csv[b].split(u'\n'))
            if (line.startsWith(letter))
                rows.push_back(cellsOf(line.trimmed()));
        ASSERT_EQ(rows.size(), planned.size()) << csv[b].left(2000).toStdString();
        for (size_t i = 0; i < rows.size(); ++i) {
            const QStringList& cells = rows[i];
            const basegen::Position& p = *planned[i];
            SCOPED_TRACE(cells.join(u'|').toStdString());
            EXPECT_EQ(cells.value(0), p.code);
            if (b == 0) {
                // Code, name, unit, mass, base C1 and C2, then C1, C2 and index of the region.
                EXPECT_NEAR(cells.value(4).toDouble(), rnd2(p.price * r01.kMat), 1e-6);
                EXPECT_NEAR(cells.value(6).toDouble(), rnd2(p.price * r51.kMat), 1e-6);
                EXPECT_NEAR(cells.value(7).toDouble(), double(basegen::materialPrice(p, r51.kMat).release) / 100, 1e-6);
            } else {
                // Code, name, unit, mass, labour, then sixteen values a region;
                // the wages are the crew's lines priced, the parts shares of
                // the cost less the wages, down to the kopeck (a carriage norm
                // has none): Х91-0001 in 01, 1032.16 - 140.68 = 891.48,
                // amortisation 30 % 267.444 -> 267.44.
                const auto wage = [&](const basegen::Region& r) {
                    double w = 0;
                    for (const basegen::CrewLine& line : p.crew)
                        w += rnd2(line.count * basegen::labourPrice(plan.rate, r.kLab, plan.grade(line).k2));
                    return rnd2(w);
                };
                const auto share = [&](const basegen::Region& r, int percent) {
                    if (p.role != basegen::Role::Machine)
                        return 0.0;
                    const qint64 rest = std::llround(rnd2(p.price * r.kMach) * 100) - std::llround(wage(r) * 100);
                    return double(rest * percent / 100) / 100;
                };
                EXPECT_NEAR(cells.value(5).toDouble(), rnd2(p.price * r01.kMach), 1e-6);
                EXPECT_NEAR(cells.value(6).toDouble(), wage(r01), 1e-6);
                EXPECT_NEAR(cells.value(7).toDouble(), share(r01, 30), 1e-6);
                EXPECT_NEAR(cells.value(21).toDouble(), rnd2(p.price * r02.kMach), 1e-6);
                EXPECT_NEAR(cells.value(24).toDouble(), share(r02, 20), 1e-6);
            }
        }
    }
}

// The documents of "РТМ" and "Метрополитен" of the first enlarged norm as
// LibreOffice reads them: every cost row in its order with both regions'
// prices, the resources, the indicators and the closing rows. The first norm
// carries the generator's limits of every code (basegen::ukrupFirstNormLimits);
// its C1 in each region as its row of the price file stores it.
TEST_F(VypuskOffice, TheEnlargedNormDocumentsHoldTheRowsInOrderWithBothRegionsPrices)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    const std::vector<QByteArray> c = collectionsOf(QStringLiteral("У"));
    ASSERT_FALSE(c.empty());
    std::vector<WKnigaIDSelection::RV> list;
    subtree(c[0], list);
    const QString templates = TForm1PrintIndexses::ReportTemplatesFolder(*form);
    ASSERT_TRUE(QDir().mkpath(templates));
    ASSERT_TRUE(QFile::copy(sourceDir() + QStringLiteral("/src/reports/library/templates/NBRTM.xml"),
                            templates + QStringLiteral("/NBRTM.xml")));
    std::vector<RegionState::sRayon> chosen;
    for (const RegionState::sRayon& r : part<RegionState>().RayonList)
        if (!r.RAYON_BASE.trimmed().isEmpty() && chosen.empty())
            chosen.push_back(r);
    QString message;
    ASSERT_EQ(CheckVypuskRayons(4, true, chosen, part<RegionState>().RayonList, message), RayonCheck::Go);
    ASSERT_EQ(chosen.size(), 2u);
    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (!norm && p.priceKind == 'u' && p.role == basegen::Role::Norm)
            norm = &p;
    ASSERT_NE(norm, nullptr);
    QStringList c1;
    for (const RegionState::sRayon& r : chosen)
        c1 << QString::number(storedValues(*norm, r.RAYON)["C1_R"], 'f', 2)
                  .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    ASSERT_EQ(c1.size(), 2);

    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { ui::installDesktop(nullptr); });
    LinkedReportHost host;
    const QString out = TForm1PrintIndexses::OutFolder(*form);
    const auto documents = [&] {
        return QDir(out).entryList({norm->code + QStringLiteral("*.rtf")}, QDir::Files, QDir::Time | QDir::Reversed);
    };
    QStringList files;
    const auto written = [&] { return QDir(out).entryList({QStringLiteral("*.rtf")}, QDir::Files).size(); };
    for (const int kind : {4, 5}) {
        reporttree::VypuskEdNormaParams p;
        const QStringList before = documents();
        const qsizetype rtfBefore = written();
        // One document a norm of the collection, counted in the folder, and
        // the box that names both.
        ui.messages.expect(vypusk_messages::documentsWritten(positionsUnder(list), QDir::toNativeSeparators(out)));
        ASSERT_TRUE(TForm1VypuskEdNorma(*form, view, host, installedPricing())
                        .RunVypuskEdNorma(chosen, list, p, kind, list.front().ID));
        EXPECT_EQ(written() - rtfBefore, positionsUnder(list));
        QStringList now = documents();
        for (const QString& d : before)
            now.removeOne(d);
        ASSERT_EQ(now.size(), 1) << QDir(out).entryList().join(u' ').toStdString();
        files << QDir(out).filePath(now[0]);
    }
    const QStringList texts = expectMatchesBase(files, chosen);
    ASSERT_EQ(texts.size(), 2);

    const QStringList common = {QStringLiteral("Оплата труда рабочих"),
                                QStringLiteral("Материалы ценообразующие"),
                                QStringLiteral("МАТЕРИАЛЫ ВСЕГО:"),
                                QStringLiteral("ЭКСПЛ. МАШИН ВСЕГО:"),
                                QStringLiteral("в т.ч. зарплата машинистов"),
                                QStringLiteral("ИТОГО"),
                                QStringLiteral("СП, %"),
                                QStringLiteral("НР, %"),
                                QStringLiteral("ВСЕГО СМР с НР и СП"),
                                QStringLiteral("ИТОГО (СМР+ОБОРУДОВАНИЕ)")};
    for (int d = 0; d < 2; ++d) {
        const bool metro = d == 1;
        SCOPED_TRACE(metro ? "Метрополитен" : "РТМ");
        const QString& text = texts[d];
        // A row's name, then its price in region 0 and in region 1.
        qsizetype at = 0;
        const auto expectRow = [&](const QString& name, const QString& base = {}, const QString& current = {}) {
            const qsizetype next = text.indexOf(name, at);
            ASSERT_GE(next, at) << name.toStdString() << "\n" << text.mid(at, 1500).toStdString();
            at = next + name.size();
            if (base.isEmpty())
                return;
            // Within the row's cells: the two prices and their shares.
            const QString cells = text.mid(at, 120);
            const qsizetype b = cells.indexOf(base), c = cells.indexOf(current, b + base.size());
            EXPECT_GE(b, 0) << name.toStdString() << " | " << cells.toStdString();
            EXPECT_GT(c, b) << name.toStdString() << " | " << cells.toStdString();
        };
        for (const QString& name : common)
            expectRow(name);
        if (metro) {
            expectRow(QStringLiteral("Стоимость АТДП (200руб., 300)"), QStringLiteral("200"), QStringLiteral("300"));
            expectRow(QStringLiteral("в том числе СМР (150руб., 250)"), QStringLiteral("150"), QStringLiteral("250"));
            expectRow(QStringLiteral("ИТОГО (СМР+ОБОРУДОВАНИЕ+АТДП)"));
        }
        expectRow(QStringLiteral("ПРОЧ.ЗАТР.УЧТЁННЫЕ НЦС, в т.ч."));
        expectRow(QStringLiteral("Временные зд. и сооруж. - гл.8(1.5%, 1.6)"), QStringLiteral("1500"),
                  QStringLiteral("6300"));
        expectRow(QStringLiteral("ИТОГО по гл. 2-8"));
        expectRow(QStringLiteral("Зимнее удорожание - гл. 9(0.8%, 0.9)"), QStringLiteral("800,5"),
                  QStringLiteral("3360"));
        expectRow(QStringLiteral("Пусконаладочные работы - гл.9"), QStringLiteral("450"), QStringLiteral("2 100"));
        expectRow(QStringLiteral("ИТОГО по гл. 2-9"));
        expectRow(QStringLiteral("Строительный контроль(1.2%, 1.2)"), QStringLiteral("1160"), QStringLiteral("4872"));
        expectRow(QStringLiteral("ИТОГО по гл. 2-10"));
        expectRow(QStringLiteral("ПИР  (в т. ч. экспертиза)"), QStringLiteral("1933.36"), QStringLiteral("8120.11"));
        if (metro) {
            expectRow(QStringLiteral("Экспертиза"), QStringLiteral("290"), QStringLiteral("1218"));
            expectRow(QStringLiteral("Проверка достоверности (0.1%, 0.1)"), QStringLiteral("96"),
                      QStringLiteral("403"));
        }
        expectRow(QStringLiteral("ИТОГО по гл. 2-12"));
        expectRow(QStringLiteral("Непредвиденные расходы(2.5%, 2.5)"), QStringLiteral("2416.7"),
                  QStringLiteral("10150.14"));
        expectRow(QStringLiteral("ВСЕГО:"), c1[0], c1[1]);
        expectRow(QStringLiteral("ИТОГО ПОКАЗ НЦС НА 1 СООРУЖ."), c1[0], c1[1]);
        // The resources, the indicators and the closing rows after them.
        expectRow(QStringLiteral("Затраты труда рабочих"));
        expectRow(QStringLiteral("Продолжительность строительства, мес."));
        expectRow(QStringLiteral("Фундаменты"));
        expectRow(QStringLiteral("ИТОГО ПО РТМ"));
        expectRow(QStringLiteral("ИТОГО ПОКАЗ. НЦС НА 1 СООРУЖ."), c1[0], c1[1]);
        EXPECT_EQ(metro, text.contains(QStringLiteral("Экспертиза")));
    }
}
