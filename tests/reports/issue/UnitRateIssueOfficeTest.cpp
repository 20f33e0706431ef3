// Variant 1 of the unit-rate issue as LibreOffice reads its RTF (label
// libreoffice): from book variant 2 (the contents tree's choice) and from
// book variant 1 (the contents chosen in the parameters dialog), a table node
// of demo base G in regions 01 and 51. The converted text holds every rate
// of the node in key order with its code, its name and, region after
// region, its prices. Expected values come from outside the command: codes
// and names from the base's plan, the prices from the golden file the demo
// base stores (tests/pricing/golden/golden_G.txt, "first" C1 to C5): direct
// costs C2 + C3 + C5, wages C2, machines C3, their wages C4, materials C5.
// The whole document, its flat ODT, is checked against the base's tables
// (tests/support/doccheck.py): names, units, the table's measure, the
// resource lines' consumptions and every price.
#include "ScriptedIssueDialogs.h"
#include "reports/issue/TForm1VypuskEdRaszenki.h"

#include "../../reportengine/OfficeConversion.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Desktop.h"
#include "support/DemoBaseFixture.h"
#include "support/DocCheck.h"
#include "support/ScriptedProtocols.h"

#include "support/RequiredTool.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

using Result = TForm1VypuskEdRaszenki::Result;

// golden_G.txt's "<code> <region> <kind> ..." lines of a kind: the words
// after the kind, by "<code> <region>".
QHash<QString, QStringList> goldenLines(QStringView kind)
{
    QFile f(testing_support::sourceDir() + QStringLiteral("/tests/pricing/golden/golden_G.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QHash<QString, QStringList> out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
        if (w.size() >= 4 && w[2] == kind)
            out.insert(w[0] + u' ' + w[1], w.mid(3));
    }
    return out;
}

// The "first" lines' k=v figures.
QHash<QString, QHash<QString, double>> storedPrices()
{
    QHash<QString, QHash<QString, double>> out;
    const QHash<QString, QStringList> lines = goldenLines(u"first");
    for (auto it = lines.begin(); it != lines.end(); ++it)
        for (const QString& kv : it.value())
            out[it.key()][kv.section(u'=', 0, 0)] = kv.section(u'=', 1).toDouble();
    return out;
}

// A price as the collection prints it: two decimals after a comma; 0 prints
// as an empty cell or "-".
QString printed(double value)
{
    return QString::number(value, 'f', 2).replace(u'.', u',');
}

class UnitRateIssueOffice : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make(kind());
        node = chooseNode();
        ASSERT_GE(node, 0);
        for (const basegen::Position& p : plan.positions)
            if (p.node == node)
                positions.push_back(&p);
        std::sort(positions.begin(), positions.end(), [](auto* a, auto* b) { return a->key < b->key; });
        plant();
        openCollection(0);
        ui::installDesktop(&desktop);
        world->provide<Protocols>(protocols);
        dialogs.params.Variant = 1;
        dialogs.params.VidPrint = 1;
        dialogs.regions = {listedRegion(QStringLiteral("01")), listedRegion(QStringLiteral("51"))};
    }
    void TearDown() override
    {
        ui::installDesktop(nullptr);
        DemoBaseFixture::TearDown();
    }
    TForm1VypuskEdRaszenki::Selection selection() const { return NodeSelection(plan, node); }
    virtual char kind() const { return 'G'; }
    // The table node issued: the first holding two or more rates "Е".
    virtual int chooseNode() const
    {
        QHash<int, int> rates;
        for (const basegen::Position& p : plan.positions)
            if (p.node >= 0 && p.role == basegen::Role::Norm && p.code.startsWith(u'Е'))
                ++rates[p.node];
        for (int i = 0; i < int(plan.nodes.size()); ++i)
            if (plan.nodes[size_t(i)].vid == 'T' && rates.value(i) >= 2)
                return i;
        return -1;
    }
    // Changes the base's tables before it opens.
    virtual void plant() {}
    // The document's lines after each chosen rate's code up to the next
    // one's, the rates found in order; fewer spans when one is missing.
    std::vector<QStringList> rateSpans(const QStringList& lines) const
    {
        std::vector<qsizetype> at;
        qsizetype from = 0;
        for (const basegen::Position* p : positions) {
            from = lines.indexOf(p->code.mid(1), from);
            if (from < 0) {
                ADD_FAILURE() << p->code.toStdString() << " in order";
                break;
            }
            at.push_back(from++);
        }
        std::vector<QStringList> spans;
        for (size_t k = 0; k < at.size(); ++k)
            spans.push_back(lines.mid(at[k] + 1, (k + 1 < at.size() ? at[k + 1] : lines.size()) - at[k] - 1));
        return spans;
    }
    // The top node of the contents above a node: its ancestor without a parent.
    QByteArray topOf(const QByteArray& id) const
    {
        QByteArray at = id;
        for (;;) {
            const auto it = std::find_if(plan.nodes.begin(), plan.nodes.end(),
                                         [&at](const basegen::Node& n) { return n.id == at; });
            if (it == plan.nodes.end())
                return {};
            const bool parent = std::any_of(plan.nodes.begin(), plan.nodes.end(),
                                            [&it](const basegen::Node& n) { return n.id == it->ded; });
            if (!parent)
                return at;
            at = it->ded;
        }
    }
    // The command's document converted by LibreOffice to flat ODT; empty
    // when the conversion fails (its error in the test's failure). Its text
    // as LibreOffice gives it, a simplified line each, in `lines`.
    QString writtenFlat(const TForm1VypuskEdRaszenki& command, QStringList* lines = nullptr) const
    {
        QString error;
        const QString flat = root + QStringLiteral("/flat");
        const QStringList xml = office::convert({command.WrittenFile()}, QStringLiteral("fodt"), flat, error);
        const bool converted = xml.size() == 1;
        EXPECT_TRUE(converted) << error.toStdString();
        if (lines)
            for (const QString& line : office::plainText(xml.value(0)).split(u'\n'))
                *lines << line.simplified();
        return converted ? flat + u'/' + QFileInfo(command.WrittenFile()).completeBaseName() + QStringLiteral(".fodt")
                         : QString();
    }
    // That document checked whole against the base of folder NB/`base` in `regions`.
    testing::AssertionResult writtenMatchesBase(const TForm1VypuskEdRaszenki& command, const QString& base,
                                                const QStringList& regions, QStringList* lines = nullptr) const
    {
        const QString document = writtenFlat(command, lines);
        if (document.isEmpty())
            return testing::AssertionFailure() << "no flat ODT of " << command.WrittenFile().toStdString();
        return testing_support::documentMatchesBase(root + QStringLiteral("/NB/") + base, document, regions);
    }
    QString fullName(const basegen::Position& p) const
    {
        return ((p.common >= 0 ? plan.commonNames[p.common] + u' ' : QString()) + p.name).simplified();
    }

    ScriptedIssueDialogs dialogs;
    testing_support::RecordingProtocols protocols;
    ui::ScriptedDesktop desktop;
    int node = -1;
    std::vector<const basegen::Position*> positions;
};

