#pragma once
// WDbfFileO: a WDbfFile that makes a new, empty table of the structure of an
// existing one (the template): its field descriptors in their order, types
// and widths, version and language-driver byte, with no records and no
// production index. The template is only read.

#include "core/WDbfFile.h"

#include <QStringList>

class WDbfFileO : public WDbfFile {
public:
    WDbfFileO();

    // The table at path (an existing file replaced) without the fields named
    // in leftOut (compared without regard to letter case). With messages each
    // failure shows its box (task-modal, error icon, Description as caption):
    // "Файл шаблона не существует: " + template, or "Ошибка при копировании
    // файла: " + template + " в " + path + "!\nПричина: " + the reason.
    bool CreateFromTemplate(const QString& templatePath, const QString& path, bool messages,
                            const QStringList& leftOut = {});
};
