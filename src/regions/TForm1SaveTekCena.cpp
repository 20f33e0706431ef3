/*
 * Exports the base and current prices of the base's resources for chosen regions into a user's dbf
 * file. SaveTekCenaItem1Click gathers the choices through dialogs, prepares the file and hands the
 * open table to WriteTekCena, which first collects the position keys and then walks them, asking
 * ReadCenaRayons for one position's prices in all regions at once. The regions travel as one list,
 * the chosen ones followed by their base-price pairs, so index r and index r + regions.size()
 * belong together. The reader and its record are made on first use and kept by the object for
 * later calls.
 */
#include "regions/TForm1SaveTekCena.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "core/ClGetKod.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/Rounding.h"
#include "core/WDirFile.h"
#include "core/WEdIzm.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/model/TForm1Rayon.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString kSection = QStringLiteral("FileTekCena");
// The order is shared with the values arrays of WriteTekCena, which are matched to these fields by
// index; a change here must be made there too.
const char* const kKeyFields[] = {"TIP", "SBOR", "TABL", "POZ", "RAYON"};

void warn(const QString& text)
{
    ui::cursor().reset();
    ui::messageBox(text, ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}

// The test is on the signed value, so negative amounts become 0 as well: 1e-9 and -5 both give 0,
// 0.01 stays.
long double clamp(long double v)
{
    return v < 1e-8L ? 0 : v;
}

QString named(const RegionState::sRayon& r)
{
    return r.KOD_RAYON.trimmed() + QStringLiteral(" \"") + r.Naim.trimmed() + u'"';
}

// A key of the file: the five key fields' values, each padded to its width.
using KeyFields = std::array<dbf::Field*, 5>;
// Padding and cutting to the field width give each part a fixed place, so a value read from the
// file and one just computed compare equal, and parts of different fields cannot run into each
// other: widths 1 and 3 with "A" and "1" give "A1" and two spaces.
QByteArray keyOf(const KeyFields& fields, const std::array<QByteArray, 5>& values)
{
    QByteArray key;
    for (size_t i = 0; i < fields.size(); ++i)
        key += values[i].leftJustified(fields[i]->Def().width, ' ', true);
    return key;
}

// The C1 and C2 values of a resource of the read, by its code.
std::pair<long double, long double> pairOf(const PositionRecords::stNormativRead& read, const QString& code)
{
    const auto& v = read.Values;
    if (WResurs::IsKodT(code)) {
        const auto& e = read.Normativ.EdRaszenka;
        // Each part is clamped before the sum, so a negative part counts as 0 and does not lower
        // the others: 10, -2, 3, 1 and 0 give 14.
        return {clamp(v[1]) + clamp(v[2]) + clamp(v[4]) + clamp(e.NR_R) + clamp(e.SP_R), 0};
    }
    // Labour has a C1 only; its second value is fixed at 0 whatever the row holds.
    if (WResurs::IsTrud(code))
        return {clamp(v[6]), 0};
    return {clamp(v[6]), clamp(v[7])};
}

} // namespace

TForm1SaveTekCena::TForm1SaveTekCena(TForm1& form) : m_form(form) {}

// Defined here and not in the header, because the header only declares TForm1Normativ and
// unique_ptr needs the complete type to delete it.
TForm1SaveTekCena::~TForm1SaveTekCena() = default;

// Gives one pair for each region, in the order of the regions. The reader calls back with the
// region's index and a result; a result other than 1 leaves the pair {0, 0}, so callers cannot
// tell a failed read from a zero price.
std::vector<TForm1SaveTekCena::Cena> TForm1SaveTekCena::ReadCenaRayons(const PositionKey& key, const QString& code,
                                                                       std::span<const RegionState::sRayon> regions)
{
    // The record is made first because the reader is bound to it. The members are declared in the
    // same order, so the reader is destroyed before its record.
    if (!m_reader) {
        m_read = std::make_unique<PositionRecords::stNormativRead>();
        m_reader = std::make_unique<TForm1Normativ>(m_form, *m_read);
    }
    std::vector<Cena> out(regions.size());
    auto& e = m_read->Normativ.EdRaszenka;
    // The freight sum of pairOf takes these two amounts. They are cleared before the read and
    // again after each region, so that a value left from an earlier region or resource cannot
    // enter the next sum.
    e.NR_R = e.SP_R = 0;
    m_reader->ReadNormativRayons(key, TForm1Normativ::Depth::Prices, regions, [&](size_t r, int result) {
        out[r] = result == 1 ? pairOf(*m_read, code) : Cena{0, 0};
        e.NR_R = e.SP_R = 0;
    });
    return out;
}

