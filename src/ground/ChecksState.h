#pragma once
// The checks' part of the main window's state.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class ChecksState {
public:
    // One entry of the find results: Text[0] the resource code, Text[1] the
    // position's, Text[2] the reason (a check's protocol line, without its number).
    struct vFind {
        std::array<QString, 6> Text;
    };
    struct stFindList {
        std::vector<vFind> Items;
        bool Flag = false;
        QString Caption; // the grid's title: the check that filled it (empty: a search)
    };
    struct stFindResursParams {
        QString Text1, Text2;
        int32_t Number1 = 0, Number2 = 1, Number3 = 0;
    };

    // Appends an empty entry to a list (Text[0] the resource code, Text[1]
    // the position's) for the caller to fill.
    static vFind& AddVFind(stFindList& list) { return list.Items.emplace_back(); }

    stFindResursParams FindResursParams;
    // The results of the find-resource-in-norms command, then the findings
    // the last check collected for the grid view.
    std::array<stFindList, 2> FindLists;
};
