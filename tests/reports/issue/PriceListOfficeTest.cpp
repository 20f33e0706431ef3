// The resource price list of the current collection as LibreOffice reads it
// (label libreoffice), issued through the command in one region, two across
// and three down: each RTF converted to text holds every resource the tables
// keep with its code, its name and its C1 and C2 of each region in order,
// and the workbook variant, converted to CSV, has a column a region under
// the region's code, each resource's C1 and C2 in its two rows.
// The expected list is what golden/demo_price_list.py makes of the same
// copy of demo base G with python3-dbfread. Each document as a whole is also
// checked against the base's tables (tests/support/doccheck.py): every code,
// name, unit and price it prints.
#include "PriceListsFixture.h"

#include "../../reportengine/OfficeConversion.h"
#include "support/DocCheck.h"
#include "support/RequiredTool.h"

namespace {

using namespace price_list_test;

// A resource of the script's dump: code, name and C1, C2 by region.
struct Kept {
    QString code, name;
    QList<std::pair<double, double>> prices;
};

QList<Kept> kept(const QString& dumped)
{
    QList<Kept> out;
    for (const QString& line : dumped.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        if (f[0] == u"R")
            out.append({f.value(1), f.value(3).simplified(), {}});
        else if (f[0] == u"P" && !out.isEmpty()) {
            out.last().prices.append({f.value(2).toDouble(), f.value(3).toDouble()});
        }
    }
    return out;
}

// A number as the documents print it ("1 234,56", a blank or no-break
// space between the groups); NaN for any other text.
double number(QString text)
{
    text.remove(u' ').remove(QChar(0xA0)).replace(u',', u'.');
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && !text.isEmpty() ? v : std::nan("");
}

// A printed price against the script's: a price of 0 may print empty or "-".
bool same(const QString& text, double v)
{
    const double printed = number(text);
    if (std::isnan(printed))
        return v < 0.005 && (text.trimmed().isEmpty() || text.trimmed() == u"-");
    return std::abs(printed - v) < 0.005;
}

class PriceListOffice : public PriceLists {
protected:
    QList<Kept> expected(const std::vector<RegionState::sRayon>& chosen)
    {
        QJsonObject j{{"vid", 0},
                      {"tip", QString::fromLatin1(table.left(1).toHex())},
                      {"sbor", QString::fromLatin1(table.mid(1, 3).toHex())},
                      {"regions", codes(chosen)}};
        return kept(golden(j));
    }
};

// The order of a resource's prices in a document.
enum class Order {
    ReleaseEstimate,   // each region's release price C2, then its estimate price C1
    EstimatesReleases, // the estimate prices C1 of the regions in one row, their C2 below
};

// One region ("Forma1": "Отпускная", then "Сметная"), two across
// ("Forma1_Gorizont") and three down ("Forma1_Vertical": a row a region).
TEST_F(PriceListOffice, TheDocumentsHoldEveryResourceWithItsPrices)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    KALMORA_REQUIRE_TOOL(QFile::exists(kPython), "python3");
    const struct {
        const char* form;
        std::initializer_list<int> regions;
        bool down;
        Order order;
    } cases[] = {{"Forma1_", {2}, false, Order::ReleaseEstimate},
                 {"Forma1_Gorizont_", {0, 3}, false, Order::EstimatesReleases},
                 {"Forma1_Vertical_", {0, 2, 4}, true, Order::ReleaseEstimate}};
    QStringList documents;
    QList<QList<Kept>> lists;
    QList<QStringList> chosen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        dialogs.regions = regions(c.regions);
        chosen << QStringList();
        for (const RegionState::sRayon& r : dialogs.regions)
            chosen.back() << r.RAYON.trimmed();
        dialogs.settings.PrintVerticalCheck = c.down;
        ASSERT_EQ(command->PrintSbornikForOglavl1Click(dialogs, false, {}), PResult::Issued)
            << ui.messages.texts().join(u'\n').toStdString();
        ASSERT_EQ(desktop.opened.size(), documents.size() + 1);
        documents << desktop.opened.back().toLocalFile();
        EXPECT_TRUE(QFileInfo(documents.back()).fileName().startsWith(QLatin1String(c.form)))
            << documents.back().toStdString();
        lists << expected(dialogs.regions);
        ASSERT_GT(lists.back().size(), 3);
    }
    QString error;
    const QString flat = root + QStringLiteral("/flat");
    const QStringList texts = office::plainTexts(office::convert(documents, QStringLiteral("fodt"), flat, error));
    ASSERT_EQ(texts.size(), documents.size()) << error.toStdString();
    for (qsizetype d = 0; d < documents.size(); ++d)
        EXPECT_TRUE(testing_support::documentMatchesBase(
            root + QStringLiteral("/NB/DEMO_G"),
            flat + u'/' + QFileInfo(documents[d]).completeBaseName() + QStringLiteral(".fodt"), chosen[d]));
    for (qsizetype d = 0; d < texts.size(); ++d) {
        const auto& c = cases[d];
        SCOPED_TRACE(c.form);
        const QList<Kept>& want = lists[d];
        QStringList lines;
        for (const QString& line : texts[d].split(u'\n'))
            lines << line.simplified();
        std::vector<qsizetype> at;
        qsizetype from = 0;
        for (const Kept& k : want) {
            // The code without its letter.
            from = lines.indexOf(k.code.mid(1), from);
            ASSERT_GE(from, 0) << k.code.toStdString() << " in order";
            at.push_back(from++);
        }
        at.push_back(lines.size());
        for (qsizetype r = 0; r < want.size(); ++r) {
            const Kept& k = want[r];
            SCOPED_TRACE(k.code.toStdString());
            const QStringList span = lines.mid(at[size_t(r)] + 1, at[size_t(r) + 1] - at[size_t(r)] - 1);
            EXPECT_TRUE(span.contains(k.name)) << k.name.toStdString() << ": " << span.join(u'|').toStdString();
            ASSERT_EQ(k.prices.size(), qsizetype(c.regions.size()));
            QList<double> wanted;
            if (c.order == Order::ReleaseEstimate) {
                for (const auto& p : k.prices)
                    wanted << p.second << p.first;
            } else {
                for (const auto& p : k.prices)
                    wanted << p.first;
                for (const auto& p : k.prices)
                    wanted << p.second;
            }
            qsizetype i = 0;
            for (const double v : wanted) {
                if (v < 0.005)
                    continue;
                while (i < span.size() && !(std::abs(number(span[i]) - v) < 0.005))
                    ++i;
                ASSERT_LT(i, span.size()) << v << " in order: " << span.join(u'|').toStdString();
                ++i;
            }
        }
    }
}

