/*
 * Runs the position editor from the main window, for the row under the table cursor and for a new
 * position. An edit builds a setup from the row, runs the editor, writes the attributes under the
 * saved key and repeats while the editor asks for a neighbouring row or another region. A new
 * position starts from the selected tree node or the current row and is located in the contents
 * afterwards. The reads go through the position state shared with the window, so the setup must be
 * filled after them and in their order. The editor's save and the attribute write form one undo
 * step and one change notice.
 */
#include "editor/TForm1EditNormativ.h"

#include "attributes/TGetEmkosti.h"
#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursParty.h"
#include "basefiles/TForm1Texts.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "copypaste/TForm1PositionLookups.h"
#include "core/WEdIzm.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "editor/TAddResursSave.h"
#include "edits/TForm1SaveNormativ.h"
#include "edits/TForm1SourceKod.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "openbase/Navigator.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/ChangeNotice.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "positions/TForm1Card.h"
#include "positions/TForm1CenaPanels.h"
#include "positions/TForm1PositionServices.h"
#include "positions/TForm1PozNames.h"

#include <optional>

namespace {

const QString kKnigaPages = QStringLiteral("KnigaPageControl1");

// The 34 controls every pass empties before it fills them by kind.
const char* const kEmptied[] = {"C2_Edit1",
                                "C3_Edit1",
                                "C4_Edit1",
                                "C5_Edit1",
                                "C6_Edit1",
                                "AmortEdit1",
                                "RTOEdit1",
                                "ZamenaBChEdit1",
                                "SmazMatEdit1",
                                "PerebazEdit1",
                                "BenzinKodEdit1",
                                "DizToplivoKodEdit1",
                                "ElEnergKodEdit1",
                                "SgatVozduhKodEdit1",
                                "GidravlGidkostKodEdit1",
                                "BenzinRashEdit1",
                                "DizToplivoRashEdit1",
                                "ElEnergRashEdit1",
                                "SgatVozduhRashEdit1",
                                "GidravlGidkostRashEdit1",
                                "BenzinCenaEdit1",
                                "DizToplivoCenaEdit1",
                                "ElEnergCenaEdit1",
                                "SgatVozduhCenaEdit1",
                                "GidravlGidkostCenaEdit1",
                                "NR_Edit1",
                                "NR_PRC_Edit1",
                                "SP_Edit1",
                                "SP_PRC_Edit1",
                                "TransportRashEdit1",
                                "TransportRashProcentEdit1",
                                "SkladRashEdit1",
                                "SkladRashProcentComboBox1",
                                "TarifKoeffEdit1"};

// The four key fields as the row stores them. Some readers below take SBOR, TABL and POZ through
// KeyPart3 instead, so the two forms must not be mixed up.
struct Key {
    QByteArray tip, sbor, tabl, poz;
};

Key rowKey(dbf::Table& t)
{
    return {t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(), t.FieldByName("TABL").AsString(),
            t.FieldByName("POZ").AsString()};
}

// The leading decimal digits of a text as a number; 0 without.
int leadingNumber(const QString& text)
{
    return TForm1SaveNormativ::PoryadokNumber(text.trimmed().toLatin1());
}

// A whole decimal number (sign allowed); nullopt for any other text.
std::optional<int> wholeNumber(const QString& text)
{
    // The whole text must parse: "011" gives 11, while "11a" and an empty text give nullopt.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    return ok && !text.trimmed().isEmpty() ? std::optional<int>(n) : std::nullopt;
}

// A resource's value as the grid shows it: negative as 0, 0 as nothing.
QString resursValueText(long double v)
{
    return v > 0 ? TForm1Texts::FloatToStr2(v) : QString();
}

} // namespace

bool TForm1EditNormativ::mandatoryMode() const
{
    return m_view.isChecked(QStringLiteral("ObyazatelAttributModeItem1"));
}

// Page index 1 of the contents pages is the mode in which the callers below work with the tree
// instead of the plain table.
bool TForm1EditNormativ::variant2() const
{
    return m_view.activePage(kKnigaPages) == 1;
}

