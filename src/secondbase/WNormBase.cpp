/*
 * Opens a second normative base table by table from a fixed list, keeps one position current in it
 * and answers with that position's attributes, codes and regional prices. Folders, type code and
 * region are set first, then the base is opened; a failed step closes again whatever had been
 * opened. The look-up and the walk share one pair of members, the flag that a position is current
 * and the slot of the cursor it stands on, and the attribute readers go through that pair. Price
 * reads pass from the current key through the common region reader, then a rule for the price kind
 * corrects the reader's values on the same price row. Errors thrown by the table layer mostly
 * become an empty answer or false here, so callers test results instead of catching.
 */
#include "secondbase/WNormBase.h"
#include "secondbase/WNormBaseCache.h"

#include "basefiles/PositionUnit.h"
#include "basefiles/RecordNumbers.h"
#include "basefiles/TForm1Normativ.h"
#include "core/ContinuedName.h"
#include "core/Oemutils.h"
#include "core/TCommonDLL.h"
#include "core/TaskModalBox.h"
#include "core/WEdIzm.h"
#include "core/WH00_File.h"
#include "core/WIniFile.h"
#include "core/WNormBaseInfo.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/OprText.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "schema/Schema.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

using schema::TableId;
using C = PriceFieldCache::Comp;
using Step = WNormBase::TableStep;
using When = WNormBase::When;

// The walk over the base rows (filtered to them), the searches of FindPoz,
// and GetKeiPoz: three cursors of o_poz, so none moves another.
constexpr OpenBase::Slot kPositions{TableId::OPoz, 0};
constexpr OpenBase::Slot kSearch{TableId::OPoz, 1};
constexpr OpenBase::Slot kLookup{TableId::OPoz, 2};
// The units table stands in the slot of Ei1 whichever file it is.
constexpr OpenBase::Slot kUnits{TableId::Ei1, 0};

// A step marked not required lets the opening go on even when its table fails to open; such a slot
// then gives a null or inactive table, which its users have to check. The units row names only a
// slot and a tag: openStep puts in the path of the file.
constexpr Step kSteps[] = {
    {kPositions, "TSTPR_IND", true, When::Always},
    {kSearch, "TSTPR_IND", true, When::Always},
    {kLookup, "TSTPR_IND", true, When::Always},
    {{TableId::NPoz, 0}, "KNR_IND", true, When::Always},
    {kUnits, "KEI_IND", true, When::Always},
    {{TableId::Ei_1, 0}, "KEI_IND", false, When::IfExists},
    {{TableId::Ei_2, 0}, "KEI_IND", false, When::IfExists},
    {{TableId::RPozC, 0}, "TSTP_IND", true, When::Always},
    {{TableId::Sostav, 0}, "TSTR_IND", true, When::Always},
    {{TableId::N84_91, 0}, "N84_IND", true, When::Kind4},
    {{TableId::ZPozC, 0}, "TSTP_IND", false, When::Always},
    {{TableId::ZPozE, 0}, "TSTP_IND", false, When::Always},
    {{TableId::ZPozG, 0}, "TSTP_IND", false, When::Always},
    {{TableId::ZPozL, 0}, "TSTP_IND", false, When::Always},
    {{TableId::ZPozM, 0}, "TSTP_IND", false, When::Always},
    {{TableId::ZPozO, 0}, "TSTP_IND", false, When::Always},
    {{TableId::ZPozP, 0}, "TSTP_IND", false, When::Always},
    {{TableId::ZPozT, 0}, "TSTP_IND", false, When::IfExists},
    {{TableId::ZPozU, 0}, "TSTP_IND", false, When::IfExists},
    {{TableId::ZPozX, 0}, "TSTP_IND", false, When::Always},
    {{TableId::ZPozZ, 0}, "TSTP_IND", false, When::Always},
    {{TableId::Abc0, 0}, "ABC_IND", true, When::Kind4},
    {{TableId::AbcN, 0}, nullptr, true, When::Kind4},
    {{TableId::ZPozA, 0}, "TS_INDEX", true, When::Kind4},
    {{TableId::ZonaPrices, 0}, "TS_INDEX", true, When::Kind4Zone},
    {{TableId::Okp0000, 0}, "OKR_IND", true, When::KindM},
    {{TableId::Resursy0, 0}, "TSTPO_IND", false, When::KindMIfExists},
    {{TableId::NKnig, 0}, "TS_IND", true, When::Always},
    {{TableId::NTabl, 0}, "IDR_IND", true, When::Always},
    {{TableId::Opred, 0}, nullptr, true, When::Always},
    {{TableId::SosOpr, 0}, nullptr, true, When::Always},
    {{TableId::Oborud, 0}, "TSTP_R_IND", true, When::IfExists},
    {{TableId::Resursy, 0}, "TSTPID_IND", true, When::IfExists},
};

