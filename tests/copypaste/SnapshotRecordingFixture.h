#pragma once
// Demo base G open, the snapshots the commands take recorded by caption.

#include "ground/MainWindowState.h"
#include "support/DemoBaseFixture.h"
#include "support/NoticeRecorder.h"

#include <QStringList>

#include <vector>

class SnapshotRecordingFixture : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        testing_support::DemoBaseFixture::SetUp();
        open('G');
        world->keep(std::make_unique<testing_support::NoticeRecorder>(part<MainWindowState>().Base, snapshots));
    }
    // The first rows of the first n positions, by record number.
    std::vector<quint32> baseRows(int n)
    {
        const MainWindowState& state = part<MainWindowState>();
        std::vector<quint32> out;
        dbf::Table& t = *state.O_POZ_Table;
        for (t.First(); !t.Eof() && int(out.size()) < n; t.Next())
            if (t.FieldByName("ROST").AsString() == state.RowLetterFirst)
                out.push_back(t.RecNo());
        return out;
    }

    QStringList snapshots;
};
