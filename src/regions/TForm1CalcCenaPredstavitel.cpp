/*
 * Recalculates material prices by the way a representative's price differs between two regions,
 * and finds and opens the representative of the position on screen. The menu handler settles the
 * second region and the two questions first, then hands the pass over the materials to RunPass,
 * whose callback does the arithmetic. Region choice travels through the shared
 * RegionState::CurRayon, so the handler has to put the original value back before it goes on. The
 * lookup half turns the current table row or tree node into a key, and the jump relies on it.
 */
#include "regions/TForm1CalcCenaPredstavitel.h"

#include "basefiles/TForm1ResursCena.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "core/ClGetKod.h"
#include "domain/KeyParts.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "openbase/Navigator.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1ResursPredstavitel.h"
#include "regions/TForm1CalcCenaMaterial.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/model/TForm1Rayon.h"

#include <cmath>

// Walks the materials with a callback that answers whether a price was written. Reads come back in
// the order the regions were given, so index 0 is the current region and index 1 is `other`. With
// a material at 200 there and its representative at 150 here and 100 there, the new price is 200 *
// 150 / 100 = 300.
int TForm1CalcCenaPredstavitel::CalcCenaForResursPredstavitel(int mode, const RegionState::sRayon& other,
                                                              bool overwrite, ui::Feedback& feedback)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (mode != 1 && mode != 2)
        return 0;
    // Column of the chosen price within a Cena pair. It has to agree with the C1 or C2 passed to
    // the writer below, or one price would be computed and the other overwritten.
    const size_t c = mode == 1 ? 0 : 1;
    using M = TForm1CalcCenaMaterial;
    M material(m_form);
    M::PriceReads reads(m_form, {PartOf<RegionState>(m_form).CurRayon, other});
    TForm1ResursPredstavitel lookups(m_form);
    TForm1ResursCena writer(m_form);
    const QString& tipNB = state.Install.TipNB;
    return material.Walk(feedback, [&](const PositionKey& key) {
        const QString rep = lookups.GetKodPredstavitel(key).trimmed();
        if (rep.isEmpty())
            return false;
        const std::vector<M::Cena> own = reads.Read(key);
        long double price = own[0][c];
        // The comparison is signed, so a negative stored price is recalculated even when
        // overwriting is off.
        if (!overwrite && price > 1e-7L)
            return false;
        // A code that does not split is a representative without prices.
        ClGetKod::Parts parts;
        // The emptiness test on tipNB must come before at(0), which needs at least one character.
        // When any part of this condition fails, price still holds the current value and the code
        // goes on to write it.
        if (state.CommonDll && !tipNB.isEmpty() &&
            ClGetKod(*state.CommonDll, tipNB)
                .SplitKod(rep.left(1).toUpper() + rep.mid(1), tipNB.at(0).toLatin1(), false, parts)) {
            const std::vector<M::Cena> r = reads.Read({parts.tip, parts.sbor, parts.tabl, parts.poz});
            // Guards the division: a representative priced at about zero in the other region gives
            // no ratio, and the material keeps its own price.
            if (std::fabs(r[1][c]) > 1e-8L)
                price = own[1][c] * r[0][c] / r[1][c];
        }
        return writer.WriteResursCena(key, mode == 1 ? TForm1ResursCena::Cena::C1 : TForm1ResursCena::Cena::C2, price);
    });
}