// Values of the nine as bits.
constexpr quint16 bit(size_t i)
{
    return quint16(1u << i);
}
// Bit numbers are the places in CenaArray, so kC4 | kCena2 is 8 + 64 = 72 and stands for values 3
// and 6. The two labour values, 7 and 8, have no bit, and the loops of applyRule stop at bit 6
// accordingly.
constexpr quint16 kC1 = bit(0), kC2 = bit(1), kC3 = bit(2), kC4 = bit(3), kC5 = bit(4), kCena1 = bit(5),
                  kCena2 = bit(6);
// Usable as a marker because a rule otherwise sets only -1 or 0 here; applyRule tests for it and
// never stores it as a price.
constexpr int kLeave = 1;

using Rule = WNormBase::KindRule;
using F = WNormBase::Fill;
// Fills the unused places of a rule's array; fillCount ends the loop before it is reached, so a
// rule that gains a field must have its count raised too.
constexpr F kNone{C::C1_R, 0, nullptr};
// Regional fields resolve to their plain fall-backs where the kind has them
// (C2..C5 of rates, C5_O of price lists and equipment without TN5_R).
constexpr Rule kRules[] = {
    {'c',
     {F{C::C5_R, kC5 | kCena1, nullptr}, F{C::TN5_R, kC4 | kCena2, "G91"}, kNone, kNone, kNone},
     2,
     kLeave,
     kLeave,
     false},
    {'e',
     {F{C::C2_R, kC2, nullptr}, F{C::C3_R, kC3, nullptr}, F{C::C4_R, kC4, nullptr}, F{C::C5_R, kC5, nullptr}, kNone},
     4,
     -1,
     -1,
     false},
    {'g', {F{C::C5_P, kC5 | kCena1, nullptr}, kNone, kNone, kNone, kNone}, 1, kLeave, kLeave, false},
    {'l', {F{C::C2_R, kC2 | kC4 | kCena1, nullptr}, kNone, kNone, kNone, kNone}, 1, kLeave, kLeave, false},
    {'m',
     {F{C::C5_R, kC5 | kCena1, nullptr}, F{C::TN5_R, kC4 | kCena2, "G91"}, kNone, kNone, kNone},
     2,
     kLeave,
     kLeave,
     false},
    {'o',
     {F{C::C5_R, kC5 | kCena1, nullptr}, F{C::TN5_R, kC4 | kCena2, "G91"}, kNone, kNone, kNone},
     2,
     kLeave,
     kLeave,
     false},
    {'p',
     {F{C::C5_R, kC5 | kCena1, nullptr}, F{C::TN5_R, kC4 | kCena2, "G91"}, kNone, kNone, kNone},
     2,
     kLeave,
     kLeave,
     false},
    {'t',
     {F{C::C2_R, kC2, nullptr}, F{C::C3_R, kC3, nullptr}, F{C::C4_R, kC4, nullptr}, F{C::C5_R, kC5, nullptr}, kNone},
     4,
     -1,
     -1,
     false},
    {'u',
     {F{C::C1_R, kC1, nullptr}, F{C::C2_R, kC2, nullptr}, F{C::C3_R, kC3, nullptr}, F{C::C4_R, kC4, nullptr},
      F{C::C5_R, kC5, nullptr}},
     5,
     0,
     0,
     true},
    {'x',
     {F{C::C3_X, kC3 | kCena1, nullptr}, F{C::C4_X, kC4 | kCena2, nullptr}, kNone, kNone, kNone},
     2,
     kLeave,
     kLeave,
     false},
    {'z',
     {F{C::C2_R, kC2, nullptr}, F{C::C3_R, kC3, nullptr}, F{C::C4_R, kC4, nullptr}, F{C::C5_R, kC5, nullptr}, kNone},
     4,
     -1,
     -1,
     false},
};

OpenBase::Options tagged(const char* tag, const QString& caption)
{
    OpenBase::Options o;
    if (tag)
        o.index = QString::fromLatin1(tag);
    o.description = caption;
    return o;
}

// The list is read letter by letter: "G91" admits the one-letter types G, 9 and 1. A null list
// admits any type code, even an empty one, while a given list refuses codes that are not exactly
// one character long.
bool typeIn(const QString& type, const char* types)
{
    if (!types)
        return true;
    return type.size() == 1 && std::strchr(types, type.at(0).toLatin1()) != nullptr;
}

