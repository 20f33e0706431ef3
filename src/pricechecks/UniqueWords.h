#pragma once
// "Создать список уникальных слов": every distinct word of the display names
// of the positions (first rows of o_poz.dbf in record order, names cut at
// blanks, tabs and line feeds, each word trimmed; case and punctuation
// count) in the order it first occurs, written one a line, 1251 with CR LF,
// to the file the user chooses (words.txt in the folder used last proposed;
// section UniqueWords, key Folder of kalmora.ini). A file that cannot be
// written gets one box. Reads through a handle of its own; writes no table.

#include <QString>
#include <QStringList>

class TForm1;

// The save dialog: the chosen path, `proposed` preset; empty when cancelled.
class UniqueWordsFilePort {
public:
    virtual ~UniqueWordsFilePort() = default;
    virtual QString runSaveWords(const QString& proposed) = 0;
};

class UniqueWords {
public:
    enum class Outcome { NotStarted, Failed, Cancelled, Written };

    explicit UniqueWords(TForm1& form) : m_form(form) {}

    // The words of the open base; false when o_poz.dbf does not open (its
    // box) or on a cancel (cancelled set).
    bool Words(QStringList& words, bool& cancelled);
    // The whole command.
    Outcome MakeUniqueWordsItem1Click(UniqueWordsFilePort& file);

private:
    TForm1& m_form;
};
