/*
 * Fills missing resource prices of one contents category in the current region from the average
 * ratio of current to base prices. The menu handler turns the dialog's answer into Params, and
 * CalcSredCena carries out the work inside one RunCommand call. All state of a run sits in Run:
 * open tables, the node list, the protocol and the price reader. setUp has to succeed first, then
 * step1 writes prices and the work table rows with their indexes. When upper indexes are asked
 * for, FillOglavlIndexes completes the blank indexes from below, and WriteCenaFromUpperIndex then
 * reads them, so that order cannot change.
 */
#include "indices/TForm1CalcSredCena.h"
#include "ground/PositionRecords.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursCena.h"
#include "calculation/CalculationDialogPort.h"
#include "collections/Protocols.h"
#include "contents/ContentsKeys.h"
#include "contents/WKnigaID.h"
#include "core/ContinuedName.h"
#include "core/NumberText.h"
#include "core/OpenBase.h"
#include "core/TaskModalBox.h"
#include "core/WEdIzm.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "indices/TForm1EdIzmKoef.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/model/TForm1Rayon.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"
#include "undo/RunCommand.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {

using schema::TableId;

// One threshold decides for prices and indexes alike whether there is a value. An index stored
// with three decimals can fall under it: 0.0004 is kept as "0.000" and reads back as no index.
constexpr long double kPresent = 1e-8L;

// Strictly greater, so zero and negative values count as absent. This also guards the division by
// a base price in GetSredIndex.
bool present(long double value)
{
    return value > kPresent;
}

// Returns null when the table does not open, so callers test the pointer alone. The tag sets the
// order that later FindKey and SetRange calls search by.
WDbfFile::TablePtr openTable(const QString& path, const char* tag)
{
    WDbfFile::TablePtr table;
    OpenBase::Options o;
    o.index = QString::fromLatin1(tag);
    if (!OpenBase::OpenFile(table, path, o))
        table.reset();
    return table;
}

QByteArray chopped(const dbf::Field& f)
{
    return kniga::chopBlanks(f.AsString());
}

} // namespace

// A copy of what a position needs later. With it the range on the positions table can be closed
// before any price is read or written.
struct TForm1CalcSredCena::Row {
    PositionKey key;
    // The unit code; empty when the positions table has no KEI field.
    QByteArray kei;
};

// Prices of one row for the run's price number; 0 stands for no price. baseOpen stays 0 with an
// external base, because the region list then has a single entry.
struct TForm1CalcSredCena::Prices {
    long double currentPrice = 0;
    long double baseOpen = 0; // the base region's price, open base
};

// Lives inside the command's lambda and is destroyed there, which closes its tables and the
// protocol. The reader is declared after `read`, which it fills, and so is destroyed before it.
struct TForm1CalcSredCena::Run {
    Params p;
    WDbfFile::TablePtr tabl, work, poz;
    std::unique_ptr<WNormBase> other;
    std::unique_ptr<WKnigaID> kniga;
    QFile protocol;
    int number = 0;           // lines of the protocol
    bool showProtocol = true; // until the first line
    int replaced = 0;
    std::vector<QByteArray> nodes;
    std::vector<RegionState::sRayon> regions; // the current one, then the open base's base-price region
    PositionRecords::stNormativRead read;
    std::unique_ptr<TForm1Normativ> reader;
    // Filled by basePrice on first use, so a unit name is looked up once per code and run.
    QHash<QByteArray, QString> units; // names of the open base's unit codes
};

// Built on the first call and shared afterwards. The two machine commands have the same letter and
// so the same category node; priceNumber alone separates machine cost (1) from machinists' wages
// (2).
const std::array<TForm1CalcSredCena::Command, 6>& TForm1CalcSredCena::Commands()
{
    static const std::array<Command, 6> commands = {{
        {"CalcSredCena1ForMaterialItem1", u"Сметную цену материалов по группе оглавления...", u"С", 1,
         u"Рассчитать средние цены для сметной цены материалов на основе индексов для района:",
         u"Расчет закончен.\nКоличество замененных цен у материалов: "},
        {"CalcSredCena1ForOborudItem1", u"Сметную цену оборудования по группе оглавления...", u"О", 1,
         u"Рассчитать средние цены для сметной цены оборудования на основе индексов для района:",
         u"Расчет закончен.\nКоличество замененных цен у оборудования: "},
        {"CalcSredCena2ForMaterialItem1", u"Отпускную цену материалов по группе оглавления...", u"С", 2,
         u"Рассчитать средние цены для отпускной цены материалов на основе индексов для района:",
         u"Расчет закончен.\nКоличество замененных цен у материалов: "},
        {"CalcSredCena2ForOborudItem1", u"Отпускную цену оборудования по группе оглавления...", u"О", 2,
         u"Рассчитать средние цены для отпускной цены оборудования на основе индексов для района:",
         u"Расчет закончен.\nКоличество замененных цен у оборудования: "},
        {"CalcSredCenaForMashineItem1", u"Стоимость эксплуатации машин и механизмов по группе оглавления...", u"Х", 1,
         u"Рассчитать средние цены машин на основе индексов для района:",
         u"Расчет закончен.\nКоличество замененных цен у машин: "},
        {"CalcSredCenaForZTMItem1", u"ЗПМ по группе оглавления...", u"Х", 2,
         u"Рассчитать средную з/п машинистов на основе индексов для района:",
         u"Расчет закончен.\nКоличество замененных з/п машинистов: "},
    }};
    return commands;
}

