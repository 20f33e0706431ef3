/*
 * Moves resources between a norm's resource part and its list of other resources, in both
 * directions, and writes the percentage of other resources into Н11 with each move. Both commands
 * first settle what can move and return before writing when the norm has no Н11 or no resource
 * qualifies. The writes then run as one undoable command, which a failing step leaves through
 * EAbort. The change count rises after the command, when it succeeded.
 */
#include "edits/TForm1ProchieResurs.h"

#include "basefiles/PositionUnit.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursParty.h"
#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/EditingDialogPort.h"
#include "edits/NormaPricing.h"
#include "edits/TForm1ResursCommands.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1PozNames.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"
#include "undo/RunCommand.h"

const QString TForm1ProchieResurs::kProchieCaption = QStringLiteral("Сделать ресурс прочим");
const QString TForm1ProchieResurs::kCenaObrazCaption = QStringLiteral("Сделать ресурс ценообразующим");

namespace {

const QString kGrid = QString::fromLatin1(TForm1ResursCommands::kGrid);

// 0 stands for an empty TipNB; otherwise the first character is handed to the code splitters as
// the kind of base.
char baseKind(const TForm1& f)
{
    const MainWindowState& state = PartOf<MainWindowState>(f);
    return state.Install.TipNB.isEmpty() ? 0 : state.Install.TipNB.at(0).toLatin1();
}

// Padding and letter case do not count, so a code shown in the grid matches the same code in a
// stored record.
bool sameKod(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

void warn(const TForm1& f, const QString& text)
{
    ui::cursor().reset();
    ui::messageBox(text, PartOf<MainWindowState>(f).ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

} // namespace

PositionKey TForm1ProchieResurs::CurrentNorm() const
{
    return TForm1ResursWriter(m_form, m_view).NormKey(*PartOf<MainWindowState>(m_form).O_POZ_Table);
}

std::optional<PositionKey> TForm1ProchieResurs::SplitResurs(const QString& kod) const
{
    // A missing CommonDll gives the same empty result as a code that does not split, so callers
    // need one test for both.
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    ClGetKod::Parts p;
    if (!state.CommonDll || !ClGetKod(*state.CommonDll, state.Install.TipNB).SplitKod(kod, baseKind(m_form), true, p))
        return std::nullopt;
    return PositionKey(p.tip, p.sbor, p.tabl, p.poz);
}

std::optional<PositionKey> TForm1ProchieResurs::NormH11(const PositionKey& norm, const QString& normKod)
{
    const QString h11 = QStringLiteral("Н11");
    ClGetKod::Parts p;
    // A code that does not parse ends without a message, a norm lacking Н11 with a warning.
    // Callers stop in both cases, so nothing moves when there is nowhere to write the percentage.
    if (!TForm1KodNormativa(m_form).ParseKod(h11, baseKind(m_form), true, p))
        return std::nullopt;
    // The returned key has TABL and POZ filled with blanks to three characters, so a one-character
    // part gets two blanks. The membership test below takes the parts unpadded.
    const PositionKey parts = {p.tip, p.sbor, p.tabl.leftJustified(3, ' '), p.poz.leftJustified(3, ' ')};
    if (!TForm1ResursCommands(m_form, m_view)
             .IsResursInParty({norm.tip, norm.sbor, norm.tabl, norm.poz}, {p.tip, p.sbor, p.tabl, p.poz})) {
        warn(m_form, QStringLiteral("В нормативе ") + normKod.trimmed() + QStringLiteral(" нет ресурса ") + h11 +
                         QStringLiteral(": процент прочих ресурсов некуда записать."));
        return std::nullopt;
    }
    return parts;
}

QByteArray TForm1ProchieResurs::GetKeiPoz(const PositionKey& key) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Goes through the slot of O_POZ_Table2, while the norm on show is read from O_POZ_Table.
    return ::GetKeiPoz(state.Base, state.O_POZ_Table2.slot(), key);
}

TProchieResurs::stResurs TForm1ProchieResurs::ProchieRecord(const PositionKey& norm, const QString& kod,
                                                            const QString& naim, const QString& rash,
                                                            const QString& edIzm)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    RegionState& regions = PartOf<RegionState>(f);
    PositionState& position = PartOf<PositionState>(f);
    TProchieResurs::stResurs r;
    r.kod = kod.trimmed();
    // The test matters: an empty code has no first character to change.
    if (!r.kod.isEmpty())
        r.kod[0] = r.kod[0].toUpper();
    r.tip = norm.tip;
    r.sbor = norm.sbor;
    r.tabl = norm.tabl;
    r.poz = norm.poz;
    r.naim = naim;
    r.rash = rash;
    r.edIzm = edIzm;
    ClGetKod::Parts p;
    if (state.CommonDll)
        ClGetKod(*state.CommonDll, state.Install.TipNB).SplitKod(r.kod, baseKind(f), false, p);
    const PositionKey resurs(p.tip, p.sbor, p.tabl, p.poz);
    {
        // Works on a copy, so CurRayon is not the variable that GetBaseRayon fills. When
        // RAYON_BASE is filled in, the prices are read for the base region, else for the current
        // one.
        RegionState::sRayon region = regions.CurRayon;
        if (!regions.CurRayon.RAYON_BASE.trimmed().isEmpty())
            TForm1Rayon(f).GetBaseRayon(regions.CurRayon.RAYON, region);
        // In force up to the closing brace, so reading the resource and taking its two prices must
        // stay inside. GetOprPosition and IsOborudResurs are called after it.
        const prices::CurRayonScope scope(f, region);
        TForm1Normativ(f).ReadNormativ(resurs, true);
        // The values have to be taken straight after ReadNormativ, while they belong to this
        // resource.
        r.c1 = WString::FloatToStr(position.CurValues[0]);
        r.c2 = WString::FloatToStr(position.CurValues[1]);
    }
    r.opr = TForm1KodNormativa(f).GetOprPosition(resurs);
    r.isOborud = m_pricing.IsOborudResurs(norm, resurs);
    return r;
}

void TForm1ProchieResurs::MakeResursProchieItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    if (!m_view.hasFocus(kGrid) || !state.O_POZ_Table.Active() || !state.R_POZ_C_Table.Active())
        return;
    const auto [top, bottom] = m_view.selectedRows(kGrid);
    const int current = m_view.currentRow(kGrid);
    const QString question = top == bottom
                                 ? QStringLiteral("Сделать ресурс %1 прочим?").arg(m_view.cellText(kGrid, 0, current))
                                 : QStringLiteral("Сделать ресурсы прочими?");
    if (ui::messageBox(question, state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return;
    // Row 0 is the heading; resources begin at row 1.
    if (top < 1)
        return;
    const PositionKey norm = CurrentNorm();
    const QString normKod = TForm1KodNormativa(f).MakeKodNormativa(norm);
    const std::optional<PositionKey> h11 = NormH11(norm, normKod);
    if (!h11)
        return;

    // The rows that move: a code, split, not other already.
    TProchieResurs prochie(state.Base);
    // Holds the entries stored so far. The new records are appended later and the whole list goes
    // to StoreProchieResurs.
    std::vector<TProchieResurs::stResurs> list;
    prochie.LoadProchieResurs(norm, list);
    std::vector<int> moving;
    QStringList codes;
    for (int row = top; row <= bottom; ++row) {
        const QString kod = m_view.cellText(kGrid, 0, row).trimmed();
        // Rows with no code, or with one that does not split, are passed over silently; a resource
        // already in the list gets a warning and the loop goes on.
        if (kod.isEmpty() || !SplitResurs(kod))
            continue;
        if (std::any_of(list.begin(), list.end(), [&](const auto& r) { return sameKod(r.kod, kod); })) {
            warn(f, QStringLiteral("Ресурс ") + kod + QStringLiteral(" уже является прочим."));
            continue;
        }
        moving.push_back(row);
        codes << kod;
    }
    if (moving.empty())
        return;
    std::optional<QString> percent;
    {
        ui::BusyCursor busy;
        // Asked before anything is written, with the codes about to leave the part, so an empty
        // answer ends the command with the base untouched.
        percent = m_pricing.OtherResursPercent(norm, normKod, 1, codes);
    }
    if (!percent)
        return;

    // The texts are copied out of the grid before the command, since deleting rows can change what
    // the grid shows while it runs.
    std::vector<std::array<QString, 4>> rows;
    for (int row : moving)
        rows.push_back({m_view.cellText(kGrid, 0, row), m_view.cellText(kGrid, 1, row), m_view.cellText(kGrid, 2, row),
                        m_view.cellText(kGrid, 3, row)});
    const bool done = RunCommand(f, kProchieCaption, [&] {
        ui::BusyCursor busy;
        for (const auto& cells : rows)
            list.push_back(ProchieRecord(norm, cells[0], cells[1], cells[2], cells[3]));
        // The list is stored before any row is deleted, so a failure here leaves the resource part
        // as it was.
        if (!prochie.StoreProchieResurs(norm, list))
            throw EAbort();
        TForm1ResursCommands commands(f, m_view);
        int deleted = 0;
        // Grid rows count from 1 and rows of the part from 0, and each deletion moves the later
        // ones up. Rows 3, 4 and 6 are deleted as 2, 2 and 3. This relies on moving being in
        // ascending order and on counting successful deletions only.
        for (int row : moving)
            if (commands.DeleteResursFromParty(row - 1 - deleted, *PartOf<MainWindowState>(f).O_POZ_Table))
                ++deleted;
        TForm1ResursWriter(f, m_view).WriteRashResursa(norm, *h11, *percent, false, 0);
    });
    if (done)
        ++state.ChangeCount;
    m_view.setFocus(kGrid);
    // The cursor keeps its row number if that row still exists: from row 5 with three resources
    // left it goes to 3. The lower bound of 1 keeps it off the heading when no resource is left.
    const int last = m_view.rowCount(kGrid) - 1;
    m_view.setCurrentRow(kGrid, std::max(1, std::min(current, last)));
}

void TForm1ProchieResurs::ProchieResursItem1Click(EditingDialogPort& dialogs)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    if (!state.O_POZ_Table.Active())
        return;
    const PositionKey norm = CurrentNorm();
    std::vector<TProchieResurs::stResurs> list;
    TProchieResurs(state.Base).LoadProchieResurs(norm, list);
    std::vector<TProchieResurs::stResurs> chosen;
    // Leaving the dialog and choosing nothing end the same way, before any change.
    if (!dialogs.runProchieResursDialog(list, PartOf<CalcState>(f).CalcParams.NCS, chosen) || chosen.empty())
        return;
    if (MakeResursCenaObraz(chosen) && !chosen.empty()) {
        m_view.setFocus(kGrid);
        // The cursor goes to the first chosen resource, whether it was moved just now or was in
        // the part before.
        for (int row = 1; row < m_view.rowCount(kGrid); ++row)
            if (sameKod(m_view.cellText(kGrid, 0, row), chosen.front().kod)) {
                m_view.setCurrentRow(kGrid, row);
                break;
            }
    }
}

bool TForm1ProchieResurs::MakeResursCenaObraz(const std::vector<TProchieResurs::stResurs>& chosen)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    if (chosen.empty() || !state.O_POZ_Table.Active() || !state.R_POZ_C_Table.Active())
        return false;
    const PositionKey norm = CurrentNorm();
    const QString normKod = TForm1KodNormativa(f).MakeKodNormativa(norm);
    const std::optional<PositionKey> h11 = NormH11(norm, normKod);
    if (!h11)
        return false;

