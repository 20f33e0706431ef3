/*
 * Keeps the position list, its grid and the window around it in step with the current collection
 * in SbornikState. Showing a collection or going to a code in variant 1 first filters O_POZ_Table,
 * then sets the titles and moves to the row. The table is moved with its controls off, and Refresh
 * follows once they are on again, so the card is brought up to date for the final row. Filtering
 * goes to the first row, so a move to a code has to come after it.
 */
#include "positions/TForm1PositionsView.h"

#include "basefiles/TForm1Normativ.h"
#include "collections/TForm1Sbornik.h"
#include "contents/TForm1KnigaTabs.h"
#include "core/WNormBaseInfo.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "positions/PositionsGrid.h"
#include "positions/TForm1Panels.h"

#include <QFile>

namespace {

// Keeps O_POZ_Table's controls off for a while.
class ControlsOff {
public:
    // Switching back in the destructor covers early exits and exceptions too. Where a TagScope is
    // declared after this object, it is destroyed first, so the controls return only when the tag
    // scope has ended.
    explicit ControlsOff(dbf::Table& table) : m_table(table) { m_table.DisableControls(); }
    ~ControlsOff() { m_table.EnableControls(); }

private:
    dbf::Table& m_table;
};

} // namespace

// Runs the table's after-scroll work by hand, for moves made while the controls were off. Does
// nothing when the table is closed.
void TForm1PositionsView::Refresh()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (state.O_POZ_Table.Active())
        state.O_POZ_Table->RunAfterScroll();
}

bool TForm1PositionsView::FilterSbornikPositions()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    SbornikState& sbornik = PartOf<SbornikState>(f);
    dbf::Table* positions = state.O_POZ_Table.get();
    if (!positions || !positions->Active())
        return true;
    if (sbornik.CurSbornik.TIP.trimmed().isEmpty())
        TForm1Sbornik(f).LoadSborniki();

    // These are references into CurSbornik, not copies, so they follow whatever LoadSborniki has
    // just put there.
    const QByteArray& tip = sbornik.CurSbornik.TIP;
    const QByteArray& sbor = sbornik.CurSbornik.SBOR;
    const QByteArray& tabl = sbornik.CurSbornik.TABL;
    // Only base type 4 narrows the list by table, and only by the first character: a current table
    // of 12 gives the condition TABL = '1*'. A blank first character means the whole collection.
    const bool tablePrefix = WNormBaseInfo::IsBase4(state.Install.TipNB) && !tabl.isEmpty() && tabl[0] != ' ';
    // Apostrophes in a value would end the quoted text early, so the value passes through
    // ConvertApostrof when the library is loaded.
    auto quoted = [&f](const QByteArray& value) {
        MainWindowState& state = PartOf<MainWindowState>(f);
        return "'" + (state.CommonDll ? state.CommonDll->ConvertApostrof(value) : value) + "'";
    };
    const QByteArray mainRows = "(ROST = " + quoted(state.RowLetterFirst) + ")";
    const QByteArray prefix = tablePrefix ? "(TABL = " + quoted(tabl.left(1) + "*") + ") AND " : QByteArray();
    // Under TSTPR_IND the collection is a range of the tag; under another
    // order (NPTSTP_IND) the filter names it.
    const bool ranged = positions->IndexName() == u"TSTPR_IND";
    // The same two-part key serves as both ends of the range, which takes in every table and
    // position of the collection. It stays empty under another order, where the tag's key does not
    // begin with these parts.
    const QList<QByteArray> range = ranged ? QList<QByteArray>{tip, sbor} : QList<QByteArray>{};
    const QByteArray filter =
        ranged ? prefix + mainRows
               : "(TIP = " + quoted(tip) + ") AND (SBOR = " + quoted(sbor) + ") AND " + prefix + mainRows;
    try {
        ControlsOff off(*positions);
        // The old filter and range are dropped before the new ones are set, so that the two
        // collections' limits never combine.
        positions->SetFiltered(false);
        positions->CancelRange();
        if (ranged)
            positions->SetRange(range, range);
        positions->SetFilter(filter);
        positions->SetFiltered(true);
        positions->First();
        // The ordinal order is the collection's range sorted in memory: the
        // filter alone would walk the whole file.
        if (positions->IndexName() == u"NPTSTP_IND")
            m_grid.FollowOrdinal(*positions, tip, sbor, state.RowLetterFirst,
                                 tablePrefix ? tabl.left(1) : QByteArray());
        else
            m_grid.Follow(*positions, range, filter);
    } catch (const dbf::DbfError&) {
        // A grid that could not follow the table is closed rather than left with rows of the
        // former collection; the window is still adapted below.
        m_grid.Close();
    }
    const QByteArray kind = TForm1Normativ(f).PriceKind(tip);
    TForm1Panels(f, m_view, m_controls)
        .SetViewForSbornik(QString::fromLatin1(kind), true, TForm1Panels(f, m_view, m_controls).IsKnigaIDPageActive());
    return true;
}