// Gives an empty key when no category has the command's letter; the loops over nodes skip a blank
// key.
QByteArray TForm1CalcSredCena::RootKey(const Command& command)
{
    for (const WKnigaIDCodes::Category& c : WKnigaIDCodes::Categories())
        if (c.Letter == QStringView(command.letter))
            return c.Key;
    return {};
}

TForm1CalcSredCena::TForm1CalcSredCena(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

TForm1CalcSredCena::~TForm1CalcSredCena() = default;

// Any number other than 2 selects the first price, and there is no fallback between the two: (120,
// 0) with number 2 gives 0, not 120.
long double TForm1CalcSredCena::GetCenaForNumber(long double c1, long double c2, int priceNumber)
{
    const long double price = priceNumber == 2 ? c2 : c1;
    return present(price) ? price : 0;
}

// The classic locale keeps the decimal point whatever the program's locale is, as the text goes
// into a table field and is parsed again later. 1.23456 becomes "1.235".
QString TForm1CalcSredCena::IndexText(long double index)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(3) << index;
    return QString::fromStdString(text.str());
}

// The step text ends with an opening bracket that is closed here. The position counts from zero,
// so the first of 57 nodes shows as "(0:57)".
void TForm1CalcSredCena::status(const char16_t* step, size_t at, size_t of)
{
    m_view.setStatusText(0, QString::fromUtf16(step) + QStringLiteral("%1:%2)").arg(at).arg(of));
}

// ---- the command ----

