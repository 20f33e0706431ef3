#pragma once
// Demo base G opened for a collection release: the contents nodes of its
// collections in tree order, the positions of a node counted by a scan of
// its own, the values a rate's row of a price file stores, the generator's
// test data written before it opens, and a report host that
// records each tree it is handed (or fails at an output).

#include "core/CcReportElement.h"
#include "ground/KnigaState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/FileOps.h"
#include "regions/model/RayonsPricingPort.h"
#include "reports/library/ReportAction.h"
#include "reports/library/TForm1VypuskEdNorma.h"
#include "schema/Schema.h"
#include "support/DemoBaseFixture.h"
#include "support/ReportTreeText.h"
#include "tools/ReleaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace testing_support {

class RecordingAction final : public iReportAction {
public:
    RecordingAction() = default;
    // The document each report prepares: in the test's own folder, so that
    // tests run side by side never share it.
    void SetDocument(QString document) { m_document = std::move(document); }
    QString GetDocumentFile() override { return m_document; }
    QString GetDefaultName() override { return QStringLiteral("release"); }
    QString GetNameAttribute() override { return QString(); }
    void Prepare(iReportElement*, const QString&, const QString& name, const QString&, const QString&,
                 const QString&) override
    {
        templates << name;
        QFile f(m_document);
        if (f.open(QIODevice::WriteOnly))
            f.write("doc");
    }
    void SetElement(iReportElement*) override {}
    void Run(iReportElement* root, const QString&, const QString& name, const QString&, const QString&,
             const QString&) override
    {
        templates << name;
        record(root);
    }
    void Output(iReportElement* element, const QString&, int, const QString&, int) override
    {
        if (++outputs == failAt)
            throw std::runtime_error("output");
        record(element);
    }
    QStringList trees, templates;
    std::vector<const CcReportElement*> handed;
    int outputs = 0, failAt = 0;

private:
    void record(iReportElement* e)
    {
        auto* tree = dynamic_cast<CcReportElement*>(e);
        trees << (tree ? treeText(*tree) : QString());
    }
    QString m_document;
};

class RecordingHost final : public ReportActionHost {
public:
    explicit RecordingHost(RecordingAction& action) : m_action(action) {}
    bool Load(const QString&) override { return true; }
    bool HasFactoryPool() override { return true; }
    bool GetFactoryPool() override { return true; }
    iReportAction* CreateObject(int, const char*) override { return &m_action; }
    void ReleaseObject(iReportAction*) override {}
    void Unload() override {}

private:
    RecordingAction& m_action;
};

