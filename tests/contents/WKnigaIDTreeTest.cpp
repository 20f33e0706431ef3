// The contents tree by identifiers over a small base, without a view: the
// categories, nodes and positions read when a node opens and dropped when it
// closes, drawing roles, the queries, going to a node, the walks of the links
// (a cycle among them), finding by name, selection by code, selected nodes.
#include "KnigaFixture.h"

#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "contents/WKnigaID.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/BaseTable.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFile>

using kniga_test::oem;
using kniga_test::Row;

namespace {

const QByteArray kKeyE = WKnigaID::Categories()[0].Key;  // "Строительные работы"
const QByteArray kKeyNo = WKnigaID::GetKeyNeVOglavlenii();
const QString kNameE = WKnigaID::Categories()[0].Name;
const QString kNameNo = WKnigaID::Categories()[18].Name;

class Contents : public kniga_test::WithCommonDll {
protected:
    QString base() const { return dir.file("base"); }
    QString tabl() const { return testing_support::baseTable(base(), schema::TableId::NTabl); }
    QString poz() const { return testing_support::baseTable(base(), schema::TableId::OPoz); }

    Row node(const QByteArray& id, const QByteArray& ded, const char* poryadok, char vid, const QString& name,
             int letter = 0)
    {
        Row r = kniga_test::contentsRow({}, {}, {}, letter, name);
        r["NAIM_W"] = CodePage::toAnsi(name);
        r["ID"] = id;
        r["DED"] = ded;
        r["PORYADOK"] = poryadok;
        r["VID"] = QByteArray(1, vid);
        return r;
    }
    Row table(const QByteArray& id, const QByteArray& ded, const char* poryadok, const QString& code,
              const QString& name)
    {
        Row r = node(id, ded, poryadok, 'T', name);
        const ClGetKod::Parts p = parts(code, 'G');
        r["TIP"] = p.tip;
        r["SBOR"] = p.sbor;
        r["TABL"] = p.tabl;
        r["TABLPREF_W"] = CodePage::toAnsi(u"Таблица");
        r["TABL_KOD_W"] = CodePage::toAnsi(code.mid(1));
        return r;
    }
    Row position(const QString& code, const QByteArray& ded, const char* poryadok, const QString& name,
                 int letter = 0, const char* red = "1")
    {
        const ClGetKod::Parts p = parts(code, 'G');
        Row r;
        r["TIP"] = p.tip;
        r["SBOR"] = p.sbor;
        r["TABL"] = p.tabl;
        r["POZ"] = p.poz;
        r["ROST"] = CodePage::toOem(QString(QChar(0x0410 + letter)));
        r["NAIM"] = oem(name);
        r["NAIM_W"] = CodePage::toAnsi(name);
        r["KOD_NAIM"] = "\xFE\xFE\xFE";
        r["DED"] = ded;
        r["PORYADOK"] = poryadok;
        r["RED"] = red;
        return r;
    }

    // Категория Е → S1 (collection Е1) → R0 (blank kind, empty order), R1 →
    // T1, T2 (same order); positions under T1; one unbound position; C1 and
    // C2 link to each other.
    void makeBase(QList<Row> extraNodes = {})
    {
        const ClGetKod::Parts e1 = parts(QStringLiteral("Е01-01-001"), 'G');
        s1 = e1.tip + e1.sbor;
        QList<Row> nodes = {
            node("R1", s1, "000002", 'R', QStringLiteral("Раздел один")),
            table("T1", "R1", "000001", QStringLiteral("Е01-01-001"), QStringLiteral("Первая")),
            table("T2", "R1", "000001", QStringLiteral("Е01-01-002"), QStringLiteral("Вторая")),
            node("R0", s1, "", ' ', QStringLiteral("Без вида")),
            node("T1", "R1", "000001", 'T', QStringLiteral("таблица"), 1),
            node("C1", "C2", "000001", 'R', QStringLiteral("Круг один")),
            node("C2", "C1", "000001", 'R', QStringLiteral("Круг два")),
        };
        Row collection = node(s1, kKeyE, "000001", 'S', QStringLiteral("Сборник один"));
        collection["TIP"] = e1.tip;
        collection["SBOR"] = e1.sbor;
        nodes.prepend(collection);
        nodes += extraNodes;
        core_test::makeDeclaredTable(tabl(), schema::TableId::NTabl, nodes);
        core_test::makeDeclaredTable(base() + "/ZEN/n_knig.dbf", schema::TableId::NKnig,
                                     {kniga_test::contentsRow(e1.tip, e1.sbor, {}, 0, QStringLiteral("Сборник"))});
        core_test::makeDeclaredTable(base() + "/n_poz.dbf", schema::TableId::NPoz, {});
        core_test::makeDeclaredTable(
            poz(), schema::TableId::OPoz,
            {position(QStringLiteral("Е01-01-001-01"), "T1", "000002", QStringLiteral("Вторая по порядку")),
             position(QStringLiteral("Е01-01-001-02"), "T1", "000001", QStringLiteral("Первая по порядку"), 0, "2"),
             position(QStringLiteral("Е01-01-001-02"), "T1", "", QStringLiteral("продолжение"), 1),
             position(QStringLiteral("Е01-01-002-01"), "", "", QStringLiteral("Ничья"))});
    }