TEST_F(PriceListOffice, TheWorkbookHasAColumnARegionWithItsTwoPrices)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    KALMORA_REQUIRE_TOOL(QFile::exists(kPython), "python3");
    dialogs.settings.FormaExcel = true;
    dialogs.regions = regions({0, 1, 3});
    ASSERT_EQ(command->PrintSbornikForOglavl1Click(dialogs, false, {}), PResult::Issued)
        << ui.messages.texts().join(u'\n').toStdString();
    ASSERT_EQ(desktop.opened.size(), 1);
    const QList<Kept> want = expected(dialogs.regions);
    ASSERT_FALSE(want.isEmpty());
    QStringList chosen;
    for (const RegionState::sRayon& r : dialogs.regions)
        chosen << r.RAYON.trimmed();
    EXPECT_TRUE(testing_support::documentMatchesBase(root + QStringLiteral("/NB/DEMO_G"),
                                                     desktop.opened.front().toLocalFile(), chosen));
    QString error;
    const QStringList csv = office::convert(
        {desktop.opened.front().toLocalFile()}, QStringLiteral("csv:Text - txt - csv (StarCalc):9,34,76"),
        root + QStringLiteral("/office"), error, QStringLiteral("MS Excel 2003 XML"));
    ASSERT_EQ(csv.size(), 1) << error.toStdString();
    QList<QStringList> rows;
    for (QString line : csv[0].split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        rows << line.split(u'\t');
    }
    // The regions' KOD_RAYON of rayon.dbf head their columns, in the order
    // chosen, after the five columns of the resource.
    QStringList heads;
    for (const RegionState::sRayon& r : dialogs.regions)
        heads << r.KOD_RAYON.trimmed();
    qsizetype head = -1;
    for (qsizetype i = 0; i < rows.size() && head < 0; ++i)
        if (rows[i].mid(5, heads.size()) == heads)
            head = i;
    ASSERT_GE(head, 0) << heads.join(u'|').toStdString();
    // Each kept resource in order: a row of its code with C1 of every region,
    // the row below with C2 of every region.
    qsizetype row = head;
    for (const Kept& k : want) {
        SCOPED_TRACE(k.code.toStdString());
        while (row < rows.size() && rows[row].value(1) != k.code.mid(1))
            ++row;
        ASSERT_LT(row + 1, rows.size()) << "in order";
        EXPECT_EQ(rows[row].value(2), k.name);
        ASSERT_EQ(k.prices.size(), heads.size());
        for (qsizetype r = 0; r < heads.size(); ++r) {
            EXPECT_TRUE(same(rows[row].value(5 + r), k.prices[r].first)) << heads[r].toStdString();
            EXPECT_TRUE(same(rows[row + 1].value(5 + r), k.prices[r].second)) << heads[r].toStdString();
        }
    }
}

} // namespace
