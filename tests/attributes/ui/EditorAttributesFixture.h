#pragma once
// The position editor on the first enlarged norm of the demo base G, the
// norm attribute dialogs provided: a dialog opened with the editor's button,
// shown, active and driven by a script through the modal runner, then the
// editor cancelled.

#include "editor/ui/CostPageFixture.h"

#include "attributes/ui/NormAttributeDialogs.h"
#include "core/TWriteGuard.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QWindow>

namespace attributes_test {

class EditorAttributesFixture : public cost_pages_test::CostPageFixture {
protected:
    void SetUp() override
    {
        CostPageFixture::SetUp();
        PositionEditorAids aids;
        aids.attributes = &world->provide<NormAttributes>(std::make_unique<NormAttributeDialogs>(*form, nullptr));
        handAids(aids);
        const basegen::Position& p = openOn('u');
        ASSERT_TRUE(baseOpen());
        normKey = p.key;
        key = PositionKey(p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3));
    }

    // The editor opened on the norm; `button` clicked there opens the dialog
    // of `dialogClass`, which `script` drives while it is shown. The dialog's
    // result, -1 when it did not open.
    template <typename Dialog>
    int fromButton(QPushButton* TAddResursKindPages::*button, const char* dialogClass,
                   const std::function<void(Dialog&)>& script)
    {
        int result = -1;
        expectEditor([&](TAddResursDialog1& editor) {
            runner.expect(QLatin1String(dialogClass), [&](QDialog& d) {
                auto& dialog = static_cast<Dialog&>(d);
                if (opens)
                    EXPECT_TRUE(testing_support::showActive(dialog));
                else
                    dialog.show();
                QApplication::processEvents();
                script(dialog);
                QApplication::processEvents();
                result = dialog.result();
                return result;
            });
            QPushButton* b = editor.Pages.*button;
            EXPECT_TRUE(b && b->isEnabled());
            if (b)
                b->click();
            editor.CancelButton1->click();
            return editor.result();
        });
        edit();
        return result;
    }

    // A key to the dialog, made the active window again first.
    static void keyTo(QWidget& dialog, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        if (QGuiApplication::focusWindow() != dialog.windowHandle())
            testing_support::showActive(dialog);
        testing_support::pressKey(k, modifiers);
        QApplication::processEvents();
    }

    // Writes in one guard, as the program would.
    static void write(const std::function<void()>& writes)
    {
        ASSERT_TRUE(TWriteGuard::Run(QStringLiteral("test"), writes));
    }

    bool opens = true;  // the dialog stays open when shown
    QByteArray normKey; // stored, as the plan has it
    PositionKey key;
};

} // namespace attributes_test