    void init(WKnigaID::Options o = options())
    {
        ASSERT_TRUE(kniga.Init(&view, QStringLiteral("G"), base(), o));
    }
    static WKnigaID::Options options()
    {
        WKnigaID::Options o;
        o.ShowNeVOglavlenii = true;
        return o;
    }
    QStringList captions(const WKnigaID::Node& parent) const
    {
        QStringList out;
        for (const auto& c : parent.Children)
            out << c->Caption;
        return out;
    }
    WKnigaID::Node& root() { return kniga.TreeModel().Root(); }
    WKnigaID::Node* find(const QByteArray& id)
    {
        WKnigaID::Node* found = nullptr;
        kniga.TreeModel().Walk([&](const WKnigaID::Node& n) {
            if (!found && n.Rec.ID == id)
                found = const_cast<WKnigaID::Node*>(&n);
        });
        return found;
    }
    WKnigaID::Node& open(const QByteArray& id)
    {
        WKnigaID::Node* n = find(id);
        EXPECT_TRUE(n) << id.constData();
        kniga.Expand(*n);
        return *n;
    }
    int loadedCount()
    {
        int n = 0;
        kniga.TreeModel().Walk([&n](const WKnigaID::Node&) { ++n; });
        return n;
    }

    testing_support::ScopedScriptedUi ui;
    kniga::HeadlessTreeView view;
    WKnigaID kniga{*dll, QStringLiteral("G")};
    QByteArray s1;
};

TEST_F(Contents, FillShowsTheCategoriesWithContentsAndReadsNothingBelow)
{
    makeBase();
    const struct {
        bool removeEmpty, unbound;
        int categories;
    } cases[] = {{true, true, 2}, {false, true, 19}, {false, false, 18}, {true, false, 1}};
    for (const auto& c : cases) {
        WKnigaID::Options o = options();
        o.RemoveEmptyCategories = c.removeEmpty;
        o.ShowNeVOglavlenii = c.unbound;
        init(o);
        ASSERT_TRUE(kniga.Fill());
        ASSERT_EQ(int(root().Children.size()), c.categories);
        EXPECT_EQ(kniga.CategoryCount(), c.categories);
        for (int i = 0; i < kniga.CategoryCount(); ++i) {
            const WKnigaID::Node& cat = *root().Children[size_t(i)];
            EXPECT_EQ(kniga.CategoryRecord(i).TreeNode, &cat);
            EXPECT_EQ(cat.Rec.Vid, 'U');
            EXPECT_TRUE(kniga.TreeModel().PlaceholderOnly(cat)) << "nothing read below the categories";
            EXPECT_EQ(kniga.Model()->rowCount(kniga.TreeModel().IndexOf(&cat)), 0);
        }
        EXPECT_EQ(root().Children.front()->Caption, kNameE);
    }
    // Filling again gives the same tree.
    init();
    kniga.Fill();
    const QStringList first = captions(root());
    kniga.Fill();
    EXPECT_EQ(captions(root()), first);
    EXPECT_EQ(first, (QStringList{kNameE, kNameNo}));
}

TEST_F(Contents, WithoutAContentsTableNoCategoryIsRemoved)
{
    makeBase();
    QFile::remove(tabl());
    ui.messages.expect(QStringLiteral("n_tabl.dbf"));
    init();
    EXPECT_TRUE(kniga.Fill());
    EXPECT_EQ(root().Children.size(), 19u);
}

TEST_F(Contents, AnOpenedUnboundCategoryWithoutPositionsIsRemoved)
{
    makeBase();
    dbf::Table t;
    t.SetTableName(poz());
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName("DED").AsString().trimmed().isEmpty()) {
            t.Edit();
            t.FieldByName("DED").SetAsString("T2");
            t.Post();
        }
    t.Close();
    WKnigaID::Options o = options();
    o.ExpandExtraTop = true;
    init(o);
    kniga.Fill();
    EXPECT_EQ(captions(root()), QStringList{kNameE});
}