// A packed field whose bytes are no packed number.
bool damaged(const dbf::Field& f)
{
    // Each packed byte becomes two characters, so 255 bytes need 510. The width below is capped at
    // the same 255, which keeps a wider field from running past the buffer.
    std::array<char, 2 * 255> text;
    const int width = std::min(f.Size(), 255);
    RecordNumbers::PackedTextTo(f.Bytes(), width, text.data());
    return std::find(text.begin(), text.begin() + 2 * width, '?') != text.begin() + 2 * width;
}

RegionState::sRayon regionOf(const WNormBase::stRayon& r)
{
    RegionState::sRayon out;
    out.RAYON = r.Rayon;
    out.RAYON_X = r.Rayon_X;
    out.POYAS = r.Poyas;
    return out;
}

// A column the table lacks gives an empty text instead of an error, so a determinant dictionary
// with fewer O columns still loads.
QString oemText(dbf::Table& t, const char* field)
{
    const dbf::Field* f = t.FindField(QLatin1StringView(field));
    return f ? OemToAnsi(f->Bytes()) : QString();
}

} // namespace

WNormBase::CenaArray& ClearCenaValues(WNormBase::CenaArray& values)
{
    values.fill(0);
    return values;
}

std::span<const WNormBase::TableStep> WNormBase::Tables()
{
    return kSteps;
}

// Letters are compared exactly and the table holds lower-case ones. The pointer leads into a
// constant table and stays valid; with null the callers skip applyRule and the reader's values
// stand as they are.
const WNormBase::KindRule* WNormBase::RuleOf(char kind)
{
    for (const KindRule& r : kRules)
        if (r.kind == kind)
            return &r;
    return nullptr;
}

WNormBase::WNormBase(TForm1& form) : m_form(form) {}

WNormBase::~WNormBase()
{
    Close();
}

// The folders reach the tables only at the next Open, but the code and price methods use
// TipNormBase at once. Changing the path of an open base would therefore pair the new type code
// with the old tables.
void WNormBase::SetPath(const QString& pathForBase, const QString& tipNormBase, const QString& pathForSM_D)
{
    PathForBase = WString::AddBackslash(pathForBase);
    TipNormBase = tipNormBase;
    PathForSM_D = WString::AddBackslash(pathForSM_D);
}

void WNormBase::SetInstall(const MainWindowState::stInstall& install)
{
    SetPath(install.PathNB, install.TipNB, install.PathDop);
}

// Later price reads take the new region straight away. The zone price file, however, is named and
// opened in openStep, so for a base of type "4" the region and zone have to be set before Open.
void WNormBase::SetRayon(const QString& rayon, const QString& rayonX, const QString& poyas, const QString& zona)
{
    CurRayon = {rayon, rayonX, poyas};
    Zona = zona;
    m_resursCache.reset(); // the prices kept were the old region's
}

TableId WNormBase::unitsTable() const
{
    return WNormBaseInfo::IsMtsn(TipNormBase) ? TableId::Ei2 : TableId::Ei1;
}

bool WNormBase::kindIs(char kind) const
{
    return TipNormBase.size() == 1 && TipNormBase.at(0) == QLatin1Char(kind);
}

dbf::Table* WNormBase::Table(TableId id, int copy) const
{
    return m_base.Table({id, copy});
}

// May be called again on the same object: whatever the previous base left open is closed first.
bool WNormBase::Open()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    Close();
    // Checked before any table is touched, because the price reads switch this library's modes and
    // return nothing without it.
    if (!state.CommonDll) {
        showTaskModalBox(QStringLiteral("Не найден файл:\n%1!").arg(TCommonDLL::LibraryPath()), ClassCaption);
        return false;
    }
    // Has to come before BaseFile below, which looks for nb.ini in the folders given here.
    m_base.SetFolders(PathForBase, PathForSM_D);

    const QString nbIni = m_base.BaseFile(u"nb.ini").str();
    WIniFile ini;
    // Reset before reading, so that a second Open on another base does not start from the modes of
    // the first.
    m_kodRemont = m_base2022 = bBUR_MatProchie = false;
    ini.ReadBool(nbIni, QStringLiteral("Calculation"), QStringLiteral("KodRemontSbornik_GESN"), m_kodRemont);
    ini.ReadBool(nbIni, QStringLiteral("Calculation"), QStringLiteral("KodPerevozki2022"), m_base2022);
    MoneyUnit = QStringLiteral("руб.");
    ini.ReadString(nbIni, QStringLiteral("Unit"), QStringLiteral("MoneyUnit"), MoneyUnit);
    MoneyUnit = MoneyUnit.trimmed();
    ini.ReadBool(nbIni, QStringLiteral("Calculation"), QStringLiteral("BUR_MatProchie"), bBUR_MatProchie);

    const ui::BusyCursor busy;
    bool ok = false;
    // A table error is shown here and leaves ok false, so it takes the same way out as a required
    // table that did not open.
    try {
        ok = openTables();
    } catch (const dbf::DbfError& e) {
        showTaskModalBox(e.Message(), ClassCaption);
    }
    // Some steps may have succeeded before the failing one; closing here keeps IsOpen from
    // answering true for half a base.
    if (!ok) {
        Close();
        return false;
    }
    loadOpred();
    Nachisl.Description = ClassCaption;
    // Emptied before Load so that accruals of a base opened earlier by this object are not mixed
    // with the new ones.
    Nachisl.Nachisl.clear();
    Nachisl.Load(WH00_File().GetFileName(PathForSM_D, TipNormBase, PathForBase));
    return true;
}