TEST_F(UnitRateIssueOffice, VariantOneFromEitherBookPrintsEveryRateWithItsPricesByRegion)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    const basegen::Node& n = plan.nodes[size_t(node)];
    const RegionState::sRayon region = part<RegionState>().CurRayon;
    QStringList documents;
    for (const bool bookVariant2 : {true, false}) {
        SCOPED_TRACE(bookVariant2 ? "book variant 2" : "book variant 1");
        TForm1VypuskEdRaszenki command(*form, protocols);
        if (!bookVariant2) {
            // A collection of rates is current; the node comes from the dialog.
            part<SbornikState>().CurSbornik.TIP = n.tip;
            part<SbornikState>().CurSbornik.SBOR = n.sbor;
            dialogs.choice = {true, n.id, {{1, n.id, n.ded, 0}}, n.name};
        }
        const SbornikState::tSbornik collection = part<SbornikState>().CurSbornik;
        ASSERT_EQ(command.PrintSbornik1Click(dialogs, bookVariant2, [this] { return selection(); }), Result::Issued);
        documents << command.WrittenFile();
        EXPECT_EQ(part<RegionState>().CurRayon.RAYON, region.RAYON);
        EXPECT_EQ(part<SbornikState>().CurSbornik.KodSbornika, collection.KodSbornika);
        EXPECT_EQ(part<SbornikState>().CurSbornik.TIP, collection.TIP);
    }
    QString error;
    const QString flat = root + QStringLiteral("/flat");
    const QStringList texts = office::plainTexts(office::convert(documents, QStringLiteral("fodt"), flat, error));
    ASSERT_EQ(texts.size(), 2) << error.toStdString();
    for (const QString& d : documents)
        EXPECT_TRUE(testing_support::documentMatchesBase(root + QStringLiteral("/NB/DEMO_G"),
                                                         flat + u'/' + QFileInfo(d).completeBaseName() +
                                                             QStringLiteral(".fodt"),
                                                         {QStringLiteral("01"), QStringLiteral("51")}));
    {
        // The checker finds each fault in the first rate: its direct costs in
        // region 01 a cent off, its name changed, the measure of its table
        // changed (the table's KEI_0 3, "м3" of ei_1.dbf, "грунта" of ei_2.dbf).
        QFile f(flat + u'/' + QFileInfo(documents[0]).completeBaseName() + QStringLiteral(".fodt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(f.readAll());
        const basegen::Position& p = *positions.front();
        auto g = storedPrices().value(p.code + QStringLiteral(" 01"));
        const double direct = g["2"] + g["3"] + g["5"];
        // The end of the name, which its cell holds however the name is split.
        const QString tail = p.name.simplified().section(u' ', -2);
        const struct {
            QString from, to;
            const char* fault;
        } faults[] = {{u'>' + printed(direct) + u'<', u'>' + printed(direct + 0.01) + u'<', "number in column"},
                      {tail + u'<', tail + QStringLiteral(" 2<"), "name"},
                      {QStringLiteral(">1000 м3 грунта<"), QStringLiteral(">100 м3 грунта<"), "measure"}};
        for (const auto& c : faults) {
            SCOPED_TRACE(c.fault);
            const qsizetype at = xml.indexOf(c.from);
            ASSERT_GE(at, 0) << c.from.toStdString();
            const QString wrong = flat + QStringLiteral("/wrong.fodt");
            QFile out(wrong);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(QString(xml).replace(at, c.from.size(), c.to).toUtf8());
            out.close();
            const testing::AssertionResult found = testing_support::documentMatchesBase(
                root + QStringLiteral("/NB/DEMO_G"), wrong, {QStringLiteral("01"), QStringLiteral("51")});
            ASSERT_FALSE(found);
            const QString said = QString::fromUtf8(found.message());
            EXPECT_TRUE(said.contains(p.code.mid(1) + QStringLiteral(", ") + QLatin1String(c.fault)))
                << said.toStdString();
        }
    }

    const QHash<QString, QHash<QString, double>> stored = storedPrices();
    for (qsizetype d = 0; d < texts.size(); ++d) {
        SCOPED_TRACE(d == 0 ? "book variant 2" : "book variant 1");
        QStringList lines;
        for (const QString& line : texts[d].split(u'\n'))
            lines << line.simplified();
        // The code stands alone in its cell, without its letter.
        std::vector<qsizetype> at;
        qsizetype from = 0;
        for (const basegen::Position* p : positions) {
            from = lines.indexOf(p->code.mid(1), from);
            ASSERT_GE(from, 0) << p->code.toStdString() << " in order";
            at.push_back(from++);
        }
        at.push_back(lines.size());
        for (size_t k = 0; k < positions.size(); ++k) {
            const basegen::Position& p = *positions[k];
            SCOPED_TRACE(p.code.toStdString());
            const QStringList span = lines.mid(at[k] + 1, at[k + 1] - at[k] - 1);
            // The name: its tail beside the code, its head (when the splitter
            // made one) above the first code of its block.
            ASSERT_FALSE(span.isEmpty());
            const QString tail = span.front();
            ASSERT_FALSE(tail.isEmpty());
            const QString name = fullName(p);
            EXPECT_TRUE(name.endsWith(tail)) << name.toStdString() << " / " << tail.toStdString();
            if (name != tail) {
                const QString head = name.left(name.size() - tail.size()).trimmed();
                bool above = false;
                for (qsizetype i = at[k] - 1; i >= 0 && !above; --i)
                    above = lines[i] == head;
                EXPECT_TRUE(above) << "head " << head.toStdString();
            }
            // The prices of region 01, then those of 51, in column order.
            QStringList wanted;
            for (const char* rayon : {"01", "51"}) {
                const auto g = stored.value(p.code + u' ' + QLatin1String(rayon));
                ASSERT_FALSE(g.isEmpty()) << rayon;
                for (const double v : {g["2"] + g["3"] + g["5"], g["2"], g["3"], g["4"], g["5"]})
                    if (v >= 0.005)
                        wanted << printed(v);
            }
            ASSERT_FALSE(wanted.isEmpty());
            qsizetype i = 0;
            for (const QString& w : wanted) {
                i = span.indexOf(w, i);
                ASSERT_GE(i, 0) << w.toStdString() << " after the code, in order: " << span.join(u'|').toStdString();
                ++i;
            }
        }
    }
}

// The same collection of demo base M, its document checked whole against the
// base's tables.
class UnitRateIssueOfficeM : public UnitRateIssueOffice {
protected:
    char kind() const override { return 'M'; }
};

TEST_F(UnitRateIssueOfficeM, TheCollectionHoldsWhatTheBaseHolds)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    TForm1VypuskEdRaszenki command(*form, protocols);
    ASSERT_EQ(command.PrintSbornik1Click(dialogs, true, [this] { return selection(); }), Result::Issued);
    EXPECT_TRUE(writtenMatchesBase(command, QStringLiteral("DEMO_M"), {QStringLiteral("01"), QStringLiteral("51")}));
}

