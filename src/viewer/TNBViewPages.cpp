// TNBView: the pages of extra parameters, replacement history and contents
// path, and the ways of moving about the tree (bookmark, find, refresh, the
// contents chooser).
#include "viewer/TNBView.h"

#include "basefiles/TForm1Texts.h"
#include "collections/SbornikDialogPort.h"
#include "collections/TSelectSbornikIDOps.h"
#include "contents/KnigaOglavlSettings.h"
#include "contents/commands/OglavlDialogPort.h"
#include "core/ClGetKod.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "openbase/WZamenaResurs.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"

namespace {

// FindInOglavlenie reads its last text and node kind from this INI section and writes them back to
// it.
const QString kFindSection = QStringLiteral("FindInOglavlenieDialog2_1");
constexpr qsizetype kBookmarkCaption = 80;

using Rows = std::vector<std::array<QString, 2>>;

} // namespace

// Zero and negative values give an empty cell, so an unfilled sum is not shown as a number.
QString TNBView::MoneyText(long double value)
{
    return value > 0 ? TForm1Texts::FloatToStr2(value) : QString();
}

// Pads the fraction to at least two digits and never cuts it: "7" becomes "7." and then "7.00",
// "12.5" becomes "12.50", "1.234" stays as it is. An empty text is returned at once, otherwise it
// would turn into ".00".
QString TNBView::NumberAlwaysText(long double value)
{
    QString text = WString::FloatToStr(value);
    if (text.isEmpty())
        return text;
    qsizetype point = text.indexOf(u'.');
    if (point < 0) {
        text += u'.';
        // The point now stands at the last index, so the padding loop below counts zero decimals
        // and adds two.
        point = text.size() - 1;
    }
    while (text.size() - point - 1 < 2)
        text += u'0';
    return text;
}

// The same format, but blank for zero and below; the fuel table calls NumberAlwaysText directly
// where a zero has to stay visible.
QString TNBView::NumberText(long double value)
{
    return value > 0 ? NumberAlwaysText(value) : QString();
}

QString TNBView::FuelCostHeader() const
{
    return QStringLiteral("Затраты, ") + m_reader.GetMoneyUnit();
}

