/*
 * Turns the positions of a contents node into rows of text and keeps grid, tree and position table
 * on one position. A fill runs from the tree's selected node to FillFromList, which groups names,
 * picks columns by the first code and has fillRow complete the position rows. In the other
 * direction, selecting a cell seeks the position table, shows the position and moves the tree
 * selection. Widths live twice: as text in the shared column table, which the settings save, and
 * in m_widths, where columns of other kinds are -1. The column table must be filled before
 * construction, and saved widths read before the first fill.
 */
#include "navigation/TForm1RaszenkiGrid.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "contents/TForm1KnigaPath.h"
#include "contents/TForm1KnigaTabs.h"
#include "core/WEdIzm.h"
#include "core/WIniFile.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/PositionEditorServices.h"
#include "edits/TForm1RedaktInfo.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "positions/PositionPricing.h"
#include "positions/TForm1PositionServices.h"
#include "positions/TForm1PozNames.h"
#include "positions/TForm1PriceTexts.h"
#include "positions/TNormRes.h"

#include <algorithm>
#include <cstring>

namespace {

const QString kSection = QStringLiteral("RaszenkiSettings");
constexpr int kDefaultGridWidth = 759;
constexpr int kDefaultColumnWidth = 64;

// One position of the list as the fill builds it.
struct Entry {
    // The key parts stay in OEM bytes here, as the lookups take them; they become text when the
    // rows are written.
    QByteArray TIP, SBOR, TABL, POZ;
    QString Kod;
    // "0" is a position and "1" a heading row. Headings carry no key parts and no code, which is
    // how later steps refuse to open them.
    QString Vid;
    QString Naim, Head, Tail;
    QByteArray KodNaim;
    QString EdIzm;
    // 1 marks the first position after a grouped run, so the end of the run can be told from the
    // rows alone.
    int Line = 0;
};

// The Е group of position letters: unit rates, enlarged norms, transport.
bool IsGroupE(QChar c)
{
    // The list is lower case, so the letter must be lowered before the call. It includes у and т,
    // which other code has to separate from the rest itself.
    return QStringView(u"ецурэ*кбт").contains(c);
}

QString Num(long double v)
{
    return WString::FloatToStr(v);
}

// RAII: the tree's change handler stays away while the program moves its selection.
class QuietTree {
public:
    // The flag's earlier value is kept and put back, not simply cleared, so a guard used while the
    // flag is already set does not release it too early.
    explicit QuietTree(TForm1& f) : m_kniga(PartOf<KnigaState>(f)), m_was(m_kniga.KnigaIDSearching)
    {
        m_kniga.KnigaIDSearching = true;
    }
    ~QuietTree() { m_kniga.KnigaIDSearching = m_was; }

private:
    KnigaState& m_kniga;
    bool m_was;
};

} // namespace

TForm1RaszenkiGrid::TForm1RaszenkiGrid(TForm1& form, TForm1View& view, const KnigaPorts& kniga)
    : m_form(form), m_view(view), m_kniga(kniga), m_position(PartOf<PositionState>(form))
{
    for (int c = 0; c < kColumns; ++c)
        m_widths[size_t(c)] = m_position.ColumnTable[size_t(c)][PositionRecords::eColWidth].toInt();
    // This column is also the boundary of what the user can reach: moving with the keys and
    // resizing by hand stay below m_vid, and the service columns begin there.
    m_vid = GetRaszenkiColumn(u"eRaszenkiVID");
    // There is at least one body row at all times, blank when there is nothing to show. So
    // RowCount() is never below 2 and row 1 can be current.
    m_rows.resize(1);
}

QString TForm1RaszenkiGrid::Caption(int column) const
{
    return m_position.ColumnTable[size_t(column)][PositionRecords::eColCaption];
}

int TForm1RaszenkiGrid::HeadingColor(int column) const
{
    return m_position.ColumnTable[size_t(column)][PositionRecords::eColColor].toInt();
}

QString TForm1RaszenkiGrid::Cell(int row, int column) const
{
    // Row 0 and column -1, the answer for an unknown key, give an empty text.
    // GotoRaszenkiRowPosition depends on this, since it reads cells before it tests the row's
    // range.
    if (row < 1 || row > int(m_rows.size()) || column < 0 || column >= kColumns)
        return {};
    return m_rows[size_t(row - 1)][size_t(column)];
}

int TForm1RaszenkiGrid::GetRaszenkiColumn(QStringView key) const
{
    for (int c = 0; c < kColumns; ++c)
        if (m_position.ColumnTable[size_t(c)][PositionRecords::eColKey] == key)
            return c;
    return -1;
}

QChar TForm1RaszenkiGrid::ColumnKind(int column) const
{
    const int code = m_position.ColumnTable[size_t(column)][PositionRecords::eColGroup].toInt();
    // The group is stored as the decimal number of one 1251 byte and may be signed: 48 gives '0',
    // while 197 and -59 both end as byte 0xC5, the letter Е.
    const char byte = char(static_cast<signed char>(code));
    return CodePage::fromAnsi(QByteArrayView(&byte, 1)).front();
}

