#include "desk/ui/TWMessangerDialog1.h"

#include "desk/WThreadMessager.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/Named.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using ui::named;

QTextEdit* historyView(const char* name)
{
    auto* view = named(new QTextEdit, name);
    view->setReadOnly(true);
    view->setAcceptRichText(false);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setStyleSheet(QStringLiteral("QTextEdit { background: #FFFBF0; }"));
    return view;
}

// The number of lines a view shows.
const char* const kLines = "chatLines";

void clearLines(QTextEdit* view)
{
    view->clear();
    view->setProperty(kLines, 0);
}

// Appends a line as plain text in its colour (each line its own paragraphs).
void appendLine(QTextEdit* view, const ChatModel::stMessage& entry)
{
    QTextCursor cursor(view->document());
    cursor.movePosition(QTextCursor::End);
    const int lines = view->property(kLines).toInt();
    if (lines > 0)
        cursor.insertBlock();
    view->setProperty(kLines, lines + 1);
    QTextCharFormat format;
    format.setForeground(QColor(QRgb(entry.color)));
    cursor.insertText(entry.line, format);
}

// Removes the view's first line (the oldest entry, as appendLine put it there).
void removeFirstLine(QTextEdit* view, const ChatModel::stMessage& entry)
{
    const int lines = view->property(kLines).toInt();
    if (lines <= 1) {
        clearLines(view);
        return;
    }
    view->setProperty(kLines, lines - 1);
    QTextDocument* doc = view->document();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::Start);
    const int end = std::min<int>(int(entry.line.size()) + 1, doc->characterCount() - 1);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void scrollToEnd(QTextEdit* view)
{
    QTextCursor c = view->textCursor();
    c.movePosition(QTextCursor::End);
    view->setTextCursor(c);
    view->ensureCursorVisible();
}

} // namespace