// Builds the label and value rows for the selected position. The resource type picks one set of
// rows, and the machine branch also fills the fuel table and sets ShowFuel.
TNBView::DopParams TNBView::ReadDopParams()
{
    DopParams page;
    // The reads below take no key: they use the position the reader stands at, so this call has to
    // come first. Without a position the page still gets one blank row.
    if (!FindSelectedPoz()) {
        page.Rows.push_back({});
        return page;
    }
    const QString tip = CodePage::fromOem(m_reader.CurrentKey().tip);
    WNormBase::CenaArray values{};
    long double nr = 0, sp = 0;
    QString massNetto, massBrutto, x, y;
    m_reader.GetCenaPoz(values, nr, sp, massNetto, massBrutto, x, y);
    const WNormBase::stNormativ n = m_reader.GetNormativ();
    // Unit codes in the record are Unicode text while the reader's lookup takes OEM bytes, hence
    // the conversion back.
    const auto unit = [this](const QString& kei) { return m_reader.GetEdIzm(CodePage::toOem(kei)); };
    Rows& rows = page.Rows;

    // Shared by the material and the IsKodP branches. It captures by reference, so it appends to
    // page.Rows at the point where it is called, and the place of the call sets the row order.
    const auto massRows = [&] {
        const auto& m = n.Material;
        rows.push_back({QStringLiteral("Масса нетто"), massNetto.trimmed()});
        rows.push_back({QStringLiteral("Ед. изм. массы нетто"), unit(m.MAS_N_KEI)});
        rows.push_back({QStringLiteral("Масса брутто"), massBrutto.trimmed()});
        rows.push_back({QStringLiteral("Ед. изм. массы брутто"), unit(m.MAS_KEI)});
        rows.push_back({QStringLiteral("Объем"), NumberText(m.VOLUME)});
        rows.push_back({QStringLiteral("Ед. изм. объема"), unit(m.VOLUME_KEI)});
        rows.push_back({QStringLiteral("Площадь"), NumberText(m.AREA)});
        rows.push_back({QStringLiteral("Ед. изм. площади"), unit(m.AREA_KEI)});
        rows.push_back({QStringLiteral("Длина"), NumberText(m.LEN)});
        rows.push_back({QStringLiteral("Ед. изм. длины"), unit(m.LEN_KEI)});
        rows.push_back({QStringLiteral("№ транспортной калькуляции"), m.KTR});
    };

    // The first type test that succeeds wins. A type that passes none of the four is read as a
    // EdRaszenka record in the last branch.
    if (WResurs::IsTrud(tip)) {
        rows.push_back({QStringLiteral("Тарифный коэффициент"), NumberText(n.ZatratyTruda.K2_R)});
    } else if (WResurs::IsMaterial(tip)) {
        const auto& m = n.Material;
        rows.push_back({QStringLiteral("Класс груза"), m.CLASS});
        rows.push_back({QStringLiteral("Транспортные расходы"), MoneyText(m.TR_R)});
        rows.push_back({QStringLiteral("% транспортных расходов"), NumberText(m.TR_PRC_R)});
        rows.push_back({QStringLiteral("Заготовительно-складские расходы"), MoneyText(m.STORE_R)});
        rows.push_back({QStringLiteral("% заготовительно-складских расходов"), NumberText(m.STORE_PRC)});
        massRows();
    } else if (WResurs::IsKodP(tip)) {
        massRows();
    } else if (WResurs::IsMashina(tip)) {
        const auto& m = n.Mashine;
        // This count comes from the price array filled by GetCenaPoz, not from the machine record
        // like the rows after it.
        rows.push_back({QStringLiteral("Кол-во машинистов"), NumberText(values[WNormBase::kTrud4])});
        const std::pair<const char16_t*, long double> money[] = {{u"Амортизация", m.AMORT_X},
                                                                 {u"Ремонт и ТО", m.RTO_X},
                                                                 {u"Замена БЧ", m.ZAMENA_X},
                                                                 {u"Смаз. материалы", m.SMAZKA_X},
                                                                 {u"Перебазировка", m.ZPB_X},
                                                                 {u"НР", m.NR_X},
                                                                 {u"СП", m.SP_X},
                                                                 {u"% НР", m.NR_PRC_X},
                                                                 {u"% СП", m.SP_PRC_X}};
        // A zero value blanks its cell but keeps the row, so each machine shows the same labels in
        // the same order.
        for (const auto& [label, value] : money)
            rows.push_back({QString::fromUtf16(label), MoneyText(value)});

        page.ShowFuel = true;
        const bool mtsn = WNormBaseInfo::IsMtsn(Install.TipNB);
        // The extra record is read just for the base type that IsMtsn accepts; otherwise an empty
        // one stands in and is not consulted.
        const WNormBase::stMTSN extra = mtsn ? m_reader.GetMTSN() : WNormBase::stMTSN{};
        using Energy = WNormBase::stNormativ::stMashine::stEnergy;
        const std::pair<const char16_t*, const Energy*> fuel[] = {{u"Бензин", &m.BENZ},
                                                                  {u"Диз. топливо", &m.DT},
                                                                  {u"Электроэнергия", &m.ELECT},
                                                                  {u"Сжатый воздух", &m.AIR},
                                                                  {u"Гидр. жидкость", &m.HYDRA}};
        for (const auto& [label, e] : fuel) {
            long double rash = e->RASH;
            // The energy entries are told apart by address. For electricity in such a base the
            // consumption comes from the text field of the extra record, while code, unit and cost
            // still come from the machine record.
            if (mtsn && e == &m.ELECT)
                rash = WString::StrToFloat(extra.ENERG.trimmed());
            // Consumption bypasses the above-zero test and so is not blanked at zero; the cost in
            // the last cell is.
            page.Fuel.push_back(
                {QString::fromUtf16(label), e->KOD, NumberAlwaysText(rash), unit(e->KEI), MoneyText(e->X)});
        }
    } else {
        const auto& r = n.EdRaszenka;
        rows.push_back({QStringLiteral("Масса"), r.MAS});
        rows.push_back({QStringLiteral("Ед. изм. массы"), unit(r.MAS_KEI)});
        rows.push_back({QStringLiteral("Наим. массы"), r.MAS_NAIM});
    }
    return page;
}