// Stops at the first required step that fails. A step that does not apply to this base counts as
// success, since openStep returns true for it.
bool WNormBase::openTables()
{
    for (const TableStep& step : kSteps)
        if (!openStep(step) && step.required)
            return false;
    return true;
}

// True means either opened or rightly skipped, so a true answer does not prove that the table is
// there; Table() and its Active() tell that.
bool WNormBase::openStep(const TableStep& step)
{
    const TableId id = step.slot.id;
    OpenBase::Options o = tagged(step.active, ClassCaption);
    if (step.slot == kUnits)
        o.path = NativePath::fromStored(WEdIzm(TipNormBase, PathForBase, PathForSM_D).GetFileName());
    // With rayon "5" and zone "2" the name is "5-2.dbf". It is built even for an empty zone, which
    // does no harm because the switch below skips the step in that case.
    if (step.when == When::Kind4Zone)
        o.fileName = CurRayon.Rayon + u'-' + Zona + QStringLiteral(".dbf");
    // An explicit path, as the units table has, wins over the schema's file name; the existence
    // tests below must look at the very file that would be opened.
    const NativePath file = o.path.isEmpty() ? m_base.File(id, o.fileName) : o.path;
    switch (step.when) {
    case When::Always:
        break;
    case When::IfExists:
        if (!QFileInfo(file.str()).isFile())
            return true;
        break;
    case When::Kind4:
        if (!WNormBaseInfo::IsBase4(TipNormBase))
            return true;
        break;
    case When::Kind4Zone:
        if (!WNormBaseInfo::IsBase4(TipNormBase) || Zona.isEmpty())
            return true;
        break;
    case When::KindM:
        if (!kindIs('M'))
            return true;
        break;
    case When::KindMIfExists:
        if (!kindIs('M') || !QFileInfo(file.str()).isFile())
            return true;
        break;
    }
    // The dictionaries of a kind say which file they miss in words of their own.
    const bool dictionary = id == TableId::Abc0 || id == TableId::AbcN || id == TableId::ZPozA ||
                            id == TableId::ZonaPrices || id == TableId::Okp0000;
    // Comes after the switch, so a base whose type does not use the dictionary is never told that
    // it is missing. All these dictionaries are required steps, so false here ends the whole Open.
    if (dictionary && !QFileInfo(file.str()).isFile()) {
        showTaskModalBox(QStringLiteral("Файл не найден: %1!").arg(file.str()), ClassCaption);
        return false;
    }
    return m_base.Open(step.slot, o) != nullptr;
}

void WNormBase::loadOpred()
{
    Opred.clear();
    dbf::Table* t = m_base.Table({TableId::Opred, 0});
    if (!t)
        return;
    try {
        // The texts are listed in the order of stOpred's members and matched by place alone: a
        // column added to one has to be added at the same place in the other.
        for (t->First(); !t->Eof(); t->Next())
            Opred.push_back({oemText(*t, "OPR"), oemText(*t, "NAIM"), oemText(*t, "O0"), oemText(*t, "O1"),
                             oemText(*t, "O2"), oemText(*t, "O3"), oemText(*t, "O4"), oemText(*t, "O5"),
                             oemText(*t, "O6"), oemText(*t, "O7"), oemText(*t, "O8")});
    } catch (const dbf::DbfError&) {
        // A damaged dictionary gives the determinants read so far.
    }
}

// Drops the current position first, so the attribute readers answer empty from here on.
// CenaValues, Normativ, MTSN and Nachisl are not cleared and still hold what was last read.
void WNormBase::Close()
{
    m_current = false;
    m_resursCache.reset();
    m_base.CloseAll();
    Opred.clear();
}

// The walk's cursor can stand for the whole base because it is a required step, and a failed Open
// closes everything again.
bool WNormBase::IsOpen() const
{
    return m_base.IsOpen(kPositions);
}

