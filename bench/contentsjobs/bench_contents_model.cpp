// The contents model over the large generated base of kind "G": the nodes of
// its norms' contents (the categories Е, м and У with their collections and
// groups) and the bindings of every base row of o_poz to them. Goals in
// docs/PERFORMANCE.md.

#include "common/GeneratedInstallation.h"

#include "contentsjobs/TNbContents.h"
#include "platform/dbf/Table.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <map>
#include <vector>

namespace {

struct NodeRow {
    char kind;
    QByteArray code, name, id, parent;
    uint32_t sort;
};
struct Binding {
    QByteArray key, node;
    uint32_t sort;
};
struct Rows {
    std::vector<NodeRow> nodes; // in the byte order of ID
    std::vector<Binding> bindings;
    std::vector<QByteArray> codes; // of the positions, for the search
};

bool normLetter(const QByteArray& id)
{
    return !id.isEmpty() && QByteArray("\x85\x96\x93\xAC").contains(id.at(0));
}

const Rows& rows()
{
    static const Rows r = [] {
        Rows out;
        const QString zen =
            bench_support::installation("large", basegen::Size::large()) + QStringLiteral("/NB/DEMO_G/ZEN");
        std::map<QByteArray, NodeRow> nodes;
        dbf::Table t;
        t.SetTableName(zen + QStringLiteral("/n_tabl.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray id = t.FieldByName("ID").AsString();
            if (!normLetter(id) || nodes.count(id))
                continue;
            const QByteArray code =
                t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString() + t.FieldByName("TABL").AsString();
            nodes[id] = {t.FieldByName("VID").AsString().left(1).leftJustified(1).at(0),
                         code,
                         t.FieldByName("NAIM").AsString(),
                         id,
                         t.FieldByName("DED").AsString(),
                         t.FieldByName("PORYADOK").AsString().toUInt()};
        }
        t.Close();
        for (auto& [id, n] : nodes)
            out.nodes.push_back(n);
        dbf::Table p;
        p.SetTableName(zen + QStringLiteral("/o_poz.dbf"));
        p.Open();
        for (p.First(); !p.Eof(); p.Next()) {
            if (p.FieldByName("ROST").AsString() != "\x80")
                continue;
            const QByteArray ded = p.FieldByName("DED").AsString();
            const QByteArray key = p.FieldByName("TIP").AsString() + p.FieldByName("SBOR").AsString() +
                                   p.FieldByName("TABL").AsString() + p.FieldByName("POZ").AsString();
            out.codes.push_back(key);
            if (normLetter(ded))
                out.bindings.push_back({key, ded, p.FieldByName("PORYADOK").AsString().toUInt()});
        }
        p.Close();
        return out;
    }();
    return r;
}

// With generated, the norms are bound without their sort values, as the rebuild binds them.
TNbContents load(bool generated)
{
    TNbContents m;
    for (const NodeRow& n : rows().nodes)
        m.AddNodeEx(n.kind, n.code, n.name, n.id, n.parent, n.sort, true, {});
    for (const Binding& b : rows().bindings) {
        if (generated)
            m.BindNorm(b.key, b.node);
        else
            m.BindNormSorted(b.key, b.node, b.sort);
    }
    QList<QByteArray> ids;
    m.GetChildIds(QByteArray("\x85\x11\x11\x11", 4), 0, ids); // the level index made once
    return m;
}

// Goal: under 0.5 s.
void BM_LoadContentsModel(benchmark::State& state)
{
    rows();
    for (auto _ : state) {
        const TNbContents m = load(false);
        state.counters["nodes"] = m.Count();
        state.counters["bindings"] = double(rows().bindings.size());
    }
}
BENCHMARK(BM_LoadContentsModel)->Unit(benchmark::kMillisecond)->Iterations(3);

// Goal: under 5 µs a call.
void BM_FindNodeByCode(benchmark::State& state)
{
    const TNbContents m = load(false);
    TNormContentsNode node;
    QByteArray id, parent;
    uint32_t sort = 0;
    m.FindNodeByCode('T', rows().codes.front(), node, id, parent, sort); // the code index made once
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.FindNodeByCode('T', rows().codes[i], node, id, parent, sort));
        i = (i + 7919) % rows().codes.size();
    }
}
BENCHMARK(BM_FindNodeByCode)->Unit(benchmark::kMicrosecond);

// A loaded collection of 2,000 new nodes (20 groups of 99 tables under a
// collection node) merged into the base's model. Goal: under 0.2 s.
void BM_MergeCollection(benchmark::State& state)
{
    const TNbContents base = load(false);
    TNbContents loaded;
    const QByteArray root("\x85\x11\x11\x11", 4);
    loaded.AddNodeEx('S', "new", "new", root + "9001", root, 0, true, {});
    int n = 9001;
    for (int g = 0; g < 20; ++g) {
        const QByteArray group = root + QByteArray::number(++n);
        loaded.AddNodeEx('G', "g" + QByteArray::number(g), "g", group, root + "9001", 0, true, {});
        for (int t = 0; t < 99; ++t) {
            const QByteArray table = root + QByteArray::number(++n);
            loaded.AddNodeEx('T', "t" + QByteArray::number(n), "t", table, group, 0, true, {});
            loaded.BindNorm("norm" + QByteArray::number(n), table);
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        TNbContents m = base;
        QList<QByteArray> ids;
        m.GetChildIds(root, 0, ids);
        state.ResumeTiming();
        m.Merge(loaded);
        state.counters["merged"] = loaded.Count();
    }
}
BENCHMARK(BM_MergeCollection)->Unit(benchmark::kMillisecond)->Iterations(3);

template <class Op> void timeOn(benchmark::State& state, bool generated, Op op)
{
    const TNbContents base = load(generated);
    for (auto _ : state) {
        state.PauseTiming();
        TNbContents m = base;
        state.ResumeTiming();
        op(m);
    }
}

// Goals: under 0.3 s each.
void BM_RenumberContentsIds(benchmark::State& state)
{
    timeOn(state, false, [](TNbContents& m) { m.RenumberContentsIds(); });
}
BENCHMARK(BM_RenumberContentsIds)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NormalizeNodeSort(benchmark::State& state)
{
    timeOn(state, false, [](TNbContents& m) { m.NormalizeNodeSort(); });
}
BENCHMARK(BM_NormalizeNodeSort)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every norm with a generated value, as the rebuild binds them. Goal: under 0.5 s.
void BM_NormalizeNormSort(benchmark::State& state)
{
    timeOn(state, true, [](TNbContents& m) { m.NormalizeNormSort(1, 2, 1, 2); });
}
BENCHMARK(BM_NormalizeNormSort)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