void TForm1CalcSredCena::CalcSredCenaItemClick(const Command& command, CalculationDialogPort& dialogs,
                                               Protocols& protocols)
{
    RegionState& regions = PartOf<RegionState>(m_form);
    const std::vector<RegionState::sRayon>& list = regions.RayonList;
    // A negative or too large index leaves a default region as the proposal, and its blank name
    // then stands between the quotes of the last dialog line.
    const int paired = TForm1Rayon(m_form).GetBaseRayonIndex(regions.CurRayon.RAYON);
    const RegionState::sRayon proposed =
        paired >= 0 && size_t(paired) < list.size() ? list[size_t(paired)] : RegionState::sRayon();
    const QStringList lines = {QString::fromUtf16(command.line1), u'"' + regions.CurRayon.Naim.trimmed() + u'"',
                               QStringLiteral("используя текущую НБ"),
                               QStringLiteral("и район с базисными ценами: \"") + proposed.Naim.trimmed() +
                                   QStringLiteral("\"?")};
    TCalcSredCena::Answer answer;
    if (!dialogs.runCalcSredCenaDialog(PartOf<MainWindowState>(m_form).GetIniFileName(), proposed, lines, answer))
        return;
    Params p;
    p.rootKey = RootKey(command);
    // Looked up for both kinds of base, but setUp uses it for the open base alone; an external run
    // goes by p.rayon.
    p.baseRayonIndex = TForm1Rayon(m_form).GetRayonIndex(answer.Rayon);
    p.priceNumber = command.priceNumber;
    p.useUpper = answer.UseIndexForOglavl;
    p.external = answer.UseExternalNB;
    p.install = answer.Install;
    p.rayon = answer.Rayon;
    m_view.refresh();
    QString caption = QString::fromUtf16(command.caption);
    if (caption.endsWith(QStringLiteral("...")))
        caption.chop(3);
    const int replaced = CalcSredCena(p, caption, protocols);
    ui::messageBox(QString::fromUtf16(command.done) + QString::number(replaced), ui::applicationTitle(),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
}

// ---- the run ----

int TForm1CalcSredCena::CalcSredCena(const Params& params, const QString& caption, Protocols& protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // setUp dereferences CommonDll, so this test has to come before the command starts.
    if (!state.CommonDll)
        return 0;
    const QString templ = OpenBase::TemplateFile(TableId::OglavInd).str();
    // Tested ahead of RunCommand, so a missing template ends the call before the command is
    // started.
    if (!QFileInfo(templ).isFile()) {
        showTaskModalBox(QStringLiteral("Не найден файл: ") + templ, ui::applicationTitle());
        return 0;
    }
    // The destructor clears the status text on every way out, including an exception, since the
    // steps leave their last progress text standing.
    struct ClearStatus {
        TForm1View& view;
        ~ClearStatus() { view.setStatusText(0, QString()); }
    } clearStatus{m_view};

    // Results are carried out of the lambda in these variables because Run is gone by the time
    // they are needed.
    int replaced = 0;
    bool listed = false, wrote = false;
    const bool done = RunCommand(m_form, caption, [&] {
        // The run's tables close when it leaves, before its guard commits or puts back.
        Run run;
        run.p = params;
        // A false result comes after the template has been copied, so the run still counts as a
        // change. A throw from setUp skips the assignment below and leaves `wrote` false.
        const bool ready = setUp(run);
        wrote = true; // the work table at least
        if (!ready)
            return;
        ui::BusyCursor busy;
        step1(run);
        if (run.p.useUpper) {
            FillOglavlIndexes(run);
            WriteCenaFromUpperIndex(run);
        }
        replaced = run.replaced;
        // True when at least one resource was reported missing; the protocol's heading alone does
        // not cause it to be shown.
        listed = !run.showProtocol;
    });
    // A failed command reports 0 whatever was counted before.
    if (!done)
        return 0;
    if (wrote)
        ++state.ChangeCount;
    // The protocol is shown after the lambda has ended, when Run's destructor has already closed
    // the file.
    if (listed)
        protocols.ViewProtocolFile(state.ProtocolFile());
    return replaced;
}

// Fails in two ways: EAbort after its own box when the template or the protocol cannot be written,
// or a plain false when a table, the DED field or the external base is not available. The template
// is copied before the work table is opened, as the copy replaces that table's file.
bool TForm1CalcSredCena::setUp(Run& run)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    RegionState& regionState = PartOf<RegionState>(m_form);
    // The template over the work table of the base, in the command's guard.
    const QString templ = OpenBase::TemplateFile(TableId::OglavInd).str();
    const QString target = state.Base.File(TableId::OglavInd).str();
    QFile source(templ);
    bool copied = source.open(QIODevice::ReadOnly);
    if (copied) {
        // The template is read whole and the old table deleted before writing, so no row or index
        // of an earlier run carries over.
        const QByteArray bytes = source.readAll();
        try {
            if (QFileInfo::exists(target))
                dbf::deleteTableFiles(target);
            dbf::writeNewTable(target, bytes);
        } catch (const dbf::DbfError&) {
            copied = false;
        }
    }
    if (!copied) {
        showTaskModalBox(QStringLiteral("Ошибка при копировании файла: ") + templ + QStringLiteral("\nв файл: ") +
                             target,
                         ui::applicationTitle());
        throw EAbort();
    }

    run.tabl = openTable(state.Base.File(TableId::NTabl).str(), "IDR_IND");
    if (!run.tabl)
        return false;
    // The list starts with the category node itself, and GetChildIDs adds the nodes below it.
    run.nodes = {run.p.rootKey};
    WKnigaID::GetChildIDs(run.p.rootKey, run.nodes, *run.tabl, true);
    run.work = openTable(target, "ID_IND");
    run.poz = openTable(state.Base.File(TableId::OPoz).str(), "DEDR_IND");
    // rowsOf selects positions by DED, so a table without that field ends the run before any price
    // is touched.
    if (!run.work || !run.poz || !run.poz->FindField("DED"))
        return false;

    const QString path = state.ProtocolFile();
    QFile::remove(path);
    run.protocol.setFileName(path);
    if (!run.protocol.open(QIODevice::WriteOnly)) {
        showTaskModalBox(QStringLiteral("Ошибка при записи в файл:\n") + path, ui::applicationTitle());
        throw EAbort();
    }
    run.protocol.write(CodePage::toAnsi(QStringLiteral("Протокол расчета средних цен\r\n\r\n")));

    if (run.p.external) {
        // The install and the region are set before Open, which needs to know which base to open.
        run.other = std::make_unique<WNormBase>(m_form);
        run.other->SetInstall(run.p.install);
        run.other->SetRayon(run.p.rayon.RAYON, run.p.rayon.RAYON_X, run.p.rayon.POYAS, QString());
        if (!run.other->Open())
            return false;
    }
    run.kniga = std::make_unique<WKnigaID>(*state.CommonDll, state.Install.TipNB);
    // The order is a contract with readPrices: entry 0 is the current region, entry 1 the base
    // region. An index outside the list adds a default region, so an open-base run still has two
    // entries.
    run.regions = {regionState.CurRayon};
    if (!run.p.external) {
        const std::vector<RegionState::sRayon>& list = regionState.RayonList;
        const int i = run.p.baseRayonIndex;
        run.regions.push_back(i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : RegionState::sRayon());
    }
    run.reader = std::make_unique<TForm1Normativ>(m_form, run.read);
    return true;
}