QChar TForm1RaszenkiGrid::KindOfKod(const QString& kod)
{
    if (kod.isEmpty())
        return {};
    const QChar c = kod.front().toLower();
    // Tested before IsGroupE, which accepts у and т as well; the other way round these codes would
    // come out as Е and show the wrong columns.
    if (c == u'у' || c == u'т')
        return u'У';
    if (IsGroupE(c))
        return u'Е';
    if (c == u'с')
        return u'С';
    if (c == u'х')
        return u'Х';
    if (c == u'з')
        return u'З';
    return {};
}

WKnigaID* TForm1RaszenkiGrid::tree() const
{
    // Looked up at each use and not kept, so it follows the active tab; the callers test the
    // result for null.
    return TForm1KnigaTabs::ActiveTree(m_form);
}

void TForm1RaszenkiGrid::ClearRaszenkiStringGrid()
{
    // One blank row and not none, to keep row 1 valid. The current column is left as it is.
    m_rows.assign(1, Row{});
    m_currentRow = 1;
    changed();
}

void TForm1RaszenkiGrid::SetRaszenkiColumnsForKod(const QString& kod)
{
    const QChar kind = KindOfKod(kod);
    // An empty code or one with an unknown first letter leaves the columns as they were for the
    // previous list.
    if (kind.isNull())
        return;
    for (int c = 0; c < kColumns; ++c) {
        const QChar k = ColumnKind(c);
        // Common and service columns keep their width whatever the kind. The 'S' is the Latin
        // letter, not the Cyrillic С of a column kind.
        if (k == u'0' || k == u'S')
            continue;
        // The width comes from the column table, so a column the user switched off ("-1") stays
        // hidden even for its own kind. For "Х12" the Х columns get their stored widths, and the
        // Е, У, С and З columns get -1. The table is not touched, so the next kind finds its
        // widths again.
        m_widths[size_t(c)] = k == kind ? m_position.ColumnTable[size_t(c)][PositionRecords::eColWidth].toInt() : -1;
    }
    changed();
}

void TForm1RaszenkiGrid::FillRaszenkiStringGrid()
{
    // While this is false, RaszenkiStringGrid1SelectCell leaves the tree selection alone, so
    // current-cell moves made by the fill do not travel back to the tree. Each way out has to set
    // it true again.
    m_filled = false;
    PartOf<KnigaState>(m_form).PositionsChanged = false;
    WKnigaID* kniga = tree();
    const WKnigaID::Node* node = kniga ? kniga->Selected() : nullptr;
    if (!node) {
        // Set before the clear, because the clear tells Changed and a listener may ask Filled().
        m_filled = true;
        ClearRaszenkiStringGrid();
        return;
    }
    QString selectKod;
    if (kniga->IsSelectedNorma()) {
        // The code is taken before node is replaced by its parent; it is what finds the row again
        // after the fill.
        selectKod = kniga->GetNodeKod(node);
        node = kniga->GetSelectedParent();
        if (!node) {
            m_filled = true;
            ClearRaszenkiStringGrid();
            return;
        }
    }
    std::vector<WKnigaID::stChild> list;
    // When the positions can't be read, the old rows stay and Changed is not told.
    if (!kniga->GetNodePositions(kniga->GetNodeID(node), list, false)) {
        m_filled = true;
        return;
    }
    FillFromList(list, selectKod);
}

