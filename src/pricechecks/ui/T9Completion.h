#pragma once
// Word completion for the memos of the position editor: the main window's
// one WT9, the option "Словарь для быстрого ввода слов" (T9Item1, section
// Smeta, key T9) and what a host does with a memo: every change offers the
// words for the letters from the word start to the caret (two at least),
// a click into the memo, Escape and closing the host close the pop-up, F2
// moves into the list.

#include "pricechecks/ui/WT9.h"

#include <QObject>
#include <QString>

#include <functional>

class QPlainTextEdit;
class QWidget;

class T9Completion : public QObject {
public:
    struct Sources {
        std::function<bool()> enabled;     // T9Item1 ticked
        std::function<QString()> iniFile;  // kalmora.ini
        std::function<QString()> wordFile; // Dop\Dictionary\words.txt of the open base
    };
    T9Completion(Sources sources, QObject* parent = nullptr);

    void ShowT9Words(QWidget* host, QPlainTextEdit* memo, const QString& typed);
    // The host's part for one memo.
    void Attach(QWidget& host, QPlainTextEdit& memo);
    WT9& Words() { return m_t9; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Sources m_sources;
    WT9 m_t9;
};
