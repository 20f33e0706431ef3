#pragma once
// Names an object for tests and scripted dialogs and hands it back, so that a
// control is built and named in one expression. Qt Core only.

#include <QObject>
#include <QString>

namespace ui {

template <typename T> T* named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

} // namespace ui