void TForm1RaszenkiGrid::FillFromList(const std::vector<WKnigaID::stChild>& list, const QString& selectKod)
{
    m_filled = false;
    TForm1& f = m_form;
    // Names, heads and tails.
    std::vector<Entry> copies;
    copies.reserve(list.size());
    TForm1Lookups lookups(f);
    for (const WKnigaID::stChild& child : list) {
        Entry e;
        e.TIP = child.TIP;
        e.SBOR = KeyPart3(child.SBOR);
        e.TABL = KeyPart3(child.TABL);
        e.POZ = KeyPart3(child.POZ);
        e.Kod = child.Kod.trimmed();
        e.Vid = QStringLiteral("0");
        QByteArray kei;
        bool found = false;
        TForm1Lookups::NaimParts parts;
        // Naim is used for a position standing alone. Within a run the heading shows Head and the
        // rows show Tail, so the parts are kept for the grouping pass below.
        e.Naim = lookups.GetPositionNaim({e.TIP, e.SBOR, e.TABL, e.POZ}, kei, found, &parts);
        e.Head = parts.Common;
        e.Tail = parts.Own;
        e.KodNaim = parts.KodNaim;
        e.EdIzm = WEdIzm::GetEdIzmName(PartOf<MainWindowState>(f).ED_IZM_Table.get(), kei);
        copies.push_back(std::move(e));
    }

    // A heading row above each run sharing a common name part.
    std::vector<Entry> out;
    bool inGroup = false;
    for (size_t j = 0; j < copies.size(); ++j) {
        const Entry& c = copies[j];
        if (j == 0) {
            out.push_back(c);
            continue;
        }
        const Entry& prev = copies[j - 1];
        // Only neighbours are compared, so equal name codes further apart do not join. A position
        // with a blank common part never opens a heading, as that row would be empty.
        if (c.KodNaim == prev.KodNaim && !c.Head.trimmed().isEmpty()) {
            size_t insert = 0;
            bool heading = false;
            // Walks back to the start of the run. Meeting a heading first means the run already
            // has one; meeting another name code gives the place just after it. If neither is met,
            // the run starts the list and insert stays 0.
            for (size_t k = out.size(); k-- > 0;) {
                if (out[k].Vid == u"1") {
                    heading = true;
                    break;
                }
                if (out[k].KodNaim != c.KodNaim) {
                    insert = k + 1;
                    break;
                }
            }
            if (!heading) {
                inGroup = true;
                Entry h;
                h.Vid = QStringLiteral("1");
                h.Naim = c.Head;
                h.KodNaim = c.KodNaim;
                h.Line = 1;
                out.insert(out.begin() + qsizetype(insert), std::move(h));
                if (insert + 1 < out.size()) {
                    out[insert + 1].Naim = prev.Tail;
                    out[insert + 1].Line = 0;
                }
            }
            Entry g = c;
            g.Naim = c.Tail;
            out.push_back(std::move(g));
        } else {
            out.push_back(c);
            // inGroup is set when a heading is inserted, so a row after ungrouped neighbours gets
            // no mark. It is cleared right after, leaving the mark on one row per run.
            if (inGroup)
                out.back().Line = 1;
            inGroup = false;
        }
    }

    if (out.empty()) {
        m_rows.assign(1, Row{});
    } else {
        // The first real position decides the columns for the whole list; a heading on top has no
        // code and is passed over. This comes before the rows are filled, because fillRow skips
        // some reads for hidden columns. Changed is told here too, while Rows() still holds the
        // previous list.
        for (const Entry& e : out)
            if (e.Vid == u"0") {
                SetRaszenkiColumnsForKod(e.Kod);
                break;
            }
        m_rows.assign(out.size(), Row{});
        // The keys used with this must exist in the column table: a missing one gives -1, which as
        // size_t would index far outside the row.
        auto col = [this](const char16_t* key) { return size_t(GetRaszenkiColumn(key)); };
        for (size_t i = 0; i < out.size(); ++i) {
            const Entry& e = out[i];
            Row& r = m_rows[i];
            r[col(u"eRaszenkiVID")] = e.Vid;
            r[col(u"eRaszenkiKod")] = e.Kod;
            // fillRow and GotoRaszenkiRowPosition turn these four texts back with toOem to form
            // the key, so the two conversions must remain a pair.
            r[col(u"eRaszenkiTIP")] = CodePage::fromOem(e.TIP);
            r[col(u"eRaszenkiSBOR")] = CodePage::fromOem(e.SBOR);
            r[col(u"eRaszenkiTABL")] = CodePage::fromOem(e.TABL);
            r[col(u"eRaszenkiPOZ")] = CodePage::fromOem(e.POZ);
            r[col(u"eRaszenkiName")] = e.Naim;
            r[col(u"eRaszenkiEdIzm")] = e.EdIzm;
            // A heading gets no line mark and no data: it has no key to read by.
            if (e.Vid == u"1")
                continue;
            r[col(u"eRaszenkiRazdelLine")] = QString::number(e.Line);
            fillRow(r);
        }
    }
    if (out.empty())
        m_currentRow = 1;
    // Keeps the current row inside the new list: with row 12 current and 5 rows now, RowCount() is
    // 6 and the row becomes 5. The blank row of an empty list makes the lower limit 1.
    m_currentRow = std::min(m_currentRow, RowCount() - 1);
    changed();
    // Comes after changed(), so that listeners have the new rows before CurrentMoved points to one
    // of them.
    if (!selectKod.isEmpty())
        SelectRaszenkiRowByKod(selectKod);
    // The new kind may have hidden the current column; the first visible one before the service
    // columns takes over. If there is none, the cell stays.
    if (Hidden(m_currentColumn)) {
        for (int c = 0; c < m_vid; ++c)
            if (!Hidden(c)) {
                setCurrent(m_currentRow, c);
                break;
            }
    }
    m_filled = true;
}