// The same collection of demo base 4 (codes "Е1-1-1": collection, table,
// position; the resource parts hold the ABC codes of the dictionary outside
// the base), its document checked whole against the base's tables.
class UnitRateIssueOffice4 : public UnitRateIssueOffice {
protected:
    char kind() const override { return '4'; }
};

TEST_F(UnitRateIssueOffice4, TheCollectionHoldsWhatTheBaseHolds)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    TForm1VypuskEdRaszenki command(*form, protocols);
    ASSERT_EQ(command.PrintSbornik1Click(dialogs, true, [this] { return selection(); }), Result::Issued);
    const QString document = writtenFlat(command);
    ASSERT_FALSE(document.isEmpty());
    const testing::AssertionResult checked = testing_support::documentMatchesBase(
        root + QStringLiteral("/NB/DEMO_4"), document, {QStringLiteral("01"), QStringLiteral("51")});
    ASSERT_TRUE(checked);
    // Every rate and every ABC line read by its code, with its name and unit,
    // the ABC lines' consumptions among them.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("codes (\\d+) names \\1 units \\1 measures 1 consumptions ([1-9]\\d*) "))
            .match(QString::fromUtf8(checked.message()));
    ASSERT_TRUE(m.hasMatch()) << checked.message();
    EXPECT_GT(m.captured(1).toInt(), int(positions.size()));
    EXPECT_TRUE(QString::fromUtf8(checked.message()).contains(QStringLiteral("unread codes 0"))) << checked.message();

    // A line's consumption changed is found under its ABC code: the first
    // ABC line of the document, its consumption cell one more in its last digit.
    QFile f(document);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(f.readAll());
    // The cells between an ABC code, the first cell of its row, and the
    // next one are its line's.
    std::vector<QRegularExpressionMatch> codes;
    const QRegularExpression first(QStringLiteral("<table:table-row[^>]*>\\s*<table:table-cell[^>]*>\\s*"
                                                  "<text:p[^>]*>(?:<text:span[^>]*>)?(\\d{6})<"));
    for (auto it = first.globalMatch(xml); it.hasNext();)
        codes.push_back(it.next());
    QString code;
    qsizetype at = -1;
    QString changed;
    for (size_t k = 0; k < codes.size() && at < 0; ++k) {
        const qsizetype end = k + 1 < codes.size() ? codes[k + 1].capturedStart() : xml.size();
        const QRegularExpressionMatch c =
            QRegularExpression(QStringLiteral(">(\\d+,\\d*[1-8])<")).match(xml.left(end), codes[k].capturedEnd());
        if (c.hasMatch()) {
            code = codes[k].captured(1);
            at = c.capturedStart(1);
            changed = c.captured(1);
        }
    }
    ASSERT_GE(at, 0);
    const qsizetype length = changed.size();
    changed.back() = QChar(changed.back().unicode() + 1);
    xml.replace(at, length, changed);
    const QString wrong = QFileInfo(document).absolutePath() + QStringLiteral("/wrong.fodt");
    QFile out(wrong);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(xml.toUtf8());
    out.close();
    const testing::AssertionResult found = testing_support::documentMatchesBase(
        root + QStringLiteral("/NB/DEMO_4"), wrong, {QStringLiteral("01"), QStringLiteral("51")});
    ASSERT_FALSE(found);
    EXPECT_TRUE(QString::fromUtf8(found.message()).contains(code + QStringLiteral(", consumption in ")))
        << found.message();
}

