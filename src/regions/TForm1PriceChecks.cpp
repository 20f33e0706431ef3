/*
 * Runs the price checks of the menu and shows what they found. The zero check queries the rate
 * positions, reads each one in every chosen region and writes a line where a component is zero in
 * some regions but not in all. The two checks of material prices go through checkMaterials, which
 * starts a protocol, opens the tables needed and hands them to PriceChecks with a kind number and
 * options. Both paths start the protocol file anew and close it before it is shown. The remaining
 * items pass their kind number straight to PriceChecks.
 */
#include "regions/TForm1PriceChecks.h"

#include "basefiles/TForm1Normativ.h"
#include "collections/Protocols.h"
#include "contents/WKnigaID.h"
#include "core/WIniFile.h"
#include "core/WSQL.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Quote.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/PriceCommandsDialogPort.h"
#include "regions/ProtocolFile.h"
#include "regions/RegionsDialogPort.h"
#include "regions/TrCalcIds.h"
#include "schema/Schema.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cmath>

namespace {

// The unit-rate kinds of the whole-base check.
constexpr const char16_t* kRateTypes[] = {u"Е", u"Ц", u"У", u"Р", u"Э", u"К", u"Б", u"Т"};

// The components compared: the reader's slots of C2..C5 and С5прочие.
struct Component {
    // Index into the Values of the reader's record; the name is what the protocol line prints.
    size_t slot;
    const char16_t* name;
};
constexpr std::array<Component, 5> kComponents{{{1, u"С2"}, {2, u"С3"}, {3, u"С4"}, {4, u"С5"}, {5, u"С5прочие"}}};

const QString kTransportHeading = QStringLiteral("Протокол проверки расчета сметных цен по транспортным калькуляциям.");
const QString kAbstractHeading =
    QStringLiteral("Протокол проверки сметной цены в НБ и рассчитанную по транспортным калькуляциям.");

} // namespace