void TForm1RaszenkiGrid::fillRow(Row& r)
{
    TForm1& f = m_form;
    auto col = [this](const char16_t* key) { return size_t(GetRaszenkiColumn(key)); };
    auto visible = [this](const char16_t* key) { return !Hidden(GetRaszenkiColumn(key)); };
    const QByteArray tip = CodePage::toOem(r[col(u"eRaszenkiTIP")]);
    const QByteArray sbor = CodePage::toOem(r[col(u"eRaszenkiSBOR")]);
    const QByteArray tabl = CodePage::toOem(r[col(u"eRaszenkiTABL")]);
    const QByteArray poz = CodePage::toOem(r[col(u"eRaszenkiPOZ")]);
    const QString kod = r[col(u"eRaszenkiKod")];
    // A null letter, from an empty code, matches neither branch below, so such a row gets just the
    // fields common to all kinds.
    const QChar letter = kod.isEmpty() ? QChar() : kod.front().toLower();
    TForm1PozNames names(f);

    if (IsGroupE(letter)) {
        static const char16_t* const priced[] = {
            u"eRaszenkiEdC1",          u"eRaszenkiEdC2",         u"eRaszenkiEdC3",       u"eRaszenkiEdC4",
            u"eRaszenkiEdC5",          u"eRaszenkiEdCpr",        u"eRaszenkiEdMassa",    u"eRaszenkiUkrupC1",
            u"eRaszenkiUkrupC2",       u"eRaszenkiUkrupC3",      u"eRaszenkiUkrupC4",    u"eRaszenkiUkrupC5",
            u"eRaszenkiUkrupNRRub",    u"eRaszenkiUkrupNRPrc",   u"eRaszenkiUkrupSPRub", u"eRaszenkiUkrupSPPrc",
            u"eRaszenkiUkrupLimitRub", u"eRaszenkiUkrupLimitPrc"};
        // One visible column of this set is enough to read the record; with the whole set hidden
        // the read is saved and the cells stay empty.
        bool any = false;
        for (const char16_t* key : priced)
            any = any || visible(key);
        if (any) {
            PositionRecords::stNormativRead read;
            TForm1Normativ(f, read).ReadNormativ({tip, sbor, tabl, poz}, true);
            const auto& e = read.Normativ.EdRaszenka;
            if (letter == u'у' || letter == u'т') {
                static const char16_t* const c[] = {u"eRaszenkiUkrupC1", u"eRaszenkiUkrupC2", u"eRaszenkiUkrupC3",
                                                    u"eRaszenkiUkrupC4", u"eRaszenkiUkrupC5"};
                for (size_t i = 0; i < 5; ++i) {
                    const long double v = read.Values[i];
                    // Values under 0.0000001, negative ones included, are written as 0, so
                    // rounding remains do not show in the cell.
                    r[col(c[i])] = Num(v < 1e-7L ? 0 : v);
                }
                r[col(u"eRaszenkiUkrupNRRub")] = Num(e.NR_R);
                r[col(u"eRaszenkiUkrupNRPrc")] = Num(e.NR_PRC_R);
                r[col(u"eRaszenkiUkrupSPRub")] = Num(e.SP_R);
                r[col(u"eRaszenkiUkrupSPPrc")] = Num(e.SP_PRC_R);
                r[col(u"eRaszenkiUkrupLimitRub")] = Num(e.PR_R);
                r[col(u"eRaszenkiUkrupLimitPrc")] = Num(e.PR_PRC_R);
            } else {
                r[col(u"eRaszenkiEdMassa")] = e.MAS;
                PositionPricing::GridRow texts;
                PositionPricing* pricing =
                    PartOf<PortTable>(f).Find<PositionPricing>(); // optional: else no calculated columns
                // A negative combo box index counts as 0. When the calculation returns false the
                // price cells stay empty, but the mass above is already written.
                if (pricing &&
                    pricing->CalcGridRow({tip, sbor, tabl, poz}, kod,
                                         std::max(0, m_view.itemIndex(QStringLiteral("Cena_ComboBox1"))), texts)) {
                    static const char16_t* const c[] = {u"eRaszenkiEdC1", u"eRaszenkiEdC2", u"eRaszenkiEdC3",
                                                        u"eRaszenkiEdC4", u"eRaszenkiEdC5", u"eRaszenkiEdCpr"};
                    // The texts are matched to the columns by place alone: c must keep the order
                    // of GridRow, and GridTextCount must not exceed its six keys.
                    for (size_t i = 0; i < PositionPricing::GridTextCount; ++i)
                        r[col(c[i])] = texts[i];
                }
            }
        }
    } else if (letter == u'с' || letter == u'х' || letter == u'з') {
        PositionRecords::stNormativRead read;
        long double value = 0;
        TForm1PriceTexts texts(f);
        // Must come before the fields below: besides the text it is handed read, and the columns
        // of these three kinds are taken from that record.
        const QString c1 = texts.GetC1Text({tip, sbor, tabl, poz}, value, read);
        const auto& n = read.Normativ;
        if (letter == u'с') {
            const auto& m = n.Material;
            r[col(u"eRaszenkiMatC1")] = c1;
            r[col(u"eRaszenkiNumberTrCalc")] = m.KTR;
            r[col(u"eRaszenkiTrCalcRub")] = Num(m.TR_R);
            r[col(u"eRaszenkiTrCalcPrc")] = Num(m.TR_PRC_R);
            r[col(u"eRaszenkiZsrCalcRub")] = Num(m.STORE_R);
            r[col(u"eRaszenkiZsrCalcPrc")] = Num(m.STORE_PRC);
            r[col(u"eRaszenkiMatClassGruza")] = m.CLASS;
            r[col(u"eRaszenkiMatKodOKP")] = names.GetKodOKPPosition({tip, sbor, tabl, poz});
            r[col(u"eRaszenkiMatMasNetto")] = read.MassNetto.trimmed();
            r[col(u"eRaszenkiMatMasBrutto")] = read.MassBrutto.trimmed();
            SetRaszenkiJobCounts(r, {tip, sbor, tabl, poz}, u"eRaszenkiMat");
        } else if (letter == u'х') {
            const auto& x = n.Mashine;
            r[col(u"eRaszenkiMashC1")] = c1;
            r[col(u"eRaszenkiTRUD_4")] = Num(read.Values[9]);
            r[col(u"eRaszenkiMashNRRub")] = Num(x.NR_X);
            r[col(u"eRaszenkiMashNRPrc")] = Num(x.NR_PRC_X);
            r[col(u"eRaszenkiMashSPRub")] = Num(x.SP_X);
            r[col(u"eRaszenkiMashSPPrc")] = Num(x.SP_PRC_X);
            r[col(u"eRaszenkiAmort")] = Num(x.AMORT_X);
            r[col(u"eRaszenkiRTO")] = Num(x.RTO_X);
            r[col(u"eRaszenkiZamenaB4")] = Num(x.ZAMENA_X);
            r[col(u"eRaszenkiSmazMaterial")] = Num(x.SMAZKA_X);
            r[col(u"eRaszenkiZPB")] = Num(x.ZPB_X);
            const std::pair<const char*, const PositionRecords::stNormativ::stMashine::stEnergy*> carriers[] = {
                {"BENZ", &x.BENZ}, {"DT", &x.DT}, {"ELECT", &x.ELECT}, {"AIR", &x.AIR}, {"HYDRA", &x.HYDRA}};
            for (const auto& [name, energy] : carriers) {
                // The four keys are built from the carrier's name: "BENZ" gives eRaszenkiBENZ_KOD,
                // _KEI, _RASH and _CENA. A carrier added to the list needs these four columns in
                // the table.
                const QString base = QStringLiteral("eRaszenki") + QLatin1String(name);
                r[size_t(GetRaszenkiColumn(QString(base + QStringLiteral("_KOD"))))] = energy->KOD;
                r[size_t(GetRaszenkiColumn(QString(base + QStringLiteral("_KEI"))))] =
                    WEdIzm::GetEdIzmName(PartOf<MainWindowState>(f).ED_IZM_Table.get(), CodePage::toOem(energy->KEI));
                r[size_t(GetRaszenkiColumn(QString(base + QStringLiteral("_RASH"))))] = Num(energy->RASH);
                r[size_t(GetRaszenkiColumn(QString(base + QStringLiteral("_CENA"))))] = Num(energy->X);
            }
            r[col(u"eRaszenkiMashKodOKP")] = names.GetKodOKPPosition({tip, sbor, tabl, poz});
            SetRaszenkiJobCounts(r, {tip, sbor, tabl, poz}, u"eRaszenkiMash");
        } else {
            r[col(u"eRaszenkiZTC1")] = c1;
            r[col(u"eRaszenkiZTKodOKP")] = names.GetKodOKPPosition({tip, sbor, tabl, poz});
            r[col(u"eRaszenkiZTTarifKoeff")] = Num(n.ZatratyTruda.K2_R);
            SetRaszenkiJobCounts(r, {tip, sbor, tabl, poz}, u"eRaszenkiZT");
        }
        // The З kind has no second price column, so it is left out here. The second text gets its
        // own record and does not write into the one used above.
        if (letter == u'с' || letter == u'х') {
            PositionRecords::stNormativRead read2;
            const QString c2 = texts.GetC2Text({tip, sbor, tabl, poz}, value, read2);
            r[col(letter == u'с' ? u"eRaszenkiMatC2" : u"eRaszenkiMashC2")] = c2;
        }
    }

    r[col(u"eRaszenkiVersion")] = CodePage::fromOem(TForm1KodNormativa(f).GetRedNormativaByKey({tip, sbor, tabl, poz}));
    r[col(u"eRaszenkiStatus")] = TForm1PositionServices(f).GetStatusPosition({tip, sbor, tabl, poz});
    // These last three texts are read just for visible columns, so a column shown later stays
    // empty until the next fill.
    if (visible(u"eRaszenkiKodAlter"))
        r[col(u"eRaszenkiKodAlter")] = names.ReadAltNorm({tip, sbor, tabl, poz});
    if (visible(u"eRaszenkiKodSource"))
        r[col(u"eRaszenkiKodSource")] = names.ReadSrcNorm({tip, sbor, tabl, poz});
    if (visible(u"eRaszenkiOpred")) {
        const QString opr = names.GetOprText({tip, sbor, tabl, poz});
        r[col(u"eRaszenkiOpred")] = opr.isEmpty() ? QString() : QString::number(TForm1KodNormativa::OprNumber(opr));
    }
}

