#pragma once
// The views over a demo base with the contents tree bound to a headless view
// (shown when variant 2 is made the active page).

#include "ground/KnigaState.h"
#include "positions/ViewFixture.h"

#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "navigation/TForm1Navigation.h"
#include "platform/dbf/Table.h"

namespace testing_support {

class NavigationFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        part<KnigaState>().BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        view.checked["ShowVariantKnigaItem1"] = true;
    }
    void TearDown() override
    {
        part<KnigaState>().KnigaID.reset();
        ViewFixture::TearDown();
    }

    // The demo base G opened on the first collection holding a price kind.
    void openOfKind(char priceKind)
    {
        make('G');
        openCollection(collectionOfKind(priceKind));
    }

    TForm1KnigaTabs tabs() { return TForm1KnigaTabs(*form, view, *knigaPorts); }
    TForm1Navigation navigation() { return TForm1Navigation(*form, view, *controls, *knigaPorts); }
    WKnigaID* kniga() { return TForm1KnigaTabs::ActiveTree(*form); }

    // Variant 2 made the active page and shown.
    void showVariant2()
    {
        view.pages["KnigaPageControl1"] = 1;
        tabs().KnigaIDTabSheet1Show();
    }

    // The key of the row O_POZ_Table stands on, each part padded to its width.
    QByteArray currentKey() const
    {
        dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
        return t.FieldByName("TIP").AsString() + t.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
               t.FieldByName("TABL").AsString().leftJustified(3, ' ') +
               t.FieldByName("POZ").AsString().leftJustified(3, ' ');
    }

    // The first planned position of a price kind.
    const basegen::Position& positionOfKind(char priceKind) const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == priceKind)
                return p;
        return plan.positions.front();
    }

    kniga::HeadlessTreeView tree;
};

} // namespace testing_support
