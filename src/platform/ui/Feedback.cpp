/*
 * Supplies the installed progress and cursor services, or silent ones that make callers' null
 * checks needless.
 */
#include "platform/ui/Feedback.h"

namespace ui {
namespace {

class SilentProgress final : public ProgressService {
public:
    std::unique_ptr<Feedback> begin(const QString&, bool) override { return std::make_unique<SilentFeedback>(); }
};

class NoCursor final : public CursorService {
public:
    void setBusy() override {}
    void restore() override {}
    void reset() override {}
};

ProgressService* g_progress = nullptr;
CursorService* g_cursor = nullptr;

} // namespace

ProgressService& progress()
{
    static SilentProgress silent;
    return g_progress ? *g_progress : silent;
}

void installProgress(ProgressService* service)
{
    g_progress = service;
}

CursorService& cursor()
{
    static NoCursor none;
    return g_cursor ? *g_cursor : none;
}

void installCursor(CursorService* service)
{
    // Not owned. Swapping services while a BusyCursor lives would send its restore to a service
    // that never saw the setBusy.
    g_cursor = service;
}

} // namespace ui
