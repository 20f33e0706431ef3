/*
 * Wires the resource grid, the price variant box, the sort settings command and the list window of
 * positions into the main window. Setup happens at install time, but the saved settings are
 * applied by a hook at the first activation. PositionState carries the resource order and font
 * choice from the settings to SetResursGridFont.
 */
#include "positions/ui/InstallPosition.h"

#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"
#include "ground/TForm1Settings.h"
#include "positions/InstallPosition.h"
#include "positions/TForm1CenaPanels.h"
#include "positions/TForm1ResursGrid.h"
#include "positions/TForm1ResursSettings.h"
#include "positions/ui/PositionDialogs.h"
#include "positions/ui/ResursGridDelegate.h"
#include "positions/ui/TZayavkaDialog1.h"
#include "window/TForm1Window.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableWidget>

// Reads SmallFont from PositionState, so the settings must be stored there before the call. The
// font comes from one of two other grids and then gets a fixed pixel size: 11 with rows of 16, or
// 13 with rows of 20.
void SetResursGridFont(TForm1Window& w)
{
    TForm1ResursGrid(w.form(), w.view()).SetResursGridFont();
    const bool small = PartOf<PositionState>(w.form()).ResursOrder.SmallFont;
    const QFont font = small ? w.ProtocolStringGrid1->font() : w.CenaForAllRayonsStringGrid1->font();
    QFont sized = font;
    sized.setPixelSize(small ? 11 : 13);
    w.StringGridResurs1->setFont(sized);
    w.ResursNameMemo1->setFont(sized);
    w.StringGridResurs1->verticalHeader()->setDefaultSectionSize(small ? 16 : 20);
}

void InstallPositionWindow(TForm1Window& w, const HandedLater<KnigaPorts>& views)
{
    TForm1& form = w.form();
    TForm1View& view = w.view();
    InstallPosition(w.installation());

    w.StringGridResurs1->setItemDelegate(new ResursGridDelegate(form, w.StringGridResurs1));
    w.StringGridResurs1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #808080; color: white; font-weight: bold; }"));
    w.StringGridResurs1Clicked = [&form, &view] { TForm1ResursGrid(form, view).ShowResursName(); };

    // The calculated variants wait for the calculation of a position.
    if (auto* items = qobject_cast<QStandardItemModel*>(w.Cena_ComboBox1->model()))
        for (int i = 1; i < items->rowCount(); ++i)
            items->item(i)->setEnabled(false);
    QObject::connect(w.Cena_ComboBox1, &QComboBox::currentIndexChanged, &w,
                     [&form, &view] { TForm1CenaPanels(form, view).Cena_ComboBox1Change(); });

    auto& dialogs = w.keep(std::make_unique<PositionDialogs>(&w));
    w.connectItem(QStringLiteral("SortResursSettings1"), [&w, &dialogs] {
        // The font function is passed as a callback, so the settings command can apply a changed
        // font to the grid.
        TForm1ResursSettings(w.form(), w.view()).SortResursSettings1Click(dialogs, [&w] { SetResursGridFont(w); });
    });

    // The list window of request and basket positions; it closes with the base.
    w.registerLongLivedDialog("TZayavkaDialog1", [&form, &views](QWidget* owner) -> QWidget* {
        ZayavkaDialog1 = new TZayavkaDialog1(form, views->navigator, owner);
        return ZayavkaDialog1;
    });
    w.installation().keep(PartOf<MainWindowState>(form).Base.Subscribe([](const BaseNotice& n) {
        if (n.kind == BaseNotice::Kind::Closing && ZayavkaDialog1)
            ZayavkaDialog1->hide();
    }));

    PartOf<TForm1Hooks>(form).FirstActivation.push_back([&w] {
        TForm1& f = w.form();
        const TForm1Settings settings(PartOf<MainWindowState>(f).IniFileName);
        // Stored before SetResursGridFont, which takes the font size from this state.
        PartOf<PositionState>(f).ResursOrder = settings.ReadSortResurs();
        SetResursGridFont(w);
        w.view().setItemIndex(QStringLiteral("Cena_ComboBox1"), settings.ReadSpisokNormativov().ComboBoxItemIndex);
    });
}
