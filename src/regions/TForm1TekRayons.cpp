/*
 * Adds regions for current prices to the base by cloning regions it already has. Two commands work
 * automatically: run asks the period, PlanTekRayons chooses the codes, and AddTekRayons writes.
 * The third takes rows typed in a dialog and writes them through CloneRayonForTekCena; the period,
 * name, code and check helpers serve such rows. Both routes make the change inside RunRayonChange
 * in the same order: region rows, then price fields, then, if the user agreed, the calculations.
 * The region list is only read here, so codes chosen along the way must be added to the taken set
 * by hand.
 */
#include "regions/TForm1TekRayons.h"

#include "core/TypedNumber.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Restructure.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "regions/RegionsDialogPort.h"
#include "regions/TForm1AddRayons.h"
#include "regions/model/RayonFields.h"
#include "schema/Schema.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

constexpr int kPeriodWidth = 30;
// The forty codes and the "T" one: a region more never gets a code.
constexpr int kMostZones = 42;
// Regions a base may hold after the clone command.
constexpr int kMostRayons = 50;

// 0 when the file has no RAYON field; no code fits that width, so the search for a free code then
// finds none.
int rayonWidth(const QString& rayonPath)
{
    const dbf::Header h = dbf::readHeader(rayonPath);
    const int i = h.indexOf("RAYON");
    return i < 0 ? 0 : h.fields[i].width;
}

// A code is free when it fits the field, is not in taken and passes the field name check in all
// three code fields at once. The set must hold upper-case codes, as the comparison is made in
// upper case.
bool isFree(const QString& code, const QSet<QString>& taken, int width)
{
    if (code.size() > width || taken.contains(code.toUpper()))
        return false;
    RegionState::sRayon r;
    r.RAYON = r.RAYON_X = r.POYAS = code;
    return prices::RayonFieldNameError(r).isEmpty();
}

const QString kNoCountText = QStringLiteral("Количество районов должно быть больше нуля: районы не созданы.");

// Cancel gives an empty period and does not stop the command; TekRayonName then writes that the
// period is not set.
QString askPeriod()
{
    QString period;
    if (!ui::inputBox(QStringLiteral("Расчетный период"), QStringLiteral("Наименование расчетного периода:"), period))
        period.clear();
    return period;
}

// RAYON_BASE as wide as RAYON and PERIOD_W, made when missing, in one restructure.
void ensureRayonFields(const QString& path)
{
    const dbf::Header h = dbf::readHeader(path);
    const int width = rayonWidth(path);
    QList<dbf::RestructField> layout;
    bool change = false;
    for (int i = 0; i < h.fields.size(); ++i) {
        // The index ties the field to its place in the present file; the fields added below are
        // given none.
        dbf::RestructField f{h.fields[i], i};
        // RAYON_BASE has to hold a whole RAYON code, so it is widened when narrower, say from 2 to
        // 3, and never narrowed.
        if (f.def.name.compare(QLatin1String("RAYON_BASE"), Qt::CaseInsensitive) == 0 && f.def.width < width) {
            f.def.width = width;
            change = true;
        }
        layout.append(f);
    }
    const auto add = [&](const char* name, int w) {
        if (h.indexOf(name) >= 0)
            return;
        dbf::RestructField f;
        f.def.name = QLatin1String(name);
        f.def.type = 'C';
        f.def.width = w;
        layout.append(f);
        change = true;
    };
    add("RAYON_BASE", width);
    add("PERIOD_W", kPeriodWidth);
    // A file that already has both fields at a sufficient width is not rebuilt.
    if (change)
        dbf::restructureTable(path, layout);
}

} // namespace

// No value means cancelled or left empty. Any other answer is a number that may be zero or
// negative, so callers must test it. It is held between -50000 and 50000 before the conversion, so
// a huge entry cannot overflow int.
std::optional<int> TForm1TekRayons::AskCount()
{
    QString text;
    TypedNumber count = TypedNumber::Whole(QStringLiteral("Количество районов"), true);
    count.empty = true;
    if (!AskTypedNumber(QStringLiteral("Количество районов"), QStringLiteral("Количество районов с текущими ценами:"),
                        text, count) ||
        text.isEmpty())
        return std::nullopt;
    // Far more than any base holds stays far more.
    return int(std::clamp(count.Value(text), (long double)(-kMostRayons) * 1000, (long double)kMostRayons * 1000));
}

