#pragma once
// A folder or file on this machine, named as the file system names it.
//
// Stored paths (instal.dbf, ini files) are Windows texts that StoredPath maps
// to this machine; a NativePath is the result, kept apart by its type so that
// it is resolved once and never converted again: a backslash in a native name
// is an ordinary character.

#include <QString>
#include <QStringView>

class NativePath {
public:
    NativePath() = default;
    // Maps a stored path through StoredPath::resolve.
    static NativePath fromStored(const QString& stored);
    // Takes a path of this machine as it is (trailing separators dropped).
    static NativePath fromNative(const QString& native);

    bool isEmpty() const { return m_path.isEmpty(); }
    const QString& str() const { return m_path; }
    // The path with one trailing '/' (a folder to append names to).
    QString withSlash() const;

    // A stored relative path ("ZEN\\O_POZ.DBF", either separator) under this
    // folder: every component that exists is matched without regard to letter
    // case, the rest kept as given.
    NativePath file(QStringView storedRelative) const;

    friend bool operator==(const NativePath& a, const NativePath& b) { return a.m_path == b.m_path; }

private:
    explicit NativePath(QString path) : m_path(std::move(path)) {}

    QString m_path;
};