void TForm1RaszenkiGrid::SetRaszenkiJobCounts(Row& r, const PositionKey& key, QStringView group)
{
    const TNormRes* index = m_position.NormRes.get();
    if (!index)
        return;
    int columns[4];
    bool any = false;
    const char16_t* const jobs[] = {u"StroitelJob", u"RemontJob", u"MontagJob", u"Total"};
    for (int i = 0; i < 4; ++i) {
        // The group and the suffix make the key, as in eRaszenkiMat + Total = eRaszenkiMatTotal.
        // The four keys must exist for each group passed in, because Hidden() indexes with the
        // result unchecked.
        columns[i] = GetRaszenkiColumn(group.toString() + QString::fromUtf16(jobs[i]));
        any = any || !Hidden(columns[i]);
    }
    if (!any)
        return;
    // The order follows jobs above, with the total last. One visible column is enough to have the
    // four counted, so showing one more later finds its counts in place where the row was counted.
    const int counts[4] = {index->GetNormCountOfType(key, 5), index->GetNormCountOfType(key, 6),
                           index->GetNormCountOfType(key, 7), index->GetNormCount(key)};
    for (int i = 0; i < 4; ++i)
        r[size_t(columns[i])] = counts[i] ? QString::number(counts[i]) : QString();
}

bool TForm1RaszenkiGrid::SelectRaszenkiRowByKod(const QString& kod)
{
    if (kod.isEmpty())
        return false;
    // The comparison is exact, and the first match wins. Heading rows hold an empty code and can't
    // match, because an empty kod has already been refused.
    const int c = GetRaszenkiColumn(u"eRaszenkiKod");
    for (int row = 1; row < RowCount(); ++row)
        if (Cell(row, c) == kod) {
            setCurrent(row, m_currentColumn);
            return true;
        }
    return false;
}

