// The contents modification job on copies of demo base G (and M): a run that
// keeps the contents leaves them as they were and fills the empty source and
// alternative codes; a run that replaces them builds them from the norms
// again, one undo step; a cancel at any stage, a failed copy back and a base
// of kind "M" leave the base's bytes; no file is left in the temporary folder.
//
// Expected codes, worked by hand from the position codes and the prefix table:
// "Е01-01-001-01" of a type 5 collection with edition 1 (column A) has the
// source code "01-01-001-01" and the alternative code "ГЭСН 01-01-001-01".

#include "collections/TForm1Sbornik.h"
#include "collections/TSbornicTypeDiapason.h"
#include "contents/commands/TForm1OglavlCheck.h"
#include "contentsjobs/ContentsStructure.h"
#include "contentsjobs/TUpgradeContentFormat.h"
#include "contentsjobs/TUpgradeContents.h"
#include "core/ClGetKod.h"
#include "core/TWriteGuard.h"
#include "ground/CopyPasteState.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Query.h"
#include "platform/sql/Quote.h"
#include "platform/ui/Feedback.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "undo/InstallUndo.h"
#include "undo/RunCommand.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>

namespace upgrade_contents_test {

using testing_support::BaseSnapshot;
using testing_support::FileBytes;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The names of the files whose bytes differ (or that one side lacks).
QStringList differing(const FileBytes& a, const FileBytes& b)
{
    QStringList names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes)
            names << name;
    for (const auto& [name, bytes] : b)
        if (!a.count(name))
            names << name;
    return names;
}

std::vector<QList<QByteArray>> sorted(const testing_support::TableSnapshot& table)
{
    std::vector<QList<QByteArray>> records = table.records;
    std::sort(records.begin(), records.end());
    return records;
}

FileBytes filesUnder(const QString& folder)
{
    FileBytes files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = bytesOf(path);
    }
    return files;
}

QByteArray oem(const char16_t* text)
{
    return CodePage::toOem(QString::fromUtf16(text));
}

// Cancels at the n-th stage caption (from 1); 0 never.
class CancelAtStage final : public ui::Feedback {
public:
    explicit CancelAtStage(int n) : m_at(n) {}
    void setText(const QString& text) override
    {
        Feedback::setText(text);
        stages << text;
        if (int(stages.size()) == m_at)
            cancel();
    }
    void reset() override
    {
        if (!isCanceled())
            Feedback::reset();
    }
    QStringList stages;

private:
    int m_at;
};

QByteArray padded(dbf::Table& t, const char* field, int width)
{
    return t.FieldByName(field).AsString().leftJustified(width, ' ');
}

class UpgradeContents : public testing_support::DemoBaseFixture {
protected:
    // The base made, opened for its collection types and closed, as the
    // command leaves it for the job.
    void prepare(char kind)
    {
        open(kind);
        types = std::make_shared<TSbornicTypeDiapason<QByteArray>>(TForm1Sbornik(*form).SbornicTypes());
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        base = root + QStringLiteral("/NB/DEMO_%1").arg(QChar::fromLatin1(kind));
        zen = base + QStringLiteral("/ZEN");
    }
    std::unique_ptr<TUpgradeContents> job(ui::Feedback& feedback, TUpgradeContents::CopyBackRunner copyBack = {})
    {
        auto t = types;
        auto j = std::make_unique<TUpgradeContents>(
            *part<MainWindowState>().CommonDll, feedback,
            [t](const QByteArray& tip, const QByteArray& sbor) {
                uint8_t type = 0;
                t->GetType(TForm1Sbornik::DiapasonCode(tip, sbor), type);
                return int(type);
            },
            std::move(copyBack));
        j->Open(base, temp.path(), QString(QChar::fromLatin1(options.kind)));
        return j;
    }
    static UpgradeContentsJob::Options keep()
    {
        UpgradeContentsJob::Options o;
        o.ReplaceContents = false;
        o.CreateSrcNorm = true;
        o.CreateAltNorm = true;
        o.RemoveObsoleteContents = true;
        return o;
    }
    static UpgradeContentsJob::Options replace()
    {
        UpgradeContentsJob::Options o = keep();
        o.ReplaceContents = true;
        o.CreateSrcNorm = false;
        o.CreateAltNorm = false;
        return o;
    }
    FileBytes baseTables() const
    {
        return {{QStringLiteral("n_tabl"), bytesOf(zen + QStringLiteral("/n_tabl.dbf"))},
                {QStringLiteral("o_poz"), bytesOf(zen + QStringLiteral("/o_poz.dbf"))},
                {QStringLiteral("n_knig"), bytesOf(zen + QStringLiteral("/n_knig.dbf"))}};
    }
    // The fields of the base row of a position.
    std::map<QByteArray, QByteArray> positionRow(const QByteArray& key)
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("o_poz.dbf"));
        t.Open();
        std::map<QByteArray, QByteArray> row;
        for (t.First(); !t.Eof() && row.empty(); t.Next())
            if (padded(t, "TIP", 1) + padded(t, "SBOR", 3) + padded(t, "TABL", 3) + padded(t, "POZ", 3) == key &&
                t.FieldByName("ROST").AsString() == "\x80")
                for (const char* f : {"DED", "SRC_NORM", "ALT_NORM"})
                    row[f] = t.FieldByName(f).AsString();
        t.Close();
        return row;
    }
    const basegen::Position& firstPosition(const char16_t* code) const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.code == QString::fromUtf16(code))
                return p;
        throw std::logic_error("no such position in the plan");
    }

    std::shared_ptr<TSbornicTypeDiapason<QByteArray>> types;
    QString base, zen;
    QTemporaryDir temp;
};

TEST(UpgradeContentsCodes, PrefixesOfTheNormKindsByTypeAndEdition)
{
    const struct {
        int type, edition;
        const char* prefix;
    } cases[] = {
        {5, 1, "ГЭСН"},      {5, -3, "ГЭСН"},   {5, 999, "ГЭСН"},    {5, 1000, "ОЭСН"},   {5, 4500, "ФЕР"},
        {5, 9999, "ИЕР"},    {5, 10000, ""},    {6, 2500, "ТЭСНр"},  {7, 3000, "ИЭСНм"},  {8, 5000, "ОЕРп"},
        {15, 7000, "ТЕРрр"}, {16, 0, "ГЭСНэ"},  {17, 8999, "ТЕРмр"}, {19, 9000, "ИЕРмр"}, {4, 9500, "ССЦ"},
        {4, 4000, "ФССЦ"},   {4, 6999, "ОССЦ"}, {3, 7000, "СЦЭСМ"},  {11, 0, "ВрСНиРс"},  {9, 1, ""},
        {12, 1, ""},         {0, 1, ""},        {3, 10000, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.edition);
        EXPECT_EQ(TUpgradeContents::GetCollectionPrefix(c.type, c.edition), QString::fromUtf8(c.prefix));
    }
}

