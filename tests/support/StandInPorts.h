#pragma once
// The ports of the views, for a world without the views above the subsystem a
// test works on. The navigator lists a collection's positions by turning the
// base's commands on and showing the price panel, as the positions view does
// first; going to a code does nothing, nor does any call of the book views.
// The base fixture provides both; a test that installs the views, or provides
// a port of its own, covers them. The collection chooser stands for a world
// without the collection choice: its dialog is cancelled, no collection is
// found and loading the list does nothing. The closed rates stand for a
// world without the calculation: no pasted rate takes part.

#include "contents/BookViews.h"
#include "copypaste/ClosedRates.h"
#include "edits/ResursChooser.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1View.h"
#include "openbase/BaseChoosers.h"
#include "openbase/Navigator.h"
#include "secondbase/SecondBaseChooser.h"

namespace testing_support {

class StandInNavigator final : public Navigator {
public:
    StandInNavigator(TForm1Controls& controls, TForm1View& view) : m_controls(controls), m_view(view) {}
    int ShowSbornikPositions(const QString&) override
    {
        m_controls.SetBaseControls(true);
        m_view.setVisible(QStringLiteral("CenaPanel1"), true);
        return 1;
    }
    void GotoKod(const QString&, int) override {}
    void GotoKodInKniga(const QString&) override {}
    void GotoKodInKniga1(const QString&) override {}
    void MakeBookmark() override {}

private:
    TForm1Controls& m_controls;
    TForm1View& m_view;
};

using StandInBookViews = NoBookViews;

// The region and zone choosers of a world without the regions: cancelled.
class StandInRayonChooser final : public RayonChooser {
public:
    int SelectRayonDialog() override { return -1; }
    int SelectZonaDialog() override { return -1; }
};

class StandInSbornikChooser final : public SbornikChooser {
public:
    int SelectSbornikDialog() override { return -1; }
    void LoadSborniki() override {}
    int SelectSbornik(const QByteArray&, const QByteArray&) override { return 0; }
};

// The resource chooser of a world without the norm attribute dialogs: cancelled.
class StandInResursChooser final : public ResursChooser {
public:
    bool ResursDialog(const ResursDialogParams&, QString&) override { return false; }
};

// The second-base chooser of a world without the correspondence: cancelled.
class StandInSecondBaseChooser final : public SecondBaseChooser {
public:
    bool chooseSecondBase(SecondBase&) override { return false; }
};

class StandInClosedRates final : public ClosedRates {
public:
    bool OpenCloseNormaResurs(const PositionKey&) override { return false; }
    bool ClearCenaRayon(dbf::Table&, const PositionKey&, const QString&) override { return false; }
};

} // namespace testing_support
