/*
 * Connects the menu items, the grid and the page switch of the main window to the classes that do
 * the work. Handlers build a short-lived ZamenaResursView when they run, which works because the
 * shown norm and rows are kept in the grid. They hold references to the window, its form and view
 * and to objects taken from ports, so these must live as long as the connections. The font setting
 * is written on a click and read back at the first activation.
 */
#include "secondbase/ui/InstallSecondBase.h"

#include "copypaste/ui/ResursDialogs.h"
#include "edits/ResursChooser.h"
#include "edits/ui/EditingDialogs.h"
#include "ground/StateParts.h"
#include "secondbase/InstallZamenaHistory.h"
#include "secondbase/TForm1ChangeResursInSbornik.h"
#include "secondbase/TForm1DeleteDoubleRecord.h"
#include "secondbase/TForm1EditResurs.h"
#include "secondbase/ZamenaResursView.h"
#include "secondbase/ui/ZamenaGridLines.h"
#include "window/TForm1Window.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/TForm1Hooks.h"

#include <QAction>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The dialog "Замена/удаление ресурса" for the replacement across a collection.
class ChangeResursDialog final : public ChangeResursDialogPort {
public:
    ChangeResursDialog(TForm1& form, QWidget* owner) : m_dialogs(form, owner) {}
    bool runChangeResursDialog(ChangeResursParams& params) override
    {
        TChangeResursDialog1::Params p;
        if (!m_dialogs.runChangeResursDialog(p))
            return false;
        // The fields are filled by position, so this order must match the declaration of
        // ChangeResursParams. On a cancelled dialog the caller's params stay untouched.
        params = {p.OldKod, p.NewKod, p.OldMode, p.NewMode, p.Range, p.MakeProtocol};
        return true;
    }

private:
    ResursDialogs m_dialogs;
};

// The status colours and the shading of every other chain, over the grid's lines.
class ZamenaCellDelegate final : public ZamenaLinesDelegate {
public:
    using ZamenaLinesDelegate::ZamenaLinesDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call comes first because it sets up the option from the model, including the
        // background, and would otherwise overwrite the colours set below.
        QStyledItemDelegate::initStyleOption(option, index);
        // Column 8 holds the group flag; reading it from the sibling cell shades the whole row
        // alike.
        const bool shaded = index.sibling(index.row(), 8).data().toString() == u"1";
        const ZamenaResursView::CellColors plain =
            ZamenaResursView::CellStyle(index.column(), index.data().toString(), shaded, false);
        // Both colour sets are prepared whatever the cell's state, as the palette has separate
        // roles for selected text. The text is left empty because CellStyle ignores it for a
        // selected cell.
        const ZamenaResursView::CellColors selected = ZamenaResursView::CellStyle(index.column(), {}, shaded, true);
        // QColor made from a QRgb ignores the alpha byte, so 0xF0F0F0 gives an opaque light grey.
        option->backgroundBrush = QColor(QRgb(plain.brush));
        option->palette.setColor(QPalette::Text, QColor(QRgb(plain.font)));
        option->palette.setColor(QPalette::Highlight, QColor(QRgb(selected.brush)));
        option->palette.setColor(QPalette::HighlightedText, QColor(QRgb(selected.font)));
    }
};

// "Мелкий шрифт": the protocol grid's font and rows of 16, else the regional
// price grid's and rows of 20, with the widths of columns 0 to 6 to match.
void applyZamenaFont(TForm1Window& w, bool small)
{
    QTableWidget* grid = w.ZamenaResursStringGrid1;
    const QTableWidget* like = small ? w.ProtocolStringGrid1 : w.CenaForAllRayonsStringGrid1;
    if (!grid)
        return;
    // If the grid to copy from is missing, the font stays as it was, but the row height and the
    // widths are still set.
    if (like)
        grid->setFont(like->font());
    if (w.ZamenaResursNameMemo1 && like)
        w.ZamenaResursNameMemo1->setFont(like->font());
    grid->verticalHeader()->setDefaultSectionSize(small ? 16 : 20);
    const int smallWidths[] = {84, 50, 60, 84, 50, 110, 74}, widths[] = {100, 74, 70, 100, 74, 125, 86};
    // Column 0, for example, is 84 wide with the small font and 100 with the normal one; columns 7
    // to 9 keep their widths.
    for (int c = 0; c < 7; ++c)
        grid->setColumnWidth(c, small ? smallWidths[c] : widths[c]);
}

} // namespace