long double TForm1EditNormativ::accuracy() const
{
    // The leading numeric part of the tolerance field; 0 without.
    const QString text = m_view.text(QStringLiteral("ResCalcParamEdit1")).trimmed();
    // Takes digits and the first "." or ",", and stops at anything else: "0,05 %" ends at the
    // space and gives 0.05, "1.2.3" gives 1.2, and a leading minus ends the scan at once, which
    // gives 0.
    qsizetype end = 0;
    bool point = false;
    while (end < text.size() && (text[end].isDigit() || (!point && (text[end] == u'.' || text[end] == u',')))) {
        point = point || !text[end].isDigit();
        ++end;
    }
    QString number = text.left(end);
    number.replace(u',', u'.');
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0;
}

// Picks two expenditure figures out of the resource rows by code number: 11 goes to prc1 and 17 to
// prc2. Both are zeroed first, so a missing row reads as 0, and a later row with the same number
// replaces an earlier one.
void TForm1EditNormativ::ReadResursPercents(const std::vector<PositionRecords::RV>& rows, long double& prc1,
                                            long double& prc2)
{
    prc1 = prc2 = 0;
    for (const PositionRecords::RV& row : rows) {
        if (!WResurs::IsKodN(row.Kod))
            continue;
        const std::optional<int> n = wholeNumber(row.Kod.mid(1));
        // A code whose rest is not a whole number leaves n empty, and an empty optional equals
        // neither 11 nor 17.
        if (n == 11)
            prc1 = row.Rashod;
        else if (n == 17)
            prc2 = row.Rashod;
    }
}

