#include "edits/TForm1NormResSwitch.h"

#include "contents/WKnigaID.h"
#include "positions/TNormRes.h"

#include "contents/BookViews.h"
#include "core/TCommonDLL.h"
#include "ground/TForm1.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "openbase/Navigator.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Feedback.h"

void TForm1NormResSwitch::ShowInfoResursForEdNormaItem1Click()
{
    TForm1& f = m_form;
    const bool on = m_view.isChecked(QString::fromLatin1(kItem));
    TForm1Settings(f.IniFileName).WriteSpisokNormativovFlag("ShowInfoResursForEdNormaItem", on);
    QString kod;
    if (m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0) {
        kod = f.Normativ.Kod;
    } else if (f.KnigaID) {
        PositionKey key;
        QString caption;
        kod = f.KnigaID->GetSelected(key, caption);
    }
    RefreshNormRes();
    if (!kod.trimmed().isEmpty())
        f.Ports.Get<Navigator>().GotoKod(kod.trimmed(), 1);
}

void TForm1NormResSwitch::RefreshNormRes()
{
    TForm1& f = m_form;
    ui::BusyCursor busy;
    RebuildNormRes(f, m_view.isChecked(QString::fromLatin1(kItem)));
    if (f.O_POZ_Table.Active())
        f.O_POZ_Table->RunAfterScroll();
    if (f.CommonDll && !f.CurSbornik.TIP.isEmpty()) {
        const QByteArray kind = f.CommonDll->TIP_fail(CodePage::oemToAnsi(f.CurSbornik.TIP.left(1)));
        f.Ports.Get<BookViews>().SetViewForSbornik(QString::fromLatin1(kind), true,
                                                   m_view.activePage(QStringLiteral("KnigaPageControl1")) == 1);
    }
    m_view.refresh();
}