TEST(UpgradeContentsCodes, SourceCodesByCollectionType)
{
    const struct {
        const char16_t* key;
        int type;
        const char16_t* source;
    } cases[] = {
        {u"Е01-01-001-01", 5, u"01-01-001-01"},
        {u"Ц100-01-001-01", 8, u"00-01-001-01"},
        {u"Ц10-01-001-01", 8, u"10-01-001-01"},
        {u"Е200-01-001", 15, u"200-01-001"},
        {u"Х91-0001", 3, u"910001"},
        {u"Х310-0001", 3, u"310-0001"},
        {u"З1000-0001", 9, u"2"},
        {u"З000-1005-7", 9, u"5.7"},
        {u"З000-100x-7", 9, u""},
        {u"З1-0010", 9, u""},
        {u"С101-0001", 4, u"101-0001"},
        {u"Т1-0001", 10, u"1-0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.key).toStdString());
        EXPECT_EQ(TUpgradeContents::SourceCode(QString::fromUtf16(c.key), c.type), QString::fromUtf16(c.source));
    }
}

TEST(UpgradeContentsSearch, TheCollectionKeyOfANodeComesFromItselfAChildOrBelowAndACycleEndsTheSearch)
{
    using Tree = std::map<QByteArray, QList<QByteArray>>; // node -> children in order
    const struct {
        const char* name;
        Tree tree;
        std::map<QByteArray, QByteArray> codeOf;
        QByteArray expected;
        QList<QByteArray> cycles;
    } cases[] = {
        {"own positions", {{"A", {"c"}}}, {{"A", "K0"}, {"c", "K1"}}, "K0", {}},
        {"a direct child before a deeper one",
         {{"A", {"c1", "c2"}}, {"c1", {"g"}}},
         {{"c2", "K2"}, {"g", "K9"}},
         "K2",
         {}},
        {"the first found below, children in order",
         {{"A", {"c1", "c2"}}, {"c1", {"g1"}}, {"c2", {"g2"}}},
         {{"g1", "K1"}, {"g2", "K2"}},
         "K1",
         {}},
        {"nothing below", {{"A", {"c"}}}, {}, "", {}},
        {"two nodes each other's parent", {{"A", {"B"}}, {"B", {"A"}}}, {}, "", {"A"}},
        {"a node its own child", {{"A", {"A"}}}, {}, "", {"A"}},
        {"a cycle below, a key after it", {{"A", {"B", "C"}}, {"B", {"B"}}, {"C", {"g"}}}, {{"g", "K3"}}, "K3", {"B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> cycles;
        std::set<QByteArray> path;
        const QByteArray found = TUpgradeContents::FindCollectionCode(
            "A", c.codeOf,
            [&](const QByteArray& id) {
                const auto it = c.tree.find(id);
                return it == c.tree.end() ? QList<QByteArray>() : it->second;
            },
            [&](const QByteArray& id) { cycles.append(id); }, path);
        EXPECT_EQ(found, c.expected);
        EXPECT_EQ(cycles, c.cycles);
        EXPECT_TRUE(path.empty());
    }
}

std::map<QByteArray, std::vector<std::map<QByteArray, QByteArray>>> contentsRows(const QString& zen);
QByteArray nodeId(const char16_t* letter, const char* rest);

TEST_F(UpgradeContents, KeepingTheContentsLeavesThemAndFillsTheEmptyCodes)
{
    prepare('G');
    const BaseSnapshot before = BaseSnapshot::Take(base);
    ui::SilentFeedback feedback;
    {
        auto j = job(feedback);
        j->SetOptions(keep());
        j->SetLogFile(root + QStringLiteral("/protocol.txt"));
        j->Run();
    }
    const BaseSnapshot after = BaseSnapshot::Take(base);
    // The contents come back in the order of their ids: the same records,
    // but every collection node (kind "S", ID its TIP+SBOR) now carries the
    // prefix of its collection's first table in TABL order. Demo G's tables
    // all carry "Таблица" (read with python3-dbfread), so ЕV gets it and the
    // resource collection nodes without tables (З1, С17, …) keep their blanks.
    const testing_support::TableSnapshot& contentsBefore = before.table(QStringLiteral("n_tabl.dbf"));
    const auto at = [&](const char* name) { return int(contentsBefore.fields.indexOf(QByteArray(name))); };
    const int idAt = at("ID"), vidAt = at("VID"), tipAt = at("TIP"), sborAt = at("SBOR"), tablAt = at("TABL"),
              rostAt = at("ROST"), prefixAt = at("TABLPREF_W");
    std::map<QByteArray, std::pair<QByteArray, QByteArray>> firstTable; // TIP+SBOR -> TABL, prefix
    for (const QList<QByteArray>& r : contentsBefore.records)
        if (r[vidAt].trimmed() == "T" && r[rostAt] == "\x80" && !r[tipAt].trimmed().isEmpty() &&
            !r[sborAt].trimmed().isEmpty() && !r[tablAt].trimmed().isEmpty()) {
            const QByteArray key = r[tipAt] + r[sborAt];
            if (!firstTable.count(key) || r[tablAt] < firstTable.at(key).first)
                firstTable[key] = {r[tablAt], r[prefixAt]};
        }
    testing_support::TableSnapshot expected = contentsBefore;
    for (QList<QByteArray>& r : expected.records) {
        QByteArray id = r[idAt];
        while (id.endsWith(' '))
            id.chop(1);
        if (r[vidAt].trimmed() == "S" && firstTable.count(id))
            r[prefixAt] = firstTable.at(id).second;
    }
    EXPECT_EQ(sorted(after.table(QStringLiteral("n_tabl.dbf"))), sorted(expected));
    {
        const auto rows = contentsRows(zen);
        EXPECT_EQ(rows.at(oem(u"Е") + "\x11\x11V").front().at("TABLPREF_W"),
                  CodePage::toAnsi(QStringLiteral("Таблица")));
        EXPECT_EQ(rows.at(nodeId(u"З", "\x11\x11\x11"
                                       "1"))
                      .front()
                      .at("TABLPREF_W"),
                  "");
    }
    std::vector<testing_support::RecordDifference> differences;
    for (const auto& d : testing_support::CompareSnapshots(before, after))
        if (d.table != u"zen/n_tabl.dbf")
            differences.push_back(d);
    EXPECT_EQ(testing_support::Describe(testing_support::WithoutFields(differences, {"SRC_NORM", "ALT_NORM"})),
              QString());
    EXPECT_EQ(testing_support::ChangedFields(differences),
              (QStringList{"zen/o_poz.dbf ALT_NORM", "zen/o_poz.dbf SRC_NORM"}));

    const auto norm = positionRow(firstPosition(u"Е01-01-001-01").key);
    EXPECT_EQ(norm.at("SRC_NORM"), "01-01-001-01");
    EXPECT_EQ(norm.at("ALT_NORM"), oem(u"ГЭСН 01-01-001-01"));
    // A labour position of another form keeps an empty source code; its
    // alternative code is the (empty) prefix and that code.
    const auto labour = positionRow(firstPosition(u"З1-0010").key);
    EXPECT_EQ(labour.at("SRC_NORM"), "");
    EXPECT_EQ(labour.at("ALT_NORM"), "");
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/protocol.txt"))); // nothing to remark
    EXPECT_EQ(differing(filesUnder(temp.path()), FileBytes()), QStringList());
}

TEST_F(UpgradeContents, ReplacingTheContentsBuildsThemFromTheNormsAsOneUndoStep)
{
    prepare('G');
    part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    openCollection(0);
    const FileBytes files = baseTables();
    ui::SilentFeedback feedback;
    {
        // As the command runs it: its step armed while the base is open, the
        // base closed for the job and opened again.
        CommandSpan span(*form, QString::fromUtf8(TUpgradeContents::kCaption));
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        auto j = job(feedback);
        j->SetOptions(replace());
        j->SetLogFile(root + QStringLiteral("/protocol.txt"));
        j->Run();
        j.reset();
        opening().OpenNormBase(0);
    }
    ASSERT_TRUE(part<MainWindowState>().O_POZ_Table.Active());
    ASSERT_FALSE(differing(baseTables(), files).isEmpty());

    // Every norm hangs in the table node of its own key, under a collection
    // node; every resource in the group of its collection type's sub-root.
    std::map<QByteArray, std::map<QByteArray, QByteArray>> nodes; // ID -> fields of its first row
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("ROST").AsString() == "\x80")
                for (const char* f : {"VID", "TIP", "SBOR", "TABL", "DED", "NAIM"})
                    nodes[t.FieldByName("ID").AsString()][f] = t.FieldByName(f).AsString();
        t.Close();
    }
    const QString protocol = CodePage::fromAnsi(bytesOf(root + QStringLiteral("/protocol.txt")));
    std::set<QByteArray> tables;
    int norms = 0, resources = 0, unbound = 0;
    for (const basegen::Position& p : plan.positions) {
        SCOPED_TRACE(p.code.toStdString());
        const QByteArray ded = positionRow(p.key).at("DED");
        if (p.code.startsWith(u"О")) {
            // Equipment: a collection type no group is made for.
            EXPECT_EQ(ded, QByteArray());
            EXPECT_TRUE(protocol.contains(p.code + QStringLiteral(" оглавление норматива не установлено")));
            ++unbound;
            continue;
        }
        ASSERT_TRUE(nodes.count(ded));
        const auto& node = nodes.at(ded);
        if (p.role == basegen::Role::Norm) {
            ++norms;
            EXPECT_EQ(node.at("VID"), "T");
            EXPECT_EQ(node.at("TIP") + node.at("SBOR") + node.at("TABL"), p.key.left(7));
            tables.insert(ded);
            ASSERT_TRUE(nodes.count(node.at("DED")));
            EXPECT_EQ(nodes.at(node.at("DED")).at("VID"), "S");
        } else if (p.role == basegen::Role::Machine) {
            // Machines of a named collection: a section "Раздел <code>. <name>" under the root Х.
            ++resources;
            QString name;
            for (const basegen::Collection& c : plan.collections)
                if (c.tip + c.sbor == p.key.left(4))
                    name = c.name;
            ASSERT_FALSE(name.isEmpty());
            EXPECT_EQ(node.at("VID"), "R");
            EXPECT_EQ(node.at("DED"), oem(u"Х") + "\x11\x11\x11");
            EXPECT_EQ(CodePage::fromOem(node.at("NAIM")),
                      (QStringLiteral("Раздел ") + p.code.section(u'-', 0, 0).mid(1) + QStringLiteral(". ") + name)
                          .left(100));
        } else {
            ++resources;
            // The group under its sub-root (letter + FFF), which hangs under the main root.
            EXPECT_EQ(node.at("VID"), "G");
            EXPECT_EQ(ded.mid(1, 3), "FFF");
            EXPECT_EQ(node.at("DED"), ded.left(1) + "\x11\x11\x11");
        }
    }
    EXPECT_GT(norms, 100);
    EXPECT_GT(resources, 50);
    EXPECT_GT(unbound, 5);
    std::set<QByteArray> planTables;
    for (const basegen::Node& n : plan.nodes)
        if (n.vid == 'T')
            planTables.insert(n.tip + n.sbor + n.tabl);
    EXPECT_EQ(tables.size(), planTables.size());

    EXPECT_EQ(undo.ListUndoSnapshots().size(), 1) << undo.ListUndoSnapshots().join(u',').toStdString();
    undo.UndoItem1Click();
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    EXPECT_EQ(differing(baseTables(), files), QStringList());
    dbf::stopChangeLog();
    part<CopyPasteState>().UndoState.Logs.clear();
    part<CopyPasteState>().UndoState.WalkLog.reset();
}

// Planted on demo base G: the second position of the first table bound to a
// node that does not exist, the first position of the second table with no
// node, a position of a table "Е01-01-099" the contents lack (its key moved
// there, no node), and a resource group whose name goes on in 129 rows. Expected, by
// the rules of the binding: the first two get their own table's node again
// (the one the position before them or their table's code finds); the third a
// new table node "Таблица 01-01-099" beside the table found before it in code
// order, under the same section, numbered on after the Е category's highest
// number, with the remarks of its made-up name (which, ending in its code,
// does not split into prefix and code); the long name is cut at 128 rows with
// its remark. Nothing else changes but the filled codes.
TEST_F(UpgradeContents, PlantedBindingsAndALongNameAreMended)
{
    prepare('G');
    const QByteArray e = oem(u"Е") + "\x11\x11\x11";
    std::vector<const basegen::Position*> firstTable, secondTable;
    for (const basegen::Position& p : plan.positions)
        if (p.code.startsWith(u"Е01-01-001-"))
            firstTable.push_back(&p);
        else if (p.code.startsWith(u"Е01-01-002-"))
            secondTable.push_back(&p);
    ASSERT_GE(firstTable.size(), 3u);
    ASSERT_GE(secondTable.size(), 2u);
    const QByteArray orphan = firstTable[1]->key, unbound = secondTable[0]->key, moved = secondTable[1]->key;
    const QByteArray firstNode = positionRow(orphan).at("DED"), secondNode = positionRow(unbound).at("DED");
    ClGetKod::Parts parts; // the key of table 099 by the code's own packing
    ASSERT_TRUE(
        ClGetKod(*part<MainWindowState>().CommonDll, QStringLiteral("G"))
            .SplitKod(QStringLiteral("Е01-01-099-") + secondTable[1]->code.section(u'-', 3), 'G', false, parts));
    const QByteArray movedKey = parts.tip + parts.sbor + parts.tabl + parts.poz;
    ASSERT_EQ(movedKey.left(4), moved.left(4));
    ASSERT_EQ(movedKey.mid(7), moved.mid(7));
    ASSERT_NE(firstNode, secondNode);

    // The highest number of the Е category, the group with the long name.
    int highest = 0;
    QByteArray group, groupName;
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray id = t.FieldByName("ID").AsString();
            if (id.startsWith(e) && id.size() > 4)
                highest = std::max(highest, id.mid(4).toInt());
            if (group.isEmpty() && t.FieldByName("VID").AsString() == "G") {
                group = id;
                groupName = t.FieldByName("NAIM_W").AsString();
            }
        }
        QList<QByteArray> values;
        for (t.First(); values.isEmpty(); t.Next())
            if (t.FieldByName("ID").AsString() == group)
                for (int i = 0; i < t.FieldCount(); ++i)
                    values << t.Fields(i)->AsString();
        for (int row = 1; row <= 128; ++row) {
            t.Append();
            for (int i = 0; i < t.FieldCount(); ++i)
                t.Fields(i)->SetAsString(values[i]);
            t.FieldByName("ROST").SetAsString(QByteArray(1, char(0x80 + std::min(row, 127))));
            t.FieldByName("NAIM").SetAsText(QString(100, u'ж'));
            t.FieldByName("NAIM_W").SetAsText(QString(100, u'ж'), dbf::TextCodec::Ansi);
            t.Post();
        }
        t.Close();
    }
    ASSERT_FALSE(group.isEmpty());
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray key =
                padded(t, "TIP", 1) + padded(t, "SBOR", 3) + padded(t, "TABL", 3) + padded(t, "POZ", 3);
            if (key != orphan && key != unbound && key != moved)
                continue;
            t.Edit();
            if (key == orphan)
                t.FieldByName("DED").SetAsString(e + "9990");
            else if (key == unbound)
                t.FieldByName("DED").SetAsString("");
            else {
                t.FieldByName("TABL").SetAsString(movedKey.mid(4, 3));
                t.FieldByName("DED").SetAsString("");
            }
            t.Post();
        }
        t.Close();
    }
    const BaseSnapshot before = BaseSnapshot::Take(base);

    ui::SilentFeedback feedback;
    const QString protocol = root + QStringLiteral("/protocol.txt");
    {
        auto j = job(feedback);
        j->SetOptions(keep());
        j->SetLogFile(protocol);
        j->Run();
    }
    EXPECT_EQ(positionRow(orphan).at("DED"), firstNode);
    EXPECT_EQ(positionRow(unbound).at("DED"), secondNode);
    const QByteArray made = e + QByteArray::number(highest + 1);
    EXPECT_EQ(positionRow(movedKey).at("DED"), made);

    std::map<QByteArray, std::vector<std::map<QByteArray, QByteArray>>> rows; // by ID
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            std::map<QByteArray, QByteArray> r;
            for (const char* f : {"DED", "VID", "TIP", "SBOR", "TABL", "NAIM_W", "TABLPREF_W", "TABL_KOD_W", "ROST"})
                r[f] = t.FieldByName(f).AsString();
            rows[t.FieldByName("ID").AsString()].push_back(r);
        }
        t.Close();
    }
    ASSERT_EQ(rows.count(made), 1u);
    ASSERT_EQ(rows.at(made).size(), 1u);
    const auto& node = rows.at(made).front();
    EXPECT_EQ(node.at("VID"), "T");
    EXPECT_EQ(node.at("TIP") + node.at("SBOR") + node.at("TABL"), movedKey.left(7));
    // The made-up name ends in its code, so it does not split: whole in the
    // name field, with the writer's remark.
    EXPECT_EQ(node.at("TABLPREF_W"), "");
    EXPECT_EQ(node.at("TABL_KOD_W"), "");
    EXPECT_EQ(node.at("NAIM_W"), CodePage::toAnsi(u"Таблица 01-01-099"));
    EXPECT_EQ(node.at("DED"), rows.at(firstNode).front().at("DED")); // the section of table 001
    EXPECT_EQ(rows.at(group).size(), 128u);

    const QStringList lines = CodePage::fromAnsi(bytesOf(protocol)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Е01-01-099 наименование таблицы не определено"));
    EXPECT_EQ(lines[1], QStringLiteral("Е01-01-099 префикс кода и код таблицы не установлены: Таблица 01-01-099"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Наименование узла оглавления превышает допустимую длину: ") +
                                    CodePage::fromAnsi(groupName) + QStringLiteral(" жжж")));

    // Nothing else: the positions but for their codes and the three planted,
    // the contents but for the new node and the row cut off.
    const BaseSnapshot after = BaseSnapshot::Take(base);
    std::vector<QList<QByteArray>> expected = sorted(before.table(QStringLiteral("n_tabl.dbf")));
    std::vector<QList<QByteArray>> got = sorted(after.table(QStringLiteral("n_tabl.dbf")));
    EXPECT_EQ(got.size(), expected.size()); // one row cut, one made
    std::vector<testing_support::RecordDifference> differences;
    for (const auto& d : testing_support::CompareSnapshots(before, after))
        if (d.table == u"zen/o_poz.dbf" && d.field != "SRC_NORM" && d.field != "ALT_NORM")
            differences.push_back(d);
    EXPECT_EQ(testing_support::ChangedFields(differences), QStringList{"zen/o_poz.dbf DED"});
    EXPECT_LE(differences.size(), 2 * 8u); // the rows of the planted positions
}

