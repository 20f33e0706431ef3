/*
 * Carries out the editor's mass changes to the price files: overhead and profit for a whole
 * resource kind, and the code of a fuel or energy line for all machines. Each command collects and
 * checks its input first, then walks the table inside one RunCommand and posts the rows whose
 * bytes would really differ. The public entry points talk to the user and hand over to the Write
 * methods, which open the file themselves and return whether the run succeeded. They share
 * m_written, m_count and m_done, which are reset at the start of a run and hold its result
 * afterwards, and ChangeCount of the main window grows by one for a run that posted something.
 */
#include "editor/TAddResursBulk.h"

#include "core/Rounding.h"
#include "editor/TAddResursCalc.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "core/CcExc.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "core/TypedNumber.h"
#include "core/WDbfFile.h"
#include "core/WEdIzm.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/NormaPricing.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1PozNames.h"
#include "regions/model/RayonFields.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"
#include "schema/Schema.h"
#include "undo/RunCommand.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {

// The stem starts the field names of a line (stem BENZ gives BENZ_KOD, BENZ_KEI, BENZ_RASH and,
// per region, BENZ_X); the word goes into the messages.
struct FuelLine {
    const char* stem;
    const char* word;
};
// The order is the numbering of the lines: FuelStem and FuelWord read entry line - 1, so moving an
// entry makes a line number write to other fields.
constexpr FuelLine kFuel[TAddResursBulk::kFuelLines] = {{"BENZ", "бензина"},
                                                        {"DT", "диз. топлива"},
                                                        {"ELECT", "электроэнергии"},
                                                        {"AIR", "сжатого воздуха"},
                                                        {"HYDRA", "гидравл. жидкости"}};

using RowChanges = std::vector<std::pair<int, QByteArray>>;

// The field holds the bytes (both padded with blanks to its width).
bool holds(const dbf::Field& f, QByteArrayView bytes)
{
    // Only the new bytes are cut and stripped below, so the match relies on Bytes() giving the
    // stored value without its trailing blanks.
    QByteArrayView stored = f.Bytes();
    // Bytes beyond the field width could not be stored, so they must not count as a difference.
    bytes = bytes.first(std::min<qsizetype>(bytes.size(), f.Size()));
    while (bytes.endsWith(' '))
        bytes.chop(1);
    return stored == bytes;
}

// One post with every change, unless the row holds them all already.
bool writeRow(dbf::Table& t, const RowChanges& changes)
{
    bool differs = false;
    for (const auto& [field, bytes] : changes)
        differs = differs || !holds(*t.Fields(field), bytes);
    // Returning before Edit keeps an unchanged row from being posted and from being counted in
    // m_written. An empty list of changes ends here too, as when no chosen region has the fields.
    if (!differs)
        return false;
    t.Edit();
    for (const auto& [field, bytes] : changes)
        t.Fields(field)->SetAsString(bytes);
    PostOrCancel(t);
    return true;
}

// The letters are those of NrSpFileKind, plus 'c' for the materials file the fuel run reads prices
// from. Any other value also ends at ZPozC, so a caller has to sort out the 0 of NrSpFileKind
// before it asks for a path.
schema::TableId priceFileId(char kind)
{
    switch (kind) {
    case 'x':
        return schema::TableId::ZPozX;
    case 't':
        return schema::TableId::ZPozT;
    case 'u':
        return schema::TableId::ZPozU;
    default:
        return schema::TableId::ZPozC;
    }
}

QByteArray keyField(dbf::Table& t, const char* name)
{
    return t.FieldByName(QLatin1String(name)).AsString();
}

} // namespace

// The pricing may be null: only the run from labour needs it, and that run then refuses to start.
// The form is kept by reference and has to outlive this object.
TAddResursBulk::TAddResursBulk(TForm1& form, QString caption, NormaPricing* pricing)
    : m_form(form), m_caption(std::move(caption)), m_pricing(pricing)
{
}

