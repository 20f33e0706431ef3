#include "reports/issue/ui/InstallIssue.h"

#include "contents/WKnigaID.h"
#include "core/BaseNotice.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "reports/issue/TForm1VypuskEdRaszenki.h"
#include "reports/issue/ui/IssueDialogs.h"
#include "window/TForm1Window.h"

#include <memory>

void InstallIssueWindow(TForm1Window& w)
{
    TForm1& form = w.form();
    TForm1View& view = w.view();
    auto& command = w.keep(std::make_unique<TForm1VypuskEdRaszenki>(form));
    command.SetBaseWindow(w.view(), w.controls());
    command.SetTopNode([&form](const QByteArray& id) {
        const std::shared_ptr<WKnigaID> kniga = PartOf<KnigaState>(form).KnigaID;
        return kniga ? kniga->GetTopID(id) : QByteArray();
    });
    // Opening a base forgets the last contents choice.
    w.installation().keep(PartOf<MainWindowState>(form).Base.Subscribe([&command](const BaseNotice& n) {
        if (n.kind == BaseNotice::Kind::Opened)
            command.ClearOglavl();
    }));
    w.connectItem(QStringLiteral("PrintSbornik1"), [&form, &w, &view, &command] {
        const std::shared_ptr<WKnigaID> kniga = PartOf<KnigaState>(form).KnigaID;
        const bool variant2 = view.activePage(QStringLiteral("KnigaPageControl1")) == 1 && kniga;
        IssueDialogs dialogs(form, &w);
        command.PrintSbornik1Click(dialogs, variant2, [&view, kniga] {
            TForm1VypuskEdRaszenki::Selection s;
            const QString tree = QStringLiteral("KnigaIDTreeView1");
            view.setVisible(tree, false);
            PositionKey key;
            QString caption;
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