TEST_F(UpgradeContents, ACancelledRunLeavesNoUndoStep)
{
    prepare('G');
    part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    openCollection(0);
    const FileBytes files = baseTables();
    CancelAtStage feedback(3);
    {
        CommandSpan span(*form, QString::fromUtf8(TUpgradeContents::kCaption));
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        auto j = job(feedback);
        j->SetOptions(keep());
        EXPECT_THROW(j->Run(), EAbortLocExcept);
        j.reset();
        opening().OpenNormBase(0);
    }
    EXPECT_EQ(undo.ListUndoSnapshots(), QStringList());
    EXPECT_EQ(differing(baseTables(), files), QStringList());
    dbf::stopChangeLog();
    part<CopyPasteState>().UndoState.Logs.clear();
    part<CopyPasteState>().UndoState.WalkLog.reset();
}

TEST_F(UpgradeContents, ACancelAtAnyStageLeavesTheBase)
{
    prepare('G');
    const FileBytes files = baseTables();
    for (int stage = 1;; ++stage) {
        SCOPED_TRACE(stage);
        CancelAtStage feedback(stage);
        bool cancelled = false;
        {
            auto j = job(feedback);
            j->SetOptions(keep());
            try {
                j->Run();
            } catch (const EAbortLocExcept& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Модификация оглавлений отменена"));
                cancelled = true;
            }
        }
        EXPECT_EQ(differing(filesUnder(temp.path()), FileBytes()), QStringList());
        if (!cancelled) {
            EXPECT_GT(stage, 5);
            break;
        }
        ASSERT_EQ(differing(baseTables(), files), QStringList());
        ASSERT_LT(stage, 30);
    }
}

TEST_F(UpgradeContents, AFailedCopyBackLeavesBothOldTables)
{
    prepare('G');
    const FileBytes files = baseTables();
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        bool fired = false;
        ui::SilentFeedback feedback;
        auto copyBack = [&](const QStringList& names, const std::function<void()>& writes) {
            dbf::FaultyFileSystem faulty;
            dbf::ScopedFileSystem scope(&faulty);
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            try {
                TWriteGuard guard(QStringLiteral("Модифицировать оглавление..."));
                for (const QString& name : names)
                    dbf::noteFileChange(name);
                writes();
                guard.Commit();
            } catch (...) {
                fired = faulty.fired();
                throw;
            }
            fired = faulty.fired();
        };
        bool failed = false;
        {
            auto j = job(feedback, copyBack);
            j->SetOptions(replace());
            try {
                j->Run();
            } catch (const std::exception& e) {
                failed = true;
                if (!fired)
                    ADD_FAILURE() << e.what();
            }
        }
        if (!fired) {
            EXPECT_FALSE(failed);
            EXPECT_GT(n, 1);
            EXPECT_FALSE(differing(baseTables(), files).isEmpty());
            break;
        }
        EXPECT_TRUE(failed);
        ASSERT_EQ(differing(baseTables(), files), QStringList());
        ASSERT_LT(n, 200);
    }
}