// Searches on a cursor of its own and then points m_at to it, so the attribute readers follow the
// found row while the walk's cursor stays put.
bool WNormBase::FindPoz(const PositionKey& key)
{
    m_current = false;
    dbf::Table* t = m_base.Table(kSearch);
    if (!t || !t->Active())
        return false;
    try {
        // The last part of the key is the letter of the base row; the same position can have
        // further rows with other letters in ROST, and those must not become current.
        m_current = t->FindKey({key.tip, KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz), growth::Letter(0)});
    } catch (const dbf::DbfError&) {
        m_current = false;
    }
    m_at = kSearch;
    return m_current;
}

// Besides counting, this sets the filter that keeps the walk on base rows, and the filter stays on
// afterwards. Call it before GoFirstPoz, NextPoz or FindNearestPoz; without it the walk would also
// step through rows with other ROST letters.
quint32 WNormBase::FirstPoz()
{
    dbf::Table* t = m_base.Table(kPositions);
    if (!t || !t->Active())
        return 0;
    // The filter is switched off while its text changes and on again after, so the count is taken
    // with the new condition in force.
    t->SetFiltered(false);
    t->SetFilter("ROST = '" + growth::Letter(0) + "'");
    t->SetFiltered(true);
    return quint32(t->RecordCount());
}

// An empty table leaves no position current, so a caller has to test CurrentKey before using the
// first row.
void WNormBase::GoFirstPoz()
{
    dbf::Table* t = m_base.Table(kPositions);
    m_at = kPositions;
    m_current = false;
    if (!t || !t->Active())
        return;
    t->First();
    m_current = !t->Eof();
}

// Goes on from the walk's own cursor even when FindPoz has moved m_at in between, and points m_at
// back to the walk.
bool WNormBase::NextPoz()
{
    dbf::Table* t = m_base.Table(kPositions);
    m_at = kPositions;
    m_current = false;
    if (!t || !t->Active() || t->Eof())
        return false;
    t->Next();
    m_current = !t->Eof();
    return m_current;
}

// Bof and Eof true together mean a table without rows, where no field may be read. The attribute
// methods depend on this one check and treat null as no position.
dbf::Table* WNormBase::currentRow() const
{
    dbf::Table* t = m_base.Table(m_at);
    return m_current && t && t->Active() && !(t->Eof() && t->Bof()) ? t : nullptr;
}

QString WNormBase::oemField(const char* name) const
{
    dbf::Table* t = currentRow();
    const dbf::Field* f = t ? t->FindField(name) : nullptr;
    return f ? f->AsText() : QString();
}

QString WNormBase::GetKodPoz() const
{
    const PositionKey key = CurrentKey();
    if (key.tip.isEmpty() || TipNormBase.isEmpty())
        return {};
    return TForm1KodNormativa(m_form).MakeKodNormativaNB(key, TipNormBase, m_kodRemont, m_base2022).trimmed();
}

// The row is checked first because an empty determinant is turned into a letter: without the
// check, having no position would look like a position with that default.
QString WNormBase::GetOpredPoz() const
{
    return currentRow() ? OprOfText(oemField("OPR")) : QString();
}

QString WNormBase::GetNomerPP(QString* np0, QString* np1) const
{
    dbf::Table* t = currentRow();
    if (!t) {
        if (np0)
            np0->clear();
        if (np1)
            np1->clear();
        return {};
    }
    return TForm1KodNormativa(m_form).GetNomerPP(*t, np0, np1);
}

QString WNormBase::GetRedPoz() const
{
    dbf::Table* t = currentRow();
    return t ? CodePage::fromOem(TForm1KodNormativa(m_form).GetRedNormativa(*t)).trimmed() : QString();
}

QByteArray WNormBase::GetRedPozRaw() const
{
    dbf::Table* t = currentRow();
    const dbf::Field* f = t ? t->FindField("RED") : nullptr;
    return f ? f->AsString() : QByteArray();
}

QString WNormBase::GetStatusPoz() const
{
    return oemField("STATUS");
}

// Takes an optional sign and the digits after it, so "012а" gives "12", "-3" gives "-3" and a lone
// "-" gives "0". A number too long for 64 bits also gives "0". An absent column gives an empty
// text, which callers can tell from "0".
QString WNormBase::GetPoryadokPoz() const
{
    dbf::Table* t = currentRow();
    if (!t || !t->FindField("PORYADOK"))
        return {};
    const QString text = oemField("PORYADOK").trimmed();
    qsizetype end = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    const qsizetype digits = end;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps to ASCII 0 to 9.
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    if (end == digits)
        return QStringLiteral("0");
    bool ok = false;
    const qlonglong n = text.left(end).toLongLong(&ok);
    return ok ? QString::number(n) : QStringLiteral("0");
}

QByteArray WNormBase::GetDedPoz() const
{
    dbf::Table* t = currentRow();
    const dbf::Field* f = t ? t->FindField("DED") : nullptr;
    return f ? f->AsString() : QByteArray();
}

