#include "viewer/ui/InstallViewer.h"

#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "navigation/TForm1FindWords.h"
#include "navigation/ui/WordSearchServices.h"
#include "platform/ui/DialogRunner.h"
#include "positions/ui/PositionDialogs.h"
#include "viewer/ui/TFindWordsDialog1.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace {

// The dialog made once, at start-up or at its first use.
class FindWordsDialogs final : public PositionDialogs, public WordSearchServices {
public:
    explicit FindWordsDialogs(TForm1Window& w) : PositionDialogs(&w), m_w(w) {}

    TFindWordsDialog1& Dialog()
    {
        if (!m_dialog)
            m_dialog = new TFindWordsDialog1(m_w.form(), &m_w);
        return *m_dialog;
    }
    QWidget* Create(QWidget* owner)
    {
        if (!m_dialog)
            m_dialog = new TFindWordsDialog1(m_w.form(), owner);
        return m_dialog;
    }

    QString runFindWordsDialog(const FindWordsParams& p) override
    {
        TFindWordsDialog1& d = Dialog();
        d.SetParams({p.kodSbornika, p.iniFile, p.section, p.alt, p.mode, p.units},
                    {m_w.ProtocolStringGrid1, m_w.ProtocolNameRichEdit1});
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

} // namespace

void InstallViewer(TForm1Window& w)
{
    auto& dialogs = w.keep(std::make_unique<FindWordsDialogs>(w));
    w.installation().provide<PositionDialogPort>(static_cast<PositionDialogPort&>(dialogs));
    w.installation().provide<WordSearchServices>(static_cast<WordSearchServices&>(dialogs));
    w.registerLongLivedDialog("TFindWordsDialog1", [&dialogs](QWidget* owner) { return dialogs.Create(owner); });
    const auto find = [&w, &dialogs] {
        TForm1FindWords(w.form(), w.view())
            .FindButton1Click(dialogs, QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
    };
    w.connectButton(QStringLiteral("FindButton1"), find);
    // The button waits for a base, as the other base commands do.
    w.FindButton1->setEnabled(PartOf<MainWindowState>(w.form()).O_POZ_Table.Active());
    w.connectItem(QStringLiteral("FindNaimItem1"), find);
    if (QAction* item = w.action(QStringLiteral("FindNaimItem1")))
        item->setShortcut(QKeySequence(Qt::Key_F3));
    w.connectItem(QStringLiteral("FindItem1"), find);
}