// Looks at C1 alone: a resource with C1 = 0 and some C2 counts as zero. An empty span gives true.
bool TForm1SaveTekCena::IsZeroCena(std::span<const Cena> values)
{
    return std::all_of(values.begin(), values.end(), [](const Cena& p) { return std::fabs(p.first) < 1e-8L; });
}

// A region whose read fails counts as zero too, since ReadCenaRayons leaves {0, 0} for it.
bool TForm1SaveTekCena::IsZeroCenaInRayons(const PositionKey& key, const QString& code,
                                           std::span<const RegionState::sRayon> regions)
{
    return IsZeroCena(ReadCenaRayons(key, code, regions));
}

TForm1SaveTekCena::Params TForm1SaveTekCena::Params::Read(const QString& iniFile)
{
    Params p;
    WIniFile ini;
    ini.ReadBool(iniFile, kSection, QStringLiteral("SaveOnlyNoZeroCena"), p.SaveOnlyNoZeroCena);
    ini.ReadBool(iniFile, kSection, QStringLiteral("Cxxx9xxxCheck"), p.Cxxx9xxxCheck);
    ini.ReadBool(iniFile, kSection, QStringLiteral("AddTCheck"), p.AddTCheck);
    return p;
}

// The section and key names must stay the same as in Read, or the user's choices would not come
// back in the next run.
void TForm1SaveTekCena::Params::Write(const QString& iniFile) const
{
    WIniFile ini;
    ini.WriteBool(iniFile, kSection, QStringLiteral("SaveOnlyNoZeroCena"), SaveOnlyNoZeroCena);
    ini.WriteBool(iniFile, kSection, QStringLiteral("Cxxx9xxxCheck"), Cxxx9xxxCheck);
    ini.WriteBool(iniFile, kSection, QStringLiteral("AddTCheck"), AddTCheck);
}

QString TForm1SaveTekCena::TemplateFile() const
{
    return PartOf<MainWindowState>(m_form).ProgramFolder + QStringLiteral("Kalmora/Shablon/Ind/tek_cena.dbf");
}

// The limits are tested on the magnitude, so small negative values lose their sign: 5e-11 gives 0,
// -5e-9 gives 1e-9, while -12.345 goes on to the rounding and gives -12.35.
double TForm1SaveTekCena::CenaValue(long double value)
{
    const long double magnitude = std::fabs(value);
    if (magnitude < 1e-10L)
        return 0;
    if (magnitude < 1e-8L)
        return 1e-9;
    return double(rounding::halfAwayTolerant(value, 2));
}

QString TForm1SaveTekCena::SharedBaseRayons(const std::vector<RegionState::sRayon>& regions) const
{
    RegionState& regionState = PartOf<RegionState>(m_form);
    const TForm1Rayon rayons(m_form);
    // Maps a base region's index to the place of the first chosen region that uses it. With bases
    // 0, 2, 0 the third region meets the first one's entry and the text names these two; the
    // search ends at the first such pair. The same region chosen twice is caught as well.
    QHash<int, size_t> first;
    for (size_t i = 0; i < regions.size(); ++i) {
        const int base = rayons.GetBaseRayonIndex(regions[i].RAYON);
        const auto seen = first.constFind(base);
        if (seen == first.cend()) {
            first.insert(base, i);
            continue;
        }
        // The cast turns a negative index into a huge one, so a single comparison covers both ends
        // of the list; the text then names an empty region.
        const RegionState::sRayon pair =
            size_t(base) < regionState.RayonList.size() ? regionState.RayonList[size_t(base)] : RegionState::sRayon{};
        return QStringLiteral("Районы ") + named(regions[*seen]) + QStringLiteral(" и ") + named(regions[i]) +
               QStringLiteral(" связаны с одним районом с базисными ценами ") + named(pair) +
               QStringLiteral(".\nВ файле текущих цен их записи не различить. Выберите только один из них.");
    }
    return {};
}