// Lists the replacement records of the selected position, one table row each. The list is empty
// when HasZamena is off, no position is selected or the history cannot be opened.
std::vector<TNBView::ZamenaRow> TNBView::ReadZamena()
{
    std::vector<ZamenaRow> rows;
    if (!HasZamena || !FindSelectedPoz())
        return rows;
    OpenBase* history = m_reader.OpenHistory();
    if (!history)
        return rows;
    std::vector<WZamenaResurs::stZamenaResurs> records;
    // The records are looked up by the reader's current key, which the FindSelectedPoz call above
    // has set.
    WZamenaResurs(*history, PartOf<MainWindowState>(m_form).CommonDll.get())
        .GetZamenaPoz(m_reader.CurrentKey(), records);
    // An empty key gives an empty code, so a record with just one side filled shows a blank cell
    // on the other.
    const auto code = [this](const PositionKey& k) {
        if (k.IsEmpty())
            return QString();
        return m_reader.MakeKodResursa(KeyBytes(k.tip, 0, 1) + KeyPart3(k.sbor) + KeyPart3(k.tabl) + KeyPart3(k.poz))
            .trimmed();
    };
    rows.reserve(records.size());
    for (const WZamenaResurs::stZamenaResurs& r : records)
        rows.push_back({code(r.old.resurs), r.old.rash, WZamenaResurs::GetStatusCaption(r.STATUS), code(r.added.resurs),
                        r.added.rash,
                        WZamenaResurs::DateText(r.DATETIME) + u' ' + WZamenaResurs::TimeText(r.DATETIME) + u' ' +
                            WZamenaResurs::DateTimeText(r.DATETIME),
                        r.USERNAME, r.EMAIL, QString::number(r.Group)});
    return rows;
}

// Turns a code cell of the replacement table back into a key and looks up the name. Row 0 is
// refused, as are columns without a code, blank cells and a closed base; the result is then empty.
QString TNBView::ZamenaResursName(int row, int column, const QString& cell)
{
    QString kod = cell.trimmed();
    if (row < 1 || (column != 0 && column != 3) || kod.isEmpty() || !IsNBOpen())
        return {};
    // Safe to index, since an empty code has returned above. The first letter is raised before the
    // code is split.
    kod[0] = kod[0].toUpper();
    ClGetKod::Parts parts;
    const char kind = Install.TipNB.isEmpty() ? '\0' : Install.TipNB.at(0).toLatin1();
    if (!ClGetKod(*PartOf<MainWindowState>(m_form).CommonDll, Install.TipNB).SplitKod(kod, kind, false, parts))
        return {};
    QByteArray kei;
    bool found = false;
    // The name counts only when the found flag is set; whatever text comes back otherwise is
    // dropped.
    const QString name = m_reader.GetPositionNaim({parts.tip, parts.sbor, parts.tabl, parts.poz}, kei, found);
    return found ? name : QString();
}

// ---- the bookmark ----

