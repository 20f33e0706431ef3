#pragma once
// A generated base opened through the wizard with the views at work: the
// support library bound, the collection view, the card and the collection
// loader in the hooks, a recording view standing for the window.

#include "support/DemoBaseFixture.h"
#include "positions/TForm1Card.h"
#include "positions/PositionsGrid.h"
#include "positions/TForm1PositionsView.h"

namespace testing_support {

class ViewFixture : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        grid.SetColumns(*form);
        for (const char* box : {"ResursPanelCheckBox1", "AttributPanelCheckBox1", "CenaPanelCheckBox1"})
            view.checked[QString::fromLatin1(box)] = true;
        view.down["CalcResPanelSpeedButton1"] = true;
        form->Hooks.ShowSbornikPositions = [this](const QString& kod) { return positionsView().ShowSbornikPositions(kod); };
        form->Hooks.O_POZ_TableAfterScroll = [this](dbf::Table& t) {
            ++refreshes;
            TForm1Card(*form, view).O_POZ_TableAfterScroll(t);
        };
        form->Hooks.BaseClosing.push_back([this] { grid.Close(); });
    }

    void TearDown() override
    {
        grid.Close();
        DemoBaseFixture::TearDown();
    }

    TForm1PositionsView positionsView() { return TForm1PositionsView(*form, view, *controls, grid); }

    PositionsGrid grid;
    int refreshes = 0;
};

} // namespace testing_support
