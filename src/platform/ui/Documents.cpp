/*
 * Passes paths to one replaceable handler and answers false while it is empty.
 */
#include "platform/ui/Documents.h"

namespace ui {

namespace {

DocumentHandler& handler()
{
    static DocumentHandler installed;
    return installed;
}

} // namespace

bool openDocument(const QString& path)
{
    return handler() ? handler()(path) : false;
}

void installDocumentHandler(DocumentHandler h)
{
    handler() = std::move(h);
}

} // namespace ui