// Returns before touching a price when the region list is empty, no region is chosen or the
// question is not answered with Yes. The overwrite question comes last and cannot stop the
// command: an answer other than Yes means that existing prices are kept.
int TForm1CalcCenaPredstavitel::CalcCenaForResursPredstavitelItemClick(int mode, PricesDialogPort& dialogs)
{
    RegionState& regions = PartOf<RegionState>(m_form);
    if (regions.RayonList.empty())
        return -1;
    const bool estimate = mode == 1;
    // A copy, not a reference, because the region chooser below reports its result by changing
    // regions.CurRayon.
    const RegionState::sRayon current = regions.CurRayon;
    RegionState::sRayon other;
    QString question =
        (estimate ? QStringLiteral("Рассчитать сметную цену материалов по ресурсам-представителям для района ")
                  : QStringLiteral("Рассчитать отпускную цену материалов по ресурсам-представителям для района ")) +
        TForm1CalcCenaMaterial::QuotedName(current.Naim);
    const QString ratio = estimate
                              ? QStringLiteral(" по соотношению сметная (тек.)/сметная (баз.) используя район ")
                              : QStringLiteral(" по соотношению отпускная (тек.)/отпускная (баз.) используя район ");
    if (!current.RAYON_BASE.trimmed().isEmpty()) {
        other = regions.RayonList[size_t(TForm1Rayon(m_form).GetBaseRayonIndex(current.RAYON))];
        question +=
            ratio + QStringLiteral("с базисными ценами ") + TForm1CalcCenaMaterial::QuotedName(other.Naim) + u'?';
    } else {
        // Repeats until a region other than the current one is chosen. With the same region on
        // both sides the ratio would be 1 and the prices would not move.
        for (;;) {
            const int chosen = dialogs.runSelectRayonDialog();
            if (chosen == -1 || chosen == 0) {
                regions.CurRayon = current;
                return -1;
            }
            other = regions.CurRayon;
            // The choice is copied out first and the current region restored at once, so that the
            // later reads and writes still treat the original region as the current one.
            regions.CurRayon = current;
            if (other.RAYON != current.RAYON)
                break;
            ui::messageBox(QStringLiteral("Нельзя использовать текущий район!"), ui::applicationTitle(),
                           ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        }
        question += ratio + TForm1CalcCenaMaterial::QuotedName(other.Naim) + u'?';
    }
    if (ui::messageBox(question, ui::applicationTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return -1;
    const bool overwrite = ui::messageBox(estimate ? QStringLiteral("Перезаписывать ненулевые сметные цены?")
                                                   : QStringLiteral("Перезаписывать ненулевые отпускные цены?"),
                                          ui::applicationTitle(), ui::MsgButtons::YesNo, ui::MsgIcon::Question, 1,
                                          true) == ui::MsgResult::Yes;
    const int count = TForm1CalcCenaMaterial(m_form).RunPass(estimate ? kCaption1 : kCaption2, [&](ui::Feedback& f) {
        return CalcCenaForResursPredstavitel(mode, other, overwrite, f);
    });
    // A negative count means that the pass did not complete normally, so no result box is shown;
    // zero is still reported.
    if (count >= 0)
        TForm1CalcCenaMaterial::ShowCount(estimate ? QStringLiteral("сметных") : QStringLiteral("отпускных"), count);
    return count;
}

void TForm1CalcCenaPredstavitel::ShowInfoResursPredstavitelItem1Click(bool checked)
{
    TForm1Settings(PartOf<MainWindowState>(m_form).IniFileName)
        .WriteSpisokNormativovFlag("ShowInfoResursPredstavitelItem", checked);
}

// Page 0 takes the key from the row of the open positions table, and the other pages take it from
// the active tree's selection. A closed or empty table, a field that cannot be read, or a tree
// without a selection gives an empty code, so callers need a single test.
QString TForm1CalcCenaPredstavitel::CurrentKodPredstavitel(TForm1View& view)
{
    PositionKey key;
    if (view.activePage(QStringLiteral("KnigaPageControl1")) == 0) {
        dbf::Table* positions = PartOf<MainWindowState>(m_form).O_POZ_Table.get();
        if (!positions || !positions->Active() || positions->RecordCount() == 0)
            return {};
        try {
            key = {positions->FieldByName("TIP").AsString(), KeyPart3(positions->FieldByName("SBOR").AsString()),
                   KeyPart3(positions->FieldByName("TABL").AsString()),
                   KeyPart3(positions->FieldByName("POZ").AsString())};
        } catch (const dbf::DbfError&) {
            return {};
        }
    } else {
        WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(m_form);
        QString caption;
        if (!kniga || !kniga->Selected())
            return {};
        kniga->GetSelected(key, caption);
    }
    // A key without a type cannot name a position, so the lookup is not attempted.
    if (key.tip.trimmed().isEmpty())
        return {};
    return TForm1ResursPredstavitel(m_form).GetKodPredstavitel(key).trimmed();
}

bool TForm1CalcCenaPredstavitel::GotoResursPredstavitelItem1Click(TForm1View& view, Navigator& navigator)
{
    const QString kod = CurrentKodPredstavitel(view);
    if (kod.isEmpty())
        return false;
    // The bookmark has to be made before the jump, while the place being left is still current.
    // The code is looked up earlier still, so a position without a representative leaves no stray
    // bookmark.
    navigator.MakeBookmark();
    navigator.GotoKod(kod, 1);
    return true;
}