TEST_F(Contents, OpeningReadsChildrenInOrderThenPositionsAndClosingDropsThem)
{
    makeBase();
    init();
    kniga.Fill();
    WKnigaID::Node& cat = *root().Children.front();
    kniga.Expand(cat);
    ASSERT_EQ(captions(cat), QStringList{"Сборник один"});
    WKnigaID::Node& s = open(s1);
    // Empty order first; a blank kind gets a placeholder, its level's image and the colour of other kinds.
    ASSERT_EQ(captions(s), (QStringList{"Без вида", "Раздел один"}));
    const WKnigaID::Node& blank = *s.Children[0];
    EXPECT_EQ(blank.Rec.Vid, ' ');
    EXPECT_TRUE(kniga.TreeModel().PlaceholderOnly(blank));
    EXPECT_EQ(blank.Rec.Image, kniga.GetLevelStyle(2).Image);
    EXPECT_EQ(kniga.Model()->data(kniga.TreeModel().IndexOf(&blank), WKnigaID::KindColorRole).toUInt(), 0u);

    WKnigaID::Node& r1 = open("R1");
    const QString code1 = kniga.MakeNodeKod(r1.Children[0]->Rec.TIP, r1.Children[0]->Rec.SBOR, r1.Children[0]->Rec.TABL);
    EXPECT_EQ(code1, "Е01-01-001");
    // Same order: index order; the prefix, the code and the name over its rows.
    ASSERT_EQ(captions(r1), (QStringList{"Таблица 01-01-001 Первая таблица", "Таблица 01-01-002 Вторая"}));
    EXPECT_EQ(r1.Children[0]->Rec.Image, 2);

    WKnigaID::Node& t1 = open("T1");
    ASSERT_EQ(captions(t1), (QStringList{"Е01-01-001-02: Первая по порядку продолжение", "Е01-01-001-01: Вторая по порядку"}));
    for (const auto& p : t1.Children) {
        EXPECT_EQ(p->Rec.Vid, 'N');
        EXPECT_EQ(p->Rec.Image, 3);
        EXPECT_TRUE(p->Children.empty());
        EXPECT_FALSE(kniga.Model()->data(kniga.TreeModel().IndexOf(p.get()), WKnigaID::BoldRole).toBool());
    }
    EXPECT_TRUE(kniga.Model()->data(kniga.TreeModel().IndexOf(&t1), WKnigaID::BoldRole).toBool());
    EXPECT_EQ(kniga.Model()->data(kniga.TreeModel().IndexOf(&t1), WKnigaID::KindColorRole).toUInt(), 0x800080u);

    // Closing drops the children; rows written meanwhile show on reopening.
    kniga.Collapse(r1);
    EXPECT_TRUE(kniga.TreeModel().PlaceholderOnly(r1));
    {
        dbf::Table t;
        t.SetTableName(tabl());
        t.Open();
        t.Append();
        t.FieldByName("ID").SetAsString("T3");
        t.FieldByName("DED").SetAsString("R1");
        t.FieldByName("PORYADOK").SetAsString("000000");
        t.FieldByName("VID").SetAsString("G");
        t.FieldByName("ROST").SetAsString(growth::Letter(0));
        t.FieldByName("NAIM").SetAsText(u"Новая");
        t.FieldByName("NAIM_W").SetAsText(u"Новая", dbf::TextCodec::Ansi);
        t.Post();
    }
    kniga.Expand(r1);
    EXPECT_EQ(captions(r1).front(), "Новая");
    EXPECT_EQ(r1.Children.size(), 3u);
}