int TForm1PriceChecks::CheckZeroCena2_5Rayon(std::span<const RegionState::sRayon> regions,
                                             const std::vector<QByteArray>& nodes, bool useNodes)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    ui::BusyCursor busy;
    QFile protocol(state.ProtocolFile());
    if (!NewProtocolFile(protocol, kZeroCenaHeading, false))
        return 1;

    // The shared head and order make every query return the same columns in key order; only the
    // WHERE part differs.
    const QByteArray head = "SELECT TIP, SBOR, TABL, POZ, DED, ROST FROM " +
                            sql::quoteTable(state.Base.File(schema::TableId::OPoz).str()) + "\n";
    const QByteArray order = "\nORDER BY TIP, SBOR, TABL, POZ";
    // The queries in their order: the whole base, or one per node.
    std::vector<sql::Query> queries(useNodes ? nodes.size() : 1);
    for (size_t q = 0; q < queries.size(); ++q) {
        sql::Query& query = queries[q];
        if (useNodes) {
            query.SetSQL(head + "WHERE DED = :ded AND ROST = :rost" + order);
            query.ParamByName("ded").SetAsString(nodes[q]);
        } else {
            // Builds "TIP = :t0 OR TIP = :t1" and so on. The binding loop below numbers the
            // parameters the same way, so both have to run over the same list.
            QByteArray where = "WHERE (";
            for (size_t i = 0; i < std::size(kRateTypes); ++i)
                where += (i ? " OR " : "") + QByteArray("TIP = :t") + QByteArray::number(int(i));
            query.SetSQL(head + where + ") AND ROST = :rost" + order);
            for (size_t i = 0; i < std::size(kRateTypes); ++i)
                query.ParamByName("t" + QByteArray::number(int(i)))
                    .SetAsString(CodePage::toOem(QString::fromUtf16(kRateTypes[i])));
        }
        // Limits each query to rows with the first row letter, so a position is not checked again
        // for its other rows.
        query.ParamByName("rost").SetAsString(state.RowLetterFirst);
    }

    const size_t n = regions.size();
    PositionRecords::stNormativRead read;
    TForm1Normativ reader(f, read);
    const TForm1KodNormativa codes(f);
    // One list per component, indexed by region. They are sized once and overwritten for each
    // position, which relies on the reader calling back for every region.
    std::array<std::vector<double>, kComponents.size()> values;
    for (auto& v : values)
        v.resize(n);
    int number = 0;
    for (sql::Query& query : queries) {
        // A query that does not open ends the loop; lines written by earlier queries stay and
        // still decide the result.
        if (!WSQL().OpenSQL(query, query.SQL()))
            break;
        for (query.First(); !query.Eof(); query.Next()) {
            const PositionKey key{query.FieldByName("TIP").AsString(), KeyPart3(query.FieldByName("SBOR").AsString()),
                                  KeyPart3(query.FieldByName("TABL").AsString()),
                                  KeyPart3(query.FieldByName("POZ").AsString())};
            // The reader fills the same record for each region in turn, so the values have to be
            // copied out inside the callback.
            reader.ReadNormativRayons(key, TForm1Normativ::Depth::Prices, regions, [&](size_t i, int) {
                for (size_t c = 0; c < kComponents.size(); ++c)
                    values[c][i] = double(read.Values[kComponents[c].slot]);
            });
            QString code;
            for (size_t c = 0; c < kComponents.size(); ++c) {
                const auto zero = [](double v) { return std::fabs(v) < 1e-6; };
                const std::vector<double>& v = values[c];
                // With three regions, 0, 12.5 and 0 lead to two lines, while 0, 0, 0 and 3, 4, 5
                // lead to none. A single region can never pass this test, as its value is either
                // all zero or none.
                if (std::none_of(v.begin(), v.end(), zero) || std::all_of(v.begin(), v.end(), zero))
                    continue;
                // The code is built at the first finding of a position and reused for its other
                // components; positions without findings skip that work.
                if (code.isEmpty())
                    code = codes.MakeKodNormativa(key);
                // The number runs on through all queries. The three texts are inserted by one
                // call, so a percent sign in a region's name is not taken for a placeholder.
                for (size_t i = 0; i < n; ++i)
                    if (zero(v[i]))
                        protocol.write(
                            CodePage::toAnsi(
                                QStringLiteral("%1: %2 у района %3 нулевая составляющая цены %4.")
                                    .arg(++number)
                                    .arg(code, regions[i].RAYON.trimmed(), QString::fromUtf16(kComponents[c].name))) +
                            "\r\n");
            }
        }
        query.Close();
    }
    // Closing flushes the buffered lines, so the viewer finds the complete file.
    protocol.close();
    return number > 0 ? 0 : 1;
}

std::vector<QByteArray> TForm1PriceChecks::SelectedContentsNodes(TForm1& form, TForm1View& view, bool& useNodes)
{
    std::vector<QByteArray> nodes;
    WKnigaID* kniga = PartOf<KnigaState>(form).KnigaID.get();
    // The caller needs the flag to tell an empty selection in the book from a check of the whole
    // base, as both return an empty list.
    useNodes = view.activePage(QStringLiteral("KnigaPageControl1")) == 1 && kniga;
    if (!useNodes)
        return nodes;
    const QString tree = QStringLiteral("KnigaIDTreeView1");
    view.setVisible(tree, false);
    // The pointer is null, but a shared_ptr given a deleter runs it all the same, so the tree
    // reappears on every way out, exceptions included.
    const std::shared_ptr<void> shown(nullptr, [&](void*) { view.setVisible(tree, true); });
    std::vector<WKnigaID::RV> selected;
    kniga->GetSelectedNodes(selected);
    if (WKnigaID::Node* node = kniga->Selected())
        kniga->Collapse(*node);
    for (const WKnigaID::RV& node : selected)
        nodes.push_back(node.ID);
    return nodes;
}

