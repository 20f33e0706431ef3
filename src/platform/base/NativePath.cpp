#include "platform/base/NativePath.h"

#include "platform/base/StoredPath.h"

NativePath NativePath::fromStored(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return {};
    return NativePath(StoredPath::withoutSlash(StoredPath::resolve(stored)));
}

NativePath NativePath::fromNative(const QString& native)
{
    QString p = native;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return NativePath(p);
}

QString NativePath::withSlash() const
{
    return StoredPath::withSlash(m_path);
}

NativePath NativePath::file(QStringView storedRelative) const
{
    return NativePath(StoredPath::resolveUnder(m_path, storedRelative.toString()));
}