TEST_F(Contents, ReleasedTablesLetAPackRunAndAreOpenedAgainWhenRead)
{
    makeBase();
    init();
    kniga.Fill();
    kniga.Expand(*root().Children.front());
    open(s1);
    WKnigaID::Node& r1 = open("R1");
    open("T1");
    ASSERT_TRUE(dbf::isHeldOpen(poz()));
    kniga.ReleaseTables();
    EXPECT_FALSE(dbf::isHeldOpen(poz()));
    EXPECT_FALSE(dbf::isHeldOpen(tabl()));
    EXPECT_NO_THROW(dbf::packTable(poz()));
    kniga.Collapse(r1);
    kniga.Expand(r1);
    EXPECT_EQ(captions(r1), (QStringList{"Таблица 01-01-001 Первая таблица", "Таблица 01-01-002 Вторая"}));
}

TEST_F(Contents, WithoutPositionsTablesHaveNoButtonAndTheUnboundCategoryStays)
{
    makeBase();
    WKnigaID::Options o = options();
    o.ShowPositions = false;
    init(o);
    kniga.Fill();
    open(kKeyE);
    open(s1);
    WKnigaID::Node& r1 = open("R1");
    for (const auto& t : r1.Children)
        EXPECT_TRUE(t->Children.empty());
    WKnigaID::Node& unbound = *root().Children.back();
    kniga.Expand(unbound);
    EXPECT_TRUE(kniga.TreeModel().PlaceholderOnly(unbound));
}

TEST_F(Contents, TheUnboundCategoryListsThePositionsWithoutNode)
{
    makeBase();
    init();
    kniga.Fill();
    WKnigaID::Node& unbound = *root().Children.back();
    kniga.Expand(unbound);
    EXPECT_EQ(captions(unbound), QStringList{"Е01-01-002-01: Ничья"});
}

TEST_F(Contents, ThePositionFilter)
{
    makeBase();
    std::map<QByteArray, QString> masses = {{parts("Е01-01-001-01", 'G').poz, ""},
                                            {parts("Е01-01-001-02", 'G').poz, "0.5"}};
    WKnigaID::PositionServices services;
    services.ReadNormativ = [&](const PositionKey& key) {
        WKnigaID::PositionFacts f;
        f.Mass = masses[key.poz];
        return std::optional<WKnigaID::PositionFacts>(f);
    };
    kniga.SetPositionServices(services);
    const struct {
        const char* what;
        WKnigaID::PosFilter filter;
        QStringList codes;
    } cases[] = {
        {"edition 2", [] { WKnigaID::PosFilter f; f.RedOn = true; f.Red = {"2"}; return f; }(), {"Е01-01-001-02"}},
        {"with mass", [] { WKnigaID::PosFilter f; f.MassOn = true; f.MassMode = 1; return f; }(), {"Е01-01-001-02"}},
        {"without mass", [] { WKnigaID::PosFilter f; f.MassOn = true; f.MassMode = 0; return f; }(), {"Е01-01-001-01"}},
        {"edition 3 (none)", [] { WKnigaID::PosFilter f; f.RedOn = true; f.Red = {"3"}; return f; }(), {}},
        {"editions 3 and 2: any passes", [] { WKnigaID::PosFilter f; f.RedOn = true; f.Red = {"3", "2"}; return f; }(),
         {"Е01-01-001-02"}},
    };
    init();
    for (const auto& c : cases) {
        kniga.SetPosFilter(c.filter);
        std::vector<WKnigaID::stChild> list;
        ASSERT_TRUE(kniga.GetNodePositions("T1", list, false)) << c.what;
        QStringList codes;
        for (const auto& e : list) {
            codes << e.Kod;
            EXPECT_TRUE(e.Naim.isEmpty());
        }
        EXPECT_EQ(codes, c.codes) << c.what;
    }
}