// A code counts as taken if any region uses it in any of its three code fields. The codes are
// trimmed and in upper case, as isFree expects.
QSet<QString> TForm1TekRayons::TakenCodes() const
{
    QSet<QString> taken;
    for (const RegionState::sRayon& r : m_regions.RayonList)
        for (const QString& code : {r.RAYON, r.RAYON_X, r.POYAS})
            if (!code.trimmed().isEmpty())
                taken.insert(code.trimmed().toUpper());
    return taken;
}

// Tries T0 to T9, then the same digits with D, B and A, and returns the first free code: with T0
// and T1 taken it is T2. Empty when all forty are used or too wide.
QString TForm1TekRayons::FindFreeRayonCode(const QSet<QString>& taken, int width)
{
    for (const QChar letter : QStringLiteral("TDBA"))
        for (int digit = 0; digit <= 9; ++digit) {
            const QString code = letter + QString::number(digit);
            if (isFree(code, taken, width))
                return code;
        }
    return {};
}

// Keeps the likeness to the base code where it can: 01 gives T1 and 012 gives T12. A base without
// a leading zero, or one whose T code is not free, gets the first free code.
QString TForm1TekRayons::MakeTekRayonCode(const QString& base, const QSet<QString>& taken, int width)
{
    if (base.size() > 1 && base.startsWith(u'0')) {
        const QString code = u'T' + base.mid(1);
        if (isFree(code, taken, width))
            return code;
    }
    return FindFreeRayonCode(taken, width);
}

// Decides the codes without writing anything. When the codes run out, failed is set and the plan
// made so far is still returned. With the base region 01 given three times and no T codes taken,
// the codes are T1, T0 and T2.
QList<TForm1TekRayons::NewRayon> TForm1TekRayons::PlanTekRayons(const std::vector<RegionState::sRayon>& sources,
                                                                bool zones, bool& failed) const
{
    failed = false;
    QSet<QString> taken = TakenCodes();
    const int width = rayonWidth(m_state.Base.File(schema::TableId::Rayon).str());
    QList<NewRayon> plan;
    for (int i = 0; i < int(sources.size()); ++i) {
        const RegionState::sRayon& source = sources[i];
        // A filled RAYON_BASE marks a region that is itself a current-price one; only base regions
        // are cloned.
        if (!source.RAYON_BASE.trimmed().isEmpty())
            continue;
        const QString code = MakeTekRayonCode(source.RAYON.trimmed(), taken, width);
        if (code.isEmpty()) {
            failed = true;
            break;
        }
        // The region list does not know the planned code yet, so without this the next source
        // could get the same one.
        taken.insert(code.toUpper());
        // With zones the sources are copies of one region, and the place in the list becomes the
        // zone number; 0 means no zone.
        plan.append({{source, code}, zones ? i + 1 : 0});
    }
    return plan;
}

// The name is cut to leave at least 12 places for the ending, and the whole is cut to the width
// again. With width 30, a name of 18 letters stays whole; the period "I кв." brings it to 26, and
// of the zone ending only the first 4 characters fit. The max keeps a width below 12 from giving a
// negative length, for which left returns the whole name.
QString TForm1TekRayons::TekRayonName(const QString& name, int width, const QString& period, int zona)
{
    QString text = name.trimmed().left(std::max(0, width - 12));
    const QString p = period.trimmed();
    text += QStringLiteral(" (%1)").arg(p.isEmpty() ? QStringLiteral("период не задан") : p);
    if (zona > 0)
        text += QStringLiteral(" - %1-я зона").arg(zona);
    return text.left(width);
}

