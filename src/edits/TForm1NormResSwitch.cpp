/*
 * Stores the option, rebuilds the where-used index and redraws what depends on it. The click
 * handler notes the code on show, calls RefreshNormRes and then navigates back to that code;
 * RefreshNormRes also works on its own.
 */
#include "edits/TForm1NormResSwitch.h"

#include "contents/WKnigaID.h"
#include "positions/TNormRes.h"

#include "contents/BookViews.h"
#include "core/TCommonDLL.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "openbase/Navigator.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Feedback.h"

void TForm1NormResSwitch::ShowInfoResursForEdNormaItem1Click(Navigator& navigator, BookViews& views)
{
    TForm1& f = m_form;
    KnigaState& kniga = PartOf<KnigaState>(f);
    const bool on = m_view.isChecked(QString::fromLatin1(kItem));
    TForm1Settings(PartOf<MainWindowState>(f).IniFileName)
        .WriteSpisokNormativovFlag("ShowInfoResursForEdNormaItem", on);
    // Taken before the refresh, which sets the views up again and may lose the place. Page 0 gives
    // the code of the loaded norm, another page the one selected in the tree; a blank code means
    // no navigation.
    QString kod;
    if (m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0) {
        kod = PartOf<PositionState>(f).Normativ.Kod;
    } else if (kniga.KnigaID) {
        PositionKey key;
        QString caption;
        kod = kniga.KnigaID->GetSelected(key, caption);
    }
    RefreshNormRes(views);
    if (!kod.trimmed().isEmpty())
        navigator.GotoKod(kod.trimmed(), 1);
}

void TForm1NormResSwitch::RefreshNormRes(BookViews& views)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    SbornikState& sbornik = PartOf<SbornikState>(f);
    ui::BusyCursor busy;
    RebuildNormRes(f, m_view.isChecked(QString::fromLatin1(kItem)));
    // Comes after the rebuild, so what runs for the current row meets the new index.
    if (state.O_POZ_Table.Active())
        state.O_POZ_Table->RunAfterScroll();
    if (state.CommonDll && !sbornik.CurSbornik.TIP.isEmpty()) {
        const QByteArray kind = state.CommonDll->TIP_fail(CodePage::oemToAnsi(sbornik.CurSbornik.TIP.left(1)));
        views.SetViewForSbornik(QString::fromLatin1(kind), true,
                                m_view.activePage(QStringLiteral("KnigaPageControl1")) == 1);
    }
    m_view.refresh();
}