void TForm1RaszenkiGrid::setCurrent(int row, int column)
{
    m_currentRow = row;
    m_currentColumn = column;
    // Moves made by the program are announced here; SetCurrentCell stays silent, since the window
    // made that move itself and would only hear it back.
    if (CurrentMoved)
        CurrentMoved();
}

void TForm1RaszenkiGrid::SetCurrentCell(int row, int column)
{
    m_currentRow = row;
    m_currentColumn = column;
}

bool TForm1RaszenkiGrid::GotoRaszenkiRowPosition(int row)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    dbf::Table* t = state.O_POZ_Table.get();
    if (!t || !t->Active() || t->RecordCount() == 0)
        return false;
    // Refuses heading rows (kind "1"), the blank row (no TIP) and rows outside the list. It stands
    // before DisableControls, so these exits leave nothing to undo.
    if (Cell(row, m_vid).trimmed().toInt() != 0 || Cell(row, u"eRaszenkiTIP").isEmpty() || row < 1 || row >= RowCount())
        return false;
    t->DisableControls();
    bool found = false;
    try {
        // The range and the filter go first, because either could hide the record from the search.
        // They are not put back afterwards, nor is the previous index, whether or not the record
        // is found.
        t->CancelRange();
        t->SetFiltered(false);
        if (t->IndexName() != u"TSTPR_IND")
            t->SetIndexName(QStringLiteral("TSTPR_IND"));
        found = t->FindKey({CodePage::toOem(Cell(row, u"eRaszenkiTIP")), CodePage::toOem(Cell(row, u"eRaszenkiSBOR")),
                            CodePage::toOem(Cell(row, u"eRaszenkiTABL")), CodePage::toOem(Cell(row, u"eRaszenkiPOZ")),
                            state.RowLetterFirst});
    } catch (const dbf::DbfError&) {
        // A table error counts as not found, so the flow still reaches EnableControls and the pair
        // stays balanced.
        found = false;
    }
    t->EnableControls();
    return found;
}

void TForm1RaszenkiGrid::RaszenkiStringGrid1SelectCell(int column, int row)
{
    m_currentRow = row;
    m_currentColumn = column;
    TForm1& f = m_form;
    dbf::Table* positions = PartOf<MainWindowState>(f).O_POZ_Table.get();
    // Disabled controls mean that code is walking the table; a seek now would move the record
    // under it. The cell itself has already been taken as current.
    if (positions && positions->ControlsDisabled())
        return;
    if (!GotoRaszenkiRowPosition(row))
        return;
    const QString kod = Cell(row, u"eRaszenkiKod");
    TForm1KnigaTabs tabs(f, m_view, m_kniga);
    // Moving between columns of the same row keeps the code, so the position is not loaded again.
    if (kod != m_position.Normativ.Kod)
        tabs.ShowKnigaIDPosition(
            {CodePage::toOem(Cell(row, u"eRaszenkiTIP")), CodePage::toOem(Cell(row, u"eRaszenkiSBOR")),
             CodePage::toOem(Cell(row, u"eRaszenkiTABL")), CodePage::toOem(Cell(row, u"eRaszenkiPOZ"))});
    WKnigaID* kniga = tree();
    if (m_filled && kniga && kniga->IsActive()) {
        // The Select below would otherwise set off the tree's change handler, which belongs to
        // selections made by the user.
        QuietTree quiet(f);
        WKnigaID::Node* node = nullptr;
        // With a position selected, the wanted node is among its siblings, so the search starts at
        // the parent. Otherwise it is among the selected node's children, read after the expand.
        // No match leaves the tree where it is.
        if (kniga->IsSelectedNorma()) {
            node = kniga->GetSelectedParent();
        } else {
            kniga->ExpandSelected(false);
            node = kniga->Selected();
        }
        if (node)
            for (const auto& child : node->Children)
                if (kniga->GetNodeKod(child.get()) == kod) {
                    kniga->Select(child.get());
                    break;
                }
    }
    if (kniga && kniga->IsActive())
        m_view.setText(QStringLiteral("Memo1"), kniga->GetSelectedNaim());
    TForm1KnigaPath(f, m_view).ShowKnigaIDPath();
}