    // Those already in the resource part (one warning a row) and those that
    // do not split stay other.
    TForm1ResursParty(f).ReadResursParty(norm, true, false, false);
    std::vector<std::pair<TProchieResurs::stResurs, PositionKey>> back;
    for (const TProchieResurs::stResurs& r : chosen) {
        bool there = false;
        // Relies on the ReadResursParty call above: these rows must be those of the current norm.
        for (const PositionRecords::RV& rv : PartOf<PositionState>(f).ResursRows2)
            if (sameKod(rv.Kod, r.kod)) {
                warn(f, QStringLiteral("Ресурс ") + r.kod.trimmed() + QStringLiteral(" уже является ценообразующим."));
                there = true;
            }
        if (there)
            continue;
        // The split key is kept beside the record, so a code that does not split is dropped here
        // and not in the middle of the writes.
        if (const std::optional<PositionKey> key = SplitResurs(r.kod.trimmed()))
            back.emplace_back(r, *key);
    }
    if (back.empty())
        return false;
    QStringList codes;
    for (const auto& [r, key] : back)
        codes << r.kod.trimmed();
    // Set as the last step of the body, so it is true only when the percentage has been written
    // too.
    bool wrote = false;
    const bool done = RunCommand(f, kCenaObrazCaption, [&] {
        MainWindowState& state = PartOf<MainWindowState>(f);
        ui::BusyCursor busy;
        TProchieResurs prochie(state.Base);
        TForm1ResursWriter writer(f, m_view);
        for (const auto& [r, key] : back) {
            TForm1ResursWriter::NewResurs resurs;
            resurs.key = key;
            resurs.rash = r.rash;
            resurs.kei = GetKeiPoz({UpperLetter(key.tip), key.sbor, key.tabl, key.poz});
            // GetKeiPoz can come back empty; two blanks are passed on in that case.
            if (resurs.kei.isEmpty())
                resurs.kei = "  ";
            QByteArray idRes;
            writer.WriteResursParty(*state.O_POZ_Table, resurs, idRes);
            // The resource has already been entered in the part at this point. If it cannot be
            // taken off the other list, EAbort gives up both steps, so it does not end up in both
            // places.
            if (!prochie.DeleteProchieResurs(norm, r))
                throw EAbort();
        }
        // Worked out after the moves and inside the command, unlike in
        // MakeResursProchieItem1Click. With no percentage, EAbort therefore has to give up moves
        // already made; a plain return would keep them with the old value in Н11.
        const std::optional<QString> percent = m_pricing.OtherResursPercent(norm, normKod, 2, codes);
        if (!percent)
            throw EAbort();
        writer.WriteRashResursa(norm, *h11, *percent, false, 0);
        wrote = true;
    });
    if (done && wrote)
        ++state.ChangeCount;
    return done && wrote;
}
