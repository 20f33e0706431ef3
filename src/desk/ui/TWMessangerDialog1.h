#pragma once
// "КЛМ чат": the chat window. A non-modal window on the main thread, made
// hidden when the chat starts; it shows the chat model's lines (all of them,
// and those exchanged with the selected computer) and sends what the user
// types. Closing it only hides it; it goes with the messenger.

#include "desk/ChatModel.h"

#include <QTimer>
#include <QWidget>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class WThreadMessager;

class TWMessangerDialog1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxMessageChars = 2000;

    explicit TWMessangerDialog1(WThreadMessager& messager);

    // The recipients again: "[Все]" and the names, the selection kept by name.
    void RefreshNameList();
    void UpdateSendButton();
    void NameListBox1Click();
    void ShowPeerHistory(const QString& peer);
    void SendMessageButton1Click();
    void ClearMessageSpeedButton1Click();
    void SoundSpeedButton1Click();
    // Brings the window back from minimised or hidden.
    void ShowChatWindow();
    // Flashes the caption; on a hidden or minimised window the timer flashes it.
    void StartFlash();
    // The selected recipient line, or -1.
    int SelectedRow() const;

    QListWidget* NameListBox1 = nullptr;
    QToolButton* RefreshNameButton1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QTextEdit* RichEdit2 = nullptr;
    QPlainTextEdit* MessageRichEdit1 = nullptr;
    QPushButton* SendMessageButton1 = nullptr;
    QPushButton* ClearMessageSpeedButton1 = nullptr;
    QToolButton* SoundSpeedButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QTimer Timer1;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LineAdded(const ChatModel::stMessage& entry);
    void LineDropped(const ChatModel::stMessage& entry);
    QString SelectedPeer() const; // empty for "[Все]" or none

    WThreadMessager& m_messager;
    ChatModel& m_model;
};