QString WNormBase::GetUserNamePoz() const
{
    return oemField("USERNAME");
}

QString WNormBase::GetSrcNorma() const
{
    return oemField("SRC_NORM");
}

QString WNormBase::GetAltNorma() const
{
    return oemField("ALT_NORM");
}

// Moves the walk's cursor, not that of FindPoz, so a following NextPoz continues from the row
// found.
void WNormBase::FindNearestPoz(const PositionKey& key)
{
    dbf::Table* t = m_base.Table(kPositions);
    m_at = kPositions;
    m_current = false;
    if (!t || !t->Active())
        return;
    try {
        const QByteArray sbor = KeyPart3(key.sbor), tabl = KeyPart3(key.tabl), poz = KeyPart3(key.poz);
        t->FindNearest({key.tip, sbor, tabl, poz, growth::Letter(0)});
        // Past the last key the table stays on its last row: none follows.
        const QByteArray sought = key.tip + sbor + tabl + poz;
        // The key of the row reached is joined in the same order and padding as the sought one, so
        // comparing bytes compares part by part. If 010 is sought and the last row of the same
        // table is 009, the joined key is smaller and no position becomes current.
        QByteArray at = t->FieldByName("TIP").AsString();
        for (const char* part : {"SBOR", "TABL", "POZ"})
            at += KeyPart3(t->FieldByName(part).AsString());
        m_current = !t->Eof() && !(at < sought);
    } catch (const dbf::DbfError&) {
        m_current = false;
    }
}

QString WNormBase::GetNameOpred(const QString& opr) const
{
    for (const stOpred& o : Opred)
        if (o.OPR == opr)
            return o.NAIM;
    return {};
}

// The leading :: calls the free function of the same name; the third cursor lets it search without
// disturbing the walk or the found position. A table error reads as no unit.
QByteArray WNormBase::GetKeiPoz(const PositionKey& key) const
{
    try {
        return ::GetKeiPoz(m_base, kLookup, key);
    } catch (const dbf::DbfError&) {
        return {};
    }
}

// The parts come back padded, so the key can be passed to FindPoz or to a price read as it is.
// Callers recognise the lack of a position by an empty tip.
PositionKey WNormBase::CurrentKey() const
{
    dbf::Table* t = m_base.Table(m_at);
    if (!m_current || !t || !t->Active() || (t->Eof() && t->Bof()))
        return {};
    try {
        return {t->FieldByName("TIP").AsString(), KeyPart3(t->FieldByName("SBOR").AsString()),
                KeyPart3(t->FieldByName("TABL").AsString()), KeyPart3(t->FieldByName("POZ").AsString())};
    } catch (const dbf::DbfError&) {
        return {};
    }
}

// The field name is the prefix with the region's code, such as TN5_R5 for rayon "5", so the answer
// can change after SetRayon. A negative slot means that the kind has no price table.
bool WNormBase::HasTN5Field(char kind) const
{
    const int slot = TForm1Normativ::PriceSlot(kind);
    dbf::Table* t = slot < 0 ? nullptr : m_base.Table({MainWindowState::PriceTableId(slot), 0});
    if (!t || !t->Active())
        return false;
    return t->FindField(QLatin1StringView(QByteArray("TN5_R" + CurRayon.Rayon.toLatin1()))) != nullptr;
}

// Works in two passes: the common reader fills the record, then the price row is sought again and
// the kind's rule corrects the values. If the kind has no rule or the row is not found, the
// reader's values remain.
WNormBase::Read WNormBase::readNormativ(const PositionKey& key, bool full)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    Read read;
    auto& v = read.record.Values;
    // Prices start as "none" and the places from 6 on at 0, so whatever the reader does not reach
    // has a defined value.
    for (size_t i = 0; i <= 5; ++i)
        v[i] = -1;
    v[6] = v[7] = v[8] = v[9] = 0;
    // Leaves before the nine values are copied, so without a position they are all 0 and not -1.
    if (key.tip.isEmpty() || !state.CommonDll)
        return read;
    const RegionState::sRayon region = regionOf(CurRayon);
    {
        // The modes hold for this block only, so every call that depends on the other base's code
        // modes has to stay inside it.
        const TCommonDLL::ModesScope modes(*state.CommonDll, m_kodRemont, m_base2022);
        TForm1Normativ reader(m_form, read.record, {region, &m_base, TipNormBase});
        read.result = reader.ReadNormativ(key, full);
        const QByteArray kind = reader.PriceKind(key.tip);
        const KindRule* rule = kind.size() == 1 ? RuleOf(kind[0]) : nullptr;
        dbf::Table* t = rule ? reader.PriceTable(kind[0]) : nullptr;
        if (t && seekRow(*t, key))
            applyRule(*rule, *t, m_fields.For(rule->kind, *t, region, TipNormBase), read);
    }
    // Place 5 of the reader's ten is left out, which shifts the rest by one: the reader's 6
    // becomes kCena1 at 5 and its 9 becomes kTrud4 at 8.
    read.values = {v[0], v[1], v[2], v[3], v[4], v[6], v[7], v[8], v[9]};
    return read;
}

