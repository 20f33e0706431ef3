#pragma once
// The two book tabs of the main window: binding the contents tree to the open
// base, showing either variant (the place of variant 1 kept over a visit to
// variant 2), the selection in the tree, the show-variant command and the
// refill after the collection dialogs, the contents path line, and going to
// a position by its code. The tree is TForm1::KnigaID; the window binds it to
// KnigaIDTreeView1 through TForm1::BindKnigaIDView. A bound tree's selection
// changes run KnigaIDTreeView1Change (keys and clicks alike), except while
// the tree is searched out of sight (TForm1::KnigaIDSearching). It is handed
// the views, the navigator and the collection chooser (KnigaPorts); the path
// line is TForm1KnigaPath's.

#include "contents/KnigaPorts.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

#include <array>

class KnigaDialogPort;
class TForm1;
class TForm1View;
class WKnigaID;

class TForm1KnigaTabs {
public:
    TForm1KnigaTabs(TForm1& form, TForm1View& view, const KnigaPorts& ports)
        : m_form(form), m_view(view), m_ports(ports)
    {
    }

    // The tree of the window when it is bound and loaded; else null.
    static WKnigaID* ActiveTree(TForm1& form);
    // Whether a loaded tree's selected node is a position (a norm node).
    static bool SelectedNorma(TForm1& form);

    void InitKnigaID();
    // At opening: the tree bound, and shown when variant 2 is the active page.
    void KnigaIDOnBaseOpened();
    // With the show-variant item ticked and a base with contents links, both
    // tabs shown and the tree bound anew (true); else both tabs hidden, the
    // tree let go and variant 1 made the active page.
    bool ShowBookTabs();
    // Clears the tree and the list key (the base closes).
    static void ClearKnigaID(TForm1& form);

    void KnigaIDTabSheet1Show();
    void KnigaTabSheet1Show();
    void KnigaIDTreeView1Change();
    void ShowKnigaIDPanelName();
    void ShowKnigaIDChildCount();
    // Makes the position of a norm node the current row of O_POZ_Table; false when not found.
    bool ShowKnigaIDPosition(const PositionKey& key);
    // Enter opens or closes a node that is not a position; F2 goes to the
    // code box. True when the key was used.
    bool KnigaIDTreeView1KeyDown(int key);
    void CloseAllNodesItem1Click();
    // The tabs shown as the menu item was left (a ticked item turns itself
    // over), kept in Kniga/ShowVariantKniga.
    void ShowVariantKnigaItem1Click();
    // "Цвета...": the node colours chosen and applied; the window repainted
    // whether or not the dialog was confirmed.
    void NodesColorItem1Click(KnigaDialogPort& dialogs);
    // A filled tree of a shown variant 2 cleared and filled again.
    static void RefillKnigaID(TForm1& form, TForm1View& view);

    // Selects the position node of a typed code under the contents node its
    // DED names; else among the positions not in the contents; else shows
    // the position in book variant 1 (the tree's place kept as the bookmark
    // of variant 2). A code that is not in the base selects the node of the
    // next position in key order. An empty code does nothing.
    void GotoPositionInKnigaID(const QString& kod);
    // "Перейти в книгу": from either variant to the same position in the other.
    void GotoKnigaVariantItem1Click();

private:
    void selectFirstNode(WKnigaID& kniga);
    // The tree's place as the bookmark of variant 2 keeps it.
    static std::array<QString, 4> placeOf(WKnigaID& kniga);
    // The current collection of variant 1 copied as its saved place, the
    // collection list reloaded first when no collection is current.
    void keepSbornikForVariant1();
    void enablePositionCommands(bool on);

    TForm1& m_form;
    TForm1View& m_view;
    KnigaPorts m_ports;
};