// Works in three passes: the keys already in the file go into tag, the keys of the positions into
// keys, and then each position is priced and written for each region. Records are posted one by
// one, so whatever ends the walk early leaves complete records behind.
bool TForm1SaveTekCena::WriteTekCena(dbf::Table& file, const std::vector<RegionState::sRayon>& regions,
                                     const Params& params, int mode, ui::Feedback& progress)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    RegionState& regionState = PartOf<RegionState>(f);
    // Every region read once a position: the chosen ones, then their pairs.
    std::vector<RegionState::sRayon> reads = regions;
    const TForm1Rayon rayons(f);
    // A region whose index is outside the list stands in as its own pair. So reads is exactly
    // twice as long as regions, and pairs[regions.size() + r] stays in range: T1 and T2 with bases
    // 01 and 02 give T1, T2, 01, 02.
    for (const RegionState::sRayon& r : regions) {
        const size_t base = size_t(rayons.GetBaseRayonIndex(r.RAYON));
        reads.push_back(base < regionState.RayonList.size() ? regionState.RayonList[base] : r);
    }

    // The fields, found once, and the tag of the file kept in memory: key -> record.
    KeyFields keyFields;
    for (size_t i = 0; i < keyFields.size(); ++i)
        keyFields[i] = &file.FieldByName(kKeyFields[i]);
    dbf::Field& fKei = file.FieldByName("KEI");
    dbf::Field& fC1 = file.FieldByName("C1");
    dbf::Field& fC2 = file.FieldByName("C2");
    dbf::Field& fC_1 = file.FieldByName("C_1");
    dbf::Field& fC_2 = file.FieldByName("C_2");
    dbf::Field& fNaim = file.FieldByName("NAIM");
    dbf::Field& fEdIz = file.FieldByName("ED_IZ");
    dbf::Field& fOpr = file.FieldByName("OPR");
    QHash<QByteArray, dbf::Bookmark> tag;
    // If two records of the file share a key, the later one stays in the tag, as insert replaces
    // the bookmark; mode 3 then rewrites only that one.
    for (file.First(); !file.Eof(); file.Next()) {
        std::array<QByteArray, 5> values;
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = keyFields[i]->AsString();
        tag.insert(keyOf(keyFields, values), file.GetBookmark());
    }

    WDbfFile::TablePtr poz;
    OpenBase::Options o;
    o.index = QStringLiteral("TSTPR_IND");
    if (!OpenBase::OpenFile(poz, state.Base.File(schema::TableId::OPoz).str(), o))
        return true;
    QList<QByteArray> letters = {"С", "Х", "З", "П"};
    if (params.AddTCheck)
        letters.append("Т");
    // The letters are UTF-8 in the source but are compared with the raw bytes of the table, so
    // they are brought to its OEM code page first; otherwise no position would match.
    for (QByteArray& l : letters)
        l = CodePage::toOem(QString::fromUtf8(l));
    const QByteArray main = growth::Letter(0);
    std::vector<PositionKey> keys;
    for (poz->First(); !poz->Eof(); poz->Next()) {
        const QByteArray tip = poz->FieldByName("TIP").AsString();
        // Only the row with the first growth letter is taken; other rows of a position would bring
        // its key in again.
        if (!letters.contains(tip) || poz->FieldByName("ROST").AsString().trimmed() != main)
            continue;
        keys.push_back({tip, KeyPart3(poz->FieldByName("SBOR").AsString()),
                        KeyPart3(poz->FieldByName("TABL").AsString()), KeyPart3(poz->FieldByName("POZ").AsString())});
    }
    // The keys are copied out by now, so the positions table is not held open during the long
    // walk.
    poz.reset();
    // Room for the largest case, in which each position is appended for each region, so the hash
    // need not grow during the walk.
    tag.reserve(tag.size() + qsizetype(keys.size() * regions.size()));

    const QString& type = state.Install.TipNB;
    const char kind = type.isEmpty() ? '\0' : type.at(0).toLatin1();
    const TForm1KodNormativa kody(f);
    const TForm1Lookups lookups(f);
    const int count = int(keys.size());
    progress.setText(QStringLiteral("Запись текущих цен. Ждите..."));
    progress.setRange(count);
    // Starts below 0 so that the first position already sets the bar. Cancel is asked only when
    // the percentage grows: with 5000 positions at i = 0, 50, 100 and so on, between positions and
    // never inside one.
    int last = -1;
    for (int i = 0; i < count; ++i) {
        const int percent = int(qint64(i) * 100 / count);
        if (percent > last) {
            last = percent;
            if (progress.isCanceled())
                return false;
            progress.setValue(i);
        }
        const PositionKey& key = keys[size_t(i)];
        const QString code = kody.MakeKodNormativa(key).trimmed();
        // Tested before the price read, which spares the read in all regions for a code that is
        // left out anyway.
        if (!params.Cxxx9xxxCheck && WResurs::IsGesnMaterial9(code, type))
            continue;
        const std::vector<Cena> pairs = ReadCenaRayons(key, code, reads);
        // Only the first half of the pairs, the current prices, is tested: a resource with a base
        // price but no current one is left out. One nonzero region is enough to keep the resource,
        // and it is then written for the other regions too, with 0.
        if (params.SaveOnlyNoZeroCena && IsZeroCena(std::span(pairs).first(regions.size())))
            continue;

        ClGetKod::Parts parts;
        if (state.CommonDll)
            ClGetKod(*state.CommonDll, type).GetKod(code, kind, false, WNormBaseInfo::IsBase4(type), false, parts);
        QByteArray kei;
        bool found = false;
        // This call also fills kei, which the unit look-up below and the KEI field use, so it has
        // to come first.
        const QByteArray name = CodePage::toOem(lookups.GetPositionNaim(key, kei, found));
        const QByteArray unit = CodePage::toOem(WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), kei));
        const QByteArray opr = CodePage::toOem(kody.GetOprPosition(key));
        for (size_t r = 0; r < regions.size(); ++r) {
            // RAYON in the key is the code of the paired base region, not of the chosen one.
            const std::array<QByteArray, 5> values = {parts.tip, parts.sbor, parts.tabl, parts.poz,
                                                      CodePage::toOem(reads[regions.size() + r].RAYON)};
            const QByteArray k = keyOf(keyFields, values);
            const auto at = tag.constFind(k);
            if (at == tag.cend()) {
                file.Append();
            } else {
                // Modes 1 and 2 leave a record that is already there. Mode 1 can meet one too,
                // when an earlier position of this run gave the same key.
                if (mode != 3)
                    continue;
                file.GotoBookmark(*at);
                file.Edit();
            }
            // The chosen region's prices go to C_1 and C_2, those of its pair to C1 and C2.
            const auto [cur1, cur2] = pairs[r];
            const auto [base1, base2] = pairs[regions.size() + r];
            for (size_t i = 0; i < values.size(); ++i)
                keyFields[i]->SetAsString(values[i]);
            fKei.SetAsString(kei);
            fC1.SetAsFloat(CenaValue(base1));
            fC2.SetAsFloat(CenaValue(base2));
            fC_1.SetAsFloat(CenaValue(cur1));
            fC_2.SetAsFloat(CenaValue(cur2));
            fNaim.SetAsString(name);
            fEdIz.SetAsString(unit);
            fOpr.SetAsString(opr);
            file.Post();
            // The tag has not changed since the look-up, so the iterator may still be compared.
            // The new key is added so that a later position with the same key finds this record
            // and does not append a second one.
            if (at == tag.cend())
                tag.insert(k, file.GetBookmark());
        }
    }
    progress.setValue(count);
    return true;
}

