/*
 * Connects two menu items to two command objects that the window keeps between clicks. The
 * commands hold contents choices, which are cleared when a base is opened. Each click checks
 * whether the contents tree is in use, builds its dialogs and passes a callback through which the
 * command can read the tree's selection.
 */
#include "reports/issue/ui/InstallIssue.h"

#include "contents/WKnigaID.h"
#include "core/BaseNotice.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "reports/issue/TForm1PrintSbornikResurs.h"
#include "reports/issue/TForm1VypuskEdRaszenki.h"
#include "reports/issue/ui/IssueDialogs.h"
#include "window/TForm1Window.h"

#include <memory>

void InstallIssueWindow(TForm1Window& w, Protocols& protocols, const OpeningPorts& opening)
{
    TForm1& form = w.form();
    TForm1View& view = w.view();
    // The window owns the command, so the reference stays valid for the handlers below after this
    // function returns.
    auto& command = w.keep(std::make_unique<TForm1VypuskEdRaszenki>(form, protocols));
    command.SetBaseWindow({w.view(), w.controls(), opening});
    command.SetTopNode([&form](const QByteArray& id) {
        // The tree is taken from the state at each call, as it may be absent or another one by
        // then; without a tree the answer is an empty ID.
        const std::shared_ptr<WKnigaID> kniga = PartOf<KnigaState>(form).KnigaID;
        return kniga ? kniga->GetTopID(id) : QByteArray();
    });
    auto& priceLists = w.keep(std::make_unique<TForm1PrintSbornikResurs>(form));
    // Opening a base forgets the last contents choices.
    w.installation().keep(PartOf<MainWindowState>(form).Base.Subscribe([&command, &priceLists](const BaseNotice& n) {
        if (n.kind == BaseNotice::Kind::Opened) {
            command.ClearOglavl();
            priceLists.ClearOglavl();
        }
    }));
    // The price list: on book variant 2 with the contents selected in the tree.
    const auto runPriceList = [&form, &w, &view, &priceLists, &protocols](bool menu) {
        const std::shared_ptr<WKnigaID> kniga = PartOf<KnigaState>(form).KnigaID;
        // Page index 1 is not enough: without a tree this is false. The callback below uses kniga
        // unchecked, so it may run only when this is true.
        const bool variant2 = view.activePage(QStringLiteral("KnigaPageControl1")) == 1 && kniga;
        IssueDialogs dialogs(form, &w, protocols);
        const auto tree = [&view, kniga] {
            TForm1PrintSbornikResurs::Choice c;
            const QString treeView = QStringLiteral("KnigaIDTreeView1");
            // The tree is hidden while its selection is read and the selected node collapsed, and
            // shown again before the choice is returned.
            view.setVisible(treeView, false);
            c.Chosen = true;
            c.ID = kniga->GetSelectedID();
            kniga->GetSelectedNodes(c.Nodes);
            kniga->GetSelectedRec(c.Record);
            c.Hint = kniga->GetSelectedText();
            c.Caption = u' ' + c.Hint;
            if (WKnigaID::Node* node = kniga->Selected())
                kniga->Collapse(*node);
            view.setVisible(treeView, true);
            return c;
        };
        // The menu item may work from the tree; the call made through the other command passes
        // false and an empty callback, so it never reads the selection.
        if (menu)
            priceLists.PrintSbornikForOglavl1Click(dialogs, variant2, tree);
        else
            priceLists.PrintSbornikResurs(dialogs, false, {});
    };
    // The lambda is copied into both handlers. What it captures by reference are objects that this
    // function itself received or gave to the window to keep, not its locals.
    command.SetPrintSbornikResurs([runPriceList] { runPriceList(false); });
    w.connectItem(QStringLiteral("PrintSbornikForOglavl1"), [runPriceList] { runPriceList(true); });
    w.connectItem(QStringLiteral("PrintSbornik1"), [&form, &w, &view, &command, &protocols] {
        const std::shared_ptr<WKnigaID> kniga = PartOf<KnigaState>(form).KnigaID;
        const bool variant2 = view.activePage(QStringLiteral("KnigaPageControl1")) == 1 && kniga;
        IssueDialogs dialogs(form, &w, protocols);
        command.PrintSbornik1Click(dialogs, variant2, [&view, kniga] {
            TForm1VypuskEdRaszenki::Selection s;
            const QString tree = QStringLiteral("KnigaIDTreeView1");
            view.setVisible(tree, false);
            PositionKey key;
            QString caption;
            // Three parts of the key go into the selection; the caption is filled by the call but
            // the text comes from GetSelectedText.
            kniga->GetSelected(key, caption);
            s.ID = kniga->GetSelectedID();
            s.TIP = key.tip;
            s.SBOR = key.sbor;
            s.TABL = key.tabl;
            kniga->GetSelectedNodes(s.Nodes);
            s.Text = kniga->GetSelectedText();
            if (WKnigaID::Node* node = kniga->Selected())
                kniga->Collapse(*node);
            view.setVisible(tree, true);
            return s;
        });
    });
}
