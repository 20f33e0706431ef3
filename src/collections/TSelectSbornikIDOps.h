#pragma once
// The contents chooser's logic without its window: which popup items and
// which accept button a node allows, the current collection taken from the
// selected node, and the node operations that edit ZEN\n_tabl.dbf (cut and
// paste, renumbering a branch with its positions, sorting tables by code,
// moving a node among its siblings, binding unbound tables and norms). The
// operations take the contents tree, so the main window's contents tab runs
// them on its own tree as the chooser does on its one.
//
// 1. Every operation that writes runs in one write guard: a failing write puts
//    every table back and one box says why; ChangeCount rises once when it wrote.
// 2. Identifiers and codes reach the engine as key values, never as text of a
//    statement.
// 3. A paste never makes a node its own ancestor.

#include "contents/WKnigaID.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

class MainWindowState;
class TForm1;

namespace dbf {
class Table;
}

class TSelectSbornikIDOps {
public:
    // The levels of the contents: VID letter and level name, in the order of
    // the add submenu.
    struct Level {
        char Kind;
        QString Name;
    };
    static constexpr int kLevelCount = 11;
    static const std::array<Level, kLevelCount>& Levels();
    // The level name of a kind; empty for a kind that is no level (U, N, ...).
    static QString LevelName(char kind);

    // The contents clipboard: the cut nodes (ID and level) and the identifier
    // of the node they were cut from (empty: the top).
    struct stCopyItem {
        std::vector<WKnigaID::RV> Items;
        QByteArray SourceParentID;
    };

    // What the tree's popup allows on the selected node.
    struct PopupState {
        bool All = true; // false: every item off but the empty-positions switch
        QString DeleteCaption;
        bool Delete = false, Paste = false, Add = false, Parameters = false, Move = false, Sort = false;
    };
    // kind: the selected node's kind (' ' for none); builtInCategory: one of
    // the named categories other than the unbound positions'.
    static PopupState PopupFor(bool treeEmpty, char kind, bool builtInCategory, bool clipboardFull);

    // The accept button's state (mode 0 wizard, 1 contents); off while no
    // node is selected.
    static bool AcceptEnabled(int mode, bool alwaysAccept, bool acceptEnabled, bool hasNode, char kind);

    // The current collection from the selected node: key, code, prefix,
    // node, parent, kind and the name after the first ":".
    static void SetSbornikFromKnigaID(const WKnigaID& kniga, SbornikState::tSbornik& record);

    explicit TSelectSbornikIDOps(TForm1& form) : m_form(form), m_state(PartOf<MainWindowState>(form)) {}

    // ---- cut and paste ----
    // The selection into the clipboard; false (clipboard empty, the warning)
    // when a category is among it or nothing is selected.
    bool CutOglavl(WKnigaID& kniga, stCopyItem& clipboard);
    // The clipboard's nodes moved under the selected node after its children;
    // the old parent's children numbered again. A paste into a cut node or
    // below one is refused (the warning) and keeps the clipboard. False when
    // nothing was written.
    bool PasteOglavl(WKnigaID& kniga, stCopyItem& clipboard);
    // The main-row children of a node numbered 1, 2, ... in number order,
    // equal numbers by identifier; every row of a child alike. Inside the
    // caller's guard.
    static void ReorderChildren(dbf::Table& contents, const QByteArray& id);

    // ---- renumbering and order ----
    // The children of `id` numbered 1, 2, ... in their order and, with
    // positions, every node below with the positions bound to each. One
    // guard; false when nothing was written.
    bool RefreshPoryadokID(const QByteArray& id, bool withPositions);
    // The same for several branches in one guard, in the order given; empty
    // identifiers are passed over.
    bool RefreshPoryadokIDs(const std::vector<QByteArray>& ids, bool withPositions);
    // The same inside the caller's guard; positions may be null without the
    // flag. True when a row changed.
    bool RenumberBranch(dbf::Table& contents, dbf::Table* positions, const QByteArray& id, bool withPositions);
    // The tables directly under `id` numbered in code order, then the same
    // in every node below. One guard; false when nothing was written.
    bool SortTables(const QByteArray& id);
    // The selected node's number exchanged with its neighbour's (-1 up,
    // +1 down); NN moved by 3 where the table has it. False at either end
    // or when nothing was written.
    bool MoveOglavl(WKnigaID& kniga, int direction);