// Builds the editor's starting record from the current row of O_POZ_Table, which must have one;
// EditNormativ checks that beforehand. Besides filling the setup it changes the window's position
// state, through the reads and through the unit name set on the shared record.
PositionEditorSetup TForm1EditNormativ::PrepareEditNormativ(const QList<CopyPasteState::stTSTP_ID>& selected)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionState& position = PartOf<PositionState>(f);
    dbf::Table& t = *state.O_POZ_Table;
    PositionEditorSetup s;
    s.MandatoryMode = mandatoryMode();
    s.Selected = selected;

    const Key key = rowKey(t);
    const QString kod = TForm1KodNormativa(f).MakeKodNormativa({key.tip, key.sbor, key.tabl, key.poz}).trimmed();
    s.SetText(QStringLiteral("Kod_Edit1"), kod);
    // Emptied before the kind-specific part, so a box that the position's kind does not fill
    // cannot show a value left from the position edited before.
    for (const char* name : kEmptied)
        s.SetText(QString::fromLatin1(name), QString());
    // The letter decides below which price values fill the C boxes; the kind, derived from the
    // whole TIP, decides whether the position number pair is read.
    const QString letter = CodePage::fromOem(KeyBytes(key.tip, 0, 1));
    const QByteArray kind = TForm1CenaWriter(f).KindOf(key.tip);

    const QByteArray sbor = KeyPart3(key.sbor), tabl = KeyPart3(key.tabl), poz = KeyPart3(key.poz);
    // The percents are taken from ResursRows2 of the shared position state, so this read has to
    // come before them.
    TForm1ResursParty(f).ReadResursParty({key.tip, sbor, tabl, poz}, false, true, true);
    ReadResursPercents(position.ResursRows2, s.Prc1, s.Prc2);

    TForm1Normativ reader(f);
    // The price panels show this position (its masses and labour, which the
    // editor starts from), whether or not the card has followed the last save.
    TForm1CenaPanels(f, m_view).ShowCenaPanels({key.tip, key.sbor, key.tabl, key.poz});
    // The answer 1 counts as found. The cost boxes of group E codes are filled from CurValues
    // under that condition.
    const bool found = reader.ReadNormativ({key.tip, sbor, tabl, poz}, true) == 1;
    position.Normativ.EdIzm = TForm1PozNames(f).GetEdIzmPoz({key.tip, key.sbor, key.tabl, key.poz});

    // Copied after the unit name was set above, so the setup carries it. The key fields of the
    // copy are then replaced by those stored in the row, since the record was read with the
    // KeyPart3 forms.
    s.Normativ = position.Normativ;
    s.Normativ.TIP = key.tip;
    s.Normativ.SBOR = key.sbor;
    s.Normativ.TABL = key.tabl;
    s.Normativ.POZ = key.poz;

    // The code of an edited position stays as it is.
    s.EditMode = true;
    s.Enabled = {{QStringLiteral("Kod_Edit1"), false}, {QStringLiteral("EmkostiSpeedButton1"), false}};

    // ALT_NORM, SRC_NORM and PORYADOK are looked up with FindField because a positions table may
    // lack them; the box is then emptied.
    const dbf::Field* alt = t.FindField("ALT_NORM");
    s.SetText(QStringLiteral("AlterKodEdit1"), alt ? CodePage::fromOem(alt->AsString()) : QString());
    const dbf::Field* src = t.FindField("SRC_NORM");
    s.SetText(QStringLiteral("SourceKodEdit1"), src ? CodePage::fromOem(src->AsString()) : QString());
    if (const dbf::Field* p = t.FindField("PORYADOK")) {
        // Capped at 32767 for both the number and its box: a stored 40000 is shown as 32767, and a
        // text without leading digits as 0.
        const int n = std::min(leadingNumber(CodePage::fromOem(p->AsString())), 32767);
        s.Poryadok = n;
        s.SetText(QStringLiteral("PoryadokEdit1"), QString::number(n));
    } else {
        s.SetText(QStringLiteral("PoryadokEdit1"), QString());
    }

    // Two layouts share CurValues. Codes outside group E take their two prices from indexes 6 and
    // 7, where zero and negative values show as empty; group E codes use indexes 0 to 5.
    if (!WResurs::IsKodGroupE(letter)) {
        s.SetText(QStringLiteral("C1_Edit1"), resursValueText(position.CurValues[6]));
        s.SetText(QStringLiteral("C2_Edit1"), resursValueText(position.CurValues[7]));
    } else if (found) {
        // C1 has its own condition within group E, so the loop below starts at index 1.
        if (WResurs::IsKodU(letter))
            s.SetText(QStringLiteral("C1_Edit1"), WString::FloatToStr(position.CurValues[0]));
        // The box number is one above the index: i = 1 fills C2_Edit1 and i = 4 fills C5_Edit1.
        for (int i = 1; i < 5; ++i)
            s.SetText(QStringLiteral("C%1_Edit1").arg(i + 1), WString::FloatToStr(position.CurValues[size_t(i)]));
        // A negative value at index 5 shows as an empty box, while zero is still written as a
        // number.
        s.SetText(QStringLiteral("C6_Edit1"),
                  position.CurValues[5] >= 0 ? WString::FloatToStr(position.CurValues[5]) : QString());
        // Labour comes from the text of the price panel and not from CurValues, so ShowCenaPanels
        // must have run for this key first.
        s.SetText(QStringLiteral("Trud_Edit1"), m_view.text(QStringLiteral("Trud2_Panel")).trimmed());
    }

    const TForm1KodNormativa codes(f);
    s.SetText(QStringLiteral("Version_Edit1"), CodePage::fromOem(codes.GetRedNormativa(t)));
    s.SetText(QStringLiteral("FguVersion_Edit1"), TForm1KodNormativa::GetRedFguW(t));

    // The code is stored packed. A non-blank value is unpacked with twice the field size as the
    // length, so a field of 5 bytes asks for 10 characters; without the library the stored bytes
    // are shown as they are.
    if (const dbf::Field* okp = t.FindField("KOD_OKP")) {
        QByteArray text = okp->AsString();
        if (!text.trimmed().isEmpty())
            text = state.CommonDll ? state.CommonDll->Upacks_r(text, 2 * okp->Size()) : text;
        // Trailing blanks go, leading ones stay, because they are part of the stored code's layout
        // in the field.
        while (!text.isEmpty() && text.back() == ' ')
            text.chop(1);
        s.Enabled.emplace_back(QStringLiteral("KodOKPLabel1"), true);
        s.Enabled.emplace_back(QStringLiteral("KodOKPEdit1"), true);
        s.SetText(QStringLiteral("KodOKPEdit1"), CodePage::fromOem(text));
    } else {
        // Without the column there is nowhere to store the code, so the box and its label are
        // disabled.
        s.Enabled.emplace_back(QStringLiteral("KodOKPLabel1"), false);
        s.Enabled.emplace_back(QStringLiteral("KodOKPEdit1"), false);
        s.SetText(QStringLiteral("KodOKPEdit1"), QString());
    }
    // Both parts stay empty unless the kind is "c", and the two boxes are set either way.
    QString np0, np1;
    if (kind == "c")
        codes.GetNomerPP(t, &np0, &np1);
    s.SetText(QStringLiteral("NumberPosEdit1"), np0);
    s.SetText(QStringLiteral("NumberExtentionPosEdit1"), np1);
    s.Accuracy = accuracy();
    return s;
}

