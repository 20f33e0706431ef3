/*
 * Runs a classifier tree in a dialog whose keys, clicks and menu items become calls on one WOKPD2
 * object, m_book, which does the loading and the searching. SetParams has to come before the
 * dialog is shown, because the first show event queues FormActivate, which attaches the tree,
 * loads it and selects the starting code. m_recNo links one name search to the next, and zero
 * means there is nothing to go on from. m_kod holds the starting code until OkButton1Click
 * replaces it with the chosen one, so the result counts after acceptance alone.
 */
#include "references/ui/TOKPD2BookDialog1.h"

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kOkpd2Caption = QStringLiteral("Справочник ОКПД2");

} // namespace

TOKPD2BookDialog1::TOKPD2BookDialog1(const TCommonDLL& dll, QWidget* owner) : QDialog(owner), m_book(dll)
{
    setObjectName(QStringLiteral("OKPD2BookDialog1"));
    setWindowTitle(kOkpd2Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    KodOKDP2Edit1 = ui::named(new QLineEdit(this), "KodOKDP2Edit1");
    KodOKDP2Edit1->setAccessibleName(QStringLiteral("F3 - По коду ОКПД2:"));
    NameEdit1 = ui::named(new QLineEdit(this), "NameEdit1");
    NameEdit1->setAccessibleName(QStringLiteral("F7 - По наименованию:"));
    // Auto-default is off so that Enter in a search field runs that search and does not also press
    // a button of the dialog.
    auto button = [this](const char* name, const QString& text) {
        auto* b = ui::named(new QPushButton(text, this), name);
        b->setAutoDefault(false);
        return b;
    };
    FindContinueSpeedButton1 = button("FindContinueSpeedButton1", QStringLiteral("F8 - Продолжить поиск "));
    TreeView1 = ui::named(new QTreeWidget(this), "TreeView1");
    TreeView1->setAccessibleName(kOkpd2Caption);
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    Memo1 = ui::named(new QPlainTextEdit(this), "Memo1");
    Memo1->setAccessibleName(QStringLiteral("Наименование"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(255, 251, 240); }"));
    CancelButton1 = button("CancelButton1", QStringLiteral("Отменить"));
    OkButton1 = button("OkButton1", QStringLiteral("F5 - Принять"));
    HelpButton1 = button("HelpButton1", QStringLiteral("Справка"));

    PopupMenu1 = ui::named(new QMenu(this), "PopupMenu1");
    OpenAllItem1 = ui::named(PopupMenu1->addAction(QStringLiteral("Открыть все")), "OpenAllItem1");
    CloseAllItem1 = ui::named(PopupMenu1->addAction(QStringLiteral("Закрыть все")), "CloseAllItem1");
    SaveToFileItem1 = ui::named(PopupMenu1->addAction(QStringLiteral("Сохранить в файл...")), "SaveToFileItem1");
    // Hidden in the popup menu; the key combination bound at the end of the constructor calls the
    // handler directly and so does not depend on the action being visible.
    SaveToFileItem1->setVisible(false);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Поиск"), this));
    auto* kodLabel = new QLabel(QStringLiteral("F3 - По коду ОКПД2:"), this);
    kodLabel->setBuddy(KodOKDP2Edit1);
    auto* nameLabel = new QLabel(QStringLiteral("F7 - По наименованию:"), this);
    nameLabel->setBuddy(NameEdit1);
    top->addWidget(kodLabel);
    top->addWidget(KodOKDP2Edit1);
    top->addWidget(nameLabel);
    top->addWidget(NameEdit1, 1);
    top->addWidget(FindContinueSpeedButton1);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(TreeView1);
    splitter->addWidget(Memo1);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({440, 70});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {CancelButton1, OkButton1, HelpButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(760, 560);

    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
    connect(TreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right click first makes the node under the pointer current, so the memo follows it;
        // over empty space the current node stays. The position is in viewport coordinates, hence
        // the mapping through the viewport.
        if (QTreeWidgetItem* node = TreeView1->itemAt(at))
            TreeView1->setCurrentItem(node);
        PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(at));
    });
    connect(KodOKDP2Edit1, &QLineEdit::returnPressed, this, [this] { KodOKDP2Edit1Enter(); });
    // Enter pressed again on the same text goes on from m_recNo, just as F8 and the button do.
    // Blank text is stopped here.
    connect(NameEdit1, &QLineEdit::returnPressed, this, [this] {
        if (!NameEdit1->text().trimmed().isEmpty())
            FindNextName();
    });
    connect(NameEdit1, &QLineEdit::textChanged, this, [this] { NameEdit1Change(); });
    connect(FindContinueSpeedButton1, &QPushButton::clicked, this, [this] { FindNextName(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(OpenAllItem1, &QAction::triggered, this, [this] { OpenAllItem1Click(); });
    connect(CloseAllItem1, &QAction::triggered, this, [this] { CloseAllItem1Click(); });
    connect(SaveToFileItem1, &QAction::triggered, this, [this] { SaveToFileItem1Click(); });
    // The dialog sees these keys first, wherever the focus is.
    auto key = [this](const QKeySequence& seq, const std::function<void()>& run) {
        auto* s = new QShortcut(seq, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, run);
    };
    key(QKeySequence(Qt::Key_F1), [] {});
    key(QKeySequence(Qt::Key_F3), [this] { KodOKDP2Edit1->setFocus(); });
    key(QKeySequence(Qt::Key_F7), [this] { NameEdit1->setFocus(); });
    // The shortcut belongs to the dialog, not to the button, so it has to test the button itself:
    // with accept false in SetParams the button is hidden and F5 must do nothing.
    key(QKeySequence(Qt::Key_F5), [this] {
        if (OkButton1->isVisible() && OkButton1->isEnabled())
            OkButton1Click();
    });
    key(QKeySequence(Qt::Key_F8), [this] {
        if (FindContinueSpeedButton1->isEnabled())
            FindNextName();
    });
    key(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F12), [this] { SaveToFileItem1Click(); });
    setContinue();
}

void TOKPD2BookDialog1::SetParams(const QString& folder, const QString& code, bool accept)
{
    m_folder = folder;
    m_kod = code;
    OkButton1->setVisible(accept);
}

// A window can get several show events, for instance when it is restored after being minimized,
// and m_activated lets the first one through. The zero timer puts the loading off until control is
// back in the event loop, so a warning from FormActivate comes up over a dialog already shown.
void TOKPD2BookDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

void TOKPD2BookDialog1::warn(const QString& text)
{
    ui::messageBox(text, windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

// The order matters: the tree and folder are attached, then the top level is loaded, then the code
// is looked up. A failed load warns and the dialog stays open. A starting code that is not found
// passes without a message, unlike one typed into the field. The memo is filled outright, in case
// no change of the current item was signalled.
void TOKPD2BookDialog1::FormActivate()
{
    m_book.Attach(TreeView1, m_folder);
    if (!m_book.LoadTop())
        warn(QStringLiteral("Ошибка при открытии справочника ОКПД2!"));
    if (!m_kod.trimmed().isEmpty())
        m_book.FindByKod(m_kod.trimmed());
    showName();
    setContinue();
    TreeView1->setFocus();
}

void TOKPD2BookDialog1::showName()
{
    Memo1->setPlainText(m_book.GetName(TreeView1->currentItem()));
    Memo1->verticalScrollBar()->setValue(0);
}

void TOKPD2BookDialog1::TreeView1Change()
{
    showName();
}

void TOKPD2BookDialog1::setContinue()
{
    // m_recNo is 0 at construction and after each edit of the name, so the button starts out
    // disabled and goes back to that.
    FindContinueSpeedButton1->setEnabled(m_recNo > 0);
}

// A hit moves the focus to the tree; a miss names the trimmed code in the warning and does not
// move the focus itself, so the code can be corrected.
void TOKPD2BookDialog1::KodOKDP2Edit1Enter()
{
    const QString code = KodOKDP2Edit1->text().trimmed();
    if (code.isEmpty())
        return;
    if (m_book.FindByKod(code))
        TreeView1->setFocus();
    else
        warn(QStringLiteral("Код ") + code + QStringLiteral(" не найден!"));
}

// Shared by Enter, F8 and the button. With new text m_recNo is 0 and the search starts afresh; if
// a hit leaves it at 120, the button is enabled and the next call hands 120 in as the place to go
// on from.
void TOKPD2BookDialog1::FindNextName()
{
    const QString text = NameEdit1->text().trimmed();
    if (m_book.FindByName(text, m_recNo)) {
        setContinue();
        TreeView1->setFocus();
    } else {
        warn(QStringLiteral("Наименование ") + text + QStringLiteral(" не найдено!"));
    }
}

void TOKPD2BookDialog1::NameEdit1Change()
{
    // The place reached belongs to the old text, so any edit makes the next search start over.
    m_recNo = 0;
    setContinue();
}

void TOKPD2BookDialog1::OkButton1Click()
{
    // The code has to be taken before accept(), since the caller reads GetKod once the dialog has
    // ended. Cancelling leaves the starting code in m_kod.
    m_kod = m_book.GetKod(TreeView1->currentItem());
    accept();
}

void TOKPD2BookDialog1::OpenAllItem1Click()
{
    ui::BusyCursor busy;
    {
        // The tree widget reports its current item through the selection model, so blocking that
        // keeps TreeView1Change quiet during the expansion. The inner braces lift the block before
        // showName, which refills the memo cleared here.
        QSignalBlocker quiet(TreeView1->selectionModel());
        Memo1->clear();
        m_book.ExpandAll();
    }
    showName();
    TreeView1->setFocus();
}

void TOKPD2BookDialog1::CloseAllItem1Click()
{
    ui::BusyCursor busy;
    m_book.CollapseAll();
}

void TOKPD2BookDialog1::SaveToFileItem1Click()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Текстовый файл (*.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.selectFile(QStringLiteral("без имени"));
    // The list is tested for being empty because front() below needs an element. The busy cursor
    // comes after the choice, so it does not show over the file dialog.
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ui::BusyCursor busy;
    if (!m_book.SaveToFile(dialog.selectedFiles().front()))
        warn(QStringLiteral("Ошибка записи файла ") + dialog.selectedFiles().front());
}

// False covers both a missing CommonDll and a cancelled dialog, and chosen is then left untouched.
// With accept false there is no button or key to accept with, so the call serves for browsing and
// returns false.
bool OKPD2BookDialogs::OKPD2BookDialog(const QString& baseFolder, const QString& code, bool accept, QString& chosen)
{
    const TCommonDLL* dll = PartOf<MainWindowState>(m_form).CommonDll.get();
    if (!dll)
        return false;
    TOKPD2BookDialog1 dialog(*dll, m_owner);
    dialog.SetParams(baseFolder, code, accept);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    chosen = dialog.GetKod();
    return true;
}