// Filtering comes first because it may load the first collection of the base, and the hint, title
// and code box below are all made from CurSbornik.
int TForm1PositionsView::ShowSbornikPositions(const QString& kod)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    SbornikState& sbornik = PartOf<SbornikState>(f);
    ui::BusyCursor busy;
    const QString ntx = state.Base.BaseFile(u"ZEN/o_poz1.ntx").str();
    if (QFile::exists(ntx))
        QFile::remove(ntx);
    const bool filtered = FilterSbornikPositions();
    m_controls.SetStatusText(QString());

    const QString& type = state.Install.TipNB;
    // TIP holds OEM bytes and has to be decoded before it can be compared with the Cyrillic letter
    // below.
    const QString letter = CodePage::fromOem(sbornik.CurSbornik.TIP);
    QString hint = QStringLiteral("Затраты труда механизаторов");
    if (WNormBaseInfo::IsBase4(type) || WNormBaseInfo::IsMtsn(type))
        hint = QStringLiteral("Затраты труда");
    else if (letter == u"Х")
        hint = QStringLiteral("Кол-во механизаторов (Trud_4)");
    m_view.setHint(QStringLiteral("Trud2_Panel"), hint);
    m_view.setHint(QStringLiteral("Trud2_CalcPanel"), hint);

    // Any base type that starts with M is passed as plain M; other types go as they are.
    const QString code =
        TForm1Sbornik(f).MakeKodSbornikaByType(sbornik.CurSbornik.TIP, sbornik.CurSbornik.SBOR, QByteArray(),
                                               type.startsWith(u'M') ? QStringLiteral("M") : type);
    m_view.setText(QStringLiteral("PanelForName1"),
                   QStringLiteral(" Сборник: ") + code + QStringLiteral(" \"") + sbornik.CurSbornik.Naim + u'"');
    m_controls.SetBaseControls(filtered);
    // Set after SetBaseControls, so that the check box decides whether the panel ends up visible.
    m_view.setVisible(QStringLiteral("CenaPanel1"), m_view.isChecked(QStringLiteral("CenaPanelCheckBox1")));
    Refresh();

    // Without a code the box gets the collection's code and a hyphen, ready for the rest to be
    // typed: 01 is shown as 01-. With no collection chosen it is emptied.
    if (kod.isEmpty()) {
        const bool chosen = !sbornik.CurSbornik.TIP.trimmed().isEmpty();
        m_view.setText(QStringLiteral("FindKodComboBox1"),
                       chosen ? TForm1Sbornik(f).MakeKodSbornika(sbornik.CurSbornik.TIP, sbornik.CurSbornik.SBOR,
                                                                 sbornik.CurSbornik.TABL) +
                                    u'-'
                              : QString());
    } else {
        m_view.setText(QStringLiteral("FindKodComboBox1"), kod);
        GotoKodInO_POZ(kod);
    }
    m_view.setFocus(QStringLiteral("DBGrid1"));
    return 1;
}

