#pragma once
// WDirFile: folder and file operations for backups, undo snapshots,
// templates, exchange and work folders and output documents.
//
// 1. Every path goes through StoredPath::resolve (Windows paths, any letter
//    case); the names of new files and folders are kept as given.
// 2. A mask is a file-name pattern with "*" and "?", matched without regard
//    to case, the Windows way: a name without a dot also matches as if it
//    ended in "." ("*.*" matches every name, "*." names without a dot).
//    In listings the mask applies to subfolder names too.
// 3. "Read-only" is a file without write permission for its owner; clearing
//    it gives the owner write permission and keeps the rest.
// 4. A copied file is written beside its target and renamed over it, so an
//    interrupted copy never leaves a torn target; it gets the source's
//    permissions (writable) and modification time.
// 5. Tree operations stop at the first failure and leave what was done.
//    Links to folders are not followed: deleting removes the link, copying
//    and sizing do not descend into it. A folder is never copied into itself.
// 6. Only CreateDir and OpenFile show boxes (task-modal, warning icon), after
//    resetting the busy cursor: CreateDir's captioned Description, OpenFile's
//    the running command's caption (ui::commandCaption; the program's title
//    outside a command). OpenFile is the one opener of the documents the
//    commands write.
// Folder texts "0" and "" are refused where the operations say so.

#include <QString>
#include <QStringList>

#include <functional>

class WDirFile {
public:
    WDirFile();

    QString Description;

    // True when the folder exists afterwards (one level is created).
    bool CreateDir(const QString& folder);
    // False when the file does not exist; else gives the owner write permission.
    bool ClearReadOnly(const QString& file);
    bool CopyFile(const QString& source, const QString& target, bool failIfExists = false);
    // A new table from its template: `target` replaced by a writable copy of
    // `shablon`. The empty text, or the message to show ("Не найден файл: …",
    // "Ошибка при копировании файла: …").
    static QString CopyShablon(const QString& shablon, const QString& target);
    // False when the file did not exist or could not be deleted.
    bool DeleteFile(const QString& file);
    // Deletes the files of the folder that match the mask (not subfolders);
    // false only for a folder "0" or "".
    bool DeleteFiles(const QString& folder, const QString& mask);
    // Copies the matching files (not subfolders) into the existing target folder.
    bool CopyFiles(const QString& source, const QString& target, const QString& mask);
    // Deletes the matching entries, descending into matching subfolders, then
    // the folder itself; false when the folder remains (entries not matching
    // the mask are left) or a deletion failed.
    bool DeleteDir(const QString& folder, const QString& mask);
    // Copies the matching entries of the tree into target (created with its
    // parents). False when nothing matches the mask ("*.*" and "*" always
    // match, as they match "."), or a copy failed.
    bool CopyDir(const QString& source, const QString& target, const QString& mask);
    // The total size in bytes of the matching files of the tree (through
    // matching subfolders).
    qint64 GetDirSize(const QString& folder, const QString& mask);
    // Appends the paths of the matching files (not subfolders) in name order;
    // returns how many were appended.
    int GetFileList(const QString& folder, const QString& mask, QStringList& list);
    // Hands an existing file to the desktop's program for it; shows
    // "Файл не найден: " and returns false when it does not exist, and a box
    // with the file's full path (the file kept) when no program took it.
    bool OpenFile(const QString& file);

    // Whether a file name matches a mask (rule 2).
    static bool MatchMask(const QString& name, const QString& mask);

private:
    void showBox(const QString& text) const;
    bool copyTree(const QString& source, const QString& target, const QString& mask);
};
