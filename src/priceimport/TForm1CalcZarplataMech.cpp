/*
 * Works through the machines of the open base, turning the rank counts in each row into a wage for
 * each chosen region. CalcZarplataMech gathers the settings, opens the files and makes its
 * refusals first, then runs calcRayons inside RunCommand, which hands the machines one at a time
 * to calcMashine. A Run object carries the choices and results; its B and lines are indexed like
 * its regions, so the three must stay the same length and order. Findings stay in memory until the
 * run ends and are then numbered into the protocol, followed by those of checkRanks.
 */
#include "priceimport/TForm1CalcZarplataMech.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Texts.h"
#include "calculation/CalculationDialogPort.h"
#include "collections/Protocols.h"
#include "core/OpenBase.h"
#include "core/Rounding.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/TForm1RabochieRazryad.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/PercentSteps.h"
#include "priceimport/MachinistLabour.h"
#include "regions/TForm1TarifGrid.h"
#include "regions/model/RayonFields.h"
#include "regions/model/RayonScope.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

const QString TForm1CalcZarplataMech::kCaption = QStringLiteral("4.2.2 Рассчитать зарплату механизаторов");
const QString TForm1CalcZarplataMech::kCheckCaption =
    QStringLiteral("Проверить таблицу разрядов машинистов (meh_rzrd.dbf)");
const QString TForm1CalcZarplataMech::kRoundQuestion = QStringLiteral("Округлять з/п механизатора 1-го разряда?");
const QString TForm1CalcZarplataMech::kHeading =
    QStringLiteral("Протокол расчета зарплаты механизаторов по таблице разрядов: ");
const QString TForm1CalcZarplataMech::kNoTrud4 = QStringLiteral("В таблице разрядов машинистов нет поля TRUD_4:\n");

namespace {

// The first section keeps the rounding kind and the equipment flag, the second the answers of the
// machinists' wage dialog.
const QString kZpmSection = QStringLiteral("CalcZarplataMech");
const QString kDialogSection = QStringLiteral("CalcZPMDialog1");
const char* const kRanks[10] = {"R01", "R02", "R03", "R04", "R05", "R06", "R07", "R08", "R09", "R10"};

// For refusals ahead of the table writes; the callers here return -1 straight after it.
void refuse(const QString& text)
{
    ui::cursor().reset();
    ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

// A table without the column reads like one with a blank column, so a file with fewer rank fields
// can still be used.
QString rankText(dbf::Table& t, const char* name)
{
    const dbf::Field* f = t.FindField(QLatin1String(name));
    return f ? QString::fromLatin1(f->AsString()).trimmed() : QString();
}

// %g as printf writes it, whatever the locale.
QString printed(long double value)
{
    // %g takes a double and keeps six significant digits: 1.2345678 is shown as 1.23457.
    return QString::asprintf("%g", double(value));
}

} // namespace

TForm1CalcZarplataMech::TForm1CalcZarplataMech(TForm1& form, TForm1View& view)
    : m_form(form), m_view(view), m_reader(form, m_read), m_cena(form)
{
}

// Example: B = 100, k = 1 and 1.5 for the first two ranks, counts 1 and 0.5. The parts are 100 and
// 75, so C = 1.5 and S = 175. With rounding 2 the average 175 / 1.5 becomes 116.67, and 116.67 *
// 1.5 = 175.005 gives S = 175.01.
TForm1CalcZarplataMech::Wage TForm1CalcZarplataMech::CalcWage(const std::array<QString, 10>& ranks, long double B,
                                                              const std::array<long double, 10>& k, int rounding)
{
    Wage w;
    for (size_t r = 0; r < ranks.size(); ++r) {
        const QString t = ranks[r].trimmed();
        // Set before the value is tested, so a written "0" counts as given and only blank ranks
        // leave the flag false. calcMashine relies on this to tell a machine without machinists
        // from one not filled in.
        if (!t.isEmpty())
            w.anyGiven = true;
        const long double v = WString::StrToFloat(t);
        // Negative counts are dropped here too, so neither C nor S can fall below zero through a
        // count.
        if (v <= 1e-10L)
            continue;
        w.C += v;
        // The rate of the rank is rounded to 2 places before it is multiplied by the count,
        // whatever the rounding kind.
        long double part = rounding::halfAwayTolerant(B * k[r], 2) * v;
        // Rounding each part can shift the sum: two ranks at 10.01 with 0.5 machinists each give
        // 5.01 + 5.01 = 10.02, while the unrounded parts give 10.01.
        if (rounding == 1)
            part = rounding::halfAwayTolerant(part, 2);
        w.S += part;
    }
    // The test of C keeps the average from dividing by zero when no rank has a count.
    if (rounding == 2)
        w.S = w.C > 0 ? rounding::halfAwayTolerant(rounding::halfAwayTolerant(w.S / w.C, 2) * w.C, 2) : 0;
    else
        w.S = rounding::halfAwayTolerant(w.S, 2);
    return w;
}

// Moves the current record of ranks. The last three parts go through KeyPart3 so that they match
// the index whatever width the caller's key has.
std::optional<TForm1CalcZarplataMech::RankRow> TForm1CalcZarplataMech::rankRow(dbf::Table& ranks,
                                                                               const PositionKey& key) const
{
    if (!ranks.FindKey({key.tip, KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz)}))
        return std::nullopt;
    RankRow row;
    for (size_t r = 0; r < row.ranks.size(); ++r)
        row.ranks[r] = rankText(ranks, kRanks[r]);
    // Kept as raw bytes because calcMashine compares it with the exact text "0". CalcZarplataMech
    // has already checked that the field exists.
    row.trud4 = ranks.FieldByName("TRUD_4").AsString();
    // DA_NET may be absent; the status is then empty, and with the status filter on the machine
    // passes only if the chosen statuses include the empty text.
    if (const dbf::Field* status = ranks.FindField("DA_NET"))
        row.status = CodePage::fromOem(status->AsString());
    return row;
}

