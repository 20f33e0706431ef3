#pragma once
// The HTML document of a catalogue folder edited as its own bytes: anchors
// found, removed and wrapped around a range of byte offsets, and the file
// written back with every other byte as it was (its encoding, doctype and
// links included). Tags and the anchors' markup are ASCII, so the same
// offsets serve 1251 and UTF-8 documents alike; text is decoded only to be
// read (the encoding of <meta charset>, else 1251).
//
// An anchor binds an item: <a name="ID" href="#ID">…</a>. Names compare
// exactly; an empty name names no anchor.

#include <QByteArray>
#include <QList>
#include <QString>

class HtmlSource {
public:
    struct Span {
        int open = 0, openEnd = 0;     // the start tag
        int close = -1, closeEnd = -1; // its end tag (-1: none)
    };

    bool Load(const QString& path, QString* error = nullptr);
    // A document from bytes (not bound to a file).
    void SetBytes(const QByteArray& bytes);
    const QByteArray& Bytes() const { return m_bytes; }
    const QString& Path() const { return m_path; }
    bool Changed() const { return m_changed; }
    bool IsUtf8() const { return m_utf8; }
    QString Decode(const QByteArray& bytes) const;

    QList<Span> FindAnchors(const QString& name) const;
    bool AnchorExists(const QString& name) const { return !FindAnchors(name).isEmpty(); }
    // The anchors' tags gone, what they held left in place. The count removed.
    int RemoveAnchors(const QString& name);
    // The text of [from, to) wrapped in anchors of name: one anchor around
    // each run of text between tags, so the markup stays well formed.
    // False (nothing changed) for an empty name, a range without text, or
    // one inside a link or anchor or holding the start or end of one.
    bool Wrap(const QString& name, int from, int to);
    // The anchors of name removed, then [from, to) (offsets before the
    // removal) wrapped in one of that name. False, nothing changed, when the
    // wrap cannot be made.
    bool CreateAnchor(const QString& name, int from, int to);
    // The decoded text of [from, to), tags left out, entities as they stand.
    QString TextOf(int from, int to) const;

    // The byte span of every character a view of the page shows other than
    // blanks, in order (one entry a UTF-16 unit): the head, comments and the
    // text of script, style and title are no part of the page. A view's
    // selection maps back through it.
    QList<std::pair<int, int>> VisibleChars() const;

    // The bytes written back over the file (a complete copy renamed over
    // it; the change journal keeps the file first when a guard covers it).
    bool Save(QString* error = nullptr);
    // Save, throwing dbf::DbfError that names the file when it fails (inside
    // a command's guard, which then puts the tables back too).
    void WriteBack();

    // The anchor of a navigated address: what follows its first ".htm#".
    static QString AnchorFromUrl(const QString& url);
    // Occurrences of pattern in text, case-insensitive, each after the last.
    static int CountMatches(const QString& text, const QString& pattern);

private:
    struct Tag {
        int at, end;
        bool closing;
        QByteArray name; // lower case
    };
    QList<Tag> tags() const;
    QList<std::pair<int, int>> anchorTags(const QString& name) const;
    static QByteArray attribute(const QByteArray& tag, const QByteArray& name, bool* found);

    QString m_path;
    QByteArray m_bytes;
    bool m_utf8 = false;
    bool m_changed = false;
};
