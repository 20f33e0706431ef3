/*
 * Builds an error window in code and connects it to WSQL through a presenter callback.
 * createSQLErrorDialog1 makes the window, keeps it in the global pointer and installs a lambda
 * that leads to ShowError, which fills the two text boxes and then runs the dialog. Showing the
 * window also sounds the beep, by way of showEvent. When the window is destroyed, the global
 * pointer and the presenter are both cleared, so neither outlives it.
 */
#include "core/ui/TSQLErrorDialog1.h"

#include "core/WSQL.h"
#include "platform/ui/DialogRunner.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

TSQLErrorDialog1* SQLErrorDialog1 = nullptr;

namespace {

// Takes plain text and does not wrap it, so a long statement keeps its own line breaks and is read
// by scrolling. The custom menu policy replaces Qt's built-in edit menu with a signal, which the
// constructor connects to PopupMenu1.
QTextEdit* statementBox(QWidget* parent, const QString& name)
{
    auto* edit = new QTextEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setAcceptRichText(false);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    return edit;
}

} // namespace

TSQLErrorDialog1::TSQLErrorDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SQLErrorDialog1"));
    setWindowTitle(QStringLiteral("Ошибка"));
    // CustomizeWindowHint turns off Qt's default title bar hints, so the title and the close
    // button have to be named here to appear.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));

    Panel1 = new QFrame(GroupBox1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Without this the panel would not paint its own Window colour, and the white palette set
    // below would have no effect.
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    Image5 = new QLabel(Panel1);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    Label1 = new QLabel(QStringLiteral("Внимание !"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = new QLabel(QStringLiteral("Произошла ошибка при выполнении SQL-запроса."), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* panelText = new QVBoxLayout;
    panelText->addWidget(Label1);
    panelText->addWidget(Label2);
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->addWidget(Image5);
    panelLayout->addLayout(panelText, 1);

    Label3 = new QLabel(QStringLiteral("Текст запроса:"), GroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    RichEdit1 = statementBox(GroupBox1, QStringLiteral("RichEdit1"));
    Label4 = new QLabel(QStringLiteral("Текст ошибки:"), GroupBox1);
    Label4->setObjectName(QStringLiteral("Label4"));
    RichEdit2 = statementBox(GroupBox1, QStringLiteral("RichEdit2"));

    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(Panel1);
    group->addWidget(Label3);
    // The stretch factors divide the spare height about two to one between the statement and the
    // error text; the panel and the labels have no stretch and stay near their preferred heights.
    group->addWidget(RichEdit1, 2);
    group->addWidget(Label4);
    group->addWidget(RichEdit2, 1);

    CancelButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    CancelButton1->setObjectName(QStringLiteral("CancelButton1"));
    // The default button answers Enter, so the window can be closed from the keyboard. ShowError
    // does not look at the dialog's result.
    CancelButton1->setDefault(true);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::accept);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    SelectAll1 = PopupMenu1->addAction(QStringLiteral("&Выделить все"));
    SelectAll1->setObjectName(QStringLiteral("SelectAll1"));
    SelectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    Copy1 = PopupMenu1->addAction(QStringLiteral("&Копировать"));
    Copy1->setObjectName(QStringLiteral("Copy1"));
    Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(SelectAll1, &QAction::triggered, this, &TSQLErrorDialog1::SelectAll1Click);
    connect(Copy1, &QAction::triggered, this, &TSQLErrorDialog1::Copy1Click);
    // Both boxes share the menu; its commands act on the statement box.
    for (QTextEdit* edit : {RichEdit1, RichEdit2})
        connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint& at) {
            // Runs before the menu opens because nothing else refreshes Copy1; otherwise it would
            // show the state of an earlier selection.
            PopupMenu1Popup();
            // A text edit reports the position in its viewport's coordinates, so the viewport and
            // not the edit does the mapping to the screen.
            PopupMenu1->popup(edit->viewport()->mapToGlobal(at));
        });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttons);
    resize(560, 420);
}

// Qt sends this event whenever the window is shown, and the one instance is shown again for later
// errors, so the beep is not limited to the first.
void TSQLErrorDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TSQLErrorDialog1::FormActivate()
{
    QApplication::beep();
}

void TSQLErrorDialog1::PopupMenu1Popup()
{
    Copy1->setEnabled(RichEdit1->textCursor().hasSelection());
}

void TSQLErrorDialog1::SelectAll1Click()
{
    RichEdit1->selectAll();
}

void TSQLErrorDialog1::Copy1Click()
{
    RichEdit1->copy();
}

// A message that is present but empty still replaces the old error text; an absent one does not.
void TSQLErrorDialog1::ShowError(const QString& statement, const std::optional<QString>& message)
{
    RichEdit1->clear();
    RichEdit1->setPlainText(statement);
    if (message) {
        RichEdit2->clear();
        RichEdit2->setPlainText(*message);
    }
    // The texts have to be in place before this call, since it runs the dialog modally.
    ui::execDialog(*this);
}

// Expects one live instance: the global pointer and the presenter are single slots, and another
// call would take over both.
QWidget* createSQLErrorDialog1(QWidget* owner)
{
    SQLErrorDialog1 = new TSQLErrorDialog1(owner);
    // A QPointer becomes null by itself when the dialog is deleted, so a presenter called after
    // that does nothing instead of using a dead object.
    QPointer<TSQLErrorDialog1> dialog = SQLErrorDialog1;
    WSQL::SetErrorPresenter([dialog](const QString& statement, const std::optional<QString>& message) {
        if (dialog)
            dialog->ShowError(statement, message);
    });
    // The signal comes from the QObject destructor, when the derived part of the dialog is already
    // gone. The lambda therefore captures nothing and touches just the global pointer and the
    // presenter.
    QObject::connect(SQLErrorDialog1, &QObject::destroyed, [] {
        SQLErrorDialog1 = nullptr;
        WSQL::SetErrorPresenter({});
    });
    return SQLErrorDialog1;
}
