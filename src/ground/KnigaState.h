#pragma once
// The contents book's part of the main window's state.

#include "ground/SbornikState.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class UpgradeContentsJob;
class WKnigaID;
namespace kniga {
class TreeViewPort;
}

class KnigaState {
public:
    // The positions view saved when book variant 1 is left and restored when
    // it is shown again.
    struct stSavedView {
        bool Saved = false;
        SbornikState::tSbornik Sbornik;
        QByteArray Filter;
        bool FilterOn = false;
        quint32 Bookmark = 0;
    };

    stSavedView SavedView;
    // The contents tree of book variant 2 (null until a base with the
    // contents fields was opened) and what binds a new tree to the window's
    // tree view (set by the window; unset: the tree is bound to no view).
    std::shared_ptr<WKnigaID> KnigaID;
    std::function<kniga::TreeViewPort*(WKnigaID& kniga)> BindKnigaIDView;
    // The contents node whose positions RaszenkiStringGrid1 lists; empty: no list.
    QByteArray RaszenkiListKey;
    // Set by every modifying command and at the start: the next selection of
    // a node refills the norms grid even for the same node.
    bool PositionsChanged = true;
    // A position in lists of keys: TIP, SBOR, TABL, POZ as stored and two
    // texts whose use depends on the list (the renumbering of a contents group
    // keeps the order number in the first).
    struct stTSTP {
        QByteArray TIP, SBOR, TABL, POZ;
        QString Text1, Text2;
    };
    // The position of the selected position node of book variant 2: its key,
    // its code (Text1) and the name of its unit of measure (Text2).
    stTSTP TSTP;
    // Set while the tree is searched out of sight: its selection changes are
    // not followed until the search shows it again.
    bool KnigaIDSearching = false;
    // One line of the contents path of book variant 2: a node's caption and
    // its kind's colour (0x00BBGGRR). The window draws the lines in colour;
    // unset, they go to OglavlRichEdit1 as plain text.
    struct stPathLine {
        QString Text;
        quint32 Color = 0;
    };
    std::function<void(const std::vector<stPathLine>& lines)> ShowOglavlLines;
    // Node-kind letters of the sub-items of "Добавить позицию в оглавление",
    // in the order they were added (the items themselves are the window's).
    std::vector<char> NodeChars;

    // The contents commands of book variant 2.
    // The book filter's mode: off at start and at every opening.
    bool KnigaFilterMode = false;
    // The number of the last hit of the find in the contents; -1: nothing
    // to continue (at start, at every opening, after a search without hit).
    int FindInOglavlenieCounter = -1;
    // Whether the contents clipboard holds cut nodes (set by whoever keeps it).
    std::function<bool()> OglavlClipboardFull;
    // Makes the contents modification job; unset until the maintenance jobs
    // supply it.
    std::function<std::unique_ptr<UpgradeContentsJob>()> MakeUpgradeContents;
    // Brings the contents of a base without the prefix field to the prefixed
    // format (base folder, base type code); throws on failure. Unset until the
    // maintenance jobs supply it: the base then opens as it is.
    std::function<void(const QString& baseFolder, const QString& baseType)> ConvertContentsFormat;
};
