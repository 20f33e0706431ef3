// The contents model over demo base G: the contents and bindings read into it
// and walked back out give the base's own rows, byte for byte (the table layer
// gives the texts without their trailing blanks).

#include "collections/TForm1Sbornik.h"
#include "contentsjobs/TNbContents.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace nb_contents_base_test {

QByteArray trimmed(const QByteArray& v)
{
    qsizetype n = v.size();
    while (n > 0 && v.at(n - 1) == ' ')
        --n;
    return v.first(n);
}

struct Table {
    explicit Table(const QString& folder, const char* name)
    {
        t.SetDatabaseName(folder);
        t.SetTableName(QString::fromLatin1(name));
        t.Open();
    }
    ~Table() { t.Close(); }
    QByteArray operator()(const char* field) { return t.FieldByName(field).AsString(); }
    dbf::Table t;
};

// The norms' contents: those of the Е, Ц and У collections under the
// categories Е, м and У (OEM 85, 96, 93, AC).
bool normLetter(const QByteArray& id)
{
    return !id.isEmpty() && QByteArray("\x85\x96\x93\xAC").contains(id.at(0));
}

using NodeRow = std::tuple<QByteArray, QByteArray, QByteArray>; // ID, DED, PORYADOK as stored

class NbContentsOnBase : public testing_support::DemoBaseFixture {
protected:
    // The model over the open base's collection code ranges.
    TNbContents model()
    {
        return TNbContents([this](const QByteArray& root, uint8_t& type) {
            type = uint8_t(TForm1Sbornik(*form).SbornikType(root.left(1), root.mid(1)));
            return type != 0;
        });
    }
};

TEST_F(NbContentsOnBase, TheContentsAndBindingsOfDemoBaseGComeBackUnchanged)
{
    open('G');
    const QString zen = root + QStringLiteral("/NB/DEMO_G/ZEN");
    std::map<QByteArray, NodeRow> nodes; // by the id without blanks: the byte order of ID
    std::map<QByteArray, std::pair<char, QByteArray>> kindsAndNames;
    {
        Table t(zen, "n_tabl");
        for (t.t.First(); !t.t.Eof(); t.t.Next()) {
            const NodeRow row{t("ID"), t("DED"), t("PORYADOK")};
            const auto [it, made] = nodes.emplace(trimmed(t("ID")), row);
            if (!made) {
                EXPECT_EQ(it->second, row); // the rows of a long name agree
                continue;
            }
            kindsAndNames[trimmed(t("ID"))] = {t("VID").at(0), trimmed(t("NAIM"))};
        }
    }
    ASSERT_GT(nodes.size(), 20u);
    TNbContents model = this->model();
    for (const auto& [id, row] : nodes)
        model.AddNodeEx(kindsAndNames[id].first, id, kindsAndNames[id].second, id, trimmed(std::get<1>(row)),
                        std::get<2>(row).toUInt(), true, {});

    std::map<QByteArray, std::pair<QByteArray, QByteArray>> bindings; // row key -> DED, PORYADOK
    {
        Table t(zen, "o_poz");
        for (t.t.First(); !t.t.Eof(); t.t.Next()) {
            const QByteArray key = t("TIP") + t("SBOR") + t("TABL") + t("POZ") + t("ROST");
            bindings[key] = {t("DED"), t("PORYADOK")};
            if (!trimmed(t("DED")).isEmpty())
                model.BindNormSorted(key, trimmed(t("DED")), t("PORYADOK").toUInt());
        }
    }
    ASSERT_GT(bindings.size(), 100u);
    // The resource collections are read too: their identifiers are of the
    // current format (a material collection's is С 11 11 11 and a number). An
    // old root of a resource letter is still refused.
    int materialCollections = 0;
    for (const auto& [id, kindAndName] : kindsAndNames)
        materialCollections += kindAndName.first == 'S' && id.startsWith("\x91\x11\x11\x11");
    EXPECT_GE(materialCollections, 4);
    QByteArray material("\x91\x11\x11\x16", 4);
    EXPECT_THROW(model.ConvertNodeId(material), EBaseLocExcept);

    std::map<QByteArray, NodeRow> walked;
    for (model.First(); !model.AtEnd(); model.Next()) {
        QByteArray id, parent;
        TNormContentsNode node;
        uint32_t sort = 0;
        ASSERT_TRUE(model.GetCurrent(id, parent, node, sort));
        walked[id] = {id, parent, QByteArray::number(sort).rightJustified(6, '0')};
    }
    EXPECT_EQ(walked.size(), nodes.size());
    for (const auto& [id, row] : nodes) {
        SCOPED_TRACE(id.toHex(' ').constData());
        const auto it = walked.find(id);
        ASSERT_NE(it, walked.end());
        EXPECT_EQ(std::get<0>(it->second).toHex(' '), std::get<0>(row).toHex(' '));
        EXPECT_EQ(std::get<1>(it->second).toHex(' '), std::get<1>(row).toHex(' '));
        EXPECT_EQ(std::get<2>(it->second), std::get<2>(row));
    }
    for (const auto& [key, stored] : bindings) {
        QByteArray node;
        uint32_t sort = 0;
        const bool bound = model.GetNormBinding(key, node, sort);
        EXPECT_EQ(bound, !trimmed(stored.first).isEmpty());
        if (!bound)
            continue;
        EXPECT_EQ(node.toHex(' '), stored.first.toHex(' '));
        EXPECT_EQ(QByteArray::number(sort).rightJustified(stored.second.size(), '0'), stored.second);
    }
}

