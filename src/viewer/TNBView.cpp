/*
 * Runs a viewer window's own normative base beside the one open in the main window. SelectNormBase
 * takes a base and a region from the choosers, and OpenNormBase then builds the contents tree,
 * opens the reader and loads the code history. After that the tree selection drives the reads:
 * FindSelectedPoz moves the reader to the selected node, and card, resources, version and copy
 * come from that current position. FindKod goes the other way, from a code through the reader to a
 * tree node. IniFile and, for a visible tree, BindView must be set before opening.
 */
#include "viewer/TNBView.h"

#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Texts.h"
#include "contents/KnigaNodeColors.h"
#include "core/ClGetKod.h"
#include "core/FindKodHistory.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/KnigaState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "openbase/Navigator.h"
#include "openbase/NormBaseList.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "positions/TForm1CenaPanels.h"
#include "positions/TForm1PositionServices.h"
#include "regions/model/PricesDialogPort.h"

#include <QFileInfo>

namespace {

// Zero and negative prices give an empty text, so the cell stays blank instead of showing 0.
QString priceText(long double value)
{
    return value > 0 ? TForm1Texts::FloatToStr2(value) : QString();
}

long double positive(long double value)
{
    return value > 0 ? value : 0;
}

} // namespace

// Both records of the form are copied in the initializer list, before the body overwrites either,
// so the destructor can put both back even when only one was replaced. What a chooser writes into
// the form must be copied out before the scope ends, or it is lost with the restore.
TNBView::LentRecords::LentRecords(TForm1& form, const MainWindowState::stInstall& install,
                                  const RegionState::sRayon& rayon)
    : m_form(form), m_install(PartOf<MainWindowState>(form).Install), m_rayon(PartOf<RegionState>(form).CurRayon)
{
    if (!install.PathNB.isEmpty())
        PartOf<MainWindowState>(form).Install = install;
    if (!rayon.RAYON.isEmpty())
        PartOf<RegionState>(form).CurRayon = rayon;
}

TNBView::LentRecords::~LentRecords()
{
    PartOf<MainWindowState>(m_form).Install = m_install;
    PartOf<RegionState>(m_form).CurRayon = m_rayon;
}

TNBView::TNBView(TForm1& form, int numberNB) : NumberNB(numberNB), m_form(form), m_reader(form) {}

// m_headless is declared after m_kniga, so the implicit member destruction would take the view
// first and leave the tree bound to a dead object.
TNBView::~TNBView()
{
    m_kniga.reset(); // before the view it may be bound to
}

int TNBView::OpredNumber(const QString& opred)
{
    // The sum is cut to 8 bits and read as signed: "В" is byte 194, 194 + 63 = 257, which leaves
    // 1. An empty text counts as byte 0 and gives 63.
    const int byte = opred.isEmpty() ? 0 : CodePage::ansiByte(opred.at(0).unicode());
    return int(static_cast<signed char>(static_cast<unsigned char>(byte + 63)));
}

QString TNBView::Caption(int numberNB)
{
    return QStringLiteral("Просмотр нормативной базы №%1").arg(numberNB);
}

bool TNBView::SelectNormBase(const std::function<int()>& chooseBase, PricesDialogPort& regions)
{
    const MainWindowState::stInstall before = Install;
    {
        // The inner block ends the loan before OpenNormBase runs, so the base is opened with the
        // main window's own records back in place.
        const LentRecords lent(m_form, Install, Rayon);
        for (;;) {
            if (chooseBase() != 1) {
                // An earlier round may already have put another base into Install before the
                // region chooser sent the user back, so the record from before the call is
                // restored.
                Install = before;
                return false;
            }
            Install = PartOf<MainWindowState>(m_form).Install;
            const int result = regions.runSelectRayonDialog();
            if (result < 0) {
                // The record names the base the reader holds, not the one just taken.
                Install = m_reader.IsOpen() ? m_readerInstall : before;
                return false;
            }
            // 1 confirms the region and a negative result cancels; any other result falls through
            // to the next round and shows the base chooser again.
            if (result == 1) {
                Rayon = PartOf<RegionState>(m_form).CurRayon;
                break;
            }
        }
    }
    OpenNormBase();
    const QString history = StoredPath::resolve(Install.PathNB + QStringLiteral("ZEN\\r_zamena.dbf"));
    // SelectNormBase returns true for a confirmed choice even when the opening failed, so callers
    // learn from IsNBOpen whether there is a base; the same test keeps the history page hidden
    // after a failure.
    HasZamena = IsNBOpen() && QFileInfo(history).isFile();
    return true;
}