// K1 is already set when the second row turns out to be missing, so the outputs count only when
// the result is true.
bool TForm1CalcZarplataMech::readParams(dbf::Table& ranks, long double& K1, std::array<long double, 10>& k) const
{
    const QByteArray letter = CodePage::toOem(u"К");
    const QByteArray blank = KeyPart3({});
    if (!ranks.FindKey({letter, KeyPart3("1"), blank, blank}))
        return false;
    K1 = WString::StrToFloat(rankText(ranks, "TRUD_4"));
    if (!ranks.FindKey({letter, KeyPart3("2"), blank, blank}))
        return false;
    for (size_t r = 0; r < k.size(); ++r)
        k[r] = WString::StrToFloat(rankText(ranks, kRanks[r]));
    return true;
}

// The order matters: dialogs, opening of files, field checks and the protocol come before
// RunCommand, so each early return leaves the tables as they were. Accepted dialog answers are
// saved to the ini file at once and stay there even if a later step refuses.
int TForm1CalcZarplataMech::CalcZarplataMech(int mode, ImportDialogPort& dialogs, CalculationDialogPort& calcDialogs,
                                             Protocols& protocols)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    CalcState& calcState = PartOf<CalcState>(m_form);
    TForm1& f = m_form;
    m_written = 0;
    if (!state.Base.HasFolders())
        return -1;
    Run run;
    run.mode = mode;
    const bool calc = mode == 1;
    const bool accepted = dialogs.runSelectRayonsDialog(state.Install.PathNB, run.regions);
    // With a single region the run goes on whatever the dialog returned; with several it needs
    // acceptance.
    if (run.regions.empty() || (run.regions.size() > 1 && !accepted))
        return -1;

    const QString& ini = state.IniFileName;
    WIniFile settings;
    settings.ReadInteger(ini, kZpmSection, QStringLiteral("VidOkruglCenaResurs"), run.rounding);
    settings.ReadBool(ini, kZpmSection, QStringLiteral("bCalcOborud"), calcState.CalcParams.bCalcOborud);
    // Check mode skips this dialog: the rounding kind affects only S, and checking uses only the
    // counts.
    if (calc) {
        CalculationDialogPort::CalcParamValues v;
        v.variant = run.rounding;
        v.calcOborud = calcState.CalcParams.bCalcOborud;
        v.moneyUnit = state.MoneyUnitText;
        v.hiPrecision = calcState.CalcParams.CalcUkrupWithHiPrecisionRound;
        if (!calcDialogs.runCalcParamDialog(v))
            return -1;
        // Any answer other than 1 or 2 becomes 0, which CalcWage treats as rounding the sum only.
        run.rounding = v.variant == 1 || v.variant == 2 ? v.variant : 0;
        calcState.CalcParams.bCalcOborud = v.calcOborud;
        calcState.CalcParams.CalcUkrupWithHiPrecisionRound = v.hiPrecision;
        settings.WriteInteger(ini, kZpmSection, QStringLiteral("VidOkruglCenaResurs"), run.rounding);
        settings.WriteBool(ini, kZpmSection, QStringLiteral("bCalcOborud"), calcState.CalcParams.bCalcOborud);
    }

    std::optional<std::vector<PositionKey>> keys;
    {
        ui::BusyCursor busy;
        keys = m_cena.MashineKeys();
    }
    if (!keys)
        return -1;

    ImportDialogPort::ZPMParams p;
    settings.ReadInteger(ini, kDialogSection, QStringLiteral("VidFilter"), p.statusFilter);
    settings.ReadBool(ini, kDialogSection, QStringLiteral("bCalcC3"), p.calcPrice);
    settings.ReadInteger(ini, kDialogSection, QStringLiteral("VidFile"), p.fileChoice);
    settings.ReadString(ini, kDialogSection, QStringLiteral("RzrdFileName"), p.freeFileName);
    settings.ReadBool(ini, kDialogSection, QStringLiteral("bReplaceKolMash"), p.replaceCount);
    p.baseFolder = state.Base.BaseFolder().withSlash();
    p.mode = mode;
    if (!dialogs.runCalcZPMDialog(p))
        return -1;
    settings.WriteInteger(ini, kDialogSection, QStringLiteral("VidFilter"), p.statusFilter);
    settings.WriteBool(ini, kDialogSection, QStringLiteral("bCalcC3"), p.calcPrice);
    settings.WriteInteger(ini, kDialogSection, QStringLiteral("VidFile"), p.fileChoice);
    settings.WriteString(ini, kDialogSection, QStringLiteral("RzrdFileName"), p.freeFileName);
    settings.WriteBool(ini, kDialogSection, QStringLiteral("bReplaceKolMash"), p.replaceCount);
    run.statusFilter = p.statusFilter != 0;
    run.statuses = p.statuses;
    run.calcPrice = p.calcPrice;
    run.replaceCount = p.replaceCount;

    const bool roundFirst = ui::messageBox(kRoundQuestion, ui::applicationTitle(), ui::MsgButtons::YesNo,
                                           ui::MsgIcon::Question, 1, true) == ui::MsgResult::Yes;

    // Only choice 1 takes the free file; any other value means the table of the base.
    const QString rankFile = p.fileChoice == 1 ? p.freeFileName : p.baseFileName;
    // rankRow and readParams search by these four parts, so the index expression must keep this
    // order.
    WDbfFile::TablePtr ranks;
    if (!WDbfFile().OpenEx(ranks, rankFile, 1, true,
                           {{QStringLiteral("TSTP_IND"), QStringLiteral("TIP+SBOR+TABL+POZ"), {}}},
                           QStringLiteral("TSTP_IND")))
        return -1;
    const QString rankPath = QDir::toNativeSeparators(StoredPath::resolve(rankFile));
    if (!ranks->FindField("TRUD_4")) {
        refuse(kNoTrud4 + rankPath);
        return -1;
    }
    // Only calculate mode writes prices, so checking works without these fields. The other three
    // are needed only when the machine-hour price is recomputed after the wage.
    if (calc) {
        const QString tail = QStringLiteral("Зарплата механизаторов не рассчитана.");
        const QString missing = run.calcPrice ? m_cena.MissingField(run.regions, {"C4_X", "C3_X", "NR_X", "SP_X"}, tail)
                                              : m_cena.MissingField(run.regions, {"C4_X"}, tail);
        if (!missing.isEmpty()) {
            refuse(missing);
            return -1;
        }
    }
    // Needed only for replacing the number of machinists. Opening them here, not at the first
    // machine, turns a failure into a refusal before anything is written.
    WDbfFile::TablePtr positions;
    if (calc && run.replaceCount) {
        OpenBase::Options options;
        options.index = QStringLiteral("TSTPR_IND");
        if (!OpenBase::OpenFile(positions, state.Base.File(schema::TableId::OPoz).str(), options))
            return -1;
        m_rows.emplace(f);
        if (!m_rows->Open())
            return -1;
    }

    const QString protocolPath = state.ProgramFolder + QStringLiteral("Kalmora/protocol_zpm.txt");
    QDir().mkpath(QFileInfo(protocolPath).path());
    QFile protocol(protocolPath);
    // Truncate discards the previous protocol, so the file holds the last run only.
    if (!protocol.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        refuse(QStringLiteral("Ошибка при создании файла: ") + QDir::toNativeSeparators(protocolPath));
        return -1;
    }
    protocol.write(CodePage::toAnsi(kHeading + rankPath) + "\r\n\r\n");

    long double K1 = 0;
    const bool params = readParams(*ranks, K1, run.k);
    // The rate is read with the region made current, hence the scope inside the loop. Example: a
    // price of 100.25 and K1 = 1.15 give 115.2875, or 115.29 when the user chose to round the
    // first rank.
    for (const RegionState::sRayon& r : run.regions) {
        const prices::CurRayonScope scope(f, r);
        const long double B = TForm1TarifGrid(f).GetCenaTarifZ0_0001() * K1;
        run.B.push_back(roundFirst ? rounding::halfAwayTolerant(B, 2) : B);
    }
    run.lines.resize(run.regions.size());
    if (dbf::Table* x = TForm1Normativ(f).PriceTable('x'))
        run.hasTrud4 = x->FindField("TRUD_4") != nullptr;

    bool finished = false;
    QStringList checked;
    bool done = false;
    {
        ui::BusyCursor busy;
        std::unique_ptr<ui::Feedback> feedback = ui::progress().begin(calc ? kCaption : kCheckCaption);
        const auto work = [&] {
            // Without both parameter rows there are no coefficients to calculate with, so an empty
            // key list is passed: no machine is processed and only checkRanks below adds lines.
            finished = calcRayons(run, params ? *keys : std::vector<PositionKey>(), *ranks, positions.get(), *feedback);
            if (!finished)
                return;
            // Opened separately because positions is null unless counts are being replaced.
            WDbfFile::TablePtr all;
            OpenBase::Options options;
            options.index = QStringLiteral("TSTPR_IND");
            if (OpenBase::OpenFile(all, state.Base.File(schema::TableId::OPoz).str(), options))
                checked = checkRanks(*ranks, *all);
        };
        // The check runs under Writes::UserFiles, as its only output is the protocol.
        done = calc ? RunCommand(f, kCaption, work) : RunCommand(f, kCheckCaption, Writes::UserFiles, work);
    }
    if (!done) {
        protocol.close();
        return -1;
    }
    int lines = 0;
    // One counter serves all regions and the checkRanks lines, so numbering does not restart, and
    // its final value is the method's result.
    auto write = [&](const QString& line) {
        protocol.write(CodePage::toAnsi(QString::number(++lines) + QStringLiteral(": ") + line) + "\r\n");
    };
    for (const QStringList& region : run.lines)
        for (const QString& line : region)
            write(line);
    for (const QString& line : checked)
        write(line);
    protocol.close();
    if (m_written > 0)
        ++state.ChangeCount;
    // After a cancel the lines found so far are still in the file and in the result, but the
    // protocol is not opened.
    if (finished && lines > 0)
        protocols.ViewProtocolFile(protocolPath);
    return lines;
}