TEST_F(Contents, ImagesOfPositionsFromTheOwnersServices)
{
    makeBase();
    const struct {
        bool predstavitelImage, zakrImage, predstavitel, closed;
        double price;
        int image;
    } cases[] = {{true, false, true, false, 5, 5},  {true, false, true, false, 0, 6},
                 {true, true, false, true, 5, 3},   {false, true, false, true, 0, 4},
                 {false, false, false, true, 0, 3}};
    for (const auto& c : cases) {
        WKnigaID::PositionServices s;
        s.IsResursPredstavitel = [&c](auto&&...) { return c.predstavitel; };
        s.HasUpperCaseResurs = [&c](auto&&...) { return c.closed; };
        s.ReadNormativ = [&c](auto&&...) {
            WKnigaID::PositionFacts f;
            f.Price = c.price;
            f.Tn5 = 1;
            return std::optional<WKnigaID::PositionFacts>(f);
        };
        kniga.SetPositionServices(s);
        WKnigaID::Options o = options();
        o.ShowResursPredstavitel = c.predstavitelImage;
        o.ShowZakrNorma = c.zakrImage;
        init(o);
        kniga.Fill();
        open(kKeyE);
        open(s1);
        open("R1");
        EXPECT_EQ(open("T1").Children.front()->Rec.Image, c.image);
    }
}

TEST_F(Contents, NodeDataAndQueries)
{
    makeBase();
    init();
    kniga.Fill();
    PositionKey key("t", "s", "b", "p");
    QString caption = "c";
    EXPECT_TRUE(kniga.GetSelected(key, caption).isEmpty());
    EXPECT_EQ(key.tip + key.sbor + key.tabl + key.poz + caption.toLatin1(), "tsbpc");
    EXPECT_EQ(kniga.GetNodeVid(nullptr), ' ');
    EXPECT_FALSE(WKnigaID::IsVidTable(u""));
    EXPECT_TRUE(WKnigaID::IsVidTable(u"Tx"));

    // A category has no parent to refresh.
    kniga.Select(root().Children.front().get());
    kniga.RefreshParentNode();
    EXPECT_TRUE(kniga.TreeModel().PlaceholderOnly(*root().Children.front()));
    EXPECT_TRUE(kniga.IsNodeCategory(0));
    EXPECT_TRUE(kniga.IsCategoryNode());

    open(kKeyE);
    open(s1);
    open("R1");
    WKnigaID::Node& t1 = open("T1");
    kniga.Select(t1.Children.front().get());
    EXPECT_TRUE(kniga.IsSelectedNorma());
    EXPECT_EQ(kniga.GetSelectedCaptionHead(), "Е01-01-001-02");
    EXPECT_EQ(kniga.GetSelectedNaim(), "Е01-01-001-02: Первая по порядку продолжение");
    EXPECT_EQ(kniga.GetSelectedCategoryName(), kNameE);
    EXPECT_TRUE(kniga.IsSelectedInCategory());
    kniga.GetSborOfSelected(key.tip, key.sbor, key.tabl);
    EXPECT_EQ(key.tip + key.sbor, s1);
    std::vector<WKnigaID::stOglavl> path = kniga.GetOglavlPath();
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path.back().Caption, "Таблица 01-01-001 Первая таблица");

    kniga.Select(&t1);
    EXPECT_EQ(kniga.GetSelectedNaim(), "Первая таблица");
    EXPECT_TRUE(kniga.GetSelectedCaptionHead().isEmpty());
    char kind = '?';
    EXPECT_EQ(kniga.GetNeighbourID("T1", kind), "T2");
    EXPECT_EQ(kind, 'T');
    EXPECT_EQ(kniga.GetNeighbourID("T2", kind), "T1");
    EXPECT_FALSE(kniga.SelectChildByKod(QString()));

    // A multi-selection with a category is negative, in selection order.
    kniga.SelectionModel()->select(kniga.TreeModel().IndexOf(root().Children.front().get()),
                                   QItemSelectionModel::Select);
    std::vector<WKnigaID::RV> ids;
    EXPECT_EQ(kniga.GetSelectionIDs(ids), -2);
    EXPECT_EQ(ids[0].ID, "T1");
    EXPECT_EQ(ids[1].ID, kKeyE);
}