// Reads a node's positions into memory. run.poz is shared by all nodes, and the callers go on to
// read and write prices while they walk the result.
std::vector<TForm1CalcSredCena::Row> TForm1CalcSredCena::rowsOf(Run& run, const QByteArray& node)
{
    dbf::Table& t = *run.poz;
    const QByteArray ded = kniga::fieldKey(t, "DED", node);
    const QByteArray main = growth::Letter(0);
    dbf::Field& tip = t.FieldByName("TIP");
    dbf::Field& sbor = t.FieldByName("SBOR");
    dbf::Field& tabl = t.FieldByName("TABL");
    dbf::Field& poz = t.FieldByName("POZ");
    dbf::Field* kei = t.FindField("KEI");
    std::vector<Row> rows;
    // Equal lower and upper bounds select exactly one pair: this node and the letter
    // growth::Letter(0). Positions of the node with another second key part are left out.
    t.SetRange({ded, main}, {ded, main});
    for (; !t.Eof(); t.Next())
        rows.push_back(
            {{tip.AsString(), KeyPart3(sbor.AsString()), KeyPart3(tabl.AsString()), KeyPart3(poz.AsString())},
             kei ? kei->AsString() : QByteArray()});
    // Lifts the restriction so that the next node's call starts from the unrestricted table.
    t.CancelRange();
    return rows;
}

// One reader call serves all regions of the run and calls back with the region's position in the
// list. Any result other than 1 is taken as no price.
TForm1CalcSredCena::Prices TForm1CalcSredCena::readPrices(Run& run, const Row& row)
{
    Prices prices;
    const int n = run.p.priceNumber;
    run.reader->ReadNormativRayons(row.key, TForm1Normativ::Depth::Prices, run.regions, [&](size_t i, int result) {
        const auto& v = run.read.Values;
        const long double price =
            result == 1 ? GetCenaForNumber(v[TForm1ResursCena::kReadC1], v[TForm1ResursCena::kReadC2], n) : 0;
        (i == 0 ? prices.currentPrice : prices.baseOpen) = price;
    });
    return prices;
}

// Adds a numbered line and, by clearing showProtocol, makes CalcSredCena show the protocol at the
// end.
void TForm1CalcSredCena::protocolLine(Run& run, const Row& row)
{
    ++run.number;
    run.showProtocol = false;
    const QString code = TForm1KodNormativa(m_form).MakeKodNormativa(row.key);
    run.protocol.write(
        CodePage::toAnsi(QStringLiteral("%1: %2 ресурс не найден во внешней НБ.\r\n").arg(run.number).arg(code)));
}

// Gives 0 for no usable base price. With an external base there are three such cases: the resource
// is not found (a protocol line), its unit cannot be converted (no line), or the price itself is
// absent.
long double TForm1CalcSredCena::basePrice(Run& run, const Row& row, const Prices& read)
{
    if (!run.other)
        return read.baseOpen;
    WNormBase& other = *run.other;
    // FindPoz also sets the position that GetEdIzmPoz and GetCenaPoz read below, so it has to come
    // first.
    if (!other.FindPoz(row.key)) {
        protocolLine(run, row);
        return 0;
    }
    auto unit = run.units.constFind(row.kei);
    if (unit == run.units.constEnd())
        unit = run.units.insert(row.kei,
                                WEdIzm::GetEdIzmName(PartOf<MainWindowState>(m_form).ED_IZM_Table.get(), row.kei));
    long double factor = 1;
    if (!TForm1EdIzmKoef::GetEdIzmKoef(*unit, other.GetEdIzmPoz(), factor))
        return 0;
    WNormBase::CenaArray values;
    ClearCenaValues(values);
    long double nr = 0, sp = 0;
    QString t1, t2, t3, t4;
    other.GetCenaPoz(values, nr, sp, t1, t2, t3, t4);
    // The factor brings the other base's price to this base's unit: 5000 with a factor of 0.001
    // counts as 5. The threshold is applied after the conversion.
    return GetCenaForNumber(values[WNormBase::kCena1] * factor, values[WNormBase::kCena2] * factor, run.p.priceNumber);
}

