#pragma once
// Demo base G opened with the undo mode on: the snapshots installed under the
// run's undo root, the commands taking their steps through `undo`, which goes
// to the positions of its snapshots through `goTo`.

#include "ground/CopyPasteState.h"
#include "ground/StateParts.h"
#include "platform/dbf/ChangeJournal.h"
#include "support/DemoBaseFixture.h"
#include "support/RecordingNavigator.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

namespace testing_support {

class UndoDemoFixture : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {goTo});
    }
    void TearDown() override
    {
        dbf::stopChangeLog();
        part<CopyPasteState>().UndoState.Logs.clear();
        part<CopyPasteState>().UndoState.WalkLog.reset();
        DemoBaseFixture::TearDown();
    }

    TForm1UndoSnapshots* undo = nullptr; // the one the commands take their steps through
    RecordingNavigator goTo;             // the position an undo or a redo goes to
};

} // namespace testing_support