TEST_F(Contents, RefreshingTheBranchSelectsTheSamePlace)
{
    makeBase();
    init();
    kniga.Fill();
    open(kKeyE);
    open(s1);
    WKnigaID::Node& r1 = open("R1");
    kniga.Select(r1.Children[1].get());
    kniga.RefreshSelectedBranch();
    EXPECT_EQ(kniga.GetSelectedID(), "T2");
    EXPECT_EQ(view.FocusCount, 1);
}

TEST_F(Contents, WalksOfTheLinks)
{
    makeBase();
    init();
    WDbfFile::TablePtr held;
    OpenBase::Options o;
    o.index = QStringLiteral("IDR_IND");
    ASSERT_TRUE(OpenBase::OpenFile(held, tabl(), o));
    dbf::Table& t = *held;
    EXPECT_EQ(WKnigaID::GetParentChain(t, "T1"), (std::vector<QByteArray>{kKeyE, s1, "R1", "T1"}));
    EXPECT_EQ(WKnigaID::GetParentChain(t, "XX"), std::vector<QByteArray>{"XX"});
    EXPECT_EQ(WKnigaID::GetParentChain(t, "C1").size(), 2u) << "a cycle ends";
    EXPECT_EQ(t.IndexName(), "IDR_IND");
    EXPECT_EQ(kniga.GetTopID("T1"), kKeyE);
    EXPECT_EQ(WKnigaID::GetFullNaimByID(t, "T1"), "Первая таблица");

    std::vector<QByteArray> ids;
    WKnigaID::GetChildIDs(s1, ids, t, true);
    EXPECT_EQ(ids, (std::vector<QByteArray>{"R0", "R1", "T1", "T2"}));
    ids.clear();
    WKnigaID::GetChildIDs("C1", ids, t, true);
    EXPECT_EQ(ids, std::vector<QByteArray>{"C2"});

    std::vector<WKnigaID::stOV> ov;
    ASSERT_TRUE(kniga.GetParentsOV(t, "T1", ov));
    ASSERT_EQ(ov.size(), 3u) << "stops below the category";
    EXPECT_EQ(ov[0].Kod, "Е01-01-001");
    EXPECT_EQ(ov[0].TablPref, "Таблица");
    EXPECT_EQ(ov[2].ID, s1);
    ov.clear();
    EXPECT_TRUE(kniga.GetParentsOV(t, "C1", ov));
    EXPECT_EQ(ov.size(), 2u);
    held.reset();

    const QByteArray filter = kniga.GetSubtreeFilter(base(), "R1");
    EXPECT_EQ(filter, "(DED = 'R1' OR DED = 'T1' OR DED = 'T2') AND (ROST = '" + growth::Letter(0) + "')");
    EXPECT_TRUE(WKnigaID::IsKnigaIDBase(base()));
}

TEST_F(Contents, SortByPoryadokKeepsTableOrderForEqualKeys)
{
    const std::vector<WKnigaID::stDedPoryadok> in = {{"a", "000002"}, {"b", ""}, {"c", "000001"}, {"d", "000001"}};
    std::vector<QByteArray> out;
    for (const auto& e : WKnigaID::SortByPoryadok(in))
        out.push_back(e.ID);
    EXPECT_EQ(out, (std::vector<QByteArray>{"b", "c", "d", "a"}));
}

TEST_F(Contents, GoingToANodeOpensOnlyItsPath)
{
    makeBase();
    init();
    kniga.Fill();
    ASSERT_TRUE(kniga.GotoNodeID("T2"));
    EXPECT_EQ(kniga.GetSelectedID(), "T2");
    EXPECT_TRUE(kniga.TreeModel().PlaceholderOnly(*find("R0")));
    EXPECT_FALSE(kniga.GotoNodeID("C1")) << "no category above a cycle";
    EXPECT_FALSE(kniga.GotoNodeID("XX"));
}