// Base price 200 with index 1.25 writes 250. Without a base price nothing is written, and a
// refused write is not counted.
void TForm1CalcSredCena::writeFromBase(Run& run, const Row& row, const Prices& read, long double index)
{
    const long double base = basePrice(run, row, read);
    if (present(base) && WriteSredCena(row, base * index, run.p.priceNumber))
        ++run.replaced;
}

// An unweighted mean of ratios, not a ratio of sums: current 120 and 300 over base 100 and 200
// give (1.2 + 1.5) / 2 = 1.35, whereas the sums would give 1.4. Returns 0 when no resource has
// both prices.
long double TForm1CalcSredCena::GetSredIndex(Run& run, const std::vector<Row>& rows)
{
    long double sum = 0;
    int count = 0;
    for (const Row& row : rows) {
        const Prices read = readPrices(run, row);
        // Tested before the base price, so this pass makes no external look-up, and no protocol
        // line, for a resource without a current price.
        if (!present(read.currentPrice))
            continue;
        const long double base = basePrice(run, row, read);
        if (!present(base))
            continue;
        sum += read.currentPrice / base;
        ++count;
    }
    return count ? sum / count : 0;
}

void TForm1CalcSredCena::step1(Run& run)
{
    dbf::Table& work = *run.work;
    for (size_t i = 0; i < run.nodes.size(); ++i) {
        const QByteArray& node = run.nodes[i];
        if (node.trimmed().isEmpty())
            continue;
        status(u" Шаг №1 расчет (", i, run.nodes.size());
        const std::vector<Row> rows = rowsOf(run, node);
        // Fixed before the loop below writes, so prices filled in this node cannot shift the index
        // while it is being applied.
        const long double index = GetSredIndex(run, rows);
        if (present(index)) {
            for (const Row& row : rows) {
                const Prices read = readPrices(run, row);
                if (present(read.currentPrice))
                    continue;
                writeFromBase(run, row, read, index);
            }
        }
        // The rows of the node's chain that the table lacks, from the top down
        // (in practice the node's own, with its index).
        std::vector<WKnigaID::stOV> chain;
        run.kniga->GetParentsOV(*run.tabl, node, chain);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            // A row that is already there keeps its index; nodes share ancestors, so their chains
            // overlap.
            if (work.FindKey({it->ID}))
                continue;
            // Computed anew after the fills, so prices written above can take part. Each has a
            // ratio equal to the index and leaves the mean as it was, apart from rounding: 1.2,
            // 1.5 and a filled 1.35 still give 1.35.
            const long double own = GetSredIndex(run, rows);
            work.Append();
            work.FieldByName("ID").SetAsString(it->ID);
            work.FieldByName("DED").SetAsString(it->DED);
            work.FieldByName("NAIM").SetAsText(it->Naim);
            work.FieldByName("IND").SetAsString(present(own) ? IndexText(own).toLatin1() : QByteArray());
            work.Post();
        }
    }
}

// Each start gets a fresh path. Nodes already completed by an earlier start are walked again, but
// CalcOglavlIndex does not overwrite an index that is present.
void TForm1CalcSredCena::FillOglavlIndexes(Run& run)
{
    for (const QByteArray& node : run.nodes) {
        if (node.trimmed().isEmpty())
            continue;
        std::vector<QByteArray> passed;
        CalcOglavlIndex(run, node, passed);
    }
}

