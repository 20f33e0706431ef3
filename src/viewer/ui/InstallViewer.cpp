/*
 * Connects the word search dialog and the two base viewer windows to the main window.
 * InstallViewer creates one holder for each, hands both to the main window to keep, publishes
 * their interfaces and ties menu items, buttons and shortcuts to them. The holders create their
 * dialogs on demand and reuse them afterwards, and the viewers get the search holder as their word
 * search service. Viewer windows are numbered 1 and 2 throughout, and the number picks the slot,
 * the button and the menu item.
 */
#include "viewer/ui/InstallViewer.h"

#include "contents/WKnigaID.h"
#include "copypaste/TForm1PasteNorma.h"
#include "copypaste/ui/InputNormaCode.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "menus/TForm1MenuState.h"
#include "menus/ViewerWindows.h"
#include "navigation/TForm1FindWords.h"
#include "navigation/ui/WordSearchServices.h"
#include "platform/ui/DialogRunner.h"
#include "positions/ui/PositionDialogs.h"
#include "viewer/ui/TFindWordsDialog1.h"
#include "viewer/ui/TNBViewDialog1.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The dialog made once, at start-up or at its first use.
class FindWordsDialogs final : public PositionDialogs, public WordSearchServices {
public:
    explicit FindWordsDialogs(TForm1Window& w) : PositionDialogs(&w), m_w(w) {}

    // For use on demand: the main window becomes the owner if the dialog does not exist yet.
    TFindWordsDialog1& Dialog()
    {
        if (!m_dialog)
            m_dialog = new TFindWordsDialog1(m_w.form(), &m_w);
        return *m_dialog;
    }
    // For the start-up registration. Whichever of the two calls comes first fixes the owner; later
    // the existing dialog is returned and the argument has no effect.
    QWidget* Create(QWidget* owner)
    {
        if (!m_dialog)
            m_dialog = new TFindWordsDialog1(m_w.form(), owner);
        return m_dialog;
    }

    // Runs the search modally and returns the chosen code, or an empty text if the dialog refuses
    // to activate; in that case it is neither shown nor closed.
    QString runFindWordsDialog(const FindWordsParams& p) override
    {
        TFindWordsDialog1& d = Dialog();
        // Without a result grid the found rows go to the main window's protocol. The pane is
        // chosen by the same test as the grid, so the two always come from the same place.
        d.SetParams({p.kodSbornika, p.iniFile, p.section, p.alt, p.mode, p.units},
                    {p.resultGrid ? p.resultGrid : m_w.ProtocolStringGrid1,
                     p.resultGrid ? p.resultPane : m_w.ProtocolNameRichEdit1});
        if (!d.FormActivate())
            return {};
        ui::execDialog(d);
        d.FormClose();
        return d.ChosenKod();
    }

    void ShowFoundText(QTextEdit& pane, const QTableWidget& grid) override { Dialog().ShowFoundText(pane, grid); }
    void DrawResultCells(QTableWidget& grid) override { Dialog().DrawResultCells(grid); }
    void SaveResults(const QTableWidget& grid, QWidget* owner) override { Dialog().SaveResults(grid, owner); }

private:
    TForm1Window& m_w;
    TFindWordsDialog1* m_dialog = nullptr;
};

// The two viewer windows: №1 made with the start-up dialogs, №2 with the
// main window; both close when another base opens.
class Viewers final : public ViewerWindows {
public:
    Viewers(TForm1Window& w, WordSearchServices& words, const HandedLater<ViewerPorts>& ports,
            const HandedLater<PastePorts>& paste)
        : m_w(w), m_words(words), m_ports(ports), m_paste(paste)
    {
        // The handler uses this object, so the subscription is a member. It is declared last and
        // therefore ends first on destruction, before the window slots it reads.
        m_follow = PartOf<MainWindowState>(w.form()).Base.Subscribe([this](const BaseNotice& n) {
            if (n.kind == BaseNotice::Kind::Opened)
                for (TNBViewDialog1* d : m_windows)
                    if (d)
                        d->close();
        });
    }