// Writes what the editor returns beside the body of the position. The caller must have a saved key
// in the outcome. With renumber set, as for a new position, the OKP code is passed on even if its
// box was not touched. False means the write failed; renumbered is handed on to SaveNormativ to be
// set.
bool TForm1EditNormativ::saveAttributes(const PositionEditorOutcome& o, bool renumber, bool& renumbered)
{
    TForm1SaveNormativ::Attributes a;
    a.red = o.Version;
    a.redFguW = o.FguVersion;
    a.srcNorm = o.SourceKod.trimmed();
    a.altNorm = o.AlterKod.trimmed();
    // Both forms are passed on: "12a" gives the number 12 and the text as typed.
    a.poryadok = leadingNumber(o.Poryadok);
    a.poryadokText = o.Poryadok;
    a.np0 = o.NumberPos;
    a.np1 = o.NumberExt;
    // An edited position keeps a stored code its box cannot show unless the
    // user changed the box.
    if (renumber || o.KodOKPChanged)
        a.kodOkp = o.KodOKP;
    // The row is addressed by the key the editor saved and not by the cursor of O_POZ_Table, which
    // the edit loop moves.
    return TForm1SaveNormativ(m_form, mandatoryMode())
        .SaveNormativ(*PartOf<MainWindowState>(m_form).O_POZ_Table2, {o.SavedTip, o.Sbor, o.Tabl, o.Poz}, renumbered,
                      renumber, a);
}

// Brings the tree and the shown unit name in line with the table after an edit. Without
// renumbering the ordinary selection handler is enough; after it the siblings may stand in another
// order, so the parent is refreshed and the same position is selected again.
void TForm1EditNormativ::followInTree(bool renumbered)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table& t = *state.O_POZ_Table;
    // The table may have become empty by its refresh, and then there is no row to read KEI from.
    if (t.RecordCount() > 0)
        PartOf<PositionState>(f).Normativ.EdIzm =
            WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), t.FieldByName("KEI").AsString());
    TForm1KnigaTabs tabs(f, m_view, m_kniga);
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
    if (!renumbered || !kniga) {
        tabs.KnigaIDTreeView1Change();
        return;
    }
    // The key is copied out before the refresh. Node pointers must not be used across it, since
    // the children may be built anew.
    const WKnigaID::Node* node = kniga->Selected();
    const Key was{kniga->GetNodeTip(node), kniga->GetNodeSbor(node), kniga->GetNodeTabl(node), kniga->GetNodePoz(node)};
    kniga->RefreshParentNode();
    // After RefreshParentNode the selected node is taken as the parent, and its children are
    // compared on all four key parts. If none matches, the selection stays on the parent.
    if (WKnigaID::Node* parent = kniga->Selected())
        for (const auto& child : parent->Children)
            if (kniga->GetNodeTip(child.get()) == was.tip && kniga->GetNodeSbor(child.get()) == was.sbor &&
                kniga->GetNodeTabl(child.get()) == was.tabl && kniga->GetNodePoz(child.get()) == was.poz) {
                kniga->Select(child.get());
                m_view.setFocus(QStringLiteral("KnigaIDTreeView1"));
                break;
            }
}

