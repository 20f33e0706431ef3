// The new-rate code dialog asks the position editor's duplicate check: on the
// demo base G an existing code is refused with the editor's warning under the
// dialog's caption (whatever the case of its type letter), a free one passes.

#include "collections/ui/TInputNormaDialog1.h"
#include "editor/TAddResursSave.h"
#include "support/DemoBaseFixture.h"

#include <QPushButton>

namespace {

using testing_support::DemoBaseFixture;

class InputNormaCheck : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
    }
};

TEST_F(InputNormaCheck, TheCodeDialogRefusesAnExistingRateThroughTheEditorsCheck)
{
    const auto rate = std::find_if(plan.positions.begin(), plan.positions.end(),
                                   [](const basegen::Position& p) { return p.priceKind == 'e'; });
    ASSERT_NE(rate, plan.positions.end());
    const QString existing = rate->code;
    const QString free = freeCode(existing);
    ASSERT_FALSE(free.isEmpty());

    const struct {
        QString kod;
        bool refused;
    } cases[] = {
        {existing, true},
        {existing.left(1).toLower() + existing.mid(1), true},
        {free, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kod.toStdString());
        TInputNormaDialog1 dialog(*form);
        PrepareInputNormaDialog(dialog, c.kod, QStringLiteral("G"), false);
        if (c.refused)
            ui.messages.expect(QStringLiteral("Ресурс %1 уже существует в нормативной базе!").arg(c.kod));
        dialog.OkButton1->click();
        EXPECT_EQ(dialog.result(), c.refused ? 0 : int(QDialog::Accepted));
        EXPECT_EQ(ui.messages.pending(), 0);
        if (c.refused) {
            EXPECT_EQ(ui.messages.shown().back().caption, dialog.windowTitle());
        }
    }
}

} // namespace