// A table error counts as a missing row, so the rule is not applied and the price read itself goes
// on.
bool WNormBase::seekRow(dbf::Table& t, const PositionKey& key)
{
    try {
        return t.FindKeyBytes({UpperLetterView(key.tip), key.sbor, key.tabl, key.poz});
    } catch (const dbf::DbfError&) {
        return false;
    }
}

// Does for many regions what readNormativ does for one, sharing one reader and one set of resolved
// fields. It leaves CenaValues, Normativ and MTSN alone.
void WNormBase::GetCenaPozRayons(std::span<const stRayon> regions,
                                 const std::function<void(size_t, const CenaArray&)>& each)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const PositionKey key = CurrentKey();
    if (key.tip.isEmpty() || !state.CommonDll || regions.empty())
        return;
    std::vector<RegionState::sRayon> rs;
    rs.reserve(regions.size());
    for (const stRayon& r : regions)
        rs.push_back(regionOf(r));
    const TCommonDLL::ModesScope modes(*state.CommonDll, m_kodRemont, m_base2022);
    Read read;
    auto& v = read.record.Values;
    v[8] = 0;
    TForm1Normativ reader(m_form, read.record, {rs.front(), &m_base, TipNormBase});
    const QByteArray kind = reader.PriceKind(key.tip);
    const KindRule* rule = kind.size() == 1 ? RuleOf(kind[0]) : nullptr;
    dbf::Table* t = rule ? reader.PriceTable(kind[0]) : nullptr;
    std::shared_ptr<PriceFieldCache::RegionSet> set;
    if (t && seekRow(*t, key))
        set = m_fields.ForRegions(rule->kind, *t, rs, TipNormBase);
    // The record number is remembered so that the key is sought again only when the reader has
    // moved the table between two regions.
    const quint32 row = set ? t->RecNo() : 0;
    reader.ReadNormativRayons(key, TForm1Normativ::Depth::Plain, rs, [&](size_t i, int result) {
        read.result = result;
        if (set && (t->RecNo() == row || seekRow(*t, key)))
            applyRule(*rule, *t, set->fields[i], read);
        const CenaArray values = {v[0], v[1], v[2], v[3], v[4], v[6], v[7], v[8], v[9]};
        // The array lives only for this call; a receiver that wants the values later has to copy
        // them.
        each(i, values);
    });
}

// For rules without eachAlone a sound field changes nothing: the reader's value stays and only a
// damaged field is turned into -1. With eachAlone the values are taken from the fields here, one
// by one.
void WNormBase::applyRule(const KindRule& rule, dbf::Table& t, PriceFieldCache::Fields& fields, Read& read)
{
    auto& v = read.record.Values;
    // The reader's places of the nine: Cena1, Cena2 stand at 6 and 7.
    auto at = [](int i) { return size_t(i < 5 ? i : i + 1); };
    // Writes one value to each place named in the mask. A damaged TN5_R in a base of type G thus
    // sets both C4 and Cena2 to -1, that is places 3 and 7 of the reader.
    auto setAll = [&](quint16 mask, long double value) {
        for (int i = 0; i < 7; ++i)
            if (mask & bit(size_t(i)))
                v[at(i)] = value;
    };
    // Done before the fields are looked at, so that a field which does fill Cena1 or Cena2 has the
    // last word.
    if (rule.cena1 != kLeave)
        v[6] = rule.cena1;
    if (rule.cena2 != kLeave)
        v[7] = rule.cena2;
    for (int i = 0; i < rule.fillCount; ++i) {
        const Fill& fill = rule.fills[size_t(i)];
        if (!typeIn(TipNormBase, fill.types))
            continue;
        const int index = fields.Index(fill.comp);
        // A negative index means that the table has no such field for the region. Only an
        // eachAlone rule marks its values as absent then; elsewhere the reader has already
        // decided.
        if (index < 0) {
            if (rule.eachAlone)
                setAll(fill.values, -1);
            continue;
        }
        const dbf::Field& f = *t.Fields(index);
        if (damaged(f)) {
            setAll(fill.values, -1);
        } else if (rule.eachAlone) {
            // Fills just the lowest value of the mask, because a field read alone stands for one
            // component.
            for (int s = 0; s < 7; ++s)
                if (fill.values & bit(size_t(s))) {
                    v[at(s)] = RecordNumbers::Packed(f.Bytes(), f.Size());
                    break;
                }
        }
    }
    // Result 1 means that the reader finished the record itself, and its amounts must not be
    // replaced.
    if (!rule.eachAlone || read.result == 1)
        return;
    // The rest of the rate's own record, which the reader left at the first missing field.
    PositionRecords::stNormativ::stEdRaszenka& r = read.record.Normativ.EdRaszenka;
    // These are amounts, not prices, so a missing or damaged field counts as 0 and not as the -1
    // that marks an absent price.
    auto number = [&](C c) {
        const int i = fields.Index(c);
        return i < 0 || damaged(*t.Fields(i)) ? 0.0L : RecordNumbers::Packed(t.Fields(i)->Bytes(), t.Fields(i)->Size());
    };
    r.NR_R = number(C::NR_R);
    r.SP_R = number(C::SP_R);
    r.PR_R = number(C::PR_R);
    r.C3PR_R = number(C::C3PR_R);
    r.C4PR_R = number(C::C4PR_R);
    r.TR4PR_R = number(C::TR4PR_R);
    r.C5PR_R = number(C::C5PR_R);
    r.TN5PR_R = number(C::TN5PR_R);
    // Marks the record as read, since its amounts have now been filled from the row.
    read.result = 1;
}