// Edits the current row and then whichever row or region the editor moves to. The answer and both
// flags are those of the last pass, because each pass sets them afresh. A missing, closed or empty
// table gives false with both flags cleared.
bool TForm1EditNormativ::EditNormativ(bool& contentsChanged, bool& prefixChanged)
{
    TForm1& f = m_form;
    contentsChanged = prefixChanged = false;
    dbf::Table* t = PartOf<MainWindowState>(f).O_POZ_Table.get();
    if (!t || !t->Active() || t->RecordCount() == 0)
        return false;

    // The list of the run; the table is put back on the row acted on.
    QList<CopyPasteState::stTSTP_ID> selected;
    {
        // Collecting the selection may move the cursor, and PrepareEditNormativ reads the row
        // under it, so the starting row is restored when the record number differs.
        const dbf::Bookmark here = t->GetBookmark();
        TForm1PositionLookups(f).GetSelectedPositions(m_view, selected);
        if (t->GetBookmark().recNo != here.recNo)
            t->GotoBookmark(here);
    }

    bool accepted = false;
    // One pass edits one position. Navigation 1 goes to the next row, -1 to the previous one and 2
    // to another region; any other value ends the loop.
    for (;;) {
        contentsChanged = prefixChanged = false;
        bool renumbered = false;
        // Built anew in each pass, since the row or the region has changed since the last one,
        // while the selection list stays that of the start.
        const PositionEditorSetup setup = PrepareEditNormativ(selected);
        // The editor's save and the attributes written after it: one notice
        // and one undo step.
        dbf::NoticeScope span;
        // Held in an optional so that the step can be closed by hand before the end of the pass.
        std::optional<dbf::StepGroup> step(std::in_place, TAddResursSave::StepCaption(true));
        const PositionEditorOutcome o = m_editor.RunPositionEditor(setup);
        accepted = o.Accepted;
        m_view.refresh();
        t->Refresh();
        contentsChanged = o.OglavlenieChanged;
        prefixChanged = o.NameChanged;

        // A region tab saves the body too (unless Ctrl was held): the
        // attributes go with it.
        const bool saved = !o.SavedTip.isEmpty() && (accepted || o.Navigation == 2);
        // With nothing saved the attributes are skipped and failed stays false. A region change
        // counts as saved without acceptance as long as the editor reports a saved key.
        const bool failed = saved && !saveAttributes(o, false, renumbered);
        // The undo step is closed first and the notice sent second, both before the table is read
        // again and the tree follows it.
        step.reset();
        span.publish();

        // The rows others wrote meanwhile; the card follows the table.
        t->Refresh();
        m_view.refresh();
        if (variant2())
            followInTree(renumbered);
        // A failed attribute write ends the run before any navigation, so the cursor stays on the
        // position concerned.
        if (failed)
            break;

        if (o.Navigation == 1) {
            t->Next();
        } else if (o.Navigation == -1) {
            t->Prior();
        } else if (o.Navigation == 2) {
            // The cursor does not move on a region change, so the scroll handler is run by hand;
            // the next pass then opens the same position with the new region set.
            PartOf<RegionState>(f).CurRayon = o.Rayon;
            RegionChanged(f);
            m_view.setCaption(TForm1OpenBase::BaseRayonCaption(f));
            t->RunAfterScroll();
        } else {
            break;
        }
    }
    return accepted;
}

// Asks for the next free code after the given one. Without the library the code comes back
// unchanged, so a caller cannot take the answer as proof that the code is free.
QString TForm1EditNormativ::SelectKodByEmkosti(const QString& kod) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.CommonDll)
        return kod;
    return TGetEmkosti(*state.CommonDll).GetNextFreeKod(state.Install.PathNB, state.Install.TipNB, kod);
}

