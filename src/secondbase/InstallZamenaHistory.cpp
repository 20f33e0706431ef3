/*
 * Ties the ZamenaResursView display to the program through two routes: a card tab that passes it
 * the current position's key, and a base-notice subscription that refreshes it or clears its hint.
 * Both routes build a temporary ZamenaResursView per call, so nothing stored in that object
 * carries over to the next.
 */
#include "secondbase/InstallZamenaHistory.h"

#include "core/BaseNotice.h"
#include "domain/KeyParts.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/dbf/Table.h"
#include "positions/CardTab.h"
#include "secondbase/ZamenaResursView.h"

#include <memory>

namespace {

class ZamenaCardTab final : public CardTab {
public:
    ZamenaCardTab(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}
    void ShowTab(dbf::Table& positions) override
    {
        // With no rows there is no key to read, so this returns without touching what the view
        // already shows.
        if (positions.IsEmpty())
            return;
        ZamenaResursView(m_form, m_view)
            .PositionShown({positions.FieldByName("TIP").AsString(), KeyPart3(positions.FieldByName("SBOR").AsString()),
                            KeyPart3(positions.FieldByName("TABL").AsString()),
                            KeyPart3(positions.FieldByName("POZ").AsString())});
    }

private:
    TForm1& m_form;
    TForm1View& m_view;
};

} // namespace

void InstallZamenaHistory(Installation& in)
{
    TForm1& form = in.form();
    TForm1View& view = in.view();
    in.provide<CardTab>(std::make_unique<ZamenaCardTab>(form, view));
    // The handler captures form and view by reference, so both must outlive the subscription.
    in.keep(PartOf<MainWindowState>(form).Base.Subscribe([&form, &view](const BaseNotice& n) {
        const QString grid = QString::fromLatin1(ZamenaResursView::kGrid);
        switch (n.kind) {
        case BaseNotice::Kind::Changed:
            // One refresh is enough even when a notice names both tables.
            if (n.Find(schema::TableId::RZamena) || n.Find(schema::TableId::RPozC))
                ZamenaResursView(form, view).Changed();
            break;
        case BaseNotice::Kind::Opened:
        // Opening and closing only blank the grid's hint; neither reloads rows here.
        case BaseNotice::Kind::Closing:
            view.setHint(grid, QString());
            break;
        case BaseNotice::Kind::SbornikSwitched:
            break;
        }
    }));
}