QString TAddResursBulk::filePath(char kind) const
{
    return PartOf<MainWindowState>(m_form).Base.File(priceFileId(kind)).str();
}

// The tests run in this order and the first that matches decides. 0 means the code belongs to none
// of the three files, and the caller then writes nothing.
char TAddResursBulk::NrSpFileKind(const QString& kod)
{
    if (WResurs::IsMashina(kod))
        return 'x';
    if (WResurs::IsKodT(kod))
        return 't';
    if (WResurs::IsKodU(kod))
        return 'u';
    return 0;
}

// Two dialogs come first, the percentages and then the regions; leaving either one returns false
// with nothing written. True means the run went through, even if no row needed a change.
bool TAddResursBulk::InputProcentNRSP(BulkDialogPort& dialogs, int kind, long double procent, bool exclude,
                                      const QString& kod)
{
    BulkDialogPort::ProcentNRSP values;
    values.Kind = kind;
    values.Procent = WString::FloatToStr(procent);
    values.Kod = kod.trimmed();
    values.Exclude = exclude;
    if (!dialogs.runInputProcentNRSP(values))
        return false;
    // The percentages stay as the typed text here, because the check needs the width of the target
    // field, which is known only once the table is open.
    NrSpRun run;
    run.Kind = kind;
    run.Exclude = exclude;
    run.Scope = values.Scope;
    run.Context = values.Context;
    run.Procent = values.Procent1;
    run.Procent2 = values.Procent2;

    // Only an accepted choice runs (a single region is accepted by itself).
    BulkDialogPort::SelectRayons regions;
    regions.Code = PartOf<RegionState>(m_form).CurRayon.RAYON;
    if (!dialogs.runSelectRayons(regions) || regions.Chosen.empty())
        return false;
    const char fileKind = NrSpFileKind(values.Kod);
    if (!fileKind)
        return false;
    if (!WriteProcentNRSP(fileKind, run, regions.Chosen))
        return false;
    ui::messageBox(QStringLiteral("Выполнение команды закончено.\nДля корректного ценообразования укрупненных "
                                  "нормативов необходимо закрыть соответствующие сборники."),
                   m_caption, ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    return true;
}

bool TAddResursBulk::WriteProcentNRSP(char fileKind, const NrSpRun& run,
                                      const std::vector<RegionState::sRayon>& regions)
{
    // Reset before the first refusal, so a run that stops early does not show the count of the run
    // before it.
    m_written = 0;
    if (run.Kind != Overhead && run.Kind != Profit && run.Kind != FromLabour)
        return false;
    // Machines have no overhead and profit from labour.
    if (run.Kind == FromLabour && fileKind == 'x')
        return false;
    ui::BusyCursor busy;
    WDbfFile file;
    WDbfFile::TablePtr t;
    if (!file.Open(t, filePath(fileKind), 1))
        return false;
    // The run from labour computes different values for each row, so it cannot use the single plan
    // made below. It borrows the open table, which is closed here whatever it returns.
    if (run.Kind == FromLabour) {
        const bool ok = WriteNRSPFromTrud(run, regions, *t);
        file.Close(t);
        return ok;
    }

    // The same bytes go into every row: planned once. A typed percentage
    // the field refuses stops the run before anything is written.
    const TForm1CenaWriter writer(m_form);
    const bool overhead = run.Kind == Overhead;
    QList<std::pair<QByteArray, QString>> planned;
    // Machines have just the percentage to write, whether it is set or excluded. For the other
    // kinds an exclusion blanks the percentage and the amount and puts 1 into the coefficient.
    const bool typed = fileKind == 'x' || !run.Exclude;
    if (typed) {
        const char* component =
            fileKind == 'x' ? (overhead ? "NR_PRC_X" : "SP_PRC_X") : (overhead ? "NR_PRC_R" : "SP_PRC_R");
        planned = {{component, QString()}};
    } else {
        planned = {{overhead ? "NR_PRC_R" : "SP_PRC_R", QString()},
                   {overhead ? "NR_R" : "SP_R", QString()},
                   {overhead ? "NR_KF_R" : "SP_KF_R", WString::FloatToStr(1)}};
    }
    RowChanges changes;
    // All field texts are made before RunCommand starts, so a refused number leaves no row changed
    // and only the table to close.
    try {
        for (const RegionState::sRayon& region : regions)
            for (const auto& [component, value] : planned) {
                // A region without a name for the component, or a table without that field, is
                // passed over while the other regions are still written.
                const QByteArray name = prices::RegionFieldName(region, component);
                const dbf::Field* f = name.isEmpty() ? nullptr : t->FindField(QLatin1String(name));
                if (!f)
                    continue;
                QString text = value;
                // For a machine with Exclude set the text stays empty, which clears its
                // percentage. Otherwise the number is checked against the width of this region's
                // field.
                if (typed && !run.Exclude)
                    text = StoredProcent(run.Procent, overhead, f->Size());
                changes.emplace_back(f->Index(), writer.MakeFieldText(*t, QLatin1String(name), text, true));
            }
    } catch (const ETypedNumber& e) {
        file.Close(t);
        ui::messageBox(e.Message(), m_caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }

    const TForm1KodNormativa kody(m_form);
    qint64 written = 0;
    const bool ok = RunCommand(
        m_form, m_stepName.isEmpty() ? m_caption : m_stepName,
        [&] {
            for (t->First(); !t->Eof(); t->Next()) {
                // Scope 1 keeps the rows whose full code contains the typed context, upper and
                // lower case being distinct; with another scope every row is taken.
                if (run.Scope == 1) {
                    const QString code = kody.MakeKodNormativa(
                        {keyField(*t, "TIP"), keyField(*t, "SBOR"), keyField(*t, "TABL"), keyField(*t, "POZ")});
                    if (!code.contains(run.Context, Qt::CaseSensitive))
                        continue;
                }
                if (writeRow(*t, changes))
                    ++written;
            }
        },
        CommandOptions().WithBoxCaption(m_caption));
    // Closed before the result is looked at, so that a failed command does not leave the file
    // open.
    file.Close(t);
    if (!ok)
        return false;
    m_written = written;
    if (written > 0)
        ++PartOf<MainWindowState>(m_form).ChangeCount;
    return true;
}

// Goes through the table once per region, so a row changed in two regions counts twice in
// m_written. The caller opens and closes the table.
bool TAddResursBulk::WriteNRSPFromTrud(const NrSpRun& run, const std::vector<RegionState::sRayon>& regions,
                                       dbf::Table& t)
{
    // Without the calculation nothing is priced.
    NormaPricing* pricing = m_pricing;
    if (!pricing)
        return false;
    // In this mode the first typed value is an amount of overhead per unit of labour, not a
    // percentage; the second is the profit in percent.
    const long double wage = TAddResursCalc::ReadNumber(run.Procent);
    const long double profitNorm = TAddResursCalc::ReadNumber(run.Procent2);
    const TForm1KodNormativa kody(m_form);
    const TForm1CenaWriter writer(m_form);
    qint64 written = 0;
    const bool ok = RunCommand(
        m_form, m_stepName.isEmpty() ? m_caption : m_stepName,
        [&] {
            for (const RegionState::sRayon& region : regions) {
                // CalcTrudNormy is given no region, so the region has to be made current for the
                // whole pass; without this the amounts of one region would land in the fields of
                // another.
                const prices::CurRayonScope scope(m_form, region);
                for (t.First(); !t.Eof(); t.Next()) {
                    const PositionKey key(keyField(t, "TIP"), keyField(t, "SBOR"), keyField(t, "TABL"),
                                          keyField(t, "POZ"));
                    if (run.Scope == 1 && !kody.MakeKodNormativa(key).contains(run.Context, Qt::CaseSensitive))
                        continue;
                    NormaPricing::TrudNormy trud;
                    // A false result and a CcExc are treated alike: the row keeps its values and
                    // the run goes on with the next norm.
                    try {
                        if (!pricing->CalcTrudNormy(key, trud))
                            continue;
                    } catch (const CcExc&) {
                        continue; // a norm the engine cannot price is skipped
                    }
                    // With labour 10 and 2, a wage of 50, c2 = 1000, c3 = 400 and a profit norm of
                    // 8, the overhead is 12 * 50 = 600 and the profit (1000 + 400 + 600) * 8 *
                    // 0.01 = 160.
                    const long double nr = (trud.trud + trud.trudMash) * wage;
                    const long double sp = (trud.c2 + trud.c3 + nr) * profitNorm * 0.01L;
                    RowChanges changes;
                    // The percentages are written as 0 together with the amounts, so an old
                    // percentage does not stay beside an amount it did not produce.
                    for (const auto& [component, value] :
                         {std::pair{"NR_R", nr}, {"NR_PRC_R", 0.0L}, {"SP_R", sp}, {"SP_PRC_R", 0.0L}}) {
                        const QByteArray name = prices::RegionFieldName(region, component);
                        const dbf::Field* f = name.isEmpty() ? nullptr : t.FindField(QLatin1String(name));
                        if (f)
                            changes.emplace_back(f->Index(), writer.MakeFieldText(t, QLatin1String(name),
                                                                                  WString::FloatToStr(value), true));
                    }
                    if (writeRow(t, changes))
                        ++written;
                }
            }
        },
        CommandOptions().WithBoxCaption(m_caption));
    if (!ok)
        return false;
    m_written = written;
    if (written > 0)
        ++PartOf<MainWindowState>(m_form).ChangeCount;
    return true;
}

// Turns the typed text into the text to store, in two steps: Value reads the number under the rule
// for this width, then Check tests its normal form. The caption is the name the refusal shows to
// the user.
QString TAddResursBulk::StoredProcent(const QString& typed, bool overhead, int width)
{
    TypedNumber rule =
        TypedNumber::Packed(overhead ? QStringLiteral("Процент НР") : QStringLiteral("Процент СП"), width);
    const long double value = rule.Value(typed);
    // Stored as the percentage commands store numbers: 0 blank.
    rule.empty = true;
    return rule.Check(WString::FloatToStr(value));
}

// Lines count from 1: 1 gives BENZ, 3 gives ELECT. A number outside the table gives an empty stem,
// which the callers take as the sign to refuse the line.
QByteArray TAddResursBulk::FuelStem(int line)
{
    return line >= 1 && line <= kFuelLines ? QByteArray(kFuel[line - 1].stem) : QByteArray();
}

QString TAddResursBulk::FuelWord(int line)
{
    return line >= 1 && line <= kFuelLines ? QString::fromUtf8(kFuel[line - 1].word) : QString();
}

// Returns 1 only when the run reached the last machine. A refusal, a failure and a cancelled run
// all give 0, although the cancelled run keeps the rows it has already posted.
int TAddResursBulk::AddKodToAllMashine(int line, const QString& typed)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (FuelStem(line).isEmpty())
        return 0;
    const QString code = TAddResursCalc::PrepareKod(typed);
    if (ui::messageBox(QStringLiteral("Внести текущий код ") + FuelWord(line) + u' ' + code +
                           QStringLiteral(" по всем машинам?"),
                       m_caption, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return 0;
    // A bad code is refused before anything is written.
    ClGetKod::Parts parts;
    // The letter of the base decides how the code is parsed; a base without a type is read as 'G'.
    const char kind = state.Install.TipNB.isEmpty() ? 'G' : state.Install.TipNB.at(0).toLatin1();
    if (code.isEmpty() || !TForm1KodNormativa(m_form).ParseKod(code, kind, true, parts))
        return 0;
    bool found = false;
    // The tag is switched just for this search. When the positions table is missing or closed,
    // found stays false and the user gets the same message as for an unknown resource.
    if (dbf::Table* positions = state.O_POZ_Table2.get(); positions && positions->Active()) {
        TagScope tag(*positions, QStringLiteral("TSTPR_IND"));
        found = TForm1PozNames(m_form).FindPozInOPoz2({UpperLetter(parts.tip), parts.sbor, parts.tabl, parts.poz});
    }
    if (!found) {
        ui::messageBox(QStringLiteral("Ресурс %1 не найден в нормативной базе!").arg(code), m_caption,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return 0;
    }
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(m_form).GetRayonList();
    if (regions.empty())
        return 0;
    std::unique_ptr<ui::Feedback> progress =
        ui::progress().begin(QStringLiteral("Внесение кода ") + FuelWord(line) + QStringLiteral(" по всем машинам"));
    const RunResult result = WriteKodToAllMashine(line, code, &parts, regions, *progress);
    // The progress is ended before the message box below can open.
    progress.reset();
    if (result == RunResult::Cancelled)
        ui::messageBox(QStringLiteral("Операция прервана. Код внесен в %1 из %2 машин.").arg(m_done).arg(m_count),
                       m_caption, ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    return result == RunResult::Done ? 1 : 0;
}

// Passes no parts, so the run blanks the code field and leaves the costs of the machines as they
// are.
int TAddResursBulk::ClearKodInAllMashine(int line)
{
    if (FuelStem(line).isEmpty())
        return 0;
    if (ui::messageBox(QStringLiteral("Очистить код ") + FuelWord(line) + QStringLiteral(" по всем машинам?"),
                       m_caption, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) != ui::MsgResult::Yes)
        return 0;
    const std::vector<RegionState::sRayon> regions = TForm1Rayon(m_form).GetRayonList();
    if (regions.empty())
        return 0;
    ui::SilentFeedback feedback;
    return WriteKodToAllMashine(line, QString(), nullptr, regions, feedback) == RunResult::Done ? 1 : 0;
}

// Writes the code into each machine and, when parts are given, the cost of the line for each
// region: price * consumption * unit factor, rounded to two places. A consumption of 3250 with
// factor 0.001 becomes 3.25, and at a price of 45.37 the cost is 147.4525, stored as 147.45.
TAddResursBulk::RunResult TAddResursBulk::WriteKodToAllMashine(int line, const QString& code,
                                                               const ClGetKod::Parts* parts,
                                                               const std::vector<RegionState::sRayon>& regions,
                                                               ui::Feedback& feedback)
{
    m_written = 0;
    m_count = 0;
    m_done = 0;
    const QByteArray stem = FuelStem(line);
    if (stem.isEmpty())
        return RunResult::Failed;
    ui::BusyCursor busy;
    WDbfFile file;
    WDbfFile::TablePtr t;
    if (!file.Open(t, filePath('x'), 1))
        return RunResult::Failed;
    const dbf::Field* kodField = t->FindField(QLatin1String(stem + "_KOD"));
    const QString keiName = QLatin1String(stem + "_KEI"), rashName = QLatin1String(stem + "_RASH");
    const bool hasKei = t->FindField(keiName), hasRash = t->FindField(rashName);

    // The supplying resource: its unit, and its price read once per region.
    QString resursUnit;
    // Both lists run parallel to regions, so index r means the same region in all three. A null
    // cost field marks a region that the row loop skips.
    std::vector<long double> price(regions.size(), 0);
    std::vector<const dbf::Field*> costField(regions.size(), nullptr);
    if (parts) {
        resursUnit = TForm1PozNames(m_form).GetEdIzmPoz({parts->tip, parts->sbor, parts->tabl, parts->poz});
        WDbfFile::TablePtr materials;
        OpenBase::Options options;
        options.index = QStringLiteral("TSTP_IND");
        options.showError = 0;
        // If the file does not open or the key is not in it, the prices stay 0 and the costs are
        // computed from 0.
        const bool found = OpenBase::OpenFile(materials, filePath('c'), options) &&
                           materials->FindKey({UpperLetter(parts->tip), parts->sbor, parts->tabl, parts->poz});
        const TForm1Normativ reader(m_form);
        for (size_t r = 0; r < regions.size(); ++r) {
            const QByteArray c5 = prices::RegionFieldName(regions[r], "C5_R");
            if (found && !c5.isEmpty() && materials->FindField(QLatin1String(c5)))
                price[r] = reader.ReadFloatField(*materials, QLatin1String(c5), true);
            const QByteArray x = prices::RegionFieldName(regions[r], stem + "_X");
            costField[r] = x.isEmpty() ? nullptr : t->FindField(QLatin1String(x));
        }
        if (materials)
            WDbfFile().Close(materials);
    }

    const TForm1CenaWriter writer(m_form);
    const TForm1Normativ reader(m_form);
    const QByteArray kodBytes = CodePage::toOem(code);
    // Many machines share a unit and a cost, so the unit lookup and the packing are done once per
    // distinct value and remembered for the rest of the run.
    QHash<QByteArray, long double> factorOfKei; // 0: no conversion
    QHash<QString, QByteArray> packedOf;        // width and cost text -> field bytes
    bool cancelled = false;
    qint64 written = 0;
    m_count = t->RecordCount();
    feedback.setRange(m_count);
    const bool ok = RunCommand(
        m_form, m_stepName.isEmpty() ? m_caption : m_stepName,
        [&] {
            RowChanges changes;
            for (t->First(); !t->Eof(); t->Next()) {
                changes.clear();
                if (kodField)
                    changes.emplace_back(kodField->Index(), kodBytes);
                if (parts) {
                    long double rash = hasRash ? reader.ReadFloatField(*t, rashName, true) : 0;
                    const QByteArray kei = hasKei ? t->FieldByName(keiName).AsString() : QByteArray();
                    auto known = factorOfKei.constFind(kei);
                    if (known == factorOfKei.constEnd()) {
                        long double factor = 1;
                        const QString unit =
                            hasKei ? WEdIzm::GetEdIzmName(PartOf<MainWindowState>(m_form).ED_IZM_Table.get(), kei)
                                   : QString();
                        // A failed conversion is remembered as 0, so it is not tried again for the
                        // next row with this KEI. The consumption of such rows is then used
                        // unscaled.
                        if (!TAddResursCalc::GetUnitFactor(unit, resursUnit, factor))
                            factor = 0;
                        known = factorOfKei.insert(kei, factor);
                    }
                    if (*known != 0)
                        rash *= *known;
                    for (size_t r = 0; r < regions.size(); ++r) {
                        const dbf::Field* f = costField[r];
                        if (!f)
                            continue;
                        const QString text = WString::FloatToStr(rounding::halfAwayTolerant(price[r] * rash, 2));
                        // The width belongs to the key because the same cost can pack into
                        // different bytes in fields of different width; a field of 12 gives a key
                        // like 12|147.45.
                        const QString key = QString::number(f->Size()) + u'|' + text;
                        auto bytes = packedOf.constFind(key);
                        if (bytes == packedOf.constEnd())
                            bytes = packedOf.insert(key, writer.PackFieldText(text, 2 * f->Size()));
                        changes.emplace_back(f->Index(), *bytes);
                    }
                }
                if (writeRow(*t, changes))
                    ++written;
                // Counts every machine passed, changed or not, so m_done can be larger than
                // m_written; the message about an interrupted run shows m_done.
                feedback.setValue(++m_done);
                // Asked after the post, so a row is either finished or untouched. Leaving by break
                // lets RunCommand end normally, which keeps the rows done so far and still counts
                // them as a change.
                if (feedback.isCanceled()) {
                    cancelled = true;
                    break;
                }
            }
        },
        CommandOptions().WithBoxCaption(m_caption));
    file.Close(t);
    if (!ok)
        return RunResult::Failed;
    m_written = written;
    if (written > 0)
        ++PartOf<MainWindowState>(m_form).ChangeCount;
    return cancelled ? RunResult::Cancelled : RunResult::Done;
}