// Creates a position. The proposed code comes from the selected tree node in tree mode or from the
// current row otherwise, and GESN bases then put it through SelectKodByEmkosti. The source and
// alternate codes are derived from the result, so they must come after that step.
void TForm1EditNormativ::NewResurs1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionEditorSetup s;
    s.EditMode = false;
    s.MandatoryMode = mandatoryMode();
    s.Enabled = {{QStringLiteral("Kod_Edit1"), true}, {QStringLiteral("EmkostiSpeedButton1"), true}};
    // The copy handed to the editor takes the node's key and the defaults;
    // the window's record keeps the position under the cursor.
    PositionRecords::stNormativ copy = PartOf<PositionState>(f).Normativ;
    QString kod;
    // Tells a code that was worked out, even an empty one, from none at all; without it the setup
    // says nothing about the code box.
    bool kodSet = false;
    dbf::Table* t = state.O_POZ_Table.get();
    const bool rows = t && t->Active() && t->RecordCount() > 0;

    if (variant2()) {
        WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
        if (kniga && kniga->Selected()) {
            PositionKey key;
            QString caption;
            // The key parts are kept for any selected node, because the order number below is
            // looked up by them; the code is dropped unless the node is a position.
            kod = kniga->GetSelected(key, caption);
            copy.TIP = key.tip;
            copy.SBOR = key.sbor;
            copy.TABL = key.tabl;
            copy.POZ = key.poz;
            // Only a position node gives a code.
            if (!kniga->IsSelectedNorma())
                kod.clear();
            copy.Kod = kod;
        }
        // Without a code the node's ID serves: it becomes the contents node of the setup, and its
        // first byte gives both TIP and the starting code. An ID beginning with "1", for instance,
        // proposes the code "1".
        if (kod.trimmed().isEmpty()) {
            const QByteArray id = kniga ? kniga->GetSelectedID() : QByteArray();
            s.Ded = CodePage::fromOem(id);
            if (!id.isEmpty()) {
                copy.TIP = id.left(1);
                kod = CodePage::fromOem(copy.TIP);
                kodSet = true;
            }
        } else {
            kodSet = true;
        }
        // One more than the leading number found for the key: "15" gives 16, and a text without
        // digits gives 1.
        const int n =
            leadingNumber(TForm1PositionServices(f).GetPoryadokPosition({copy.TIP, copy.SBOR, copy.TABL, copy.POZ})) +
            1;
        s.Poryadok = std::min(n, 32767);
        s.SetText(QStringLiteral("PoryadokEdit1"), QString::number(n));
    } else if (rows) {
        const Key key = rowKey(*t);
        kod = TForm1KodNormativa(f).MakeKodNormativa({key.tip, key.sbor, key.tabl, key.poz});
        kodSet = true;
    }
    // Runs whichever way the code was found, and also when none was, so in these bases the code
    // box is set in any case.
    if (WNormBaseInfo::IsGesn(state.Install.TipNB)) {
        kod = SelectKodByEmkosti(kod);
        kodSet = true;
    }
    if (kodSet)
        s.SetText(QStringLiteral("Kod_Edit1"), kod);

    TForm1SourceKod codes(f, s.MandatoryMode);
    const QString src = codes.MakeSourceKod(kod, state.Install.TipNB, state.Install.KodAlter).trimmed();
    QString alt;
    // An empty source code leaves the alternate code empty too. The edition number comes from the
    // current row, or is 0 when the table has none.
    if (!src.isEmpty()) {
        const int e = rows ? leadingNumber(CodePage::fromOem(TForm1KodNormativa(f).GetRedNormativa(*t))) : 0;
        alt = codes.JoinAltKodAndName(kod, e, state.Install.TipNB, src);
    }
    s.SetText(QStringLiteral("AlterKodEdit1"), alt);
    s.SetText(QStringLiteral("SourceKodEdit1"), src);

    // The defaults replace the material figures copied from the window's record. Outside this mode
    // those figures go to the editor as they are.
    if (s.MandatoryMode) {
        copy.Material.STORE_R = 0;
        copy.Material.STORE_PRC = 2.0L;
        copy.Material.TR_R = 0;
        copy.Material.TR_PRC_R = 0;
        copy.Material.KTR.clear();
    }
    s.Normativ = copy;
    s.Accuracy = accuracy();

    // The editor's save and the attributes written after it: one notice
    // and one undo step.
    dbf::NoticeScope span;
    std::optional<dbf::StepGroup> step(std::in_place, TAddResursSave::StepCaption(false));
    const PositionEditorOutcome o = m_editor.RunPositionEditor(s);
    // On a cancel the step and the notice are closed in the same order as after a save, and
    // nothing is refreshed or located.
    if (!o.Accepted) {
        step.reset();
        span.publish();
        return;
    }
    state.PositionsAdded = true;
    if (t && t->Active())
        t->Refresh();
    bool renumbered = false;
    // An empty SavedTip means there is no key to write attributes under; that counts as success,
    // and the code is still located below.
    const bool saved = o.SavedTip.isEmpty() || saveAttributes(o, true, renumbered);
    step.reset();
    span.publish();
    // After a failed attribute write the new position is not looked up in the contents.
    if (!saved)
        return;
    if (variant2()) {
        ui::BusyCursor busy;
        TForm1KnigaTabs(f, m_view, m_kniga).GotoPositionInKnigaID(o.Kod);
    } else {
        m_kniga.navigator.GotoKodInKniga1(o.Kod);
    }
}