void InstallSecondBaseWindow(TForm1Window& w, const SecondBasePorts& ports)
{
    TForm1& form = w.form();
    InstallZamenaHistory(w.installation());
    TForm1View& view = w.installation().view();
    w.connectWritingItem(QStringLiteral("DeleteDoubleRecordItem1"), [&form, &protocols = ports.protocols] {
        TForm1DeleteDoubleRecord(form).DeleteDoubleRecordItem1Click(protocols);
    });
    w.connectWritingItem(QStringLiteral("ClearRecordForZamenaResursItem1"),
                         [&form, &view] { ZamenaResursView(form, view).ClearRecordForZamenaResursItem1Click(); });
    w.connectWritingItem(QStringLiteral("ClearResursForZamenaResursItem1"),
                         [&form, &view] { ZamenaResursView(form, view).ClearResursForZamenaResursItem1Click(); });
    w.connectWritingItem(QStringLiteral("ChangeResursInSbornikItem1"),
                         [&w, &form, &view, &protocols = ports.protocols] {
                             // The dialog lives for one click only and is done with when the
                             // command returns.
                             ChangeResursDialog dialog(form, &w);
                             TForm1ChangeResursInSbornik(form, view).ChangeResursInSbornikItem1Click(dialog, protocols);
                         });
    // One resource of the current norm; a double click on the grid runs the first.
    auto& editing = w.keep(std::make_unique<LineEditingDialogs>(form, &w, ports.books, ports.lines));
    // The editing dialogs are handed to w.keep because this handler and the next use them by
    // reference long after this function has returned.
    w.connectWritingItem(QStringLiteral("ChangeResursItem1"),
                         [&form, &view, &editing] { TForm1EditResurs(form, view).ChangeResursItem1Click(editing); });
    w.connectWritingItem(QStringLiteral("ReplaceResursFromKnigaItem1"),
                         [&form, &view, &editing, &chooser = ports.chooser] {
                             TForm1EditResurs(form, view).ReplaceResursFromKnigaItem1Click(editing, chooser);
                         });
    if (QAction* a = w.action(QStringLiteral("ChangeResursInSbornikItem1")))
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // The grid's look, its popup and its font.
    if (QTableWidget* grid = w.ZamenaResursStringGrid1) {
        // A view does not take ownership of its delegate, so the grid is made its parent and
        // deletes it.
        grid->setItemDelegate(new ZamenaCellDelegate(grid));
        // The cast gives null when the control is absent or is not a menu, and the popup is then
        // left unconnected. On aboutToShow the items are brought up to date before the menu
        // appears.
        if (auto* menu = qobject_cast<QMenu*>(w.control(QStringLiteral("ZamenaResursPopupMenu1"))))
            QObject::connect(menu, &QMenu::aboutToShow, grid, [&form, &view, grid] {
                const QModelIndex at = grid->currentIndex();
                // Model rows start at 0 while the view counts the header as row 0, so model row 0
                // is passed as 1. Without a current cell, 0 and -1 make the handler treat every
                // cell as empty.
                ZamenaResursView(form, view)
                    .ZamenaResursPopupMenu1Popup(at.isValid() ? at.row() + 1 : 0, at.isValid() ? at.column() : -1);
            });
    }
    w.connectItem(QStringLiteral("GotoInSootSbornikItem2"), [&w, &form, &view, &navigator = ports.navigator] {
        const QModelIndex at = w.ZamenaResursStringGrid1->currentIndex();
        if (at.isValid())
            ZamenaResursView(form, view).GotoInSootSbornikItem2Click(at.row() + 1, at.column(), navigator);
    });
    const QString smallFont = QStringLiteral("SmallFontZamenaResursItem1");
    w.connectItem(smallFont, [&w, &form, &view, smallFont] {
        // The check item has toggled itself.
        const bool small = view.isChecked(smallFont);
        // The section and key must stay the same as in the read below, or the choice would be lost
        // at the next start.
        WIniFile().WriteBool(PartOf<MainWindowState>(form).IniFileName, QStringLiteral("TableZamenaResurs"),
                             QStringLiteral("SmallFont"), small);
        applyZamenaFont(w, small);
    });
    PartOf<TForm1Hooks>(form).FirstActivation.push_back([&w, &form, &view, smallFont] {
        // The normal font is used unless ReadBool puts another value here.
        bool small = false;
        WIniFile().ReadBool(PartOf<MainWindowState>(form).IniFileName, QStringLiteral("TableZamenaResurs"),
                            QStringLiteral("SmallFont"), small);
        view.setChecked(smallFont, small);
        applyZamenaFont(w, small);
    });
    if (QTabWidget* pages = w.PageControl2)
        QObject::connect(pages, &QTabWidget::currentChanged, pages, [&form, &view](int page) {
            // Entering the page refills the grid, which PositionShown only marked stale while
            // another page was active.
            if (page == ZamenaResursView::kTabPage)
                ZamenaResursView(form, view).TabShown();
        });
}
