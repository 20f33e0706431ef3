#pragma once
// The dialogs the position display's commands run. The Qt dialogs implement
// it in ui/; tests script it.

#include "ground/PositionRecords.h"

#include <QString>

class QTableWidget;
class QTextEdit;

namespace dbf {
class Table;
}

class PositionDialogPort {
public:
    virtual ~PositionDialogPort() = default;

    // The resource-grid settings TSortResursDialog1, filled from `order` and
    // the base type code: true on "Принять" with the values read back into
    // `order`; false (order untouched) on "Отменить", Esc or the close box.
    virtual bool runSortResursDialog(PositionRecords::stResursOrder& order, const QString& baseType) = 0;

    // What the word-search dialog TFindWordsDialog1 is given before it shows.
    struct FindWordsParams {
        QString kodSbornika; // display code of the collection to preselect, or empty
        QString iniFile;     // the program's settings file
        QString section;     // "FindWordsDialog"
        bool alt = false;    // open on the previous results when there are any
        int mode = 0;        // 0 from the main window, 1 a context search
        dbf::Table* units = nullptr;
        // Where the rows go besides the dialog's own grid; null: the main
        // window's search protocol.
        QTableWidget* resultGrid = nullptr;
        QTextEdit* resultPane = nullptr;
    };
    // The word search run modally: the code of the position the user chose,
    // empty when none.
    virtual QString runFindWordsDialog(const FindWordsParams& params) = 0;
};