// A collection of equipment installation (the top node "Монтаж оборудования",
// planted with the masses of its rates in ZEN\z_poz_e.dbf) issued in one
// region: the installation form prints each rate's mass in its one region
// row, below its labour.
class MontazhIssueOffice : public UnitRateIssueOffice {
protected:
    void plant() override
    {
        const QString zen = root + QStringLiteral("/NB/DEMO_G/ZEN");
        top = topOf(plan.nodes[size_t(node)].id);
        ASSERT_FALSE(top.isEmpty());
        dbf::Table tables;
        tables.SetDatabaseName(zen);
        tables.SetTableName(QStringLiteral("n_tabl.dbf"));
        tables.Open();
        const bool ansi = tables.FindField(QLatin1String("NAIM_W")) != nullptr;
        dbf::Field& naim = tables.FieldByName(ansi ? "NAIM_W" : "NAIM");
        int named = 0;
        for (tables.First(); !tables.Eof(); tables.Next()) {
            if (tables.FieldByName("ID").AsString() != top)
                continue;
            // The long name's first row holds it all, the rows after it none.
            tables.Edit();
            const QString text = named++ == 0 ? QStringLiteral("Монтаж оборудования") : QString();
            naim.SetAsString(ansi ? CodePage::toAnsi(text) : CodePage::toOem(text));
            tables.Post();
        }
        tables.Close();
        ASSERT_GT(named, 0);

        dbf::Table prices;
        prices.SetDatabaseName(zen);
        prices.SetTableName(QStringLiteral("z_poz_e.dbf"));
        prices.Open();
        ASSERT_NE(prices.FindField(QLatin1String("MAS")), nullptr);
        for (prices.First(); !prices.Eof(); prices.Next()) {
            const auto part = [&prices](const char* name, int width) {
                return prices.FieldByName(name).AsString().leftJustified(width, ' ', true);
            };
            const QByteArray key = part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3);
            for (size_t k = 0; k < positions.size(); ++k)
                if (positions[k]->key == key) {
                    prices.Edit();
                    prices.FieldByName("MAS").SetAsString(massOf(k).toLatin1());
                    prices.Post();
                    ++massed;
                }
        }
        prices.Close();
    }
    static QString massOf(size_t k) { return QStringLiteral("%1.5").arg(k + 2); }
    QByteArray top;
    size_t massed = 0;
};