// Writes `text` (UTF-8) as the golden dump when KALMORA_WRITE_GOLDEN is set
// (after a deliberate change of a tree), else compares with it.
inline void expectGoldenTree(const QString& text, const QString& name)
{
    const QString path = sourceDir() + QStringLiteral("/tests/reports/library/golden/") + name;
    if (qEnvironmentVariableIsSet("KALMORA_WRITE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(text, QString::fromUtf8(f.readAll())) << name.toStdString();
}

class VypuskFixture : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        prepareBase(root + QStringLiteral("/NB/DEMO_G"));
        openCollection(0);
        readContents();
    }

    // Test data written over the generated base before it is opened.
    virtual void prepareBase(const QString& /*folder*/) {}

    // The calculation a test installed into the world, handed to the release
    // as the composition root hands it; null without one.
    RayonsPricingPort* installedPricing() const { return PartOf<PortTable>(*form).Find<RayonsPricingPort>(); }

    struct Node {
        QByteArray id, ded;
        QString vid;
    };

    // The main rows of n_tabl.dbf in table order.
    void readContents()
    {
        dbf::Table t;
        const QString path = storedBaseTable(part<MainWindowState>().Install.PathNB, schema::TableId::NTabl);
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("ROST").AsString() == part<MainWindowState>().RowLetterFirst)
                nodes.push_back({t.FieldByName("ID").AsString(), t.FieldByName("DED").AsString(),
                                 CodePage::fromOem(t.FieldByName("VID").AsString()).trimmed()});
        t.Close();
    }

    // A node and every node under it, parents before their children.
    void subtree(const QByteArray& id, std::vector<WKnigaIDSelection::RV>& list, int level = 0) const
    {
        list.push_back({1, id, QByteArray(), level});
        for (const Node& n : nodes)
            if (n.ded == id && n.id != id)
                subtree(n.id, list, level + 1);
    }

    // The collection nodes (VID S) in table order.
    std::vector<QByteArray> collections() const
    {
        std::vector<QByteArray> ids;
        for (const Node& n : nodes)
            if (n.vid.startsWith(u'S'))
                ids.push_back(n.id);
        return ids;
    }

    // The collections whose nodes hold positions of a type letter (either case).
    std::vector<QByteArray> collectionsOf(const QString& letter) const
    {
        std::vector<QByteArray> ids;
        for (const QByteArray& id : collections()) {
            std::vector<WKnigaIDSelection::RV> list;
            subtree(id, list);
            if (positionsUnder(list, CodePage::toOem(letter.toUpper())) +
                    positionsUnder(list, CodePage::toOem(letter.toLower())) >
                0)
                ids.push_back(id);
        }
        return ids;
    }
    std::vector<QByteArray> unitRateCollections() const { return collectionsOf(QStringLiteral("Е")); }

    // The positions of the nodes (of a type letter when given) by a full scan
    // of o_poz.dbf: their DED and ROST.
    int positionsUnder(const std::vector<WKnigaIDSelection::RV>& list, const QByteArray& tip = QByteArray()) const
    {
        const QString path = storedBaseTable(part<MainWindowState>().Install.PathNB, schema::TableId::OPoz);
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        int count = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName("ROST").AsString() != part<MainWindowState>().RowLetterFirst)
                continue;
            if (!tip.isEmpty() && t.FieldByName("TIP").AsString() != tip)
                continue;
            const QByteArray ded = t.FieldByName("DED").AsString();
            for (const WKnigaIDSelection::RV& n : list)
                count += n.ID == ded;
        }
        t.Close();
        return count;
    }

    // The first position under the first node of the list that has any.
    PositionKey firstPosition(const std::vector<WKnigaIDSelection::RV>& list) const
    {
        const QString path = storedBaseTable(part<MainWindowState>().Install.PathNB, schema::TableId::OPoz);
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        for (const WKnigaIDSelection::RV& n : list) {
            std::map<QByteArray, PositionKey> byOrder;
            for (t.First(); !t.Eof(); t.Next())
                if (t.FieldByName("ROST").AsString() == part<MainWindowState>().RowLetterFirst &&
                    t.FieldByName("DED").AsString() == n.ID)
                    byOrder.emplace(t.FieldByName("PORYADOK").AsString(),
                                    PositionKey(t.FieldByName("TIP").Bytes(), t.FieldByName("SBOR").Bytes(),
                                                t.FieldByName("TABL").Bytes(), t.FieldByName("POZ").Bytes()));
            if (!byOrder.empty())
                return byOrder.begin()->second;
        }
        return PositionKey();
    }

    // The values a rate's row of the price file stores for a region, read
    // from the file and unpacked: component (C1_R, NR_R, ...) to number.
    std::map<QByteArray, double> storedValues(const basegen::Position& rate, const QString& rayon) const
    {
        const schema::Table& file = *schema::priceTable(rate.priceKind);
        const schema::RegionFields rf = schema::regionFields(file, schema::RegionCodes::same(rayon.trimmed()));
        std::map<QByteArray, double> values;
        if (!rf.ok())
            return values;
        const QString path = root + QStringLiteral("/NB/DEMO_G/") + StoredPath::toNative(file.place.path);
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        const auto part = [&t](const char* name, int width) {
            return t.FieldByName(name).AsString().leftJustified(width, ' ');
        };
        for (t.First(); !t.Eof(); t.Next()) {
            if (part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3) != rate.key)
                continue;
            for (qsizetype i = 0; i < rf.fields.size(); ++i) {
                const QByteArray packed = t.FieldByName(rf.fields[i].name).AsString();
                values[file.regionGroup[i].component] =
                    commondll::upacksR(packed, 2 * rf.fields[i].width).trimmed().toDouble();
            }
            break;
        }
        t.Close();
        return values;
    }

    std::vector<RegionState::sRayon> regions(std::initializer_list<int> rows) const
    {
        std::vector<RegionState::sRayon> r;
        for (int i : rows)
            r.push_back(part<RegionState>().RayonList.at(size_t(i)));
        return r;
    }

    std::vector<Node> nodes;
};

} // namespace testing_support
