#include "mainwindow/kniga/TForm1KnigaTabs.h"

#include "core/WIniFile.h"
#include "core/base/StoredPath.h"
#include "ground/TForm1.h"
#include "ground/TForm1View.h"
#include "mainwindow/kniga/KnigaNodeColors.h"
#include "mainwindow/kniga/WKnigaID.h"
#include "platform/dbf/Table.h"

#include <utility>

namespace {

const QString kPages = QStringLiteral("KnigaPageControl1");
const QString kTree = QStringLiteral("KnigaIDTreeView1");

bool positionsOpen(const TForm1& f)
{
    return f.O_POZ_Table.Active();
}

int nbIniFlag(const QString& baseFolder, const char* key)
{
    int value = 0;
    WIniFile().ReadInteger(StoredPath::withSlash(baseFolder) + QStringLiteral("nb.ini"), QStringLiteral("Calculation"),
                           QLatin1String(key), value);
    return value;
}

} // namespace

WKnigaID* TForm1KnigaTabs::ActiveTree(TForm1& form)
{
    return form.KnigaID && form.KnigaID->IsActive() ? form.KnigaID.get() : nullptr;
}

void TForm1KnigaTabs::ClearKnigaID()
{
    if (m_form.KnigaID)
        m_form.KnigaID->Clear();
    m_form.RaszenkiListKey.clear();
}

void TForm1KnigaTabs::InitKnigaID()
{
    TForm1& f = m_form;
    ClearKnigaID();
    f.SavedView.Saved = false;
    const QString folder = f.Install.PathNB;
    if (folder.isEmpty() || !f.CommonDll || !WKnigaID::IsKnigaIDBase(folder)) {
        if (f.KnigaID)
            f.KnigaID->Close();
        return;
    }

    WKnigaID::Options o;
    o.ResursOnly = false;
    o.ExpandExtraTop = false;
    o.SborPlaceholders = true;
    o.ResursSborPlaceholders = false;
    o.ShowPositions = true;
    o.ShowZakrNorma = m_view.isChecked(QStringLiteral("ShowZakrNormaItem1"));
    o.RemoveEmptyCategories = true;
    o.ShowNeVOglavlenii = true;
    o.ShowResursPredstavitel = m_view.isChecked(QStringLiteral("ShowInfoResursPredstavitelItem1"));
    o.KodRemontSbornik = nbIniFlag(folder, "KodRemontSbornik_GESN") != 0;
    o.KodPerevozki2022 = nbIniFlag(folder, "KodPerevozki2022") != 0;

    // A new tree for the base's type; the old one lets go of its view first.
    if (f.KnigaID)
        f.KnigaID->Close();
    auto kniga = std::make_shared<WKnigaID>(*f.CommonDll, f.Install.TipNB);
    if (f.Hooks.KnigaIDPositionServices)
        f.Hooks.KnigaIDPositionServices(*kniga);
    f.KnigaID = kniga;
    kniga::TreeViewPort* port = f.BindKnigaIDView ? f.BindKnigaIDView(*kniga) : nullptr;
    if (!port) {
        f.KnigaID.reset();
        return;
    }
    kniga->Init(port, f.Install.TipNB, folder, o);
    kniga->SetPosFilter(WKnigaID::PosFilter{});
    ApplyKnigaNodeColors(*kniga, KnigaNodeColors::Read(f.IniFileName));
    m_view.setFocus(kTree);
}

void TForm1KnigaTabs::KnigaIDOnBaseOpened()
{
    InitKnigaID();
    if (m_view.activePage(kPages) == 1)
        KnigaIDTabSheet1Show();
}

void TForm1KnigaTabs::selectFirstNode(WKnigaID& kniga)
{
    const QModelIndex first = kniga.Model()->index(0, 0);
    if (first.isValid())
        kniga.SelectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
}

void TForm1KnigaTabs::KnigaIDTabSheet1Show()
{
    TForm1& f = m_form;
    m_view.refresh();
    WKnigaID* kniga = ActiveTree(f);
    if (!kniga)
        return;

    f.SavedView.Saved = true;
    f.SavedView.Sbornik = f.CurSbornik;
    if (positionsOpen(f)) {
        f.SavedView.Filter = f.O_POZ_Table->Filter();
        f.SavedView.FilterOn = f.O_POZ_Table->Filtered();
        f.SavedView.Bookmark = f.O_POZ_Table->GetBookmark().recNo;
    } else {
        f.SavedView.Filter.clear();
        f.SavedView.FilterOn = false;
        f.SavedView.Bookmark = 0;
    }

    if (kniga->Model()->rowCount() == 0) {
        kniga->Fill();
        selectFirstNode(*kniga);
    }
    KnigaIDTreeView1Change();
    m_view.setText(QStringLiteral("Memo1"), kniga->GetSelectedNaim());
    m_view.setFocus(kTree);
}