TEST_F(UpgradeContents, ABaseOfKindMIsLeftAsItIs)
{
    prepare('M');
    const FileBytes files = filesUnder(base);
    ui::SilentFeedback feedback;
    {
        auto j = job(feedback);
        j->SetOptions(replace());
        j->Run();
    }
    EXPECT_EQ(differing(filesUnder(base), files), QStringList());
    EXPECT_EQ(differing(filesUnder(temp.path()), FileBytes()), QStringList());
}

// The rows of the base's n_tabl by ID, each row's fields as stored.
std::map<QByteArray, std::vector<std::map<QByteArray, QByteArray>>> contentsRows(const QString& zen)
{
    std::map<QByteArray, std::vector<std::map<QByteArray, QByteArray>>> rows;
    dbf::Table t;
    t.SetDatabaseName(zen);
    t.SetTableName(QStringLiteral("n_tabl.dbf"));
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        std::map<QByteArray, QByteArray> r;
        for (int i = 0; i < t.FieldCount(); ++i)
            r[t.Fields(i)->FieldName().toLatin1()] = t.Fields(i)->AsString();
        rows[t.FieldByName("ID").AsString()].push_back(r);
    }
    t.Close();
    return rows;
}

// Node identifiers of demo base G as the generator writes them (read with
// python3-dbfread): a root letter, three 0x11 and a number, or TIP+SBOR.
QByteArray nodeId(const char16_t* letter, const char* rest)
{
    return oem(letter) + QByteArray(rest);
}

// The rows of the table node of a key (TIP, SBOR, TABL as stored).
std::vector<std::map<QByteArray, QByteArray>>
tableNodeRows(const std::map<QByteArray, std::vector<std::map<QByteArray, QByteArray>>>& rows, const QByteArray& key)
{
    for (const auto& [id, node] : rows)
        if (node.front().at("VID") == "T" &&
            node.front().at("TIP") + node.front().at("SBOR") + node.front().at("TABL") == key)
            return node;
    return {};
}

TEST_F(UpgradeContents, TablesMadeAnewTakeTheUnitsOfTheFirstRowOfTheirTableInTheBase)
{
    prepare('G');
    // Table 01-01-001 (node Е…2) gets units on its first row and a second
    // row with others.
    const QByteArray t1 = nodeId(u"Е", "\x11\x11\x11"
                                       "2");
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        QList<QByteArray> values;
        for (t.First(); !t.Eof() && values.isEmpty(); t.Next()) {
            if (t.FieldByName("ID").AsString() != t1)
                continue;
            t.Edit();
            t.FieldByName("KEI").SetAsString("11");
            t.FieldByName("KEI_0").SetAsString("22");
            t.FieldByName("KEI_1").SetAsString("33");
            t.FieldByName("KEI_2").SetAsString("44");
            t.Post();
            for (int i = 0; i < t.FieldCount(); ++i)
                values << t.Fields(i)->AsString();
        }
        ASSERT_FALSE(values.isEmpty());
        t.Append();
        for (int i = 0; i < t.FieldCount(); ++i)
            t.Fields(i)->SetAsString(values[i]);
        t.FieldByName("ROST").SetAsString("\x81");
        t.FieldByName("KEI").SetAsString("99");
        t.FieldByName("KEI_0").SetAsString("88");
        t.FieldByName("KEI_1").SetAsString("");
        t.FieldByName("KEI_2").SetAsString("");
        t.Post();
        t.Close();
    }
    const auto unitsBefore = tableNodeRows(contentsRows(zen), oem(u"Е") + "\x11\x11V" + "VU2");
    ASSERT_FALSE(unitsBefore.empty());
    ui::SilentFeedback feedback;
    {
        auto j = job(feedback);
        j->SetOptions(replace());
        j->Run();
    }
    const auto rows = contentsRows(zen);
    const auto made = tableNodeRows(rows, oem(u"Е") + "\x11\x11V" + "VU1");
    ASSERT_FALSE(made.empty());
    for (const auto& r : made)
        EXPECT_EQ(r.at("KEI") + "|" + r.at("KEI_0") + "|" + r.at("KEI_1") + "|" + r.at("KEI_2"), "11|22|33|44");
    // Another table takes those its first row has in the base.
    const auto other = tableNodeRows(rows, oem(u"Е") + "\x11\x11V" + "VU2");
    ASSERT_FALSE(other.empty());
    for (const char* f : {"KEI", "KEI_0", "KEI_1", "KEI_2"})
        EXPECT_EQ(other.front().at(f), unitsBefore.front().at(f)) << f;
}

TEST_F(UpgradeContents, TablesAreNumberedByCodeUnderAParentWhoseFirstChildIsATable)
{
    prepare('G');
    // Tables 001 and 002 (nodes Е…2, Е…3) and sections 1 and 2 (nodes Е…1,
    // Е…6) of collection Е01 change places.
    const QByteArray t1 = nodeId(u"Е", "\x11\x11\x11"
                                       "2"),
                     t2 = nodeId(u"Е", "\x11\x11\x11"
                                       "3");
    const QByteArray s1 = nodeId(u"Е", "\x11\x11\x11"
                                       "1"),
                     s2 = nodeId(u"Е", "\x11\x11\x11"
                                       "6");
    const std::map<QByteArray, QByteArray> planted{{t1, "000002"}, {t2, "000001"}, {s1, "000002"}, {s2, "000001"}};
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (const auto it = planted.find(t.FieldByName("ID").AsString()); it != planted.end()) {
                t.Edit();
                t.FieldByName("PORYADOK").SetAsString(it->second);
                t.Post();
            }
        t.Close();
    }
    ui::SilentFeedback feedback;
    {
        auto j = job(feedback);
        j->SetOptions(keep());
        j->Run();
    }
    const auto rows = contentsRows(zen);
    EXPECT_EQ(rows.at(t1).front().at("PORYADOK"), "000001"); // VU1 before VU2
    EXPECT_EQ(rows.at(t2).front().at("PORYADOK"), "000002");
    // The sections' parent has a section first: its order is kept.
    EXPECT_EQ(rows.at(s1).front().at("PORYADOK"), "000002");
    EXPECT_EQ(rows.at(s2).front().at("PORYADOK"), "000001");
}

TEST_F(UpgradeContents, OptionFourGivesCollectionNodesTheKeyOfTheirPositionsAndNoIdentifierTwice)
{
    prepare('G');
    // Planted: the equipment positions (collections О ЛfU and О ЛfV, bound to
    // their groups) go to the pumps' node О…7 itself, their groups left
    // empty; the first norm of Е01 is bound to the fans' node О…8, whose key
    // is then that of collection node Е01, which holds it already.
    const QByteArray pumps = nodeId(u"О", "\x11\x11\x11"
                                          "7"),
                     fans = nodeId(u"О", "\x11\x11\x11"
                                         "8");
    const QByteArray norm = firstPosition(u"Е01-01-001-01").key;
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray key =
                padded(t, "TIP", 1) + padded(t, "SBOR", 3) + padded(t, "TABL", 3) + padded(t, "POZ", 3);
            const bool equipment = key.left(1) == oem(u"О");
            if (!equipment && key != norm)
                continue;
            t.Edit();
            t.FieldByName("DED").SetAsString(equipment ? pumps : fans);
            t.Post();
        }
        t.Close();
    }
    UpgradeContentsJob::Options o = keep();
    o.ReplaceSbornikID = true;
    ui::SilentFeedback feedback;
    const QString protocol = root + QStringLiteral("/protocol.txt");
    {
        auto j = job(feedback);
        j->SetOptions(o);
        j->SetLogFile(protocol);
        j->Run();
    }
    // Worked from the generated tables (python3-dbfread): each resource
    // collection node and the TIP+SBOR of the positions bound to it or to
    // its groups; the pumps' node has both equipment keys, the last in byte
    // order holds.
    const std::pair<QByteArray, QByteArray> renamed[] = {
        {nodeId(u"С", "\x11\x11\x11"
                      "17"),
         nodeId(u"С", "\x11\x16V")},
        {nodeId(u"С", "\x11\x11\x11"
                      "18"),
         nodeId(u"С", "\x11\x16W")},
        {nodeId(u"С", "\x11\x11\x11"
                      "19"),
         nodeId(u"С", "\x11\x16X")},
        {nodeId(u"С", "\x11\x11\x11"
                      "20"),
         nodeId(u"С", "\x11\x1a"
                      "V")},
        {nodeId(u"Х", "\x11\x11\x11"
                      "6"),
         oem(u"Х\x11\x11ц")},
        {nodeId(u"Т", "\x11\x11\x11"
                      "4"),
         nodeId(u"Т", "\x11\x11\x16")},
        {nodeId(u"Т", "\x11\x11\x11"
                      "5"),
         nodeId(u"Х", "\x11\x18"
                      "e")},
        {nodeId(u"П", "\x11\x11\x11"
                      "3"),
         nodeId(u"П", "\x11\x11\x16")},
        {nodeId(u"Ж", "\x11\x11\x11"
                      "2"),
         nodeId(u"Ж", "\x11\x11\x16")},
        {nodeId(u"З", "\x11\x11\x11"
                      "1"),
         nodeId(u"З", "\x11\x11\x15")},
        {nodeId(u"З", "\x11\x11\x11"
                      "2"),
         nodeId(u"З", "\x11\x11\x16")},
        {nodeId(u"З", "\x11\x11\x11"
                      "3"),
         nodeId(u"З", "\x11"
                      "eU")},
        {pumps, oem(u"ОЛfV")},
    };
    const auto rows = contentsRows(zen);
    for (const auto& [from, to] : renamed) {
        SCOPED_TRACE(CodePage::fromOem(to).toStdString());
        EXPECT_EQ(rows.count(from), 0u);
        ASSERT_EQ(rows.count(to), 1u);
        EXPECT_EQ(rows.at(to).front().at("VID"), "S");
    }
    // The groups follow their collection node; positions bound to a renamed
    // node follow it.
    EXPECT_EQ(rows.at(nodeId(u"С", "\x11\x11\x11"
                                   "1"))
                  .front()
                  .at("DED"),
              nodeId(u"С", "\x11\x16V"));
    EXPECT_EQ(rows.at(nodeId(u"Т", "\x11\x11\x11"
                                   "2"))
                  .front()
                  .at("DED"),
              nodeId(u"Х", "\x11\x18"
                           "e"));
    EXPECT_EQ(positionRow(firstPosition(u"З1-0010").key).at("DED"), nodeId(u"З", "\x11\x11\x16"));
    // The norm collections' nodes are TIP+SBOR already; the fans' node keeps
    // its identifier, since Е01's node holds the key it found: the emptied
    // groups gone, the two equipment collections are numbered О…1 and О…2.
    const QByteArray fansAfter = nodeId(u"О", "\x11\x11\x11"
                                              "2");
    ASSERT_EQ(rows.count(fansAfter), 1u);
    EXPECT_EQ(rows.at(fansAfter).front().at("VID"), "S");
    EXPECT_EQ(positionRow(norm).at("DED"), fansAfter);
    EXPECT_EQ(rows.count(nodeId(u"Е", "\x11\x11V")), 1u);
    EXPECT_EQ(rows.count(nodeId(u"Ц", "\x11\x11V")), 1u);
    const QStringList lines = CodePage::fromAnsi(bytesOf(protocol)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" идентификатор Е01 уже занят"))) << lines[0].toStdString();
}