// Cancelling is tested only between machines, so a machine once started gets its wage, price and
// count together.
bool TForm1CalcZarplataMech::calcRayons(Run& run, const std::vector<PositionKey>& keys, dbf::Table& ranks,
                                        dbf::Table* positions, ui::Feedback& feedback)
{
    const qint64 m = qint64(keys.size());
    feedback.setRange(m);
    ui::PercentSteps steps(feedback, m);
    for (qint64 k = 0; k < m; ++k) {
        if (!steps.at(k))
            return false;
        calcMashine(run, keys[size_t(k)], ranks, positions);
    }
    feedback.setValue(m);
    return true;
}

// Compares the rank counts with the base for each region, collects the regions that may be
// written, then posts their wages in one edit. Price and count follow, in that order.
void TForm1CalcZarplataMech::calcMashine(Run& run, const PositionKey& key, dbf::Table& ranks, dbf::Table* positions)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    TForm1& f = m_form;
    const size_t n = run.regions.size();
    QString kod;
    // The code text is built on first use, since most paths without a finding never need it.
    auto code = [&]() -> const QString& {
        if (kod.isEmpty())
            kod = TForm1KodNormativa(f).MakeKodNormativa(key);
        return kod;
    };
    // Whether the machine reads in each region, and its number of machinists.
    std::vector<bool> read(n);
    long double trud4 = 0;
    // The value is cleared first so that a machine that cannot be read does not show the count of
    // the one before. trud4 ends up with the count from the last region that could be read.
    auto readMashine = [&] {
        m_read.Values[9] = 0;
        m_reader.ReadNormativRayons(key, TForm1Normativ::Depth::Prices, run.regions, [&](size_t i, int result) {
            read[i] = result == 1;
            if (read[i])
                trud4 = m_read.Values[9];
        });
    };

    const std::optional<RankRow> row = rankRow(ranks, key);
    // This comes before the status filter, so a machine without a row is reported whatever
    // statuses were chosen, but only if the base gives it machinists.
    if (!row) {
        readMashine();
        for (size_t i = 0; i < n; ++i)
            if (read[i] && std::fabs(trud4) > 1e-7L)
                run.lines[i] << QStringLiteral("Код %1 отсутствует в таблице разрядов машинистов, при этом количество "
                                               "машинистов в НБ (TRUD_4) = %2")
                                    .arg(code(), printed(trud4));
        return;
    }
    if (run.statusFilter && !run.statuses.contains(row->status))
        return;
    // A rate of 0 is enough here: only C and anyGiven are used, and neither depends on B.
    const Wage given = CalcWage(row->ranks, 0, run.k, run.rounding);
    // Blank ranks are accepted only beside a TRUD_4 of exactly "0", which states that the machine
    // has no machinists; it then goes on with C = 0. Otherwise each region gets the line and
    // nothing is written.
    if (!given.anyGiven && row->trud4 != "0") {
        for (size_t i = 0; i < n; ++i)
            run.lines[i] << QStringLiteral("Код %1 не рассчитан в таблице разрядов машинистов").arg(code());
        return;
    }
    readMashine();

    const bool calc = run.mode == 1;
    dbf::Table* table = calc ? TForm1Normativ(f).PriceTable('x') : nullptr;
    // In check mode table is null, so found is false, written stays empty and the method ends
    // before any edit.
    const bool found = table && table->Active() && table->FindKey({UpperLetter(key.tip), key.sbor, key.tabl, key.poz});
    std::vector<size_t> written;
    for (size_t i = 0; i < n; ++i) {
        // Example: the ranks give 1 + 0.5 = 1.5 and the base has 2. Without replacement every
        // region that reads gets the line and keeps its old wage. With replacement and a TRUD_4
        // field, the first region written sets trud4 to 1.5, so later regions agree and stay
        // silent.
        if (read[i] && std::fabs(given.C - trud4) > 1e-7L) {
            run.lines[i] << QStringLiteral("У кода %1 не совпадают TRUD_4 в таблице разрядов машинистов и НБ (%2 и %3)")
                                .arg(code(), printed(given.C), printed(trud4));
            if (!run.replaceCount)
                continue;
        }
        if (!found)
            continue;
        written.push_back(i);
        // The count written is what later regions read.
        if (run.replaceCount && run.hasTrud4)
            trud4 = given.C;
    }
    if (written.empty())
        return;

    const TForm1CenaWriter writer(f);
    std::vector<std::pair<dbf::Field*, QByteArray>> items;
    std::vector<RegionState::sRayon> regions;
    // i indexes run.regions and run.B alike, so each field gets the wage of its own region. The
    // values are packed before Edit, which leaves only assignments between Edit and the post.
    for (size_t i : written) {
        const RegionState::sRayon& r = run.regions[i];
        dbf::Field& field = table->FieldByName(QLatin1String(prices::RegionFieldName(r, "C4_X")));
        items.emplace_back(&field, writer.PackedNumber(field, CalcWage(row->ranks, run.B[i], run.k, run.rounding).S));
        regions.push_back(r);
    }
    table->Edit();
    for (const auto& [field, bytes] : items)
        field->SetAsString(bytes);
    PostOrCancel(*table);
    // Counts machines, not regions: one post covers all the regions of the row.
    ++m_written;
    // Must follow the post, because the machine-hour price is built on the wage just stored. Only
    // the regions written above are passed, so skipped ones keep their price.
    if (run.calcPrice)
        m_cena.CalcCenaMashine(key, regions);
    // WriteTrud4Mashine expects positions on the machine's first row; if that row is not found the
    // count is left alone, while the wage already posted stays.
    if (run.replaceCount && positions) {
        if (!positions->FindKey({key.tip, key.sbor, key.tabl, key.poz, state.RowLetterFirst}))
            return;
        WriteTrud4Mashine(*positions, key, given.C);
    }
}

