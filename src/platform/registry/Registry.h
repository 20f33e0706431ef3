#pragma once
// The registry stand-in: a small store of keys and typed values kept in one
// text file in the program folder, with the calls the system makes on the
// Windows registry (open or create a key, read and write string and integer
// values, delete keys).
//
// 1. The file is read when a Registry is made and written back, whole and
//    atomically, after every change; a change that cannot be written throws
//    RegistryError and leaves the file as it was.
// 2. Key paths and value names compare without regard to letter case; a key
//    exists when it was created or one of its subkeys was.
// 3. File format, one entry a line (the regedit export form):
//      [HKEY_LOCAL_MACHINE\Software\Vendor\Key]
//      "Name"="text with \\ and \" escaped"
//      "Number"=dword:0000002a
//    Lines that do not parse are skipped.

#include <QList>
#include <QString>

#include <stdexcept>

namespace registry {

enum class Root { LocalMachine, CurrentUser };

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Registry {
public:
    // The store of the file at path; a missing file is an empty registry.
    explicit Registry(QString path);

    void setRootKey(Root root) { m_root = root; }
    Root rootKey() const { return m_root; }

    // Opens a key of the root (backslash-separated path). With canCreate the
    // key and its parents are created when missing (and written to the file).
    // Returns false when the key does not exist and may not be created.
    bool openKey(const QString& path, bool canCreate);
    void closeKey() { m_current.clear(); }
    bool keyExists(const QString& path) const;
    // Deletes the key with its subkeys and values; false when it did not exist.
    bool deleteKey(const QString& path);

    // Values of the open key. Requires: an open key (else RegistryError).
    bool valueExists(const QString& name) const;
    // A missing value reads as empty; an integer value throws.
    QString readString(const QString& name) const;
    // A missing value or one that is not an integer throws.
    qint32 readInteger(const QString& name) const;
    void writeString(const QString& name, const QString& value);
    void writeInteger(const QString& name, qint32 value);

    QString filePath() const { return m_path; }

private:
    struct Value {
        QString name;
        bool isInteger = false;
        QString text;
        quint32 number = 0;
    };
    struct Key {
        QString path; // full path with the root's name, as created
        QList<Value> values;
    };

    QString fullPath(const QString& path) const;
    int findKey(const QString& full) const;
    const Key& current() const;
    Key& current();
    void load();
    void save() const;
    void setValue(Value value);

    QString m_path;
    Root m_root = Root::CurrentUser;
    QList<Key> m_keys;
    QString m_current; // full path of the open key, empty when none
};

} // namespace registry