TEST_F(Contents, FindingByNameOpensOnlyThePathToTheHit)
{
    makeBase();
    init();
    kniga.Fill();
    int start = -1;
    ASSERT_TRUE(kniga.FindNodeByName(QStringLiteral("ТАБЛИЦА"), ' ', start));
    EXPECT_EQ(kniga.GetSelectedID(), "T1");
    // Pre-order of the fully opened tree: category 0, placeholder of R0... see below.
    // Е 0, S1 1, R0 2, R1 3, T1 4.
    EXPECT_EQ(start, 4);
    EXPECT_TRUE(kniga.TreeModel().PlaceholderOnly(*find("R0")));
    // T1 now shows its positions (5, 6); T2 follows them.
    ++start;
    ASSERT_TRUE(kniga.FindNodeByName(QStringLiteral("вторая"), 'T', start));
    EXPECT_EQ(kniga.GetSelectedID(), "T2");
    EXPECT_EQ(start, 7);
    int other = -1;
    EXPECT_FALSE(kniga.FindNodeByName(QStringLiteral("вторая"), 'R', other));
    other = -1;
    EXPECT_FALSE(kniga.FindNodeByName(QStringLiteral("01-001"), ' ', other)) << "codes are not names";
    other = start + 1;
    EXPECT_FALSE(kniga.FindNodeByName(QStringLiteral("первая"), ' ', other));
}

TEST_F(Contents, ExpandAllOpensEverythingAndACycleEnds)
{
    makeBase({node("C1", kKeyE, "000009", 'R', QStringLiteral("Вход в круг"))});
    init();
    kniga.Fill();
    kniga.ExpandAll();
    EXPECT_EQ(captions(*find("T1")).size(), 2u);
    EXPECT_FALSE(view.UpdatesEnabled == false);
    EXPECT_GT(loadedCount(), 12);
}

TEST_F(Contents, SelectedNodesWithTheirDescendants)
{
    makeBase();
    init();
    kniga.Fill();
    open(kKeyE);
    WKnigaID::Node& s = open(s1);
    kniga.Select(s.Children[1].get()); // R1
    kniga.SelectionModel()->select(kniga.TreeModel().IndexOf(s.Children[0].get()), QItemSelectionModel::Select);
    std::vector<WKnigaID::RV> list;
    ASSERT_EQ(kniga.GetSelectedNodes(list), 4);
    std::vector<QByteArray> ids;
    for (const auto& e : list)
        ids.push_back(e.ID);
    // The last selected first, each followed by its descendants.
    EXPECT_EQ(ids, (std::vector<QByteArray>{"R0", "R1", "T1", "T2"}));
    EXPECT_EQ(list[2].ParentID, "R1");
    EXPECT_EQ(kniga.GetSelectedID(), "R1") << "the focused node is selected again";
}