void TNBView::MakeBookmark(const QString& kodResurs)
{
    // With no base or no selection the earlier bookmark is left untouched.
    if (!IsNBOpen() || !m_kniga->Selected())
        return;
    PositionKey key;
    QString caption;
    Zakladka.Kod = m_kniga->GetSelected(key, caption).trimmed();
    // A caption of 80 characters is kept whole; one of 81 is cut to 80 and gets the dots, 83 in
    // all.
    Zakladka.Naim =
        caption.size() > kBookmarkCaption ? caption.left(kBookmarkCaption) + QStringLiteral("...") : caption;
    // A bookmark holds either a position code or a contents ID, never both. GotoBookmark tests the
    // ID first, so a stale ID left beside a code would lead to the wrong place.
    if (m_kniga->IsSelectedNorma()) {
        Zakladka.ID.clear();
        Zakladka.KodResurs = kodResurs;
    } else {
        // The code taken above belongs to a contents node here and is dropped, leaving the ID as
        // the target.
        Zakladka.Kod.clear();
        Zakladka.ID = m_kniga->GetSelectedID();
        Zakladka.KodResurs.clear();
    }
}

// Returns the index of the bookmarked resource in the list given by the callback, or -1 when there
// is none to select: base closed, bookmark empty or on a contents node, no callback, or no match.
int TNBView::GotoBookmark(const std::function<QStringList()>& resursy)
{
    if (!IsNBOpen())
        return -1;
    const ui::BusyCursor busy;
    if (!Zakladka.ID.isEmpty()) {
        m_view->SetUpdatesEnabled(false);
        m_kniga->GotoNodeID(Zakladka.ID);
        m_view->SetUpdatesEnabled(true);
        m_view->SetFocus();
        return -1;
    }
    if (Zakladka.Kod.isEmpty())
        return -1;
    FindKod(Zakladka.Kod);
    int at = -1;
    const QString wanted = Zakladka.KodResurs.trimmed().toLower();
    if (resursy && !wanted.isEmpty()) {
        // The callback is asked after FindKod, so that it can list the resources of the position
        // just reached. Codes are compared trimmed and without case, and the first match ends the
        // loop: for "c1" the list "A", " C1 " gives 1.
        const QStringList codes = resursy();
        for (int i = 0; i < codes.size() && at < 0; ++i)
            if (codes[i].trimmed().toLower() == wanted)
                at = i;
    }
    m_view->SetFocus();
    return at;
}

QString TNBView::BookmarkCaption() const
{
    return HasBookmark() ? QStringLiteral("Перейти на закладку: ") + Zakladka.Naim
                         : QStringLiteral("Перейти на закладку");
}

void TNBView::GotoPoz(const QString& code, const QString& kodResurs)
{
    // The bookmark is set before the jump, while the old position is still selected, so that the
    // user can return to it.
    MakeBookmark(kodResurs);
    const ui::BusyCursor busy;
    FindKod(code);
}

// ---- find, refresh, chooser, statistic ----