struct BaseNode {
    char kind;
    QByteArray code, name, parent;
    uint32_t sort;
};
struct BaseRows {
    std::map<QByteArray, BaseNode> nodes;                           // by ID
    std::map<QByteArray, std::pair<QByteArray, uint32_t>> bindings; // norm key -> DED, PORYADOK
};

BaseRows readNorms(const QString& zen)
{
    BaseRows r;
    Table t(zen, "n_tabl");
    for (t.t.First(); !t.t.Eof(); t.t.Next())
        if (normLetter(t("ID")) && !r.nodes.count(t("ID")))
            r.nodes[t("ID")] = {t("VID").at(0), t("TIP") + t("SBOR") + t("TABL"), t("NAIM"), t("DED"),
                                t("PORYADOK").toUInt()};
    Table p(zen, "o_poz");
    for (p.t.First(); !p.t.Eof(); p.t.Next())
        if (p("ROST") == "\x80" && normLetter(p("DED")))
            r.bindings[p("TIP") + p("SBOR") + p("TABL") + p("POZ")] = {p("DED"), p("PORYADOK").toUInt()};
    return r;
}

// The copy of one collection, its groups and tables numbered apart (+5000), is
// merged as the import merges a loaded collection: every node finds its equal,
// no node is made, and the collection's norms end numbered 1, 2, ... in each
// node in the order of their PORYADOK; the other norms keep theirs.
TEST_F(NbContentsOnBase, ACopyOfACollectionMergesIntoItsOwnNodesAndNumbersItsNorms)
{
    open('G');
    const BaseRows base = readNorms(root + QStringLiteral("/NB/DEMO_G/ZEN"));
    // The collection: the Е collection node (an old root) with the most nodes below.
    std::map<QByteArray, QByteArray> collectionOf;
    std::map<QByteArray, int> sizes;
    for (const auto& [id, n] : base.nodes) {
        QByteArray up = id;
        while (base.nodes.count(up) && up.size() != 4)
            up = base.nodes.at(up).parent;
        if (up.size() == 4 && up.at(0) == '\x85' && up != "\x85\x11\x11\x11" && up != id) {
            collectionOf[id] = up;
            ++sizes[up];
        }
    }
    ASSERT_FALSE(sizes.empty());
    const QByteArray collection =
        std::max_element(sizes.begin(), sizes.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    auto inCollection = [&](const QByteArray& id) {
        return id == collection || (collectionOf.count(id) && collectionOf.at(id) == collection);
    };
    auto apart = [&](const QByteArray& id) {
        return collectionOf.count(id) && collectionOf.at(id) == collection
                   ? id.first(4) + QByteArray::number(TNbContents::GetIdNumber(id) + 5000)
                   : id;
    };

    TNbContents model = this->model(), copy = this->model();
    for (const auto& [id, n] : base.nodes) {
        model.AddNodeEx(n.kind, n.code, n.name, id, n.parent, n.sort, true, {});
        if (inCollection(id))
            copy.AddNodeEx(n.kind, n.code, n.name, apart(id), apart(n.parent), n.sort, true, {});
    }
    int copied = 0;
    for (const auto& [key, b] : base.bindings) {
        model.BindNormSorted(key, b.first, b.second);
        if (inCollection(b.first)) {
            copy.BindNormSorted(key, apart(b.first), b.second);
            ++copied;
        }
    }
    ASSERT_GT(copied, 5);
    ASSERT_EQ(copy.Count(), sizes[collection] + 1);

    copy.RemoveEmptyNodes(); // groups without tables; the base keeps its own
    model.Merge(copy);
    EXPECT_EQ(model.Count(), int(base.nodes.size()));
    model.RenumberContentsIds();
    EXPECT_TRUE(model.NormalizeNormSort(1, 2, 1, 2));
    model.NormalizeNodeSort();

    // Expected: the nodes as they are (the base numbers each parent's children
    // 1, 2, ...); a merged node's norms ranked by PORYADOK, then by key.
    std::map<QByteArray, std::vector<std::pair<uint32_t, QByteArray>>> byNode;
    for (const auto& [key, b] : base.bindings)
        byNode[b.first].push_back({b.second, key});
    std::map<QByteArray, uint32_t> expectedSort;
    for (auto& [node, norms] : byNode) {
        std::sort(norms.begin(), norms.end());
        const bool merged = inCollection(node);
        for (size_t i = 0; i < norms.size(); ++i)
            expectedSort[norms[i].second] = merged ? uint32_t(i + 1) : norms[i].first;
    }
    for (model.First(); !model.AtEnd(); model.Next()) {
        QByteArray id, parent;
        TNormContentsNode n;
        uint32_t sort = 0;
        model.GetCurrent(id, parent, n, sort);
        ASSERT_TRUE(base.nodes.count(id)) << id.toHex(' ').constData();
        EXPECT_EQ(parent, base.nodes.at(id).parent) << id.toHex(' ').constData();
        EXPECT_EQ(sort, base.nodes.at(id).sort) << id.toHex(' ').constData();
    }
    for (const auto& [key, b] : base.bindings) {
        QByteArray node;
        uint32_t sort = 0;
        ASSERT_TRUE(model.GetNormBinding(key, node, sort));
        EXPECT_EQ(node, b.first);
        EXPECT_EQ(sort, expectedSort.at(key)) << key.toHex(' ').constData();
    }
}

} // namespace nb_contents_base_test