void TForm1TekRayons::AppendTekRayonRows(const QString& rayonPath, const QList<NewRayon>& plan, const QString& period)
{
    // Comes before the table is opened, because it may rebuild the file, and the fields it
    // provides are written by name below.
    ensureRayonFields(rayonPath);
    dbf::Table t;
    const QFileInfo file(rayonPath);
    t.SetDatabaseName(file.absolutePath());
    t.SetTableName(file.fileName());
    t.Open();
    // The name is kept in NAIM_W as ANSI text if the file has that field, otherwise in NAIM as OEM
    // text; reading and writing must use the same codec.
    const bool naimW = t.FindField(u"NAIM_W") != nullptr;
    const dbf::TextCodec codec = naimW ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem;
    for (const NewRayon& n : plan)
        TForm1AddRayons::AppendRayonCopy(t, n.pair.source.RAYON, n.pair.code, [&](dbf::Table& row) {
            dbf::Field& naim = row.FieldByName(naimW ? u"NAIM_W" : u"NAIM");
            // The row is already a copy of the source here, so the source's name is read from the
            // row itself.
            naim.SetAsText(TekRayonName(naim.AsText(codec), naim.Size(), period, n.zona), codec);
            row.FieldByName(u"RAYON_BASE").SetAsText(n.pair.source.RAYON.trimmed());
            row.FieldByName(u"PERIOD_W").SetAsText(period, dbf::TextCodec::Ansi);
            // Clones of one region would otherwise share its region code: zone 2 of region 77
            // becomes 77-02.
            if (n.zona > 0) {
                dbf::Field& kod = row.FieldByName(u"KOD_RAYON");
                kod.SetAsText(kod.AsText().trimmed() + QStringLiteral("-%1").arg(n.zona, 2, 10, QChar(u'0')));
            }
        });
    t.Close();
}

// The rows come first, then the price fields of the new codes, then the calculations, which are
// cloned by the same pairs. Returns what RunRayonChange answers; on false the caller shows no
// closing box.
bool TForm1TekRayons::AddTekRayons(const QList<NewRayon>& plan, const QString& period, bool cloneCalcs) const
{
    const TForm1CloneRayons clone(m_form);
    QList<RayonPair> pairs;
    for (const NewRayon& n : plan)
        pairs.append(n.pair);
    const QString rayonPath = m_state.Base.File(schema::TableId::Rayon).str();
    const QString ktr = clone.TrCalcFile();
    return clone.RunRayonChange(QStringLiteral("Создать районы для текущих цен"), [&] {
        AppendTekRayonRows(rayonPath, plan, period);
        clone.AddRayonFields(pairs, CloneMode::Current);
        if (cloneCalcs)
            TForm1CloneRayons::CloneTrCalcForRayons(ktr, rayonPath, pairs);
    });
}

