#pragma once
// The protocol of the two-base comparison: Windows text with CR LF, every
// finding one numbered line "<n>: ..." (a "\n" inside a finding starts a
// further line of it). A write that fails is remembered: the run stops on it.

#include <QFile>
#include <QIODevice>
#include <QString>

class ComparisonProtocol {
public:
    explicit ComparisonProtocol(QIODevice& device) : m_device(device) {}

    // Text without a number (the heading); it leaves the findings flag.
    void Text(const QString& text);
    // The next running number, ": " and the finding; clears the findings flag.
    void Line(const QString& text);

    int Number() const { return m_number; }
    // True while nothing was found.
    bool Clean() const { return m_clean; }
    // True once a write failed.
    bool Failed() const { return m_failed; }

private:
    QIODevice& m_device;
    int m_number = 0;
    bool m_clean = true;
    bool m_failed = false;
};

// The protocol file of a run: made afresh, or a box naming it; a failed
// write reported in a box naming it too.
class ComparisonProtocolFile {
public:
    explicit ComparisonProtocolFile(const QString& path) : m_file(path) {}

    // Removes the old file and makes it anew; false, after the box captioned
    // with the title, when it cannot be made.
    bool Create(const QString& title);
    // The box of a write that failed.
    void ShowWriteFailed(const QString& title) const;
    QFile& file() { return m_file; }
    void Close() { m_file.close(); }

private:
    QFile m_file;
};