TEST_F(UpgradeContents, ACollectionWithoutItsNodeGetsOneUnderItsRootNamedAfterIt)
{
    prepare('G');
    // Planted: the node of the last norm collection of Е is gone; its
    // sections keep their parent's identifier.
    const QByteArray tip = oem(u"Е"), sbor("\x11\x11"
                                           "e");
    const QByteArray id = tip + sbor;
    std::vector<QByteArray> sections;
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("DED").AsString() == id)
                sections.push_back(t.FieldByName("ID").AsString());
        for (t.First(); !t.Eof();)
            if (t.FieldByName("ID").AsString() == id)
                t.Delete(); // the cursor on the next row
            else
                t.Next();
        t.Close();
    }
    ASSERT_FALSE(sections.empty());
    // The code and name the node is made of, from the generator's plan.
    QString code, name;
    for (const basegen::Position& p : plan.positions)
        if (code.isEmpty() && p.key.startsWith(id))
            code = p.code.mid(1, p.code.indexOf(u'-') - 1);
    for (const basegen::Collection& c : plan.collections)
        if (c.tip + c.sbor == id)
            name = c.name;
    ASSERT_FALSE(code.isEmpty());
    ASSERT_FALSE(name.isEmpty());
    ui::SilentFeedback feedback;
    const QString protocol = root + QStringLiteral("/protocol.txt");
    {
        auto j = job(feedback);
        j->SetOptions(keep());
        j->SetLogFile(protocol);
        j->Run();
    }
    const auto rows = contentsRows(zen);
    ASSERT_EQ(rows.count(id), 1u);
    const auto& node = rows.at(id).front();
    EXPECT_EQ(node.at("VID"), "S");
    EXPECT_EQ(node.at("DED"), tip + "\x11\x11\x11");
    EXPECT_EQ(node.at("TIP") + node.at("SBOR"), id);
    EXPECT_EQ(CodePage::fromAnsi(node.at("NAIM_W")), QStringLiteral("Сборник %1. %2").arg(code, name));
    // After the other nine collections of Е.
    EXPECT_EQ(node.at("PORYADOK"), "000010");
    for (const QByteArray& section : sections)
        EXPECT_EQ(rows.at(section).front().at("DED"), id);
    EXPECT_FALSE(QFile::exists(protocol)) << CodePage::fromAnsi(bytesOf(protocol)).toStdString();
}

TEST_F(UpgradeContents, TheStructureUpdateGivesTablesTheirKindDropsTechnicalRowsAndClearsMachineCollectionKeys)
{
    prepare('G');
    // Planted: table 01-01-001 (node Е…2) without its kind letter, and a
    // row of the technical notes (TABL of two 0x11, growth letter Т) under section 1.
    const QByteArray table = nodeId(u"Е", "\x11\x11\x11"
                                          "2");
    const QByteArray technical = nodeId(u"Е", "\x11\x11\x11"
                                              "99");
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        QList<QByteArray> values;
        for (t.First(); !t.Eof() && values.isEmpty(); t.Next())
            if (t.FieldByName("ID").AsString() == table) {
                t.Edit();
                t.FieldByName("VID").SetAsString("");
                t.Post();
                for (int i = 0; i < t.FieldCount(); ++i)
                    values << t.Fields(i)->AsString();
            }
        ASSERT_FALSE(values.isEmpty());
        t.Append();
        for (int i = 0; i < t.FieldCount(); ++i)
            t.Fields(i)->SetAsString(values[i]);
        t.FieldByName("ID").SetAsString(technical);
        t.FieldByName("VID").SetAsString("T");
        t.FieldByName("TABL").SetAsString(QByteArray("\x11\x11", 2));
        t.FieldByName("ROST").SetAsString(oem(u"Т"));
        t.Post();
        t.Close();
    }
    ui::SilentFeedback feedback;
    {
        auto j = job(feedback);
        j->SetOptions(keep());
        j->Run();
    }
    const auto rows = contentsRows(zen);
    ASSERT_EQ(rows.count(table), 1u);
    EXPECT_EQ(rows.at(table).front().at("VID"), "T");
    EXPECT_EQ(rows.count(technical), 0u);
    // Collection rows without a table: machines and labour lose their key,
    // materials keep it.
    const struct {
        const char16_t* letter;
        const char* number;
        const char* key;
    } nodes[] = {{u"Х", "6", ""}, {u"З", "1", ""}, {u"С", "17", "\x11\x16V"}};
    for (const auto& n : nodes) {
        const QByteArray node = nodeId(n.letter, (QByteArray("\x11\x11\x11") + n.number).constData());
        SCOPED_TRACE(CodePage::fromOem(node).toStdString());
        ASSERT_EQ(rows.count(node), 1u);
        const QByteArray key = *n.key ? oem(n.letter) + n.key : QByteArray();
        EXPECT_EQ(rows.at(node).front().at("TIP") + rows.at(node).front().at("SBOR"), key);
    }
}

// ---- the conversion of the contents format ----

class ContentFormat : public UpgradeContents {
protected:
    const QByteArray tip = oem(u"Е");
    const QByteArray id = oem(u"Е") + QByteArray("\x11\x11"
                                                 "e");
    const QByteArray labour = oem(u"З");

    // The base in the format before the prefix fields, with rows of the old
    // format planted and the node of the last norm collection of Е gone.
    void plant()
    {
        prepare('G');
        sql::Query drop;
        drop.SetSQL("ALTER TABLE " + sql::quoteTable(zen + QStringLiteral("/n_tabl.dbf")) +
                    " DROP TABL_PREF, DROP TABLPREF_W, DROP TABL_KOD, DROP TABL_KOD_W;");
        drop.ExecSQL();
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        ASSERT_EQ(t.FindField(QStringLiteral("TABL_PREF")), nullptr);
        for (t.First(); !t.Eof();)
            if (t.FieldByName("ID").AsString() == id)
                t.Delete();
            else
                t.Next();
        // ID, DED, VID, TIP, SBOR, TABL, ROST
        const QByteArray rows[][7] = {
            // technical notes of a table: deleted
            {"TECH1", tip + "\x11\x11\x11", "T", tip, "\x11\x11\x11", "\x11\x11", oem(u"Т")},
            // a machine section with a collection key and no table: the key is cleared
            {"XSEC1", oem(u"Х") + "\x11\x11\x11", "R", oem(u"Х"), "\x11\x11\x16", "", "\x80"},
            // the same as a collection node: kept
            {"XCOL1", oem(u"Х") + "\x11\x11\x11", "S", oem(u"Х"), "\x11\x11\x17", "", "\x80"},
            // under the old labour root: moved under the current one
            {"ZOLD1", labour + "12", "R", "", "", "", "\x80"},
            // under the labour sub-root and under a five-character parent: kept
            {"ZSUB1", labour + "FFF", "R", "", "", "", "\x80"},
            {"ZLONG", labour + "1234", "R", "", "", "", "\x80"},
        };
        const char* fields[] = {"ID", "DED", "VID", "TIP", "SBOR", "TABL", "ROST"};
        for (const auto& row : rows) {
            t.Append();
            for (int i = 0; i < 7; ++i)
                t.FieldByName(fields[i]).SetAsString(row[i]);
            t.FieldByName("PORYADOK").SetAsString("000001");
            t.Post();
        }
        t.Close();
        // The highest order number under the Е root before the run.
        for (const auto& [nodeId, node] : contentsRows(zen))
            if (node.front().at("DED") == tip + "\x11\x11\x11")
                lastUnderRoot = std::max(lastUnderRoot, node.front().at("PORYADOK").toInt());
    }
    void convert()
    {
        TUpgradeContentFormat j(*part<MainWindowState>().CommonDll, feedback, typeOf());
        j.Open(base, QStringLiteral("G"));
        j.Run();
    }
    TUpgradeContentFormat::CollectionType typeOf() const
    {
        auto t = types;
        return [t](const QByteArray& tip, const QByteArray& sbor) {
            uint8_t type = 0;
            t->GetType(TForm1Sbornik::DiapasonCode(tip, sbor), type);
            return int(type);
        };
    }
    ui::SilentFeedback feedback;
    int lastUnderRoot = 0;
};