// Replaces CenaValues, Normativ and MTSN together, so a Normativ kept from an earlier GetNormativ
// is overwritten by this shorter read.
bool WNormBase::GetCenaPoz(CenaArray& values, long double& nr, long double& sp, QString& t1, QString& t2, QString& t3,
                           QString& t4)
{
    if (CurrentKey().tip.isEmpty())
        return false;
    const Read read = readNormativ(CurrentKey(), false);
    CenaValues = read.values;
    Normativ = read.record.Normativ;
    MTSN = read.record.Extra;
    values = CenaValues;
    nr = Normativ.EdRaszenka.NR_R;
    sp = Normativ.EdRaszenka.SP_R;
    t1 = read.record.MassNetto;
    t2 = read.record.MassBrutto;
    t3 = Normativ.X;
    t4 = Normativ.Y;
    return true;
}

// Does not test for a current position: an empty key makes readNormativ return its defaults, and
// these overwrite the stored answers as well.
WNormBase::stNormativ WNormBase::GetNormativ()
{
    const Read read = readNormativ(CurrentKey(), true);
    CenaValues = read.values;
    Normativ = read.record.Normativ;
    MTSN = read.record.Extra;
    return Normativ;
}

WNormBase::stMTSN WNormBase::GetMTSN()
{
    const Read read = readNormativ(CurrentKey(), false);
    CenaValues = read.values;
    Normativ = read.record.Normativ;
    MTSN = read.record.Extra;
    return MTSN;
}

// The code comes from the row of the current position, the name from the units slot, which holds
// the right units file whichever folder openStep took it from.
QString WNormBase::GetEdIzmPoz()
{
    dbf::Table* t = m_base.Table(m_at);
    if (!m_current || !t || !t->Active() || (t->Eof() && t->Bof()) || !t->FindField("KEI"))
        return {};
    return WEdIzm::GetEdIzmName(m_base.Table(kUnits), t->FieldByName("KEI").AsString());
}

bool WNormBase::GetCenaZona(const PositionKey& resource)
{
    // Set before any test, so each return of false leaves the pair as "none" and not with the
    // price of an earlier resource. The other seven values are not touched.
    CenaValues[kCena1] = -1;
    CenaValues[kCena2] = -1;
    dbf::Table* abc = m_base.Table({TableId::ZPozA, 0});
    dbf::Table* zone = m_base.Table({TableId::ZonaPrices, 0});
    if (!abc || !abc->Active() || !zone || !zone->Active())
        return false;
    // Only the type and the first code part are used, and the same key serves both tables, since
    // the zone index is kept for the same group as the price.
    const QList<QByteArray> key = {UpperLetter(resource.tip), KeyPart3(resource.sbor)};
    try {
        if (!abc->FindKey(key))
            return false;
        const dbf::Field* price = abc->FindField(QLatin1StringView(QByteArray("C5_R" + CurRayon.Rayon.toLatin1())));
        if (!price || damaged(*price) || !zone->FindKey(key))
            return false;
        const dbf::Field& index = zone->FieldByName("INDEX_1");
        if (damaged(index))
            return false;
        // Reached only when both rows exist and both fields are sound. A price of 200 with an
        // index of 1.5 gives a Cena1 of 300.
        CenaValues[kCena1] =
            RecordNumbers::Packed(price->Bytes(), price->Size()) * RecordNumbers::Packed(index.Bytes(), index.Size());
        return true;
    } catch (const dbf::DbfError&) {
        return false;
    }
}