    TNBViewDialog1& Window(int n)
    {
        // Window 2 has slot 1; any other number falls into slot 0.
        TNBViewDialog1*& d = m_windows[size_t(n == 2)];
        if (!d)
            Create(n, &m_w);
        return *d;
    }
    // Makes the window and ties it to the main window through callbacks; a second call returns the
    // window already there.
    QWidget* Create(int n, QWidget* owner)
    {
        TNBViewDialog1*& d = m_windows[size_t(n == 2)];
        if (d)
            return d;
        // The ports are dereferenced here, so they must have been handed over before the first
        // viewer is made. The paste ports are needed only when something is pasted.
        d = new TNBViewDialog1(m_w.form(), n, m_words, *m_ports, owner);
        // Keeps the toolbar button in step with the window however it was shown or hidden. The
        // button is checked only if the window is also really visible.
        d->ShownChanged = [this, n](bool shown) {
            if (QToolButton* b = button(n))
                b->setChecked(shown && m_windows[size_t(n == 2)]->isVisible());
        };
        d->ResursSettings = [this] {
            if (QAction* item = m_w.action(QStringLiteral("SortResursSettings1")))
                item->trigger();
        };
        // Here d names the slot by reference, but the capture copies the pointer in it, so the
        // callback keeps pointing to this window.
        d->Paste = [this, d](const CopyPasteState::stCopyNorma& buffer) {
            return TForm1PasteNorma(m_w.form(), m_w.view(), m_w.controls(), *m_paste)
                .PasteNormativ(buffer, true, false, InputNormaCode(m_w.form(), d));
        };
        return d;
    }

    // Hides a visible window; otherwise makes it if needed, gives it the current INI file name and
    // shows it.
    void Toggle(int n) override
    {
        TNBViewDialog1& d = Window(n);
        if (d.isVisible()) {
            d.hide();
            return;
        }
        d.SetParams(PartOf<MainWindowState>(m_w.form()).GetIniFileName(), n);
        // Placed at the first showing only, so that later the window comes back where the user
        // left it.
        if (!m_placed[size_t(n == 2)]) {
            m_placed[size_t(n == 2)] = true;
            place(d, n);
        }
        d.show();
        d.raise();
    }
    bool IsVisible(int n) const override
    {
        // A question about a window must not create it, so the slot is read directly instead of
        // through Window.
        const TNBViewDialog1* d = m_windows[size_t(n == 2)];
        return d && d->isVisible();
    }
    bool IsNBOpen(int n) const override
    {
        const TNBViewDialog1* d = m_windows[size_t(n == 2)];
        return d && d->IsNBOpen();
    }
    void GotoPoz(int n, const QString& kod) override
    {
        // The test also keeps Window from creating a viewer just to find that it has no base; the
        // two methods below do the same.
        if (IsNBOpen(n))
            Window(n).GotoPoz(kod);
    }
    int FindSameName(int n, const QString& name) override { return IsNBOpen(n) ? Window(n).FindSameName(name) : 0; }
    void FindButton1Click(int n) override
    {
        if (IsNBOpen(n))
            Window(n).FindButton1Click();
    }

private:
    QToolButton* button(int n) const { return n == 2 ? m_w.NBViewButton2 : m_w.NBViewButton1; }
    // Beside the main window's right edge, under its caption and top panel; №2 left of №1.
    void place(TNBViewDialog1& d, int n)
    {
        const QRect main = m_w.frameGeometry();
        const int caption = m_w.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // Without the panel the offset is zero; a panel 100 pixels high gives 117.
        const int panel = m_w.Panel1 ? int(1.17 * m_w.Panel1->height()) : 0;
        // With a main window 1200 wide and a viewer 400 wide, window 1 starts 792 pixels from the
        // main window's left edge, leaving 8 at the right.
        int left = main.width() - d.width() - 8;
        if (n == 2)
            left = (m_windows[0] ? m_windows[0]->x() : left) - d.width() - 8;
        d.move(main.left() + left, main.top() + caption + panel);
    }