void TForm1RaszenkiGrid::RaszenkiStringGrid1DblClick(int row, const SettingsDialog& dialog,
                                                     PositionEditorServices& editor, bool ctrl, bool shift)
{
    if (row <= 0 || row >= RowCount()) {
        RaszenkiSettingsItem1Click(dialog);
        return;
    }
    // Stops at heading rows and at positions not in the table, so nothing opens for them.
    if (!GotoRaszenkiRowPosition(row))
        return;
    RaszenkiStringGrid1SelectCell(m_currentColumn, row);
    // By the column: the edition, the norms using the resource, or the editor.
    const size_t column = size_t(std::max(m_currentColumn, 0));
    // A column outside the table gives an empty key, which falls through to the editor. The two
    // branches that need a key can therefore index the table without a further check.
    const QString key =
        column < m_position.ColumnTable.size() ? m_position.ColumnTable[column][PositionRecords::eColKey] : QString();
    // Total counts only with one of the three resource prefixes, while the other three suffixes
    // are accepted by themselves.
    const bool workKind =
        key.endsWith(u"StroitelJob") || key.endsWith(u"RemontJob") || key.endsWith(u"MontagJob") ||
        ((key.startsWith(u"eRaszenkiMat") || key.startsWith(u"eRaszenkiMash") || key.startsWith(u"eRaszenkiZT")) &&
         key.endsWith(u"Total"));
    if (key == u"eRaszenkiVersion") {
        editor.EditRedaktInfo();
    } else if (workKind) {
        TForm1RedaktInfo(m_form).ShowResursStatisticByColumn(
            m_position.ColumnTable[column][PositionRecords::eColCaption]);
    } else {
        editor.EditOrGotoSelected(ctrl, shift);
    }
    TForm1KnigaTabs(m_form, m_view, m_kniga).KnigaIDTreeView1Change();
}

void TForm1RaszenkiGrid::RaszenkiStringGrid1KeyUp(int key)
{
    int c = m_currentColumn;
    if (key == Qt::Key_Right) {
        // The grid has already moved when this runs, so c is the column arrived at. Arriving at
        // the first service column means the right edge was passed, and the move goes on from 0.
        if (c >= m_vid)
            c = 0;
        if (Hidden(c)) {
            int next = -1;
            // Searches from c to the edge, then once more from column 0. With 3 and 4 hidden,
            // arriving at 3 goes on to 5 if that is visible. If every column is hidden, next stays
            // -1 and c is kept.
            for (int i = c; i < m_vid && next < 0; ++i)
                if (!Hidden(i))
                    next = i;
            for (int i = 0; i < m_vid && next < 0; ++i)
                if (!Hidden(i))
                    next = i;
            if (next >= 0)
                c = next;
        }
    } else if (key == Qt::Key_Left) {
        if (c == 0)
            c = m_vid - 1;
        if (Hidden(c)) {
            int next = -1;
            for (int i = c; i >= 0 && next < 0; --i)
                if (!Hidden(i))
                    next = i;
            for (int i = m_vid - 1; i >= 0 && next < 0; --i)
                if (!Hidden(i))
                    next = i;
            if (next >= 0)
                c = next;
        }
    } else {
        return;
    }
    setCurrent(m_currentRow, c);
}

TForm1RaszenkiGrid::Columns TForm1RaszenkiGrid::MakeSettingsColumns(int& page) const
{
    Columns columns;
    for (int c = 0; c < kColumns; ++c) {
        const QChar kind = ColumnKind(c);
        if (kind == u'S')
            continue;
        const auto& entry = m_position.ColumnTable[size_t(c)];
        stColumn s;
        // Taken from the table text and not from Hidden(): m_widths also has -1 for columns of the
        // kinds not shown now, and these would appear switched off in the dialog.
        s.Show = entry[PositionRecords::eColWidth] != u"-1";
        s.Caption = entry[PositionRecords::eColCaption];
        s.Width = entry[PositionRecords::eColWidth].toInt();
        s.Number = c;
        // The place in this string is the dialog page: '0' is 0, Е 1, У 2, С 3, Х 4, З 5. An
        // unknown kind gives -1 and is put on page 0 with the common columns.
        const int p = QStringView(u"0ЕУСХЗ").indexOf(kind);
        columns[size_t(std::max(p, 0))].push_back(s);
    }
    page = 0;
    const QString kod = Cell(m_currentRow, u"eRaszenkiKod");
    const QChar kind = KindOfKod(kod);
    // Opens the dialog on the page of the current row's kind; a heading or blank row has no code
    // and opens the common page.
    if (!kind.isNull())
        page = int(QStringView(u"0ЕУСХЗ").indexOf(kind));
    return columns;
}

