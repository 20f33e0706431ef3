#include "positions/InstallPosition.h"

#include "basefiles/PositionLookups.h"
#include "contents/KnigaPositions.h"
#include "contents/TableHolders.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/Navigator.h"
#include "positions/KnigaPositionServices.h"

namespace {

class TreePositions final : public KnigaPositions {
public:
    explicit TreePositions(TForm1& form) : m_form(form) {}
    WKnigaID::PositionServices MakeServices() override { return MakeKnigaPositionServices(m_form); }

private:
    TForm1& m_form;
};

// The display's own handles (TForm1::Lookups) go; they are opened again when
// next read.
class LookupHandles final : public TableHolders {
public:
    explicit LookupHandles(TForm1& form) : m_form(form) {}
    void LetGo() override { PartOf<PositionState>(m_form).Lookups.reset(); }
    void TakeBack() override {}

private:
    TForm1& m_form;
};

} // namespace

void InstallPosition(Installation& in)
{
    // The ports its commands cannot work without.
    in.require<Navigator>();
    TForm1& form = in.form();
    in.provide<KnigaPositions>(std::make_unique<TreePositions>(form));
    in.provide<TableHolders>(std::make_unique<LookupHandles>(form));
    // The own handles keep no table of a closed base open.
    in.keep(PartOf<MainWindowState>(form).Base.Subscribe([&form](const BaseNotice& n) {
        if (n.kind == BaseNotice::Kind::Closing)
            PartOf<PositionState>(form).Lookups.reset();
    }));
}