// Expects the previous tree to be gone and Install to describe the new base. The view is chosen
// before Init because Init takes it, and the colours are set before OpenNormBase calls Fill.
void TNBView::bindTree()
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    m_kniga = std::make_unique<WKnigaID>(*state.CommonDll, Install.TipNB);
    WKnigaID::PositionServices services;
    services.MakeKodNormativaNB = [this](const PositionKey& key, const QString& type, bool repair, bool base2022) {
        return TForm1KodNormativa(m_form).MakeKodNormativaNB(key, type, repair, base2022);
    };
    m_kniga->SetPositionServices(std::move(services));
    WKnigaID::Options options;
    // The viewer starts from the display options of the main window's tree, or the defaults when
    // it has none, then overrides those that must differ here or that belong to the viewed base.
    if (const auto& own = PartOf<KnigaState>(m_form).KnigaID)
        options = own->GetOptions();
    options.ShowZakrNorma = false;
    options.ShowResursPredstavitel = false;
    options.KodRemontSbornik = Install.KodRemontSbornik_GESN;
    options.KodPerevozki2022 = Install.KodPerevozki2022;
    m_view = BindView ? BindView(*m_kniga) : nullptr;
    // An unset BindView and one that returns null both end at the headless view, so the code after
    // bindTree can use m_view without a null test.
    if (!m_view)
        m_view = &m_headless;
    m_kniga->Init(m_view, Install.TipNB, Install.PathNB, options);

    const KnigaNodeColors colors = KnigaNodeColors::Read(IniFile);
    ApplyKnigaNodeColors(*m_kniga, colors);
    static constexpr std::array<quint32, 5> kLevelColors{32768, 8388736, 8421376, 32896, 16711680};
    m_kniga->SetLevelStyle(0, colors.FontBold, 16711680, 0);
    // Levels from 1 up cycle through the five colours: level 1 takes index 0, level 5 index 4, and
    // a level 6 would start again at index 0.
    for (int n = 1; n < WKnigaID::kLevels; ++n)
        m_kniga->SetLevelStyle(n, colors.FontBold, kLevelColors[size_t((n - 1) % 5)], 1);
}

