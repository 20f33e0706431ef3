#include "contents/InstallKniga.h"

#include "contents/TForm1KnigaTabs.h"
#include "contents/TableHolders.h"
#include "contents/WKnigaID.h"
#include "ground/Installation.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"

namespace {

// The contents tree holds the contents and positions files through handles of
// its own; it lets go of them before whole files are rewritten (an undo of
// whole files, a pack) and opens them again when next read.
class TreeTables final : public TableHolders {
public:
    explicit TreeTables(TForm1& form) : m_form(form) {}
    void LetGo() override
    {
        if (WKnigaID* tree = PartOf<KnigaState>(m_form).KnigaID.get())
            tree->ReleaseTables();
    }
    void TakeBack() override {}

private:
    TForm1& m_form;
};

} // namespace

void InstallKniga(Installation& in, const HandedLater<KnigaPorts>& ports)
{
    TForm1& form = in.form();
    TForm1View& view = in.view();
    in.provide<TableHolders>(std::make_unique<TreeTables>(form));
    in.keep(PartOf<MainWindowState>(form).Base.Subscribe(
        [&form, &view, &ports](const BaseNotice& n) {
            if (n.kind == BaseNotice::Kind::Opened)
                TForm1KnigaTabs(form, view, *ports).KnigaIDOnBaseOpened();
            else if (n.kind == BaseNotice::Kind::Closing)
                TForm1KnigaTabs::ClearKnigaID(form);
        },
        OpenBase::Place::First));
    PartOf<TForm1Hooks>(form).SbornikChooserClosed.push_back(
        [&form, &view] { TForm1KnigaTabs::RefillKnigaID(form, view); });
}