TEST_F(Contents, SelectedNodesOfOneIdentifierAreListedOnce)
{
    // D1 stands under S1 and under R1, with a child of its own.
    const ClGetKod::Parts e1 = parts(QStringLiteral("Е01-01-001"), 'G');
    makeBase({node("D1", e1.tip + e1.sbor, "000003", 'R', QStringLiteral("Двойной")),
              node("D1", "R1", "000003", 'R', QStringLiteral("Двойной")),
              node("D2", "D1", "000001", 'P', QStringLiteral("Часть"))});
    init();
    kniga.Fill();
    open(kKeyE);
    WKnigaID::Node& s = open(s1);
    WKnigaID::Node& r1 = open("R1");
    auto d1 = [](WKnigaID::Node& parent) {
        for (const auto& c : parent.Children)
            if (c->Rec.ID == "D1")
                return c.get();
        return static_cast<WKnigaID::Node*>(nullptr);
    };
    ASSERT_TRUE(d1(s) && d1(r1) && d1(s) != d1(r1));
    kniga.Select(d1(s));
    kniga.SelectionModel()->select(kniga.TreeModel().IndexOf(d1(r1)), QItemSelectionModel::Select);
    std::vector<WKnigaID::RV> list;
    ASSERT_EQ(kniga.GetSelectedNodes(list), 2);
    EXPECT_EQ(list[0].ID, "D1");
    EXPECT_EQ(list[0].ParentID, "R1") << "the last selected one";
    EXPECT_EQ(list[1].ID, "D2");
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(Contents, SelectedNodesInsideOneAnother)
{
    makeBase();
    init();
    kniga.Fill();
    open(kKeyE);
    WKnigaID::Node& s = open(s1);
    WKnigaID::Node& r1 = *s.Children[1];
    ASSERT_EQ(r1.Rec.ID, "R1");
    const struct {
        const char* what;
        WKnigaID::Node* first;
        WKnigaID::Node* last;
        std::vector<QByteArray> ids;
    } cases[] = {
        // Handled from the last selected: the inner node first, then the outer with all below it.
        {"outer selected last", &r1, &s, {}},
        {"inner selected last", &s, &r1, {"R1", "T1", "T2", s1, "R0", "R1", "T1", "T2"}},
    };
    for (const auto& c : cases) {
        if (c.ids.empty())
            ui.messages.expect(QStringLiteral("Не правильно выбраны элементы оглавления!"));
        kniga.Select(c.first);
        kniga.SelectionModel()->select(kniga.TreeModel().IndexOf(c.last), QItemSelectionModel::Select);
        std::vector<WKnigaID::RV> list;
        const int count = kniga.GetSelectedNodes(list);
        std::vector<QByteArray> ids;
        for (const auto& e : list)
            ids.push_back(e.ID);
        EXPECT_EQ(count, int(ids.size())) << c.what;
        EXPECT_EQ(ids, c.ids) << c.what;
        EXPECT_EQ(ui.messages.pending(), 0) << c.what;
        EXPECT_TRUE(ui.messages.unexpected().isEmpty()) << c.what;
    }
}

TEST_F(Contents, SelectionByCode)
{
    makeBase();
    init();
    kniga.Fill();
    EXPECT_FALSE(kniga.SelectByKodPrefix(QString()));
    EXPECT_TRUE(kniga.TreeModel().PlaceholderOnly(*root().Children.front()));
    ASSERT_TRUE(kniga.SelectByKodPrefix(QStringLiteral("Е01-01-002")));
    EXPECT_EQ(kniga.GetSelectedID(), "T2");
    ASSERT_TRUE(kniga.SelectByKodPrefix(QStringLiteral("Е01")));
    EXPECT_EQ(kniga.GetSelectedID(), s1);
}

TEST_F(Contents, CollectionKinds)
{
    init();
    const struct {
        QString code;
        WKnigaID::SbornikKind kind;
        bool in;
    } cases[] = {
        {"Е50", WKnigaID::SbornikKind::Stroitel, true},
        {"Е51", WKnigaID::SbornikKind::Stroitel, false},
        {"Е51", WKnigaID::SbornikKind::RemontnoStroitel, true},
        {"Е350", WKnigaID::SbornikKind::PerevozkaGruzov, false},
        {"Е350", WKnigaID::SbornikKind::Stroitel, false},
        {"Ц45", WKnigaID::SbornikKind::TechObslRemont, true},
        {"Ц120", WKnigaID::SbornikKind::PuskoNaladka, true},
        {"Ц151", WKnigaID::SbornikKind::Montag, true},
        {"У5", WKnigaID::SbornikKind::Ukrupnenka, true},
    };
    for (const auto& c : cases) {
        const ClGetKod::Parts p = parts(c.code + "-01-001", 'G');
        EXPECT_EQ(kniga.IsSbornikKind(c.kind, p.tip, p.sbor, QByteArray("   ")), c.in) << c.code.toStdString();
    }
    // A Cyrillic table letter makes a code at a to-bound greater than the bound.
    const ClGetKod::Parts e50 = parts("Е50-01-001", 'G');
    EXPECT_FALSE(kniga.IsSbornikStroitel(e50.tip, e50.sbor, oem(u"Б")));
    const ClGetKod::Parts e0 = parts("Е0-01-001", 'G');
    EXPECT_TRUE(kniga.IsSbornikStroitel(e0.tip, e0.sbor, oem(u"Б")));
    WKnigaID other(*dll, QStringLiteral("4"));
    const ClGetKod::Parts u5 = parts("У5-01-001", 'G');
    EXPECT_FALSE(other.IsSbornikUkrupnenka(u5.tip, u5.sbor, "   "));
    EXPECT_FALSE(WKnigaID::IsCategoryKey(kKeyNo));
    EXPECT_FALSE(WKnigaID::IsCategoryKey(CodePage::toAnsi(u"Е") + QByteArray(3, '\x11')));
}

} // namespace