    TForm1Window& m_w;
    WordSearchServices& m_words;
    const HandedLater<ViewerPorts>& m_ports;
    const HandedLater<PastePorts>& m_paste;
    std::array<TNBViewDialog1*, 2> m_windows{};
    std::array<bool, 2> m_placed{};
    Subscription m_follow;
};

// The main window's "Перейти на позицию … в окне …": its current position's code in window n.
void gotoPositionInWindow(TForm1Window& w, Viewers& viewers, int n)
{
    if (!viewers.IsNBOpen(n))
        return;
    const MenuConditions c = TForm1MenuState(w.form(), w.view()).Collect();
    // Nothing happens without a position code, and in variant 2 the current node must also be of
    // kind 'N'.
    if (c.positionKod.isEmpty() || (c.variant2 && c.node != 'N'))
        return;
    viewers.GotoPoz(n, c.positionKod);
}

} // namespace

void InstallViewer(TForm1Window& w, const HandedLater<ViewerPorts>& ports, const HandedLater<PastePorts>& paste)
{
    // The main window owns both holders. The handlers below capture them by reference, so they
    // rely on it keeping them as long as it can call those handlers. The search holder comes first
    // because the viewers take it.
    auto& dialogs = w.keep(std::make_unique<FindWordsDialogs>(w));
    auto& viewers = w.keep(std::make_unique<Viewers>(w, dialogs, ports, paste));
    w.installation().provide<ViewerWindows>(static_cast<ViewerWindows&>(viewers));
    // Window 1 alone is registered for creation at start-up; window 2 appears at its first toggle.
    w.registerLongLivedDialog("TNBViewDialog1", [&viewers](QWidget* owner) { return viewers.Create(1, owner); });
    // The number is captured by value in each handler, since the loop variable is gone when they
    // run.
    for (const int n : {1, 2}) {
        const QString suffix = QString::number(n);
        w.connectItem(u"NBViewItem"_s + suffix, [&viewers, n] { viewers.Toggle(n); });
        // The menu item may be absent, hence the test; the toolbar buttons are used without one.
        if (QAction* item = w.action(u"NBViewItem"_s + suffix))
            item->setShortcut(n == 1 ? QKeySequence(Qt::ALT | Qt::Key_B)
                                     : QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B));
        QToolButton* button = n == 1 ? w.NBViewButton1 : w.NBViewButton2;
        // Needed for ShownChanged: Qt ignores setChecked on a button that is not checkable.
        button->setCheckable(true);
        w.connectButton(u"NBViewButton"_s + suffix, [&viewers, n] { viewers.Toggle(n); });
        w.connectItem(u"GotoPositionInWindowNBViewItem"_s + suffix,
                      [&w, &viewers, n] { gotoPositionInWindow(w, viewers, n); });
    }

    w.installation().provide<PositionDialogPort>(static_cast<PositionDialogPort&>(dialogs));
    w.installation().provide<WordSearchServices>(static_cast<WordSearchServices&>(dialogs));
    w.registerLongLivedDialog("TFindWordsDialog1", [&dialogs](QWidget* owner) { return dialogs.Create(owner); });
    // One handler serves the button and both menu items. The Alt key and the navigator port are
    // read at the click, so the ports may be handed over after this function has returned.
    const auto find = [&w, &dialogs, &ports] {
        TForm1FindWords(w.form(), w.view())
            .FindButton1Click(dialogs, QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier, ports->navigator);
    };
    w.connectButton(QStringLiteral("FindButton1"), find);
    // The button waits for a base, as the other base commands do.
    w.FindButton1->setEnabled(PartOf<MainWindowState>(w.form()).O_POZ_Table.Active());
    // This value is set once, from the table's state at installation; the handler itself does not
    // test for an open base.
    w.connectItem(QStringLiteral("FindNaimItem1"), find);
    if (QAction* item = w.action(QStringLiteral("FindNaimItem1")))
        item->setShortcut(QKeySequence(Qt::Key_F3));
    w.connectItem(QStringLiteral("FindItem1"), find);
}