TEST_F(ContentFormat, AnOldContentsTableGetsTheFieldsLosesItsOldRowsAndEveryRateCollectionHasItsNode)
{
    plant();
    QString code, name;
    for (const basegen::Position& p : plan.positions)
        if (code.isEmpty() && p.key.startsWith(id))
            code = p.code.mid(1, p.code.indexOf(u'-') - 1);
    for (const basegen::Collection& c : plan.collections)
        if (c.tip + c.sbor == id)
            name = c.name;
    ASSERT_FALSE(code.isEmpty());
    const auto before = contentsRows(zen);
    convert();
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        // The table has NAIM_W: the Windows fields, CHAR(20) and CHAR(15).
        ASSERT_NE(t.FindField(QStringLiteral("TABLPREF_W")), nullptr);
        ASSERT_NE(t.FindField(QStringLiteral("TABL_KOD_W")), nullptr);
        EXPECT_EQ(t.FindField(QStringLiteral("TABL_PREF")), nullptr);
        EXPECT_EQ(t.FieldByName("TABLPREF_W").Size(), 20);
        EXPECT_EQ(t.FieldByName("TABL_KOD_W").Size(), 15);
        EXPECT_EQ(t.FieldByName("TABLPREF_W").DataType(), t.FieldByName("NAIM_W").DataType());
    }
    const auto rows = contentsRows(zen);
    EXPECT_EQ(rows.count("TECH1"), 0u);
    const struct {
        const char* id;
        QByteArray tipSbor, ded;
    } planted[] = {
        {"XSEC1", "", oem(u"Х") + "\x11\x11\x11"},
        {"XCOL1", oem(u"Х") + "\x11\x11\x17", oem(u"Х") + "\x11\x11\x11"},
        {"ZOLD1", "", labour + "\x11\x11\x11"},
        {"ZSUB1", "", labour + "FFF"},
        {"ZLONG", "", labour + "1234"},
    };
    for (const auto& p : planted) {
        SCOPED_TRACE(p.id);
        ASSERT_EQ(rows.count(p.id), 1u);
        EXPECT_EQ(rows.at(p.id).front().at("TIP") + rows.at(p.id).front().at("SBOR"), p.tipSbor);
        EXPECT_EQ(rows.at(p.id).front().at("DED"), p.ded);
    }
    // The collection's node, after the root's children.
    ASSERT_EQ(rows.count(id), 1u);
    const auto& node = rows.at(id).front();
    EXPECT_EQ(node.at("VID"), "S");
    EXPECT_EQ(node.at("DED"), tip + "\x11\x11\x11");
    EXPECT_EQ(CodePage::fromAnsi(node.at("NAIM_W")), QStringLiteral("Сборник %1. %2").arg(code, name));
    EXPECT_EQ(node.at("PORYADOK"), QByteArray::number(lastUnderRoot + 1).rightJustified(6, '0'));
    // Only the planted rows and the new node changed.
    std::set<QByteArray> changed;
    for (const auto& [nodeId, node] : rows)
        if (!before.count(nodeId) || before.at(nodeId).front().at("DED") != node.front().at("DED") ||
            before.at(nodeId).front().at("TIP") != node.front().at("TIP"))
            changed.insert(nodeId);
    EXPECT_EQ(changed, (std::set<QByteArray>{id, "XSEC1", "ZOLD1"}));
    // The table nodes got their prefix and code from their key: 01-01-001 of
    // Е01 (type 5, first position of edition 1, column A); the collection's
    // node the prefix of that, its first table.
    const auto table = tableNodeRows(rows, tip + "\x11\x11V" + "VU1");
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(CodePage::fromAnsi(table.front().at("TABLPREF_W")), QStringLiteral("Таблица ГЭСН"));
    EXPECT_EQ(table.front().at("TABL_KOD_W"), "01-01-001");
    EXPECT_EQ(CodePage::fromAnsi(rows.at(tip + "\x11\x11V").front().at("TABLPREF_W")), QStringLiteral("Таблица ГЭСН"));
    // A second conversion changes nothing.
    const FileBytes converted = baseTables();
    convert();
    EXPECT_EQ(differing(baseTables(), converted), QStringList());
}

TEST_F(ContentFormat, AFailedWriteOfTheConversionLeavesTheBaseAsItWas)
{
    plant();
    const auto run = [this] { return TWriteGuard::Run(QStringLiteral("Kalmora"), [this] { convert(); }); };
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([this] { return baseTables(); }, run);
}

TEST_F(ContentFormat, TheOpeningConvertsAnOldBaseOnceAndOpensItAsItIsWhenTheConversionFails)
{
    plant();
    const FileBytes old = baseTables();
    int runs = 0;
    part<KnigaState>().ConvertContentsFormat = [this, &runs](const QString& folder, const QString& type) {
        ++runs;
        TUpgradeContentFormat j(*part<MainWindowState>().CommonDll, feedback, typeOf());
        j.Open(folder, type);
        j.Run();
        if (runs == 1)
            throw EBaseLocExcept(QStringLiteral("Диск переполнен"));
    };
    // The opening's check of the contents, as the contents commands install it.
    part<TForm1Hooks>().OpeningChecks.push_back([this] { CheckOglavlAtOpening(*form); });
    ui.messages.expect(QStringLiteral("Преобразование формата оглавления не выполнено: Диск переполнен"));
    openCollection(0);
    EXPECT_EQ(runs, 1);
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    EXPECT_EQ(differing(baseTables(), old), QStringList());
    // The next opening converts it; the one after finds the fields.
    openCollection(0);
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(contentsRows(zen).count(id), 1u);
    openCollection(0);
    EXPECT_EQ(runs, 2);
}

TEST_F(ContentFormat, ACollectionNodeTakesThePrefixOfTheFirstTableOfItsCollectionInCodeOrder)
{
    prepare('G');
    // Planted: the tables of collection Е…e carry "Таблица Б2" but the one of
    // the lowest TABL, which carries "Таблица А1"; the collection's node and
    // its second row have another prefix; a collection node without tables
    // (ID "Е99") keeps its own.
    const QByteArray a1 = CodePage::toAnsi(QStringLiteral("Таблица А1"));
    const QByteArray b2 = CodePage::toAnsi(QStringLiteral("Таблица Б2"));
    const QByteArray own = CodePage::toAnsi(QStringLiteral("Свой"));
    const QByteArray lonely = tip + "99";
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        QByteArray lowest;
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("VID").AsString() == "T" &&
                t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString() == id &&
                (lowest.isEmpty() || t.FieldByName("TABL").AsString() < lowest))
                lowest = t.FieldByName("TABL").AsString();
        ASSERT_FALSE(lowest.isEmpty());
        int tables = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            const bool table = t.FieldByName("VID").AsString() == "T" &&
                               t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString() == id;
            if (!table && t.FieldByName("ID").AsString() != id)
                continue;
            tables += table;
            t.Edit();
            t.FieldByName("TABLPREF_W")
                .SetAsString(!table                                       ? own
                             : t.FieldByName("TABL").AsString() == lowest ? a1
                                                                          : b2);
            t.Post();
        }
        ASSERT_GT(tables, 1);
        // A second row of the collection node, and the node without tables.
        for (const auto& [rowId, letter] : {std::pair{id, QByteArray("\x81")}, std::pair{lonely, QByteArray("\x80")}}) {
            t.Append();
            t.FieldByName("ID").SetAsString(rowId);
            t.FieldByName("DED").SetAsString(tip + "\x11\x11\x11");
            t.FieldByName("VID").SetAsString("S");
            t.FieldByName("ROST").SetAsString(letter);
            t.FieldByName("TABLPREF_W").SetAsString(own);
            t.Post();
        }
        t.Close();
    }
    TUpgradeContentFormat j(*part<MainWindowState>().CommonDll, feedback, typeOf());
    j.Open(base, QStringLiteral("G"));
    contents_structure::FillCollectionPrefixes(j, zen, QStringLiteral("TABLPREF_W"));
    const auto rows = contentsRows(zen);
    ASSERT_EQ(rows.at(id).size(), 2u);
    for (const auto& row : rows.at(id))
        EXPECT_EQ(row.at("TABLPREF_W"), a1);
    EXPECT_EQ(rows.at(lonely).front().at("TABLPREF_W"), own);
}