TEST_F(MontazhIssueOffice, OneRegionPrintsTheMassOfEveryRate)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    ASSERT_EQ(massed, positions.size());
    dialogs.regions = {listedRegion(QStringLiteral("01"))};
    TForm1VypuskEdRaszenki command(*form, protocols);
    command.SetTopNode([this](const QByteArray& id) { return topOf(id); });
    ASSERT_EQ(command.PrintSbornik1Click(dialogs, true, [this] { return selection(); }), Result::Issued);
    // The whole document against the base's tables, the masses planted in
    // z_poz_e.dbf among the values.
    QStringList lines;
    EXPECT_TRUE(writtenMatchesBase(command, QStringLiteral("DEMO_G"), {QStringLiteral("01")}, &lines));
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("Масса оборудования"))) << "the installation form's heading";
    const std::vector<QStringList> spans = rateSpans(lines);
    ASSERT_EQ(spans.size(), positions.size());
    for (size_t k = 0; k < positions.size(); ++k) {
        const QStringList& span = spans[k];
        const QString mass = QString(massOf(k)).replace(u'.', u',');
        EXPECT_TRUE(span.contains(mass)) << positions[k]->code.toStdString() << ": " << span.join(u'|').toStdString();
    }
}

// The "labour <hours>" lines.
QHash<QString, double> storedLabour()
{
    QHash<QString, double> out;
    const QHash<QString, QStringList> lines = goldenLines(u"labour");
    for (auto it = lines.begin(); it != lines.end(); ++it)
        if (it.value().size() == 1)
            out.insert(it.key(), it.value().front().toDouble());
    return out;
}

// The demo base's own collections of equipment installation ("Ц04", under
// the category "Монтаж оборудования") and commissioning ("Ц100", under
// "Пусконаладочные работы"): the first table of each issued in region 01, the
// contents' top node the category as the window's contents give it. The
// installation collection prints in its own form, each rate's labour with
// the equipment's mass below it (MAS of ZEN\z_poz_z.dbf); commissioning in
// its one-row form, direct costs and labour. Prices and labour from the
// golden file the demo base stores.
struct EquipmentWorks {
    const char* collection;
    const char* category;
    const char* heading; // a text of the form's heading only
};

void PrintTo(const EquipmentWorks& c, std::ostream* os)
{
    *os << c.collection;
}

