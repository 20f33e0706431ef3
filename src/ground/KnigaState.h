#pragma once
// The contents book's part of the main window's state.

#include "ground/SbornikState.h"

#include <QString>

#include <cstdint>
#include <vector>

class KnigaState {
public:
    // The positions view saved when book variant 1 is left and restored when
    // it is shown again.
    struct stSavedView {
        bool Saved = false;
        SbornikState::tSbornik Sbornik;
        QString Filter;
        bool FilterOn = false;
        int32_t Bookmark = 0;
    };

    stSavedView SavedView;
    // Node-kind letters of the sub-items of "Добавить позицию в оглавление",
    // in the order they were added (the items themselves are the window's).
    std::vector<char> NodeChars;
};
