/*
 * Connects the status commands to the menu items of the main window and keeps the open list window
 * in step with the base. A view command reads the rows through TForm1StatusPoz and fills, places
 * and shows the shared ZayavkaDialog1. A subscription to base notices later rereads the list by
 * the letter stored in it. The handlers hold the window and the protocols by reference, so both
 * must outlive them.
 */
#include "positions/status/ui/InstallBases.h"

#include "core/BaseNotice.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/Placement.h"
#include "positions/status/TForm1StatusPoz.h"
#include "positions/ui/TZayavkaDialog1.h"
#include "window/TForm1Window.h"

#include <QApplication>

#include <QStyle>
#include <memory>

namespace {

void viewList(TForm1Window& w, const QString& letter)
{
    // The callback runs only when there are rows; with none, the warning has been shown and the
    // window stays as it was.
    TForm1StatusPoz(w.form(), w.view()).ViewStatusPozList(letter, [&w, letter](std::vector<TZayavkaList::Row>&& rows) {
        TZayavkaDialog1* list = ZayavkaDialog1;
        if (!list)
            return;
        list->SetRows(std::move(rows));
        // At the right edge of the main window, below its caption buttons.
        const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const QRect main = w.geometry();
        // With the main window at x 0, 1200 wide, and a list 400 wide, the left edge is 0 + 1200 -
        // 400 - 8 = 792.
        ui::placeWindow(*list, QPoint(main.x() + main.width() - list->geometry().width() - 8, main.y() + caption), &w);
        const TForm1& f = w.form();
        const MainWindowState& state = PartOf<MainWindowState>(f);
        // The letter kept here is the one the base subscription uses to reread the list.
        list->SetParams(state.Install.PathNB, state.Install.TipNB, state.IniFileName, letter);
        list->show();
        list->raise();
    });
}

} // namespace

void InstallBases(TForm1Window& w, Protocols& protocols)
{
    // The list follows the positions table: a status cancelled, undone or set
    // elsewhere shows at once; a base opened or closed closes it.
    w.keep(std::make_unique<Subscription>(PartOf<MainWindowState>(w.form()).Base.Subscribe([&w](const BaseNotice& n) {
        TZayavkaDialog1* list = ZayavkaDialog1;
        if (!list || !list->isVisible())
            return;
        if (n.kind == BaseNotice::Kind::Opened || n.kind == BaseNotice::Kind::Closing) {
            list->close();
            return;
        }
        if (n.kind != BaseNotice::Kind::Changed || !n.Touches(schema::TableId::OPoz))
            return;
        std::vector<TZayavkaList::Row> rows;
        // Reads directly, without the warning of ViewStatusPozList: a list that has become empty
        // is shown empty, and a failed read leaves the old rows.
        if (TForm1StatusPoz(w.form(), w.view()).ReadStatusPozList(list->List().Letter(), rows))
            list->SetRows(std::move(rows));
    })));
    w.connectItem(QStringLiteral("ViewZayavkaItem1"), [&w] { viewList(w, QStringLiteral("З")); });
    w.connectItem(QStringLiteral("ViewKorzinaItem1"), [&w] { viewList(w, QStringLiteral("К")); });
    w.connectWritingItem(QStringLiteral("ClearStatusIem1"),
                         [&w] { TForm1StatusPoz(w.form(), w.view()).ClearStatusIem1Click(); });
    w.connectWritingItem(QStringLiteral("SetStatusKorzinaItem1"), [&w, &protocols] {
        TForm1StatusPoz(w.form(), w.view()).SetStatusKorzinaItem1Click(protocols);
    });
}