// Ctrl without Shift runs the given action, and any other combination opens the editor. The tree
// is brought up to date afterwards in both cases; after the action both flags are still false, so
// at most the node's caption is renewed.
void TForm1EditNormativ::EditOrGotoSelected(bool ctrl, bool shift, const std::function<void()>& dopParameters)
{
    TForm1& f = m_form;
    bool moved = false, prefix = false;
    if (ctrl && !shift) {
        if (dopParameters)
            dopParameters();
    } else {
        EditNormativ(moved, prefix);
    }
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
    dbf::Table* t = PartOf<MainWindowState>(f).O_POZ_Table.get();
    const bool rows = t && t->Active() && t->RecordCount() > 0;
    if (kniga && moved) {
        // The place among the siblings is noted before the refresh, while the selected pointer can
        // still be compared with the children.
        int index = -1;
        if (const WKnigaID::Node* parent = kniga->GetSelectedParent())
            for (size_t i = 0; i < parent->Children.size(); ++i)
                if (parent->Children[i].get() == kniga->Selected())
                    index = int(i);
        kniga->RefreshParentNode();
        WKnigaID::Node* parent = kniga->Selected();
        // Selects whatever now stands at the old place. If child 2 of 5 has left, the former child
        // 3 is selected; if the last one has left, the index is out of range and the parent stays
        // selected.
        if (parent && index >= 0 && size_t(index) < parent->Children.size()) {
            kniga->Select(parent->Children[size_t(index)].get());
            m_view.setFocus(QStringLiteral("KnigaIDTreeView1"));
        }
    } else if (kniga && rows && kniga->IsSelectedNorma()) {
        // The position kept its place, so rewriting the caption as "code: name" is enough. The
        // name is looked up with the KeyPart3 forms, the code is made from the stored fields.
        const Key key = rowKey(*t);
        QByteArray kei;
        bool found = false;
        const QString name = TForm1Lookups(f).GetPositionNaim(
            {key.tip, KeyPart3(key.sbor), KeyPart3(key.tabl), KeyPart3(key.poz)}, kei, found);
        kniga->SetSelectedText(TForm1KodNormativa(f).MakeKodNormativa({key.tip, key.sbor, key.tabl, key.poz}) +
                               QStringLiteral(": ") + name);
    }
    // The key is read again here, because the editor may have walked to another row since the
    // start.
    if (variant2() && prefix && rows) {
        const Key key = rowKey(*t);
        m_kniga.navigator.GotoKod(TForm1KodNormativa(f).MakeKodNormativa({key.tip, key.sbor, key.tabl, key.poz}), 1);
    }
}

// Opens the editor from the price panel. In tree mode an active tree is required; in table mode
// there may be none, which is why the pointer is tested again before the branch is refreshed.
void TForm1EditNormativ::C1_PanelDblClick()
{
    TForm1& f = m_form;
    dbf::Table* t = PartOf<MainWindowState>(f).O_POZ_Table.get();
    if (!t || !t->Active() || t->RecordCount() == 0)
        return;
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
    if (variant2() && !kniga)
        return;
    bool moved = false, prefix = false;
    // The editor runs first, and the branch is refreshed when its last pass was accepted.
    if (EditNormativ(moved, prefix) && kniga)
        kniga->RefreshSelectedBranch();
}