void TForm1CalcZarplataMech::WriteTrud4Mashine(dbf::Table& positions, const PositionKey& key, long double count)
{
    TForm1& f = m_form;
    dbf::Table* table = TForm1Normativ(f).PriceTable('x');
    // The row is looked up again here, so the method does not depend on where earlier calls left
    // the price table.
    if (table && table->Active() && table->FindKey({UpperLetter(key.tip), key.sbor, key.tabl, key.poz})) {
        if (dbf::Field* trud4 = table->FindField("TRUD_4")) {
            table->Edit();
            trud4->SetAsString(TForm1CenaWriter(f).PackedNumber(*trud4, count));
            PostOrCancel(*table);
        }
    }
    const MachinistLabour labour = MachinistLabour::Of(f);
    // CalcZarplataMech opens the rows before its run; this covers a direct call of this public
    // method.
    if (!m_rows) {
        m_rows.emplace(f);
        if (!m_rows->Open())
            return;
    }
    const std::vector<PositionRecords::RV> rows = m_rows->Read(key, false);
    const auto row = std::find_if(rows.begin(), rows.end(), &MachinistLabour::Is);
    // No machinists means no resource row: an existing one is deleted, and without one there is
    // nothing to do.
    if (std::fabs(count) < 1e-10L) {
        if (row != rows.end() && !labour.key.IsEmpty())
            TForm1RabochieRazryad(f, m_view).DeleteResursFromNorma(positions, labour.key, false);
        return;
    }
    const QString text = WString::FloatToStr(count);
    // An existing row is changed in place, addressed by its own key parts and row number, so no
    // second machinists' row appears.
    if (row != rows.end()) {
        TForm1ResursWriter(f, m_view).WriteRashResursaAt(key, {row->TIP, row->SBOR, row->TABL, row->POZ}, text,
                                                         row->Row);
    } else if (labour.inBase) {
        TForm1ResursWriter::NewResurs r;
        r.key = labour.key;
        r.rash = text;
        r.kei = labour.kei;
        QByteArray idRes;
        TForm1ResursWriter(f, m_view).WriteResursParty(positions, r, idRes);
    }
}