void TForm1PriceChecks::CheckZeroCena2_5RayonEdRaszenkasForMPSItem1Click(RegionsDialogPort& dialogs,
                                                                         Protocols* protocols,
                                                                         const std::vector<QByteArray>& nodes,
                                                                         bool useNodes)
{
    // The contents' refusal of the selection said why.
    if (useNodes && nodes.empty())
        return;
    const std::vector<RegionState::sRayon> regions = dialogs.runSelectRayonsDialog();
    if (regions.empty())
        return;
    // One region has nothing to be compared with, so the check would find nothing whatever the
    // prices are.
    if (regions.size() == 1) {
        ui::messageBox(kTwoRayons, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return;
    }
    if (CheckZeroCena2_5Rayon(regions, nodes, useNodes) == 0) {
        if (protocols)
            protocols->ViewProtocolFile(PartOf<MainWindowState>(m_form).ProtocolFile());
    } else {
        ui::showMessage(kZeroCenaDone);
    }
}

void TForm1PriceChecks::CheckC1poTRItem1Click(PriceChecks& checks, PriceCommandsDialogPort& dialogs,
                                              Protocols* protocols)
{
    const QString ini = PartOf<MainWindowState>(m_form).GetIniFileName();
    // The order of the keys has to match the captions of the dialog and the order in which the
    // ticks are passed on as options.
    const QStringList keys{QStringLiteral("bUsedKorzina"), QStringLiteral("bUsedZayavka"),
                           QStringLiteral("bUsedCxxx_9xxx")};
    QList<bool> ticks;
    WIniFile settings;
    for (const QString& key : keys) {
        bool on = false;
        settings.ReadBool(ini, kSectionC1poTR, key, on);
        ticks << on;
    }
    // The dialog edits ticks in place. The size is tested because the ticks are read by index
    // below; on refusal the settings stay unwritten.
    if (!dialogs.runCheckListDialog(QStringLiteral("Учет позиций"),
                                    {QStringLiteral("Учитывать корзиночные позиции"),
                                     QStringLiteral("Учитывать заявочные позиции"),
                                     QStringLiteral("Учитывать ресурсы с кодом Cxxx-9xxx")},
                                    ticks) ||
        ticks.size() != keys.size())
        return;
    // Saved before the check starts, so the choice is kept for next time even if the check ends
    // early.
    for (qsizetype i = 0; i < keys.size(); ++i)
        settings.WriteBool(ini, kSectionC1poTR, keys[i], ticks[i]);
    checkMaterials(checks, protocols, kTransportHeading, 27, {ticks[0], ticks[1], ticks[2]}, true);
}

void TForm1PriceChecks::CheckCenaAbstractResursItem1Click(PriceChecks& checks, Protocols* protocols)
{
    // The options are fixed here and no settings are read: only the third is on, and the transport
    // table is not opened.
    checkMaterials(checks, protocols, kAbstractHeading, 28, {false, false, true}, false);
}

void TForm1PriceChecks::CheckOtrizatelCenaItem1Click(PriceChecks& checks)
{
    checks.CheckCenaFiles(29);
}

void TForm1PriceChecks::CheckNettoBruttoItem1Click(PriceChecks& checks)
{
    checks.RunCheckNB(26);
}

void TForm1PriceChecks::checkMaterials(PriceChecks& checks, Protocols* protocols, const QString& heading, int kind,
                                       const PriceChecks::CenaFileOptions& options, bool withKtr)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Declared outside the block because the count decides below how the protocol is shown.
    int files = 0;
    {
        // The block ends the busy cursor and closes the protocol and the transport table before
        // any viewer opens.
        ui::BusyCursor busy;
        QFile protocol(state.ProtocolFile());
        if (!NewProtocolFile(protocol, heading, true))
            return;
        WDbfFile::TablePtr ktr;
        // Without withKtr the pointer stays null and is passed on as null; a table that was asked
        // for but does not open ends the check.
        if (withKtr && !OpenKtrForLookup(m_form, ktr))
            return;
        dbf::Table* materials = TForm1Normativ(m_form).PriceTable('c');
        if (!materials)
            return;
        const QFileInfo file(materials->FilePath());
        int number = 0;
        // QFileInfo::path has no trailing slash, so one is added. The call counts into number and
        // files by reference.
        checks.CheckCenaFile(file.path() + u'/', file.fileName(), kind, options, protocol, number, files, ktr.get());
    }
    if (!protocols)
        return;
    if (files > 0)
        protocols->ViewProtocolFile(state.ProtocolFile());
    else
        protocols->ShowProtocolFile();
}