class EquipmentWorksIssueOffice : public UnitRateIssueOffice, public ::testing::WithParamInterface<EquipmentWorks> {
protected:
    int chooseNode() const override
    {
        for (const basegen::Position& p : plan.positions)
            if (p.code.startsWith(QString::fromUtf8(GetParam().collection) + u'-'))
                return p.node;
        return -1;
    }
    // The category above a node: the key its top node's parent names, which
    // no node row holds.
    QByteArray categoryOf(const QByteArray& id) const
    {
        const QByteArray top = topOf(id);
        const auto it =
            std::find_if(plan.nodes.begin(), plan.nodes.end(), [&top](const basegen::Node& n) { return n.id == top; });
        return it == plan.nodes.end() ? id : it->ded;
    }
    // MAS of the rates of the price file, by key.
    QHash<QByteArray, QString> masses() const
    {
        dbf::Table prices;
        prices.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        prices.SetTableName(QStringLiteral("z_poz_z.dbf"));
        prices.Open();
        QHash<QByteArray, QString> out;
        for (prices.First(); !prices.Eof(); prices.Next()) {
            const auto part = [&prices](const char* name, int width) {
                return prices.FieldByName(name).AsString().leftJustified(width, ' ', true);
            };
            out.insert(part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3),
                       CodePage::fromOem(prices.FieldByName("MAS").AsString()).trimmed());
        }
        return out;
    }
};

TEST_P(EquipmentWorksIssueOffice, TheCollectionPrintsInTheFormOfItsCategory)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    const bool installation = QString::fromUtf8(GetParam().category) == u"м";
    ASSERT_EQ(positions.size(), 3u);
    ASSERT_EQ(categoryOf(plan.nodes[size_t(node)].id),
              CodePage::toOem(QString::fromUtf8(GetParam().category)) + QByteArray(3, '\x11'));
    dialogs.regions = {listedRegion(QStringLiteral("01"))};
    TForm1VypuskEdRaszenki command(*form, protocols);
    command.SetTopNode([this](const QByteArray& id) { return categoryOf(id); });
    ASSERT_EQ(command.PrintSbornik1Click(dialogs, true, [this] { return selection(); }), Result::Issued);
    // The whole document against the base; the commissioning form names a
    // rate's materials without their consumption, having no column for it.
    QStringList lines;
    EXPECT_TRUE(writtenMatchesBase(command, QStringLiteral("DEMO_G"), {QStringLiteral("01")}, &lines));
    EXPECT_TRUE(lines.contains(QString::fromUtf8(GetParam().heading))) << "the form's heading";
    EXPECT_EQ(lines.contains(QStringLiteral("Масса оборудования, т/кг")), installation);
    const std::vector<QStringList> spans = rateSpans(lines);
    ASSERT_EQ(spans.size(), positions.size());
    const QHash<QByteArray, QString> mas = masses();
    const QHash<QString, QHash<QString, double>> stored = storedPrices();
    const QHash<QString, double> labour = storedLabour();
    for (size_t k = 0; k < positions.size(); ++k) {
        const basegen::Position& p = *positions[k];
        SCOPED_TRACE(p.code.toStdString());
        const QStringList& span = spans[k];
        const QString key = p.code + QStringLiteral(" 01");
        const auto g = stored.value(key);
        ASSERT_FALSE(g.isEmpty());
        ASSERT_TRUE(labour.contains(key));
        // Direct costs, then the labour and (installation) the mass.
        const qsizetype direct = span.indexOf(printed(g["2"] + g["3"] + g["5"]));
        ASSERT_GE(direct, 0) << span.join(u'|').toStdString();
        const qsizetype hours = span.indexOf(printed(labour[key]), direct);
        EXPECT_GT(hours, direct) << span.join(u'|').toStdString();
        const QString mass = QString(mas.value(p.key)).replace(u'.', u',');
        EXPECT_EQ(mass.isEmpty(), !installation) << "MAS " << mass.toStdString();
        if (installation)
            EXPECT_EQ(span.indexOf(mass, hours), hours + 1)
                << mass.toStdString() << ": " << span.join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Categories, EquipmentWorksIssueOffice,
    ::testing::Values(EquipmentWorks{"Ц04", "м", "Наименование и характеристика монтажных работ и оборудования"},
                      EquipmentWorks{"Ц100", "п", "(оплта труда пусконаладочного персонала), руб."}),
    [](const auto& info) { return std::string(info.param.category == std::string("м") ? "Montazh" : "Puskonaladka"); });

} // namespace