TWMessangerDialog1::TWMessangerDialog1(WThreadMessager& messager)
    : QWidget(nullptr, Qt::Window), m_messager(messager), m_model(messager.Model())
{
    setObjectName(QStringLiteral("WMessangerDialog1"));
    setWindowTitle(QStringLiteral("КЛМ чат"));
    setAttribute(Qt::WA_QuitOnClose, false); // the program ends with its main window
    resize(792, 545);

    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(2, 2, 2, 2);
    headerRow->addWidget(new QLabel(QStringLiteral("Получатель:")), 1);
    RefreshNameButton1 = named(new QToolButton, "RefreshNameButton1");
    RefreshNameButton1->setText(QStringLiteral("↻"));
    RefreshNameButton1->setAutoRaise(true);
    RefreshNameButton1->setToolTip(QStringLiteral("Обновить список"));
    headerRow->addWidget(RefreshNameButton1);
    NameListBox1 = named(new QListWidget, "NameListBox1");
    auto* left = new QWidget;
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(header);
    leftColumn->addWidget(NameListBox1, 1);

    PageControl1 = named(new QTabWidget, "PageControl1");
    RichEdit1 = historyView("RichEdit1");
    RichEdit2 = historyView("RichEdit2");
    TabSheet1 = named(new QWidget, "TabSheet1");
    (new QVBoxLayout(TabSheet1))->addWidget(RichEdit1);
    TabSheet2 = named(new QWidget, "TabSheet2");
    (new QVBoxLayout(TabSheet2))->addWidget(RichEdit2);
    PageControl1->addTab(TabSheet1, QStringLiteral("Вся переписка"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Переписка с"));
    PageControl1->setTabVisible(1, false);

    MessageRichEdit1 = named(new QPlainTextEdit, "MessageRichEdit1");
    MessageRichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* right = named(new QSplitter(Qt::Vertical), "Splitter1");
    right->addWidget(PageControl1);
    right->addWidget(MessageRichEdit1);
    right->setStretchFactor(0, 4);
    right->setStretchFactor(1, 1);

    auto* body = new QSplitter(Qt::Horizontal);
    body->addWidget(left);
    body->addWidget(right);
    body->setStretchFactor(1, 1);

    SendMessageButton1 = named(new QPushButton(QStringLiteral("F5 - Отправить сообщение")), "SendMessageButton1");
    ClearMessageSpeedButton1 = named(new QPushButton(QStringLiteral("Очистить переписку")), "ClearMessageSpeedButton1");
    SoundSpeedButton1 = named(new QToolButton, "SoundSpeedButton1");
    SoundSpeedButton1->setText(QStringLiteral("♪"));
    SoundSpeedButton1->setCheckable(true);
    SoundSpeedButton1->setToolTip(QStringLiteral("Подавать звуковой сигнал при получении сообщения"));
    CancelButton1 = named(new QPushButton(QStringLiteral("Закрыть")), "CancelButton1");
    HelpButton1 = named(new QPushButton(QStringLiteral("Справка")), "HelpButton1");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SendMessageButton1);
    buttons->addWidget(ClearMessageSpeedButton1);
    buttons->addWidget(SoundSpeedButton1);
    buttons->addStretch();
    buttons->addWidget(CancelButton1);
    buttons->addWidget(HelpButton1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(body, 1);
    layout->addLayout(buttons);

    Timer1.setInterval(300);
    connect(&Timer1, &QTimer::timeout, this, [this] { QApplication::alert(this, 300); });

    connect(RefreshNameButton1, &QToolButton::clicked, this, [this] {
        ui::BusyCursor busy;
        RefreshNameList();
        UpdateSendButton();
    });
    connect(NameListBox1, &QListWidget::itemSelectionChanged, this, &TWMessangerDialog1::NameListBox1Click);
    connect(SendMessageButton1, &QPushButton::clicked, this, &TWMessangerDialog1::SendMessageButton1Click);
    connect(ClearMessageSpeedButton1, &QPushButton::clicked, this, &TWMessangerDialog1::ClearMessageSpeedButton1Click);
    connect(SoundSpeedButton1, &QToolButton::clicked, this, &TWMessangerDialog1::SoundSpeedButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QWidget::hide);
    connect(MessageRichEdit1, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = MessageRichEdit1->toPlainText();
        if (text.size() > kMaxMessageChars) {
            MessageRichEdit1->setPlainText(text.left(kMaxMessageChars));
            MessageRichEdit1->moveCursor(QTextCursor::End);
        }
    });

    connect(&m_model, &ChatModel::lineAdded, this, &TWMessangerDialog1::LineAdded);
    connect(&m_model, &ChatModel::lineDropped, this, &TWMessangerDialog1::LineDropped);
    connect(&m_model, &ChatModel::historyCleared, this, [this] {
        clearLines(RichEdit1);
        clearLines(RichEdit2);
    });
    connect(&m_model, &ChatModel::attention, this, [this] {
        ShowChatWindow();
        StartFlash();
    });
    connect(&m_model, &ChatModel::recipientsChanged, this, &TWMessangerDialog1::RefreshNameList);
    connect(&m_messager, &WThreadMessager::showRequested, this, &TWMessangerDialog1::ShowChatWindow);

    SoundSpeedButton1->setChecked(m_model.SoundEnabled());
    RefreshNameList();
    UpdateSendButton();
}

void TWMessangerDialog1::RefreshNameList()
{
    const QString selected = SelectedRow() >= 0 ? NameListBox1->item(SelectedRow())->text() : QString();
    const QSignalBlocker block(NameListBox1);
    NameListBox1->clear();
    NameListBox1->addItems(m_model.Recipients());
    for (int i = 0; i < NameListBox1->count(); ++i)
        if (!selected.isEmpty() && NameListBox1->item(i)->text() == selected)
            NameListBox1->setCurrentRow(i);
    UpdateSendButton();
}

int TWMessangerDialog1::SelectedRow() const
{
    const QList<QListWidgetItem*> items = NameListBox1->selectedItems();
    return items.isEmpty() ? -1 : NameListBox1->row(items.front());
}

QString TWMessangerDialog1::SelectedPeer() const
{
    const int row = SelectedRow();
    return row > 0 ? NameListBox1->item(row)->text().trimmed() : QString();
}

void TWMessangerDialog1::UpdateSendButton()
{
    SendMessageButton1->setEnabled(SelectedRow() >= 0);
}

void TWMessangerDialog1::NameListBox1Click()
{
    UpdateSendButton();
    const QString peer = SelectedPeer();
    if (peer.isEmpty()) {
        PageControl1->setTabVisible(1, false);
        return;
    }
    PageControl1->setTabText(1, QStringLiteral("Переписка с ") + peer);
    ShowPeerHistory(peer);
    PageControl1->setTabVisible(1, true);
}

void TWMessangerDialog1::ShowPeerHistory(const QString& peer)
{
    clearLines(RichEdit2);
    for (const ChatModel::stMessage& entry : m_model.PeerHistory(peer))
        appendLine(RichEdit2, entry);
}

void TWMessangerDialog1::SendMessageButton1Click()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    ui::BusyCursor busy;
    const QString text = MessageRichEdit1->toPlainText();
    if (row == 0 && NameListBox1->item(0)->text() == ChatModel::kAll) {
        QStringList names;
        for (int i = 1; i < NameListBox1->count(); ++i)
            names.append(NameListBox1->item(i)->text());
        m_model.SendMessageToAll(names, text);
    } else {
        m_model.SendMessageTo(NameListBox1->item(row)->text().trimmed(), text);
    }
    scrollToEnd(RichEdit1);
}

void TWMessangerDialog1::ClearMessageSpeedButton1Click()
{
    m_model.ClearHistory();
}

void TWMessangerDialog1::SoundSpeedButton1Click()
{
    m_model.SetSoundEnabled(SoundSpeedButton1->isChecked());
}

void TWMessangerDialog1::ShowChatWindow()
{
    if (isMinimized())
        showNormal();
    else if (isHidden())
        show();
}

void TWMessangerDialog1::StartFlash()
{
    if (!isHidden() && !isMinimized())
        QApplication::alert(this, 300);
    else
        Timer1.start();
}

void TWMessangerDialog1::LineAdded(const ChatModel::stMessage& entry)
{
    appendLine(RichEdit1, entry);
    if (!SelectedPeer().isEmpty() && ChatModel::SamePeer(SelectedPeer(), entry.peer))
        appendLine(RichEdit2, entry);
}

void TWMessangerDialog1::LineDropped(const ChatModel::stMessage& entry)
{
    removeFirstLine(RichEdit1, entry);
    if (!SelectedPeer().isEmpty() && ChatModel::SamePeer(SelectedPeer(), entry.peer))
        removeFirstLine(RichEdit2, entry);
}

void TWMessangerDialog1::closeEvent(QCloseEvent* event)
{
    hide();
    event->ignore();
}

void TWMessangerDialog1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else if (event->key() == Qt::Key_F5)
        SendMessageButton1Click();
    else
        QWidget::keyPressEvent(event);
}

void TWMessangerDialog1::paintEvent(QPaintEvent* event)
{
    Timer1.stop();
    QWidget::paintEvent(event);
}
