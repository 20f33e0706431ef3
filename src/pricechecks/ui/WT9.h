#pragma once
// "Словарь T9": the word list pop-up under the caret of a memo. A frameless
// child of the host: a header (colour, "X", "Как в словаре") over the list
// of the words that begin with the typed letters. Enter or a double click
// completes the word, Escape hides; "Как в словаре" (section Dictionary, key
// UseDictionaryWord) puts the word in as the list writes it.

#include "pricechecks/T9Words.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QCheckBox;
class QFrame;
class QListWidget;
class QPlainTextEdit;
class QToolButton;
class QWidget;

class WT9 : public QObject {
public:
    explicit WT9(QObject* parent = nullptr);
    ~WT9() override;

    // Removes the pop-up's controls; nothing when there is none.
    void Close();
    void SetTarget(QPlainTextEdit* memo, int mode, const QString& iniFile);
    // Reads the file unless its path (trimmed, any case) was loaded last; a
    // file that does not open keeps the words in use and is not tried again.
    bool LoadWords(const QString& path);
    // The matching words in the pop-up, built at the first match; their
    // count, 0 without a pop-up.
    int ShowList(const QString& typed, QWidget* host);
    static int GetWordStart(const QPlainTextEdit& memo);
    bool IsShown() const;
    void FocusList();
    void Hide();
    void ChooseWord();
    void InsertWord(const QString& word, int mode);

    int Mode() const { return m_mode; }
    QFrame* Panel() const { return m_panel; }
    QListWidget* List() const { return m_list; }
    QCheckBox* Check() const { return m_check; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build(QWidget* host);

    QString m_path;
    QString m_ini;
    int m_mode = 1;
    t9::WordIndex m_words;
    QPointer<QPlainTextEdit> m_memo;
    QPointer<QFrame> m_panel;
    QPointer<QFrame> m_header;
    QPointer<QToolButton> m_close;
    QPointer<QCheckBox> m_check;
    QPointer<QListWidget> m_list;
};
