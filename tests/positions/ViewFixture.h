#pragma once
// A generated base opened through the wizard with the views at work: the
// support library bound, the headless halves of the contents book, the
// position display and the views (the collection view, the card following
// the positions table, the notices), a recording view standing for the
// window. The card's refreshes are counted.

#include "contents/InstallKniga.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "navigation/InstallView.h"
#include "positions/InstallPosition.h"
#include "positions/PositionsGrid.h"
#include "positions/TForm1Card.h"
#include "positions/TForm1PositionsView.h"
#include "support/DemoBaseFixture.h"
#include "support/KnigaPortsOf.h"

namespace testing_support {

class ViewFixture : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        for (const char* box : {"ResursPanelCheckBox1", "AttributPanelCheckBox1", "CenaPanelCheckBox1"})
            view.checked[QString::fromLatin1(box)] = true;
        view.down["CalcResPanelSpeedButton1"] = true;
        InstallKniga(*world, knigaPorts);
        InstallPosition(*world);
        const ViewParts views = InstallView(*world, part<PortTable>().Get<SbornikChooser>());
        m_grid = &views.grid;
        m_navigation = &views.navigator;
        // The views just installed, as the composition root hands them.
        knigaPorts.Set(KnigaPortsOf(*form));
        m_grid->SetColumns(*form);
        // The card as the views set it, counted.
        part<MainWindowState>().Base.SetScrollHandler({schema::TableId::OPoz}, [this](dbf::Table& t) {
            ++refreshes;
            TForm1Card(*form, view).O_POZ_TableAfterScroll(t);
        });
    }

    TForm1PositionsView positionsView() { return TForm1PositionsView(*form, view, *controls, grid()); }
    // The model of the positions grid the views keep.
    PositionsGrid& grid() { return *m_grid; }
    // The views as the going to positions.
    Navigator& navigation() { return *m_navigation; }

    int refreshes = 0;
    HandedLater<KnigaPorts> knigaPorts;

private:
    PositionsGrid* m_grid = nullptr;
    Navigator* m_navigation = nullptr;
};

} // namespace testing_support