// Sets the named fields of the rows of a table that match the given fields.
void setWhere(const QString& zen, const QString& table, const std::map<QByteArray, QByteArray>& where,
              const std::map<QByteArray, QByteArray>& values)
{
    dbf::Table t;
    t.SetDatabaseName(zen);
    t.SetTableName(table);
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        bool match = true;
        for (const auto& [field, value] : where)
            match = match && t.FieldByName(field).AsString() == value;
        if (!match)
            continue;
        t.Edit();
        for (const auto& [field, value] : values)
            t.FieldByName(field).SetAsString(value);
        t.Post();
    }
    t.Close();
}

TEST_F(ContentFormat, TableNodesGetThePrefixAndCodeSplitFromTheirNameOrMadeFromTheirKey)
{
    prepare('G');
    const QByteArray sbor("\x11\x11V"); // collection Е01 (type 5)
    // The positions of table 01-01-001 (TABL "VU1") get the edition 4500:
    // packed digits "4500" are the nibbles 9 10 5 5, bytes 0x9A 0x55.
    setWhere(zen, QStringLiteral("o_poz.dbf"), {{"TIP", tip}, {"SBOR", sbor}, {"TABL", "VU1"}}, {{"RED", "\x9A\x55"}});
    // Table 01-01-002 loses its positions: edition 0.
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof();)
            if (t.FieldByName("TIP").AsString() == tip && t.FieldByName("SBOR").AsString() == sbor &&
                t.FieldByName("TABL").AsString() == "VU2")
                t.Delete();
            else
                t.Next();
        t.Close();
    }
    int width = 0;
    {
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(QStringLiteral("n_tabl.dbf"));
        t.Open();
        width = t.FieldByName("NAIM_W").Size();
        // ID, TABL, growth letter, name; every row of kind "T" under Е01, no prefix or code.
        const QByteArray a = "\x80", b = "\x81", v = "\x82", d = "\x84";
        const QString lead = QStringLiteral("ТАБЛИЦА ГЭСН 01-01-003 ");
        const struct {
            const char* id;
            const char* tabl;
            QByteArray rost;
            QString name;
        } planted[] = {
            {"PKEEP", "VU1", a, QStringLiteral("Кладка")},
            {"PNOPOS", "VU2", a, QStringLiteral("Без норм")},
            {"PSPLIT", "VU3", a, lead + QString(width - int(lead.size()), u'a')},
            {"PSPLIT", "VU3", b, QStringLiteral("bbb")},
            {"PSPLIT", "VU3", v, QStringLiteral("ccc")},
            {"PSPLIT", "VU3", d, QStringLiteral("ddd")},
            {"PLONG", "VU4", a, QStringLiteral("Таблица очень длинного префикса 12-3 x")},
        };
        for (const auto& p : planted) {
            t.Append();
            t.FieldByName("ID").SetAsString(p.id);
            t.FieldByName("DED").SetAsString(tip + "\x11\x11\x11");
            t.FieldByName("VID").SetAsString("T");
            t.FieldByName("TIP").SetAsString(tip);
            t.FieldByName("SBOR").SetAsString(sbor);
            t.FieldByName("TABL").SetAsString(p.tabl);
            t.FieldByName("ROST").SetAsString(p.rost);
            t.FieldByName("PORYADOK").SetAsString("000009");
            t.FieldByName("NAIM_W").SetAsString(CodePage::toAnsi(p.name));
            t.Post();
        }
        t.Close();
    }
    const auto before = contentsRows(zen);
    TUpgradeContentFormat j(*part<MainWindowState>().CommonDll, feedback, typeOf());
    j.Open(base, QStringLiteral("G"));
    contents_structure::ConvertTableNames(
        j, *part<MainWindowState>().CommonDll, zen,
        {QStringLiteral("NAIM_W"), QStringLiteral("TABLPREF_W"), QStringLiteral("TABL_KOD_W"), true}, typeOf());
    const auto rows = contentsRows(zen);
    const auto ansi = [](const QString& text) { return CodePage::toAnsi(text); };
    struct Row {
        QByteArray rost;
        QString name, prefix, code;
    };
    const struct {
        const char* id;
        std::vector<Row> rows;
    } cases[] = {
        // A name of its own stays; the code is the table's without "Е", the
        // prefix of type 5 by the edition: 4500 is "ФЕР", 0 "ГЭСН".
        {"PKEEP", {{"\x80", QStringLiteral("Кладка"), QStringLiteral("Таблица ФЕР"), QStringLiteral("01-01-001")}}},
        {"PNOPOS", {{"\x80", QStringLiteral("Без норм"), QStringLiteral("Таблица ГЭСН"), QStringLiteral("01-01-002")}}},
        // Split in any letter case: the rest and the further rows ("bbb ",
        // "ccc ", "ddd ": shorter than the field, each ends with a blank) fill
        // the first row; Б and В go, Д after the gap stays without a name.
        {"PSPLIT",
         {{"\x80", QString(width - 23, u'a') + QStringLiteral("bbb ccc ddd"), QStringLiteral("ТАБЛИЦА ГЭСН"),
           QStringLiteral("01-01-003")},
          {"\x84", QString(), QStringLiteral("ТАБЛИЦА ГЭСН"), QStringLiteral("01-01-003")}}},
        // A lead longer than the prefix field: the name stays, both fields empty.
        {"PLONG", {{"\x80", QStringLiteral("Таблица очень длинного префикса 12-3 x"), QString(), QString()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(rows.count(c.id), 1u);
        const auto& got = rows.at(c.id);
        ASSERT_EQ(got.size(), c.rows.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].at("ROST"), c.rows[i].rost);
            EXPECT_EQ(got[i].at("NAIM_W"), ansi(c.rows[i].name));
            EXPECT_EQ(got[i].at("TABLPREF_W"), ansi(c.rows[i].prefix));
            EXPECT_EQ(got[i].at("TABL_KOD_W"), ansi(c.rows[i].code));
        }
    }
    // The nodes that had both fields are as they were.
    for (const auto& [id, node] : before)
        if (!rows.count(id) || (id != "PKEEP" && id != "PNOPOS" && id != "PSPLIT" && id != "PLONG")) {
            SCOPED_TRACE(CodePage::fromOem(id).toStdString());
            ASSERT_EQ(rows.count(id), 1u);
            EXPECT_EQ(rows.at(id), node);
        }
}

TEST_F(UpgradeContents, TheModificationSplitsTableNamesWhenATableNodeLacksItsPrefix)
{
    prepare('G');
    // Table 01-01-001 of Е01 (type 5, first position of edition 1) loses its
    // prefix and code: the structure check asks for the naming steps.
    const QByteArray key = oem(u"Е") + "\x11\x11V" + "VU1";
    setWhere(zen, QStringLiteral("n_tabl.dbf"),
             {{"ID", nodeId(u"Е", "\x11\x11\x11"
                                  "2")}},
             {{"TABLPREF_W", ""}, {"TABL_KOD_W", ""}});
    ui::SilentFeedback feedback;
    {
        auto j = job(feedback);
        j->SetOptions(keep());
        j->Run();
    }
    const auto rows = contentsRows(zen);
    const auto table = tableNodeRows(rows, key);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(CodePage::fromAnsi(table.front().at("NAIM_W")),
              QStringLiteral("Разработка грунта в отвал экскаваторами"));
    EXPECT_EQ(CodePage::fromAnsi(table.front().at("TABLPREF_W")), QStringLiteral("Таблица ГЭСН"));
    EXPECT_EQ(table.front().at("TABL_KOD_W"), "01-01-001");
    // Its collection's node takes the prefix of its first table, 01-01-001.
    EXPECT_EQ(CodePage::fromAnsi(rows.at(oem(u"Е") + "\x11\x11V").front().at("TABLPREF_W")),
              QStringLiteral("Таблица ГЭСН"));
}

// ---- the identifier format update ----

// Appends contents rows: ID, DED, VID, growth letter, name (1251 field).
void appendNodes(const QString& zen, const std::vector<std::array<QByteArray, 5>>& rows)
{
    dbf::Table t;
    t.SetDatabaseName(zen);
    t.SetTableName(QStringLiteral("n_tabl.dbf"));
    t.Open();
    for (const auto& r : rows) {
        t.Append();
        t.FieldByName("ID").SetAsString(r[0]);
        t.FieldByName("DED").SetAsString(r[1]);
        t.FieldByName("VID").SetAsString(r[2]);
        t.FieldByName("ROST").SetAsString(r[3]);
        t.FieldByName("PORYADOK").SetAsString("000009");
        t.FieldByName("NAIM_W").SetAsString(r[4]);
        t.Post();
    }
    t.Close();
}

// The stored TIP, SBOR, TABL, POZ of a ten-byte key, as the table layer reads them.
std::map<QByteArray, QByteArray> keyFields(const QByteArray& key)
{
    const auto field = [&key](int from, int n) { return key.mid(from, n).trimmed(); };
    return {{"TIP", field(0, 1)}, {"SBOR", field(1, 3)}, {"TABL", field(4, 3)}, {"POZ", field(7, 3)}};
}

