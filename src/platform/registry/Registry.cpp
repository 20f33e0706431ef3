#include "platform/registry/Registry.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

namespace registry {
namespace {

QString rootName(Root root)
{
    return root == Root::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

// "a\\b" with empty parts and surrounding separators dropped.
QString normalized(const QString& path)
{
    QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
    return parts.join(u'\\');
}

bool samePath(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isInside(const QString& key, const QString& parent)
{
    return samePath(key, parent) ||
           (key.size() > parent.size() && key.at(parent.size()) == u'\\' && samePath(key.left(parent.size()), parent));
}

QString escaped(const QString& s)
{
    QString out;
    for (QChar c : s) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    return out;
}

// Reads a quoted text starting at s[pos] == '"'; pos ends after the closing quote.
bool readQuoted(const QString& s, qsizetype& pos, QString& out)
{
    if (pos >= s.size() || s.at(pos) != u'"')
        return false;
    out.clear();
    for (++pos; pos < s.size(); ++pos) {
        const QChar c = s.at(pos);
        if (c == u'\\' && pos + 1 < s.size()) {
            out += s.at(++pos);
        } else if (c == u'"') {
            ++pos;
            return true;
        } else {
            out += c;
        }
    }
    return false;
}

} // namespace

Registry::Registry(QString path) : m_path(std::move(path))
{
    load();
}

QString Registry::fullPath(const QString& path) const
{
    const QString p = normalized(path);
    return p.isEmpty() ? rootName(m_root) : rootName(m_root) + u'\\' + p;
}

int Registry::findKey(const QString& full) const
{
    for (int i = 0; i < m_keys.size(); ++i)
        if (samePath(m_keys[i].path, full))
            return i;
    return -1;
}

bool Registry::keyExists(const QString& path) const
{
    const QString full = fullPath(path);
    return std::any_of(m_keys.begin(), m_keys.end(), [&](const Key& k) { return isInside(k.path, full); });
}

bool Registry::openKey(const QString& path, bool canCreate)
{
    const QString full = fullPath(path);
    if (findKey(full) < 0) {
        if (!keyExists(path)) {
            if (!canCreate)
                return false;
            const QList<Key> before = m_keys;
            m_keys.append(Key{full, {}});
            try {
                save();
            } catch (...) {
                m_keys = before;
                throw;
            }
        } else {
            m_keys.append(Key{full, {}}); // a parent known through its subkeys
        }
    }
    m_current = full;
    return true;
}

bool Registry::deleteKey(const QString& path)
{
    const QString full = fullPath(path);
    if (!keyExists(path))
        return false;
    const QList<Key> before = m_keys;
    m_keys.removeIf([&](const Key& k) { return isInside(k.path, full); });
    if (!m_current.isEmpty() && isInside(m_current, full))
        m_current.clear();
    try {
        save();
    } catch (...) {
        m_keys = before;
        throw;
    }
    return true;
}

const Registry::Key& Registry::current() const
{
    const int i = m_current.isEmpty() ? -1 : findKey(m_current);
    if (i < 0)
        throw RegistryError("no registry key is open");
    return m_keys[i];
}

Registry::Key& Registry::current()
{
    return const_cast<Key&>(std::as_const(*this).current());
}

bool Registry::valueExists(const QString& name) const
{
    const Key& k = current();
    return std::any_of(k.values.begin(), k.values.end(), [&](const Value& v) { return samePath(v.name, name); });
}

QString Registry::readString(const QString& name) const
{
    for (const Value& v : current().values) {
        if (!samePath(v.name, name))
            continue;
        if (v.isInteger)
            throw RegistryError(("invalid data type of registry value " + name).toStdString());
        return v.text;
    }
    return {};
}

qint32 Registry::readInteger(const QString& name) const
{
    for (const Value& v : current().values) {
        if (!samePath(v.name, name))
            continue;
        if (!v.isInteger)
            throw RegistryError(("invalid data type of registry value " + name).toStdString());
        return static_cast<qint32>(v.number);
    }
    throw RegistryError(("registry value not found: " + name).toStdString());
}

void Registry::setValue(Value value)
{
    Key& k = current();
    const QList<Value> before = k.values;
    auto it =
        std::find_if(k.values.begin(), k.values.end(), [&](const Value& v) { return samePath(v.name, value.name); });
    if (it != k.values.end()) {
        value.name = it->name;
        *it = std::move(value);
    } else {
        k.values.append(std::move(value));
    }
    try {
        save();
    } catch (...) {
        current().values = before;
        throw;
    }
}

void Registry::writeString(const QString& name, const QString& value)
{
    Value v;
    v.name = name;
    v.text = value;
    setValue(std::move(v));
}

void Registry::writeInteger(const QString& name, qint32 value)
{
    Value v;
    v.name = name;
    v.isInteger = true;
    v.number = static_cast<quint32>(value);
    setValue(std::move(v));
}

void Registry::load()
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    Key* key = nullptr;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString full = normalized(line.mid(1, line.size() - 2));
            const bool known = full.startsWith(rootName(Root::LocalMachine) + u'\\', Qt::CaseInsensitive) ||
                               full.startsWith(rootName(Root::CurrentUser) + u'\\', Qt::CaseInsensitive);
            int i = known ? findKey(full) : -1;
            if (known && i < 0) {
                m_keys.append(Key{full, {}});
                i = static_cast<int>(m_keys.size() - 1);
            }
            key = known ? &m_keys[i] : nullptr;
            continue;
        }
        Value v;
        qsizetype pos = 0;
        if (!key || !readQuoted(line, pos, v.name) || pos >= line.size() || line.at(pos) != u'=')
            continue;
        ++pos;
        if (line.mid(pos).startsWith(QLatin1String("dword:"))) {
            bool ok = false;
            v.number = line.mid(pos + 6).toUInt(&ok, 16);
            v.isInteger = true;
            if (!ok)
                continue;
        } else if (!readQuoted(line, pos, v.text) || pos != line.size()) {
            continue;
        }
        key->values.removeIf([&](const Value& old) { return samePath(old.name, v.name); });
        key->values.append(v);
    }
}

void Registry::save() const
{
    QString out;
    for (const Key& k : m_keys) {
        out += u'[' + k.path + QStringLiteral("]\n");
        for (const Value& v : k.values) {
            out += u'"' + escaped(v.name) + QStringLiteral("\"=");
            if (v.isInteger)
                out += QStringLiteral("dword:%1\n").arg(v.number, 8, 16, QLatin1Char('0'));
            else
                out += u'"' + escaped(v.text) + QStringLiteral("\"\n");
        }
        out += u'\n';
    }
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly) || f.write(out.toUtf8()) < 0 || !f.commit())
        throw RegistryError(("cannot write the registry file " + m_path).toStdString());
}

} // namespace registry
