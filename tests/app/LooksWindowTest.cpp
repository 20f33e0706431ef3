// How the main window and its dialogs look on the first start over the demo
// base G: no label shows a bare "&", the window fits the screen with the
// collection's title whole, the position editor shows the code whole.

#include "support/OpenBaseWindowFixture.h"

#include "editor/ui/TAddResursDialog1.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

using namespace testing_support;

namespace {

// A "&" that marks a letter (not "&&").
bool hasMnemonic(const QString& text)
{
    for (qsizetype i = text.indexOf(u'&'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'&', i + 2))
        if (text.at(i + 1) != u'&')
            return true;
    return false;
}

TEST_F(OpenBaseWindow, EveryLabelWithAMarkedLetterLeadsToItsControl)
{
    openDemoShown();
    // The position editor, opened on the current row as Enter opens it.
    ui.dialogs.expect("TAddResursDialog1", [](QDialog& d) {
        auto& editor = static_cast<TAddResursDialog1&>(d);
        EXPECT_TRUE(showActive(d));
        pressKey(Qt::Key(u'О'), Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), editor.OpredComboBox1) << "Alt+О: \"&Определитель:\"";
        QStringList bare;
        for (QLabel* label : d.findChildren<QLabel*>())
            if (hasMnemonic(label->text()) && !label->buddy() && label->textFormat() != Qt::RichText)
                bare << label->text();
        EXPECT_TRUE(bare.isEmpty()) << bare.join(u'|').toStdString();
        return int(QDialog::Rejected);
    });
    clickOn(window->DBGrid1->viewport(), QPoint(20, 5));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(ui.dialogs.pending(), 0);

    // The window and every dialog made at start.
    QStringList bare;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* label = qobject_cast<QLabel*>(w); label && hasMnemonic(label->text()) && !label->buddy())
            bare << label->window()->metaObject()->className() + QStringLiteral(": ") + label->text();
    EXPECT_TRUE(bare.isEmpty()) << bare.join(u'|').toStdString();
    window->close();
}

TEST_F(OpenBaseWindow, ThePositionEditorShowsTheCodeWhole)
{
    openDemoShown();
    ui.dialogs.expect("TAddResursDialog1", [](QDialog& d) {
        EXPECT_TRUE(showActive(d));
        // The code of the row, and one of the longest form a base has.
        QLineEdit& code = *static_cast<TAddResursDialog1&>(d).Kod_Edit1;
        EXPECT_FALSE(code.text().isEmpty());
        for (const QString& text : {code.text(), QStringLiteral("С12.3-45.67-0001А")}) {
            EXPECT_LE(code.fontMetrics().horizontalAdvance(text) + 8, code.width()) << text.toStdString();
        }
        return int(QDialog::Rejected);
    });
    clickOn(window->DBGrid1->viewport(), QPoint(20, 5));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(ui.dialogs.pending(), 0);
    window->close();
}

// The window opens within the screen, and the title of the collection shown
// is whole.
TEST_F(OpenBaseWindow, TheWindowFitsTheScreenAndShowsTheCollectionTitleWhole)
{
    openDemoShown();
    const QRect screen = window->screen()->availableGeometry();
    QLabel& title = *window->PanelForName1;
    EXPECT_LE(window->frameGeometry().width(), screen.width());
    EXPECT_LE(window->frameGeometry().height(), screen.height());
    // Every button of the tool panel within the window.
    for (QWidget* control : window->Panel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect at(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(control->isVisible() && window->rect().contains(at)) << control->objectName().toStdString();
    }
    ASSERT_TRUE(title.text().contains(QStringLiteral("Сборник: ")));
    // Whole: on as many lines as it takes, each as wide as the label.
    const QRect needed = title.fontMetrics().boundingRect(title.contentsRect(), Qt::TextWordWrap, title.text());
    EXPECT_LE(needed.width(), title.contentsRect().width()) << title.text().toStdString();
    EXPECT_LE(needed.height(), title.contentsRect().height()) << title.text().toStdString();
    window->close();
}

} // namespace
