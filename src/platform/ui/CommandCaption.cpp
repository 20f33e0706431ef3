/*
 * Holds one global caption that nested scopes replace and put back in reverse order.
 */
#include "platform/ui/CommandCaption.h"

namespace ui {

namespace {
QString g_caption;
}

QString commandCaption()
{
    return g_caption;
}

ScopedCommandCaption::ScopedCommandCaption(const QString& caption) : m_before(g_caption)
{
    g_caption = caption;
}

ScopedCommandCaption::~ScopedCommandCaption()
{
    g_caption = m_before;
}

} // namespace ui
