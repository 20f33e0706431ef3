#include "positions/InstallPosition.h"

#include "basefiles/PositionLookups.h"
#include "contents/KnigaPositions.h"
#include "ground/Installation.h"
#include "positions/KnigaPositionServices.h"

namespace {

class TreePositions final : public KnigaPositions {
public:
    explicit TreePositions(TForm1& form) : m_form(form) {}
    WKnigaID::PositionServices MakeServices() override { return MakeKnigaPositionServices(m_form); }

private:
    TForm1& m_form;
};

} // namespace

void InstallPosition(Installation& in)
{
    TForm1& form = in.form();
    in.provide<KnigaPositions>(std::make_unique<TreePositions>(form));
    // The own handles keep no table of a closed base open.
    in.keep(form.Base.Subscribe([&form](const BaseNotice& n) {
        if (n.kind == BaseNotice::Kind::Closing)
            form.Lookups.reset();
    }));
}