// The answer tells whether the code could be split, not whether a position was found: a closed
// table or a database error still gives true. The upper-casing works on a copy, so the caller's
// text stays as typed.
bool TForm1PositionsView::gotoKod(const QString& kod, bool upperFirst)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    dbf::Table* positions = state.O_POZ_Table.get();
    if (kod.isEmpty())
        return false;
    QString code = kod;
    if (upperFirst)
        code[0] = code[0].toUpper();
    // The base type may be empty, and at(0) needs at least one character, hence the zero for that
    // case.
    const char kind = state.Install.TipNB.isEmpty() ? '\0' : state.Install.TipNB.at(0).toLatin1();
    ClGetKod::Parts parts;
    // A code that does not split names no key: the table stays where it is.
    if (!TForm1KodNormativa(f).ParseKod(code, kind, false, parts))
        return false;
    if (!positions || !positions->Active())
        return true;
    ui::BusyCursor busy;
    try {
        ControlsOff off(*positions);
        TagScope tag(*positions, QStringLiteral("TSTPR_IND"));
        // RowLetterFirst closes the key so that the search aims at the main row. With no exact
        // match the table stands on the next key.
        positions->FindNearest({parts.tip, parts.sbor, parts.tabl, parts.poz, state.RowLetterFirst});
    } catch (const dbf::DbfError&) {
    }
    // Comes after the block above, when the tag and the controls have been given back.
    Refresh();
    return true;
}

bool TForm1PositionsView::GotoKodInO_POZ(const QString& kod)
{
    return gotoKod(kod, true);
}

void TForm1PositionsView::GotoKodInKniga(const QString& kod, const KnigaPorts& kniga)
{
    if (kod.isEmpty())
        return;
    const QString pages = QStringLiteral("KnigaPageControl1");
    // Page 1 is book variant 2 and page 0 is variant 1. Page 1 alone is not enough: the tree has
    // to be loaded as well.
    if (m_view.activePage(pages) == 1 && TForm1KnigaTabs::ActiveTree(m_form)) {
        ui::BusyCursor busy;
        TForm1KnigaTabs(m_form, m_view, kniga).GotoPositionInKnigaID(kod);
        return;
    }
    // Without the contents tree the position is shown in book variant 1.
    if (m_view.activePage(pages) != 0)
        m_view.setActivePage(pages, 0);
    GotoKodInKniga1(kod);
}

void TForm1PositionsView::GotoKodInKniga1(const QString& kod)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    SbornikState& sbornik = PartOf<SbornikState>(f);
    if (kod.isEmpty())
        return;
    ui::BusyCursor busy;
    const char kind = state.Install.TipNB.isEmpty() ? '\0' : state.Install.TipNB.at(0).toLatin1();
    ClGetKod::Parts parts;
    // The code is split before anything is changed, so a bad one leaves the collection, the filter
    // and the title as they were.
    if (!TForm1KodNormativa(f).ParseKod(kod, kind, false, parts))
        return;
    // The collection of the code becomes current with its own name.
    if (TForm1Sbornik(f).SelectSbornik(parts.tip, parts.sbor) != 1) {
        // When the collection cannot be selected, the code's own parts are used and the name is
        // cleared, so the title does not show the former collection's name.
        sbornik.CurSbornik.TIP = parts.tip;
        sbornik.CurSbornik.SBOR = parts.sbor;
        sbornik.CurSbornik.Naim.clear();
    }
    sbornik.CurSbornik.KodSbornika = TForm1Sbornik(f).MakeKodSbornika(parts.tip, parts.sbor, parts.tabl);
    FilterSbornikPositions();
    m_view.setText(QStringLiteral("PanelForName1"), QStringLiteral(" Сборник: ") + sbornik.CurSbornik.KodSbornika +
                                                        QStringLiteral(" \"") + sbornik.CurSbornik.Naim + u'"');
    // Has to follow the filtering, which goes to the first row. The text is passed without
    // upper-casing, so it splits exactly as it did above.
    gotoKod(kod, false);
    m_controls.ArrangePanels(1);
    m_view.setFocus(QStringLiteral("DBGrid1"));
}

void TForm1PositionsView::SelectAllItem1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* positions = state.O_POZ_Table.get();
    if (!positions || !positions->Active())
        return;
    ui::BusyCursor busy;
    // Gathered in a local list, so the former selection stays in place until the walk is complete.
    std::vector<quint32> selected;
    {
        ControlsOff off(*positions);
        const qint64 n = positions->RecordCount();
        positions->First();
        for (qint64 i = 0; i < n; ++i) {
            selected.push_back(positions->RecNo());
            // No step is made after the last row, so the table stays on it and does not run to the
            // end of file: 3 rows need 2 moves.
            if (i + 1 < n)
                positions->Next();
        }
    }
    state.SelectedRecNos = std::move(selected);
    Refresh();
}
