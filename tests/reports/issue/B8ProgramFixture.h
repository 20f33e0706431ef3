#pragma once
// Demo base G opened with the collection release program SM_R/B8 beside it:
// the first table node of rates "Е", its exchange folder as the editor
// writes it, the program run as the editor starts it, the issue command
// with scripted dialogs, the workbook's rows and the costs the card gives
// a rate.

#include "ScriptedIssueDialogs.h"

#include "calculation/PricingCore.h"
#include "collections/TForm1Sbornik.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Desktop.h"
#include "reports/issue/TForm1IssueFiles.h"
#include "reports/issue/TForm1VypuskEdRaszenki.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "support/RateInputs.h"
#include "support/ScriptedProtocols.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

#include <map>

namespace b8_test {

using Result = TForm1VypuskEdRaszenki::Result;

// The workbook's rows, each the texts of its cells.
inline QList<QStringList> workbookRows(const QString& path)
{
    QList<QStringList> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"Row")
            rows.append(QStringList());
        else if (xml.name() == u"Data" && !rows.isEmpty())
            rows.last().append(xml.readElementText());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return rows;
}

class B8Program : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        smr = root + QStringLiteral("/SM_R/");
        exchange = smr + QStringLiteral("RAB/SBOR_PRN/");
        ASSERT_TRUE(QFile::link(QStringLiteral(KALMORA_B8_PROGRAM), smr + QStringLiteral("B8")));
        ui::installDesktop(&desktop);
        // The first table node of rates "Е" and its base rows in key order.
        node = FirstRateTable(plan);
        ASSERT_GE(node, 0);
        for (const basegen::Position& p : plan.positions)
            if (p.node == node)
                rates[p.code] = p.key;
        const basegen::Node& n = plan.nodes[size_t(node)];
        kod = TForm1Sbornik(*form).MakeKodSbornikaByType(n.tip, n.sbor, n.tabl, QStringLiteral("G"));
        region = part<RegionState>().CurRayon;
        collection = part<SbornikState>().CurSbornik;
        command = std::make_unique<TForm1VypuskEdRaszenki>(*form, protocols);
        command->SetBaseWindow({view, *controls, openingPorts()});
        dialogs.params.Variant = 0;
        dialogs.params.VidPrint = 1;
    }
    void TearDown() override
    {
        command.reset();
        ui::installDesktop(nullptr);
        DemoBaseFixture::TearDown();
    }
    QString baseFolder() const { return root + QStringLiteral("/NB/DEMO_G"); }
    QString workbook() const { return smr + QStringLiteral("RAB/gesnnorm.xls"); }
    std::vector<TForm1IssueFiles::RV> entries() const
    {
        const basegen::Node& n = plan.nodes[size_t(node)];
        return {{1, n.id, n.ded, 0}};
    }
    // The program run in SM_R as the editor starts it; its exit code.
    int runProgram()
    {
        QProcess p;
        p.setWorkingDirectory(smr);
        p.start(QStringLiteral(KALMORA_B8_PROGRAM), {});
        EXPECT_TRUE(p.waitForFinished(120000));
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    Result issue()
    {
        return command->PrintSbornik1Click(dialogs, true, [this] {
            const basegen::Node& n = plan.nodes[size_t(node)];
            TForm1VypuskEdRaszenki::Selection s;
            s.ID = n.id;
            s.TIP = n.tip;
            s.SBOR = n.sbor;
            s.TABL = n.tabl;
            s.Nodes = entries();
            s.Text = n.name;
            return s;
        });
    }
    // After every issue: the base open again in the region and on the
    // collection of before, instal1.dbf gone.
    void expectReopened()
    {
        EXPECT_TRUE(baseOpen());
        EXPECT_EQ(part<RegionState>().CurRayon.RAYON, region.RAYON);
        EXPECT_EQ(part<RegionState>().CurRayon.Row, region.Row);
        EXPECT_EQ(part<SbornikState>().CurSbornik.TIP, collection.TIP);
        EXPECT_EQ(part<SbornikState>().CurSbornik.SBOR, collection.SBOR);
        EXPECT_FALSE(QFileInfo::exists(smr + QStringLiteral("instal1.dbf")));
    }
    // The exchange folder of the node as the editor writes it, for the
    // current region.
    void writeExchange()
    {
        QDir().mkpath(exchange);
        TForm1IssueFiles files(*form);
        ASSERT_TRUE(files.WriteOglavl(entries(), exchange + QStringLiteral("oglavl.txt"), false));
        TForm1IssueFiles::InfoParams info;
        info.kod = kod;
        info.name = QStringLiteral("Сборник");
        ASSERT_TRUE(files.WriteInfoForB8(exchange, info));
    }
    // The costs of a rate as the card prices it, two decimals.
    QStringList cardCosts(const QString& code)
    {
        const testing_support::RateInput in = testing_support::RateInputsLoader(*form).LoadOne({rates.at(code), code});
        const bool closedLines = !WResurs::IsKodU(code) && !in.input.rows.empty();
        const PricingResult r =
            closedLines ? PricingCore::CalcNormaCost(in.input) : PricingCore::CalcFirstSet(in.input);
        QStringList out;
        for (int k : {1, 2, 3, 4, 5, 8})
            out << QString::number(double(r.prices[closedLines ? 1 : 0].GetValue(k)), 'f', 2);
        return out;
    }

    QString smr, exchange, kod;
    int node = -1;
    std::map<QString, QByteArray> rates; // code -> stored key
    RegionState::sRayon region;
    SbornikState::tSbornik collection;
    testing_support::RecordingProtocols protocols;
    std::unique_ptr<TForm1VypuskEdRaszenki> command;
    ScriptedIssueDialogs dialogs;
    ui::ScriptedDesktop desktop;
};

} // namespace b8_test
