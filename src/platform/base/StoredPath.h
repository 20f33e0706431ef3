#pragma once
// Paths as the system stores them (Windows form: backslashes, drive letters,
// any letter case) mapped to files on this machine.
//
// resolve() turns "C:\\NB\\ZEN\\O_POZ.DBF" into "<root of C>/nb/zen/o_poz.dbf" when
// that is what lies on disk: every component that exists is matched without
// regard to letter case; components that do not exist yet are kept as given.
// A drive letter maps to a root folder (the drive map); unmapped drives map to "/".
// Paths taken from outside input go through resolveInside(), which refuses
// "..", absolute paths and drive letters.

#include <QString>

#include <optional>

namespace StoredPath {

// Maps a drive letter ('C') to a root folder on this machine.
void setDriveRoot(QChar drive, const QString& root);
void clearDriveMap(); // also forgets the default root
// The root of every drive letter the map does not name ("/" until set).
void setDefaultDriveRoot(const QString& root);
QString driveRoot(QChar drive);

// Backslashes to slashes and the drive letter to its root; no disk access.
// A native absolute path (beginning with "/") is returned as it is.
QString toNative(const QString& stored);

// toNative() plus case-insensitive resolution of every existing component.
// In a native absolute path a "\\" stays in a name that exists on disk with it
// (a folder "a\\b"); elsewhere it separates, as in a stored path appended to a
// native folder. A trailing separator of the input is kept.
QString resolve(const QString& stored);

// Joins a relative path from outside input onto folder and resolves it.
// Refuses (nullopt) an empty path, "..", an absolute path or a drive letter.
std::optional<QString> resolveInside(const QString& folder, const QString& relative);

// A relative stored path (either separator) under a folder of this machine:
// the folder is taken as it is; each component of the relative part that
// exists is matched without regard to letter case, the rest kept as given.
QString resolveUnder(const QString& nativeFolder, const QString& storedRelative);

// True when the text has a drive letter or starts at a root ("/" or "\\").
bool isAbsolute(const QString& stored);

// Native path to stored Windows form: slashes become backslashes.
QString toStored(const QString& native);

// Adds a trailing separator ('/') when missing.
QString withSlash(const QString& folder);
// The path without its trailing separators ('/' or '\\'); a lone "/" stays.
QString withoutSlash(QString path);

} // namespace StoredPath
