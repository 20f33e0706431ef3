#pragma once
// The protocol of a numbered check: Kalmora/protocol.txt made afresh with the
// heading of the check, the base and the region, then the finding lines in
// Windows text with CR LF. A numbered line takes the next running number and
// clears the findings flag; so does a failed closing step.

#include <QFile>
#include <QString>

class CheckProtocol {
public:
    explicit CheckProtocol(const QString& path) : m_file(path) {}
    // Lines appended to a protocol another writer made and keeps open,
    // numbered on from `number`.
    CheckProtocol(QIODevice& open, int number) : m_device(&open), m_number(number) {}

    // Removes the old file and writes the heading: "Протокол проверки " and
    // the phrase, an empty line, the base and region lines, an empty line.
    // False when the file cannot be made (errorString() says why).
    bool Open(const QString& phrase, const QString& baseName, const QString& rayonKod, const QString& rayonName);
    // A protocol of its own heading alone: the heading and an empty line.
    bool OpenBare(const QString& heading);
    // The heading line alone: the findings follow it directly.
    bool OpenHeading(const QString& heading);
    QString errorString() const { return m_file.errorString(); }
    // The one box of a protocol that cannot be made: its path and why.
    void ShowCannotCreate(const QString& title) const;
    QString path() const { return m_file.fileName(); }

    // "<n>: <text>" with the next running number.
    void Line(const QString& text);
    // The text of the last Line (without its number).
    const QString& LastLine() const { return m_lastLine; }
    // A line without a number (the closing steps' lines); it clears the flag too.
    void Unnumbered(const QString& text);
    // The last line of a run the user stopped: where it stopped ("на позиции
    // Е01-01-001-01") and how many of the pass's records were looked at.
    void Cancelled(const QString& where, qint64 done, qint64 total);
    // A closing step that failed.
    void Fail() { m_clean = false; }
    void Close() { m_file.close(); }

    int Number() const { return m_number; }
    // True while nothing was found.
    bool Clean() const { return m_clean; }

    // The heading text as written (lines joined by CR LF, without the last).
    static QString Heading(const QString& phrase, const QString& baseName, const QString& rayonKod,
                           const QString& rayonName);

private:
    QIODevice& out() { return m_device ? *m_device : m_file; }

    QFile m_file;
    QIODevice* m_device = nullptr;
    int m_number = 0;
    bool m_clean = true;
    QString m_lastLine;
};