bool TNBView::FindInOglavlenie(OglavlDialogPort& dialogs, const QString& kodResurs)
{
    if (!IsNBOpen())
        return false;
    FindInOglavlenieSettings settings = FindInOglavlenieSettings::Read(IniFile, kFindSection);
    // The last argument tells the dialog whether a search is already under way, that is, whether
    // the index has left -1.
    const int result = dialogs.runFindInOglavlenie(settings.Context, settings.VidNode, FindInOglavlenieIndex >= 0);
    // Result 1 starts a new search and 6 continues the last one. Any other result leaves before
    // the settings are written, so a cancelled dialog changes nothing in the INI file.
    if (result != 1 && result != 6)
        return false;
    settings.Write(IniFile, kFindSection);
    // The bookmark is borrowed below as the return point of the search, so the user's own one is
    // put aside here and restored at the end.
    const stZakladkaID kept = Zakladka;
    bool found = false;
    {
        const ui::BusyCursor busy;
        m_view->SetUpdatesEnabled(false);
        // A new search resets the index to -1; a continued one moves it on by one, for instance
        // from 4 to 5.
        if (result == 1)
            FindInOglavlenieIndex = -1;
        else
            ++FindInOglavlenieIndex;
        MakeBookmark(kodResurs);
        found = m_kniga->FindNodeByName(settings.Context, settings.VidNode, FindInOglavlenieIndex, true);
        m_view->SetUpdatesEnabled(true);
    }
    if (!found) {
        FindInOglavlenieIndex = -1;
        // Goes back to the node selected before the search. This needs the temporary bookmark, so
        // the user's one may be restored only afterwards.
        GotoBookmark();
        ui::messageBox(QStringLiteral("Поиск закончен. Указанный текст не найден."), QStringLiteral("Поиск"),
                       ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    }
    Zakladka = kept;
    m_view->SetFocus();
    return found;
}

// Collapses the tree and selects its top row; in an empty tree the selection is left alone.
void TNBView::selectFirst()
{
    m_kniga->FullCollapse();
    const QModelIndex first = m_kniga->Model()->index(0, 0);
    if (first.isValid())
        m_kniga->SelectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
}

// Leaves the current node for the top of the tree and comes back through a temporary bookmark, so
// that the selection really changes. The result is that of GotoBookmark: the resource's row or -1.
int TNBView::Refresh(const QString& kodResurs, const std::function<QStringList()>& resursy)
{
    if (!IsNBOpen())
        return -1;
    m_view->SetUpdatesEnabled(false);
    const stZakladkaID kept = Zakladka;
    MakeBookmark(kodResurs);
    selectFirst();
    const int row = GotoBookmark(resursy);
    Zakladka = kept;
    m_view->SetUpdatesEnabled(true);
    return row;
}

bool TNBView::OpenSbornik(SbornikDialogPort& dialogs)
{
    if (!IsNBOpen())
        return false;
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    // The dialog is steered through the shared CurSbornik, which is changed just for the length of
    // the call. Both the normal and the exception path put this copy back.
    const SbornikState::tSbornik kept = sbornik.CurSbornik;
    QByteArray id;
    bool accepted = false;
    try {
        // Lives until the end of the try block, so it spans the dialog and is released before
        // CurSbornik is restored.
        const LentRecords lent(m_form, Install, Rayon);
        if (m_kniga->IsSelectedNorma()) {
            // A position has no contents ID of its own to offer here, so the one given by
            // GetDedPoz for it is used; a contents node gives its own.
            if (FindSelectedPoz())
                sbornik.CurSbornik.ID = CodePage::fromOem(m_reader.GetDedPoz());
        } else {
            sbornik.CurSbornik.ID = CodePage::fromOem(m_kniga->GetSelectedID());
        }
        accepted = dialogs.runSelectOglavlNode(id);
    } catch (...) {
        sbornik.CurSbornik = kept;
        throw;
    }
    sbornik.CurSbornik = kept;
    // An accepted dialog with a blank ID is treated as cancelled.
    if (!accepted || id.trimmed().isEmpty()) {
        m_view->SetFocus();
        return false;
    }
    {
        const ui::BusyCursor busy;
        m_view->SetUpdatesEnabled(false);
        // From here the flag means that the node was found in this tree, and that is what the
        // caller gets.
        accepted = m_kniga->GotoNodeID(id);
        m_view->SetUpdatesEnabled(true);
    }
    m_view->SetFocus();
    return accepted;
}

QString TNBView::StatisticText()
{
    // Statistics exist for contents nodes; a selected position gives an empty text, as does a
    // failed count.
    if (!IsNBOpen() || !m_kniga->Selected() || m_kniga->IsSelectedNorma())
        return {};
    TSelectSbornikIDOps::Statistic statistic;
    {
        const ui::BusyCursor busy;
        if (!TSelectSbornikIDOps(m_form).GetStatistic(Install.PathNB, m_kniga->GetSelectedID(), statistic))
            return {};
    }
    return TSelectSbornikIDOps::StatisticText(statistic);
}

// Gives one line per entry of the path to the selection, each in the colour of its node kind;
// empty without an open base.
std::vector<TNBView::OglavlLine> TNBView::OglavlPath() const
{
    std::vector<OglavlLine> lines;
    if (!IsNBOpen())
        return lines;
    for (const WKnigaID::stOglavl& entry : m_kniga->GetOglavlPath())
        lines.push_back({QStringLiteral("> ") + entry.Caption, m_kniga->GetKindColor(entry.Vid)});
    return lines;
}
