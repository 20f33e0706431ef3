#pragma once
// The two book tabs of the main window: binding the contents tree to the open
// base, showing either variant (the place of variant 1 kept over a visit to
// variant 2), the selection in the tree, the show-variant command and the
// refill after the collection dialogs. The tree is TForm1::KnigaID; the
// window binds it to KnigaIDTreeView1 through TForm1::BindKnigaIDView.

#include <QByteArray>
#include <QString>

class KnigaDialogPort;
class TForm1;
class TForm1View;
class WKnigaID;

class TForm1KnigaTabs {
public:
    TForm1KnigaTabs(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The tree of the window when it is bound and loaded; else null.
    static WKnigaID* ActiveTree(TForm1& form);

    void InitKnigaID();
    // At opening: the tree bound, and shown when variant 2 is the active page.
    void KnigaIDOnBaseOpened();
    // Clears the tree and the list key (the base closes).
    void ClearKnigaID();

    void KnigaIDTabSheet1Show();
    void KnigaTabSheet1Show();
    void KnigaIDTreeView1Change();
    void ShowKnigaIDPanelName();
    void ShowKnigaIDChildCount();
    // Makes the position of a norm node the current row of O_POZ_Table; false when not found.
    bool ShowKnigaIDPosition(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                             const QByteArray& poz);
    void CloseAllNodesItem1Click();
    void ShowVariantKnigaItem1Click();
    // "Цвета...": the node colours chosen and applied; the window repainted
    // whether or not the dialog was confirmed.
    void NodesColorItem1Click(KnigaDialogPort& dialogs);
    void RefillKnigaID();

private:
    void selectFirstNode(WKnigaID& kniga);

    TForm1& m_form;
    TForm1View& m_view;
};