// Goes through the whole table of ranks, regardless of the status filter and of the machines
// processed, and so finds rows that calcMashine, which starts from the base, never meets.
QStringList TForm1CalcZarplataMech::checkRanks(dbf::Table& ranks, dbf::Table& positions) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    QStringList lines;
    const QByteArray letter = CodePage::toOem(u"К");
    const dbf::Field& tip = ranks.FieldByName("TIP");
    const dbf::Field& sbor = ranks.FieldByName("SBOR");
    const dbf::Field& tabl = ranks.FieldByName("TABL");
    const dbf::Field& poz = ranks.FieldByName("POZ");
    for (ranks.First(); !ranks.Eof(); ranks.Next()) {
        const PositionKey key(tip.AsString(), KeyPart3(sbor.AsString()), KeyPart3(tabl.AsString()),
                              KeyPart3(poz.AsString()));
        // The two coefficient rows are not machines and would otherwise be reported as missing. A
        // К/1 row whose TABL or POZ is filled is still checked.
        const bool parameters = key.tip == letter && (key.sbor == KeyPart3("1") || key.sbor == KeyPart3("2")) &&
                                key.tabl.trimmed().isEmpty() && key.poz.trimmed().isEmpty();
        if (parameters || positions.FindKey({key.tip, key.sbor, key.tabl, key.poz, state.RowLetterFirst}))
            continue;
        lines << QStringLiteral("Код %1 отсутствует в номенклатуре НБ")
                     .arg(TForm1KodNormativa(m_form).MakeKodNormativa(key));
    }
    return lines;
}