    // ---- node upkeep ----
    // A node of the level `kind` (not a table) named by its level, added
    // under the selected node after its children and selected. Its ID; empty
    // when nothing was added (no free identifier: the warning).
    QByteArray AddOglavlNode(WKnigaID& kniga, char kind);
    // The question asked before a node is deleted.
    static QString DeleteQuestion(const QString& naim);
    // Deletes the selected node: its children and the positions bound to it
    // go to its parent, whose children are numbered again. False when
    // nothing was deleted.
    bool DeleteOglavlNode(WKnigaID& kniga);
    // Stores the name of the selected node (a collection's in
    // ZEN\n_knig.dbf as well) when it differs, and shows it in the tree.
    // False when nothing was stored.
    bool SaveOglavlName(WKnigaID& kniga, const QString& name);

    // ---- node parameters ----
    struct OglavlParams {
        int Razryv = 0;       // PRINT: 0 none, 1 before, 2 after
        int ReserveLines = 0; // PRINT_TT
        int KindIndex = -1;   // index in Levels(); -1 none
        int Number = 0;       // PORYADOK
        char Vid = ' ';       // as stored
        bool PrefixEditable = false, KodEditable = false;
        QString Prefix, Kod, SrcKod;
        bool HasSrcKod = false;
    };
    // The parameters of a node's main row; false when it has none (or the
    // table cannot be opened).
    bool ReadOglavlParams(const QByteArray& id, OglavlParams& params) const;
    // Writes the parameters to every row of the node ("Б" ... "я" take the
    // main row's, but SRC_KOD), moves it to its number among its siblings
    // and numbers them 1, 2, ... in one guard. A prefix, code or source code
    // longer than its field is refused with a warning naming the width.
    // False when nothing was written.
    bool WriteOglavlParams(const QByteArray& id, const OglavlParams& edited);

    // ---- inspection and export ----
    struct Statistic {
        int Nodes = 0;     // entries below the node, at every depth
        int Positions = 0; // main rows of positions bound to the node or below
    };
    // The statistic of a node of the contents under baseFolder (stored
    // form); the key of the unbound positions' category counts the positions
    // without a node. False when a table cannot be opened (the opener's box).
    bool GetStatistic(const QString& baseFolder, const QByteArray& id, Statistic& statistic) const;
    static QString StatisticText(const Statistic& statistic);

    // Opens the whole tree and writes the findings about the names of its
    // nodes to `path` (1251, CR LF), numbered from 1. The number of
    // findings; -1 when the file cannot be written (an error box names it).
    int CheckNameOglavl(WKnigaID& kniga, const QString& path);
    // The captions of the nodes the tree holds, in tree order, one tab a
    // level below the top (1251, CR LF). False when the file cannot be written.
    static bool SaveOglavlToFile(const WKnigaID& kniga, const QString& path);
    // A copy of ZEN\n_tabl.dbf in tree order: the categories as the tree
    // shows them, below each the entries by DED and PORYADOK, every row of
    // an entry; then the rows no entry reached, in table order. Written as a
    // new table beside `path` and renamed over it. The base's own file (by
    // identity) is refused with a warning captioned `caption`.
    bool SaveNTablToFile(const WKnigaID& kniga, const QString& path, const QString& caption);

    // ---- binding ----
    // Unbound tables and positions bound to the contents; the number of
    // tables bound, -1 when a table cannot be opened.
    int PrivTables();
    // Positions without a node bound to their table's node; the number of
    // main rows bound, -1 when a table cannot be opened or a write failed.
    int PrivNorma();

    // The continuation rows (every row but "А") of a node. Inside the
    // caller's guard.
    static void DeleteRostRowsByID(dbf::Table& contents, const QByteArray& id);

private:
    // Every descendant of the nodes (their identifiers), walked in the table.
    static bool IsInSubtree(dbf::Table& contents, const std::vector<QByteArray>& roots, const QByteArray& id);
    void sortTables(dbf::Table& contents, const QByteArray& id, std::vector<QByteArray>& passed, bool& wrote);

    TForm1& m_form;
    MainWindowState& m_state;
};