// Returns the mean over the children, not the node's own index; the caller looks that up first.
// With one child at 1.2 and another blank whose subgroups have 1.4 and 1.6, the result is (1.2 +
// 1.5) / 2 = 1.35. Children without any index are left out of the count.
long double TForm1CalcSredCena::CalcOglavlIndex(Run& run, const QByteArray& id, std::vector<QByteArray>& passed)
{
    // Ends a parent loop in the data or too deep a tree; the 0 returned is treated by the caller
    // as no index.
    if (passed.size() >= size_t(kMaxLevels) || std::find(passed.begin(), passed.end(), id) != passed.end())
        return 0;
    passed.push_back(id);
    dbf::Table& work = *run.work;
    // Collected in full before any recursion, because the nested calls move the position and the
    // range of the same work table.
    std::vector<QByteArray> children;
    {
        // Searching by parent needs the other tag. The scope ends before indexOf is used, as its
        // FindKey searches by ID.
        TagScope tag(work, QStringLiteral("DED_IND"));
        work.SetRange({id}, {id});
        for (; !work.Eof(); work.Next())
            children.push_back(chopped(work.FieldByName("ID")));
        work.CancelRange();
    }
    // Keeps a missing row (no value) apart from a row with a blank index (0): the former cannot be
    // edited, the latter is to be filled.
    const auto indexOf = [&work](const QByteArray& node) -> std::optional<long double> {
        if (!work.FindKey({node}))
            return std::nullopt;
        return NumberText::readFloatPrefix(work.FieldByName("IND").AsString().trimmed());
    };
    long double sum = 0;
    int count = 0;
    for (const QByteArray& child : children) {
        long double value = indexOf(child).value_or(0);
        if (value < kPresent)
            value = CalcOglavlIndex(run, child, passed);
        if (present(value)) {
            sum += value;
            ++count;
        }
    }
    // `passed` holds the path from the start to this node, not all visited nodes, so the node
    // leaves it on return.
    passed.pop_back();
    const long double result = count ? sum / count : 0;
    // The look-up also puts the table back on this node's row after the recursion has moved it;
    // Edit below depends on that position.
    const std::optional<long double> own = indexOf(id);
    if (own && *own < kPresent && present(result)) {
        work.Edit();
        work.FieldByName("IND").SetAsString(IndexText(result).toLatin1());
        work.Post();
    }
    // The caller averages this unrounded value, while the table keeps three decimals: 1.23456
    // here, 1.235 on a later read.
    return result;
}

void TForm1CalcSredCena::WriteCenaFromUpperIndex(Run& run)
{
    dbf::Table& work = *run.work;
    for (size_t i = 0; i < run.nodes.size(); ++i) {
        const QByteArray& node = run.nodes[i];
        if (node.trimmed().isEmpty())
            continue;
        status(u" Шаг №2 запись (", i, run.nodes.size());
        for (const Row& row : rowsOf(run, node)) {
            // Prices are read again, so a resource filled in step 1 is seen as priced and skipped.
            const Prices read = readPrices(run, row);
            if (present(read.currentPrice))
                continue;
            // Up from the position's group to the first one with an index.
            QByteArray id = node;
            std::vector<QByteArray> passed;
            // The walk starts at the position's own group: with that blank, a parent at 1.300 and
            // a base price of 200, the price written is 260. The path check and the level limit
            // end it when parents form a loop.
            while (passed.size() < size_t(kMaxLevels) && std::find(passed.begin(), passed.end(), id) == passed.end()) {
                passed.push_back(id);
                if (!work.FindKey({id}))
                    break;
                const long double index = NumberText::readFloatPrefix(work.FieldByName("IND").AsString().trimmed());
                if (present(index)) {
                    writeFromBase(run, row, read, index);
                    // The nearest index settles it, even if writeFromBase wrote nothing for lack
                    // of a base price; higher groups are not tried.
                    break;
                }
                id = chopped(work.FieldByName("DED"));
            }
        }
    }
}

// Picks the price column by the first letter of the resource type, decoded from OEM. Labour goes
// to the first price whatever the number, and a letter of no listed kind is refused. A false
// result keeps the row out of the replaced count.
bool TForm1CalcSredCena::WriteSredCena(const Row& row, long double price, int priceNumber)
{
    const QString letter = CodePage::fromOem(row.key.tip.left(1));
    TForm1ResursCena::Cena which = priceNumber == 2 ? TForm1ResursCena::Cena::C2 : TForm1ResursCena::Cena::C1;
    if (WResurs::IsTrud(letter))
        which = TForm1ResursCena::Cena::C1;
    else if (WResurs::IsKodO(letter) && priceNumber == 2)
        return false; // equipment has no release price
    else if (!WResurs::IsMaterial(letter) && !WResurs::IsKodP(letter) && !WResurs::IsMashina(letter) &&
             !WResurs::IsKodO(letter))
        return false;
    return TForm1ResursCena(m_form).WriteResursCena(row.key, which, price);
}
