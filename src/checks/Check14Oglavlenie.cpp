// Check 14: every unit rate is bound to a contents node of its own table
// whose parent chain reaches the top; after the walk every node of the
// contents has a sound chain and, when it has no child, positions bound to it.
#include "checks/CheckRegistry.h"
#include "checks/ContentsParents.h"
#include "collections/TForm1Sbornik.h"
#include "contents/ContentsKeys.h"
#include "contents/TForm1Oglavl.h"
#include "contents/WKnigaIDNavigation.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1TableNames.h"
#include "schema/Schema.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace {

// Works in two passes over the same contents handle. Body follows each rate to its node and checks
// the node's parents and table; Closing then goes through the nodes themselves, reusing the chains
// already walked. Both passes move m_contents and change its index, so neither may count on its
// position after calling Parents.
class Check14 final : public BaseCheck {
public:
    int Number() const override { return 14; }
    QString Phrase() const override { return QStringLiteral("наличия оглавления."); }
    CheckFilter Filter() const override { return CheckFilter::Rates; }
    bool AsksTransport() const override { return true; }

    bool SetUp(CheckRun& run) override
    {
        MainWindowState& state = PartOf<MainWindowState>(run.form);
        // Without a contents in the base there is nothing to compare with, so the user is told
        // once and false is returned.
        if (WKnigaIDNavigation::IsKnigaIDBase(state.Install.PathNB))
            return true;
        ui::messageBox(QStringLiteral("В текущей нормативной базе нет оглавления!"), state.ProgramTitle,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }

    bool Open(CheckRun& run) override
    {
        MainWindowState& state = PartOf<MainWindowState>(run.form);
        m_first = state.RowLetterFirst;
        // Two indexes are asked for: IDR_IND finds a node by its identifier, DEDR_IND finds the
        // children of a node by their parent. The first is the one active at the start.
        return m_files.OpenEx(m_contents, state.Base.File(schema::TableId::NTabl).str(), 1, true,
                              {{QStringLiteral("IDR_IND"), QStringLiteral("ID+ROST"), QStringLiteral("ROST")},
                               {QStringLiteral("DEDR_IND"), QStringLiteral("DED+ROST"), QStringLiteral("DED")}},
                              QStringLiteral("IDR_IND"));
    }

    void Body(CheckRun& run, const PositionKey& key) override
    {
        dbf::Table& contents = *m_contents;
        // The rate's DED holds the identifier of its contents node; blanks are cut so that a blank
        // field counts as not set.
        const QByteArray ded = kniga::chopBlanks(run.walk->FieldByName("DED").AsString());
        if (ded.isEmpty()) {
            run.protocol.Line(run.KodOf(key) + QStringLiteral(" не задано оглавление."));
            return;
        }
        // WalkParents is given this same table, so the index is checked again for each rate before
        // the search by ID.
        if (contents.IndexName() != QStringLiteral("IDR_IND"))
            contents.SetIndexName(QStringLiteral("IDR_IND"));
        if (!contents.FindKey({kniga::fieldKey(contents, "ID", ded), m_first})) {
            run.protocol.Line(run.KodOf(key) +
                              QStringLiteral(" нет соответствующей позиции оглавления в файле n_tabl.dbf."));
            return;
        }
        // The fields are copied now because Parents hands the same table to the chain walk, which
        // can leave it on another record.
        const QByteArray tip = contents.FieldByName("TIP").AsString();
        const QByteArray sbor = contents.FieldByName("SBOR").AsString();
        const QByteArray tabl = contents.FieldByName("TABL").AsString();
        const QByteArray id = contents.FieldByName("ID").AsString();
        Parents(run, ded);
        const auto same = [](const QByteArray& a, const QByteArray& b) {
            return kniga::chopBlanks(a) == kniga::chopBlanks(b);
        };
        // Blanks are cut on both sides, so a padded field does not count as another table.
        if (!same(tip, key.tip) || !same(sbor, key.sbor) || !same(tabl, key.tabl)) {
            const QString table = TForm1TableNames(run.form).MakeKodTablicy(tip, sbor, tabl).trimmed();
            // A node that yields no table code, such as one with blank code fields, is named by
            // its long name instead.
            if (table.isEmpty())
                run.protocol.Line(QStringLiteral("%1 привязана к %2.")
                                      .arg(run.KodOf(key), TForm1TableNames::ReadLongNaimById(contents, id).trimmed()));
            else
                run.protocol.Line(QStringLiteral("%1 привязана к таблице %2.").arg(run.KodOf(key), table));
        }
    }

    // Every node of the contents, in record order, over a handle of its own.
    bool Closing(CheckRun& run) override
    {
        MainWindowState& state = PartOf<MainWindowState>(run.form);
        // A separate handle keeps the walk in place while m_contents is searched and re-indexed
        // inside the loop.
        WDbfFile::TablePtr nodes;
        if (!m_files.Open(nodes, state.Base.File(schema::TableId::NTabl).str(), 1))
            return false;
        dbf::Table& contents = *m_contents;
        dbf::Table& positions = *run.lookup;
        // From here run.lookup is searched by DED, to find positions bound to a node.
        positions.SetIndexName(QStringLiteral("DEDR_IND"));
        TForm1Oglavl oglavl = TForm1Sbornik(run.form).Oglavl();
        // Remembered so that the result reflects the lines added by this pass, not those written
        // by Body.
        const int before = run.protocol.Number();
        const qint64 count = nodes->RecordCount();
        run.progress->setRange(count);
        run.progress->setValue(0);
        ui::PercentPoll poll(*run.progress, count);
        dbf::Field& rost = nodes->FieldByName("ROST");
        dbf::Field& idField = nodes->FieldByName("ID");
        dbf::Field& dedField = nodes->FieldByName("DED");
        nodes->First();
        for (qint64 i = 0; i < count && !nodes->Eof(); ++i, nodes->Next()) {
            if (!poll.Continue(i))
                return false;
            // A node can take several records; the one with the first row letter stands for it, so
            // a node is not examined again for its further rows.
            if (rost.Bytes() != QByteArrayView(m_first))
                continue;
            const QByteArray id = kniga::chopBlanks(idField.AsString());
            Parents(run, kniga::chopBlanks(dedField.AsString()));
            // Set again for each node, since Parents and GetOglavlPath both receive this table.
            contents.SetIndexName(QStringLiteral("DEDR_IND"));
            // A node with a child needs no positions of its own. For node 120, a contents record
            // with DED 120 ends the test; failing that, a position with DED 120 does; with
            // neither, the node is reported.
            if (contents.FindKey({kniga::fieldKey(contents, "DED", id), m_first}))
                continue;
            if (positions.FindKey({kniga::fieldKey(positions, "DED", id), m_first}))
                continue;
            run.protocol.Line(
                QStringLiteral("У \"%1\" нет привязанных позиций.").arg(oglavl.GetOglavlPath(id, &contents)));
        }
        // True means this pass added no line. False also comes from a failed open or a cancel
        // above, so it does not by itself mean that a fault was found.
        return run.protocol.Number() == before;
    }

    void Finish(CheckRun& run) override
    {
        (void)run;
        m_contents.reset();
    }

private:
    // The lines of a parent chain from `ded`; a cycle once a run.
    void Parents(CheckRun& run, const QByteArray& ded)
    {
        // The cache spares the walk, not the message: a broken or self-referring chain is reported
        // again for each rate or node that starts from the same identifier.
        auto known = m_chains.constFind(ded);
        if (known == m_chains.cend())
            known = m_chains.insert(ded, WalkParents(*m_contents, ded, m_first));
        const ParentChain& chain = *known;
        switch (chain.result) {
        case ParentChain::Top:
            return;
        case ParentChain::Broken:
            run.protocol.Line(QStringLiteral("\"%1\" нет родителя в оглавлении в файле n_tabl.dbf.").arg(chain.name));
            return;
        case ParentChain::Self:
            run.protocol.Line(
                QStringLiteral("\"%1\" ссылается на саму себя в оглавлении в файле n_tabl.dbf.").arg(chain.name));
            return;
        case ParentChain::Cycle: {
            // Walks entering one cycle from different nodes share its smallest identifier, so that
            // is the mark for having reported it. With a cycle 5, 7, 9, starts from 7 and from 9
            // both give 5, and the second stays silent.
            const QByteArray at = chain.cycle.front();
            if (m_cycles.contains(at))
                return;
            m_cycles.insert(at);
            TForm1Oglavl oglavl = TForm1Sbornik(run.form).Oglavl();
            run.protocol.Line(
                QStringLiteral("Узел %1: цикл в цепочке родителей").arg(oglavl.GetOglavlPath(at, m_contents.get())));
            return;
        }
        }
    }

    // Declared before m_contents, so it is destroyed after it; Finish normally releases the table
    // earlier still.
    WDbfFile m_files;
    WDbfFile::TablePtr m_contents;
    QByteArray m_first;
    QHash<QByteArray, ParentChain> m_chains; // by the identifier a walk starts from
    QSet<QByteArray> m_cycles;               // by the smallest identifier on the cycle
};

} // namespace

std::unique_ptr<BaseCheck> MakeCheck14()
{
    return std::make_unique<Check14>();
}
