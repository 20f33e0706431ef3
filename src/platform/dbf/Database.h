#pragma once
// A folder of tables, as the system's database component names it.

#include <QString>
#include <QStringList>

namespace dbf {

class Database {
public:
    // Throws DbfError(NotFound) when the folder does not exist.
    void Connect(const QString& folder);
    void Disconnect() { m_folder.clear(); }
    bool Connected() const { return !m_folder.isEmpty(); }
    const QString& Folder() const { return m_folder; }
    // File names of the .dbf tables of the folder, sorted.
    QStringList GetTableNames() const;

private:
    QString m_folder;
};

} // namespace dbf