void TForm1TekRayons::run(const std::vector<RegionState::sRayon>& sources, bool zones, const QString& closing) const
{
    const QString period = askPeriod();
    bool failed = false;
    const QList<NewRayon> plan = PlanTekRayons(sources, zones, failed);
    // A shortage of codes is only reported: the regions that did get a code are still made.
    if (failed)
        ui::messageBox(QStringLiteral("Ошибка при генерации кода района!"), ui::applicationTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
    // With nothing to clone the command still ends with the closing box, which then gives 0.
    if (!plan.isEmpty()) {
        const TForm1CloneRayons clone(m_form);
        QList<RayonPair> pairs;
        for (const NewRayon& n : plan)
            pairs.append(n.pair);
        // The field count is checked before the question about calculations and before any write,
        // so a refusal leaves the base as it was.
        if (!clone.CheckRayonFieldCount(pairs))
            return;
        if (!AddTekRayons(plan, period, clone.AskCloneTrCalc()))
            return;
    }
    ui::messageBox(closing + QString::number(plan.size()), ui::applicationTitle(), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information);
}

void TForm1TekRayons::AddTekRayonItem1Click()
{
    if (ui::messageBox(QStringLiteral("Склонировать все базисные районы для текущих цен?"), ui::applicationTitle(),
                       ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    // The whole list goes in; PlanTekRayons leaves out the regions that already have a base
    // region.
    run(m_regions.RayonList, false,
        QStringLiteral("Процедура клонирования базисных районов для текущих цен закончена. Добавлено районов: "));
}

void TForm1TekRayons::AddTekRayonsForSingleBaseRayonItem1Click()
{
    const std::optional<int> asked = AskCount();
    if (!asked)
        return;
    const int n = *asked;
    // Looks the current region up in the list, since the list's entry is what gets cloned. If it
    // is itself a current-price region, the plan stays empty and the closing box gives 0.
    const auto current =
        std::find_if(m_regions.RayonList.begin(), m_regions.RayonList.end(), [this](const RegionState::sRayon& r) {
            return r.RAYON.trimmed() == m_regions.CurRayon.RAYON.trimmed();
        });
    if (current == m_regions.RayonList.end()) {
        ui::messageBox(QStringLiteral("Не найден базисный район!"), ui::applicationTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
        return;
    }
    if (n <= 0) {
        // Nothing is made: said, before the period is asked for nothing.
        ui::messageBox(kNoCountText, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    // The cap is one above the number of codes there can be, so too large a count still runs out
    // of codes and is reported, without a list of thousands of copies being built.
    run(std::vector<RegionState::sRayon>(std::min(n, kMostZones), *current), true,
        QStringLiteral("Процедура клонирования базисного района для текущих цен закончена. Добавлено районов: "));
}

// Returns the first refusal as the text to show, or an empty string when the rows may be written.
// The period is tested here; the cells shared with the ordinary clone command are left to
// CheckRows.
QString TForm1TekRayons::CheckCloneRows(const QList<stCloneRayon>& rows) const
{
    QList<TForm1AddRayons::stRayon> typed;
    for (const stCloneRayon& r : rows) {
        if (r.period.trimmed().isEmpty())
            return QStringLiteral("Остались незаполненные ячейки!");
        typed.append({r.rayon, r.kodRayon, r.naim, r.srcKod, r.srcRayon});
    }
    if (QString refusal = TForm1AddRayons(m_form).CheckRows(typed, CloneMode::Copy); !refusal.isEmpty())
        return refusal;
    // A region code names the region in the base's documents: one region each.
    QSet<QString> kods;
    for (const stCloneRayon& r : rows) {
        // Region codes are compared trimmed and without regard to case, both among the typed rows
        // and with the regions already in the base.
        const QString kod = r.kodRayon.trimmed().toLower();
        if (kods.contains(kod))
            return QStringLiteral("Введены одинаковые коды районов!");
        kods.insert(kod);
        for (const RegionState::sRayon& e : m_regions.RayonList)
            if (e.KOD_RAYON.trimmed().toLower() == kod)
                return QStringLiteral("Такой код района уже есть в нормативной базе!");
    }
    return {};
}

// The order gives the month number, index + 1, and the names are in lower case because
// MakeKodRayonByPeriod lowers the text before it searches.
const QStringList& TForm1TekRayons::MonthNames()
{
    static const QStringList names = {QStringLiteral("январь"),  QStringLiteral("февраль"), QStringLiteral("март"),
                                      QStringLiteral("апрель"),  QStringLiteral("май"),     QStringLiteral("июнь"),
                                      QStringLiteral("июль"),    QStringLiteral("август"),  QStringLiteral("сентябрь"),
                                      QStringLiteral("октябрь"), QStringLiteral("ноябрь"),  QStringLiteral("декабрь")};
    return names;
}

// Two sets of four, Roman and then Arabic. MakeKodRayonByPeriod and NextPeriod rely on the border
// at index 4, so the order and the counts must stay.
const QStringList& TForm1TekRayons::QuarterTexts()
{
    static const QStringList texts = {QStringLiteral("I"),  QStringLiteral("II"), QStringLiteral("III"),
                                      QStringLiteral("IV"), QStringLiteral("1"),  QStringLiteral("2"),
                                      QStringLiteral("3"),  QStringLiteral("4")};
    return texts;
}

QString TForm1TekRayons::PeriodText(bool quarters, const QString& text, const QString& year)
{
    return quarters ? QStringLiteral("№квартала %1 %2 г.").arg(text, year) : QStringLiteral("%1 %2 г.").arg(text, year);
}

// Builds the code from the last two digits of a four-digit year and the period. For 2031, "март"
// gives 3103, "II" gives 31II and "2" gives 31_2. A text that is in neither list gives an empty
// code.
QString TForm1TekRayons::MakeKodRayonByPeriod(const QString& year, const QString& text)
{
    const QString head = year.mid(2, 2);
    const int month = int(MonthNames().indexOf(text.trimmed().toLower()));
    if (month >= 0)
        return head + QStringLiteral("%1").arg(month + 1, 2, 10, QChar(u'0'));
    const int quarter = int(QuarterTexts().indexOf(text));
    if (quarter >= 0 && quarter < 4)
        return head + text;
    if (quarter >= 4)
        return head + u'_' + text;
    return {};
}

void TForm1TekRayons::NextPeriod(QString& text, QString& year)
{
    // Steps within one group of the list, given by its start and length, and answers whether the
    // text belongs to it. After the last entry it returns to the group's first one and raises the
    // year: "декабрь" 2031 becomes "январь" 2032.
    const auto advance = [&](const QStringList& list, int from, int count) {
        const int i = int(list.indexOf(text, from));
        if (i < from || i >= from + count)
            return false;
        if (i + 1 < from + count) {
            text = list[i + 1];
        } else {
            text = list[from];
            year = QString::number(year.trimmed().toInt() + 1);
        }
        return true;
    };
    if (!advance(MonthNames(), 0, 12) && !advance(QuarterTexts(), 0, 4))
        advance(QuarterTexts(), 4, 4);
}

// A given source is looked up by its code and yields an empty name if it is not listed. Without a
// source the name is filled in only when the base has exactly one base region, as otherwise the
// choice would be a guess.
QString TForm1TekRayons::GeneratedBaseName(const QString& srcRayon) const
{
    if (!srcRayon.trimmed().isEmpty()) {
        for (const RegionState::sRayon& r : m_regions.RayonList)
            if (r.RAYON.trimmed() == srcRayon.trimmed())
                return r.Naim.trimmed();
        return {};
    }
    const RegionState::sRayon* only = nullptr;
    int count = 0;
    for (const RegionState::sRayon& r : m_regions.RayonList)
        if (r.RAYON_BASE.trimmed().isEmpty()) {
            ++count;
            only = &r;
        }
    return count == 1 ? only->Naim.trimmed() : QString();
}

// Fills the rows with consecutive periods, the first row getting the given one. The text and year
// are taken by value, so the caller's own stay as they were.
void TForm1TekRayons::GeneratePeriods(QList<stCloneRayon>& rows, bool quarters, QString text, QString year) const
{
    for (stCloneRayon& r : rows) {
        const QString period = PeriodText(quarters, text, year);
        r.naim = GeneratedBaseName(r.srcRayon) + QStringLiteral(" (") + period + u')';
        r.period = period;
        r.kodRayon = MakeKodRayonByPeriod(year, text);
        // Last in the step, because the name, period and code of a row must all come from the same
        // period.
        NextPeriod(text, year);
    }
}

// Returns an empty string when all the codes were found. Otherwise it returns the refusal, and
// codes holds only those found before the shortage, so it must not be used then.
QString TForm1TekRayons::FreeCloneCodes(int count, QStringList& codes) const
{
    QSet<QString> taken = TakenCodes();
    const int width = rayonWidth(m_state.Base.File(schema::TableId::Rayon).str());
    codes.clear();
    for (int i = 0; i < count; ++i) {
        const QString code = FindFreeRayonCode(taken, width);
        if (code.isEmpty())
            return QStringLiteral(
                "Не удалось добавить в нормативную базу новые районы! Уменьшите количество добавляемых районов.");
        taken.insert(code.toUpper());
        codes << code;
    }
    return {};
}

// Writes the rows as they were typed; it makes no checks of its own, so they have to be valid
// before the call.
bool TForm1TekRayons::CloneRayonForTekCena(const QList<stCloneRayon>& rows, bool cloneCalcs) const
{
    const TForm1CloneRayons clone(m_form);
    const QList<RayonPair> pairs = ClonePairs(rows);
    const QString rayonPath = m_state.Base.File(schema::TableId::Rayon).str();
    const QString ktr = clone.TrCalcFile();
    return clone.RunRayonChange(QStringLiteral("Клонирование района с текущими ценами"), [&] {
        dbf::Table t;
        const QFileInfo file(rayonPath);
        t.SetDatabaseName(file.absolutePath());
        t.SetTableName(file.fileName());
        t.Open();
        for (const stCloneRayon& r : rows)
            TForm1AddRayons::AppendRayonCopy(t, r.srcRayon.trimmed(), r.rayon.trimmed(), [&](dbf::Table& row) {
                // Nothing is restructured on this route, unlike in AppendTekRayonRows, so a field
                // that the region file lacks is skipped and not treated as an error.
                const auto set = [&](const char* name, const QString& text,
                                     dbf::TextCodec codec = dbf::TextCodec::Oem) {
                    if (dbf::Field* field = row.FindField(QLatin1StringView(name)))
                        field->SetAsText(text, codec);
                };
                set("KOD_RAYON", r.kodRayon.trimmed());
                set("SRC_RAYON", r.kodRayon.trimmed());
                if (row.FindField(u"NAIM_W"))
                    set("NAIM_W", r.naim.trimmed(), dbf::TextCodec::Ansi);
                else
                    set("NAIM", r.naim.trimmed());
                set("PERIOD_W", r.period.trimmed(), dbf::TextCodec::Ansi);
            });
        // Closed before the later steps, which work with the same base and are partly given the
        // same path.
        t.Close();
        clone.AddRayonFields(pairs, CloneMode::Copy);
        if (cloneCalcs)
            TForm1CloneRayons::CloneTrCalcForRayons(ktr, rayonPath, pairs);
    });
}

// Gives one pair for each row, in the order of the rows. The source is matched without regard to
// case; if it is not in the list, the pair keeps an empty source record.
QList<RayonPair> TForm1TekRayons::ClonePairs(const QList<stCloneRayon>& rows) const
{
    QList<RayonPair> pairs;
    for (const stCloneRayon& r : rows) {
        RayonPair p{{}, r.rayon.trimmed()};
        for (const RegionState::sRayon& e : m_regions.RayonList)
            if (e.RAYON.trimmed().compare(r.srcRayon.trimmed(), Qt::CaseInsensitive) == 0) {
                p.source = e;
                break;
            }
        pairs.append(p);
    }
    return pairs;
}

void TForm1TekRayons::CloneRayonForTekCenaItem1Click(RegionsDialogPort& dialogs) const
{
    for (;;) {
        // Cancel, an empty answer, zero and a negative number all end the command.
        const int n = AskCount().value_or(0);
        if (n <= 0)
            return;
        // Taken from the file's header, where a dbf file also counts records marked as deleted.
        // With 45 present, 5 more are accepted, while 6 make 51 and the count is asked again.
        const int present = int(dbf::readHeader(m_state.Base.File(schema::TableId::Rayon).str()).recordCount);
        if (present + n > kMostRayons) {
            ui::messageBox(QStringLiteral("Количество районов превышает 50!"), ui::applicationTitle(),
                           ui::MsgButtons::Ok, ui::MsgIcon::Warning);
            continue;
        }
        QList<stCloneRayon> rows;
        if (!dialogs.runCloneRayonTekCenaDialog(n, rows))
            return;
        const TForm1CloneRayons clone(m_form);
        // Too many fields leads back to the count, so that the user can ask for fewer regions; the
        // typed rows are dropped.
        if (!clone.CheckRayonFieldCount(ClonePairs(rows)))
            continue;
        CloneRayonForTekCena(rows, clone.AskCloneTrCalc());
        return;
    }
}