void TForm1RaszenkiGrid::ApplyRaszenkiColumns(const std::vector<stColumn>& list)
{
    for (const stColumn& s : list) {
        if (s.Number < 0 || s.Number >= kColumns)
            continue;
        int& w = m_widths[size_t(s.Number)];
        // A column switched on again still has Width -1 and gets 64. A width of 0 is kept as it
        // is, and a column switched off is stored as -1 whatever its width.
        w = !s.Show ? -1 : s.Width < 0 ? kDefaultColumnWidth : s.Width;
        // Both copies are set, for columns of all kinds, so m_widths can briefly show columns that
        // do not fit the list. SetRaszenkiColumnsForKod hides them again at the next fill.
        m_position.ColumnTable[size_t(s.Number)][PositionRecords::eColWidth] = QString::number(w);
    }
    changed();
}

QString TForm1RaszenkiGrid::iniFile() const
{
    return PartOf<MainWindowState>(m_form).IniFileName;
}

void TForm1RaszenkiGrid::SaveRaszenkiSettings(int gridWidth)
{
    WIniFile ini;
    for (int c = 0; c < kColumns; ++c) {
        if (ColumnKind(c) == u'S')
            continue;
        const auto& entry = m_position.ColumnTable[size_t(c)];
        // In spite of "Enabled" the entry holds the width, with -1 for switched off. It is written
        // from the table, so columns hidden only by the current kind keep their real width in the
        // settings.
        ini.WriteString(iniFile(), kSection, QStringLiteral("CommonColumn_Enabled_") + entry[PositionRecords::eColKey],
                        entry[PositionRecords::eColWidth]);
    }
    ini.WriteInteger(iniFile(), kSection, QStringLiteral("RaszenkiStringGridWidth"), gridWidth);
}

void TForm1RaszenkiGrid::ColumnResized(int column, int width, int gridWidth)
{
    // Service columns and negative widths are refused, so a resize can't turn a column into a
    // hidden one; 0 is accepted.
    if (column < 0 || column >= m_vid || width < 0)
        return;
    m_widths[size_t(column)] = width;
    m_position.ColumnTable[size_t(column)][PositionRecords::eColWidth] = QString::number(width);
    SaveRaszenkiSettings(gridWidth);
}

int TForm1RaszenkiGrid::ReadRaszenkiSettings(int pageWidth)
{
    WIniFile ini;
    for (int c = 0; c < kColumns; ++c) {
        if (ColumnKind(c) == u'S')
            continue;
        auto& entry = m_position.ColumnTable[size_t(c)];
        // The width passed in is the column's present one, so this belongs before any kind rule
        // has put -1 into m_widths; later, that -1 could reach the table as the user's choice.
        int width = m_widths[size_t(c)];
        ini.ReadInteger(iniFile(), kSection, QStringLiteral("CommonColumn_Enabled_") + entry[PositionRecords::eColKey],
                        width);
        m_widths[size_t(c)] = width;
        entry[PositionRecords::eColWidth] = QString::number(width);
    }
    // Until a list is filled the grid shows the Е columns. This runs after the loop because it
    // takes its widths from the table just updated.
    SetRaszenkiColumnsForKod(QStringLiteral("Е"));
    int gridWidth = kDefaultGridWidth;
    ini.ReadInteger(iniFile(), kSection, QStringLiteral("RaszenkiStringGridWidth"), gridWidth);
    changed();
    // With 759 stored, a page 1000 wide gives 759, while a page of 759 or less gives 0.
    return gridWidth < pageWidth ? gridWidth : 0;
}

void TForm1RaszenkiGrid::RaszenkiSettingsItem1Click(const SettingsDialog& dialog)
{
    int page = 0;
    Columns columns = MakeSettingsColumns(page);
    // columns is a local copy, so cancelling the dialog, or having none, leaves widths and
    // settings untouched.
    if (!dialog || !dialog(page, columns))
        return;
    for (const auto& list : columns)
        ApplyRaszenkiColumns(list);
    SaveRaszenkiSettings(GridWidth ? GridWidth() : kDefaultGridWidth);
    // Remembered before the tree change below, which may fill the grid anew and move the current
    // row. It is restored only if the list still has that row.
    const int row = m_currentRow;
    PartOf<KnigaState>(m_form).RaszenkiListKey.clear();
    TForm1KnigaTabs(m_form, m_view, m_kniga).KnigaIDTreeView1Change();
    if (row < RowCount())
        setCurrent(row, m_currentColumn);
}