// (name, parent's name) of every base row with an ID, and the name of the
// node every position's base row is bound to.
std::multiset<std::pair<QByteArray, QByteArray>> nodeTree(const QString& zen)
{
    const auto rows = contentsRows(zen);
    std::multiset<std::pair<QByteArray, QByteArray>> tree;
    for (const auto& [id, node] : rows)
        for (const auto& row : node)
            if (row.at("ROST") == "\x80") {
                const auto parent = rows.find(row.at("DED"));
                tree.insert(
                    {row.at("NAIM_W"), parent == rows.end() ? QByteArray() : parent->second.front().at("NAIM_W")});
            }
    return tree;
}
std::map<QByteArray, QByteArray> boundNames(const QString& zen)
{
    const auto rows = contentsRows(zen);
    std::map<QByteArray, QByteArray> bound;
    dbf::Table t;
    t.SetDatabaseName(zen);
    t.SetTableName(QStringLiteral("o_poz.dbf"));
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName("ROST").AsString() == "\x80") {
            const QByteArray ded = t.FieldByName("DED").AsString();
            const auto node = ded.isEmpty() ? rows.end() : rows.find(ded);
            bound[padded(t, "TIP", 1) + padded(t, "SBOR", 3) + padded(t, "TABL", 3) + padded(t, "POZ", 3)] =
                node == rows.end() ? QByteArray("-") : node->second.front().at("NAIM_W");
        }
    t.Close();
    return bound;
}

TEST_F(UpgradeContents, OldIdentifiersBecomeTheirRootAndANumberAndTheNodesUnderThatRootFollow)
{
    prepare('G');
    const QByteArray root = oem(u"Е") + "\x11\x11\x11";
    // Old identifiers: the old root Е01 (TIP+SBOR) and a number.
    const QByteArray old1 = oem(u"Е") + "\x11\x11V01", old2 = oem(u"Е") + "\x11\x11V02";
    const QByteArray lonely = oem(u"Е") + "\x11\x11W07"; // hex 85 11 11 57 30 37
    const QByteArray materials = oem(u"С") + "\x11\x11\x11"
                                             "900";
    const auto ansi = [](const char16_t* text) { return CodePage::toAnsi(QString::fromUtf16(text)); };
    appendNodes(zen, {{old2, old1, "T", "\x80", ansi(u"Старая таблица")},
                      {old1,
                       nodeId(u"Е", "\x11\x11\x11"
                                    "1"),
                       "R", "\x80", ansi(u"Старый раздел")},
                      {lonely, "", "R", "\x80", ansi(u"Ничей узел")},
                      // A four-character parent of a materials collection (С17): its main root.
                      {materials, oem(u"С") + "\x11\x16V", "R", "\x80", ansi(u"Группа материалов")}});
    const QByteArray first = firstPosition(u"Е01-01-001-01").key, second = firstPosition(u"Е01-01-001-02").key;
    setWhere(zen, QStringLiteral("o_poz.dbf"), keyFields(first), {{"DED", old2}});
    // An old node no row holds; hex 85 11 11 58 30 39.
    setWhere(zen, QStringLiteral("o_poz.dbf"), keyFields(second), {{"DED", oem(u"Е") + "\x11\x11X09"}});
    const auto treeBefore = nodeTree(zen);
    const auto boundBefore = boundNames(zen);
    const FileBytes baseBefore = baseTables();

    ui::SilentFeedback feedback;
    auto j = job(feedback);
    QStringList log;
    j->OnLog = [&log](TDmBase&, const QString& prefix, const QString& text) { log << prefix + u' ' + text; };
    j->UpdateIdFormat();
    const QString work = j->WorkFolder();
    const auto rows = contentsRows(work);

    // Numbered in the order of the old ids, the first one under its root 1.
    ASSERT_EQ(rows.count(root + "1"), 1u);
    EXPECT_EQ(rows.at(root + "1").front().at("NAIM_W"), ansi(u"Старый раздел"));
    ASSERT_EQ(rows.count(root + "2"), 1u);
    EXPECT_EQ(rows.at(root + "2").front().at("NAIM_W"), ansi(u"Старая таблица"));
    EXPECT_EQ(rows.at(root + "2").front().at("DED"), root + "1");
    EXPECT_EQ(rows.at(materials).front().at("DED"), oem(u"С") + "\x11\x11\x11");
    EXPECT_EQ(rows.count(old1) + rows.count(old2) + rows.count(lonely), 0u);
    // The nodes already under Е were numbered after them: every tree link
    // and every binding is kept, and no two nodes share an id.
    // (The materials group moved to its main root and the lonely node lost
    // its ids, both checked here.)
    const auto withoutMoved = [&ansi](std::multiset<std::pair<QByteArray, QByteArray>> tree) {
        for (auto it = tree.begin(); it != tree.end();)
            it = it->first == ansi(u"Группа материалов") || it->first == ansi(u"Ничей узел") ? tree.erase(it)
                                                                                             : std::next(it);
        return tree;
    };
    EXPECT_EQ(withoutMoved(nodeTree(work)), withoutMoved(treeBefore));
    ASSERT_EQ(rows.count(""), 1u);
    EXPECT_EQ(rows.at("").front().at("NAIM_W"), ansi(u"Ничей узел"));
    EXPECT_EQ(rows.at("").front().at("DED"), "");
    std::set<QByteArray> ids;
    for (const auto& [id, node] : rows) {
        int baseRows = 0;
        for (const auto& row : node)
            baseRows += row.at("ROST") == "\x80";
        if (!id.isEmpty()) {
            EXPECT_EQ(baseRows, 1) << CodePage::fromOem(id).toStdString();
        }
        if (id.startsWith(root) && id.size() > 4) {
            EXPECT_GT(id.mid(4).toInt(), 0) << CodePage::fromOem(id).toStdString();
        }
        EXPECT_TRUE(!TUpgradeContents::IsOldFormatId(id)) << CodePage::fromOem(id).toStdString();
    }
    EXPECT_EQ(boundNames(work), boundBefore);
    EXPECT_EQ(
        log,
        (QStringList{QStringLiteral("851111573037 ошибочный идентификатор узла оглавления (шестнадцатиричное значение"),
                     QStringLiteral("Е01-01-001-02 некорректная ссылка (шестнадцатиричное значение 851111583039) на "
                                    "узел оглавления в обрабатываемой таблице наименований")}));
    EXPECT_EQ(differing(baseTables(), baseBefore), QStringList());
}

TEST_F(UpgradeContents, TheIdentifierFormatUpdateStopsAtAFaultOfTheContents)
{
    prepare('G');
    const QByteArray root = oem(u"Е") + "\x11\x11\x11";
    // An old id of the base itself gives the root Е numbers.
    appendNodes(zen, {{oem(u"Е") + "\x11\x11V01",
                       nodeId(u"Е", "\x11\x11\x11"
                                    "1"),
                       "R", "\x80", "old"}});
    const QByteArray position = firstPosition(u"Е01-01-001-01").key;
    const struct {
        const char* what;
        std::vector<std::array<QByteArray, 5>> nodes;
        QByteArray positionDed;
        const char* message;
    } cases[] = {
        {"a further row whose old parent no base row names",
         {{root + "77", oem(u"Е") + "\x11\x11Y55", "R", "\x81", "x"}},
         "",
         " Ошибка в структуре оглавления"},
        {"an old node without a parent that a position is bound to",
         {{oem(u"Е") + "\x11\x11Y56", "", "R", "\x80", "x"}},
         oem(u"Е") + "\x11\x11Y56",
         " Ошибка в структуре оглавления"},
        {"a position bound under the renumbered root to a node the contents lack",
         {},
         root + "999",
         " Недопустимая ссылка на узел оглавления в таблице наименований"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::SilentFeedback feedback;
        auto j = job(feedback);
        appendNodes(j->WorkFolder(), c.nodes);
        if (!c.positionDed.isEmpty())
            setWhere(j->WorkFolder(), QStringLiteral("o_poz.dbf"), keyFields(position), {{"DED", c.positionDed}});
        try {
            j->UpdateIdFormat();
            ADD_FAILURE() << "no failure";
        } catch (const EBaseLocExcept& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
}

TEST_F(UpgradeContents, TheModificationOfABaseWithOldIdentifiersLeavesNoneInTheBase)
{
    prepare('G');
    const QByteArray old1 = oem(u"Е") + "\x11\x11V01", old2 = oem(u"Е") + "\x11\x11V02";
    appendNodes(zen, {{old2, old1, "T", "\x80", "old table"},
                      {old1,
                       nodeId(u"Е", "\x11\x11\x11"
                                    "1"),
                       "R", "\x80", "old section"}});
    setWhere(zen, QStringLiteral("o_poz.dbf"), keyFields(firstPosition(u"Е01-01-001-01").key), {{"DED", old2}});
    CancelAtStage feedback(0);
    {
        auto j = job(feedback);
        j->SetOptions(keep());
        j->Run();
    }
    EXPECT_TRUE(feedback.stages.contains(QStringLiteral("Обновление ключевых полей")));
    for (const auto& [id, node] : contentsRows(zen))
        for (const auto& row : node) {
            EXPECT_FALSE(TUpgradeContents::IsOldFormatId(row.at("ID"))) << CodePage::fromOem(id).toStdString();
            EXPECT_FALSE(TUpgradeContents::IsOldFormatId(row.at("DED"))) << CodePage::fromOem(id).toStdString();
        }
    dbf::Table t;
    t.SetDatabaseName(zen);
    t.SetTableName(QStringLiteral("o_poz.dbf"));
    t.Open();
    for (t.First(); !t.Eof(); t.Next())
        EXPECT_FALSE(TUpgradeContents::IsOldFormatId(t.FieldByName("DED").AsString()));
    t.Close();
}

} // namespace upgrade_contents_test
