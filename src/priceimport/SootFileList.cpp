#include "priceimport/SootFileList.h"

#include "core/NumberText.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "platform/base/NativePath.h"

#include <QFileInfo>

namespace soot {

VersionRange VersionRange::Of(const QString& text)
{
    const qsizetype dash = text.indexOf(u'-');
    QString low = dash < 0 ? text : text.left(dash);
    low = low.left(low.indexOf(u'.') < 0 ? low.size() : low.indexOf(u'.'));
    VersionRange r;
    r.lower = NumberText::readIntPrefix(low.trimmed());
    if (dash < 0) {
        r.upper = r.lower;
    } else {
        QString high = text.mid(dash + 1);
        high = high.left(high.indexOf(u'.') < 0 ? high.size() : high.indexOf(u'.'));
        r.upper = NumberText::readIntPrefix(high.trimmed());
    }
    return r;
}

long ReadVersionNB(const QString& nbIni)
{
    QString number;
    WIniFile().ReadString(nbIni, QStringLiteral("Version"), QStringLiteral("Number"), number);
    return NumberText::readIntPrefix(number.trimmed());
}

int DefineReverse(const stParam& entry, long version)
{
    if (VersionRange::Of(entry.VERSION2).Holds(version))
        return 0;
    return VersionRange::Of(entry.VERSION).Holds(version) ? 1 : 0;
}

std::optional<std::vector<stParam>> ReadFileList(const QString& listPath, long version)
{
    WDbfFile file;
    WDbfFile::TablePtr table;
    if (!file.Open(table, listPath, 1))
        return std::nullopt;
    auto text = [&](const char* name) {
        const dbf::Field* f = table->FindField(QLatin1String(name));
        return f ? f->AsText().trimmed() : QString();
    };
    std::vector<stParam> list;
    for (table->First(); !table->Eof(); table->Next()) {
        stParam p;
        p.File = text("FILE");
        p.NAIM = text("NAIM");
        p.VERSION = text("VERSION");
        p.NAIM2 = text("NAIM2");
        p.VERSION2 = text("VERSION2");
        p.Reverse = DefineReverse(p, version);
        list.push_back(p);
    }
    file.Close(table);
    return list;
}

std::optional<std::vector<stParam>> BaseFileList(const QString& listPath, const QString& baseFolder, long version)
{
    if (QFileInfo::exists(listPath))
        return ReadFileList(listPath, version);
    if (!QFileInfo::exists(NativePath::fromNative(baseFolder).file(u"sootetal.dbf").str()))
        return std::nullopt;
    stParam only;
    only.File = QStringLiteral("sootetal.dbf");
    return std::vector<stParam>{only};
}

} // namespace soot