void TForm1SaveTekCena::SaveTekCenaItem1Click(PricesDialogPort& dialogs)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    std::vector<RegionState::sRayon> regions;
    const bool accepted = dialogs.runSelectTekRayonsDialog(state.Install.PathNB, regions);
    // The dialog's answer counts only from two regions up; with exactly one region in the list the
    // command goes on whatever was returned.
    if (regions.empty() || (regions.size() > 1 && !accepted))
        return;
    if (const QString shared = SharedBaseRayons(regions); !shared.isEmpty()) {
        warn(shared);
        return;
    }
    Params p = Params::Read(state.GetIniFileName());
    if (!dialogs.runFileTekCenaParamDialog(p.SaveOnlyNoZeroCena, p.Cxxx9xxxCheck, p.AddTCheck))
        return;
    // Saved before the file is chosen, so the settings are kept even if the user cancels the file
    // dialog.
    p.Write(state.GetIniFileName());
    const QString path = dialogs.saveTekCenaFile();
    if (path.isEmpty())
        return;
    // A path that does not exist yet is handled as mode 1 without a question. For an existing file
    // the user picks the mode, and an answer outside 1 to 3 ends the command with the file
    // untouched.
    int mode = 1;
    if (QFileInfo::exists(path)) {
        mode = dialogs.selectVidSaveInFile(path, true);
        if (mode < 1 || mode > 3)
            return;
    }
    // Only mode 1 starts from the template; modes 2 and 3 open the user's file with the records it
    // has.
    if (mode == 1) {
        if (const QString error = WDirFile::CopyShablon(TemplateFile(), path); !error.isEmpty()) {
            warn(error);
            return;
        }
    }
    // Held for the run: the records need no lock each.
    dbf::Table file;
    file.SetTableName(path);
    file.SetExclusive(true);
    try {
        file.Open();
        std::unique_ptr<ui::Feedback> progress = ui::progress().begin(QStringLiteral("Запись текущих цен. Ждите..."));
        const bool whole = WriteTekCena(file, regions, p, mode, *progress);
        // The count has to be taken while the table is open; the table is then closed and the
        // progress ended before the box is shown.
        const qint64 records = file.RecordCount();
        file.Close();
        progress.reset();
        // Said also after a cancel: what was posted before it stays in the file.
        ui::messageBox(QStringLiteral("%1 в файл:\n%2\nЗаписей в файле: %3")
                           .arg(whole ? QStringLiteral("Текущие цены ресурсов записаны")
                                      : QStringLiteral("Запись прервана; записанные цены остались"),
                                path)
                           .arg(records),
                       ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    } catch (const dbf::DbfError& e) {
        warn(e.Message());
    }
}