bool TNBView::OpenNormBase()
{
    // The old tree goes first, so a failure further down leaves IsNBOpen false instead of showing
    // the previous base under the new record.
    m_kniga.reset();
    FindInOglavlenieIndex = -1;
    if (!WKnigaID::IsKnigaIDBase(Install.PathNB)) {
        ui::messageBox(QStringLiteral("В выбранной нормативной базе нет оглавления!"), Caption(NumberNB),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return false;
    }
    bindTree();
    m_view->SetUpdatesEnabled(false);
    m_kniga->Fill();
    m_reader.SetPath(Install.PathNB, Install.TipNB, Install.PathDop);
    m_reader.SetRayon(Rayon.RAYON, Rayon.RAYON_X, Rayon.POYAS, QString());
    if (!m_reader.Open()) {
        m_readerInstall = {};
        m_kniga.reset();
        return false;
    }
    // Recorded only after a successful open: SelectNormBase falls back on this copy when a later
    // choice is cancelled at the region step.
    m_readerInstall = Install;
    m_view->SetUpdatesEnabled(true);
    m_history = FindKodHistory::LoadFindKodHistory(IniFile, historySection());
    const QModelIndex first = m_kniga->Model()->index(0, 0);
    if (first.isValid())
        m_kniga->SelectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    m_view->SetFocus();
    return true;
}

bool TNBView::SelectRayon(PricesDialogPort& regions)
{
    if (!IsNBOpen())
        return false;
    {
        const LentRecords lent(m_form, Install, Rayon);
        const int result = regions.runSelectRayonDialog();
        // Only a negative result keeps the old region; with any other the record is read back,
        // which has to happen before the loan ends.
        if (result < 0)
            return false;
        Rayon = PartOf<RegionState>(m_form).CurRayon;
    }
    m_reader.SetRayon(Rayon.RAYON, Rayon.RAYON_X, Rayon.POYAS, QString());
    return true;
}

bool TNBView::IsNBOpen() const
{
    // Both halves are needed: after a base without contents is refused, the tree is gone while the
    // reader may still hold the base opened before.
    return m_kniga && m_kniga->IsActive() && m_reader.IsOpen();
}

void TNBView::Close()
{
    m_kniga.reset();
    m_reader.Close();
    m_readerInstall = {};
    HasZamena = false;
}

QString TNBView::NBName() const
{
    return QStringLiteral(" НБ: ") + Install.NameNB.trimmed() + QStringLiteral(". Район: ") + Rayon.Naim;
}

// The reader has one current position, which FindKod also moves, so methods that read the selected
// position through the reader call this first instead of relying on where it was left.
bool TNBView::FindSelectedPoz()
{
    if (!IsNBOpen() || !m_kniga->IsSelectedNorma())
        return false;
    const WKnigaID::Node* node = m_kniga->Selected();
    return m_reader.FindPoz(
        {m_kniga->GetNodeTip(node), m_kniga->GetNodeSbor(node), m_kniga->GetNodeTabl(node), m_kniga->GetNodePoz(node)});
}

TNBView::Card TNBView::ReadCard()
{
    Card card;
    if (!FindSelectedPoz())
        return card;
    WNormBase::CenaArray values{};
    long double nr = 0, sp = 0;
    QString t1, t2, t3, t4;
    // When the prices cannot be read only C1 to C5 stay empty; the other texts of the card are
    // still filled.
    if (m_reader.GetCenaPoz(values, nr, sp, t1, t2, t3, t4)) {
        const bool u = WResurs::IsKodU(CodePage::fromOem(m_reader.CurrentKey().tip));
        // For a code of the U kind C1 is the stored value. Otherwise it is summed from C2, C3, C5,
        // nr and sp, with negative parts counted as 0 and C4 left out: 100, 20, 30, 12 and 8 give
        // 170, whatever C4 shows.
        const long double c1 =
            u ? positive(values[0])
              : positive(values[1]) + positive(values[2]) + positive(values[4]) + positive(nr) + positive(sp);
        card.C[0] = priceText(c1);
        for (size_t i = 1; i < 5; ++i)
            card.C[i] = priceText(values[i]);
    }
    card.EdIzm = QStringLiteral(" Единица измерения: ") + m_reader.GetEdIzmPoz();
    const QString opred = m_reader.GetOpredPoz();
    card.Opred = QStringLiteral(" Опред.: %1").arg(OpredNumber(opred));
    card.OpredHint = QStringLiteral("Определитель: ") + m_reader.GetNameOpred(opred);
    card.Version = m_reader.GetRedPoz();
    card.NumberInGroup = QStringLiteral(" № в гр.: ") + m_reader.GetPoryadokPoz();
    card.NN = QStringLiteral(" № п/п: ") + m_reader.GetNomerPP();
    const QString alt = m_reader.GetAltNorma();
    card.AlterKod = QStringLiteral("Альт. код: ") + alt;
    card.AlterKodHint = QStringLiteral("Альтернативный код: ") + alt;
    card.UserName = QStringLiteral("Редактор: ") + m_reader.GetUserNamePoz();
    card.DateTime = QStringLiteral("Дата: ") + m_reader.GetDateTimePoz();
    return card;
}

std::vector<TNBView::ResursRow> TNBView::ReadResursy(const PositionRecords::stResursOrder& order)
{
    std::vector<ResursRow> rows;
    if (!FindSelectedPoz())
        return rows;
    std::vector<WNormBase::stRV> read;
    m_reader.GetResursyPoz(read, true, true);
    // With the order disabled the rows keep the sequence in which the reader delivered them, and
    // none is filtered out here.
    if (order.Enabled)
        read = WNormBase::SortResursy(std::move(read), order.ShowZatratyTruda, order.ShowMaterials, order.ShowMashine,
                                      order.bShowNachisl, order.ShowFirstNeuchtenResurs, order.PosZatratyTruda,
                                      order.PosMaterials, order.PosMashine);
    rows.reserve(read.size());
    for (const WNormBase::stRV& r : read)
        rows.push_back({r.Kod, r.Naim, r.sRash, r.EdIzm, priceText(r.Cena1), priceText(r.Cena2)});
    return rows;
}

QString TNBView::EnteredKod(const QString& typed)
{
    if (typed.isEmpty())
        return typed;
    QString kod = typed;
    kod[0] = kod[0].toUpper();
    // At most one completion applies: a code changed by the first is returned at once, and the
    // second sees only codes the first left alone.
    const QString kh = TForm1PositionServices::CompleteKodKh(kod);
    if (kh != kod)
        return kh;
    return TForm1PositionServices::CompleteKodS(kod);
}

QString TNBView::historySection() const
{
    // The section depends on the type code alone, so bases of one type share a history within the
    // same settings file; type "4" uses FindNorma_4.
    return QStringLiteral("FindNorma_") + Install.TipNB;
}

void TNBView::SaveFindKodHistory(const QString& text)
{
    m_history = FindKodHistory::SaveFindKodHistory(text.trimmed(), m_history, IniFile, historySection());
}

void TNBView::FindKod(const QString& code)
{
    if (code.isEmpty() || !IsNBOpen())
        return;
    QString kod = code.trimmed();
    if (kod.isEmpty())
        return;
    kod[0] = kod[0].toUpper();
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    ClGetKod::Parts parts;
    // An empty type code is passed on as a zero character, since at(0) on an empty string is not
    // allowed.
    const char kind = Install.TipNB.isEmpty() ? '\0' : Install.TipNB.at(0).toLatin1();
    if (!ClGetKod(*state.CommonDll, Install.TipNB).SplitKod(kod, kind, false, parts))
        return;
    const PositionKey key{parts.tip, parts.sbor, parts.tabl, parts.poz};
    // The nearest position serves to find the right part of the contents when the exact code is
    // absent.
    if (!m_reader.FindPoz(key))
        m_reader.FindNearestPoz(key);

    m_view->SetUpdatesEnabled(false);
    // The reader's position supplies the identifier of its contents node. If that node is found,
    // the code is looked for among its children, and the result is not checked, so a missing code
    // is no error. Without an identifier or node the code is tried under the last node, and
    // failing that the tree is collapsed to its first entry.
    const QByteArray id = m_reader.GetDedPoz().trimmed();
    if (!id.isEmpty() && m_kniga->GotoNodeID(id)) {
        m_kniga->SelectChildByKodNoCase(kod);
    } else if (!m_kniga->SelectLastNodeChildByKod(kod)) {
        m_kniga->FullCollapse();
        const QModelIndex first = m_kniga->Model()->index(0, 0);
        if (first.isValid())
            m_kniga->SelectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    }
    m_view->SetUpdatesEnabled(true);
}

QString TNBView::SelectedKod() const
{
    if (!IsNBOpen() || !m_kniga->IsSelectedNorma())
        return {};
    PositionKey key;
    QString caption;
    // The code comes from the tree alone, so asking for it does not move the reader.
    return m_kniga->GetSelected(key, caption).trimmed();
}

bool TNBView::CopyToCurrent(const std::function<bool(const CopyPasteState::stCopyNorma&)>& paste)
{
    if (!FindSelectedPoz())
        return false;
    return paste(m_reader.GetCopyNorma());
}

void TNBView::GotoInTekNB(const QString& code, Navigator& navigator)
{
    if (code.trimmed().isEmpty())
        return;
    // TIP is emptied before the jump, so the navigator starts without the old collection's type.
    // The blank test stands above it so that a blank code leaves the main window's collection as
    // it was.
    PartOf<SbornikState>(m_form).CurSbornik.TIP.clear();
    navigator.GotoKodInKniga(code);
}

// ---- information, technical part, hints, clipboard ----

QString TNBView::InfoText() const
{
    return u' ' + NormBaseList::InfoKindName(Install.TipNB) + QStringLiteral(": \"") + Install.NameNB.trimmed() + u'"';
}

QByteArray TNBView::SelectedRed()
{
    return FindSelectedPoz() ? m_reader.GetRedPozRaw() : QByteArray();
}

CalculationDialogPort::TechTParams TNBView::TechTParams()
{
    CalculationDialogPort::TechTParams p;
    p.sTipNB = Install.TipNB;
    p.sPathNB = Install.PathNB;
    // The file name is appended directly, so PathNB must end with its separator.
    WIniFile().ReadBool(Install.PathNB + QStringLiteral("nb.ini"), QStringLiteral("Version"),
                        QStringLiteral("KodAlter"), p.bKodAlter);
    if (!IsNBOpen() || !m_kniga->IsSelectedNorma())
        return p;
    const WKnigaID::Node* node = m_kniga->Selected();
    const QByteArray tip = m_kniga->GetNodeTip(node);
    if (tip.trimmed().isEmpty())
        return p;
    p.sKodSbornik = m_kniga->MakeSbornikKod(tip, m_kniga->GetNodeSbor(node), m_kniga->GetNodeTabl(node));
    // The two settings use different sources: the caption head comes from the tree, while the
    // alternative code needs the reader moved to the position and stays empty when that fails.
    if (!p.bKodAlter)
        p.sKodNorma = m_kniga->GetSelectedCaptionHead();
    else if (FindSelectedPoz())
        p.sKodNorma = m_reader.GetAltNorma().trimmed();
    return p;
}

std::array<QString, 5> TNBView::CenaPanelHints() const
{
    std::array<QString, 5> out;
    if (!IsNBOpen() || !m_kniga->IsSelectedNorma())
        return out;
    const QStringList hints = TForm1CenaPanels::CenaPanelHints(m_kniga->GetNodeKod(m_kniga->Selected()));
    // Both lengths bound the loop: a shorter list leaves the remaining hints empty, and a longer
    // one is cut at five.
    for (size_t i = 0; i < out.size() && int(i) < hints.size(); ++i)
        out[i] = hints[int(i)];
    return out;
}

QString TNBView::ClipboardLine(const QString& text)
{
    return text + QStringLiteral("\r\n");
}

// ---- the search protocol ----

std::vector<TNBView::ProtocolRow> TNBView::FindSameName(const QString& name)
{
    std::vector<ProtocolRow> rows;
    if (!IsNBOpen())
        return rows;
    std::vector<WNormBase::stFindName> hits;
    try {
        m_reader.FindSameName(name, hits);
    } catch (const dbf::DbfError&) {
        // Rows are filled only after the whole search succeeded, so a table error gives an empty
        // result, not a partial one. Other exceptions pass through to the caller.
        return rows;
    }
    rows.reserve(hits.size());
    for (const WNormBase::stFindName& h : hits)
        rows.push_back({h.Kod, h.Naim, h.EdIzm, h.Cena});
    return rows;
}

QString TNBView::InfoFindText(int rows, const QString& firstKod)
{
    // A single grid row may be just a blank line, so its code decides: one row with a blank code
    // counts 0, one with a code 1, and five rows count 5 without a look at the code.
    const int count = rows == 1 ? (firstKod.trimmed().isEmpty() ? 0 : 1) : rows;
    return QStringLiteral("Найдено позиций: ") + QString::number(count);
}
