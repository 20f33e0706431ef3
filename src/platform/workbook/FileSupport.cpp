#include "platform/workbook/FileSupport.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace workbook {

double charactersFromPixels(double pixels)
{
    const double chars = pixels < 12 ? pixels / 12 : (pixels - 5) / 7;
    return std::max(0.0, std::round(chars * 100) / 100);
}

double pixelsFromCharacters(double characters)
{
    return characters < 1 ? characters * 12 : characters * 7 + 5;
}

bool replaceFile(const QString& temporary, const QString& target)
{
    // rename() replaces the target in one step on the same file system.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(temporary);
    return false;
}

} // namespace workbook