void TForm1KnigaTabs::KnigaTabSheet1Show()
{
    TForm1& f = m_form;
    if (positionsOpen(f)) {
        WKnigaID* kniga = ActiveTree(f);
        if ((f.CurSbornik.TIP.isEmpty() || f.SavedView.Sbornik.TIP.isEmpty()) && kniga &&
            kniga->Model()->rowCount() > 0) {
            // The collection comes from the tree.
            f.SavedView.Saved = false;
            QByteArray tip, sbor, tabl;
            kniga->GetSborOfSelected(tip, sbor, tabl);
            if (f.Hooks.LoadSborniki && !tip.isEmpty()) {
                f.CurSbornik.TIP = tip;
                f.CurSbornik.SBOR = sbor;
                f.CurSbornik.TABL = tabl;
            }
            if (f.Hooks.ShowSbornikPositions && !tip.isEmpty())
                f.Hooks.ShowSbornikPositions(QString());
        } else if (f.SavedView.Saved) {
            f.CurSbornik = f.SavedView.Sbornik;
            if (f.Hooks.ShowSbornikPositions)
                f.Hooks.ShowSbornikPositions(QString());
            dbf::Table& t = *f.O_POZ_Table;
            t.SetFilter(f.SavedView.Filter);
            t.SetFiltered(f.SavedView.FilterOn);
            dbf::Bookmark mark{f.SavedView.Bookmark};
            if (mark.recNo != 0 && t.BookmarkValid(mark))
                t.GotoBookmark(mark);
            f.SavedView.Saved = false;
        }
        if (f.Hooks.O_POZ_TableAfterScroll)
            f.Hooks.O_POZ_TableAfterScroll(*f.O_POZ_Table);
        m_view.setEnabled(QStringLiteral("AddOKPFromKniga1"), true);
    }
}

void TForm1KnigaTabs::KnigaIDTreeView1Change()
{
    TForm1& f = m_form;
    WKnigaID* kniga = ActiveTree(f);
    if (!kniga)
        return;
    const bool norma = kniga->IsSelectedNorma();
    if (norma) {
        QByteArray tip, sbor, tabl, poz;
        QString caption;
        kniga->GetSelected(tip, sbor, tabl, poz, caption);
        ShowKnigaIDPosition(tip, sbor, tabl, poz);
    } else {
        m_view.setText(QStringLiteral("Memo1"), kniga->GetSelectedNaim());
        ShowKnigaIDChildCount();
    }
    ShowKnigaIDPanelName();

    const QByteArray key = norma ? kniga->GetSelectedParentID() : kniga->GetSelectedID();
    if (key == f.RaszenkiListKey && !key.isEmpty() && !f.PositionsChanged)
        return;
    f.RaszenkiListKey = key;
    f.PositionsChanged = false;
}

void TForm1KnigaTabs::ShowKnigaIDPanelName()
{
    WKnigaID* kniga = ActiveTree(m_form);
    if (!kniga)
        return;
    const WKnigaID::Node* node = kniga->IsSelectedNorma() ? kniga->GetSelectedParent() : kniga->Selected();
    const QString caption = node ? node->Caption.trimmed() : QString();
    m_view.setText(QStringLiteral("PanelForName1"), QStringLiteral("Оглавление: ") + caption);
}

void TForm1KnigaTabs::ShowKnigaIDChildCount()
{
    m_view.setStatusText(5, QString());
    WKnigaID* kniga = ActiveTree(m_form);
    const WKnigaID::Node* node = kniga ? kniga->Selected() : nullptr;
    if (node && node->Expanded)
        m_view.setStatusText(5, QStringLiteral("Позиций: %1").arg(kniga->TreeModel().VisibleRows(*node)));
}

bool TForm1KnigaTabs::ShowKnigaIDPosition(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                          const QByteArray& poz)
{
    TForm1& f = m_form;
    if (!positionsOpen(f))
        return false;
    dbf::Table& t = *f.O_POZ_Table;
    const QString index = t.IndexName();
    t.SetIndexName(QStringLiteral("TSTPR_IND"));
    const bool found = t.FindKey({tip, sbor, tabl, poz, f.RowLetterFirst});
    t.SetIndexName(index);
    if (found && f.Hooks.O_POZ_TableAfterScroll)
        f.Hooks.O_POZ_TableAfterScroll(t);
    return found;
}

void TForm1KnigaTabs::CloseAllNodesItem1Click()
{
    TForm1& f = m_form;
    if (WKnigaID* kniga = ActiveTree(f)) {
        kniga->FullCollapse();
        selectFirstNode(*kniga);
        KnigaIDTreeView1Change();
    }
    f.CurSbornik.TIP.clear();
    m_view.setFocus(kTree);
}

void TForm1KnigaTabs::ShowVariantKnigaItem1Click()
{
    TForm1& f = m_form;
    const QString item = QStringLiteral("ShowVariantKnigaItem1");
    const bool on = !m_view.isChecked(item);
    m_view.setChecked(item, on);
    WIniFile().WriteBool(f.IniFileName, QStringLiteral("Kniga"), QStringLiteral("ShowVariantKniga"), on);

    if (positionsOpen(f) && on && WKnigaID::IsKnigaIDBase(f.Install.PathNB)) {
        ClearKnigaID();
        m_view.setVisible(QStringLiteral("KnigaTabSheet1"), true);
        InitKnigaID();
        m_view.setVisible(QStringLiteral("KnigaIDTabSheet1"), true);
    } else {
        m_view.setVisible(QStringLiteral("KnigaTabSheet1"), false);
        m_view.setVisible(QStringLiteral("KnigaIDTabSheet1"), false);
        m_view.setActivePage(kPages, 0);
    }
    m_view.refresh();
    if (m_view.activePage(kPages) == 0)
        KnigaTabSheet1Show();
}

void TForm1KnigaTabs::RefillKnigaID()
{
    WKnigaID* kniga = ActiveTree(m_form);
    if (!kniga || !m_view.isChecked(QStringLiteral("ShowVariantKnigaItem1")))
        return;
    ClearKnigaID();
    kniga->Fill();
}

void TForm1KnigaTabs::NodesColorItem1Click(KnigaDialogPort& dialogs)
{
    EditNodeColors(m_form.KnigaID.get(), dialogs, m_form.IniFileName);
    m_view.refresh();
}
