// The contents model over demo base G: the contents and bindings read into it
// and walked back out give the base's own rows, byte for byte (the table layer
// gives the texts without their trailing blanks).

#include "contentsjobs/TNbContents.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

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

// The base stores its resource collections as old roots of their own letters
// (С, Х, З, Т, П, О, Ж), which the model refuses; the norms' contents are
// those of Е, Ц and У collections under the categories Е, м and У (OEM 85,
// 96, 93, AC).
bool normLetter(const QByteArray& id)
{
    return !id.isEmpty() && QByteArray("\x85\x96\x93\xAC").contains(id.at(0));
}

using NodeRow = std::tuple<QByteArray, QByteArray, QByteArray>; // ID, DED, PORYADOK as stored

class NbContentsOnBase : public testing_support::DemoBaseFixture {};

} // namespace

TEST_F(NbContentsOnBase, TheContentsAndBindingsOfDemoBaseGComeBackUnchanged)
{
    make('G');
    const QString zen = root + QStringLiteral("/NB/DEMO_G/ZEN");
    std::map<QByteArray, NodeRow> nodes; // by the id without blanks: the byte order of ID
    std::map<QByteArray, std::pair<char, QByteArray>> kindsAndNames;
    {
        Table t(zen, "n_tabl");
        for (t.t.First(); !t.t.Eof(); t.t.Next()) {
            if (!normLetter(t("ID")))
                continue;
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
    TNbContents model;
    for (const auto& [id, row] : nodes)
        model.AddNodeEx(kindsAndNames[id].first, id, kindsAndNames[id].second, id, trimmed(std::get<1>(row)),
                        std::get<2>(row).toUInt(), true, {});

    std::map<QByteArray, std::pair<QByteArray, QByteArray>> bindings; // row key -> DED, PORYADOK
    {
        Table t(zen, "o_poz");
        for (t.t.First(); !t.t.Eof(); t.t.Next()) {
            const QByteArray key = t("TIP") + t("SBOR") + t("TABL") + t("POZ") + t("ROST");
            if (!normLetter(t("DED")))
                continue;
            bindings[key] = {t("DED"), t("PORYADOK")};
            if (!trimmed(t("DED")).isEmpty())
                model.BindNormSorted(key, trimmed(t("DED")), t("PORYADOK").toUInt());
        }
    }
    ASSERT_GT(bindings.size(), 100u);
    QByteArray material("\x91\x11\x11\x16", 4); // a collection of materials, an old root of С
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
